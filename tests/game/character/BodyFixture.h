// A small game scene with physics and animation for the body tests: the services of the combat
// fixture, the project's layers, terrain, and humanoid bodies drawn with the procedural skeleton
// whose knock-downs hand over to the shared ragdoll of the same skeleton and back.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/human/Human.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/sensors/CharacterWaterSensor.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "game/npc/RagdollStatus.h"
#include "game/npc/RagdollWakeUper.h"
#include "tests/game/character/CombatFixture.h"

namespace Testing {

// RegisterBodyTemplates registers the templates under these names and the fixture fetches them by
// the same names, so registration has to come before the first Get.
inline constexpr const char* TestRagdollTemplate = "TestRagdoll";
inline constexpr const char* TestWakeUperTemplate = "TestWakeUper";
inline constexpr const char* TestChestSensorTemplate = "TestChestSensor";

// The project's layers the bodies use, by their numbers.
struct BodyLayers {
    static constexpr int Terrain = 8, SimpleStatic = 9, SmallDynamic = 12, BigDynamic = 13,
                         Character = 15, Ragdoll = 16;
};

// The movement driver of a body whose stick the test pushes.
struct SteeredDriver : Game::Character::CharacterController::AnimationController {
    // Writes both inherited amounts, and they hold until the next call; Push(1.0f) also sets
    // strafe back to 0, because the default argument is stored too.
    void Push(float forward, float strafe = 0.0f) {
        forwardAmount = forward;
        strafeAmount = strafe;
    }
    void SetAiming(bool aiming) { isAiming = aiming; }
};

// The wake-up template's builder fetches the chest sensor by name, so the sensor has to be
// registered by the time that builder runs.
inline void RegisterBodyTemplates() {
    Engine::Template::Register(TestChestSensorTemplate, [](Engine::SceneObject& root) {
        auto* sphere = root.AddComponent<Engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(0.15f);
    });
    Engine::Template::Register(TestRagdollTemplate, [](Engine::SceneObject& root) {
        auto* animator = root.AddComponent<Engine::Animator>();
        // The animator stays disabled and gets no controller; it is here to carry the avatar of
        // the bones that the ragdoll is then built over.
        animator->SetEnabled(false);
        animator->SetAvatar(Engine::HumanoidSkeleton::Build(root.GetTransform()));
        Engine::RagdollBuilder::Build(root.GetTransform(), Engine::RagdollDescription::Humanoid(),
                                      BodyLayers::Ragdoll);
    });
    Engine::Template::Register(TestWakeUperTemplate, [](Engine::SceneObject& root) {
        auto* wakeUper = root.AddComponent<Game::Enemy::RagdollWakeUper>();
        wakeUper->WakeUpAnimController = Engine::HumanoidClips::WakeUpController();
        // Terrain alone is in the mask, so a Box on another layer does not count as ground for
        // these rays.
        wakeUper->RayLayerMask = Engine::LayerMask::Of(BodyLayers::Terrain);
        // Both lengths are read from the clips, so a clip that changes its length needs no edit
        // here.
        wakeUper->WakeUpFromBackAnimationLength = Engine::HumanoidClips::GetUpFromBack()->Length;
        wakeUper->WakeUpFromChestAnimLength = Engine::HumanoidClips::GetUpFromChest()->Length;
        auto* status = root.AddComponent<Game::Enemy::RagdollStatus>();
        status->BoneSource = Engine::Template::Get(TestChestSensorTemplate);
        auto* sphere = root.AddComponent<Engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(0.2f);
        root.AddComponent<Game::Character::CharacterWaterSensor>();
    });
}

class BodyTest : public CombatTest {
protected:
    using Human = Game::Character::CharacterController::Human;
    using RagdollWakeUper = Game::Enemy::RagdollWakeUper;
    using RagdollState = Game::Enemy::RagdollState;

    // Member initialisers run while the fixture is constructed, so both systems are in the world
    // before SetUp creates scene objects. Declaration order adds physics before animation.
    Engine::PhysicsWorld& physics = world.AddSystem<Engine::PhysicsWorld>();
    Engine::AnimationSystem& animation = world.AddSystem<Engine::AnimationSystem>();

    void SetUp() override {
        CombatTest::SetUp();
        // The array size is written out, so a seventh layer needs the 6 raised as well.
        for (auto [layer, name] : std::array<std::pair<int, const char*>, 6>{
                 {{BodyLayers::Terrain, "Terrain"},
                  {BodyLayers::SimpleStatic, "SimpleStaticObject"},
                  {BodyLayers::SmallDynamic, "SmallDynamic"},
                  {BodyLayers::BigDynamic, "BigDynamic"},
                  {BodyLayers::Character, "Character"},
                  {BodyLayers::Ragdoll, "Ragdoll"}}})
            Engine::LayerTable::SetName(layer, name);
        RegisterBodyTemplates();
    }
    // Layer names, layer collisions, gravity and the trigger query flag are global and outlive the
    // fixture. Putting them back lets a test change them without affecting the next one.
    void TearDown() override {
        Engine::LayerTable::Reset();
        Engine::Physics::ResetLayerCollisions();
        Engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
        Engine::Physics::SetQueriesHitTriggers(false);
        CombatTest::TearDown();
    }

    // Fixed steps of 0.02 s, one per frame.
    void Steps(int n) { world.RunFrames(n, 0.02f); }
    // Adding 0.5 rounds to the nearest step, so a division that lands just under a whole number
    // loses none: 0.055 s is 2.75 steps and runs 3, while 0.005 s runs none.
    void StepSeconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }
    // Steps until the condition holds or the time runs out; whether it held.
    template <typename Condition>
    bool StepUntil(float seconds, Condition done) {
        // The condition is checked before each step, so one that already holds costs no time. The
        // step budget is cut down to a whole number: 0.5 s allows 25 steps.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            if (done()) return true;
            Steps(1);
        }
        // The last step may be the one that met the condition, so it is checked once more; with
        // less than 0.02 s this is the only check.
        return done();
    }

    // Terrain whose top is at y = 0.
    Engine::SceneObject* Ground(float halfSize = 50.0f) {
        auto* g = Engine::SceneObject::Create("Ground");
        g->SetLayer(BodyLayers::Terrain);
        // The box is 1 high, so a centre at -0.5 makes it reach from y = -1 to 0.
        g->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        g->AddComponent<Engine::BoxCollider>()->SetSize({2 * halfSize, 1.0f, 2 * halfSize});
        return g;
    }
    // The position is the centre of the box, so a cube of size 1 resting on Ground needs y = 0.5.
    // No rigid body is added; a test that wants the box to move has to add one.
    Engine::SceneObject* Box(const std::string& name, const Engine::Vector3& at,
                             const Engine::Vector3& size, int layer) {
        auto* o = Engine::SceneObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(at);
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return o;
    }

    // The ragdoll every human here hands over to, and the player manager that holds it.
    Engine::SceneObject& SharedRagdoll() {
        // The first call builds the ragdoll and its player manager; later calls return the same
        // object, so any number of humans in a test share one ragdoll.
        if (ragdoll) return *ragdoll;
        ragdoll = Engine::Instantiate(*Engine::Template::Get(TestRagdollTemplate));
        ragdoll->SetName("PlayerRagdoll");
        ragdoll->SetActive(false);
        auto* players = Engine::SceneObject::Create("PlayerManager")
                            ->AddComponent<Game::Character::CharacterController::PlayerManager>();
        players->SetPlayerRagdoll(ragdoll);
        return *ragdoll;
    }

    // A standing civilian body on the "Character" layer: capsule, rigid body, animator over the
    // skeleton of its "Model" child, movement driver, and the wake-up template unless told not.
    Human& Humanoid(const Engine::Vector3& at, bool wakesUp = true,
                    const std::string& name = "Human") {
        // Comes before the human is made, so the player manager already holds the ragdoll when the
        // body wakes and initialises.
        SharedRagdoll();
        auto* o = Engine::SceneObject::Create(name);
        // Inactive while it is assembled, so the components wake only once all of them are
        // attached and configured.
        o->SetActive(false);
        o->SetLayer(BodyLayers::Character);
        o->GetTransform().SetPosition(at);
        auto* model = Engine::SceneObject::Create("Model");
        // With false the model keeps its local pose and so moves to the root's place instead of
        // staying at the world origin.
        model->GetTransform().SetParent(&o->GetTransform(), false);
        auto* animator = o->AddComponent<Engine::Animator>();
        animator->SetAvatar(Engine::HumanoidSkeleton::Build(model->GetTransform()));
        animator->SetController(Engine::HumanoidClips::LocomotionController());
        auto* capsule = o->AddComponent<Engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        // Half of the 1.8 height, so the capsule stands on the root's origin and the position
        // passed in is where the feet are.
        capsule->SetCenter({0.0f, 0.9f, 0.0f});
        auto* body = o->AddComponent<Engine::Rigidbody>();
        body->SetMass(70.0f);
        // Physics can move the body but not turn it, which keeps the capsule upright when it is
        // hit.
        body->SetConstraints(Engine::FreezeRotation);
        o->AddComponent<SteeredDriver>();
        auto* human = o->AddComponent<Human>();
        human->Faction = Faction::Civilian;
        human->SetRootModel(model);
        if (wakesUp) human->RagdollWakeUper = Engine::Template::Get(TestWakeUperTemplate);
        o->SetActive(true);
        human->Initialization(true);
        return *human;
    }
    static SteeredDriver& Driver(Human& human) {
        // The human must carry a SteeredDriver, as those from Humanoid do, since the result is
        // dereferenced unchecked.
        return *human.GetSceneObject().GetComponent<SteeredDriver>();
    }
    // The wake-up driver of the human's ragdoll; null when none stands in for it.
    static RagdollWakeUper* WakeUperOf(const Human& human) {
        // Null covers two cases: the human has no ragdoll at present, or its ragdoll carries no
        // wake-up driver.
        Engine::SceneObject* r = human.GetCurrentRagdoll();
        return r ? r->GetComponentInChildren<RagdollWakeUper>() : nullptr;
    }

    Engine::SceneObject* ragdoll = nullptr;
};

}  // namespace Testing
