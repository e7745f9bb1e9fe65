// A map over a 2 km square world: the rig and its camera drawing into a 256-pixel picture, the
// picture's plane 28 m below the streets, the player's own mark, the full-map mark and the
// hero it follows. The layer "MiniMap" is named for the test.
#pragma once

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/traffic/MiniMap.h"
#include "game/traffic/map/MarkForMiniMap.h"
#include "game/traffic/map/WorldSpaceForMiniMap.h"
#include "tests/engine/ui/UITestSupport.h"

namespace Testing {

// Gives the mini map's layer its name for the life of a test. The layer table is shared by the
// whole program, so the destructor puts the old name back for the tests that follow.
struct MapLayerName {
    // Copied by the member initialiser, which runs before the constructor's body renames the
    // layer.
    std::string saved = Engine::LayerTable::Names()[MarkForMiniMap::MMLayer];
    MapLayerName() {
        Engine::LayerTable::SetName(MarkForMiniMap::MMLayer, MiniMap::MiniMapLayerName);
    }
    ~MapLayerName() { Engine::LayerTable::SetName(MarkForMiniMap::MMLayer, saved); }
};

class MapTest : public UITest {
protected:
    static constexpr float PlaneY = -28.0f;
    MapLayerName layerName;
    Engine::PhysicsWorld& physics = world.AddSystem<Engine::PhysicsWorld>();
    Engine::SpritePtr dot = Engine::Sprite::Create(Engine::Texture2D::White(), {0, 0, 1, 1});

    MiniMap* map = nullptr;
    Engine::Camera* camera = nullptr;
    WorldSpaceForMiniMap* space = nullptr;
    Engine::SceneObject* hero = nullptr;
    Engine::SceneObject* userMark = nullptr;
    Engine::SceneObject* playerMark = nullptr;

    void SetUp() override {
        Engine::SceneObject* s = Engine::SceneObject::Create("WorldSpace");
        s->GetTransform().SetPosition({0.0f, PlaneY, 0.0f});
        // Pitched by 90 degrees, so the space lies flat: its local x and y run along the world's x
        // and z.
        s->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        space = s->AddComponent<WorldSpaceForMiniMap>();
        space->Size = {2000.0f, 2000.0f};
        hero = Engine::SceneObject::Create("Hero");
        userMark = Engine::SceneObject::Create("UserMark");
        userMark->SetActive(false);
        playerMark = Engine::SceneObject::Create("PlayerMark");
        playerMark->SetActive(false);
        playerMark->AddComponent<MarkForMiniMap>()->IconImage = dot;

        Engine::SceneObject* rig = Engine::SceneObject::Create("MiniMap");
        rig->SetActive(false);
        Engine::SceneObject* view = Engine::SceneObject::Create("MapCamera");
        view->GetTransform().SetParent(&rig->GetTransform(), false);
        // The camera hangs 50 m above the rig and looks straight down. With the rig at height 0
        // the plane is 50 + 28 = 78 m away, inside the far clip of 200.
        view->GetTransform().SetLocalPosition({0.0f, 50.0f, 0.0f});
        view->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        camera = view->AddComponent<Engine::Camera>();
        camera->Orthographic = true;
        camera->FarClipPlane = 200.0f;
        camera->TargetTexture = std::make_shared<Engine::RenderTexture>(256, 256);
        map = rig->AddComponent<MiniMap>();
        map->MiniMapCamera = camera;
        map->WorldSpace = space;
        map->Target = hero;
        map->UserMark = userMark;
        map->PlayerMark = playerMark;
        // Switched on last, when the camera, the space and the marks are set, so the map does not
        // run with half of its references.
        rig->SetActive(true);
    }

    // A mark on an object of its own at (x, z), with an edge arrow.
    MarkForMiniMap* Mark(const char* name, float x, float z, bool arrow = true) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        // Off until its place and images are set, so the mark starts up complete.
        o->SetActive(false);
        o->GetTransform().SetPosition({x, 0.0f, z});
        auto* mark = o->AddComponent<MarkForMiniMap>();
        mark->IconImage = dot;
        if (arrow) mark->ArrowImage = dot;
        o->SetActive(true);
        return mark;
    }
    // A hidden mark shows as alpha 0 on its shapes. The object must have a sprite renderer, as the
    // lookup is not checked for null.
    float Alpha(const Engine::SceneObject* o) const {
        return o->GetComponent<Engine::SpriteRenderer>()->GetColor().a;
    }
    // The map component sits on the rig, so this is the rig's own place, with the camera 50 m
    // above it.
    Engine::Vector3 Rig() const { return map->GetTransform().Position(); }
};

}  // namespace Testing
