// The city's managed objects: filed by sector and switched with the grid, spawn points that
// place NPCs and pick-ups again only after a death or a pick-up, and props that come loose when
// hit hard and return to their places when stashed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "game/core/stash/ControlableObjectRespawner.h"
#include "game/core/stash/ManualObjectRespawner.h"
#include "game/core/stash/PseudoDynamicObject.h"
#include "game/core/stash/StashManager.h"
#include "game/core/world/SectorManager.h"
#include "game/economy/PickUpManager.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/quests/CollectionPickUpsManager.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Enemy::SmartHumanoidController;
using Testing::BodyLayers;

// Keys under which SetUp registers the prefabs. The tests fetch the same templates again through
// Template::Get, so a key has to be registered before a spawn point or a builder asks for it.
constexpr const char* MoneyTemplate = "StashMoney";
constexpr const char* CoinTemplate = "StashCoin";
constexpr const char* GuardTemplate = "StashGuard";

// Registers the templates and puts both pick-up managers into the scene before each test. The
// pool, Box, Steps and StepSeconds used below are inherited, which is why SetUp runs the base
// version first.
class StashTest : public Testing::BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        Template::Register(MoneyTemplate, [](SceneObject& root) {
            root.AddComponent<Game::PickUps::MoneyPickup>();
        });
        Template::Register(CoinTemplate, [](SceneObject& root) {
            root.AddComponent<Game::PickUps::CollectionPickup>();
        });
        // Kept as a template of its own because the guard's builder below takes its controller
        // from here instead of adding one to the guard.
        Template::Register("StashSmart",
                           [](SceneObject& root) { root.AddComponent<SmartHumanoidController>(); });
        // A pedestrian whose calm and fighting controllers are both the combat one.
        Template::Register(GuardTemplate, [](SceneObject& root) {
            auto* npc = root.AddComponent<Game::Enemy::BaseNPC>();
            npc->SpecificNpcLinks = root.AddComponent<Game::Enemy::SpecificNPCLinks>();
            npc->StatusNpc = root.AddComponent<Testing::WatchfulStatus>();
            // This pointer belongs to the StashSmart template's object, not to the guard being
            // built. Both controller types map to it, so a test can cast whichever controller is
            // current to SmartHumanoidController and read its settings.
            auto* smart = Template::Get("StashSmart")->GetComponent<SmartHumanoidController>();
            npc->Controllers = {{ControllerType::Simple, smart}, {ControllerType::Smart, smart}};
        });
        // The collection test dereferences CollectionPickUpsManager::Instance() without a check,
        // so the managers have to be in the scene before any spawn point is switched on.
        SceneObject* services = SceneObject::Create("Pickups");
        services->AddComponent<PickUpManager>();
        services->AddComponent<CollectionPickUpsManager>();
    }

    // A spawn point of the template, switched on when made unless told otherwise.
    template <typename R = ObjectRespawner>
    R& Respawner(const char* prefab, RespawnedObjectType type, const Vector3& at = {0, 0, 0},
                 bool on = true) {
        // The object is switched off before the component is added, so that the prefab, type and
        // position are all in place when the first switch-on spawns. Added to an active object,
        // the component could wake with no prefab set.
        SceneObject* o = SceneObject::Create(std::string("Spawn of ") + prefab);
        o->SetActive(false);
        o->GetTransform().SetPosition(at);
        R* r = o->AddComponent<R>();
        r->ObjectPrefab = Template::Get(prefab);
        r->ObjectType = type;
        // With `on` false the caller gets a spawn point that has not spawned yet and can still set
        // flags, mark it as taken or hang children under it. The caller then switches it on
        // itself.
        if (on) o->SetActive(true);
        return *r;
    }
    // A spawn point places its object only at a switch-on, so this is how the tests ask whether a
    // new one is due. Time passing does not place anything by itself.
    static void SwitchAgain(ObjectRespawner& r) {
        r.GetSceneObject().SetActive(false);
        r.GetSceneObject().SetActive(true);
    }
};

// Covers the three places an object can be in: near the camera, in a far sector, and off the grid.
// The Bench files under sector 55 and the Buoy at x 900 under -1, the number shared by everything
// outside.
TEST_F(StashTest, ObjectsAreFiledByTheirSectorAndSwitchedWithTheGrid) {
    SceneObject* camera = SceneObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    SceneObject::Create("Grid")->AddComponent<SectorManager>();
    SceneObject* near = Box("Bench", {10, 0, 10}, Vec3::One, 0);
    SceneObject* far = Box("Kiosk", {250, 0, 0}, Vec3::One, 0);
    SceneObject* outside = Box("Buoy", {900, 0, 0}, Vec3::One, 0);
    SceneObject* o = SceneObject::Create("Stash");
    // The list has to be filled while the stash is off, because it is read and emptied when the
    // stash starts.
    o->SetActive(false);
    auto* stash = o->AddComponent<StashManager>();
    // The null entry stands for a managed object that no longer exists; it must be skipped without
    // disturbing the filing of the others.
    stash->ObjectsToManage = {near, nullptr, far, outside};
    o->SetActive(true);
    Steps(1);
    EXPECT_EQ(StashManager::Instance(), stash);
    EXPECT_TRUE(near->ActiveSelf());
    EXPECT_FALSE(far->ActiveSelf());
    EXPECT_FALSE(outside->ActiveSelf()) << "outside the grid: never in an active sector";
    ASSERT_NE(stash->SectorObjects(55), nullptr);
    EXPECT_EQ(stash->SectorObjects(55)->front().Get(), near);
    ASSERT_NE(stash->SectorObjects(-1), nullptr);
    EXPECT_EQ(stash->SectorObjects(-1)->front().Get(), outside);
    EXPECT_TRUE(stash->ObjectsToManage.empty()) << "let go after the start";

    // Only the camera moves, so the switch has to come from the grid following it. The 2.5 s leave
    // the grid time to notice, without fixing the exact moment of the change.
    camera->GetTransform().SetPosition({250, 0, 0});
    StepSeconds(2.5f);
    EXPECT_FALSE(near->ActiveSelf()) << "its sector went out of range";
    EXPECT_TRUE(far->ActiveSelf());
    EXPECT_FALSE(outside->ActiveSelf());
    stash->SectorsToUnstash({-1});
    EXPECT_TRUE(outside->ActiveSelf()) << "switched only when asked by its number";
}

// Tells the two ways of losing an NPC apart. A return to the pool leaves the spawn point free to
// place another at the next switch-on, while a death starts a wait of 60 s counted from the moment
// of dying.
TEST_F(StashTest, AnNpcComesBackSixtySecondsAfterItsDeathAndAtOnceAfterADespawn) {
    ObjectRespawner& spawn =
        Respawner(Testing::PedestrianTemplate, RespawnedObjectType::Entity, {3, 0, 4});
    SceneObject* first = spawn.ControlledObject();
    ASSERT_NE(first, nullptr) << "the first switch-on spawns at once";
    EXPECT_LT(Vec3::Distance(first->GetTransform().Position(), {3, 0, 4}), 1e-4f);
    EXPECT_TRUE(first->ActiveInHierarchy());

    // Put away far from the player: no wait.
    pool->ReturnToPool(first);
    EXPECT_EQ(spawn.ControlledObject(), nullptr);
    SwitchAgain(spawn);
    ASSERT_NE(spawn.ControlledObject(), nullptr);

    // The status is taken from the second NPC, since the first went back to the pool. Its spawn
    // point must be told of the death through this very object.
    auto* npc = spawn.ControlledObject()->GetComponent<Testing::WatchfulStatus>();
    StepSeconds(1.0f);
    // Read before Die, because LostControllTime must hold the moment of the death. The second that
    // passes first keeps that moment apart from the time of the spawn.
    const float death = Time::GetTime();
    npc->Die();
    EXPECT_EQ(spawn.ControlledObject(), nullptr);
    EXPECT_FLOAT_EQ(spawn.LostControllTime(), death);
    StepSeconds(30.0f);
    SwitchAgain(spawn);
    EXPECT_EQ(spawn.ControlledObject(), nullptr) << "30 s after the death";
    // 30 + 31 = 61 s after the death the wait is over, yet the spawn point stays empty until
    // SwitchAgain.
    StepSeconds(31.0f);
    EXPECT_EQ(spawn.ControlledObject(), nullptr) << "due, but only a switch-on places it";
    SwitchAgain(spawn);
    EXPECT_NE(spawn.ControlledObject(), nullptr);
}

// The same wait applies to a pick-up, but being taken starts it instead of a death. After 59 s a
// switch-on still places nothing; 1.5 s later, at 60.5 s, it does.
TEST_F(StashTest, APickUpComesBackAtOnceUnlessItWasTaken) {
    ObjectRespawner& spawn = Respawner(MoneyTemplate, RespawnedObjectType::Pickup);
    ASSERT_NE(spawn.ControlledObject(), nullptr);
    pool->ReturnToPool(spawn.ControlledObject());
    SwitchAgain(spawn);
    ASSERT_NE(spawn.ControlledObject(), nullptr) << "not taken: placed again at once";

    spawn.ControlledObject()->GetComponent<Game::PickUps::PickUp>()->TakePickUp();
    EXPECT_EQ(spawn.ControlledObject(), nullptr);
    StepSeconds(59.0f);
    SwitchAgain(spawn);
    EXPECT_EQ(spawn.ControlledObject(), nullptr);
    StepSeconds(1.5f);
    SwitchAgain(spawn);
    EXPECT_NE(spawn.ControlledObject(), nullptr);
}

// Both spawn points are given the plain Pickup type, and the CollectionPickup on the template is
// what turns it into CollectionItem. That happens for the taken one too, although it spawns
// nothing.
TEST_F(StashTest, ACollectedItemNeverSpawnsAndAnotherIsReportedToTheCollections) {
    ObjectRespawner& taken = Respawner(CoinTemplate, RespawnedObjectType::Pickup, {0, 0, 0}, false);
    // Left off at first, since the taken mark has to be there before the switch-on that would
    // otherwise spawn the coin.
    taken.SetIsTaken(true);
    taken.GetSceneObject().SetActive(true);
    ObjectRespawner& open = Respawner(CoinTemplate, RespawnedObjectType::Pickup, {5, 0, 0});
    CollectionPickUpsManager& collections = *CollectionPickUpsManager::Instance();
    EXPECT_EQ(taken.ObjectType, RespawnedObjectType::CollectionItem) << "known by its template";
    EXPECT_EQ(taken.ControlledObject(), nullptr);
    EXPECT_EQ(collections.ObjectOf(&taken), nullptr) << "and not reported";
    ASSERT_NE(open.ControlledObject(), nullptr);
    EXPECT_EQ(collections.ObjectOf(&open), open.ControlledObject());
    EXPECT_EQ(collections.RespawnerOf(open.ControlledObject()), &open);
}

// The flags decide which controller the NPC starts with and how it is set up. A guard starts on
// Smart and does not go back to walking; the other two start on Simple and do. Guard and maniac
// are both marked, the ordinary NPC is not.
TEST_F(StashTest, GuardsComeWithTheirCombatControllerAndManiacsAreMarked) {
    struct Case {
        bool guard, maniac;
        ControllerType controller;
        bool backToWalking, marked;
    };
    for (const Case c : {Case{true, false, ControllerType::Smart, false, true},
                         Case{false, true, ControllerType::Simple, true, true},
                         Case{false, false, ControllerType::Simple, true, false}}) {
        SCOPED_TRACE(testing::Message() << "guard " << c.guard << ", maniac " << c.maniac);
        auto& spawn = Respawner(GuardTemplate, RespawnedObjectType::Entity, {0, 0, 0}, false);
        spawn.SpawnGuardNpc = c.guard;
        spawn.SpawnManiacNpc = c.maniac;
        spawn.GetSceneObject().SetActive(true);
        auto* npc = spawn.ControlledObject()->GetComponent<Game::Enemy::BaseNPC>();
        EXPECT_EQ(npc->CurrentControllerType(), c.controller);
        // Stays Simple for the guard as well, so its quiet type differs from the Smart controller
        // it is currently using.
        EXPECT_EQ(npc->QuietControllerType, ControllerType::Simple);
        // The cast succeeds for the Simple cases only because the guard template maps both types
        // to a SmartHumanoidController.
        auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
        ASSERT_NE(smart, nullptr);
        EXPECT_EQ(smart->BackToDummyLogic(), c.backToWalking);
        EXPECT_EQ(smart->IsFCKingManiac, c.marked);
        if (c.backToWalking) {
            EXPECT_FLOAT_EQ(smart->TargetSearchDelay(), 0.5f);
        }
    }
}

// A spawn point may have a copy of its own prefab as a child. That copy must go at the switch-on,
// or it would stand beside the spawned object, while an unrelated child has to survive.
TEST_F(StashTest, OnlyThePreviewOfTheTemplateIsRemovedFromUnderASpawnPoint) {
    struct Case {
        const char* child;  // none, the template's preview, something else
        bool removed;
    };
    for (const Case c : {Case{nullptr, false}, Case{"preview", true}, Case{"Lamp", false}}) {
        SCOPED_TRACE(c.child ? c.child : "no child");
        auto& spawn = Respawner(MoneyTemplate, RespawnedObjectType::Pickup, {0, 0, 0}, false);
        SceneObject* child = nullptr;
        if (c.child) {
            // Compared as std::string because `child` is a const char*, and == on two of those
            // would compare addresses instead of text.
            child = std::string(c.child) == "preview"
                        ? Instantiate(*Template::Get(MoneyTemplate), &spawn.GetTransform())
                        : SceneObject::Create(c.child);
            child->GetTransform().SetParent(&spawn.GetTransform());
        }
        // A Ref turns null once its object is destroyed, whereas the raw pointer would be left
        // dangling. That makes `!kept` below a valid test for removal.
        const Ref<SceneObject> kept = child;
        spawn.GetSceneObject().SetActive(true);
        EXPECT_TRUE(spawn.Awaked());
        EXPECT_NE(spawn.ControlledObject(), nullptr) << "the set-up completes and spawns";
        if (c.child) {
            EXPECT_EQ(!kept, c.removed);
        }
    }
}

// The two derived spawn points differ in who decides. The controlled one can be given another
// template while its object is out; the manual one ignores every switch-on until Activate is
// called.
TEST_F(StashTest, AControlledRespawnerSwapsItsTemplateAndAManualOneWaitsForItsActivation) {
    auto& garage =
        Respawner<ControlableObjectRespawner>(MoneyTemplate, RespawnedObjectType::Pickup);
    SceneObject* first = garage.GetControlledObject();
    ASSERT_NE(first, nullptr);
    garage.SetNewObject(nullptr, RespawnedObjectType::None, true);
    EXPECT_EQ(garage.GetControlledObject(), first) << "no template, no change";
    garage.SetNewObject(Template::Get(CoinTemplate), RespawnedObjectType::CollectionItem, true);
    ASSERT_NE(garage.GetControlledObject(), nullptr);
    EXPECT_NE(garage.GetControlledObject()->GetComponent<Game::PickUps::CollectionPickup>(),
              nullptr)
        << "the new one at once, the old one returned";
    // The money object was handed back rather than left standing, so it is inactive by the time
    // the coin takes its place.
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_EQ(garage.ObjectType, RespawnedObjectType::CollectionItem);

    auto& boss = Respawner<ManualObjectRespawner>(MoneyTemplate, RespawnedObjectType::Pickup);
    // The boss was already switched on once by Respawner, so this checks a second switch-on, with
    // nothing placed either time.
    SwitchAgain(boss);
    EXPECT_EQ(boss.ControlledObject(), nullptr);
    boss.Activate();
    ASSERT_NE(boss.ControlledObject(), nullptr);
    boss.Deactivate();
    EXPECT_NE(boss.ControlledObject(), nullptr) << "the object out stays";
}

// The contacts are made by hand and passed straight to OnCollisionEnter, which gives exact control
// of the impulse: 999 leaves the prop static without a Rigidbody, and 1000 is already enough.
TEST_F(StashTest, APropComesLooseFromAnImpulseOfAThousandAndGoesBackWhenStashed) {
    SceneObject* car = Box("Car", {0, 0.5f, -3}, Vec3::One, BodyLayers::BigDynamic);
    Rigidbody* carBody = car->AddComponent<Rigidbody>();
    SceneObject* prop = Box("Hydrant", {0, 0.5f, 0}, {0.4f, 1, 0.4f}, BodyLayers::SmallDynamic);
    auto* pdo = prop->AddComponent<PseudoDynamicObject>();
    Steps(1);
    auto hit = [&](float impulse) {
        Collision c;
        c.collider = car->GetComponent<Collider>();
        c.rigidbody = carBody;
        c.transform = &car->GetTransform();
        // The car was never given a speed, so the 12 m/s expected of it below match this relative
        // velocity and not any motion of its own.
        c.relativeVelocity = {0, 0, 12};
        c.impulse = {0, 0, -impulse};
        pdo->OnCollisionEnter(c);
    };
    hit(999.0f);
    EXPECT_FALSE(pdo->AlreadyDynamic());
    EXPECT_EQ(prop->GetComponent<Rigidbody>(), nullptr);
    hit(1000.0f);
    ASSERT_TRUE(pdo->AlreadyDynamic());
    ASSERT_NE(pdo->OwnRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(pdo->OwnRigidbody()->Mass(), 100.0f);
    EXPECT_NEAR(carBody->Velocity().z, 12.0f, 1e-3f) << "what hit it keeps going";

    // Thrown hard, it is held to 75 m/s for its first 5 s.
    Physics::SetGravity(Vec3::Zero);
    // Taken as an impulse on a mass of 100, 30000 is worth 300 m/s, far above the limit of 75.
    // Gravity is off so that only the push affects the speed.
    pdo->ReplaceOnDynamic({0, 30000, 0}, Vec3::Zero);
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        EXPECT_LE(Vec3::Magnitude(pdo->OwnRigidbody()->Velocity()), 75.0f + 1e-3f);
    }
    // Carries the prop past its first 5 s, after which the same push must take it beyond 100 m/s.
    StepSeconds(5.0f);
    pdo->ReplaceOnDynamic({0, 30000, 0}, Vec3::Zero);
    Steps(2);
    EXPECT_GT(Vec3::Magnitude(pdo->OwnRigidbody()->Velocity()), 100.0f) << "then no more";

    // Switching the prop off is what stashing does to it. One step later the Rigidbody is gone and
    // the prop is back where it started, however far it was thrown.
    prop->SetActive(false);
    Steps(1);
    EXPECT_FALSE(pdo->AlreadyDynamic());
    EXPECT_EQ(prop->GetComponent<Rigidbody>(), nullptr);
    EXPECT_LT(Vec3::Distance(prop->GetTransform().Position(), {0, 0.5f, 0}), 1e-4f);
    prop->SetActive(true);
    Steps(2);
    EXPECT_LT(Vec3::Distance(prop->GetTransform().Position(), {0, 0.5f, 0}), 1e-4f)
        << "static again in its place";
}

// The same knock with a real contact from the physics step. The car's front is at z -2 and the
// prop's near face at 0.3, so at 15 m/s they meet after about 0.15 s, well within the second
// simulated.
TEST_F(StashTest, AHeavyBodyDrivenIntoAPropKnocksItLoose) {
    Box("Street", {0, -0.5f, 0}, {100, 1, 100}, BodyLayers::Terrain);
    SceneObject* car = Box("Car", {0, 0.6f, -4}, {1.8f, 1.2f, 4}, BodyLayers::BigDynamic);
    Rigidbody* carBody = car->AddComponent<Rigidbody>();
    carBody->SetMass(1200.0f);
    SceneObject* prop = Box("Hydrant", {0, 0.5f, 0.5f}, {0.4f, 1, 0.4f}, BodyLayers::SmallDynamic);
    auto* pdo = prop->AddComponent<PseudoDynamicObject>();
    Steps(1);
    carBody->SetVelocity({0, 0, 15});
    StepSeconds(1.0f);
    EXPECT_TRUE(pdo->AlreadyDynamic());
    EXPECT_GT(prop->GetTransform().Position().z, 2.0f) << "thrown ahead of the car";
}

}  // namespace
