// The keyboard and gamepad navigation: the focus moves through the controls of the shown scope,
// a dialog takes it and gives it back, and the controls show their four looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

// Shared helpers for the navigation tests. Buttons made here add their name to clicks when they
// fire, so a test can check both which control was pressed and in what order.
class NavigationTest : public Testing::UITest {
protected:
    // A panel over the whole screen with its own focus scope.
    Image* Panel(const char* name) {
        Image* p = Element(name, *canvas, 0, 0, 1280, 720);
        p->SetColor(Color::Clear());
        // The scope is what lets the keys reach the controls inside; a button placed straight on
        // the canvas gets no focus from them.
        p->GetSceneObject().AddComponent<FocusScope>();
        return p;
    }
    Button* MakeButton(const char* name, Component& parent, float x, float y, float w = 200,
                       float h = 60) {
        Button* b = Element(name, parent, x, y, w, h)->GetSceneObject().AddComponent<Button>();
        b->OnClick += [this, name] { clicks.push_back(name); };
        return b;
    }
    // Down in one frame, up in the next, with the keys held meanwhile.
    void Press(KeyCode key, KeyCode held = KeyCode::None) {
        // The held key goes down before the other and comes up after it, so a modifier such as
        // Shift is down for the whole press. KeyCode::None stands for no modifier.
        InputScript s;
        if (held != KeyCode::None) s.KeyDown(held);
        s.KeyDown(key).AtFrame(1).KeyUp(key);
        if (held != KeyCode::None) s.KeyUp(held);
        input.Play(s);
        // Two frames, one for each half of the press, so the key is up again on return and the
        // next Press starts afresh.
        Frames(2);
    }
    std::string FocusedName() const {
        const Selectable* f = ui.Focused();
        // Nothing may have the focus, for example when no scope is shown.
        return f ? f->Name() : "(none)";
    }
    std::vector<std::string> clicks;
};

// The main menu's shape: a column of buttons.
TEST_F(NavigationTest, ArrowsAndTheDPadWalkAColumnAndEnterSpaceAndAPress) {
    Image* panel = Panel("Menu");
    MakeButton("Play", *panel, 100, 500);
    MakeButton("Settings", *panel, 100, 400);
    MakeButton("Quit", *panel, 100, 300);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Play") << "the first in reading order takes the focus";
    EXPECT_TRUE(ui.FocusVisible());

    struct Step {
        KeyCode key;
        const char* focused;
    };
    // Each step starts from where the one before ended. The repeated Quit and the last Settings
    // show that the arrows stop at the end of the column instead of wrapping round.
    const Step steps[] = {{KeyCode::DownArrow, "Settings"},
                          {KeyCode::DownArrow, "Quit"},
                          {KeyCode::DownArrow, "Quit"},  // nothing further down
                          {KeyCode::UpArrow, "Settings"},
                          {KeyCode::JoystickButton11, "Quit"},  // d-pad down
                          {KeyCode::JoystickButton10, "Settings"},
                          {KeyCode::RightArrow, "Settings"}};  // nothing beside it
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(FocusedName(), s.focused) << "after " << KeyCodeName(s.key);
    }
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
    // A submit leaves the focus where it is, so all three keys press Settings, the button the
    // steps ended on.
    for (KeyCode k : {KeyCode::Return, KeyCode::Space, KeyCode::JoystickButton0}) Press(k);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Settings", "Settings", "Settings"}));
}

TEST_F(NavigationTest, AHeldDirectionRepeatsAfterADelayAndTheStickSteersToo) {
    Image* panel = Panel("List");
    std::vector<Button*> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(
            MakeButton(("Item" + std::to_string(i)).c_str(), *panel, 100, 600 - i * 80.0f));
    // The index of the focused item. It comes out as 6, the size of the list, when the focus is on
    // none of them.
    auto at = [&] { return std::find(items.begin(), items.end(), ui.Focused()) - items.begin(); };
    Frames(1);
    // Held for 45 frames of 1/60 s: a step at once, then at 0.4 s, 0.52 s and 0.64 s.
    input.Play(InputScript().KeyDown(KeyCode::DownArrow).AtFrame(45).KeyUp(KeyCode::DownArrow));
    Frames(3);
    EXPECT_EQ(at(), 1) << "one step at once";
    // 23 frames have run by now, about 0.38 s, just short of the first repeat at 0.4 s.
    Frames(20);
    EXPECT_EQ(at(), 1) << "then a pause";
    // The key comes up at frame 45, or 0.75 s, after the repeats at 0.4, 0.52 and 0.64 s and
    // before the next one would fall due at 0.76 s. One step and three repeats make 4.
    Frames(30);
    EXPECT_EQ(at(), 4) << "then steps at the repeat interval until the key is up";
    // Another half second without the key, to show that the repeat really ends with it.
    Frames(30);
    EXPECT_EQ(at(), 4);

    // The left stick pushed up (sticks report up as negative), then let go.
    input.GamepadAxisEvent(1, -0.9f);
    Frames(2);
    // Let go after two frames, well inside the repeat delay, so the stick makes exactly one step,
    // from 4 to 3.
    input.GamepadAxisEvent(1, 0.0f);
    Frames(2);
    EXPECT_EQ(at(), 3);
}

// The settings' shape: rows of controls of different widths, buttons at the foot.
TEST_F(NavigationTest, DownGoesToTheNextRowEvenWhenALowerControlLinesUpBetter) {
    // Canvas y points up, so the row at 500 is the top one and the row at 200 the foot.
    Image* panel = Panel("Settings");
    MakeButton("Low", *panel, 300, 500, 100, 60);
    MakeButton("High", *panel, 420, 500, 100, 60);
    MakeButton("Traffic", *panel, 560, 400, 300, 60);
    MakeButton("Back", *panel, 260, 200, 200, 60);
    MakeButton("Credits", *panel, 700, 200, 200, 60);
    Frames(1);
    ASSERT_EQ(FocusedName(), "Low");
    // Back, centred at x 360, is almost straight below Low at 350, while Traffic is centred far to
    // the right at 710. The nearer row still has to win.
    Press(KeyCode::DownArrow);
    EXPECT_EQ(FocusedName(), "Traffic");
    // Within a row the sideways distance decides: from Traffic's centre at 710, Credits at 800 is
    // 90 away and Back at 360 is 350 away.
    Press(KeyCode::DownArrow);
    EXPECT_EQ(FocusedName(), "Credits") << "the nearer of the foot's buttons";
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(FocusedName(), "Back");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(FocusedName(), "Traffic");
    // Both buttons of the top row lie left of Traffic; High, centred at 470, is nearer than Low at
    // 350.
    Press(KeyCode::UpArrow);
    EXPECT_EQ(FocusedName(), "High");
}

TEST_F(NavigationTest, TabGoesInReadingOrderAndRoundShiftTabBack) {
    Image* panel = Panel("Dialog");
    MakeButton("No", *panel, 300, 200);
    MakeButton("Yes", *panel, 600, 200);
    MakeButton("Link", *panel, 450, 400);
    Frames(1);
    // Reading order is from the top row down and from left to right within a row, so Link at y 400
    // comes before No and Yes, though it was made last.
    ASSERT_EQ(FocusedName(), "Link");
    std::vector<std::string> seen;
    // One more Tab than there are buttons, so the list also shows the order starting over after
    // the last.
    for (int i = 0; i < 4; ++i) {
        Press(KeyCode::Tab);
        seen.push_back(FocusedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"No", "Yes", "Link", "No"}));
    // One step back from No, the button the loop ended on.
    Press(KeyCode::Tab, KeyCode::LeftShift);
    EXPECT_EQ(FocusedName(), "Link");
}

TEST_F(NavigationTest, ADialogTakesTheFocusWhileShownAndGivesItBack) {
    Image* panel = Panel("Menu");
    auto* panelGroup = panel->GetSceneObject().AddComponent<CanvasGroup>();
    MakeButton("Play", *panel, 100, 500);
    MakeButton("NewGame", *panel, 100, 400);
    Image* dialog = Panel("Dialog");
    Button* yes = MakeButton("Yes", *dialog, 700, 300);
    Button* no = MakeButton("No", *dialog, 400, 300);
    dialog->GetSceneObject().GetComponent<FocusScope>()->FirstSelected = no;
    // Hidden before the first frame, so the menu is the scope that gets the focus to begin with.
    dialog->GetSceneObject().SetActive(false);
    Frames(1);
    // Moves off the menu's first button, so that a focus given back later can be told from one
    // that merely starts over at Play.
    Press(KeyCode::DownArrow);
    ASSERT_EQ(FocusedName(), "NewGame");

    // Shown over the menu, whose controls rest meanwhile.
    dialog->GetSceneObject().SetActive(true);
    panelGroup->Interactable = false;
    Frames(1);
    EXPECT_EQ(FocusedName(), "No") << "the dialog's own first choice";
    // No and Yes share a row, so Up finds nothing in the dialog, and it must not reach the menu's
    // buttons, which lie higher on the screen.
    Press(KeyCode::UpArrow);
    Press(KeyCode::Tab);
    EXPECT_EQ(FocusedName(), "Yes") << "the focus stays in the dialog";
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Yes"}));

    // Both steps of the way in are undone before the frame runs: the dialog is hidden and the
    // menu's controls can take the focus again.
    dialog->GetSceneObject().SetActive(false);
    panelGroup->Interactable = true;
    Frames(1);
    EXPECT_EQ(FocusedName(), "NewGame") << "back where it was";
    // Shown again, it starts from its first choice, not from the answer given last time.
    dialog->GetSceneObject().SetActive(true);
    // This time the menu's group stays interactable, so the dialog takes the focus by being shown
    // and not because the menu is at rest. Yes had the focus when it closed, which must not be
    // remembered.
    Frames(1);
    EXPECT_EQ(FocusedName(), "No");
    EXPECT_NE(ui.Focused(), yes);
}

TEST_F(NavigationTest, WithoutAScopeTheKeysLeaveTheInterfaceAlone) {
    // A child of the canvas itself, with no FocusScope above it.
    MakeButton("Pause", *canvas, 1100, 600);
    Frames(1);
    // Moving and submitting keys are both tried: neither may give the button the focus or press
    // it.
    for (KeyCode k : {KeyCode::DownArrow, KeyCode::Tab, KeyCode::Space, KeyCode::Return}) Press(k);
    EXPECT_EQ(ui.Focused(), nullptr);
    EXPECT_TRUE(clicks.empty()) << "Space is the game's jump, not a press of the HUD";
}

TEST_F(NavigationTest, SlidersStepAlongTheirAxisAndTogglesFlipOnSubmit) {
    Image* panel = Panel("Settings");
    Toggle* toggle =
        Element("Sound", *panel, 100, 500, 100, 60)->GetSceneObject().AddComponent<Toggle>();
    auto* slider =
        Element("Volume", *panel, 300, 500, 300, 60)->GetSceneObject().AddComponent<Slider>();
    slider->SetValue(0.5f);
    auto* whole =
        Element("Traffic", *panel, 300, 400, 300, 60)->GetSceneObject().AddComponent<Slider>();
    // A tenth of this range would be 2, so the step of one further down can only come from the
    // whole numbers setting.
    whole->SetMaxValue(20.0f);
    whole->SetWholeNumbers(true);
    whole->SetValue(5.0f);
    Frames(1);
    ASSERT_EQ(FocusedName(), "Sound");
    Press(KeyCode::Return);
    // The toggle starts switched on, so the first submit turns it off and the gamepad's turns it
    // on again.
    EXPECT_FALSE(toggle->IsOn());
    Press(KeyCode::JoystickButton0);
    EXPECT_TRUE(toggle->IsOn());

    // A toggle has no use for left and right, so here the key moves the focus on to the slider
    // beside it.
    Press(KeyCode::RightArrow);
    ASSERT_EQ(FocusedName(), "Volume");
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);
    EXPECT_NEAR(slider->Value(), 0.7f, 1e-5f) << "a tenth of the range a step";
    // The toggle lies to the left, yet the key changes the value from 0.7 to 0.6 and the focus
    // stays. Down, across the slider's axis, still moves on.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(FocusedName(), "Volume") << "left and right are the slider's own";
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-5f);
    Press(KeyCode::DownArrow);
    ASSERT_EQ(FocusedName(), "Traffic");
    Press(KeyCode::JoystickButton12);  // d-pad left
    EXPECT_FLOAT_EQ(whole->Value(), 4.0f) << "whole numbers go by one";
}

TEST_F(NavigationTest, APointerHidesTheFocusAndTheNextKeyOnlyShowsItAgain) {
    Image* panel = Panel("Menu");
    MakeButton("Play", *panel, 100, 500);
    MakeButton("Quit", *panel, 100, 400);
    Frames(1);
    ASSERT_TRUE(ui.FocusVisible());
    // Inside Quit, which spans y 400 to 460. The tap clicks it, gives it the focus and hides the
    // focus display, all at once.
    Tap({200, 430});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Quit"}));
    EXPECT_EQ(FocusedName(), "Quit") << "a press in the panel moves the focus there";
    EXPECT_FALSE(ui.FocusVisible());
    // While the focus is hidden, the first direction key is spent on showing it; only the second
    // one moves it up to Play.
    Press(KeyCode::UpArrow);
    EXPECT_TRUE(ui.FocusVisible());
    EXPECT_EQ(FocusedName(), "Quit") << "shown where it is, not moved";
    Press(KeyCode::UpArrow);
    EXPECT_EQ(FocusedName(), "Play");
}

// Normal, highlighted under the mouse or with the focus shown, pressed, disabled: on buttons,
// on a toggle's face and its check mark, and on a slider's handle.
TEST_F(NavigationTest, ControlsShowTheFourLooks) {
    Image* panel = Panel("Menu");
    Button* button = MakeButton("Play", *panel, 100, 500);
    Button* other = MakeButton("Quit", *panel, 100, 300);
    Image* face = Element("Switch", *panel, 500, 500, 100, 60);
    Toggle* toggle = face->GetSceneObject().AddComponent<Toggle>();
    Image* check = Element("On", *face, 0, 0, 100, 60);
    // The pointer has to find the toggle's face underneath, so the check mark on top does not take
    // hits. The slider's handle is set up the same way.
    check->RaycastTarget = false;
    toggle->Checkmark = check;
    Image* track = Element("Slider", *panel, 500, 300, 300, 40);
    Image* handle = Element("Handle", *track, 140, 0, 20, 40);
    handle->RaycastTarget = false;
    Slider* slider = track->GetSceneObject().AddComponent<Slider>();
    // The slider tints its handle, so the look is read from the handle and not from the track.
    slider->TargetGraphic = handle;
    // The four colours differ, so a graphic's tint tells which state it shows.
    for (Selectable* s : std::initializer_list<Selectable*>{button, other, toggle, slider})
        s->Colors = {
            {0.9f, 0.9f, 0.9f, 1}, {1, 1, 1, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}};
    const ColorBlock& c = button->Colors;
    Frames(1);
    // The focus is on Play from the start, so it is highlighted without any pointer.
    ASSERT_EQ(ui.Focused(), button);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted) << "the focus shows";
    EXPECT_EQ(other->CurrentSelectionState(), SelectionState::Normal);

    // The mouse over a control, no button down: the focus gives way to the hover.
    struct Hover {
        Vector2 at;
        Selectable* control;
        Graphic* graphic;
    };
    // The points lie inside Quit, the switch and the slider's track. The toggle is checked by its
    // check mark, which has to take the tint along with the face.
    for (const Hover& h : {Hover{{200, 330}, other, other->TargetGraphic.Get()},
                           Hover{{550, 530}, toggle, check}, Hover{{650, 320}, slider, handle}}) {
        // The pointer first lands 5 pixels to the side and then moves to the spot, so there is a
        // real movement over each control.
        input.Play(InputScript().MouseMove(h.at + Vector2{5, 0}).AtFrame(1).MouseMove(h.at));
        Frames(3);
        EXPECT_EQ(h.control->CurrentSelectionState(), SelectionState::Highlighted)
            << h.control->Name();
        EXPECT_EQ(h.graphic->Tint(), c.HighlightedColor) << h.control->Name();
        EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal)
            << "the focus is hidden once the mouse moves";
    }
    // An empty part of the panel, with no control under it.
    input.Play(InputScript().MouseMove({1000, 100}));
    Frames(2);
    EXPECT_EQ(slider->CurrentSelectionState(), SelectionState::Normal) << "the mouse left";
    EXPECT_EQ(handle->Tint(), c.NormalColor);

    // Pressed while the finger is down on it, and for a moment after a submit.
    input.Play(InputScript().PointerDown(0, {200, 330}).AtFrame(3).PointerUp(0));
    // The finger goes up only at frame 3, so after two frames it is still down.
    Frames(2);
    EXPECT_EQ(other->CurrentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(other->TargetGraphic->Tint(), c.PressedColor);
    Frames(3);
    EXPECT_NE(other->CurrentSelectionState(), SelectionState::Pressed);
    // The touch left the focus on Quit, so Space submits that button. Press runs until the key is
    // up again, yet the pressed look is still there.
    Press(KeyCode::Space);
    EXPECT_EQ(other->CurrentSelectionState(), SelectionState::Pressed);
    // Twelve frames, 0.2 s, outlast the short pressed look. What remains is the highlight, since
    // the key has brought the focus back into view.
    Frames(12);
    EXPECT_EQ(other->CurrentSelectionState(), SelectionState::Highlighted);

    // Disabling has to reach both graphics of the toggle, the face and the check mark.
    toggle->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(toggle->CurrentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(face->Tint(), c.DisabledColor);
    EXPECT_EQ(check->Tint(), c.DisabledColor);
}

}  // namespace
