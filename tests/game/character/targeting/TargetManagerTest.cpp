// Aiming and hit-scan shots: what a cast reports for nothing, a friend, a neutral, the shooter's
// own body and a vehicle's occupant; shots from the camera with and without a gun; the auto-aim
// target under the crosshair and how the crosshair and the rope's aim point follow it.
#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/RangedWeapon.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::CastResult;
using Game::Character::CharacterController::TargetManager;
using Game::Character::CharacterController::TargetType;
using Testing::BodyLayers;

// Builds a camera, a target manager and a shooter. The shooter's box spans z -0.7 to -0.3, behind
// the origin from which Shoot casts forward, so those casts do not meet his own body.
class TargetManagerTest : public Testing::BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        // Fixes the screen centre at (640, 360), the point the crosshair tests use.
        Screen::SetSize(1280, 720);
        // Civilians become the friendly case here; the Gang faction keeps its relation and serves
        // as the neutral one.
        Factions().ChangePlayerRelations(Faction::Civilian, Relations::Friendly);
        SceneObject* eye = SceneObject::Create("Camera");
        camera = eye->AddComponent<Camera>();
        SceneObject* o = SceneObject::Create("TargetManager");
        // The component is filled in while its object is off, so it has its camera and masks when
        // it is activated.
        o->SetActive(false);
        targets = o->AddComponent<TargetManager>();
        targets->Camera = camera;
        targets->ShootingLayerMask = LayerMask::All();
        targets->AimingLayerMask = LayerMask::All();
        o->SetActive(true);
        shooter = &Entity("Shooter", Faction::Player, {0.0f, 0.0f, -0.5f}, {0.4f, 0.4f, 0.4f});
        // A step lets physics take in the new collider; the tests do the same after adding, moving
        // or destroying a body and before casting.
        Steps(1);
    }
    // A damageable box of the faction on the "Character" layer, the entity on its collider's
    // object as a body carries it.
    HitEntity& Entity(const std::string& name, Faction faction, const Vector3& at,
                      const Vector3& size = {1.0f, 2.0f, 1.0f}) {
        SceneObject* box = Box(name, at, size, BodyLayers::Character);
        auto* entity = box->AddComponent<HitEntity>();
        entity->Faction = faction;
        entity->Initialization(true);
        return *entity;
    }
    // Casts from the world origin along +z. The reference returned is to the manager's single
    // record, so the next cast overwrites it: check one result before asking for another.
    const CastResult& Shoot(float range = 50.0f) {
        return targets->CastWithRay(shooter, {Vector3(0.0f), Vec3::Forward}, range);
    }

    Camera* camera = nullptr;
    TargetManager* targets = nullptr;
    HitEntity* shooter = nullptr;
};

TEST_F(TargetManagerTest, ACastTellsWhatItHitAndWhetherItIsAnEnemy) {
    const CastResult& miss = Shoot();
    EXPECT_EQ(miss.TargetType, TargetType::None);
    EXPECT_EQ(miss.TargetObject.Get(), nullptr);
    EXPECT_EQ(miss.HitPosition, Vector3(0, 0, 50)) << "at the full range";
    EXPECT_FLOAT_EQ(miss.RayLength, 50.0f);
    EXPECT_EQ(miss.HitVector, Vec3::Forward);
    EXPECT_EQ(&targets->LastCast(), &miss) << "one record for every cast";

    struct Case {
        const char* name;
        Faction faction;
        bool dead;
        TargetType expected;
    };
    // A neutral counts as an enemy and a friend does not. Death turns the same neutral into a
    // plain Default hit, although its entity is still reported.
    for (const Case& c : {Case{"a friend", Faction::Civilian, false, TargetType::Default},
                          Case{"a neutral", Faction::Gang, false, TargetType::Enemy},
                          Case{"a dead neutral", Faction::Gang, true, TargetType::Default}}) {
        SCOPED_TRACE(c.name);
        HitEntity& other = Entity(c.name, c.faction, {0.0f, 0.0f, 10.0f});
        if (c.dead) other.Die();
        Steps(1);
        const CastResult& hit = Shoot();
        EXPECT_EQ(hit.TargetType, c.expected);
        EXPECT_EQ(hit.HitEntity.Get(), &other) << "the entity is given in any case";
        EXPECT_EQ(hit.TargetObject.Get(), &other.GetSceneObject());
        // The box is 1 m deep around z = 10, so its near face, where the ray stops, lies at 9.5.
        EXPECT_NEAR(hit.RayLength, 9.5f, 1e-3f);
        EXPECT_NEAR(hit.HitPosition.z, 9.5f, 1e-3f);
        // The old box must be gone from physics before the next case, which puts its own box in
        // the same place.
        Destroy(&other.GetSceneObject());
        Steps(1);
    }

    // The shooter's own collider on the ray.
    const CastResult& own = targets->CastWithRay(shooter, {{0, 0, -2}, Vec3::Forward}, 50.0f);
    EXPECT_EQ(own.TargetType, TargetType::Default);
    EXPECT_EQ(own.HitEntity.Get(), nullptr);
    EXPECT_EQ(own.TargetObject.Get(), &shooter->GetSceneObject());
}

TEST_F(TargetManagerTest, AShotThatHitsAVehicleGoesOnToWhoSitsInIt) {
    // The car reaches from z = 8 to 12. The driver's box begins at 10.25, inside the car and 2.25
    // m past the face the ray meets first.
    SceneObject* car = Box("Car", {0.0f, 0.0f, 10.0f}, {2.0f, 1.5f, 4.0f}, BodyLayers::BigDynamic);
    auto* status = car->AddComponent<Game::Vehicle::VehicleStatus>();
    status->Faction = Faction::Gang;
    status->Initialization(true);
    HitEntity& driver = Entity("Driver", Faction::Gang, {0.0f, 0.0f, 10.5f}, {0.5f, 0.5f, 0.5f});
    Steps(1);
    const CastResult& hit = Shoot();
    EXPECT_EQ(hit.TargetType, TargetType::Enemy);
    EXPECT_EQ(hit.HitEntity.Get(), &driver) << "4 m on through the car";
    EXPECT_NEAR(hit.HitPosition.z, 10.25f, 1e-3f);
    EXPECT_EQ(hit.TargetObject.Get(), car) << "the object hit stays the car";

    // The driver's near face is now at 12.75, which is 4.75 m past the car's front and so out of
    // reach of the continued ray.
    driver.GetTransform().SetPosition({0.0f, 0.0f, 13.0f});
    Steps(1);
    EXPECT_EQ(Shoot().HitEntity.Get(), status) << "beyond 4 m the car takes the shot";
}

TEST_F(TargetManagerTest, WithoutAGunTheShotLeavesTheCameraAlongItsAim) {
    // At a height of 1 m the camera's central ray passes over the shooter's box, whose top is at
    // 0.2, and reaches the thug.
    camera->GetTransform().SetPosition({0.0f, 1.0f, -5.0f});
    HitEntity& thug = Entity("Thug", Faction::Gang, {0.0f, 1.0f, 10.0f});
    Steps(1);
    Vector3 direction(0.0f);
    // No crosshair: it rests in the screen's corner; the camera ray through it is the shot.
    const Ray aim = camera->ScreenPointToRay(Vector3(0.0f));
    // The aim direction comes back through the third argument. Without a weapon it is the camera
    // ray's own direction.
    const CastResult& corner =
        targets->ShootFromCamera(shooter, Vector3(0.0f), direction, 0.0f, nullptr, false);
    EXPECT_LT(Vec3::Distance(direction, aim.direction), 1e-4f);
    EXPECT_EQ(corner.TargetType, TargetType::None);
    EXPECT_FLOAT_EQ(corner.RayLength, camera->FarClipPlane) << "0 reaches the far clip plane";

    auto* rest = SceneObject::Create("CrosshairStart")->AddComponent<RectTransform>();
    rest->SetPosition({640.0f, 360.0f, 0.0f});
    targets->CrosshairStart = rest;
    // The shorter overload needs no direction or range. With the crosshair's rest point at the
    // screen centre, the ray now runs straight to the thug.
    const CastResult& centre = targets->ShootFromCamera(shooter, Vector3(0.0f), nullptr);
    EXPECT_EQ(centre.TargetType, TargetType::Enemy);
    EXPECT_EQ(centre.HitEntity.Get(), &thug);
    // From the camera at z = -5 to the near face at 9.5 is 14.5 m, less the part in front of the
    // near plane, where the ray starts.
    EXPECT_NEAR(centre.RayLength, 14.5f - camera->NearClipPlane, 1e-2f)
        << "from the camera's near plane";
}

TEST_F(TargetManagerTest, AGunShootsFromItsMuzzleAtWhatTheCameraAimsAt) {
    camera->GetTransform().SetPosition({0.0f, 1.0f, -5.0f});
    auto* rest = SceneObject::Create("CrosshairStart")->AddComponent<RectTransform>();
    rest->SetPosition({640.0f, 360.0f, 0.0f});
    targets->CrosshairStart = rest;
    HitEntity& thug = Entity("Thug", Faction::Gang, {0.0f, 1.0f, 10.0f});
    SceneObject* gun = SceneObject::Create("Gun");
    auto* weapon = gun->AddComponent<Game::Weapons::RangedWeapon>();
    weapon->AttackDistance = 30.0f;
    SceneObject* muzzle = SceneObject::Create("Muzzle");
    // The muzzle stands 2 m to the side of the camera's line, so the two directions differ and the
    // test can tell which one was used.
    muzzle->GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
    weapon->Muzzle = &muzzle->GetTransform();
    Steps(1);
    Vector3 direction(0.0f);
    // The camera's ray finds the point (0, 1, 9.5) first, and the shot then leaves the muzzle at
    // (2, 1, 0) towards it, which gives (-2, 0, 9.5) before normalising.
    const CastResult& hit =
        targets->ShootFromCamera(shooter, Vector3(0.0f), direction, 30.0f, weapon, false);
    EXPECT_EQ(hit.HitEntity.Get(), &thug);
    EXPECT_LT(Vec3::Distance(direction, Vec3::Normalize(Vector3(-2.0f, 0.0f, 9.5f))), 1e-2f)
        << "from the muzzle to the camera's aim point";

    // Aiming behind the barrel: the shot goes along the camera.
    muzzle->GetTransform().SetPosition({0.0f, 1.0f, 12.0f});
    targets->ShootFromCamera(shooter, Vector3(0.0f), direction, 30.0f, weapon, false);
    EXPECT_LT(Vec3::Distance(direction, camera->GetTransform().Forward()), 1e-4f);
    weapon->IgnoreMuzzleDirection = true;
    targets->ShootFromCamera(shooter, Vector3(0.0f), direction, 30.0f, weapon, false);
    EXPECT_LT(direction.z, 0.0f) << "unless the weapon keeps its direction";
}

TEST_F(TargetManagerTest, TheCrosshairFollowsTheAutoAimTargetOnlyWithAutoAimOn) {
    camera->GetTransform().SetPosition({0.0f, 1.0f, -5.0f});
    Ref<SceneObject> rest = SceneObject::Create("CrosshairStart");
    rest->AddComponent<RectTransform>()->SetPosition({640.0f, 360.0f, 0.0f});
    SceneObject* cross = SceneObject::Create("Crosshair");
    cross->AddComponent<RectTransform>()->SetPosition({640.0f, 360.0f, 0.0f});
    auto* image = cross->AddComponent<Image>();
    // A second manager is built because this test needs the crosshair image and its rest point in
    // place before activation; the fixture's manager is already active without them.
    SceneObject* o = SceneObject::Create("Aiming");
    o->SetActive(false);
    auto* aiming = o->AddComponent<TargetManager>();
    aiming->Camera = camera;
    aiming->AimingLayerMask = LayerMask::All();
    aiming->CrosshairImage = image;
    aiming->CrosshairStart = rest->GetComponent<RectTransform>();
    aiming->autoAimPositioningSpeed = 5.0f;
    o->SetActive(true);
    HitEntity& thug = Entity("Thug", Faction::Gang, {0.0f, 1.0f, 10.0f});
    // The offset moves the aim point away from the thug's centre: (0, 1, 10) becomes (1, 1.5, 10),
    // the point projected into goal below.
    thug.NpcShootVectorOffset = {1.0f, 0.5f, 0.0f};
    Steps(2);
    EXPECT_TRUE(aiming->UseAutoAim) << "on by default";
    ASSERT_EQ(aiming->AutoAimTarget.Get(), &thug.GetTransform());
    EXPECT_EQ(aiming->TargetLocalOffset(), Vector3(1.0f, 0.5f, 0.0f));
    // The projected point also carries a depth in z. The comparisons below replace it with 0,
    // since the crosshair lies flat on the screen.
    const Vector3 goal = camera->WorldToScreenPoint(Vector3(1.0f, 1.5f, 10.0f));

    // Switching auto-aim off stops the crosshair and its colouring, but the rope's aim point keeps
    // following the target.
    aiming->ChangeAutoAim();
    EXPECT_FALSE(aiming->UseAutoAim);
    StepSeconds(2.0f);
    EXPECT_EQ(image->GetTransform().Position(), Vector3(640.0f, 360.0f, 0.0f))
        << "auto-aim off: the crosshair rests";
    EXPECT_LT(Vec3::Distance(aiming->RopeAimPosition(), {goal.x, goal.y, 0.0f}), 1.0f)
        << "while the rope's aim point drifts to the target";
    EXPECT_EQ(image->GetColor(), Color::White());

    aiming->ChangeAutoAim();
    // Only a tenth of a second is given here, against two seconds for the rope's point above, and
    // the crosshair must already be within a pixel of the goal.
    StepSeconds(0.1f);
    EXPECT_LT(Vec3::Distance(image->GetTransform().Position(), {goal.x, goal.y, 0.0f}), 1.0f);
    EXPECT_EQ(image->GetColor(), Color(1.0f, 0.0f, 0.0f, 1.0f)) << "red on a target";

    thug.Die();
    // The target is dropped within this time, not necessarily in the step in which it dies.
    StepSeconds(0.6f);
    EXPECT_EQ(aiming->AutoAimTarget.Get(), nullptr) << "the dead are no target";
    EXPECT_EQ(image->GetColor(), Color::White());
}

}  // namespace
