// The input hub and the game's preset: the 19 slots from the named virtual axes and buttons, the
// pad filter, the groups and the presets.
#include <gtest/gtest.h>

#include <limits>
#include <variant>

#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "game/camera/utils/CursorLocking.h"
#include "game/controls/input/InputFilter.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/input/ThirdPersonInput.h"
#include "support/WorldFixture.h"

using namespace Engine;
using namespace Game::Character::Input;

namespace {

// Builds a hub with the third-person preset beside it, feeds scripted input to the platform and
// reads the results from the hub's slots. Tests step time through Frame, because the hub fills its
// slots in GameUpdate.
class InputManagerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        SceneObject* o = SceneObject::Create("CameraInput");
        // Inactive while both components are added, so the hub wakes with its preset already on
        // the object. A hub without one throws on its update, as a later test shows.
        o->SetActive(false);
        o->AddComponent<ThirdPersonInput>();
        hub = o->AddComponent<InputManager>();
        o->SetActive(true);
        Frames(1);
    }
    // One frame of the platform, then the hub's update as the rig runs it.
    void Frame() {
        // The platform's frame comes first so that the hub reads input already taken in: a script
        // played before Frame shows in the slots after that one call.
        Frames(1);
        hub->GameUpdate();
    }
    void Play(const InputScript& s) { input.Play(s); }
    template <typename T>
    T Value(InputType type) {
        // Reads the slot without a fallback and without looking at Valid. std::get throws if the
        // slot holds another kind of value.
        return std::get<T>(hub->GetInput(type).Value);
    }

    // Created by a member initializer, so the input system exists before SetUp builds the hub.
    InputSystem& input = world.AddSystem<InputSystem>(true);
    InputManager* hub = nullptr;
};

// Slots the third-person preset does not fill. InputLast is among them because it is a real slot,
// not a mark past the end.
constexpr InputType Unwritten[] = {InputType::Pan, InputType::Zoom, InputType::Die,
                                   InputType::WaypointPos, InputType::InputLast};

TEST_F(InputManagerTest, AtRestEveryWrittenSlotIsValidAndFalseOrZero) {
    Frame();
    EXPECT_TRUE(hub->IsValid);
    EXPECT_EQ(InputManager::Instance(), hub);
    for (int i = 0; i < 19; ++i) {
        const Game::Character::Input::Input& slot = hub->GetInput(static_cast<InputType>(i));
        EXPECT_EQ(slot.Type, static_cast<InputType>(i));
        EXPECT_TRUE(slot.Enabled);
    }
    for (InputType t : Unwritten) {
        EXPECT_FALSE(hub->GetInput(t).Valid) << static_cast<int>(t);
        // An invalid slot gives back the caller's fallback whatever its kind, so the same slot can
        // be asked for a float and for a vector without an error.
        EXPECT_EQ(hub->GetInput(t, 7.0f), 7.0f);
        EXPECT_EQ(hub->GetInput(t, Vector2(1, 2)), Vector2(1, 2));
    }
    // The fallback differs from the expected zero, so a zero here was read from the slot. The
    // button checks below do the same with a fallback of true.
    EXPECT_EQ(hub->GetInput(InputType::Move, Vector2(9, 9)), Vector2(0, 0));
    EXPECT_EQ(hub->GetInput(InputType::Rotate, Vector2(9, 9)), Vector2(0, 0));
    // Relies on the order of the enum: the buttons lie between Reset and Action, with Die and
    // WaypointPos among them, which have to be skipped.
    for (int i = static_cast<int>(InputType::Reset); i <= static_cast<int>(InputType::Action);
         ++i) {
        const auto t = static_cast<InputType>(i);
        if (t == InputType::Die || t == InputType::WaypointPos) continue;
        EXPECT_TRUE(hub->GetInput(t).Valid) << i;
        EXPECT_FALSE(hub->GetInput(t, true)) << i;
    }
}

TEST_F(InputManagerTest, ReadsOfTheWrongKindOrOutsideTheSlotsAreErrors) {
    Frame();
    // The slot is valid, so the fallback does not help: asking a vector slot for a bool throws.
    EXPECT_THROW(hub->GetInput(InputType::Move, false), std::bad_variant_access);
    // The slots run from 0 to 18, so 19 is the first value outside them.
    EXPECT_THROW(hub->GetInput(static_cast<InputType>(19)), std::out_of_range);
}

// Each button's held state reaches its slot, not only the frame it went down.
TEST_F(InputManagerTest, EveryButtonFillsItsOwnSlotWhileHeld) {
    struct Case {
        const char* button;
        InputType slot;
    };
    const Case cases[] = {
        {"Reset", InputType::Reset},     {"Aim", InputType::Aim},
        {"Fire", InputType::Fire},       {"Crouch", InputType::Crouch},
        {"Walk", InputType::Walk},       {"Jump", InputType::Jump},
        {"Sprint", InputType::Sprint},   {"Jab", InputType::MeleeArm},
        {"Cross", InputType::MeleeFoot}, {"ShootRope", InputType::ShootRope},
        {"Fly", InputType::Fly},         {"Action", InputType::Action},
    };
    for (const Case& c : cases) {
        Play(InputScript().ButtonDown(c.button));
        Frame();
        // In the second frame the button is held but no longer newly pressed. A slot filled from
        // the press alone would be false again by now.
        Frame();
        // Both references point into the same array, so equal addresses mean the same row. One
        // button is held and all twelve slots are checked, which catches two buttons wired to one
        // slot.
        for (const Case& other : cases)
            EXPECT_EQ(hub->GetInput(other.slot, false), &other == &c)
                << c.button << " held, slot of " << other.button;
        Play(InputScript().ButtonUp(c.button));
        Frame();
        EXPECT_FALSE(hub->GetInput(c.slot, true)) << c.button;
    }
}

TEST_F(InputManagerTest, TheRightStickTurnsTheViewAndTheMouseOnlyWhileThePointerIsLocked) {
    Play(InputScript().Axis("Horizontal_R", 0.5f).Axis("Vertical_R", -0.25f));
    Frame();
    EXPECT_EQ(Value<Vector2>(InputType::Rotate), Vector2(0.5f, -0.25f));

    // The stick is centred so that it adds nothing, and the pointer gets a known starting place;
    // the next move is then a step of 30, -20 measured from it.
    Play(InputScript().Axis("Horizontal_R", 0.0f).Axis("Vertical_R", 0.0f).MouseMove({100, 100}));
    Frame();
    Play(InputScript().MouseMove({130, 80}));
    Frame();
    EXPECT_TRUE(hub->GetInput(InputType::Rotate).Valid);
    EXPECT_EQ(Value<Vector2>(InputType::Rotate), Vector2(0, 0)) << "the pointer is free";

    // The lock is global. A destructor releases it even when the ASSERT below leaves the test
    // early.
    struct Unlock {
        ~Unlock() { Game::Character::Utils::CursorLocking::Unlock(); }
    } unlock;
    Game::Character::Utils::CursorLocking::Lock();
    ASSERT_TRUE(Game::Character::Utils::CursorLocking::IsLocked());
    Play(InputScript().MouseMove({160, 60}));
    Frame();
    // The platform's "Mouse X" and "Mouse Y" read 0.1 per pixel.
    EXPECT_NEAR(Value<Vector2>(InputType::Rotate).x, 3.0f, 1e-4f);
    EXPECT_NEAR(Value<Vector2>(InputType::Rotate).y, -2.0f, 1e-4f);
}

TEST_F(InputManagerTest, AFullPushOfTheStickReachesFullMoveOnTheNinthFrameAndDecaysTheSameWay) {
    // The figures match nine samples weighted by powers of 0.6, newest first. The weights add up
    // to about 2.475, so the first frame gives 1 / 2.475 = 0.404, the second 1.6 / 2.475 = 0.647,
    // and the ninth has all the weights.
    const float rising[] = {0.404f, 0.647f, 0.792f, 0.879f, 0.932f, 0.963f, 0.982f, 0.993f, 1.0f};
    Play(InputScript().Axis("Vertical", 1.0f));
    for (float expected : rising) {
        Frame();
        EXPECT_NEAR(Value<Vector2>(InputType::Move).y, expected, 5e-4f);
        EXPECT_EQ(Value<Vector2>(InputType::Move).x, 0.0f);
    }
    Play(InputScript().Axis("Vertical", 0.0f));
    for (float expected : rising) {
        Frame();
        // All nine weighed samples are full when the stick is let go, so each zero sample removes
        // exactly the share a full one added: 1 - 0.404 = 0.596 after the first frame.
        EXPECT_NEAR(Value<Vector2>(InputType::Move).y, 1.0f - expected, 5e-4f);
    }
}

TEST_F(InputManagerTest, ADisabledGroupStaysInvalidWhileTheOtherStillWorks) {
    Play(InputScript().ButtonDown("Jump").ButtonDown("Aim").Axis("Horizontal", 1.0f));
    Frame();
    ASSERT_TRUE(hub->GetInput(InputType::Jump, false));
    hub->EnableInputGroup(InputGroup::Character, false);
    Frame();
    // Again the order of the enum counts: the run from Fire to Action holds the Character slots,
    // while Aim and Move lie outside it and keep working.
    for (int i = static_cast<int>(InputType::Fire); i <= static_cast<int>(InputType::Action); ++i)
        EXPECT_FALSE(hub->GetInput(static_cast<InputType>(i)).Valid) << i;
    EXPECT_TRUE(hub->GetInput(InputType::Aim, false));
    // Move is smoothed over several frames and has not reached 1 yet, so only its direction is
    // checked.
    EXPECT_GT(hub->GetInput(InputType::Move, Vector2(0)).x, 0.0f);
    // Switching off the empty group changes nothing. Jump then returns with its group without a
    // new press, since the button has been down all along.
    hub->EnableInputGroup(InputGroup::None, false);
    hub->EnableInputGroup(InputGroup::Character, true);
    Frame();
    EXPECT_TRUE(hub->GetInput(InputType::Jump, false));
    hub->EnableInputGroup(InputGroup::All, false);
    Frame();
    EXPECT_FALSE(hub->GetInput(InputType::Move).Valid);
}

TEST_F(InputManagerTest, APresetThatIsNotOnTheHubLeavesTheOldOneRunning) {
    GameInput* game = hub->GetInputPresetCurrent();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->PresetType(), InputPreset::ThirdPerson);
    // The field is a request that the next update picks up, while SetInputPreset below asks
    // directly. Neither finds a matching preset on the object, so the current one stays.
    hub->InputPreset = InputPreset::RTS;
    Frame();
    EXPECT_EQ(hub->GetInputPresetCurrent(), game);
    EXPECT_TRUE(hub->GetInput(InputType::Move).Valid);
    hub->SetInputPreset(InputPreset::Orbit);
    EXPECT_EQ(hub->GetInputPresetCurrent(), game);
}

TEST_F(InputManagerTest, AHubWithoutAPresetSaysSoInsteadOfFillingNothing) {
    SceneObject* bare = SceneObject::Create("Bare");
    auto* lonely = bare->AddComponent<InputManager>();
    EXPECT_EQ(lonely->GetInputPresetCurrent(), nullptr);
    EXPECT_THROW(lonely->GameUpdate(), std::logic_error);
}

TEST_F(InputManagerTest, WithoutAHubOneIsMadeUnderTheCameraRoot) {
    // Destroy is deferred, so a frame has to pass before the old hub is gone and Instance has to
    // make another.
    Destroy(&hub->GetSceneObject());
    Frames(1);
    InputManager* made = InputManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSceneObject().Name(), "CameraInput");
    ASSERT_NE(made->GetTransform().Parent(), nullptr);
    EXPECT_EQ(made->GetTransform().Parent()->GetSceneObject().Name(), "GameCamera");
    // A second call must return the hub just made and not build another.
    EXPECT_EQ(InputManager::Instance(), made);
}

TEST(InputFilterTest, WeighsTheNewestSamplesByPowersOfTheCoefficient) {
    // Three samples are kept but the newest two are weighed, by 1 and 0.5, and the sum is divided
    // by 1.5. Places not yet filled count as zero, so the first sample yields 1 / 1.5 and not 1.
    InputFilter f(3, 0.5f);
    f.AddSample({1, 0});
    EXPECT_NEAR(f.GetValue().x, 1.0f / 1.5f, 1e-6f);
    f.AddSample({0, 1});
    EXPECT_NEAR(f.GetValue().x, 0.5f / 1.5f, 1e-6f);
    EXPECT_NEAR(f.GetValue().y, 1.0f / 1.5f, 1e-6f);
    f.AddSample({0, 0});
    EXPECT_NEAR(f.GetValue().y, 0.5f / 1.5f, 1e-6f);
    EXPECT_EQ(f.GetSamples().size(), 3u);
    // Samples are stored newest first, so the oldest of the three is at index 2.
    EXPECT_EQ(f.GetSamples()[2], Vector2(1, 0)) << "kept, not weighed";

    // Reset fills the stored samples but leaves the computed value as it was. The next sample
    // brings it up to date: (2 + 0.5 * 2) / 1.5 = 2.
    f.Reset({2, 2});
    EXPECT_NEAR(f.GetValue().y, 0.5f / 1.5f, 1e-6f) << "the value waits for a sample";
    f.AddSample({2, 2});
    EXPECT_EQ(f.GetValue(), Vector2(2, 2));

    // A coefficient of 1 makes a plain average of the nine weighed samples: one 14 and eight 5s
    // give 54 / 9 = 6.
    PositionFilter p(10, 1.0f);
    p.Reset({5, 0, 5});
    p.AddSample({14, 0, 5});
    EXPECT_NEAR(p.GetValue().x, 6.0f, 1e-5f);
    // With a single place there is no older sample to leave out, so the one sample is itself the
    // value.
    PositionFilter single(1, 0.5f);
    single.AddSample({1, 2, 3});
    EXPECT_EQ(single.GetValue(), Vector3(1, 2, 3));
}

}  // namespace
