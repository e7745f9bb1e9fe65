/*
 * Two managers are made in one world and destroyed in turn to pin what Instance() returns: the
 * first while it lives, then the survivor, then null.
 */
#include <gtest/gtest.h>

#include "game/core/flow/GameManager.h"
#include "support/WorldFixture.h"

using namespace Engine;
using Game::Managers::GameManager;

namespace {

class GameManagerTest : public Testing::WorldTest {};

TEST_F(GameManagerTest, TheFirstToWakeIsKeptAndAnotherIsFoundOnceItIsGone) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    auto* first = SceneObject::Create("first")->AddComponent<GameManager>();
    auto* second = SceneObject::Create("second")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);
    // DestroyImmediate works at once, so no frame runs before the next check.
    DestroyImmediate(&first->GetSceneObject());
    EXPECT_EQ(GameManager::Instance(), second) << "found in the loaded scenes and kept";
    DestroyImmediate(&second->GetSceneObject());
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

}  // namespace
