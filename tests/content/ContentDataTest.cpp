// The start-up scenes' data files: the shipped ones are whole, and a bad one is refused with a
// message naming the file and the field.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/audio/PointSoundTable.h"
#include "content/scenes/MenuSettings.h"
#include "engine/core/World.h"

namespace {

using Game::GlobalComponent::TypeOfSound;

class ContentDataTest : public ::testing::Test {
protected:
    void SetUp() override { Content::RegisterAll(); }
    Engine::World world;  // template look-ups need one
};

TEST_F(ContentDataTest, TheShippedPointSoundTableHasAClipForEveryKindAndTheQuestFailure) {
    const Content::Audio::PointSoundTable table =
        Content::Audio::LoadPointSoundTable(Content::DataDir() + "/point_sounds.json");
    std::set<TypeOfSound> kinds;
    bool questFailed = false;
    for (const auto& e : table.entries) {
        kinds.insert(e.type);
        questFailed = questFailed || e.name == "QwestFailed";
    }
    for (const auto& m : Game::GlobalComponent::KindOf<TypeOfSound>::Members)
        EXPECT_TRUE(m.Value == TypeOfSound::None || kinds.count(m.Value)) << m.Name;
    EXPECT_TRUE(questFailed);
    for (const auto& c : Content::Audio::ClipConfigs(table)) {
        ASSERT_TRUE(c.clip) << c.name;
        EXPECT_GT(c.clip->Length(), 0.0f);
    }
}

TEST_F(ContentDataTest, ABadPointSoundTableIsRefusedNamingTheField) {
    const nlohmann::json good = {
        {"volume", 1.0},
        {"clips",
         {{{"name", "Boom"}, {"type", "Explosion"}, {"clip", "Explosion"}, {"volume", 1.0}}}}};
    struct Case {
        const char* what;
        std::string pointer;
        nlohmann::json value;
        const char* field;
    };
    const Case cases[] = {
        {"an unknown kind", "/clips/0/type", "Boom", "clips[0].type"},
        {"an unknown clip", "/clips/0/clip", "Nothing", "clips[0].clip"},
        {"a negative volume", "/clips/0/volume", -1.0, "clips[0].volume"},
        {"a volume that is text", "/clips/0/volume", "loud", "clips[0].volume"},
        {"a missing name", "/clips/0/name", nullptr, "clips[0].name"},
        {"an unknown template", "/clips/0/template", "Nowhere", "clips[0].template"},
        {"no list", "/clips", nullptr, "clips"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json bad = good;
        const nlohmann::json::json_pointer p(c.pointer);
        if (c.value.is_null())
            bad.at(p.parent_pointer()).erase(p.back());
        else
            bad[p] = c.value;
        try {
            Content::Audio::ReadPointSoundTable(bad, "sounds.json");
            ADD_FAILURE() << "accepted";
        } catch (const Engine::DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("sounds.json"), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("'") + c.field + "'"), std::string::npos) << message;
        }
    }
}

TEST_F(ContentDataTest, TheMenuSettingsAreWholeAndABadFileIsRefusedNamingTheField) {
    const nlohmann::json file = Engine::Json::LoadFile(Content::DataDir() + "/menu.json");
    const Content::Scenes::MenuSettings s = Content::Scenes::ReadMenuSettings(file, "menu.json");
    EXPECT_EQ(s.privacyPolicyLink.rfind("https://", 0), 0u);
    EXPECT_FALSE(s.versionKey.empty());
    EXPECT_GT(s.levelsCount, 0);
    EXPECT_FALSE(s.socialLinks.empty());

    struct Case {
        const char* what;
        std::string pointer;
        nlohmann::json value;
        const char* field;
    };
    const Case cases[] = {
        {"a link that is no web link", "/links/privacyPolicy", "file:///etc/passwd",
         "links.privacyPolicy"},
        {"a social link with a blank", "/links/social/0/url", "https://a b", "links.social[0].url"},
        {"too many levels", "/levels/count", 500, "levels.count"},
        {"a work flag that is text", "/storedData/work", "yes", "storedData.work"},
        {"a negative delay", "/sceneLoader/delay", -1, "sceneLoader.delay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json bad = file;
        bad[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            Content::Scenes::ReadMenuSettings(bad, "menu.json");
            ADD_FAILURE() << "accepted";
        } catch (const Engine::DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string("menu.json: field '") + c.field + "'"),
                      std::string::npos)
                << message;
        }
    }
}

}  // namespace
