// A small parameter store of every kind, with two modes, and a resource folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Resources.h"
#include "game/camera/config/Config.h"
#include "support/WorldFixture.h"

namespace Testing {

// Gives configuration tests a small store with known values, a temporary resource folder and a
// fixture that wakes stores in a world. TestConfig fills its two modes when it wakes, and every
// parameter differs between them, so a test can tell which mode a value came from. Make hands over
// an optional resource text before waking the store, and Current reads the value in effect.
// ResourceFolder redirects the global resource root for as long as it lives.
class TestConfig : public Game::Character::Config {
public:
    std::string_view ClassName() const override { return "TestConfig"; }
    void Awake() override { LoadDefault(); }
    void LoadDefault() override {
        using namespace Game::Character;
        ClearSets();
        for (bool aim : {false, true}) {
            ParamSet& set = NewMode(aim ? "Aim" : "Default");
            set["FOV"] = std::make_unique<RangeParam>(aim ? 40.0f : 60.0f, 20.0f, 100.0f);
            set["Orthographic"] = std::make_unique<BoolParam>(aim);
            set["Offset"] =
                std::make_unique<Vector3Param>(Engine::Vector3(0, aim ? 1.0f : 0.0f, 0));
            set["Zone"] =
                std::make_unique<Vector2Param>(aim ? Engine::Vector2(1, 2) : Engine::Vector2(0));
            set["Tag"] = std::make_unique<StringParam>(aim ? "Aimer" : "Player");
            set["Algorithm"] = std::make_unique<SelectionParam>(
                aim ? 2 : 0, std::vector<std::string>{"Simple", "Spherical", "Volumetric"});
        }
        FinishLoad();
    }
};

// Points the resource folder at a fresh temporary folder for the test and back afterwards.
class ResourceFolder {
public:
    // Needs a running test, because current_test_info() is null outside one.
    ResourceFolder()
        : saved(Engine::Resources::Root()),
          dir(std::filesystem::temp_directory_path() /
              ("overcity-resources-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(dir / "Config");
        Engine::Resources::SetRoot(dir.string());
    }
    ~ResourceFolder() {
        Engine::Resources::SetRoot(saved);
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    // Writes Config/<name>.json.
    std::string Write(const std::string& name, const std::string& text) const {
        const auto path = dir / "Config" / (name + ".json");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

private:
    std::string saved;
    std::filesystem::path dir;
};

class ConfigTest : public WorldTest {
public:
    // A store woken in the world; with a resource text when one is given.
    template <typename T = TestConfig>
    T& Make(const std::string& resourceText = {}) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Config");
        // The object stays inactive until ResourceAsset is set, so that the store finds the text
        // when it wakes.
        o->SetActive(false);
        T* c = o->AddComponent<T>();
        if (!resourceText.empty()) c->ResourceAsset = resourceText;
        o->SetActive(true);
        return *c;
    }
    // The glided value of a parameter.
    template <typename P>
    static const P& Current(const Game::Character::Config& c, std::string_view key) {
        // The key has to exist and P has to match its kind; neither is checked.
        return static_cast<const P&>(**c.CurrentValues().Find(key));
    }
};

}  // namespace Testing
