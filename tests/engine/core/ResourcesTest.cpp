// Text resources by name: the extension is found, and no name reaches outside the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"

namespace {

namespace fs = std::filesystem;
using Engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "root" / "Config");
        Write("root/Config/Camera.json", "json");
        Write("root/Config/Camera.txt", "text");
        Write("root/Config/Notes.txt", "notes");
        // Lies beside the root with an extension the lookup tries, so a name that got out of the
        // folder would really find it.
        Write("secret.json", "outside");
        Resources::SetRoot((dir / "root").string());
    }
    void TearDown() override {
        // The root is shared by the whole program, so it is put back for the tests that follow.
        Resources::SetRoot(saved);
        fs::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps line ends as given.
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    // Read while the fixture is constructed, before SetUp changes the root.
    const std::string saved = Resources::Root();
    // Inside the test program's own data folder, so parallel runs never share it.
    const fs::path dir = fs::path(Engine::Application::PersistentDataPath()) / "resources-test";
};

TEST_F(ResourcesTest, ANameFindsItsTextWithTheExtensionLeftOut) {
    // Both a .json and a .txt exist under this name, and the .json wins.
    EXPECT_EQ(Resources::LoadText("Config/Camera"), std::optional<std::string>("json"));
    EXPECT_EQ(Resources::LoadText("Config/Notes"), std::optional<std::string>("notes"));
    EXPECT_EQ(Resources::LoadText("Config/None"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Config"), std::nullopt) << "a folder is no text";
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAndAnUnsetFolderFindNothing) {
    // Up from the root, up through a folder that exists, an absolute path, which would replace the
    // root when joined to it, and no name.
    const std::string names[] = {"../secret", "Config/../../secret", (dir / "secret").string(), ""};
    for (const std::string& name : names)
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
    // An empty root means no resources, not the current folder.
    Resources::SetRoot("");
    EXPECT_EQ(Resources::LoadText("Config/Camera"), std::nullopt);
}

}  // namespace
