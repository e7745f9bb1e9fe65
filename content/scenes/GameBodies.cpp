/*
 * Builds human bodies, their ragdolls, and a small test ground with a dummy, a crate and a pool. A
 * living body and a ragdoll get the same kind of skeleton and visuals, but the first is driven by
 * an animator and one capsule and the second by physics on its bones. Ragdolls and wake-up helpers
 * are templates fetched by name, so RegisterBodyTemplates has to come before BuildHumanoid or
 * AddBodies. Bodies are put together inactive and switched on when complete. The crate's thrower
 * then keeps knocking the dummy down each time it is up again.
 */
#include "content/scenes/GameBodies.h"

#include "content/scenes/Blocks.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/human/Human.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/sensors/CharacterWaterSensor.h"
#include "game/character/sensors/PlayerSurfaceSensor.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "game/npc/RagdollStatus.h"
#include "game/npc/RagdollWakeUper.h"

namespace Content::Scenes {

namespace {
using Engine::Color;
using Engine::LayerMask;
using Engine::SceneObject;
using Engine::Vector3;
using Game::Character::CharacterController::Human;

constexpr Color Overalls{0.95f, 0.62f, 0.12f, 1.0f};
constexpr Color Skin{0.95f, 0.80f, 0.66f, 1.0f};

void BuildWakeUper(SceneObject& root) {
    auto* wakeUper = root.AddComponent<Game::Enemy::RagdollWakeUper>();
    wakeUper->WakeUpAnimController = Engine::HumanoidClips::WakeUpController();
    wakeUper->RayLayerMask = WalkableLayers();
    // Taken from the clips themselves, so the wake-up timing still fits if a clip's length
    // changes.
    wakeUper->WakeUpFromBackAnimationLength = Engine::HumanoidClips::GetUpFromBack()->Length;
    wakeUper->WakeUpFromChestAnimLength = Engine::HumanoidClips::GetUpFromChest()->Length;
    // Looked up when this builder runs, so the chest sensor's template must be registered by then.
    root.AddComponent<Game::Enemy::RagdollStatus>()->BoneSource =
        Engine::Template::Get(RagdollChestSensorTemplate);
    // The ragdoll's own sense of the water around its hips.
    auto* sphere = root.AddComponent<Engine::SphereCollider>();
    // A trigger notices the water but does not push against the ragdoll's own bones.
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.2f);
    root.AddComponent<Game::Character::CharacterWaterSensor>();
}

void BuildChestSensor(SceneObject& root) {
    auto* sphere = root.AddComponent<Engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.18f);
}

}  // namespace

void BuildRagdoll(SceneObject& root, const Color& clothes) {
    auto* animator = root.AddComponent<Engine::Animator>();
    // The animator is there to hold the avatar. Left enabled, it could pose the bones against the
    // physics that should move them.
    animator->SetEnabled(false);
    // The skeleton comes first: the visuals and the ragdoll's parts are attached to the bones it
    // creates under the root.
    animator->SetAvatar(Engine::HumanoidSkeleton::Build(root.GetTransform()));
    Engine::HumanoidSkeleton::AddVisuals(root.GetTransform(), clothes, Skin);
    Engine::RagdollBuilder::Build(root.GetTransform(), Engine::RagdollDescription::Humanoid(),
                                  LayerMask::NameToLayer("Ragdoll"));
}

// What counts as ground to stand on. Water, characters, ragdolls and the "BigDynamic" crate are
// left out, so nobody wakes up or walks on them as if they were floor.
LayerMask WalkableLayers() {
    return LayerMask::GetMask({"Terrain", "SimpleStaticObject", "ComplexStaticObject"});
}

void AddHumanoidParts(SceneObject& o, const Color& clothes,
                      std::shared_ptr<const Engine::AnimatorController> controller, bool hero) {
    o.SetLayer(LayerMask::NameToLayer("Character"));
    // The name is part of a contract: BuildHumanoid finds this child as "Model" and uses the
    // result without a check.
    SceneObject* model = SceneObject::Create("Model");
    model->GetTransform().SetParent(&o.GetTransform(), false);
    auto* animator = o.AddComponent<Engine::Animator>();
    animator->SetAvatar(Engine::HumanoidSkeleton::Build(model->GetTransform()));
    animator->SetController(std::move(controller));
    Engine::HumanoidSkeleton::AddVisuals(model->GetTransform(), clothes, Skin);
    auto* capsule = o.AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // Half the height of 1.8, which puts the capsule's foot at the object's origin, between the
    // model's feet.
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    auto* body = o.AddComponent<Engine::Rigidbody>();
    body->SetMass(75.0f);
    // Without this a standing capsule would topple over at the first push; turning is left to
    // code.
    body->SetConstraints(Engine::FreezeRotation);
    Game::Character::SurfaceSensor* sensor =
        hero ? o.AddComponent<Game::Character::PlayerSurfaceSensor>()
             : o.AddComponent<Game::Character::SurfaceSensor>();
    // Water is added here and not in WalkableLayers, so the sensor can tell it is over water while
    // the wake-up ray still ignores it.
    sensor->SurfaceLayerMask = WalkableLayers() | LayerMask::GetMask({"Water"});
    sensor->TransformPositionOffset = {0.0f, 0.5f, 0.0f};
}

// Returns the body inactive, so the caller can add its own components before anything starts. The
// caller has to switch it on.
SceneObject* HumanoidBody(const std::string& name, const Vector3& at, float heading,
                          const Color& clothes,
                          std::shared_ptr<const Engine::AnimatorController> controller) {
    SceneObject* o = SceneObject::Create(name);
    o->SetActive(false);
    o->GetTransform().SetPositionAndRotation(at, Engine::Quat::Euler(0.0f, heading, 0.0f));
    AddHumanoidParts(*o, clothes, std::move(controller));
    return o;
}

Human* BuildHumanoid(const std::string& name, const Vector3& at, float heading) {
    SceneObject* o =
        HumanoidBody(name, at, heading, Overalls, Engine::HumanoidClips::LocomotionController());
    o->AddComponent<Game::Character::CharacterController::AnimationController>();
    auto* human = o->AddComponent<Human>();
    human->Faction = Game::Character::CharacterController::Faction::Civilian;
    human->RagdollWakeUper = Engine::Template::Get(RagdollWakeUperTemplate);
    human->SetRootModel(&o->GetTransform().Find("Model")->GetSceneObject());
    // Activated after the template and the model are set, and before Initialization, which thus
    // runs on a live object.
    o->SetActive(true);
    human->Initialization(true);
    return human;
}

namespace {

// Throws the crate at the dummy from its left every few seconds while the dummy stands, and
// keeps the dummy mending between the throws.
class CrateThrower : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody> Crate;
    Engine::Ref<Human> Dummy;
    Vector3 From{0.0f};
    // [Units: metres per second] the throw's velocity.
    Vector3 Throw{7.0f, 4.1f, 0.0f};
    // [Units: seconds] the first throw, and between two throws.
    float FirstThrow = 2.0f;
    float Interval = 9.0f;

    void Start() override { next = Engine::Time::GetTime() + FirstThrow; }
    void FixedUpdate() override {
        // Both are looked up again in each step, since either object may have been destroyed
        // meanwhile; then nothing is thrown.
        Human* dummy = Dummy.Get();
        Engine::Rigidbody* crate = Crate.Get();
        if (!dummy || !crate) return;
        // A dummy that has fallen into its ragdoll has its own object switched off, so an inactive
        // object counts as not standing.
        const bool standing = dummy->GetSceneObject().ActiveSelf() && !dummy->IsDead();
        if (standing) dummy->Health.DoFixedUpdate();
        // It falls into a ragdoll of its own overalls from the pool, not into the hero's; each
        // time it is back on its feet it takes the template again.
        if (standing && !dummy->SpecificRagdoll())
            dummy->SetSpecificRagdoll(Engine::Template::Get(HumanRagdollTemplate));
        // While the dummy is down the due time is left alone, so an overdue throw comes as soon as
        // it stands again. The next one is counted from that throw, so missed throws do not pile
        // up.
        if (!standing || Engine::Time::GetTime() < next) return;
        next = Engine::Time::GetTime() + Interval;
        // Position, rotation and spin are all reset, so what the crate did after the last throw
        // does not change this one.
        crate->SetPosition(From);
        crate->SetRotation(Engine::Quat::Identity);
        crate->SetAngularVelocity(Engine::Vec3::Zero);
        // With gravity of 9.81 and no drag, the crate covers the 6 m to the dummy in about 0.86 s
        // and is then near 1 + 3.5 - 3.6 = 0.9 m high, the middle of the 1.8 m body.
        crate->SetVelocity(Throw);
    }

private:
    float next = 0.0f;
};

void AddDummyAndCrate() {
    SceneObject* plaza = SceneObject::Create("Plaza");
    plaza->SetLayer(LayerMask::NameToLayer("Terrain"));
    plaza->GetTransform().SetPosition({PlazaX, -0.5f, PlazaZ});
    // A collider without a mesh. Its top is at y = 0, the height at which the dummy is placed.
    plaza->AddComponent<Engine::BoxCollider>()->SetSize({24.0f, 1.0f, 24.0f});

    Human* dummy = BuildHumanoid("CrashTestDummy", {DummyX, 0.0f, DummyZ}, 180.0f);
    // It mends while it stands, so the crate can go on knocking it over.
    dummy->Health.RegenPerSecond = 3.0f;

    Engine::Transform& root = SceneObject::Create("Crates")->GetTransform();
    // Used both as the crate's first place and as the point each throw starts from, 6 m to the
    // dummy's -x side.
    const Vector3 from{DummyX - 6.0f, 1.0f, DummyZ};
    SceneObject* crate =
        Block("Crate", root, Paint({0.55f, 0.38f, 0.20f, 1.0f}), from, {0.7f, 0.7f, 0.7f});
    crate->SetLayer(LayerMask::NameToLayer("BigDynamic"));
    crate->AddComponent<Engine::BoxCollider>();
    auto* body = crate->AddComponent<Engine::Rigidbody>();
    body->SetMass(40.0f);
    auto* thrower = crate->AddComponent<CrateThrower>();
    thrower->Crate = body;
    thrower->Dummy = dummy;
    thrower->From = from;
}

// A raised basin with its water: a trigger volume on the "Water" layer up to the surface,
// drawn as a sheet of blue.
void AddPool() {
    Engine::Transform& root = SceneObject::Create("Pool")->GetTransform();
    const Engine::MaterialPtr stone = Paint({0.70f, 0.70f, 0.66f, 1.0f});
    const float w = 6.0f, d = 4.0f, h = 0.6f, t = 0.3f;
    struct Wall {
        Vector3 at, size;
    };
    // The two long walls are 6 + 2 * 0.3 = 6.6 wide and close the corners; the two short ones fit
    // between them at 4. Their centres lie half a thickness outside the water, at 2.15 and 3.15,
    // so the inside stays 6 by 4.
    for (const Wall& wall : {Wall{{0, h / 2, d / 2 + t / 2}, {w + 2 * t, h, t}},
                             Wall{{0, h / 2, -d / 2 - t / 2}, {w + 2 * t, h, t}},
                             Wall{{w / 2 + t / 2, h / 2, 0}, {t, h, d}},
                             Wall{{-w / 2 - t / 2, h / 2, 0}, {t, h, d}}}) {
        SceneObject* o = Block("Rim", root, stone, Vector3(PoolX, 0, PoolZ) + wall.at, wall.size);
        o->SetLayer(LayerMask::NameToLayer("SimpleStaticObject"));
        o->AddComponent<Engine::BoxCollider>();
    }
    SceneObject* water = SceneObject::Create("Water");
    water->GetTransform().SetParent(&root, false);
    water->SetLayer(LayerMask::NameToLayer("Water"));
    water->GetTransform().SetPosition({PoolX, PoolSurface, PoolZ});
    auto* volume = water->AddComponent<Engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({w, PoolSurface, d});
    // The object sits at the surface, so the box is lowered by half its height to fill from y = 0
    // up to PoolSurface. The drawn block below uses the same offset and size and must change with
    // it.
    volume->SetCenter({0.0f, -PoolSurface / 2, 0.0f});
    Block("Surface", water->GetTransform(), Paint({0.16f, 0.45f, 0.78f, 1.0f}),
          {0.0f, -PoolSurface / 2, 0.0f}, {w, PoolSurface, d});
}
}  // namespace

void RegisterBodyTemplates() {
    // Registered first because the wake-up helper's builder fetches it by name.
    Engine::Template::Register(RagdollChestSensorTemplate, BuildChestSensor);
    Engine::Template::Register(HumanRagdollTemplate,
                               [](SceneObject& root) { BuildRagdoll(root, Overalls); });
    Engine::Template::Register(RagdollWakeUperTemplate, BuildWakeUper);
}

void AddBodies() {
    AddDummyAndCrate();
    AddPool();
}

}  // namespace Content::Scenes
