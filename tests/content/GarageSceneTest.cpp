// The garage beside the hero's start in the game scene: the main vehicle stands in it, a new
// choice is kept in the store and replaces it, and the next game places the stored one. Drawn
// for real, the garage is kept in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdint>

#include "content/scenes/GameGarage.h"
#include "content/scenes/GameVehicles.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/stash/ControlableObjectRespawner.h"
#include "game/economy/GameItemVehicle.h"
#include "game/economy/ItemsManager.h"
#include "game/vehicles/GarageManager.h"
#include "game/vehicles/GarageSensor.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Content::Scenes::GaragePosition;

class GarageSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless = true) {
        ASSERT_NE(PlayGame(headless), nullptr);
        manager = GarageManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    SceneObject* MainVehicle() const { return manager->MainRespawner->GetControlledObject(); }
    const SceneObject* MainTemplate() const {
        return PoolManager::Instance().PrefabOf(MainVehicle());
    }
    static Game::Items::GameItemVehicle& Item(int id) {
        auto* item = dynamic_cast<Game::Items::GameItemVehicle*>(
            Game::Items::ItemsManager::Instance()->GetItem(id));
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }

    GarageManager* manager = nullptr;
};

TEST_F(GarageSceneTest, TheMainVehicleStandsInTheGarageAndANewChoiceIsKeptForTheNextGame) {
    Play();
    ASSERT_NE(MainVehicle(), nullptr);
    EXPECT_EQ(MainTemplate(), Template::Get(Content::Scenes::CarTemplate)) << "the default car";
    Seconds(1.5f);
    const Vector3 at = MainVehicle()->GetTransform().Position();
    EXPECT_LT(Vec3::Distance({at.x, 0.0f, at.z}, GaragePosition), 1.0f) << "it stays inside";
    ASSERT_EQ(manager->GarageSensor->EnteredVehicles().size(), 1u);

    manager->SetVehicle(Item(Content::Scenes::MotorbikeItemId));
    EXPECT_EQ(MainTemplate(), Template::Get(Content::Scenes::MotorbikeTemplate))
        << "the garage was clear: exchanged at once";
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("MainVehicle", 0),
              Content::Scenes::MotorbikeItemId);
    Seconds(1.5f);
    ASSERT_NE(MainVehicle(), nullptr);
    EXPECT_TRUE(MainVehicle()->ActiveInHierarchy());

    Play();
    EXPECT_EQ(MainTemplate(), Template::Get(Content::Scenes::MotorbikeTemplate))
        << "the stored choice is placed in the next game";
}

TEST_F(GarageSceneTest, TheGarageBesideTheStartIsDrawnWithTheCarInIt) {
    Play(false);
    Seconds(1.0f);
    // The hero stands north-west of it, looking east as at the start.
    auto* hero =
        &Game::Character::CharacterController::PlayerManager::Instance()->Player->GetSceneObject();
    hero->GetTransform().SetPosition(GaragePosition + Vector3{-9.0f, 0.0f, 6.0f});
    if (auto* body = hero->GetComponent<Rigidbody>())
        body->SetPosition(hero->GetTransform().Position());
    Seconds(2.0f);
    Shoot("garage.png");
}

}  // namespace
