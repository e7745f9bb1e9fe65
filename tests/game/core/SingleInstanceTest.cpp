// Scene services publish themselves when they wake; a second one of a kind never takes over
// from the first, and once the first is gone the next to wake is published.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/camera/CameraManager.h"
#include "game/character/PlayerManager.h"
#include "game/controls/InGameLogManager.h"
#include "game/controls/UIGame.h"
#include "game/controls/UniversalYesNoPanel.h"
#include "game/core/QualityManager.h"
#include "game/core/RadioManager.h"
#include "game/core/WaitingPanelController.h"
#include "tests/game/core/SoundFixture.h"

using namespace Engine;

namespace {

// One row of the table. Both functions hand back a plain Component pointer, so services of
// unrelated types can go through the same loop and be compared by address.
struct Service {
    const char* name;
    std::function<Component*(SceneObject&)> add;
    std::function<Component*()> published;
};

// Gives each service type a function of the same signature, so Add<UIGame> can be stored in the
// add field of a row; the return converts the new component's pointer to its base.
template <typename T>
Component* Add(SceneObject& o) {
    return o.AddComponent<T>();
}

class SingleInstanceTest : public Testing::SoundWorldTest {};

TEST_F(SingleInstanceTest, ASecondServiceNeverReplacesTheFirst) {
    using Game::GlobalComponent::RadioManager;
    using Game::GlobalComponent::Quality::QualityManager;
    // Some services hand out a pointer and others a reference, whose address is taken here, so
    // that the loop sees one kind of answer.
    const Service services[] = {
        {"UIGame", Add<UIGame>, [] { return static_cast<Component*>(UIGame::Instance()); }},
        {"UniversalYesNoPanel", Add<UniversalYesNoPanel>,
         [] { return static_cast<Component*>(UniversalYesNoPanel::Instance()); }},
        {"CameraManager", Add<CameraManager>,
         [] { return static_cast<Component*>(CameraManager::Instance()); }},
        {"RadioManager", Add<RadioManager>,
         [] { return static_cast<Component*>(RadioManager::Instance()); }},
        {"WaitingPanelController", Add<WaitingPanelController>,
         [] { return static_cast<Component*>(WaitingPanelController::Instance()); }},
        {"QualityManager", Add<QualityManager>,
         [] { return static_cast<Component*>(&QualityManager::Instance()); }},
        {"InGameLogManager", Add<InGameLogManager>,
         [] { return static_cast<Component*>(&InGameLogManager::Instance()); }},
        {"PlayerManager", Add<Game::Character::CharacterController::PlayerManager>,
         [] { return static_cast<Component*>(Game::Character::CharacterController::PlayerManager::Instance()); }},
    };
    for (const Service& s : services) {
        SCOPED_TRACE(s.name);
        SceneObject* first = SceneObject::Create(std::string(s.name) + " 1");
        Component* one = s.add(*first);
        Component* two = s.add(*SceneObject::Create(std::string(s.name) + " 2"));
        EXPECT_EQ(s.published(), one);
        // Destroyed at once and not at the end of a frame, so the first is already gone when the
        // third one is added below.
        DestroyImmediate(first);
        Component* three = s.add(*SceneObject::Create(std::string(s.name) + " 3"));
        Component* now = s.published();
        // Either survivor will do: the second was there before the first went, the third came
        // after. Both stay in the scene when the row ends, which doesn't disturb the next row
        // because that one adds another type.
        EXPECT_TRUE(now == two || now == three) << "a living one is published again";
        EXPECT_NE(now, nullptr);
    }
}

}  // namespace
