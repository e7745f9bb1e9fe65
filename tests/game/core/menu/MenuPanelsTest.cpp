/*
 * Checks how menu panels replace each other and how the Escape key presses a button. In the panel
 * tests the manager is activated once its fields are set; a panel counts as open when its object
 * is active and its animator's Open flag is on, and an audio source tells whether the switch
 * clicked. The back button tests play a scripted key press through the input system and count the
 * clicks that arrive. Menu state and the back button switch are static, so the fixtures set them
 * to known values first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/flow/MApplication.h"
#include "game/core/menu/BackButton.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/menu/MenuPreSetter.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// The controller has one state and no transitions, since the panels just need an Open parameter
// that can be set and read back.
std::shared_ptr<const AnimatorController> OpenFlagController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Open", AnimatorControllerParameterType::Bool);
    AnimatorControllerLayer layer;
    AnimatorState idle;
    idle.name = "Idle";
    layer.stateMachine.states.push_back(idle);
    c->layers.push_back(layer);
    return c;
}

class MenuPanelsTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        world.AddSystem<AnimationSystem>();
        world.AddSystem<AudioSystem>(true);
        MApplication::SetMenuState(Constants::MenuState::None);
        managerObject = SceneObject::Create("Menu");
        // Kept off so that a test can set FirstOpen before activation opens it.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<MenuPanelManager>();
        click = managerObject->AddComponent<AudioSource>();
        // Otherwise activating the menu would start the sound by itself, and Clicked() would
        // report a click no panel made.
        click->PlayOnAwake = false;
        // 4800 samples at 48000 Hz last 0.1 s, long enough to be still playing after the single
        // frame the tests run.
        click->SetClip(AudioClip::Create("click", 4800, 1, 48000));
        first = Panel("First");
        settings = Panel("Settings");
        levels = Panel("Levels");
    }
    Animator* Panel(const char* name) {
        SceneObject* o = SceneObject::Create(name);
        auto* a = o->AddComponent<Animator>();
        a->SetController(OpenFlagController());
        // Panels start hidden, so one that is shown later was opened by the manager.
        o->SetActive(false);
        return a;
    }
    static bool Shown(Animator* a) { return a->GetSceneObject().ActiveSelf(); }
    // The initialization test comes first, so the flag is not read from an animator that is not
    // ready; such a panel counts as closed.
    static bool Open(Animator* a) { return a->IsInitialized() && a->GetBool("Open"); }
    // Whether a click sounded since the last call.
    bool Clicked() {
        // Read before the stop, which clears the source so that the next call reports a new click.
        const bool playing = click->IsPlaying();
        click->Stop();
        return playing;
    }

    SceneObject* managerObject = nullptr;
    MenuPanelManager* manager = nullptr;
    AudioSource* click = nullptr;
    Animator *first = nullptr, *settings = nullptr, *levels = nullptr;
};

TEST_F(MenuPanelsTest, TheMenuOpensWithTheFirstPanelAndOpenPanelSwitchesOneAtATime) {
    manager->FirstOpen = first;
    managerObject->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Shown(first));
    EXPECT_TRUE(Open(first));
    EXPECT_EQ(manager->GetCurrentPanel(), first);
    EXPECT_TRUE(Clicked());

    manager->OpenPanel(settings);
    // The old panel is hidden within the same call, with no frame for a closing animation.
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(Shown(settings));
    EXPECT_TRUE(Open(settings));
    EXPECT_EQ(manager->GetCurrentPanel(), settings);
    EXPECT_TRUE(Clicked());

    manager->OpenPanel(settings);
    EXPECT_FALSE(Clicked()) << "the open panel again: no click";
    EXPECT_TRUE(Shown(settings));
}

TEST_F(MenuPanelsTest, SwitchPanelTogglesBetweenAPanelAndTheFirstOne) {
    manager->FirstOpen = first;
    managerObject->SetActive(true);
    Frames(1);
    // Discards the click of the first opening, so the check after SwitchPanel sees its own.
    Clicked();
    manager->SwitchPanel(levels);
    EXPECT_TRUE(Shown(levels));
    EXPECT_FALSE(Shown(first));
    EXPECT_EQ(manager->GetCurrentPanel(), levels);
    EXPECT_TRUE(Clicked());
    // Levels is now the current panel, so the same call leads back to FirstOpen.
    manager->SwitchPanel(levels);
    EXPECT_FALSE(Shown(levels));
    EXPECT_TRUE(Shown(first));
    EXPECT_EQ(manager->GetCurrentPanel(), first);
    EXPECT_TRUE(Clicked());
}

TEST_F(MenuPanelsTest, ADisabledClickSourceStaysSilent) {
    click->SetEnabled(false);
    // FirstOpen is left null here; the menu still activates and can open a panel.
    managerObject->SetActive(true);
    manager->OpenPanel(settings);
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_TRUE(Shown(settings));
}

// A menu state of Levels set before the menu loads opens the level list, once.
TEST_F(MenuPanelsTest, TheLevelsMenuStateOpensTheLevelListOnce) {
    // The second pass sets no state, so it opens the main panel only if the first visit used up
    // the request and put it back to None.
    for (bool askedForLevels : {true, false}) {
        SCOPED_TRACE(askedForLevels ? "asked for the levels" : "the next visit");
        if (askedForLevels) MApplication::SetMenuState(Constants::MenuState::Levels);
        // Stands for arriving from a paused game, where the scale is 0.
        Time::SetTimeScale(0.0f);
        SceneObject* menu = SceneObject::Create("Menu");
        menu->SetActive(false);
        auto* panels = menu->AddComponent<MenuPanelManager>();
        auto* preSetter = menu->AddComponent<MenuPreSetter>();
        Animator* main = Panel("Main");
        Animator* list = Panel("List");
        panels->FirstOpen = main;
        preSetter->MenuPanelManager = panels;
        preSetter->LevelsPanel = list;
        menu->SetActive(true);
        Frames(1);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "the menu always runs at normal speed";
        EXPECT_EQ(panels->GetCurrentPanel(), askedForLevels ? list : main);
        EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
        // Removed at once, so the next pass does not run with two menus.
        DestroyImmediate(menu);
    }
}

class BackButtonTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        input = &world.AddSystem<InputSystem>(true);
        BackButton::ChangeBackButtonsStatus(true);
        SceneObject* o = SceneObject::Create("Back");
        button = o->AddComponent<Button>();
        // BackButton gets no reference; it presses the Button on its own object.
        o->AddComponent<BackButton>();
        button->OnClick.Add(Callback<>([this] { ++clicks; }));
    }
    void TearDown() override { BackButton::ChangeBackButtonsStatus(true); }
    void PressEscape() {
        InputScript s;
        // The key goes down in one frame and up in the next, and the four frames run cover both,
        // so a press counts once.
        s.AtFrame(0).KeyDown(KeyCode::Escape).AtFrame(1).KeyUp(KeyCode::Escape);
        input->Play(s);
        Frames(4);
    }
    InputSystem* input = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(BackButtonTest, TheBackKeyClicksTheButtonOnceWhileBackButtonsAreOn) {
    struct Case {
        const char* what;
        std::function<void()> before;
        int clicks;
    };
    // The cases run in order on one button, and each starts from the state the one before left.
    const Case cases[] = {
        {"switched on", [] {}, 1},
        {"switched off", [] { BackButton::ChangeBackButtonsStatus(false); }, 0},
        {"switched on again", [] { BackButton::ChangeBackButtonsStatus(true); }, 1},
        {"a button that can't be pressed", [this] { button->SetInteractable(false); }, 0},
        {"under a group that takes no input",
         [this] {
             // Undoes the previous case, so that the missing click is due to the group alone.
             button->SetInteractable(true);
             button->GetSceneObject().AddComponent<CanvasGroup>()->Interactable = false;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        c.before();
        PressEscape();
        EXPECT_EQ(clicks, c.clicks);
    }
}

}  // namespace
