// The game's camera rig in a world with physics and input: the input hub with the game preset,
// the effects, the on-foot and death modes, and the camera with its collision. A hero stands at
// the origin facing +z; scripted axes and buttons drive it as the on-screen controls would.
#pragma once

#include <string>

#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/modes/DeadCameraMode.h"
#include "game/camera/modes/ThirdPersonCameraModeBIG.h"
#include "game/camera/rig/CameraManager.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/input/ThirdPersonInput.h"
#include "support/WorldFixture.h"

namespace Testing {

// Gives camera tests a world with physics and input, and the parts of a rig to drive in it. A test
// calls BuildRig, adds walls if it needs them, plays a script through Hold, advances time with
// Steps and reads the result from View or the component pointers. Those pointers are null until
// BuildRig has run, so Child and View can't be used before it.
class RigTest : public WorldTest {
protected:
    // Seconds per frame: Steps(50) advances the world by 1 s.
    static constexpr float Step = 0.02f;

    // The systems are added as the fixture is constructed, physics before input by the order of
    // these members, so both exist before BuildRig adds components.
    Engine::PhysicsWorld& physics = world.AddSystem<Engine::PhysicsWorld>();
    Engine::InputSystem& input = world.AddSystem<Engine::InputSystem>(true);
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* hero = nullptr;
    Game::Character::Input::InputManager* hub = nullptr;
    Game::Character::Effects::EffectManager* effects = nullptr;
    Game::Character::Modes::ThirdPersonCameraModeBIG* onFoot = nullptr;
    Game::Character::Modes::DeadCameraMode* dead = nullptr;
    Game::Character::Collision::CameraCollision* collision = nullptr;
    Game::Character::CollisionConfig* collisionConfig = nullptr;
    Engine::Camera* camera = nullptr;
    CameraManager* rig = nullptr;

    // These switches are set through static calls, not on this fixture's world, so a test that
    // changes either one still leaves them at false and true.
    void TearDown() override {
        Engine::Physics::SetQueriesHitTriggers(false);
        Engine::Physics::SetAutoSyncTransforms(true);
    }

    Engine::SceneObject* Child(const char* name) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->GetTransform().SetParent(&root->GetTransform(), false);
        return o;
    }

    // The rig wakes with the on-foot mode, the camera 3 m behind the hero.
    void BuildRig() {
        using namespace Game::Character;
        // Comes first because Child parents each new object to root.
        root = Engine::SceneObject::Create("GameCamera");
        Engine::SceneObject* hubObject = Child("CameraInput");
        hubObject->AddComponent<Input::ThirdPersonInput>();
        hub = hubObject->AddComponent<Input::InputManager>();
        effects = Child("CameraEffects")->AddComponent<Effects::EffectManager>();
        Engine::SceneObject* walk = Child("ThirdPersonCamera");
        walk->AddComponent<ThirdPersonConfigBIG>();
        onFoot = walk->AddComponent<Modes::ThirdPersonCameraModeBIG>();
        Engine::SceneObject* death = Child("DeadCamera");
        death->AddComponent<DeadConfig>();
        dead = death->AddComponent<Modes::DeadCameraMode>();
        // The hero is created outside root, so moving the rig doesn't carry it along.
        hero = Engine::SceneObject::Create("Hero");
        hero->SetTag("Player");

        Engine::SceneObject* view = Child("Camera");
        // The view stays inactive while its components are added and the manager's fields are
        // filled in. Switched on earlier, the manager could wake without its starting mode or its
        // target.
        view->SetActive(false);
        view->GetTransform().SetPosition({0.0f, 1.6f, -3.0f});
        camera = view->AddComponent<Engine::Camera>();
        collisionConfig = view->AddComponent<CollisionConfig>();
        collision = view->AddComponent<Collision::CameraCollision>();
        rig = view->AddComponent<CameraManager>();
        // The death mode is built too, but the rig starts on foot.
        rig->ActivateModeOnStart = onFoot;
        rig->CameraTarget = &hero->GetTransform();
        view->SetActive(true);
    }

    // Frames of one physics step each.
    void Steps(int n) { world.RunFrames(n, Step); }
    void Hold(const Engine::InputScript& s) { input.Play(s); }
    Engine::Transform& View() { return camera->GetTransform(); }

    // Walls stand outside root, so they can be placed before or after BuildRig and don't move with
    // the rig.
    Engine::SceneObject* Wall(const Engine::Vector3& at, const Engine::Vector3& size,
                              const std::string& name = "Wall") {
        auto* o = Engine::SceneObject::Create(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return o;
    }
};

}  // namespace Testing
