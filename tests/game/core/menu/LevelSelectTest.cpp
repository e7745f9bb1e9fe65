/*
 * Builds a level list from a button template and checks its buttons against the saved level
 * profile. List() sets up the manager while it is inactive and then activates it, which creates
 * the buttons from the saved data, so a test has to store its level info before calling List(). A
 * click on a button records the level, opens the loading panel and loads the game scene after a
 * delay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/MApplication.h"
#include "game/core/menu/LevelButtonController.h"
#include "game/core/menu/LevelSelectManager.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/profile/LevelsProfile.h"
#include "support/Restore.h"
#include "tests/game/core/profile/ProfileFixture.h"

using namespace Engine;

namespace {

class LevelSelectTest : public Testing::ProfileWorldTest {
protected:
    void SetUp() override {
        Template::Register("TestLevelButton", [](SceneObject& root) {
            auto* button = root.AddComponent<Button>();
            auto* c = root.AddComponent<LevelButtonController>();
            c->Button = button;
            SceneObject* label = SceneObject::Create("Number");
            label->GetTransform().SetParent(&root.GetTransform(), false);
            c->LevelText = label->AddComponent<Text>();
            for (int i = 0; i < 3; ++i) {
                SceneObject* star = SceneObject::Create("Star");
                star->GetTransform().SetParent(&root.GetTransform(), false);
                // Stars start hidden, so StarsShown counts just those the controller switched on.
                star->SetActive(false);
                c->Stars.emplace_back(star);
            }
            // The click is wired inside the builder, so a button made from the template reaches
            // its own controller: the third button selects level 3.
            button->OnClick.Add(Callback<>::Of(c, &LevelButtonController::SelectLevel));
        });
        for (const char* name : {"Menu", "Game"})
            SceneManager::RegisterScene(name, [](Scene&) { SceneObject::Create("content"); });
        SceneManager::LoadScene("Menu");
        // The frame lets the load finish before a test adds objects, which would otherwise go with
        // the old scene.
        Frames(1);
        // The current level is static and outlives the world, so it is reset here and in TearDown
        // to keep one test's choice from the next.
        MApplication::SetCurrentLevel(1);
    }
    void TearDown() override { MApplication::SetCurrentLevel(1); }
    LevelSelectManager* List(int count, bool withTemplate = true) {
        SceneObject* o = SceneObject::Create("LevelList");
        o->SetActive(false);
        auto* list = o->AddComponent<LevelSelectManager>();
        if (withTemplate) list->LevelButtonPrefab = Template::Get("TestLevelButton");
        list->LevelsCount = count;
        o->SetActive(true);
        return list;
    }
    static std::vector<LevelButtonController*> Buttons(LevelSelectManager& list) {
        return list.GetComponentsInChildren<LevelButtonController>();
    }
    static int StarsShown(const LevelButtonController& b) {
        int n = 0;
        // ActiveSelf adds 1 or 0 and reads the star's own flag, whatever the state of its parents.
        for (const auto& s : b.Stars) n += s->ActiveSelf();
        return n;
    }
};

TEST_F(LevelSelectTest, AFreshProfileOffersOnlyLevelOneWithoutStars) {
    LevelSelectManager* list = List(4);
    std::vector<LevelButtonController*> buttons = Buttons(*list);
    ASSERT_EQ(buttons.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(buttons[i]->Level(), i + 1);
        EXPECT_EQ(buttons[i]->LevelText->GetText(), std::to_string(i + 1));
        // Levels count from 1 and the vector from 0, so i == 0 is level one. The locked buttons
        // stay visible and just cannot be pressed.
        EXPECT_EQ(buttons[i]->Button->Interactable(), i == 0);
        EXPECT_EQ(StarsShown(*buttons[i]), 0);
        EXPECT_TRUE(buttons[i]->GetSceneObject().ActiveSelf());
    }
    // The key is the GetLevelId name behind a prefix, and the value is JSON with its type name.
    // Both are the saved format: under another key, progress already stored would not be found.
    EXPECT_EQ(Prefs::GetString("v1_3_LevelInfo_1_LevelInfo.isAvaiable"),
              R"({"$content":true,"$type":"System.Boolean"})");
    EXPECT_EQ(Prefs::GetString("v1_3_LevelInfo_3_LevelInfo.StarsCount"),
              R"({"$content":0,"$type":"System.Int32"})")
        << "defaults are written when read";
}

TEST_F(LevelSelectTest, StarsShowForAvailableLevelsUpToTheStarObjects) {
    struct Case {
        int level;
        bool available;
        int stars;
        int shown;
    };
    // Level 2 has 5 stars but three star objects, so 3 show. Level 3 has 3 stars but is locked, so
    // none show, and a count of -1 shows none either.
    const Case cases[] = {{1, true, 2, 2}, {2, true, 5, 3}, {3, false, 3, 0}, {4, true, -1, 0}};
    for (const Case& c : cases)
        LevelsProfile::SetLevelInfo(c.level, LevelInfo(c.stars, c.available));
    std::vector<LevelButtonController*> buttons = Buttons(*List(4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelButtonController& b = *buttons[c.level - 1];
        EXPECT_EQ(StarsShown(b), c.shown);
        EXPECT_EQ(b.Button->Interactable(), c.available);
        // The limit applies to the display alone; the count itself stays as stored, 5 or -1
        // included.
        EXPECT_EQ(b.Info().StarsCount(), c.stars);
    }
}

TEST_F(LevelSelectTest, NoButtonsWithoutATemplateOrLevelsButLevelOneIsStillAvailable) {
    for (auto [count, withTemplate] : {std::pair{0, true}, {5, false}}) {
        // Clears what the first pass stored, so level one's availability has to be established
        // again in the second.
        Prefs::DeleteAll();
        LevelSelectManager* list = List(count, withTemplate);
        EXPECT_TRUE(Buttons(*list).empty());
        EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).IsAvailable());
        EXPECT_FALSE(LevelsProfile::GetLevelInfo(2).IsAvailable());
    }
}

TEST_F(LevelSelectTest, ChoosingALevelRecordsItAndLoadsTheGameHalfASecondLater) {
    // Level 3 is locked in a fresh profile, so it is opened before the list reads it.
    LevelsProfile::SetLevelInfo(3, LevelInfo(1, true));
    // ShowDebugs is static, so it is changed through a guard object; the log entry checked below
    // is expected with it on.
    Testing::Restore showDebugs(Game::Managers::GameManager::ShowDebugs, true);
    LevelSelectManager* list = List(3);
    // The menu's panel manager shows the loading panel.
    auto* panels = SceneObject::Create("Menu")->AddComponent<MenuPanelManager>();
    auto* loading = SceneObject::Create("LoadingPanel")->AddComponent<Animator>();
    list->MenuPanelManager = panels;
    list->LoadingPanel = loading;
    LevelButtonController* third = Buttons(*list)[2];
    third->Button->OnClick.Invoke();
    // The panel, the level and the log entry change within the click itself, before any frame
    // runs.
    EXPECT_EQ(panels->GetCurrentPanel(), loading);
    EXPECT_EQ(MApplication::CurrentLevel(), 3);
    EXPECT_EQ(log.Count("Selected level = 3"), 1);
    // The two runs bracket the half second: still the menu at 0.45 s, the game by 0.55 s.
    world.RunSeconds(0.45f);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Menu");
    world.RunSeconds(0.1f);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Game");
}

TEST(LevelsProfileTest, LevelNamesJoinTheNumberAndTheParameter) {
    // The parameter constant already begins with LevelInfo, which is why the word appears twice in
    // the result.
    EXPECT_EQ(LevelsProfile::GetLevelId(3, LevelsProfile::LevelInfo_isAvaiable),
              "LevelInfo_3_LevelInfo.isAvaiable");
    EXPECT_EQ(LevelsProfile::GetLevelId(12, LevelsProfile::LevelInfo_StarsCount),
              "LevelInfo_12_LevelInfo.StarsCount");
}

}  // namespace
