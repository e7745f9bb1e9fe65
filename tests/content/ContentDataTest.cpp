// The start-up scenes' data files: the shipped ones are whole, and a bad one is refused with a
// message naming the file and the field.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/audio/PointSoundTable.h"
#include "content/scenes/GameCamera.h"
#include "content/scenes/GameCityBlock.h"
#include "content/scenes/GameCombat.h"
#include "content/scenes/GameHud.h"
#include "content/scenes/GameNpcWeapons.h"
#include "content/scenes/GamePlayer.h"
#include "content/scenes/GamePowers.h"
#include "content/scenes/GameVehicles.h"
#include "content/scenes/GameWeapons.h"
#include "content/scenes/MenuSettings.h"
#include "content/scenes/PerformanceDetectingScene.h"
#include "content/scenes/QualityLevels.h"
#include "content/scenes/VehicleTuning.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/core/util/SelectiveStringTagsContainer.h"
#include "game/vehicles/DrivableCar.h"

namespace {

using Game::GlobalComponent::TypeOfSound;

// One bad value of a good file: the field as refusal messages name it ("clips[0].type"), and
// the value put there; a null value takes the field out.
struct BadValue {
    // Goes into the trace of a failing case, so the report tells which value was accepted or
    // wrongly reported.
    const char* what;
    // Serves twice: PlaceOf turns it into the place to change, and the refusal message must quote
    // it letter for letter.
    const char* field;
    nlohmann::json value;
};

// The field's place in the document as a JSON pointer: "clips[0].type" becomes the pointer of
// the clips array's element 0 and its "type".
nlohmann::json::json_pointer PlaceOf(const std::string& field) {
    // Both '.' and '[' become a slash and ']' is dropped, so "kinds.Car.paints[1][2]" gives
    // "/kinds/Car/paints/1/2". Names must hold no '/' or '~', which have a meaning of their own in
    // a JSON pointer.
    std::string pointer = "/";
    for (char ch : field) {
        if (ch == ']') continue;
        pointer += ch == '.' || ch == '[' ? '/' : ch;
    }
    return nlohmann::json::json_pointer(pointer);
}

// Each bad value, put into a copy of the good file, is refused with a message naming the file
// and the field.
template <typename Read, size_t N>
void ExpectEachRefused(const nlohmann::json& good, const BadValue (&cases)[N],
                       const std::string& source, Read read) {
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy, so one bad value can't hide behind the one before
        // it.
        nlohmann::json bad = good;
        const nlohmann::json::json_pointer place = PlaceOf(c.field);
        // Taking a field out goes through at(), which throws if the parent isn't there, and erases
        // by name, so a null case must name a member of an object and not an array element.
        // Putting a value in uses operator[], which adds a missing member; that is how cases such
        // as "clips[0].template" and "kinds.Boat" bring in a field the good file lacks.
        if (c.value.is_null())
            bad.at(place.parent_pointer()).erase(place.back());
        else
            bad[place] = c.value;
        // The message has to be looked at, so EXPECT_THROW wouldn't do. Only DataError is caught
        // here: an exception of another type leaves the helper and fails the test.
        try {
            read(bad, source);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::DataError& e) {
            const std::string message = e.what();
            // The closing quote is part of the search, so a message about 'clips' doesn't pass for
            // one about 'clips[0].type'.
            EXPECT_NE(message.find(source + ": field '" + c.field + "'"), std::string::npos)
                << message;
        }
    }
}

// The shared ground of the data tests. Googletest builds a new fixture for each test, so each gets
// a world of its own, and the content is registered in it before the body runs. The bodies then
// read shipped files through the content readers and hand altered copies to ExpectEachRefused.
class ContentDataTest : public ::testing::Test {
protected:
    void SetUp() override { Content::RegisterAll(); }
    Engine::World world;  // template look-ups need one
};

TEST_F(ContentDataTest, TheShippedPointSoundTableHasAClipForEveryKindAndTheQuestFailure) {
    const Content::Audio::PointSoundTable table =
        Content::Audio::LoadPointSoundTable(Content::DataFile("point_sounds.json"));
    // Collects the kinds the table covers, to be held against the enum's own member list below. A
    // kind added to the enum without a clip then fails here by name; None is the one member that
    // needs no clip.
    std::set<TypeOfSound> kinds;
    bool questFailed = false;
    for (const auto& e : table.entries) {
        kinds.insert(e.type);
        questFailed = questFailed || e.name == "QwestFailed";
    }
    for (const auto& m : Game::GlobalComponent::KindOf<TypeOfSound>::Members)
        EXPECT_TRUE(m.Value == TypeOfSound::None || kinds.count(m.Value)) << m.Name;
    EXPECT_TRUE(questFailed);
    // The table only names its clips; this step turns the entries into configs with real clips.
    // The ASSERT comes first because the length is read through the clip pointer.
    for (const auto& c : Content::Audio::ClipConfigs(table)) {
        ASSERT_TRUE(c.clip) << c.name;
        EXPECT_GT(c.clip->Length(), 0.0f);
    }
}

TEST_F(ContentDataTest, ABadPointSoundTableIsRefusedNamingTheField) {
    // A smallest good table, written here so that the cases don't depend on the shipped one. It
    // has no "template" field, so that case adds one.
    const nlohmann::json good = {
        {"volume", 1.0},
        {"clips",
         {{{"name", "Boom"}, {"type", "Explosion"}, {"clip", "Explosion"}, {"volume", 1.0}}}}};
    const BadValue cases[] = {
        {"an unknown kind", "clips[0].type", "Boom"},
        {"an unknown clip", "clips[0].clip", "Nothing"},
        {"a negative volume", "clips[0].volume", -1.0},
        {"a volume that is text", "clips[0].volume", "loud"},
        {"a missing name", "clips[0].name", nullptr},
        {"an unknown template", "clips[0].template", "Nowhere"},
        {"no list", "clips", nullptr},
    };
    ExpectEachRefused(good, cases, "sounds.json",
                      [](const nlohmann::json& j, const std::string& src) {
                          Content::Audio::ReadPointSoundTable(j, src);
                      });
}

// Every mark type a quest task may ask for has its look, and so has the quest's own mark.
TEST_F(ContentDataTest, TheMarkListLooksEveryMarkTypeAndABadOneIsRefusedNamingTheField) {
    // The raw JSON is kept beside the parsed list because the bad cases below are altered copies
    // of the shipped file.
    const nlohmann::json file = Engine::Json::LoadFile(Content::DataFile("marks.json"));
    const auto list = Content::Scenes::ReadMarkList(file, "marks.json");
    // The types come from the tag container and not from the file, so a type added there without a
    // look in marks.json is caught. A type that isn't listed gives null, which is why the ASSERT
    // stands before the icon is read.
    for (std::string_view type : SelectiveStringTagsContainer::MarkType) {
        const MarkDetails* d = list->GetMarkByType(type);
        ASSERT_NE(d, nullptr) << type;
        EXPECT_NE(d->icon, nullptr) << type;
    }
    EXPECT_NE(list->GetMarkByType(Content::Scenes::QuestMarkType), nullptr);

    // For the type listed twice, it is the entry that was changed, marks[1], that the message must
    // name. The braces become JSON arrays, so {1, 1, 1} is a colour that lacks its fourth channel.
    const BadValue cases[] = {
        {"an unknown picture", "marks[0].icon", "Balloon"},
        {"a type listed twice", "marks[1].type", "Quest"},
        {"a colour of three", "marks[0].color", {1, 1, 1}},
        {"a colour above 1", "marks[0].color", {1, 2, 1, 1}},
        {"a flat scale", "marks[0].scale", {1, 0, 1}},
        {"an offset of one", "marks[0].offset", {1}},
        {"a negative hide distance", "marks[0].hideDistance", -1},
        {"a missing type", "marks[0].type", nullptr},
        {"no list", "marks", nullptr},
    };
    ExpectEachRefused(file, cases, "marks.json",
                      [](const nlohmann::json& j, const std::string& src) {
                          Content::Scenes::ReadMarkList(j, src);
                      });
}

TEST_F(ContentDataTest, TheMenuSettingsAreWholeAndABadFileIsRefusedNamingTheField) {
    const nlohmann::json file = Engine::Json::LoadFile(Content::DataFile("menu.json"));
    const Content::Scenes::MenuSettings s = Content::Scenes::ReadMenuSettings(file, "menu.json");
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(s.privacyPolicyLink.rfind("https://", 0), 0u);
    EXPECT_FALSE(s.versionKey.empty());
    EXPECT_GT(s.levelsCount, 0);
    EXPECT_FALSE(s.socialLinks.empty());

    // The link cases cover both ends: one has the wrong scheme, the other the right scheme but a
    // blank inside. The level count of 500 is a proper number, so it takes an upper limit to
    // refuse it.
    const BadValue cases[] = {
        {"a link that is no web link", "links.privacyPolicy", "ftp://overcity.example/privacy"},
        {"a social link with a blank", "links.social[0].url", "https://a b"},
        {"too many levels", "levels.count", 500},
        {"a work flag that is text", "storedData.work", "yes"},
        {"a negative delay", "sceneLoader.delay", -1},
    };
    ExpectEachRefused(file, cases, "menu.json",
                      [](const nlohmann::json& j, const std::string& src) {
                          Content::Scenes::ReadMenuSettings(j, src);
                      });
}

TEST_F(ContentDataTest, TheHerosTuningIsWholeAndABadFileIsRefusedNamingTheField) {
    const nlohmann::json file =
        Engine::Json::LoadFile(Content::DataFile(Content::Scenes::HeroMovementFile));
    // The second argument is just the name to put into messages; the data came from
    // HeroMovementFile.
    const Content::Scenes::HeroTuning t = Content::Scenes::ReadHeroTuning(file, "hero.json");
    // Default member values, as the hero has them when no file is read. A changed number has to be
    // changed in both places, or one of the comparisons below fails.
    const Content::Scenes::HeroTuning defaults;
    // The file says what the defaults say, so a hero built without it plays the same.
    EXPECT_FLOAT_EQ(t.height, defaults.height);
    EXPECT_FLOAT_EQ(t.radius, defaults.radius);
    EXPECT_FLOAT_EQ(t.mass, defaults.mass);
    EXPECT_EQ(t.groundLayers, defaults.groundLayers);
    EXPECT_EQ(t.wallLayers, defaults.wallLayers);
    EXPECT_FLOAT_EQ(t.sensorRayStart, defaults.sensorRayStart);
    EXPECT_FLOAT_EQ(t.sensorRayLength, defaults.sensorRayLength);
    EXPECT_FLOAT_EQ(t.wallSensorLower, defaults.wallSensorLower);
    EXPECT_FLOAT_EQ(t.wallSensorUpper, defaults.wallSensorUpper);
    EXPECT_FLOAT_EQ(t.climbSmoothingLow, defaults.climbSmoothingLow);
    EXPECT_FLOAT_EQ(t.climbSmoothingMedium, defaults.climbSmoothingMedium);
    EXPECT_EQ(t.climbWalls, defaults.climbWalls);
    EXPECT_EQ(t.superFly, defaults.superFly);
    EXPECT_FLOAT_EQ(t.glideMinHeight, defaults.glideMinHeight);
    EXPECT_FLOAT_EQ(t.flySpeed, defaults.flySpeed);
    EXPECT_FLOAT_EQ(t.flySprintSpeed, defaults.flySprintSpeed);
    EXPECT_EQ(t.rope, defaults.rope);
    EXPECT_FLOAT_EQ(t.ropeReach, defaults.ropeReach);
    EXPECT_FLOAT_EQ(t.ropeLongestReach, defaults.ropeLongestReach);
    EXPECT_FLOAT_EQ(t.ropeStaminaCost, defaults.ropeStaminaCost);
    EXPECT_EQ(t.ropeDragLayers, defaults.ropeDragLayers);
    EXPECT_EQ(t.ropeStopLayers, defaults.ropeStopLayers);

    // Measured values are objects with a value and a unit, so there are cases for a wrong unit, a
    // missing value and a whole pair replaced. Some cases are wrong only next to another field,
    // such as the upper feeler at 0.5 m or the rope's longest reach of 50 m. The huge numbers
    // still fit a float, 3e38 being just under its limit of about 3.4e38, so a test for infinity
    // wouldn't catch them; likewise 1e-30 is above zero and still has to be refused.
    const BadValue cases[] = {
        {"a height in feet", "body.height.unit", "ft"},
        {"no mass", "body.mass.value", nullptr},
        {"a radius wider than the height", "body.radius", {{"value", 1.0}, {"unit", "m"}}},
        {"a layer that does not exist", "groundLayers[1]", "Pavements"},
        {"a ray of no length", "surfaceSensor.rayLength.value", 0},
        {"the upper feeler under the lower",
         "wallSensors.upperRayHeight",
         {{"value", 0.5}, {"unit", "m"}}},
        {"a smoothing in seconds", "obstacleClimbSmoothing.low.unit", "s"},
        {"a negative friction", "friction.moving", -0.5},
        {"a switch that is text", "climbWalls", "yes"},
        {"a flight speed in km/h", "flight.speed.unit", "km/h"},
        {"a glide with no drop", "flight.glideMinHeight.value", 0},
        {"a rope's longest reach under its reach",
         "rope.longestReach",
         {{"value", 50}, {"unit", "m"}}},
        {"a negative shot cost", "rope.staminaCost.value", -1},
        {"a drag layer that does not exist", "rope.dragLayers[0]", "Cars"},
        {"a height of 1e30", "body.height.value", 1e30},
        {"a mass of 3e38", "body.mass.value", 3e38},
        {"a radius of 1e-30", "body.radius.value", 1e-30},
        {"a flight speed of 1e30", "flight.speed.value", 1e30},
        {"a friction of 1e30", "friction.standing", 1e30},
    };
    ExpectEachRefused(file, cases, "hero.json",
                      [](const nlohmann::json& j, const std::string& src) {
                          Content::Scenes::ReadHeroTuning(j, src);
                      });
    // A file that can't be read leaves the hero its defaults, and says so.
    Engine::LogCapture log;
    // Unlike ReadHeroTuning, which throws, the loader answers a missing file with the defaults and
    // one error in the log. The capture is set up before the call so that it sees that error.
    const Content::Scenes::HeroTuning missing =
        Content::Scenes::LoadHeroTuning(Content::DataFile("no_such_hero.json"));
    EXPECT_FLOAT_EQ(missing.mass, defaults.mass);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "default tuning"), 1);
}

TEST_F(ContentDataTest, TheFactionTableIsWholeAndABadOneIsRefusedNamingTheField) {
    using Game::Character::CharacterController::Faction;
    using Game::Character::CharacterController::Relations;
    const nlohmann::json file = Engine::Json::LoadFile(Content::DataFile("factions.json"));
    const Content::Scenes::FactionTable t =
        Content::Scenes::ReadFactionTable(file, "factions.json");
    // One matching row is enough: once true, the flag stays true through the rest of the rows. The
    // row must pair civilians with the police and call them friendly.
    bool policeProtectCivilians = false;
    for (const auto& r : t.npcRelations)
        policeProtectCivilians =
            policeProtectCivilians || (r.Matches(Faction::Civilian, Faction::Police) &&
                                       r.TheirRelations == Relations::Friendly);
    EXPECT_TRUE(policeProtectCivilians) << "hurting a civilian must be a crime";
    EXPECT_FALSE(t.playerDefaults.empty());

    // The unknown names are put in as proper strings, so the readers must check them against the
    // enums and not just test the type. The -1e30 is a valid number that only a range limit can
    // refuse.
    const BadValue cases[] = {
        {"an unknown faction", "npcRelations[0].first", "Pirates"},
        {"an unknown relation", "npcRelations[0].relations", "Cold"},
        {"a value that is text", "playerDefaults[0].value", "low"},
        {"a missing faction", "playerDefaults[0].faction", nullptr},
        {"no table", "npcRelations", nullptr},
        {"a relation of -1e30", "playerDefaults[0].value", -1e30},
    };
    ExpectEachRefused(file, cases, "factions.json",
                      [](const nlohmann::json& j, const std::string& src) {
                          Content::Scenes::ReadFactionTable(j, src);
                      });
}

// Every name the game preset reads is bound on a desktop, and a bad bindings file is refused.
TEST_F(ContentDataTest, TheDesktopBindingsCoverTheGamesNamesAndABadFileIsRefusedNamingTheField) {
    const nlohmann::json file = Engine::Json::LoadFile(Content::DataFile("input_bindings.json"));
    // A set, because a name may be given by more than one binding and here it matters only that it
    // is there.
    std::set<std::string> names;
    for (const Engine::InputAxis& a : Content::Scenes::ReadInputBindings(file, "bindings.json"))
        names.insert(a.Name);
    // These names are listed by hand; a new name the game reads has to be added here to be
    // covered.
    for (const char* name : {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R",  "Mouse X",
                             "Mouse Y",    "Reset",    "Aim",          "Fire",        "Crouch",
                             "Walk",       "Jump",     "Sprint",       "Jab",         "Cross",
                             "ShootRope",  "Fly",      "Action",       "Telekinesis", "SuperKick"})
        EXPECT_TRUE(names.count(name)) << name;

    // The limits count from zero: a stick's axis 6 would be the seventh, and a mouse's axis 3 the
    // fourth. A dead zone of 1.0 leaves the stick no travel at all, and "Spaec" stands for a plain
    // typing slip.
    const BadValue cases[] = {
        {"a key with no code", "buttons[0].keys[0]", "Spaec"},
        {"a button without keys", "buttons[0].keys", nlohmann::json::array()},
        {"an axis key with no code", "keyAxes[0].positive", "Right"},
        {"an axis without its positive key", "keyAxes[0].positive", nullptr},
        {"a negative gravity", "keyAxes[0].gravity", -3},
        {"a stick past the sixth axis", "sticks[0].axis", 6},
        {"a dead zone of the whole stick", "sticks[0].dead", 1.0},
        {"a mouse axis past the wheel", "mouse[0].axis", 3},
        {"a mouse sensitivity that is text", "mouse[0].sensitivity", "fast"},
    };
    ExpectEachRefused(file, cases, "bindings.json",
                      [](const nlohmann::json& j, const std::string& src) {
                          Content::Scenes::ReadInputBindings(j, src);
                      });
    // An empty object is refused as well. Here the type of the error is all that is checked, not
    // which field it names.
    EXPECT_THROW(Content::Scenes::ReadInputBindings(nlohmann::json::object(), "empty.json"),
                 Engine::DataError);
}

// The on-foot camera's text in content/data/Config overrides its two distances, and looks at the
// chest (over the shoulder while aiming) from a little above in every set.
TEST_F(ContentDataTest, TheOnFootCameraTextOverridesItsDistancesAndLookPoints) {
    // The capture starts before the component is made, so a warning given while it takes in its
    // text is counted at the end of the test.
    Engine::LogCapture log;
    auto* c = Engine::SceneObject::Create("Camera")
                  ->AddComponent<Game::Character::ThirdPersonConfigBIG>();
    EXPECT_FLOAT_EQ(c->GetFloat("Default", "Distance"), 3.0f);
    EXPECT_FLOAT_EQ(c->GetFloat("Aim", "Distance"), 2.0f);
    EXPECT_FLOAT_EQ(c->GetFloat("Sprint", "Distance"), 2.0f);
    EXPECT_FLOAT_EQ(c->GetFloat("Aim", "FOV"), 40.0f);
    // Asked without a mode, the camera answers with the same distance as the Default set.
    EXPECT_FLOAT_EQ(c->GetFloat("Distance"), 3.0f);
    // The targets are at chest height, 1.5, and lower at 1.0 when crouching. Aiming moves the
    // point 0.5 sideways as well, which gives the view over the shoulder.
    EXPECT_EQ(c->GetVector3("Default", "TargetOffset"), Engine::Vector3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(c->GetVector3("Aim", "TargetOffset"), Engine::Vector3(0.5f, 1.5f, 0.0f));
    EXPECT_EQ(c->GetVector3("Crouch", "TargetOffset"), Engine::Vector3(0.0f, 1.0f, 0.0f));
    for (const auto& [mode, set] : c->Params)
        EXPECT_FLOAT_EQ(c->GetFloat(mode, "DefaultYRotation"), 10.0f) << mode;
    // The loop above passes over whatever sets there are, even none, so the count makes sure that
    // the twelve are there.
    EXPECT_EQ(c->Params.Count(), 12u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Camera configuration"), 0);
}

// Files as a damaged disk or a modder leaves them, read from disk by the real readers: each is
// refused with a message naming the file (and the field where there is one), never thrown out
// as another kind of error.
class DamagedContentFileTest : public ContentDataTest {
protected:
    // The process id keeps test runs at the same time from damaging each other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("overcity_content_" + std::to_string(::getpid()));
    // The base version registers the content, which the readers under test need, so it has to be
    // called from here.
    void SetUp() override {
        ContentDataTest::SetUp();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps the bytes as they are. The tests change this text and write it to their
    // own folder; the shipped file itself is only read.
    static std::string Shipped(const std::string& name) {
        std::ifstream in(Content::DataFile(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(DamagedContentFileTest, ANumberTooLargeForADoubleIsRefusedNamingTheFileAndTheField) {
    using Read = std::function<void(const std::string&)>;
    // The replaced text and the field belong together: the first place where the text stands in
    // the file must be the field named beside it. Reformatting a shipped file or changing such a
    // number means updating its row.
    struct Case {
        const char* file;
        // The first occurrence of this text in the shipped file is given the number 1e999.
        const char* value;
        const char* field;
        Read read;
    };
    // Some readers take parsed JSON and others load the path themselves. The lambdas bring both to
    // one form, a call with a path, which is also the name the message must begin the field with.
    const Case cases[] = {
        {"quality_levels.json", "\"renderScale\": 0.6", "levels[0].renderScale",
         [](const std::string& path) {
             Content::Scenes::ReadQualityLevels(Engine::Json::LoadFile(path), path);
         }},
        {"menu.json", "\"moneyExchangeRate\": 1.0", "storedData.moneyExchangeRate",
         [](const std::string& path) {
             Content::Scenes::ReadMenuSettings(Engine::Json::LoadFile(path), path);
         }},
        {"benchmark.json", "\"detectingTime\": 4.0", "groups[1].tests[0].detectingTime",
         [](const std::string& path) {
             Content::Scenes::ReadBenchmarkSettings(Engine::Json::LoadFile(path), path);
         }},
        {"point_sounds.json", "\"volume\": 0.8", "clips[1].volume",
         [](const std::string& path) { Content::Audio::LoadPointSoundTable(path); }},
        {"factions.json", "\"value\": -4.0", "playerDefaults[2].value",
         [](const std::string& path) { Content::Scenes::LoadFactionTable(path); }},
        {"input_bindings.json", "\"sensitivity\": 0.001", "mouse[0].sensitivity",
         [](const std::string& path) { Content::Scenes::LoadInputBindings(path); }},
        {"marks.json", "\"hideDistance\": 4", "marks[0].hideDistance",
         [](const std::string& path) { Content::Scenes::LoadMarkList(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string text = Shipped(c.file);
        const std::string value = c.value;
        // If a shipped value was edited this stops the test here, rather than letting an unchanged
        // file be read and reported as accepted.
        const size_t at = text.find(value);
        ASSERT_NE(at, std::string::npos);
        // Keeps the name, the colon and the blank, and swaps the number. For "renderScale": 0.6
        // the colon is at index 13 with the quotes counted, so the first 15 characters stay and
        // 1e999 follows.
        text.replace(at, value.size(), value.substr(0, value.find(':') + 2) + "1e999");
        const std::string path = (dir / c.file).string();
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // on disk before the reader opens it.
        std::ofstream(path, std::ios::binary) << text;

        try {
            c.read(path);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::DataError& e) {
            const std::string message = e.what();
            // A double ends near 1.8e308, so 1e999 already fails while the text is being parsed,
            // before a content reader sees any value. The message must still name the field that
            // the number belongs to.
            EXPECT_NE(message.find(path + ": field '" + c.field + "' is out of range"),
                      std::string::npos)
                << message;
            // The number as it was written must appear too, so that whoever edits the file can
            // search for it.
            EXPECT_NE(message.find("1e999"), std::string::npos) << message;
        }
        // The shipped text itself reads: the number alone was refused.
        std::ofstream(path, std::ios::binary) << Shipped(c.file);
        // Reading the restored text from the same path shows that the refusal came from the number
        // and not from the folder or the copying.
        EXPECT_NO_THROW(c.read(path));
    }
}

TEST_F(DamagedContentFileTest, AFolderOrABrokenTextInPlaceOfTheFileSaysSo) {
    // Each make function puts its kind of damage at the given path, and reason is the text that
    // must follow the path in the message.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); },
         ": is a folder, not a file"},
        {"no file", [](const auto&) {}, ": can't be opened"},
        {"an empty file", [](const auto& p) { std::ofstream(p, std::ios::binary); },
         ": field '(root)' is not valid JSON: parse error at line 1, column 1"},
        {"a cut-off file",
         [](const auto& p) { std::ofstream(p, std::ios::binary) << R"({"clips": [{"name": "Hi)"; },
         ": field 'clips[0].name' is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = dir / "point_sounds.json";
        // Clears what the case before left. Otherwise the folder of the first case would still be
        // there for "no file", and a stream couldn't be opened over it. A path that doesn't exist
        // is no error here.
        std::filesystem::remove_all(path);
        c.make(path);
        try {
            Content::Audio::LoadPointSoundTable(path.string());
            ADD_FAILURE() << "accepted";
        } catch (const Engine::DataError& e) {
            // The message must begin with the path and the reason; what follows is left open,
            // since the parser's own words may come after.
            EXPECT_EQ(std::string(e.what()).find(path.string() + c.reason), 0u) << e.what();
        }
    }
}

// The camera's text has a reader of its own, which keeps the values it has when a number is out
// of range.
TEST_F(DamagedContentFileTest, ACameraTextWithANumberTooLargeKeepsTheValuesItHad) {
    // Just the one "Range" entry that has 3.0 is spoilt; the rest of the text stays readable.
    std::string text = Shipped("Config/ThirdPersonConfigBIG.json");
    const std::string value = "[\"Range\", 3.0,";
    const size_t at = text.find(value);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, value.size(), "[\"Range\", 1e999,");
    const std::string path = (dir / "ThirdPersonConfigBIG.json").string();
    std::ofstream(path, std::ios::binary) << text;

    // The component is made first, so it already has its usual values when the damaged text
    // arrives. The capture comes after it and counts only what the second read says.
    auto* c = Engine::SceneObject::Create("Camera")
                  ->AddComponent<Game::Character::ThirdPersonConfigBIG>();
    Engine::LogCapture log;
    // This reader doesn't throw: it must give one warning with the path in it and leave the
    // distances at 3 and 2, not at infinity or zero.
    c->Deserialize(path);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Camera configuration " + path), 1);
    EXPECT_FLOAT_EQ(c->GetFloat("Default", "Distance"), 3.0f);
    EXPECT_FLOAT_EQ(c->GetFloat("Aim", "Distance"), 2.0f);
}

}  // namespace

// The names of an unnamed namespace can be used in the rest of the same source file, so the tests
// from here on still share the fixture, BadValue and ExpectEachRefused.
TEST_F(ContentDataTest, TheHerosStatsAndSettingsAreWholeAndBadOnesAreRefusedNamingTheField) {
    using Content::Scenes::ReadUpgradeList;
    const nlohmann::json stats = Engine::Json::LoadFile(Content::DataFile("upgrades.json"));
    const auto list = ReadUpgradeList(stats, "upgrades.json");
    // Goes through the enum and not the file, so a stat that was added to the code but not tuned
    // fails by name; only none is let off.
    for (const auto& m : Game::GlobalComponent::KindOf<StatsList>::Members)
        EXPECT_TRUE(m.Value == StatsList::none || list.GetStatMas(m.Value)) << m.Name;
    EXPECT_FLOAT_EQ(list.GetStatMas(StatsList::Health)->ActualValue(), 100.0f);
    // The indices follow the order of the shipped file, so moving a stat there can make a case hit
    // another one. A stat has six values, one for each level from 0 to 5: five are too few, and
    // values[5] is the last.
    const BadValue badStats[] = {
        {"an unknown stat", "stats[0].stat", "Luck"},
        {"a stat listed twice", "stats[1].stat", "Health"},
        {"five levels", "stats[0].values", {1, 2, 3, 4, 5}},
        {"a negative value", "stats[2].values[1]", -1.0},
        {"a defence above all", "stats[15].values[5]", 1.5},
        {"no list", "stats", nullptr},
    };
    ExpectEachRefused(
        stats, badStats, "upgrades.json",
        [](const nlohmann::json& j, const std::string& src) { ReadUpgradeList(j, src); });
    // The first entry is taken out of a copy. What is missing has no place of its own to name, so
    // this checks the type of the error and not the message.
    nlohmann::json lacking = stats;
    lacking["stats"].erase(lacking["stats"].begin());
    EXPECT_THROW(ReadUpgradeList(lacking, "upgrades.json"), Engine::DataError)
        << "without the health the hero reads";

    const nlohmann::json player = Engine::Json::LoadFile(Content::DataFile("player.json"));
    const auto s = Content::Scenes::ReadPlayerSettings(player, "player.json");
    EXPECT_FALSE(s.deadMessage.empty());
    EXPECT_FALSE(s.ports.empty());
    // Exact prices, unlike the checks above, which ask only that something is there: changing a
    // price in the file means changing it here too.
    EXPECT_EQ(s.hospitalCost, 500);
    EXPECT_EQ(s.policeCost, 1000);
    // Zero is refused for the fade speed and the probe rate, where it would mean that nothing ever
    // moves on. The 1e7 is a sound number but too far out for a point in the city.
    const BadValue badSettings[] = {
        {"no fade", "death.fadeSpeed", 0.0},
        {"a black screen beyond black", "death.blackScreenLevel", 2.0},
        {"a negative cost", "death.hospitalCost", -5},
        {"no ports", "resurrection.ports", nlohmann::json::array()},
        {"a point of two numbers", "resurrection.hospital.position", {1, 2}},
        {"a point out of the city", "resurrection.police.position[0]", 1e7},
        {"a probe never again", "targeting.aimingUpdateRate", 0.0},
    };
    ExpectEachRefused(player, badSettings, "player.json",
                      [](const nlohmann::json& j, const std::string& src) {
                          Content::Scenes::ReadPlayerSettings(j, src);
                      });
}

TEST_F(ContentDataTest, ThePowersAndTheUpgradeScreenAreWholeAndBadOnesAreRefusedNamingTheField) {
    const nlohmann::json file = Engine::Json::LoadFile(Content::DataFile("powers.json"));
    const Content::Scenes::PowerSettings s =
        Content::Scenes::ReadPowerSettings(file, "powers.json");
    // Both lists hold six values, and the case with five below must be refused.
    EXPECT_EQ(s.massCanAttract.size(), 6u);
    EXPECT_EQ(s.stayImpulseCanAttract.size(), 6u);
    EXPECT_EQ(s.kickStamina, 50);
    EXPECT_FLOAT_EQ(s.multipliers.none, 1.5f);
    // Every stat has its button on the screen, once.
    std::map<StatsList, int> shown;
    // A stat's count starts at zero when it is first touched. One left out therefore reads 0 and
    // one listed twice reads 2, and both fail the comparison with 1 below.
    for (const auto& group : s.panels)
        for (StatsList stat : group.stats) ++shown[stat];
    for (const auto& m : Game::GlobalComponent::KindOf<StatsList>::Members)
        if (m.Value != StatsList::none) {
            EXPECT_EQ(shown[m.Value], 1) << m.Name;
        }
    EXPECT_FALSE(s.props.empty());

    // The level gates may not fall: a 2 in third place is wrong because of the gates before it,
    // not by itself. The wall's layer is a real layer name, so the reader has to know which layers
    // suit a prop.
    const BadValue cases[] = {
        {"five levels of mass", "telekinesis.massCanAttract", {1, 2, 3, 4, 5}},
        {"a negative impulse", "telekinesis.stayImpulseCanAttract[2]", -1},
        {"an unknown search", "telekinesis.method", "Guess"},
        {"a negative stamina cost", "telekinesis.staminaPerFrame", -0.5},
        {"a kick an hour late", "superKick.delay", 3600},
        {"a factor that is text", "superKick.multipliers.car", "twice"},
        {"a trigger of two sides", "superKick.triggerSize", {1, 2}},
        {"falling level gates", "upgrades.levelPerStatLevel[2]", 2},
        {"an unknown group", "upgrades.panels[0].type", "Luck"},
        {"an unknown stat", "upgrades.panels[0].stats[0]", "Charm"},
        {"a prop on a wall's layer", "props[0].layer", "SimpleStaticObject"},
        {"a prop without mass", "props[0].mass", 0},
    };
    ExpectEachRefused(file, cases, "powers.json",
                      [](const nlohmann::json& j, const std::string& src) {
                          Content::Scenes::ReadPowerSettings(j, src);
                      });
}

TEST_F(ContentDataTest, TheWeaponsListTunesEveryWeaponAndABadOneIsRefusedNamingTheField) {
    using Content::Scenes::WeaponKind;
    const nlohmann::json file = Engine::Json::LoadFile(Content::DataFile("weapons.json"));
    const Content::Scenes::WeaponList list = Content::Scenes::ReadWeaponList(file, "weapons.json");
    // Starts from the enum, so a weapon that is new in the code but has no entry in the file is
    // found here.
    for (const auto& member : Game::GlobalComponent::KindOf<WeaponNameList>::Members) {
        if (static_cast<int>(member.Value) < 0) continue;  // abilities, none and any
        SCOPED_TRACE(std::string(member.Name));
        const Content::Scenes::WeaponSettings* s = list.Find(member.Value);
        ASSERT_NE(s, nullptr) << "every weapon of the list is tuned";
        // A melee weapon uses no ammunition, so the checks that follow are for the other kinds.
        if (s->kind == WeaponKind::Melee) continue;
        EXPECT_NE(s->ammo, Game::Weapons::AmmoTypes::None);
        // Looks for the weapon's ammunition type among the list's ammo entries; a gun whose type
        // has no entry there fails.
        bool pooled = false;
        for (const auto& a : list.ammo) pooled = pooled || a.type == s->ammo;
        EXPECT_TRUE(pooled) << "its ammunition has a pool";
    }
    EXPECT_EQ(list.Find(WeaponNameList::Shotgun)->pellets, 8);

    // The indices pick entries that have the field: 8 is a weapon with a magazine, a reach and a
    // scatter, and 14 one with pellets. After reordering the file, check that they still do.
    const BadValue cases[] = {
        {"an unknown weapon", "weapons[0].name", "Slingshot"},
        {"no name", "weapons[0].name", nullptr},
        {"a negative damage", "weapons[1].damage", -5},
        {"a delay of nothing", "weapons[1].delay", 0},
        {"a reach past the horizon", "weapons[8].reach", 1e6},
        {"a scatter past the side", "weapons[8].scatter", 90},
        {"a cartridge of none", "weapons[8].magazine", 0},
        {"a pellet count as text", "weapons[14].pellets", "eight"},
        {"too many pellets", "weapons[14].pellets", 500},
        {"an unknown ammunition", "weapons[8].ammo", "Arrows"},
        {"an unknown kind", "weapons[8].kind", "Catapult"},
        {"an unknown tracer", "weapons[8].tracer", "Rainbow"},
        {"a sound no recipe makes", "weapons[8].attackSound", "Boing"},
        {"a share of defence above all", "weapons[8].defenceIgnorence", 2},
        {"an ammunition stack of none", "ammo[0].stack", 0},
        {"an item without an ID", "ammo[0].id", nullptr},
        {"no weapons", "weapons", nullptr},
    };
    ExpectEachRefused(file, cases, "weapons.json",
                      [](const nlohmann::json& j, const std::string& src) {
                          Content::Scenes::ReadWeaponList(j, src);
                      });
    // A second entry for a weapon is refused even though it is the same as the first. It goes at
    // the end of the list, so its index depends on the file's length and only the type of the
    // error is checked.
    nlohmann::json twice = file;
    twice["weapons"].push_back(file["weapons"][3]);
    EXPECT_THROW(Content::Scenes::ReadWeaponList(twice, "weapons.json"), Engine::DataError)
        << "a weapon tuned twice";
}

// The NPCs' weapon cases: the boss's holds its melee weapon first and a gun for each of its
// three health bands after it; the gang's pistol is gentler in their hands than in the hero's.
// A bad value is refused naming the field.
TEST_F(ContentDataTest, TheNpcWeaponCasesTuneTheirGunsAndABadOneIsRefusedNamingTheField) {
    const nlohmann::json file = Engine::Json::LoadFile(Content::DataFile("npc_weapons.json"));
    const Content::Scenes::NpcWeaponList list =
        Content::Scenes::ReadNpcWeaponList(file, "npc_weapons.json");
    const auto* boss = list.Find(Content::Scenes::NpcBossCaseTemplate);
    ASSERT_NE(boss, nullptr);
    // The size is checked first because the entries are then read by index: 0 is the melee weapon
    // and 1 to 3 the guns of the three health bands.
    ASSERT_EQ(boss->weapons.size(), 4u);
    // A case only names its weapons. What kind each one is stands in the general weapon list, so
    // the two files have to agree.
    const auto& weapons = Content::Scenes::GameWeaponList();
    EXPECT_EQ(weapons.Find(boss->weapons[0].weapon)->kind, Content::Scenes::WeaponKind::Melee);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NE(weapons.Find(boss->weapons[i].weapon)->kind, Content::Scenes::WeaponKind::Melee)
            << "band " << i;
    const auto* gang = list.Find(Content::Scenes::NpcGunCaseTemplate);
    ASSERT_NE(gang, nullptr);
    const Content::Scenes::NpcCarriedWeapon& pistol = gang->weapons.front();
    // Damage and delay are optional in a case, so both must be there before they are read through
    // the pointers below.
    ASSERT_TRUE(pistol.damage && pistol.delay);
    const auto* own = weapons.Find(pistol.weapon);
    // Compares damage per second and not the damage alone. A pistol of 10 every 0.5 seconds makes
    // 20, and one of 10 every 0.25 makes 40, so a shorter delay could undo a smaller damage.
    EXPECT_LT(*pistol.damage / *pistol.delay, own->damage / own->delay);

    // Zero is refused for damage and delay, but for the reserve the case uses -1. The distance of
    // 5000 is a proper number that only an upper limit can refuse.
    const BadValue cases[] = {
        {"a case no NPC carries", "cases[0].name", "NpcCatapultCase"},
        {"an unknown weapon", "cases[0].weapons[0].weapon", "Slingshot"},
        {"no weapon", "cases[0].weapons[0].weapon", nullptr},
        {"a negative reserve", "cases[0].weapons[0].reserve", -1},
        {"a damage of nothing", "cases[0].weapons[0].damage", 0},
        {"a delay of nothing", "cases[0].weapons[0].delay", 0},
        {"a distance past sight", "cases[0].weapons[0].fireDistance", 5000},
        {"a damage as text", "cases[0].weapons[0].damage", "a lot"},
        {"no weapons", "cases[0].weapons", nullptr},
        {"no cases", "cases", nullptr},
    };
    ExpectEachRefused(file, cases, "npc_weapons.json",
                      [](const nlohmann::json& j, const std::string& src) {
                          Content::Scenes::ReadNpcWeaponList(j, src);
                      });
    nlohmann::json twice = file;
    twice["cases"].push_back(file["cases"][0]);
    EXPECT_THROW(Content::Scenes::ReadNpcWeaponList(twice, "npc_weapons.json"), Engine::DataError)
        << "a case tuned twice";
    // Eight more copies on top of what the case has make at least nine weapons, more than the
    // limit allows. Each copy is valid by itself, so it is their number that has to be refused.
    nlohmann::json crowded = file;
    for (int i = 0; i < 8; ++i)
        crowded["cases"][0]["weapons"].push_back(file["cases"][0]["weapons"][0]);
    EXPECT_THROW(Content::Scenes::ReadNpcWeaponList(crowded, "npc_weapons.json"), Engine::DataError)
        << "more weapons than a case holds";
}

// The vehicle templates are built from the vehicles' tuning: the car weighs, runs and wears
// what the file says; a bad value is refused naming the file and the field.
TEST_F(ContentDataTest, TheVehicleTuningBuildsTheTemplatesAndABadValueIsRefusedNamingTheField) {
    const nlohmann::json file = Engine::Json::LoadFile(Content::DataFile("vehicles.json"));
    const Content::Scenes::VehicleTuning tuning =
        Content::Scenes::ReadVehicleTuning(file, "vehicles.json");
    // The tuning read here is held against the template that registration has already built, which
    // shows that the template was made from the same file.
    const Content::Scenes::VehicleKindTuning& car = tuning.Of(Content::Scenes::CarTemplate);
    const auto* built = Engine::Template::Get(Content::Scenes::CarTemplate)
                            ->GetComponent<Game::Vehicle::DrivableCar>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->MaxSpeed, car.maxSpeed);
    // The raw JSON is compared as well, so a reader that quietly put in a number of its own would
    // be caught. The values are carried over without arithmetic, so exact comparison is right.
    EXPECT_EQ(built->MaxSpeed, file["kinds"]["Car"]["maxSpeed"].get<float>());
    EXPECT_EQ(built->GetComponent<Engine::Rigidbody>()->Mass(), car.mass);
    EXPECT_TRUE(built->Tuning);
    // One material for each paint in the file; the renderers checked next are what a chosen paint
    // is put on.
    EXPECT_EQ(built->BodyMaterials.size(), file["kinds"]["Car"]["paints"].size());
    EXPECT_FALSE(built->BodyRenderers.empty()) << "the paint has a body to go on";

    // The first case adds a kind, and a name that isn't known must be refused rather than passed
    // over. The others put a value of the wrong size or type into a kind that exists, down to a
    // single channel: paints[1][2] is the third channel of the second paint.
    const BadValue cases[] = {
        {"a kind the game has not", "kinds.Boat", nlohmann::json::object()},
        {"a weightless car", "kinds.Car.mass", 0},
        {"a box past a street's width", "kinds.Tank.size[0]", 50},
        {"a top speed past sound", "kinds.Helicopter.maxSpeed", 1200},
        {"a negative crash rate", "kinds.Car.damagePerSpeed", -1},
        {"a door far away", "kinds.Car.doorGap", 40},
        {"a paint of two channels", "kinds.Car.paints[0]", {0.5, 0.5}},
        {"a channel past white", "kinds.Car.paints[1][2]", 1.5},
        {"a health as text", "kinds.Mech.health", "plenty"},
    };
    ExpectEachRefused(file, cases, "vehicles.json",
                      [](const nlohmann::json& j, const std::string& src) {
                          Content::Scenes::ReadVehicleTuning(j, src);
                      });
}
