/*
 * Builds a strip of ground with things that get in a follow camera's way, and a body that runs
 * past them. The area and the runner are separate calls that share the two path ends, so the wall,
 * the glass and the event volume are placed by hand against the path's z of -60. The runner moves
 * itself in fixed steps as a kinematic body, carries a CameraTrigger for the plaza's CameraEvent,
 * and is handed to the camera rig if one exists when the runner is made.
 */
#include "content/scenes/CameraTestArea.h"

#include "content/scenes/Blocks.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/camera/collision/TransparentCollision.h"
#include "game/camera/events/CameraEvent.h"
#include "game/camera/events/CameraTrigger.h"
#include "game/camera/rig/CameraManager.h"

namespace Content::Scenes {

namespace {
using Engine::SceneObject;
using Engine::Vector3;

// Runs between the path's ends, turning at each.
class PathRunner : public Engine::Component {
public:
    float Speed = 2.0f;

    // Takes one step towards the current end, from the position read afresh each time. At 2 m/s
    // and a step of 0.02 s that is 0.04 m.
    void FixedUpdate() override {
        auto* body = GetComponent<Engine::Rigidbody>();
        if (!body) return;
        const Vector3 at = GetTransform().Position();
        const Vector3 goal = forth ? CameraTestPathEnd : CameraTestPathStart;
        const Vector3 way = goal - at;
        const float step = Speed * Engine::Time::DeltaTime();
        // The last step lands exactly on the end instead of running past it. It also keeps a zero
        // vector from Normalize when the body already stands on the goal.
        if (Engine::Vec3::Magnitude(way) <= step) {
            body->MovePosition(goal);
            forth = !forth;
            return;
        }
        body->MovePosition(at + Engine::Vec3::Normalize(way) * step);
    }

private:
    bool forth = true;
};

SceneObject* Solid(const char* name, Engine::Transform& parent, const Engine::MaterialPtr& paint,
                   const Vector3& at, const Vector3& size) {
    SceneObject* o = Block(name, parent, paint, at, size);
    o->AddComponent<Engine::BoxCollider>();
    return o;
}
}  // namespace

void AddCameraTestArea() {
    SceneObject* area = SceneObject::Create("CameraTestArea");
    Engine::Transform& root = area->GetTransform();
    // Centred at y = -0.05 and 0.1 thick, so the top is at 0, the height of the path.
    Solid("Pavement", root, Paint({0.55f, 0.55f, 0.52f, 1.0f}), {0.0f, -0.05f, -62.0f},
          {40.0f, 0.1f, 12.0f});
    // 2.2 m behind the path: between it and a camera 3 m behind a body that runs it.
    Solid("Wall", root, Paint({0.70f, 0.36f, 0.30f, 1.0f}), {-6.0f, 2.0f, -62.4f},
          {8.0f, 4.0f, 0.4f});

    // The glass fades while it stands in the way instead of pushing the camera on.
    auto glass = Paint({0.55f, 0.80f, 0.95f, 0.9f});
    glass->EnableKeyword("_ALPHABLEND_ON");
    // Its near face is at -62.25 + 0.05 = -62.2, as far behind the path as the wall's, but over x
    // from 1 to 7 where the wall covers -10 to -2.
    Solid("Glass", root, glass, {4.0f, 1.5f, -62.25f}, {6.0f, 3.0f, 0.1f})
        ->AddComponent<Game::Character::Collision::TransparentCollision>();

    // Out in the open the view stands back, and comes in again on leaving.
    SceneObject* plaza = SceneObject::Create("PlazaCameraVolume");
    plaza->GetTransform().SetParent(&root, false);
    plaza->GetTransform().SetLocalPosition({12.0f, 1.5f, -60.0f});
    auto* volume = plaza->AddComponent<Engine::BoxCollider>();
    volume->SetIsTrigger(true);
    // Spans x from 9.5 to 14.5 while the path ends at 14, so the runner turns round inside the
    // volume and leaves it on the way back.
    volume->SetSize({5.0f, 3.0f, 4.0f});
    auto* event = plaza->AddComponent<Game::Character::Events::CameraEvent>();
    event->Type = Game::Character::Events::EventType::ConfigParam;
    event->StringParam0 = "Distance";
    event->ConfigParamValueType = Game::Character::ConfigValue::Range;
    event->ConfigParamFloat = 4.5f;
    event->SmoothFloatParams = true;
    event->SmoothTimeout = 0.8f;
    event->RestoreOnExit = true;
}

SceneObject* AddCameraTestRunner(float speed) {
    SceneObject* runner = SceneObject::Create("TestRunner");
    // The camera collision passes through the body it follows.
    runner->SetTag("Player");
    runner->GetTransform().SetPosition(CameraTestPathStart);
    SceneObject* look = Block("Body", runner->GetTransform(), Paint({1.0f, 0.55f, 0.10f, 1.0f}),
                              {0.0f, 1.0f, 0.0f}, {0.8f, 1.0f, 0.8f});
    look->GetComponent<Engine::MeshFilter>()->SetSharedMesh(
        Engine::Mesh::Primitive(Engine::PrimitiveType::Capsule));
    auto* shape = runner->AddComponent<Engine::CapsuleCollider>();
    // Half the height of 2, so the capsule's foot is at the object's origin and a path point is
    // where it stands.
    shape->SetCenter({0.0f, 1.0f, 0.0f});
    shape->SetRadius(0.4f);
    shape->SetHeight(2.0f);
    runner->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    runner->AddComponent<Game::Character::Events::CameraTrigger>();
    runner->AddComponent<PathRunner>()->Speed = speed;

    // The rig has to exist by now: without one the runner still runs, but no camera is told to
    // follow it.
    if (CameraManager* rig = CameraManager::Instance()) {
        rig->ActivateModeOnStart =
            &rig->GetCameraModeByType(Game::Character::Modes::Type::ThirdPersonBig);
        rig->SetCameraTarget(&runner->GetTransform());
        rig->ResetCameraMode();
    }
    return runner;
}

}  // namespace Content::Scenes
