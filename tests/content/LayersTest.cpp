// The project's layer table and which layers meet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using Engine::LayerMask;
using Engine::Physics;

// Names what entered its trigger.
struct Entered : Engine::Component {
    std::vector<std::string> names;
    void OnTriggerEnter(Engine::Collider& other) override { names.push_back(other.Name()); }
};

TEST(LayersTest, AnAmbientZoneMeetsTheCharactersOnly) {
    Content::RegisterAll();
    const int ambient = LayerMask::NameToLayer("AmbiantSound");
    const int characters = LayerMask::NameToLayer("Character");
    ASSERT_GE(ambient, 0);
    ASSERT_GE(characters, 0);
    for (int layer = 0; layer < Engine::LayerTable::Count; ++layer)
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(ambient, layer), layer != characters)
            << LayerMask::LayerToName(layer);

    // A zone's trigger with a hero's body and a car falling through it.
    Engine::World world;
    Content::InstallSimulationSystems(world);
    Engine::SceneObject* zone = Engine::SceneObject::Create("Zone");
    zone->SetLayer(ambient);
    auto* box = zone->AddComponent<Engine::BoxCollider>();
    box->SetSize({20.0f, 4.0f, 20.0f});
    box->SetIsTrigger(true);
    auto* entered = zone->AddComponent<Entered>();
    for (const char* layer : {"Character", "Vehicle", "BigDynamic", "Ragdoll"}) {
        Engine::SceneObject* body = Engine::SceneObject::Create(layer);
        body->SetLayer(LayerMask::NameToLayer(layer));
        body->GetTransform().SetPosition({0.0f, 6.0f, 0.0f});
        body->AddComponent<Engine::BoxCollider>();
        body->AddComponent<Engine::Rigidbody>();
    }
    world.RunFrames(90, 0.02f);
    EXPECT_EQ(entered->names, std::vector<std::string>{"Character"});
}

// The map's picture lies under the streets: its layer is the one its marks are put on, and
// nothing falling through the water or the ground lands on it.
TEST(LayersTest, TheMapLayerIsTheMarksLayerAndMeetsNothing) {
    Content::RegisterAll();
    const int map = LayerMask::NameToLayer("MiniMap");
    EXPECT_EQ(map, 21);
    for (int layer = 0; layer < Engine::LayerTable::Count; ++layer)
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(map, layer)) << LayerMask::LayerToName(layer);
}

}  // namespace
