// Scene services publish themselves when they wake. The application's own services keep the
// first one published; the HUD, camera and player services publish the newest. Either way,
// once the published one is gone another living one is found.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/camera/rig/CameraManager.h"
#include "game/character/player/PlayerManager.h"
#include "game/controls/hud/UIGame.h"
#include "game/controls/hud/UniversalYesNoPanel.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/core/quality/QualityManager.h"
#include "game/core/quality/WaitingPanelController.h"
#include "game/core/sound/RadioManager.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Engine;

namespace {

// Runs one scenario over a table of services, each row giving a way to add the component, a way to
// ask which one is published, and the rule for a second one. For each row the test adds two on
// separate objects, checks which is published, destroys that one's object, adds a third and asks
// again. What is published is static to each service rather than held by the test, so every row
// uses a component type of its own.
struct Service {
    const char* name;
    std::function<Component*(SceneObject&)> add;
    std::function<Component*()> published;
    bool newestWins;
};

// Gives every component type the same signature, so that the table can hold them side by side; the
// result converts to the base pointer that the published one is compared with.
template <typename T>
Component* Add(SceneObject& o) {
    return o.AddComponent<T>();
}

class SingleInstanceTest : public Testing::SoundWorldTest {};

TEST_F(SingleInstanceTest, EachServiceKeepsItsRuleForASecondOne) {
    using Game::GlobalComponent::RadioManager;
    using Game::GlobalComponent::Quality::QualityManager;
    const Service services[] = {
        {"UIGame", Add<UIGame>, [] { return static_cast<Component*>(UIGame::Instance()); }, true},
        {"UniversalYesNoPanel", Add<UniversalYesNoPanel>,
         [] { return static_cast<Component*>(UniversalYesNoPanel::Instance()); }, true},
        {"CameraManager", Add<CameraManager>,
         [] { return static_cast<Component*>(CameraManager::Instance()); }, true},
        {"RadioManager", Add<RadioManager>,
         [] { return static_cast<Component*>(RadioManager::Instance()); }, false},
        {"WaitingPanelController", Add<WaitingPanelController>,
         [] { return static_cast<Component*>(WaitingPanelController::Instance()); }, false},
        {"QualityManager", Add<QualityManager>,
         [] { return static_cast<Component*>(&QualityManager::Instance()); }, false},
        {"InGameLogManager", Add<InGameLogManager>,
         [] { return static_cast<Component*>(&InGameLogManager::Instance()); }, true},
        {"PlayerManager", Add<Game::Character::CharacterController::PlayerManager>,
         [] {
             return static_cast<Component*>(
                 Game::Character::CharacterController::PlayerManager::Instance());
         },
         true},
    };
    for (const Service& s : services) {
        SCOPED_TRACE(s.name);
        SceneObject* first = SceneObject::Create(std::string(s.name) + " 1");
        Component* one = s.add(*first);
        Component* two = s.add(*SceneObject::Create(std::string(s.name) + " 2"));
        // For UIGame, where the newest wins, this expects two; for RadioManager, where the first
        // stays, it expects one.
        EXPECT_EQ(s.published(), s.newestWins ? two : one);
        // The published one goes, whichever it is: two's object for UIGame, the first object for
        // RadioManager. It must go before the third is added, so that the third arrives with the
        // published one gone.
        DestroyImmediate(s.newestWins ? &two->GetSceneObject() : first);
        Component* three = s.add(*SceneObject::Create(std::string(s.name) + " 3"));
        Component* now = s.published();
        // Either living one will do, since the rule for which of them takes over is left open.
        EXPECT_TRUE(now == (s.newestWins ? one : two) || now == three)
            << "a living one is published again";
        EXPECT_NE(now, nullptr);
    }
}

}  // namespace
