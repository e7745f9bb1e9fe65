// The parameter store: reads by key and by mode, switches that glide, added modes and the JSON
// text that overrides and adds values.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/game/camera/config/ConfigFixture.h"

using namespace Engine;
using namespace Game::Character;
using Testing::ConfigTest;
using Testing::ResourceFolder;
using Testing::TestConfig;

namespace {

// --- Switching and gliding -------------------------------------------------------------------

TEST_F(ConfigTest, ASwitchGlidesRangesAndVectorsAlongTheEaseCurveAndTakesTheRestAtOnce) {
    // The built-in numbers used from here on: FOV is 60 in Default and 40 in Aim, and the switch
    // into Aim lasts 0.25 s. The callbacks are added before the switch, so the start event is
    // caught too.
    TestConfig& c = Make();
    ASSERT_EQ(c.GetCurrentMode(), "Default");
    std::vector<std::string> starts;
    std::vector<float> steps;
    c.TransitionStartCallback.Add(
        [&](const std::string& from, const std::string& to) { starts.push_back(from + ">" + to); });
    c.TransitCallback.Add([&](const std::string&, float t) { steps.push_back(t); });

    ASSERT_TRUE(c.SetCameraMode("Aim"));
    // With t = 0.125 / 0.25 = 0.5, the weight is t + t² - t³ = 0.625, not the 0.5 of a straight
    // line. FOV is therefore 60 - 20 * 0.625 = 47.5. A linear glide would show 50 and fail here.
    c.Step(0.125f);  // half of the 0.25 s transition: weight 0.5 + 0.25 - 0.125
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), 60.0f - 20.0f * 0.625f);
    EXPECT_FLOAT_EQ(c.GetVector3("Offset").y, 0.625f);
    EXPECT_FLOAT_EQ(c.GetVector2("Zone").y, 1.25f);
    // Kinds without an in-between hold the target at t = 0.5 already. Index 2 is the option
    // "Volumetric", which is read by name further down.
    EXPECT_TRUE(Current<BoolParam>(c, "Orthographic").value);
    EXPECT_EQ(Current<SelectionParam>(c, "Algorithm").index, 2);
    EXPECT_EQ(Current<StringParam>(c, "Tag").value, "Aimer");
    // The stored reads give the switch target straight away.
    EXPECT_TRUE(c.GetBool("Orthographic"));
    EXPECT_EQ(c.GetSelection("Algorithm"), "Volumetric");

    // The second step brings t to 1 and ends the glide; the third runs with no transition left.
    // Neither may add to steps, so the list holds the single 0.5 of the first step. Exact
    // comparison works because 0.125 / 0.25 has no rounding in binary.
    c.Step(0.125f);
    c.Step(0.125f);
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), 40.0f);
    EXPECT_EQ(starts, std::vector<std::string>{"Default>Aim"});
    EXPECT_EQ(steps, std::vector<float>{0.5f}) << "raised only while 0 < t < 1";
}

TEST_F(ConfigTest, SwitchingToTheCurrentOrAnUnknownModeChangesNothing) {
    TestConfig& c = Make();
    int starts = 0;
    c.TransitionStartCallback.Add([&](const std::string&, const std::string&) { ++starts; });
    ASSERT_TRUE(c.SetCameraMode("Aim"));
    // Half of the glide is done before the two refused switches. Had one of them restarted it from
    // the 47.5 shown, the next 0.125 s would end at 47.5 - 7.5 * 0.625 = 42.8125 instead of 40.
    c.Step(0.125f);
    EXPECT_FALSE(c.SetCameraMode("Aim"));
    EXPECT_FALSE(c.SetCameraMode("Sprint"));
    c.Step(0.125f);
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), 40.0f) << "the first transition was not restarted";
    // The start callback belongs to accepted switches: the two that return false leave the count
    // at 1.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(c.GetCurrentMode(), "Aim");
}

TEST_F(ConfigTest, ASecondSwitchWithinATransitionStartsFromTheValuesShown) {
    TestConfig& c = Make();
    c.SetCameraMode("Aim");
    c.Step(0.125f);
    // The value on show in mid-glide becomes the start of the way back. From 47.5 to 60 at weight
    // 0.625 gives 55.3125; starting from Aim's stored 40 would give 52.5, a visible jump.
    const float halfway = c.GetFloat("FOV");
    ASSERT_FLOAT_EQ(halfway, 47.5f);
    c.SetCameraMode("Default");
    c.Step(0.125f);
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), halfway + (60.0f - halfway) * 0.625f);
}

// A zero length used to divide zero by zero at frame time 0 and glide forever.
TEST_F(ConfigTest, AZeroTransitionSwitchesAtOnceEvenAtFrameTimeZero) {
    TestConfig& c = Make();
    // The length is set to zero in the store itself, before the switch. GetTransitionTime returns
    // progress from 0 to 1, not seconds, and a zero length counts as finished (1) even though no
    // switch has been made yet.
    c.Transitions["Aim"] = 0.0f;
    EXPECT_FLOAT_EQ(c.GetTransitionTime("Aim"), 1.0f);
    c.SetCameraMode("Aim");
    // A step of 0 s adds no time, so the values can arrive here just because a zero length counts
    // as complete.
    c.Step(0.0f);
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), 40.0f);
    EXPECT_FLOAT_EQ(c.GetVector2("Zone").x, 1.0f);
}

TEST_F(ConfigTest, TheStepRunsOnThePlatformsFrameTime) {
    TestConfig& c = Make();
    c.SetCameraMode("Aim");
    // GameUpdate takes its step from the world's time state, where Step is handed one. The same
    // 0.125 s must give the same 47.5 and a progress of 0.125 / 0.25 = 0.5.
    world.GetTimeState().deltaTime = 0.125f;
    c.GameUpdate();
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), 47.5f);
    EXPECT_FLOAT_EQ(c.GetTransitionTime("Aim"), 0.5f);
}

// --- Reads and writes ------------------------------------------------------------------------

TEST_F(ConfigTest, ReadsByModeFallBackForMissingModesKeysAndKinds) {
    TestConfig& c = Make();
    EXPECT_FLOAT_EQ(c.GetFloat("Aim", "FOV"), 40.0f);
    EXPECT_FLOAT_EQ(c.GetFloatMin("Aim", "FOV"), 20.0f);
    EXPECT_FLOAT_EQ(c.GetFloatMax("Aim", "FOV"), 100.0f);
    // The three pairs are a missing key, a missing mode and a key of another kind (Tag is a
    // String). By-mode reads answer them alike: -1 for numbers, false, zero vectors, and a null
    // pointer for a selection. Callers must check that pointer before following it.
    for (auto [mode, key] :
         {std::pair{"Aim", "Nope"}, std::pair{"Nope", "FOV"}, std::pair{"Aim", "Tag"}}) {
        EXPECT_EQ(c.GetFloat(mode, key), -1.0f) << mode << " " << key;
        EXPECT_EQ(c.GetFloatMin(mode, key), -1.0f);
        EXPECT_EQ(c.GetFloatMax(mode, key), -1.0f);
        EXPECT_FALSE(c.GetBool(mode, key));
        EXPECT_EQ(c.GetVector3(mode, key), Vector3(0.0f));
        EXPECT_EQ(c.GetVector2(mode, key), Vector2(0.0f));
        EXPECT_EQ(c.GetSelection(mode, key), nullptr);
    }
    // FOV exists but is a Range, so the text read gives null too. The next two lines follow the
    // pointer because mode, key and kind match.
    EXPECT_EQ(c.GetString("Aim", "FOV"), nullptr);
    EXPECT_EQ(*c.GetString("Aim", "Tag"), "Aimer");
    EXPECT_EQ(*c.GetSelection("Aim", "Algorithm"), "Volumetric");
}

TEST_F(ConfigTest, SettersChangeTheStoredSetOnlyAndIgnoreWhatIsMissing) {
    TestConfig& c = Make();
    // 500 lies far above the limit of 100. A setter stores it as given, unlike the JSON text,
    // whose out-of-range values are held to the limits.
    c.SetFloat("Aim", "FOV", 500.0f);
    EXPECT_FLOAT_EQ(c.GetFloat("Aim", "FOV"), 500.0f) << "no clamping to the range";
    c.SetSelection("Aim", "Algorithm", "Spherical");
    EXPECT_EQ(*c.GetSelection("Aim", "Algorithm"), "Spherical");
    // "Cubic" is not among the options, so the earlier choice stays. The overload below takes an
    // index instead of a name, and 0 is "Simple".
    c.SetSelection("Aim", "Algorithm", "Cubic");
    EXPECT_EQ(*c.GetSelection("Aim", "Algorithm"), "Spherical") << "an unknown option";
    c.SetSelection("Aim", "Algorithm", 0);
    EXPECT_EQ(*c.GetSelection("Aim", "Algorithm"), "Simple");
    c.SetBool("Aim", "Orthographic", false);
    c.SetVector3("Aim", "Offset", {1, 2, 3});
    c.SetVector2("Aim", "Zone", {4, 5});
    c.SetString("Aim", "Tag", "Other");
    EXPECT_FALSE(c.GetBool("Aim", "Orthographic"));
    EXPECT_EQ(c.GetVector3("Aim", "Offset"), Vector3(1, 2, 3));
    EXPECT_EQ(c.GetVector2("Aim", "Zone"), Vector2(4, 5));
    EXPECT_EQ(*c.GetString("Aim", "Tag"), "Other");
    // A missing mode, a missing key and a wrong kind in turn: the write is dropped without
    // throwing and without creating an entry of that name.
    c.SetFloat("Nope", "FOV", 1.0f);
    c.SetFloat("Aim", "Nope", 1.0f);
    c.SetFloat("Aim", "Tag", 1.0f);
    EXPECT_EQ(*c.GetString("Aim", "Tag"), "Other");
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), 60.0f) << "the current values wait for a transition";
    c.SetCameraMode("Aim");
    // One second is well past the 0.25 s length, so the glide ends on the stored value. The 500
    // arrives unclamped in the current set as well.
    c.Step(1.0f);
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), 500.0f);
}

// Reads by key alone are strict where reads by mode fall back: a wrong name or kind throws
// std::logic_error. IsFloat and IsBool are the way to ask first, as they return false for a
// missing key instead of throwing.
TEST_F(ConfigTest, KeyReadsOfAMissingKeyOrAnotherKindAreAProgrammingError) {
    TestConfig& c = Make();
    EXPECT_THROW(c.GetFloat("Nope"), std::logic_error);
    EXPECT_THROW(c.GetFloat("Tag"), std::logic_error);
    EXPECT_THROW(c.GetBool("FOV"), std::logic_error);
    EXPECT_TRUE(c.IsFloat("FOV"));
    EXPECT_FALSE(c.IsFloat("Nope"));
    EXPECT_TRUE(c.IsBool("Orthographic"));
    EXPECT_FALSE(c.IsBool("Nope"));
    EXPECT_FLOAT_EQ(c.GetFloatMin("FOV"), 20.0f);
    EXPECT_FLOAT_EQ(c.GetFloatMax("FOV"), 100.0f);
    EXPECT_EQ(c.GetVector3Direct("Offset"), Vector3(0.0f));
    EXPECT_EQ(c.GetString("Tag"), "Player");
}

TEST_F(ConfigTest, AnAddedModeCopiesDefaultWithItsOptionsAndADeletedOneIsGone) {
    TestConfig& c = Make();
    // Default is changed before the mode is added, so the new mode has to copy the stored choice
    // as it stands now.
    c.SetSelection("Default", "Algorithm", 1);
    c.AddMode("Sprint");
    EXPECT_EQ(*c.GetSelection("Sprint", "Algorithm"), *c.GetSelection("Default", "Algorithm"));
    EXPECT_FLOAT_EQ(*c.Transitions.Find("Sprint"), 0.25f);
    EXPECT_EQ(c.Params.Find("Sprint")->Count(), c.Params.Find("Default")->Count());
    // Writing to the copy and reading Default back shows that the parameters are cloned. With
    // shared objects, Default would read 70 too.
    c.SetFloat("Sprint", "FOV", 70.0f);
    EXPECT_FLOAT_EQ(c.GetFloat("Default", "FOV"), 60.0f) << "a copy, not shared";
    // Index 2 is Sprint, after Default and Aim. Deleting it would leave the index past the end, so
    // DeleteMode puts it back to 0. The mode must also leave both Params and Transitions.
    c.ModeIndex = 2;
    c.DeleteMode("Sprint");
    EXPECT_FALSE(c.Params.Contains("Sprint"));
    EXPECT_FALSE(c.Transitions.Contains("Sprint"));
    EXPECT_EQ(c.ModeIndex, 0);
    EXPECT_FALSE(c.SetCameraMode("Sprint"));
}

// --- The text --------------------------------------------------------------------------------

TEST_F(ConfigTest, ATextNamingOneValueChangesThatValueOnly) {
    TestConfig& plain = Make();
    TestConfig& c = Make(R"({"Aim": {"FOV": ["Range", 45, 20, 100]}})");
    EXPECT_FLOAT_EQ(c.GetFloat("Aim", "FOV"), 45.0f);
    // Putting the one changed value back to its built-in 40 should make the two stores equal.
    // Comparing the whole written text then covers the other keys and modes without naming them.
    c.SetFloat("Aim", "FOV", 40.0f);
    EXPECT_EQ(c.SerializeText(), plain.SerializeText()) << "nothing else differs";
    EXPECT_EQ(log.Count(LogLevel::Warning, "Camera configuration"), 0);
}

TEST_F(ConfigTest, ATextAddsModesWithTheirTransitionsAndFillsTheKeysTheyLeaveOut) {
    TestConfig& c = Make(R"({"Glide": {"Zone": ["Vector2", 3, 4], "FOV": ["Range", 80, 20, 100]},
                             "Hover": {"Tag": ["String", "Hoverer"]},
                             "Transitions": {"Glide": 1.5}})");
    // Default and Aim come first, then the text's modes in the order written. "Transitions" is a
    // table of lengths and must not turn into a fifth mode.
    ASSERT_EQ(c.Params.Count(), 4u);
    EXPECT_EQ(c.Params.At(2).first, "Glide");
    EXPECT_EQ(c.Params.At(3).first, "Hover");
    EXPECT_FLOAT_EQ(*c.Transitions.Find("Glide"), 1.5f);
    EXPECT_FLOAT_EQ(*c.Transitions.Find("Hover"), 0.25f) << "a mode without a length gets one";
    const Config::ParamSet& glide = *c.Params.Find("Glide");
    const Config::ParamSet& defaults = *c.Params.Find("Default");
    // Glide names two keys, Zone before FOV, yet ends up with the full set in Default's order.
    // Missing keys are filled from Default.
    ASSERT_EQ(glide.Count(), defaults.Count());
    for (size_t i = 0; i < glide.Count(); ++i)
        EXPECT_EQ(glide.At(i).first, defaults.At(i).first) << "in the order of Default";
    EXPECT_EQ(c.GetVector2("Glide", "Zone"), Vector2(3, 4));
    EXPECT_EQ(*c.GetString("Glide", "Tag"), "Player");
    EXPECT_FLOAT_EQ(c.GetFloat("Hover", "FOV"), 60.0f);

    // The glide reads every key of the new mode.
    ASSERT_TRUE(c.SetCameraMode("Hover"));
    c.Step(1.0f);
    EXPECT_EQ(Current<StringParam>(c, "Tag").value, "Hoverer");
    ASSERT_TRUE(c.SetCameraMode("Glide"));
    // Glide's own length counts: 0.75 / 1.5 = 0.5, so the weight is 0.625 and FOV is 60 + 12.5 =
    // 72.5. The start is 60 because Hover took its FOV from Default.
    c.Step(0.75f);
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), 60.0f + 20.0f * 0.625f);
}

// A value outside its own range would reach the view as it stands (a field of view of 0 makes
// no picture): it is held to the range, with one warning naming the text and the key. A range
// whose ends cross is no range and is skipped.
TEST_F(ConfigTest, ARangeValueOutsideItsLimitsIsHeldToThem) {
    // A null warning means the entry must pass in silence. The read value is what Aim's FOV holds
    // after loading.
    struct Case {
        const char* entry;
        float read;
        const char* warning;
    };
    // The limits themselves are allowed, so 20 in [20, 100] raises no warning. With crossed ends
    // there is nothing to hold the value to, so the whole entry is dropped and the built-in 40
    // remains, not the 50 of the text.
    const Case cases[] = {
        {R"(["Range", 0, 20, 100])", 20.0f, R"(key "FOV": 0 lies outside its range [20, 100])"},
        {R"(["Range", 1000, 20, 100])", 100.0f, R"(key "FOV": 1000 lies outside its range)"},
        {R"(["Range", 20, 20, 100])", 20.0f, nullptr},
        {R"(["Range", 50, 100, 20])", 40.0f, R"(key "FOV": its min lies above its max)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The cases share one log; without clearing it, warnings from earlier rounds would add to
        // the counts below.
        log.Clear();
        TestConfig& config = Make(std::string(R"({"Aim": {"FOV": )") + c.entry + "}}");
        EXPECT_FLOAT_EQ(config.GetFloat("Aim", "FOV"), c.read);
        // The first count bounds the total for this text, the second pins the wording, so an extra
        // warning of another kind fails as well.
        EXPECT_EQ(log.Count(LogLevel::Warning, "Camera configuration Config/TestConfig"),
                  c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1);
        }
    }
}

// The text is one key with its value, spliced into the Aim map behind a valid Zone entry. The name
// becomes the test's suffix, so it must be unique and made of characters gtest accepts.
struct SkippedEntry {
    const char* name;
    const char* text;
    const char* warning;
};

class SkippedEntryTest : public ConfigTest, public ::testing::WithParamInterface<SkippedEntry> {};

// Entries that do not fit the built-in keys are dropped one by one with a warning; the rest of
// the text still counts.
TEST_P(SkippedEntryTest, IsWarnedAboutAndTheRestIsRead) {
    TestConfig& c =
        Make(std::string(R"({"Aim": {"Zone": ["Vector2", 7, 8], )") + GetParam().text + "}}");
    // Exactly one warning in total, and it is the expected one. Zone reads 7, 8 from the same map,
    // which shows that a bad neighbour does not discard the mode.
    EXPECT_EQ(log.Count(LogLevel::Warning, GetParam().warning), 1) << GetParam().text;
    EXPECT_EQ(log.Count(LogLevel::Warning, "Camera configuration Config/TestConfig"), 1);
    EXPECT_EQ(c.GetVector2("Aim", "Zone"), Vector2(7, 8));
    EXPECT_FLOAT_EQ(c.GetFloat("Aim", "FOV"), 40.0f);
    EXPECT_EQ(*c.GetSelection("Aim", "Algorithm"), "Volumetric");
    // Gliding into the mode reads its parameters by kind, so a wrong kind that slipped into the
    // set would show up here.
    c.SetCameraMode("Aim");
    c.Step(1.0f);
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), 40.0f);
}

// A Range lists value, min and max; a Selection lists the index and then its options, so index 3
// with two options fails. The number 1e30 is finite but beyond the accepted size. In the last case
// -5 does lie within [-10, 100]; it is refused because the built-in minimum of 20 is not negative.
INSTANTIATE_TEST_SUITE_P(
    Entries, SkippedEntryTest,
    ::testing::Values(
        SkippedEntry{"ABoolForARange", R"("FOV": ["Bool", true])",
                     R"(mode "Aim" key "FOV" is a Bool here but a Range in the built-in values)"},
        SkippedEntry{"AnUnknownKind", R"("FOV": ["Cone", 1])",
                     R"(mode "Aim" key "FOV" names no parameter kind "Cone")"},
        SkippedEntry{"NotAList", R"("FOV": 45)", R"(mode "Aim" key "FOV" is not a parameter list)"},
        SkippedEntry{"ARangeTooShort", R"("FOV": ["Range", 45, 20])",
                     R"(the values do not make a Range)"},
        SkippedEntry{"AWordInARange", R"("FOV": ["Range", "wide", 20, 100])",
                     R"(the values do not make a Range)"},
        SkippedEntry{"ABadSelection", R"("Algorithm": ["Selection", 3, "Simple", "Spherical"])",
                     R"(key "Algorithm": the values do not make a Selection)"},
        SkippedEntry{"NotAParameterOfTheSet", R"("Speed": ["Range", 1, 0, 2])",
                     R"(mode "Aim" key "Speed" is not a parameter of TestConfig)"},
        SkippedEntry{"AnOffsetOf1e30", R"("Offset": ["Vector3", 0, 1e30, 0])",
                     R"(mode "Aim" key "Offset": a number beyond -100000 to 100000; skipped)"},
        SkippedEntry{"ARangeWithItsMinAboveItsMax", R"("FOV": ["Range", 45, 100, 20])",
                     R"(mode "Aim" key "FOV": its min lies above its max; skipped)"},
        SkippedEntry{"ANegativeRangeWhereTheBuiltInIsNot", R"("FOV": ["Range", -5, -10, 100])",
                     R"(mode "Aim" key "FOV": below 0 where the built-in range is not; skipped)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new mode cannot bring a key of another kind either: the glide would read the wrong kind.
TEST_F(ConfigTest, ANewModeWithAKeyOfAnotherKindKeepsTheDefaultOne) {
    // The mode itself is kept: its FOV of 80 is taken, while Tag falls back to Default's "Player".
    TestConfig& c =
        Make(R"({"Glide": {"Tag": ["Range", 1, 0, 2], "FOV": ["Range", 80, 20, 100]}})");
    EXPECT_TRUE(log.Contains(R"(mode "Glide" key "Tag" is a Range here but a String)"));
    EXPECT_EQ(*c.GetString("Glide", "Tag"), "Player");
    c.SetCameraMode("Glide");
    c.Step(1.0f);
    EXPECT_FLOAT_EQ(c.GetFloat("FOV"), 80.0f);
}

// Here the whole text is turned down, in contrast to SkippedEntry, where a single key is dropped.
struct RefusedText {
    const char* name;
    const char* text;
    const char* warning;  // empty: refused without a word
};

class RefusedTextTest : public ConfigTest, public ::testing::WithParamInterface<RefusedText> {};

// Comparing the written texts covers modes, values and transition lengths at once, so a text
// applied in part before its error was found would fail.
TEST_P(RefusedTextTest, LeavesTheBuiltInValues) {
    TestConfig& plain = Make();
    TestConfig& c = Make(GetParam().text);
    EXPECT_EQ(c.SerializeText(), plain.SerializeText());
    EXPECT_EQ(c.GetCurrentMode(), "Default");
    if (*GetParam().warning) {
        EXPECT_EQ(
            log.Count(LogLevel::Warning,
                      std::string("Camera configuration Config/TestConfig: ") + GetParam().warning),
            1)
            << GetParam().text;
    }
}

// NaN and Infinity get through the parser and are refused as not finite, while 1e999 already fails
// in parsing. Two cases pair the error with something else: a valid Zone ahead of the Infinity,
// and a transition of -1 beside the list. Neither may leave a trace.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedTextTest,
    ::testing::Values(
        RefusedText{"CutShort", R"({"Aim": {"FOV": ["Range", 45, 20, 100])", "not JSON"},
        RefusedText{"NotJsonAtAll", "Aim: FOV 45", "not JSON"},
        RefusedText{"NotANumber", R"({"Aim": {"FOV": ["Range", NaN, 20, 100]}})",
                    "a number is not finite"},
        RefusedText{
            "AnInfiniteNumber",
            R"({"Aim": {"Zone": ["Vector2", 1, 2]}, "Default": {"FOV": ["Range", 45, 20, Infinity]}})",
            "a number is not finite"},
        RefusedText{"ANumberTooLarge", R"({"Aim": {"FOV": ["Range", 1e999, 20, 100]}})",
                    "not JSON"},
        RefusedText{"AListOfModes", R"([{"Aim": {"FOV": ["Range", 45, 20, 100]}}])",
                    "not a map of modes"},
        RefusedText{"AModeThatIsAList", R"({"Aim": [1, 2], "Transitions": {"Aim": -1}})",
                    "member \"Aim\" is not a map"},
        RefusedText{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, ValuesWrittenWithTheirKindReadAsWell) {
    // The "$type" members are skipped rather than taken for modes or keys, "$values" stands for
    // the list and "$content" for the number. Orthographic is true in the built-in Aim, so reading
    // false shows that the 0 was converted and not dropped.
    TestConfig& c = Make(R"({"$type": "Modes", "Aim": {"$type": "Set",
        "FOV": {"$type": "List", "$values": ["Range", {"$type": "System.Single", "$content": 45.0}, 20, 100]},
        "Orthographic": ["Bool", 0], "Tag": ["String", 12]}})");
    EXPECT_FLOAT_EQ(c.GetFloat("Aim", "FOV"), 45.0f);
    EXPECT_FALSE(c.GetBool("Aim", "Orthographic")) << "any value converts to a flag";
    EXPECT_EQ(*c.GetString("Aim", "Tag"), "12") << "and to a text";
    EXPECT_EQ(log.Count(LogLevel::Warning, "Camera configuration"), 0);
}

TEST_F(ConfigTest, TheWrittenTextReadsBackAsTheSameSets) {
    ResourceFolder folder;
    TestConfig& c = Make();
    // Sprint is not built in, so the second store can get it from the file alone. The values try
    // the writer: a quote to escape, letters outside ASCII, and floats such as 0.1 that have no
    // exact binary form.
    c.AddMode("Sprint");
    c.SetFloat("Sprint", "FOV", 72.5f);
    c.SetSelection("Sprint", "Algorithm", 1);
    c.SetString("Sprint", "Tag", "Quote \" and ünïcode");
    c.SetVector3("Sprint", "Offset", {0.1f, -2.5f, 1e-3f});
    c.Transitions["Sprint"] = 0.6f;
    c.Serialize(c.DefaultConfigPath());

    // Made after the file is written, this store loads it on creation. Equal texts mean that
    // values, options and the order of modes and keys survived.
    TestConfig& again = Make();
    EXPECT_EQ(again.SerializeText(), c.SerializeText());
    EXPECT_FLOAT_EQ(*again.Transitions.Find("Sprint"), 0.6f);
    EXPECT_EQ(*again.GetString("Sprint", "Tag"), "Quote \" and ünïcode");
}

// The text lives at "Config/" + the class name in the resource folder; a resource set in the
// scene serves when there is no file.
TEST_F(ConfigTest, TheTextIsFoundByTheClassName) {
    ResourceFolder folder;
    const std::string path =
        folder.Write("TestConfig", R"({"Default": {"FOV": ["Range", 65, 20, 100]}})");
    EXPECT_EQ(Make().DefaultConfigPath(), path);
    // The text is applied before the current values are first filled, so Default's 65 shows
    // without a switch or a step.
    EXPECT_FLOAT_EQ(Make().GetFloat("FOV"), 65.0f);
    // The sources are tried in turn: with the file gone the scene's resource gives 70, and with
    // neither the built-in 60 returns. A store is made anew for each read, since the text is taken
    // in at creation.
    std::filesystem::remove(path);
    EXPECT_FLOAT_EQ(Make(R"({"Default": {"FOV": ["Range", 70, 20, 100]}})").GetFloat("FOV"), 70.0f);
    EXPECT_FLOAT_EQ(Make().GetFloat("FOV"), 60.0f);
}

}  // namespace
