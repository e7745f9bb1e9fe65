// The menu without a mouse: the keyboard and a gamepad move the focus through the main panel,
// the settings, the level list and the dialog, press buttons, switch and slide.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "tests/content/FlowFixture.h"

namespace {

using Engine::KeyCode;
using Game::Managers::SoundManager;

// Each prefix ends in a slash, so a control's name can be added straight to it: Main +
// "PlayButton" is the full path that Focus() builds, and the two are compared as whole strings.
const std::string Main = "MenuCanvas/Panels/MainPanel/";
const std::string Settings = "MenuCanvas/Panels/SettingsPanel/Card/";
const std::string Rows = Settings + "SettingsContent/";
const std::string Dialog = "MenuCanvas/YesNoPanel/Content/Card/";

// The gamepad's buttons as the platform names them.
constexpr KeyCode PadA = KeyCode::JoystickButton0;
constexpr KeyCode PadB = KeyCode::JoystickButton1;
constexpr KeyCode PadUp = KeyCode::JoystickButton10;
constexpr KeyCode PadDown = KeyCode::JoystickButton11;
constexpr KeyCode PadRight = KeyCode::JoystickButton13;

class MenuNavigationTest : public Testing::FlowTest {
protected:
    // The assertion is fatal: if the main panel doesn't show, the test body is not run, so each
    // test may count on starting from an open menu.
    void SetUp() override {
        FlowTest::SetUp();
        SettledDevice();
        Start("Menu");
        ASSERT_TRUE(Shown("MenuCanvas/Panels/MainPanel"));
    }
    // The path of the focused control, as Find takes it, or "(none)".
    static std::string Focus() {
        const Engine::Selectable* f = Engine::UISystem::Current()->Focused();
        if (!f) return "(none)";
        std::string path = f->Name();
        // Climbs to the root, putting each parent's name in front: "PlayButton", then
        // "MainPanel/PlayButton", up to "MenuCanvas/Panels/MainPanel/PlayButton".
        for (const Engine::Transform* t = f->GetTransform().Parent(); t; t = t->Parent())
            path = t->GetSceneObject().Name() + "/" + path;
        return path;
    }
    // Shift+Tab: back in reading order.
    void PressShiftTab() {
        // Shift goes down before Tab and comes up after it, so Tab is never seen without it, which
        // would move the focus forward. The frames run afterwards carry the script past its
        // releases before the caller reads the focus.
        Engine::InputScript s;
        s.KeyDown(KeyCode::LeftShift)
            .KeyDown(KeyCode::Tab)
            .AtFrame(1)
            .KeyUp(KeyCode::Tab)
            .KeyUp(KeyCode::LeftShift);
        Engine::InputSystem::Current()->Play(s);
        Frames(4);
    }
};

TEST_F(MenuNavigationTest, KeysWalkTheMainPanelAndTheSettingsAndPressWhatHasTheFocus) {
    EXPECT_EQ(Focus(), Main + "PlayButton") << "the menu opens with the focus on Play";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focus(), Main + "LevelsButton");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focus(), Main + "SettingsButton");
    Press(KeyCode::Return);
    ASSERT_TRUE(Shown("MenuCanvas/Panels/SettingsPanel"));
    EXPECT_FALSE(Shown("MenuCanvas/Panels/MainPanel"));
    EXPECT_EQ(Focus(), Rows + "SoundRow/Switch") << "the panel's first control";

    // Music off and on with Space, then down a tenth with the slider.
    Press(KeyCode::DownArrow);
    // Fatal, because the Space presses below act on whatever has the focus.
    ASSERT_EQ(Focus(), Rows + "MusicRow/Switch");
    auto* music = Find(Rows + "MusicRow/Switch")->GetComponent<Engine::Toggle>();
    Press(KeyCode::Space);
    EXPECT_FALSE(music->IsOn());
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 0.0f);
    Press(KeyCode::Space);
    EXPECT_TRUE(music->IsOn());
    Press(KeyCode::RightArrow);
    ASSERT_EQ(Focus(), Rows + "MusicRow/Slider");
    // Read only now that the music is on again, since switching it off sets the volume to zero.
    // Comparing with this value spares the test from knowing the starting level, which must leave
    // room for a step of 0.1.
    const float before = SoundManager::instance().GetMusicValue();
    Press(KeyCode::LeftArrow);
    EXPECT_NEAR(SoundManager::instance().GetMusicValue(), before - 0.1f, 1e-5f);
    EXPECT_EQ(Focus(), Rows + "MusicRow/Slider") << "left and right slide";
    Frames(1);
    // The label is a whole percentage: a level of 0.8 becomes 0.7 and is expected as "70".
    // Rounding keeps a float just under 70 from being expected as 69.
    const std::string shown = std::to_string(std::lround(100.0f * (before - 0.1f)));
    EXPECT_EQ(Find(Rows + "MusicRow/Value")->GetComponent<Engine::Text>()->GetText(), shown)
        << "the level shows beside the slider, as the traffic's does";

    // Down through the graphics, view distance and traffic rows to the foot, and back to the
    // main panel.
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focus(), Rows + "QualityRow/High") << "the preset below the slider";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focus(), Rows + "FarClipRow/FarClipSlider");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focus(), Rows + "TrafficRow/DensitySlider");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focus(), Settings + "BackButton");
    PressShiftTab();
    EXPECT_EQ(Focus(), Rows + "TrafficRow/DensitySlider");
    // From the slider the first Tab lands on Back and the second on Credits.
    Press(KeyCode::Tab);
    Press(KeyCode::Tab);
    EXPECT_EQ(Focus(), Settings + "CreditsButton");
    // On a button Left moves the focus, while on the music slider it changed the value.
    Press(KeyCode::LeftArrow);
    ASSERT_EQ(Focus(), Settings + "BackButton");
    Press(KeyCode::Return);
    EXPECT_TRUE(Shown("MenuCanvas/Panels/MainPanel"));
    // Coming back puts the focus on Play again, not on the Settings button that was pressed.
    EXPECT_EQ(Focus(), Main + "PlayButton");
}

TEST_F(MenuNavigationTest, AGamepadWalksTheMenuTheLevelListAndTheDialog) {
    Press(PadDown);
    ASSERT_EQ(Focus(), Main + "LevelsButton");
    Press(PadA);
    ASSERT_TRUE(Shown("MenuCanvas/Panels/LevelsPanel"));
    EXPECT_EQ(Focus(), "MenuCanvas/Panels/LevelsPanel/Card/LevelList/LevelButton(Clone)")
        << "level 1, the only one open on a fresh profile";
    Press(PadB);
    ASSERT_TRUE(Shown("MenuCanvas/Panels/MainPanel")) << "B goes back as Escape does";

    // Counted from Play, where the return from the level list leaves the focus: Levels, Settings,
    // New Game.
    for (int i = 0; i < 3; ++i) Press(PadDown);
    ASSERT_EQ(Focus(), Main + "NewGameButton");
    // A recognisable sum: finding it unchanged after the dialog closes shows that no new game was
    // begun.
    Game::Character::PlayerInfoManager::SetMoney(500);
    Press(PadA);
    ASSERT_TRUE(Shown(Dialog));
    EXPECT_EQ(Focus(), Dialog + "NoButton") << "the dialog takes the focus, on No";
    // Up must not carry the focus out to the panel behind the dialog; if it did, Right would not
    // reach Yes from No.
    Press(PadUp);
    Press(PadRight);
    EXPECT_EQ(Focus(), Dialog + "YesButton") << "and keeps it";
    // Pressed while Yes has the focus, so the refusal comes from B itself and not from the focused
    // button.
    Press(PadB);
    EXPECT_FALSE(Shown(Dialog));
    EXPECT_EQ(Game::Character::PlayerInfoManager::Money(), 500) << "B answered no";
    EXPECT_EQ(Focus(), Main + "NewGameButton") << "the focus is back where it was";

    Press(PadDown);
    Press(PadA);
    ASSERT_TRUE(Shown(Dialog));
    // The dialog opens on No each time, so confirming takes one step to the right first.
    Press(PadRight);
    Press(PadA);
    EXPECT_TRUE(world->QuitRequested()) << "Quit, then Yes";
}

// While the hero plays, arrows and Space are the game's: nothing of the HUD takes the focus
// until the pause menu is open.
TEST_F(MenuNavigationTest, TheGameLeavesTheKeysToThePlayerUntilThePauseMenuOpens) {
    // Leaves the menu that SetUp opened for the game scene.
    Start("Game");
    WaitUntilPlayable();
    EXPECT_EQ(Focus(), "(none)");
    Press(KeyCode::Escape);
    ASSERT_TRUE(Shown("HUD/PausePanel"));
    EXPECT_EQ(Focus(), "HUD/PausePanel/Card/ResumeButton");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focus(), "HUD/PausePanel/Card/LevelsButton");
    // Back from Levels to Resume, as Space presses the focused button.
    Press(KeyCode::UpArrow);
    Press(KeyCode::Space);
    EXPECT_FALSE(Shown("HUD/PausePanel")) << "Resume, pressed with Space";
    EXPECT_EQ(Focus(), "(none)");
}

}  // namespace
