// The limits of the content's data files: a list grown past its limit or a file past its size is
// refused with a message naming the file, the field and the limit, and a file refused for one
// bad field leaves the game the shipped values, not an empty yard or flat stats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/ShippedData.h"
#include "content/audio/PointSoundTable.h"
#include "content/scenes/GameCamera.h"
#include "content/scenes/GameCityBlock.h"
#include "content/scenes/GameCombat.h"
#include "content/scenes/GameHud.h"
#include "content/scenes/GamePlayer.h"
#include "content/scenes/GamePowers.h"
#include "content/scenes/MenuSettings.h"
#include "content/scenes/PerformanceDetectingScene.h"
#include "content/scenes/QualityLevels.h"
#include "content/scenes/VehicleTuning.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"

namespace {

using Read = std::function<void(const nlohmann::json&, const std::string&)>;

// Wraps a reader of any return type in the one signature of Read, so readers that build different
// things can share a table. The result is dropped: the tests only look at whether the call throws
// and with what message.
template <typename F>
Read Reader(F read) {
    return [read](const nlohmann::json& j, const std::string& source) { read(j, source); };
}

// Parses the file again on each call, so a test may alter the returned document without touching
// the data on disk or what another case sees.
nlohmann::json Shipped(const std::string& name) {
    return Engine::Json::LoadFile(Content::DataFile(name), 1 << 24);
}

class DataLimitsTest : public ::testing::Test {
protected:
    // Runs before each test in the process, so both registrations are repeated and have to
    // tolerate that.
    void SetUp() override {
        Content::RegisterAll();
        Engine::HumanoidClips::RegisterAll();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    Engine::World world;  // template look-ups need one
    // The process id keeps test processes running at the same time out of each other's folder.
    // Tests within one process share the path, which is why TearDown removes it after each.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("overcity_limits_" + std::to_string(::getpid()));
};

// Each list of each file, grown one past its limit by copies of its first entry, is refused
// naming the field and the limit; at the limit it is not refused for its length.
TEST_F(DataLimitsTest, EveryListLongerThanItsLimitIsRefusedNamingTheFieldAndTheLimit) {
    // One list under test. The same place is spelled twice: "upgrades/panels/0/stats" finds it in
    // the JSON, "upgrades.panels[0].stats" is how the error must name it.
    struct Case {
        const char* file;
        const char* list;  // the list's place in the file, its keys joined by "/"
        const char* field;
        size_t limit;
        Read read;
    };
    // The limits are written out here, not taken from the readers, so changing a limit in a reader
    // means changing its row too.
    const Case cases[] = {
        {"marks.json", "marks", "marks", 256, Reader(Content::Scenes::ReadMarkList)},
        {"powers.json", "props", "props", 256, Reader(Content::Scenes::ReadPowerSettings)},
        {"powers.json", "upgrades/panels", "upgrades.panels", 16,
         Reader(Content::Scenes::ReadPowerSettings)},
        {"powers.json", "upgrades/panels/0/stats", "upgrades.panels[0].stats", 32,
         Reader(Content::Scenes::ReadPowerSettings)},
        {"player.json", "resurrection/ports", "resurrection.ports", 256,
         Reader(Content::Scenes::ReadPlayerSettings)},
        {"upgrades.json", "stats", "stats", 64, Reader(Content::Scenes::ReadUpgradeList)},
        {"vehicles.json", "kinds/Car/paints", "kinds.Car.paints", 16,
         Reader(Content::Scenes::ReadVehicleTuning)},
        {"factions.json", "playerDefaults", "playerDefaults", 64,
         Reader(Content::Scenes::ReadFactionTable)},
        {"factions.json", "npcRelations", "npcRelations", 1024,
         Reader(Content::Scenes::ReadFactionTable)},
        {"input_bindings.json", "keyAxes", "keyAxes", 128,
         Reader(Content::Scenes::ReadInputBindings)},
        {"input_bindings.json", "buttons/0/keys", "buttons[0].keys", 8,
         Reader(Content::Scenes::ReadInputBindings)},
        {"quality_levels.json", "levels", "levels", 4, Reader(Content::Scenes::ReadQualityLevels)},
        {"menu.json", "credits", "credits", 2000, Reader(Content::Scenes::ReadMenuSettings)},
        {"menu.json", "links/social", "links.social", 32,
         Reader(Content::Scenes::ReadMenuSettings)},
        {"benchmark.json", "groups", "groups", 16, Reader(Content::Scenes::ReadBenchmarkSettings)},
        {"point_sounds.json", "clips", "clips", 256, Reader(Content::Audio::ReadPointSoundTable)},
        {"hero_movement.json", "groundLayers", "groundLayers", 32,
         Reader(Content::Scenes::ReadHeroTuning)},
        {"hero_animator.json", "parameters", "parameters", 256,
         Reader(Engine::AnimatorController::FromJson)},
        {"hero_animator.json", "layers", "layers", 16,
         Reader(Engine::AnimatorController::FromJson)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        nlohmann::json file = Shipped(c.file);
        // A JSON pointer must begin with "/", which the table's paths leave out.
        const nlohmann::json::json_pointer at("/" + std::string(c.list));
        // front() needs a non-empty array. A failed ASSERT leaves the whole test, so the rows
        // after it are not run.
        ASSERT_TRUE(file.at(at).is_array() && !file.at(at).empty());
        // Has to be a copy: push_back can reallocate the array, and a reference to its first entry
        // would then dangle.
        const nlohmann::json first = file.at(at).front();
        while (file.at(at).size() < c.limit + 1) file.at(at).push_back(first);
        // For marks.json the list grows to 257 entries and the text is "field 'marks' has 257
        // entries, more than the limit of 256".
        const std::string tooLong = std::string("field '") + c.field + "' has " +
                                    std::to_string(c.limit + 1) +
                                    " entries, more than the limit of " + std::to_string(c.limit);
        try {
            c.read(file, c.file);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(c.file) + ": " + tooLong),
                      std::string::npos)
                << e.what();
        }
        // Dropping one entry brings the list to exactly the limit, 257 to 256 for the marks, which
        // checks the boundary from the allowed side.
        file.at(at).erase(file.at(at).begin());
        // A list of copies may still be refused for another reason, such as a repeated name, so a
        // DataError is accepted here as long as it doesn't speak of a limit.
        try {
            c.read(file, c.file);
        } catch (const Engine::DataError& e) {
            EXPECT_EQ(std::string(e.what()).find("more than the limit"), std::string::npos)
                << e.what();
        }
    }
}

// A file far larger than any the game ships is refused before it is read, naming the file.
TEST_F(DataLimitsTest, AHugeDataFileIsRefusedBeforeItIsRead) {
    using Load = std::function<void(const std::string&)>;
    struct Case {
        const char* file;
        Load load;
    };
    const Case cases[] = {
        {"marks.json", [](const std::string& p) { Content::Scenes::LoadMarkList(p); }},
        {"factions.json", [](const std::string& p) { Content::Scenes::LoadFactionTable(p); }},
        {"input_bindings.json",
         [](const std::string& p) { Content::Scenes::LoadInputBindings(p); }},
        {"point_sounds.json", [](const std::string& p) { Content::Audio::LoadPointSoundTable(p); }},
        {"hero_animator.json",
         [](const std::string& p) { Engine::AnimatorController::LoadFile(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (dir / c.file).string();
        {
            // The inner scope closes the stream, so all bytes are on disk before the loader looks
            // at the file.
            std::ofstream out(path, std::ios::binary);
            out << Shipped(c.file).dump();
            // Adds 8,388,608 spaces after the valid document. Trailing whitespace is legal JSON,
            // so the size is the only thing wrong with the file.
            out << std::string(8 << 20, ' ');
        }
        try {
            c.load(path);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::DataError& e) {
            // Position 0 means the message must start with the path, followed at once by the size
            // complaint and not by a field.
            EXPECT_EQ(std::string(e.what()).find(path + ": is "), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find("more than the limit"), std::string::npos)
                << e.what();
        }
    }
}

// One bad field of the powers or the stats: the game plays with the shipped yard, upgrade screen
// and stats, and the error says so.
TEST_F(DataLimitsTest, AFileRefusedForOneBadFieldLeavesTheShippedValues) {
    nlohmann::json powers = Shipped("powers.json");
    // The rest of the document stays valid, so this one number is the sole reason for refusal.
    // Note that [] on a mutable document adds a missing key, so a renamed field would be added
    // here, not spoiled.
    powers["props"][0]["mass"] = -1;
    const std::string powersPath = (dir / "powers.json").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(powersPath, std::ios::binary) << powers.dump();
    nlohmann::json stats = Shipped("upgrades.json");
    // The other kind of bad field: a word among numbers, where the mass above has the right type
    // but a bad value.
    stats["stats"][0]["values"][2] = "many";
    const std::string statsPath = (dir / "upgrades.json").string();
    std::ofstream(statsPath, std::ios::binary) << stats.dump();

    // Must exist before the loads whose errors it counts. It serves both halves of the test, so
    // each expected text names its own file.
    Engine::LogCapture log;
    // The expected sizes come from the shipped file itself, so adding a prop or a panel there
    // doesn't break the test.
    const Content::Scenes::PowerSettings shippedPowers =
        Content::Scenes::ReadPowerSettings(Shipped("powers.json"), "powers.json");
    // Unlike the loaders in the size test, this one is expected to return settings and log the
    // error, not throw.
    const Content::Scenes::PowerSettings s = Content::Scenes::LoadPowerSettings(powersPath);
    EXPECT_EQ(s.props.size(), shippedPowers.props.size());
    EXPECT_EQ(s.panels.size(), shippedPowers.panels.size());
    // Equal sizes alone would also pass if both sides were empty.
    EXPECT_FALSE(s.props.empty());
    EXPECT_FALSE(s.panels.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, powersPath + ": field 'props[0].mass'"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "the shipped powers.json is used instead"), 1);

    const auto list = Content::Scenes::LoadUpgradeList(statsPath);
    const auto* health = list.GetStatMas(StatsList::Health);
    ASSERT_NE(health, nullptr);
    // 250 is the sixth health value of the shipped upgrades.json, so rebalancing that file means
    // updating this number.
    EXPECT_FLOAT_EQ(health->values[5], 250.0f) << "the shipped levels, not a flat value";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "the shipped upgrades.json is used instead"), 1);
}

// Every data file the game ships is built in as it is (a bulky one, above 256 KB, is not).
TEST_F(DataLimitsTest, EveryShippedDataFileIsBuiltInAsItIs) {
    for (const auto& entry : std::filesystem::directory_iterator(Content::DataDir())) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const auto builtIn = Content::ShippedData(name);
        // The bound is 262,144 bytes: a file of exactly that size must still be built in, one byte
        // more must not.
        if (entry.file_size() > 256 * 1024) {
            EXPECT_FALSE(builtIn.has_value());
            continue;
        }
        ASSERT_TRUE(builtIn.has_value());
        // Binary mode and stream buffer iterators keep every byte, line ends and whitespace
        // included, so even a reformatted copy with equal JSON fails the comparison.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        EXPECT_EQ(*builtIn, text);
    }
    // An unknown name gives an empty optional, the same answer as for a bulky file.
    EXPECT_FALSE(Content::ShippedData("no_such_file.json").has_value());
}

}  // namespace
