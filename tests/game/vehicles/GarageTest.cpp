// The garage and the main vehicle: the stored choice placed at the start with a fallback to the
// default car, equipping only on a change, and the exchange that waits for a clear garage.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/stash/ControlableObjectRespawner.h"
#include "game/economy/GameItemVehicle.h"
#include "game/economy/GameItemWeapon.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/PickUpManager.h"
#include "game/vehicles/GarageManager.h"
#include "game/vehicles/GarageSensor.h"
#include "game/vehicles/VehicleSource.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Items::GameItemVehicle;
using Game::Vehicle::GarageSensor;
using Game::Vehicle::VehicleSource;
using Testing::BodyLayers;

constexpr const char* CarTemplate = "GarageCar";
constexpr const char* VanTemplate = "GarageVan";
constexpr int CarId = 300;
constexpr int VanId = 301;
constexpr int GunId = 302;

// Both templates share this builder, so a car and a van have the same shape and mass; the tests
// tell them apart by the template an object came from, not by anything on the object.
void BuildVehicle(SceneObject& root) {
    root.SetLayer(BodyLayers::BigDynamic);
    root.AddComponent<BoxCollider>()->SetSize({2.0f, 1.5f, 4.0f});
    root.AddComponent<Rigidbody>()->SetMass(1000.0f);
    root.AddComponent<VehicleSource>();
}

// SetUp builds the ground, the hero and the item shop but no garage. Each test calls Garage()
// itself, which leaves room to write the stored choice to the profile before the manager starts.
class GarageTest : public Testing::BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        Template::Register(CarTemplate, BuildVehicle);
        Template::Register(VanTemplate, BuildVehicle);
        SceneObject::Create("Pickups")->AddComponent<PickUpManager>();
        Ground();
        // The hero stands 50 m off on both axes, far outside the garage box, so he does not count
        // as someone in it.
        Hero({50.0f, 0.0f, 50.0f});
        SceneObject* shop = SceneObject::Create("Items");
        // The shop stays inactive while its children are added, so the items have their IDs and
        // prefabs before the hierarchy goes active and before Init runs.
        shop->SetActive(false);
        items = shop->AddComponent<Game::Items::ItemsManager>();
        car = Item(*shop, CarId, CarTemplate);
        van = Item(*shop, VanId, VanTemplate);
        SceneObject* gun = SceneObject::Create("Gun");
        gun->GetTransform().SetParent(&shop->GetTransform(), false);
        // An item with a valid ID that is not a vehicle, for the case where the stored ID is found
        // but cannot be driven.
        gun->AddComponent<Game::Items::GameItemWeapon>()->ID = GunId;
        shop->SetActive(true);
        items->Init();
    }

    // The template must be registered before this runs, because its prefab is looked up here;
    // SetUp therefore registers both templates first.
    static GameItemVehicle* Item(SceneObject& shop, int id, const char* vehicle) {
        SceneObject* o = SceneObject::Create(vehicle);
        o->GetTransform().SetParent(&shop.GetTransform(), false);
        auto* item = o->AddComponent<GameItemVehicle>();
        item->ID = id;
        item->VehiclePrefab = Template::Get(vehicle);
        return item;
    }

    // A garage of room for two vehicles side by side around the origin, its respawner in the
    // middle, and the manager whose start places the stored vehicle.
    void Garage() {
        SceneObject* o = SceneObject::Create("Garage");
        // Kept inactive until the sensor has its respawner and the manager has its three
        // references, then switched on.
        o->SetActive(false);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        // The box spans x from -3.5 to 3.5 and z from -3 to 3. A vehicle 2 m wide fits at the
        // origin (-1 to 1) and another at x = 2.5 (1.5 to 3.5), with half a metre between them.
        box->SetSize({7.0f, 3.0f, 6.0f});
        box->SetCenter({0.0f, 1.5f, 0.0f});
        garage = o->AddComponent<GarageSensor>();
        SceneObject* point = SceneObject::Create("MainVehicleSpawn");
        // Half the vehicle's height is 0.75, so at 0.8 its underside starts 0.05 above zero and it
        // drops in without overlapping the floor.
        point->GetTransform().SetPosition({0.0f, 0.8f, 0.0f});
        respawner = point->AddComponent<ControlableObjectRespawner>();
        garage->GarageRespawner = respawner;
        auto* manager = SceneObject::Create("GarageManager")->AddComponent<GarageManager>();
        manager->MainRespawner = respawner;
        manager->GarageSensor = garage;
        manager->DefaultCar = car;
        o->SetActive(true);
        // Gives the manager its start and the trigger a few physics steps to notice the placed
        // vehicle, so tests can read both straight away.
        Steps(5);
    }

    GarageManager& Manager() { return *GarageManager::Instance(); }
    // Null when the respawner holds nothing, which happens while a new vehicle is still waiting
    // for room.
    SceneObject* Placed() const { return respawner->GetControlledObject(); }
    const SceneObject* PlacedTemplate() const { return pool->PrefabOf(Placed()); }
    // The -1 stands for a missing key, which no item ID used here can be confused with.
    static int32_t Stored() { return BaseProfile::ResolveValue<int32_t>("MainVehicle", -1); }
    // Parenting the hero to the vehicle is all that sitting means here; no ride is started.
    // StandUp undoes it by clearing the parent.
    void Sit(SceneObject& vehicle) { hero->GetTransform().SetParent(&vehicle.GetTransform()); }
    void StandUp() { hero->GetTransform().SetParent(nullptr); }

    Game::Items::ItemsManager* items = nullptr;
    GameItemVehicle* car = nullptr;
    GameItemVehicle* van = nullptr;
    // The garage and the respawner are null until Garage() runs, and a second call points them at
    // the new objects.
    GarageSensor* garage = nullptr;
    ControlableObjectRespawner* respawner = nullptr;
};

TEST_F(GarageTest, TheStoredVehicleIsPlacedAtTheStartAndAnythingElseFallsBackToTheDefaultCar) {
    struct Case {
        const char* what;
        int stored;  // -1: nothing stored
        const char* placed;
    };
    for (const Case c :
         {Case{"nothing stored", -1, CarTemplate}, Case{"the van", VanId, VanTemplate},
          Case{"an unknown ID", 999, CarTemplate}, Case{"a weapon's ID", GunId, CarTemplate}}) {
        SCOPED_TRACE(c.what);
        // Wipes what the previous pass stored; without it the case with nothing stored would
        // depend on its place in the list.
        BaseProfile::ClearValue("MainVehicle");
        if (c.stored >= 0) BaseProfile::StoreValue(static_cast<int32_t>(c.stored), "MainVehicle");
        Garage();
        ASSERT_NE(Placed(), nullptr);
        EXPECT_EQ(PlacedTemplate(), Template::Get(c.placed));
        EXPECT_LT(Vec3::Distance(Placed()->GetTransform().Position(), {0.0f, 0.8f, 0.0f}), 0.5f);
        // The vehicle goes back first, because Placed() asks the respawner that is destroyed two
        // lines later. The step at the end lets the destroyed objects go before the next pass
        // builds a new garage and manager.
        pool->ReturnToPool(Placed());
        Destroy(&garage->GetSceneObject());
        Destroy(&respawner->GetSceneObject());
        Destroy(&Manager().GetSceneObject());
        Steps(1);
    }
}

TEST_F(GarageTest, EquippingTheMainVehicleAgainNeitherStoresNorRespawns) {
    Garage();
    SceneObject* first = Placed();
    ASSERT_NE(first, nullptr);
    // The key is removed after the start, so a write by SetVehicle would make it reappear and fail
    // the HasKey check below.
    BaseProfile::ClearValue("MainVehicle");
    Manager().SetVehicle(*car);
    // Longer than the one-second retry, so a delayed respawn would also have shown up by now.
    StepSeconds(1.5f);
    EXPECT_FALSE(BaseProfile::HasKey("MainVehicle"));
    EXPECT_EQ(Placed(), first);
    EXPECT_FALSE(garage->SpawnRequest());
}

TEST_F(GarageTest, ANewVehicleIsStoredAndReplacesTheOneInAClearGarageAtOnce) {
    Garage();
    SceneObject* old = Placed();
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(garage->EnteredVehicles().size(), 1u) << "the placed car is seen inside";
    EXPECT_FALSE(garage->GarageOccupied()) << "the floor under the garage does not occupy it";
    // No step is run after this call: the checks below hold only if the exchange happens inside
    // SetVehicle itself.
    Manager().SetVehicle(*van);
    EXPECT_EQ(Stored(), VanId);
    ASSERT_NE(Placed(), nullptr);
    EXPECT_EQ(PlacedTemplate(), Template::Get(VanTemplate));
    EXPECT_FALSE(old->ActiveInHierarchy()) << "the old car went back to the pool";
    EXPECT_FALSE(garage->SpawnRequest());
}

TEST_F(GarageTest, WithThePlayerInTheOldVehicleTheExchangeWaitsUntilHeHasLeftIt) {
    Garage();
    SceneObject* old = Placed();
    Sit(*old);
    Manager().SetVehicle(*van);
    EXPECT_EQ(Stored(), VanId);
    // Three seconds cover several retries, so this shows that they keep failing and not merely
    // that none has come yet.
    StepSeconds(3.0f);
    EXPECT_EQ(Placed(), old) << "nothing changes while he sits in it";
    EXPECT_TRUE(old->ActiveInHierarchy());
    EXPECT_TRUE(garage->SpawnRequest());
    // The respawner already has the van's template while it still holds the old car; the retry has
    // nothing left to choose, it just waits for room.
    EXPECT_EQ(respawner->ObjectPrefab.Get(), Template::Get(VanTemplate));
    StandUp();
    // One retry interval plus a small margin.
    StepSeconds(1.05f);
    EXPECT_EQ(PlacedTemplate(), Template::Get(VanTemplate)) << "within a second of leaving";
    EXPECT_FALSE(old->ActiveInHierarchy());
    EXPECT_FALSE(garage->SpawnRequest());
}

TEST_F(GarageTest, WhileTheOldVehicleIsElsewhereTheExchangeWaitsWithTheNewTemplateSet) {
    Garage();
    SceneObject* old = Placed();
    // At x = 20 the car is far beyond the box edge at 3.5; the steps that follow let the trigger
    // register that it left.
    old->GetTransform().SetPosition({20.0f, 0.8f, 0.0f});
    Steps(3);
    EXPECT_TRUE(garage->EnteredVehicles().empty()) << "it left the garage";
    Manager().SetVehicle(*van);
    StepSeconds(2.5f);
    EXPECT_EQ(Placed(), old);
    EXPECT_TRUE(old->ActiveInHierarchy()) << "the car driven elsewhere is left alone";
    EXPECT_EQ(respawner->ObjectPrefab.Get(), Template::Get(VanTemplate));
    EXPECT_TRUE(garage->SpawnRequest());

    // Disabled, the garage forgets the retries; enabled again it asks once more.
    garage->GetSceneObject().SetActive(false);
    EXPECT_FALSE(garage->SpawnRequest());
    // The car is moved back while the garage is off, so the exchange that follows comes from the
    // garage asking again when enabled.
    old->GetTransform().SetPosition({0.0f, 0.8f, 0.0f});
    garage->GetSceneObject().SetActive(true);
    StepSeconds(1.5f);
    EXPECT_EQ(PlacedTemplate(), Template::Get(VanTemplate)) << "brought back, it is exchanged";
    EXPECT_FALSE(old->ActiveInHierarchy());
}

TEST_F(GarageTest, APedestrianInTheGarageBlocksTheExchangeForAtLeastASecond) {
    Garage();
    SceneObject* old = Placed();
    // Inside the box (x up to 3.5, z up to 3) yet clear of the placed car, whose side ends at x =
    // 1.
    Human& walker = Humanoid({2.5f, 0.0f, 2.0f});
    Steps(3);
    Manager().SetVehicle(*van);
    EXPECT_EQ(Placed(), old);
    StepSeconds(1.0f);
    EXPECT_EQ(Placed(), old) << "still there at the retry";
    walker.GetSceneObject().SetActive(false);
    // Room for two retries and a margin: the test does not fix which of them succeeds after the
    // walker is gone.
    StepSeconds(2.05f);
    EXPECT_EQ(PlacedTemplate(), Template::Get(VanTemplate)) << "gone, the next retries exchange";
}

TEST_F(GarageTest, ParkedVehiclesInTheGarageAreReturnedToMakeRoomButNotOneThePlayerSitsIn) {
    Garage();
    SceneObject* old = Placed();
    // Taken straight from the pool, so the respawner does not know it; it is just another vehicle
    // standing in the garage.
    SceneObject* parked =
        pool->GetFromPool(*Template::Get(CarTemplate), {2.5f, 0.8f, 0.0f}, Quat::Identity);
    Steps(3);
    ASSERT_EQ(garage->EnteredVehicles().size(), 2u);
    Sit(*parked);
    Manager().SetVehicle(*van);
    // The main car the player is not in goes back at once, as the garage makes room.
    EXPECT_FALSE(old->ActiveInHierarchy());
    EXPECT_TRUE(parked->ActiveInHierarchy()) << "the player's seat keeps the garage full";
    // The old car has gone back, but the van is not placed while the parked car is occupied, so
    // for now the respawner holds nothing.
    EXPECT_EQ(Placed(), nullptr);
    StandUp();
    StepSeconds(1.05f);
    EXPECT_FALSE(parked->ActiveInHierarchy()) << "the parked car went back to the pool";
    ASSERT_NE(Placed(), nullptr);
    EXPECT_EQ(PlacedTemplate(), Template::Get(VanTemplate));
}

}  // namespace
