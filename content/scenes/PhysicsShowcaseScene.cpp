/*
 * Builds a small scene wholly from code: a lit stage, a ragdoll dropped over crates, a wheeled box
 * driven by keys and a walker that finds its way over a baked mesh. RegisterPhysicsShowcase runs
 * the builders, which create the objects and wire up components; the components' Start and update
 * methods do the work afterwards. The stage is built first and hands back its camera, which is
 * pointed at the chassis once the car exists. Components hold other objects through Ref handles
 * and test them before use, so a missing one only skips its part.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/ShowcaseParts.h"

#include <array>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CarBodyBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace Content::Scenes {

namespace {
using namespace Engine;

// Parenting comes before the local position and scale, so these are relative to the parent;
// without one they are world values. Each call makes its own material, so recolouring one shape
// leaves the others alone.
SceneObject* Shape(const char* name, PrimitiveType type, const Color& color,
                   const Vector3& position, const Vector3& scale, Transform* parent = nullptr) {
    SceneObject* o = CreatePrimitive(type);
    o->SetName(name);
    if (parent) o->GetTransform().SetParent(parent, false);
    o->GetTransform().SetLocalPosition(position);
    o->GetTransform().SetLocalScale(scale);
    auto material = Material::Create("Standard");
    material->SetColor(color);
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return o;
}

// A lit box that bodies collide with and the navigation mesh is baked from.
SceneObject* StaticBox(const char* name, const Color& color, const Vector3& position,
                       const Vector3& size, const char* layer) {
    // The layer decides who sees the box: clicks are tested against Terrain only, while the mesh
    // bake takes Terrain and SimpleStaticObject.
    SceneObject* o = Shape(name, PrimitiveType::Cube, color, position, size);
    o->SetLayer(LayerMask::NameToLayer(layer));
    o->AddComponent<BoxCollider>();
    return o;
}

// Drives the wheeled box with the arrow keys; Space brakes. The wheel shapes follow the
// wheel colliders' poses.
class ArrowKeysDriver : public Component {
public:
    // Front left, front right, rear left, rear right; held weakly, as the shapes are objects of
    // their own.
    std::array<Ref<WheelCollider>, 4> Wheels{};
    // Entry i shows the wheel at Wheels[i], so both arrays must be filled in the same order.
    std::array<Ref<Transform>, 4> WheelShapes{};
    float MotorTorque = 900.0f;
    float BrakeTorque = 3000.0f;
    float MaxSteerAngle = 30.0f;

    // Steering goes to wheels 0 and 1, motor torque to 2 and 3, the brake to all four. The values
    // are written on every step, zeros included, so letting go of a key straightens the wheels or
    // ends the drive or brake.
    void FixedUpdate() override {
        float throttle = Axis(KeyCode::UpArrow, KeyCode::DownArrow);
        float steer = Axis(KeyCode::RightArrow, KeyCode::LeftArrow);
        bool brake = Input::GetKey(KeyCode::Space);
        for (int i = 0; i < 4; ++i) {
            WheelCollider* w = Wheels[i].Get();
            if (!w) continue;
            if (i < 2) w->SetSteerAngle(steer * MaxSteerAngle);
            if (i >= 2) w->SetMotorTorque(throttle * MotorTorque);
            w->SetBrakeTorque(brake ? BrakeTorque : 0.0f);
        }
    }

    // The shapes have no parent, so the collider's world pose can be written to them directly. The
    // extra 90 degrees stands on the right of the product, which turns the cylinder in its own
    // frame before the wheel's steer and spin apply.
    void LateUpdate() override {
        for (int i = 0; i < 4; ++i) {
            WheelCollider* w = Wheels[i].Get();
            Transform* shape = WheelShapes[i].Get();
            if (!w || !shape) continue;
            Vector3 position;
            Quaternion rotation;
            w->GetWorldPose(position, rotation);
            shape->SetPosition(position);
            // The cylinder stands on y; lay it on its side along the axle.
            shape->SetRotation(rotation * Quat::Euler(0.0f, 0.0f, 90.0f));
        }
    }

private:
    // Gives 1, -1 or 0; opposite keys held together cancel out to 0.
    static float Axis(KeyCode positive, KeyCode negative) {
        return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
    }
};

// Follows the driven box: the camera trails it at the distance it started from and keeps
// turned to it, so the box stays in the middle of the view wherever it is driven; while the
// box stands, the view is the one the scene was framed with.
class FollowCamera : public Component {
public:
    Ref<Transform> Target;
    // [Units: 1/s] How fast the camera catches up with its place; larger is stiffer.
    float Stiffness = 3.0f;

    // Target must be set before this runs, since both offsets are measured here once. The look
    // point lies straight ahead of the camera, as far away as the target is, and is stored
    // relative to the target. Adding the target's position back gives the same point while the
    // target rests, so LookAt keeps the starting direction.
    void Start() override {
        Transform* target = Target.Get();
        if (!target) return;
        const Vector3 from = GetTransform().Position();
        offset = from - target->Position();
        lookOffset = from + GetTransform().Forward() * Vec3::Magnitude(offset) - target->Position();
    }
    void LateUpdate() override {
        Transform* target = Target.Get();
        if (!target) return;
        // The exponential makes the catch-up independent of the frame rate. With stiffness 3, a
        // frame of 1/30 s covers about 9.5% of the gap, and two frames of 1/60 s at about 4.9%
        // each cover the same.
        const float t = 1.0f - std::exp(-Stiffness * Time::DeltaTime());
        GetTransform().SetPosition(
            Vec3::Lerp(GetTransform().Position(), target->Position() + offset, t));
        // Turn after moving, as the direction depends on the camera's new position.
        GetTransform().LookAt(target->Position() + lookOffset);
    }

private:
    // Both offsets are in world axes, so the camera does not swing round when the box turns.
    Vector3 offset{0.0f};
    Vector3 lookOffset{0.0f};
};

// Bakes the walkable ground once the scene is up, then sends the walker wherever the ground is
// clicked; the walker's animator blends idle, walk and run by its speed.
class ClickToWalk : public Component {
public:
    Ref<NavMeshSurface> Surface;
    Ref<NavMeshAgent> Agent;
    Ref<Animator> Body;
    Ref<SceneObject> Marker;
    Vector3 FirstDestination{6.0f, 0.0f, 6.0f};

    // The bake must come before GoTo, because the agent's path is sought on the mesh. If it fails,
    // the error is logged and the first walk is not started.
    void Start() override {
        std::string error;
        if (Surface && !Surface->BuildNavMesh(&error)) {
            Debug::LogError("The showcase's navigation mesh could not be baked: " + error);
            return;
        }
        if (Body) Body->SetBool("OnGround", true);
        GoTo(FirstDestination);
    }

    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            if (Camera* camera = Camera::Main()) {
                RaycastHit hit;
                Ray ray = camera->ScreenPointToRay(Input::MousePosition());
                // With only Terrain in the mask, the ray passes through crates, walls, the car and
                // the ragdoll and takes the ground behind them.
                if (Physics::Raycast(ray, hit, 500.0f, LayerMask::GetMask({"Terrain"})))
                    GoTo(hit.point);
            }
        }
        // A speed of 5 or more counts as a full run. The walker's agent speed of 2.5 gives 2.5 / 5
        // = 0.5, the middle of the range.
        if (Agent && Body) {
            float speed = Vec3::Magnitude(Agent->Velocity());
            Body->SetFloat("Forward", Mathf::Clamp01(speed / 5.0f), 0.15f, Time::DeltaTime());
        }
    }

private:
    // The marker is lifted by 0.05 so that the flat disc does not sink into the ground.
    void GoTo(const Vector3& point) {
        if (Agent) Agent->SetDestination(point);
        if (Marker) Marker->GetTransform().SetPosition(point + Vector3(0.0f, 0.05f, 0.0f));
    }
};

// The ground, the obstacles, the sun; the camera is returned.
SceneObject* BuildStage() {
    // Render settings are shared by all scenes, so they are reset first; a reset after the fog
    // calls would undo them.
    RenderSettings::Reset();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor({0.80f, 0.86f, 0.93f, 1.0f});
    RenderSettings::SetFogStartDistance(40.0f);
    RenderSettings::SetFogEndDistance(150.0f);

    // Positions are box centres: 1 high at y -0.5 puts the top at y 0, the height the walker
    // starts from.
    StaticBox("Ground", {0.42f, 0.50f, 0.40f, 1.0f}, {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f},
              "Terrain");
    // Boxes the ragdoll lands on, and walls the walker goes around.
    StaticBox("LowCrate", {0.70f, 0.50f, 0.28f, 1.0f}, {-4.0f, 0.5f, 3.0f}, {2.0f, 1.0f, 2.0f},
              "SimpleStaticObject");
    // Spans y 1 to 2, so it stands exactly on LowCrate, whose top is at 0.5 + 0.5 = 1.
    StaticBox("HighCrate", {0.60f, 0.42f, 0.22f, 1.0f}, {-4.6f, 1.5f, 3.4f}, {1.0f, 1.0f, 1.0f},
              "SimpleStaticObject");
    StaticBox("Wall", {0.75f, 0.75f, 0.78f, 1.0f}, {3.5f, 0.6f, 3.5f}, {0.5f, 1.2f, 5.0f},
              "SimpleStaticObject");

    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    Light* light = sun->AddComponent<Light>();
    light->Type = LightType::Directional;
    light->LightColor = {1.0f, 0.96f, 0.88f, 1.0f};

    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // FollowCamera measures its offsets from this placement, so changing it also changes the
    // trailing distance and angle.
    cameraObject->GetTransform().SetPosition({-0.5f, 6.5f, -8.5f});
    cameraObject->GetTransform().LookAt(Vector3{-0.5f, 0.5f, 2.0f});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->FieldOfView = 60.0f;
    // Lies beyond the fog's end at 150, so distant things fade out fully before they are clipped.
    camera->FarClipPlane = 200.0f;
    return cameraObject;
}

// The skeleton comes first, since the visuals and the ragdoll bodies are attached to its bones.
// The root starts tilted at y 3.2, above LowCrate's top at y 1.
void BuildRagdoll() {
    SceneObject* root = SceneObject::Create("Ragdoll");
    Transform& t = root->GetTransform();
    t.SetPosition({-3.6f, 3.2f, 2.1f});
    t.SetRotation(Quat::Euler(-25.0f, 160.0f, 80.0f));
    HumanoidSkeleton::Build(t);
    HumanoidSkeleton::AddVisuals(t, {0.85f, 0.20f, 0.20f, 1.0f}, {0.95f, 0.80f, 0.66f, 1.0f});
    RagdollBuilder::Build(t, RagdollDescription::Humanoid(), LayerMask::NameToLayer("Ragdoll"));
}

// The driver relies on the builder's wheel order, front pair first. The wheel shapes stay outside
// the car's hierarchy because the driver places them in world space.
Transform* BuildCar() {
    SceneObject* root = SceneObject::Create("WheeledBox");
    root->SetLayer(LayerMask::NameToLayer("Vehicle"));
    root->GetTransform().SetPosition({0.5f, 0.3f, -1.5f});
    root->GetTransform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    CarBodySettings settings;
    CarBody car = CarBodyBuilder::Build(*root, settings);
    Transform* chassis = root->GetTransform().Find("Chassis");
    Shape("Body", PrimitiveType::Cube, {0.95f, 0.75f, 0.10f, 1.0f}, {0.0f, 0.0f, 0.0f},
          settings.chassisSize, chassis);
    auto* driver = root->AddComponent<ArrowKeysDriver>();
    for (int i = 0; i < 4; ++i) driver->Wheels[i] = car.wheels[i];
    float d = settings.wheelRadius * 2.0f;
    for (int i = 0; i < 4; ++i) {
        SceneObject* wheel = Shape("WheelShape", PrimitiveType::Cylinder,
                                   {0.12f, 0.12f, 0.14f, 1.0f}, {0.0f, 0.0f, 0.0f}, {d, 0.12f, d});
        driver->WheelShapes[i] = &wheel->GetTransform();
    }
    return chassis;
}

void BuildWalker() {
    SceneObject* navigation = SceneObject::Create("Navigation");
    auto* surface = navigation->AddComponent<NavMeshSurface>();
    // The car and the ragdoll are on other layers, so moving bodies are not baked in as obstacles.
    surface->Layers = LayerMask::GetMask({"Terrain", "SimpleStaticObject"});

    SceneObject* walker = SceneObject::Create("Walker");
    Transform& t = walker->GetTransform();
    t.SetPosition({6.0f, 0.0f, 0.0f});
    auto avatar = HumanoidSkeleton::Build(t);
    HumanoidSkeleton::AddVisuals(t, {0.15f, 0.35f, 0.85f, 1.0f}, {0.95f, 0.80f, 0.66f, 1.0f});
    auto* animator = walker->AddComponent<Animator>();
    animator->SetAvatar(avatar);
    animator->SetController(HumanoidClips::LocomotionController());
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->Speed = 2.5f;
    agent->Radius = 0.35f;
    agent->Height = 1.8f;
    agent->StoppingDistance = 0.2f;

    SceneObject* marker = Shape("Destination", PrimitiveType::Cylinder, {0.95f, 0.95f, 0.95f, 1.0f},
                                {0.0f, 0.0f, 0.0f}, {0.6f, 0.02f, 0.6f});

    // The mesh is baked in this component's Start, so its fields are filled in here beforehand.
    auto* clicks = navigation->AddComponent<ClickToWalk>();
    clicks->Surface = surface;
    clicks->Agent = agent;
    clicks->Body = animator;
    clicks->Marker = marker;
    // The straight line from the start at (6, 0, 0) crosses x 3.5 at z 2.25, inside the wall's z
    // range of 1 to 6, so the first walk already shows a detour.
    clicks->FirstDestination = {1.0f, 0.0f, 4.5f};
}
}  // namespace

void RegisterPhysicsShowcase() {
    SceneManager::RegisterScene("PhysicsShowcase", [](Scene&) {
        SceneObject* camera = BuildStage();
        BuildRagdoll();
        Transform* chassis = BuildCar();
        BuildWalker();
        // Added last, as it needs the chassis from BuildCar.
        camera->AddComponent<FollowCamera>()->Target = chassis;
        AddControlsHelp(
            "Arrow keys drive the yellow box, Space brakes; click the ground to send the walker; "
            "Escape quits");
        AddQuitOnEscape();
        AddWorldFloor(-20.0f);
    });
}

}  // namespace Content::Scenes
