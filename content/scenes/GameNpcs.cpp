#include "content/scenes/GameNpcs.h"

#include <array>
#include <vector>

#include "content/scenes/Blocks.h"
#include "content/scenes/GameBodies.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/render/Mesh.h"
#include "game/core/pool/PoolManager.h"
#include "game/economy/PickUp.h"
#include "game/economy/PickUpManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"

namespace Content::Scenes {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

struct Look {
    const char* name;
    Color clothes;
};

// Shirts of the city's passers-by, apart from the dummy's orange overalls.
constexpr std::array<Look, PedestrianLookCount> Looks{{
    {"Teal", {0.10f, 0.55f, 0.55f, 1.0f}},
    {"Plum", {0.50f, 0.22f, 0.55f, 1.0f}},
    {"Olive", {0.45f, 0.50f, 0.18f, 1.0f}},
    {"Slate", {0.30f, 0.35f, 0.45f, 1.0f}},
}};

const Look& LookOf(int look) {
    const int n = static_cast<int>(Looks.size());
    return Looks[static_cast<size_t>(((look % n) + n) % n)];
}

void BuildPedestrian(SceneObject& root, int look) {
    AddHumanoidParts(root, LookOf(look).clothes, Engine::HumanoidClips::LocomotionController());
    auto* npc = root.AddComponent<Game::Enemy::BaseNPC>();
    npc->SpecificNpcLinks = root.AddComponent<Game::Enemy::SpecificNPCLinks>();
    npc->RootModel = &root.GetTransform().Find("Model")->GetSceneObject();
    npc->QuietControllerType = Game::Enemy::BaseNPC::NPCControllerType::None;
    auto* status = root.AddComponent<Game::Enemy::HumanoidStatusNPC>();
    status->Faction = Game::Character::CharacterController::Faction::Civilian;
    status->Health.Max = 60.0f;
    status->ExperienceForAKill = 20.0f;
    status->Ragdoll = Engine::Template::Get(PedestrianRagdollTemplate(look));
    status->RagdollWakeUper = Engine::Template::Get(RagdollWakeUperTemplate);
    status->RagdollDestroyTime = PedestrianCorpseTime;
    npc->StatusNpc = status;
}

void BuildCoin(SceneObject& root) {
    auto* coin = root.AddComponent<Game::PickUps::MoneyPickup>();
    SceneObject* face = SceneObject::Create("Face");
    face->GetTransform().SetParent(&root.GetTransform(), false);
    face->GetTransform().SetLocalPosition({0.0f, 0.35f, 0.0f});
    face->GetTransform().SetLocalRotation(Engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    face->GetTransform().SetLocalScale({0.35f, 0.04f, 0.35f});
    AddShape(*face, Engine::PrimitiveType::Cylinder, Paint({0.98f, 0.80f, 0.15f, 1.0f}));
    coin->RotateCenter = face;
}

void AddPickUps() {
    // The scene's own pick-up service, unless another part of the scene brought one.
    if (SceneObject::Find("PickUpManager")) return;
    SceneObject* o = SceneObject::Create("PickUpManager");
    o->SetActive(false);
    auto* manager = o->AddComponent<PickUpManager>();
    manager->Pickups.emplace_back(
        Engine::Template::Get(CoinTemplate)->GetComponent<Game::PickUps::PickUp>());
    o->SetActive(true);
}

// Takes the scene's pedestrians from the pool once the pool has woken.
class PedestrianSpots : public Engine::Component {
public:
    struct Spot {
        Vector3 at;
        // [Units: degrees] about up.
        float heading = 0.0f;
    };
    std::vector<Spot> Spots;

    void Start() override {
        for (size_t i = 0; i < Spots.size(); ++i)
            SpawnPedestrian(static_cast<int>(i), Spots[i].at, Spots[i].heading);
    }
};

void AddPlazaPedestrians() {
    // Passers-by standing about the dummy's plaza.
    auto* spots = SceneObject::Create("Pedestrians")->AddComponent<PedestrianSpots>();
    spots->Spots = {{{2.0f, 0.0f, 10.0f}, 200.0f},
                    {{-6.5f, 0.0f, 12.0f}, 160.0f},
                    {{4.5f, 0.0f, 6.0f}, 240.0f}};
}

}  // namespace

std::string PedestrianTemplate(int look) {
    return std::string("Pedestrian") + LookOf(look).name;
}

std::string PedestrianRagdollTemplate(int look) {
    return std::string("PedestrianRagdoll") + LookOf(look).name;
}

void RegisterNpcTemplates() {
    Engine::Template::Register(CoinTemplate, BuildCoin);
    for (int look = 0; look < PedestrianLookCount; ++look) {
        Engine::Template::Register(PedestrianRagdollTemplate(look), [look](SceneObject& root) {
            BuildRagdoll(root, LookOf(look).clothes);
        });
        Engine::Template::Register(PedestrianTemplate(look),
                                   [look](SceneObject& root) { BuildPedestrian(root, look); });
    }
}

Game::Enemy::HumanoidStatusNPC* SpawnPedestrian(int look, const Vector3& at, float heading) {
    SceneObject* prefab = Engine::Template::Get(PedestrianTemplate(look));
    if (!prefab) return nullptr;
    SceneObject* o =
        PoolManager::Instance().GetFromPool(*prefab, at, Engine::Quat::Euler(0.0f, heading, 0.0f));
    return o ? o->GetComponent<Game::Enemy::HumanoidStatusNPC>() : nullptr;
}

void AddNpcs() {
    Engine::SceneManager::AddBuildStep(AddPickUps);
    Engine::SceneManager::AddBuildStep(AddPlazaPedestrians);
}

}  // namespace Content::Scenes
