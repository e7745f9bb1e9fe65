// The pick-up service: drops of each kind, the cap of twenty in the world, the record of what
// was taken, and the messages of a scene that lacks a kind.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/economy/PickUpManager.h"
#include "support/WorldFixture.h"

namespace {

using namespace Engine;
using Game::PickUps::HealthPackType;
using Game::PickUps::PickUp;
using Game::Weapons::AmmoTypes;

// Sets up a pool and one template for each kind of drop; a test picks the kinds its manager knows
// by name, so a missing kind is simply one left out.
class PickUpManagerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        SceneObject* services = SceneObject::Create("Services");
        // The drops are taken from this pool, and Newest looks them up in it.
        pool = services->AddComponent<PoolManager>();
        Template::Register("TestCash",
                           [](SceneObject& r) { r.AddComponent<Game::PickUps::MoneyPickup>(); });
        Template::Register("TestShells", [](SceneObject& r) {
            // The ammunition type is part of the kind: a manager with only this template can place
            // cal12 but not mm9.
            r.AddComponent<Game::PickUps::BulletsPickup>()->BulletType = AmmoTypes::cal12;
        });
        Template::Register("TestMedkit", [](SceneObject& r) {
            r.AddComponent<Game::PickUps::HealthPickup>()->HealthPackType = HealthPackType::Large;
        });
    }
    PickUpManager& Manager(std::vector<const char*> kinds) {
        SceneObject* o = SceneObject::Create("PickUpManager");
        // Inactive until Pickups is filled, so the manager wakes with its templates already in
        // place.
        o->SetActive(false);
        auto* manager = o->AddComponent<PickUpManager>();
        for (const char* kind : kinds)
            manager->Pickups.emplace_back(Template::Get(kind)->GetComponent<PickUp>());
        o->SetActive(true);
        return *manager;
    }
    // Relies on the pool listing objects in use in the order they were taken, so the last one is
    // the latest drop. The buffer of 64 is well above the twenty drops a manager allows; with
    // nothing in use the result is null.
    PickUp* Newest() {
        std::vector<PickUp*> out(64);
        const int n = pool->GetItemInUse<PickUp>(std::span(out));
        return n > 0 ? out[n - 1] : nullptr;
    }
    PoolManager* pool = nullptr;
};

TEST_F(PickUpManagerTest, TheTwentyFirstDropPutsAwayTheOldestWhichThenCountsAsTaken) {
    PickUpManager& manager = Manager({"TestCash"});
    EXPECT_EQ(&PickUpManager::Instance(), &manager);
    std::vector<PickUp*> drops;
    for (int i = 0; i < 20; ++i) {
        manager.GenerateMoneyOnPoint({static_cast<float>(i), 0, 0});
        // Kept in order of placing, so drops[0] is the one the cap puts away first.
        drops.push_back(Newest());
    }
    EXPECT_EQ(manager.DroppedCount(), 20);
    EXPECT_EQ(drops[0]->GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_FALSE(manager.PickupWasTaked(drops[0]));
    // Placing the new drop and putting away the oldest cancel out, so the count stays at twenty.
    manager.GenerateMoneyOnPoint({20, 0, 0});
    EXPECT_EQ(manager.DroppedCount(), 20);
    EXPECT_FALSE(drops[0]->GetSceneObject().ActiveInHierarchy()) << "the oldest went back";
    EXPECT_TRUE(manager.PickupWasTaked(drops[0]));
    EXPECT_FALSE(manager.PickupWasTaked(drops[1]));

    // Taking a drop both records it and returns it to the pool, which leaves 19. Of the three
    // placements that follow, one fills the gap and two push out the oldest again.
    drops[5]->TakePickUp();
    EXPECT_TRUE(manager.PickupWasTaked(drops[5]));
    EXPECT_EQ(manager.DroppedCount(), 19);
    EXPECT_FALSE(drops[5]->GetSceneObject().ActiveInHierarchy());
    // Placed again from the pool, the same object is no longer a taken one.
    for (int i = 0; i < 3; ++i) manager.GenerateMoneyOnPoint({0, 0, 5});
    // Which pooled objects are used again is left open, so only those back in the scene are
    // checked.
    for (PickUp* p : {drops[0], drops[5]})
        if (p->GetSceneObject().ActiveInHierarchy()) {
            EXPECT_FALSE(manager.PickupWasTaked(p));
        }
}

TEST_F(PickUpManagerTest, EachKindIsPlacedFromItsTemplateAndAMissingOneIsNamed) {
    PickUpManager& manager = Manager({"TestShells", "TestMedkit"});
    manager.GenerateBulletsOnPoint({1, 0, 2}, AmmoTypes::cal12);
    // The kind is told by the component's class, as Newest returns the common base.
    EXPECT_NE(dynamic_cast<Game::PickUps::BulletsPickup*>(Newest()), nullptr);
    EXPECT_EQ(Newest()->GetTransform().Position(), Vector3(1, 0, 2));
    manager.GenerateHealthPackOnPoint({3, 0, 0}, HealthPackType::Large);
    EXPECT_NE(dynamic_cast<Game::PickUps::HealthPickup*>(Newest()), nullptr);

    // Each case carries its call and the exact message, because one exception type serves all
    // three failures.
    struct Case {
        std::function<void()> place;
        const char* message;
    };
    const Case cases[] = {
        {[&] { manager.GenerateMoneyOnPoint({}); }, "Pickup Money not assigned!"},
        {[&] { manager.GenerateBulletsOnPoint({}, AmmoTypes::mm9); },
         "Pickup bullets for weapon mm9 not assigned!"},
        {[&] { manager.GenerateHealthPackOnPoint({}, HealthPackType::Small); },
         "Pickup for Helathpack type of Small not assigned!"},
    };
    for (const Case& c : cases) {
        try {
            c.place();
            ADD_FAILURE() << "placed without a template: " << c.message;
        } catch (const Game::GameException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The shells and the medkit placed above; none of the three failed calls may add to the count.
    EXPECT_EQ(manager.DroppedCount(), 2) << "a failed placement places nothing";
}

TEST_F(PickUpManagerTest, WithoutAManagerInTheSceneOneWithNoTemplatesAnswers) {
    // The first call makes the manager and the second must return the same one. Its template list
    // is empty, so any placement fails.
    PickUpManager& made = PickUpManager::Instance();
    EXPECT_EQ(&PickUpManager::Instance(), &made);
    try {
        // With nothing to choose from, Random is not turned into a concrete size and the message
        // names it as it was passed.
        made.GenerateHealthPackOnPoint({}, HealthPackType::Random);
        ADD_FAILURE() << "placed without templates";
    } catch (const Game::GameException& e) {
        EXPECT_STREQ(e.what(), "Pickup for Helathpack type of Random not assigned!");
    }
}

}  // namespace
