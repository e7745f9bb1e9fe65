/*
 * Assembles a complete hero from engine components and steps it through simulated time for the
 * movement tests. Hero builds the body, sensors, animator, driver, player and pilot and wires them
 * together. Push, Press and Jump then write to the pilot's Input, the pilot hands that to the
 * driver's Move in the fixed step, and State reads the outcome back from the animator. Push, Jump,
 * State and a StepUntil condition that looks at the driver rely on the pointers Hero fills, so
 * Hero has to run before them. The animator controller is built once and shared, while the driver,
 * pilot and jump count belong to the fixture.
 */
#include "tests/game/character/movement/MovementFixture.h"

#include "engine/animation/HumanoidClips.h"
#include "engine/core/Time.h"
#include "game/character/sensors/SurfaceSensor.h"

namespace Testing {

using Engine::AnimatorConditionMode;
using Engine::AnimatorControllerParameterType;
using Engine::Vector3;

// The two velocity reads bracket Move, so After minus Before is what the driver itself wrote in
// this step, apart from what the physics does later. With Steering off or a component absent the
// step is skipped, and Before and After keep their last values.
void Pilot::FixedUpdate() {
    Game::Character::CharacterController::AnimationController* d = Driver.Get();
    auto* body = GetComponent<Engine::Rigidbody>();
    if (!d || !body || !Steering) return;
    Before = body->Velocity();
    // Input holds a pointer to the pilot's own Attack. Setting it again every step keeps it valid
    // even after a test has replaced Input as a whole.
    Input.AttackState = &Attack;
    d->Move(Input);
    After = body->Velocity();
}

// The order matters: TestController reaches OnGround by its index, so new entries belong after it,
// or that index has to move too.
const std::vector<std::pair<std::string, AnimatorControllerParameterType>>&
MovementTest::DriverParameters() {
    using T = AnimatorControllerParameterType;
    static const std::vector<std::pair<std::string, T>> list = {
        {"Forward", T::Float},
        {"Turn", T::Float},
        {"Crouch", T::Bool},
        {"OnGround", T::Bool},
        {"Jump", T::Float},
        {"JumpLeg", T::Float},
        {"Strafe", T::Bool},
        {"StrafeDir", T::Float},
        {"Sprint", T::Bool},
        {"Reset", T::Trigger},
        {"Die", T::Trigger},
        {"ClimbLow", T::Trigger},
        {"ClimbMedium", T::Trigger},
        {"ClimbHigh", T::Trigger},
        {"DoMelee", T::Bool},
        {"Melee", T::Int},
        {"MeleeWeaponType", T::Int},
        {"MeleeWeaponAttackSpeed", T::Float},
        {"DoSmash", T::Bool},
        {"RangedWeaponType", T::Int},
        {"RangedWeaponShoot", T::Bool},
        {"RangedWeaponRecharge", T::Bool},
        {"GetIn", T::Trigger},
        {"GetOut", T::Trigger},
        {"JumpOut", T::Bool},
        {"ForceGet", T::Bool},
        {"CharacterLeftFromVehicle", T::Bool},
        {"DeadInCar", T::Bool},
        {"StartInCar", T::Trigger},
        {"VehicleType", T::Int},
        {"IsMoving", T::Bool},
        {"NearWall", T::Bool},
        {"IsOnWater", T::Bool},
        {"ShootRopeFly", T::Trigger},
        {"ShootRopeDrag", T::Trigger},
        {"RopeFail", T::Trigger},
        {"UseSuperheroLandings", T::Bool},
        {"Flying", T::Bool},
        {"Gliding", T::Bool},
        {"IsFlying", T::Bool},
        {"GroundedSpeedMultiplier", T::Float},
    };
    return list;
}

std::shared_ptr<const Engine::AnimatorController> MovementTest::TestController() {
    // The lambda runs on the first call and its result stays for the rest of the process. Heroes
    // of different tests share this controller, hence the const.
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        using Mode = AnimatorConditionMode;
        using H = Engine::HumanoidClips;
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "MovementTest";
        for (const auto& [name, type] : DriverParameters()) c->AddParameter(name, type);
        // Counting from zero in DriverParameters, Forward is 0, Turn 1, Crouch 2 and OnGround 3.
        // Starting it true keeps the base state from leaving Grounded before the driver has
        // written its first value.
        c->parameters[3].defaultBool = true;  // OnGround

        auto climb = [](std::shared_ptr<const Engine::AnimationClip> from, const char* name,
                        float start, float end) {
            // The library clip is const and shared, so the events go onto a clip of its own, with
            // a new name and the same length.
            auto clip = from->Retimed(name, from->Length);
            clip->AddEvent(start, "ClimbStart");
            clip->AddEvent(end, "ClimbEnd");
            return std::shared_ptr<const Engine::AnimationClip>(clip);
        };
        Engine::AnimatorControllerLayer layer;
        layer.iKPass = true;
        auto& states = layer.stateMachine.states;

        Engine::AnimatorState grounded;
        grounded.name = "Grounded";
        auto walk = std::make_shared<Engine::BlendTree1D>();
        walk->parameter = "Forward";
        // The thresholds are values of Forward: 0.4 plays the walk alone, and 0.6, halfway to the
        // run at 0.8, mixes the two equally.
        walk->children = {
            {H::Idle(), 0.0f}, {H::Walk(), 0.4f}, {H::Run(), 0.8f}, {H::Sprint(), 1.0f}};
        grounded.blendTree = walk;
        grounded.transitions.push_back(
            {"Airborne", false, {{Mode::IfNot, "OnGround", 0}}, false, 1, true, 0.1f});
        states.push_back(grounded);

        Engine::AnimatorState airborne;
        airborne.name = "Airborne";
        auto air = std::make_shared<Engine::BlendTree1D>();
        air->parameter = "Jump";
        air->children = {{H::Fall(), -5.0f}, {H::Jump(), 5.0f}};
        airborne.blendTree = air;
        // The wall transition stands ahead of the landing one, so NearWall comes first in the list
        // when OnGround is set as well.
        airborne.transitions.push_back(
            {"WallClimbing", false, {{Mode::If, "NearWall", 0}}, false, 1, true, 0.1f});
        airborne.transitions.push_back(
            {"Grounded", false, {{Mode::If, "OnGround", 0}}, false, 1, true, 0.05f});
        states.push_back(airborne);

        // One string serves as the state's name, the transition's target and the trigger, so the
        // three have to stay the same. ClimbHigh is a parameter without a state here.
        for (auto [name, clip] :
             {std::pair{"ClimbLow", climb(H::ClimbLow(), "TestClimbLow", 0.2f, 0.82f)},
              std::pair{"ClimbMedium", climb(H::ClimbMedium(), "TestClimbMedium", 0.4f, 1.5f)}}) {
            Engine::AnimatorState s;
            s.name = name;
            s.clip = clip;
            // With no condition, the way back to Grounded waits for exit time 1, one full play of
            // the clip. Both events lie before that.
            s.transitions.push_back({"Grounded", false, {}, true, 1.0f, true, 0.1f});
            states.push_back(s);
            Engine::AnimatorStateTransition any{name, false, {{Mode::If, name, 0}}, false, 1,
                                                true, 0.1f};
            // A trigger set again during the climb must not restart the clip, which would raise
            // ClimbStart a second time.
            any.canTransitionToSelf = false;
            layer.stateMachine.anyStateTransitions.push_back(any);
        }

        Engine::AnimatorState wall;
        wall.name = "WallClimbing";
        auto cling = std::make_shared<Engine::BlendTree2D>();
        cling->parameterX = "StrafeDir";
        cling->parameterY = "Forward";
        cling->children = {{H::WallHang(), {0, 0}},
                           {H::Climb(), {0, 0.8f}},
                           {H::WallClimbDown(), {0, -0.8f}},
                           {H::WallShimmyLeft(), {-0.8f, 0}},
                           {H::WallShimmyRight(), {0.8f, 0}}};
        wall.blendTree2D = cling;
        wall.transitions.push_back(
            {"Airborne", false, {{Mode::IfNot, "NearWall", 0}}, false, 1, true, 0.1f});
        states.push_back(wall);

        // No transition leaves this state by itself, but the climb triggers still do, since they
        // act from any state.
        Engine::AnimatorState busy;
        busy.name = "Busy";
        busy.clip = H::Idle();
        states.push_back(busy);

        c->layers.push_back(std::move(layer));
        return c;
    }();
    return controller;
}

OpenDriver& MovementTest::Hero(const Vector3& at, float heading, bool climbWalls, bool settle) {
    SharedRagdoll();
    // A second call in the same test reuses the ground, but driver, player and pilot then point at
    // the newer hero.
    if (!terrain) terrain = Ground();
    const Engine::LayerMask ground = Engine::LayerMask::Of(BodyLayers::Terrain) |
                                     Engine::LayerMask::Of(BodyLayers::SimpleStatic);
    auto* o = Engine::SceneObject::Create("Hero");
    // The object stays inactive while it is put together, so that the components wake with their
    // masks, references and neighbours already in place.
    o->SetActive(false);
    o->SetLayer(BodyLayers::Character);
    o->SetTag("Player");
    o->GetTransform().SetPositionAndRotation(at, Engine::Quat::Euler(0.0f, heading, 0.0f));
    auto* model = Engine::SceneObject::Create("Model");
    model->GetTransform().SetParent(&o->GetTransform(), false);
    auto* animator = o->AddComponent<Engine::Animator>();
    animator->SetAvatar(Engine::HumanoidSkeleton::Build(model->GetTransform()));
    animator->SetController(TestController());
    animator->UpdateMode = Engine::AnimatorUpdateMode::AnimatePhysics;
    auto* capsule = o->AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    auto* body = o->AddComponent<Engine::Rigidbody>();
    body->SetMass(75.0f);
    body->SetConstraints(Engine::FreezeRotation);
    auto* sensor = o->AddComponent<Game::Character::SurfaceSensor>();
    sensor->SurfaceLayerMask = ground;
    // Starting 0.3 m above the feet, a ray of 0.6 m cast straight down ends 0.3 m below them,
    // which leaves some slack for small gaps.
    sensor->TransformPositionOffset = {0.0f, 0.3f, 0.0f};
    sensor->CheckingRayLenght = 0.6f;
    if (climbWalls) {
        auto* feelers = Engine::SceneObject::Create("ClimbingSensors");
        feelers->GetTransform().SetParent(&o->GetTransform(), false);
        auto* sensors = feelers->AddComponent<ClimbingSensors>();
        // The height picks the slot: 1.85 is above 1.0 and becomes TopPoint, 0.9 becomes
        // BottomPoint. Changed heights must stay on their own side of 1.0.
        for (auto [name, height] : {std::pair{"BottomPoint", 0.9f}, std::pair{"TopPoint", 1.85f}}) {
            auto* p = Engine::SceneObject::Create(name);
            p->GetTransform().SetParent(&feelers->GetTransform(), false);
            p->GetTransform().SetLocalPosition({0.0f, height, 0.0f});
            (height > 1.0f ? sensors->TopPoint : sensors->BottomPoint) = &p->GetTransform();
        }
        sensors->playerTransform = &o->GetTransform();
        sensors->HookLayerMask = Engine::LayerMask::Of(BodyLayers::SimpleStatic);
    }
    driver = o->AddComponent<OpenDriver>();
    driver->advancedSettings.GroundLayerMask = ground;
    // Minimum takes the lower friction of a contact, so against a surface of 0.6 with the default
    // combine the result is 0. The high-friction material does the reverse: the larger of 1.0 and
    // 0.6 is 1.0.
    driver->advancedSettings.zeroFrictionMaterial =
        Engine::PhysicMaterial::Create("ZeroFriction", 0.0f, 0.0f, 0.0f);
    driver->advancedSettings.zeroFrictionMaterial->frictionCombine =
        Engine::PhysicMaterialCombine::Minimum;
    driver->advancedSettings.highFrictionMaterial =
        Engine::PhysicMaterial::Create("HighFriction", 1.0f, 1.0f, 0.0f);
    driver->advancedSettings.highFrictionMaterial->frictionCombine =
        Engine::PhysicMaterialCombine::Maximum;
    driver->ObstaclesLayerMask = Engine::LayerMask::Of(BodyLayers::SimpleStatic);
    driver->EnableClimbWalls = climbWalls;
    // The count runs on over the whole test and Hero doesn't reset it, so tests compare it with a
    // running total.
    driver->JumpEvent.Add([this] { ++jumps; });
    player = o->AddComponent<Player>();
    player->Faction = Faction::Player;
    player->SetRootModel(model);
    // The test's pilot steers; the player's own steering stands aside.
    player->Remote = true;
    pilot = o->AddComponent<Pilot>();
    pilot->Driver = driver;
    o->SetActive(true);
    driver->Initialization();
    player->Initialization(true);
    // This gives the pilot a look point ahead of the body before the first step; it needs both
    // driver and pilot set. The 25 settling steps of 0.02 s make half a second.
    Push(Engine::Vec3::Zero);
    if (settle) Steps(25);
    return *driver;
}

std::string MovementTest::State() const {
    const auto info = driver->MainAnimator->GetCurrentAnimatorStateInfo(0);
    // A state added to the controller has to be listed here too, or it reads as "?".
    for (const char* name :
         {"Grounded", "Airborne", "ClimbLow", "ClimbMedium", "WallClimbing", "Busy"})
        if (info.IsName(name)) return name;
    return "?";
}

void MovementTest::Push(const Vector3& move) {
    const Engine::Transform& t = driver->GetTransform();
    pilot->Input.camMove = move;
    // The stick's values are the move as seen from the body. Facing +x (heading 90), a push of (1,
    // 0, 0) becomes local (0, 0, 1), so inputMove is (0, 1): straight forward. The look point is
    // fixed at this call and doesn't follow a later turn.
    const Vector3 local = t.InverseTransformDirection(move);
    pilot->Input.inputMove = {local.x, local.z, 0.0f};
    pilot->Input.lookPos = t.Position() + t.Forward() * 100.0f;
}

void MovementTest::Jump() {
    Press(true);
    Steps(1);
    Press(false);
}

bool MovementTest::StepUntil(float seconds, const std::function<bool()>& done) {
    // Adding 0.5 rounds to the nearest step, so 3 s gives 150 steps even if the float division
    // falls just short. The condition is tested before each step and once after the last, so one
    // that already holds costs no step.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
        if (done()) return true;
        Steps(1);
    }
    return done();
}

Engine::SceneObject* MovementTest::Solid(const Vector3& centreXZ, const Vector3& size, float base) {
    // The y of centreXZ is ignored. A box 12 m high on base 0 gets its centre at 6.
    return Box("Solid", {centreXZ.x, base + size.y * 0.5f, centreXZ.z}, size,
               BodyLayers::SimpleStatic);
}

}  // namespace Testing
