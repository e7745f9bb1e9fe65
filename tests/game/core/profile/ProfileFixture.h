// A fresh preference store file for each test, so that stored entries never leak between tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/storage/Prefs.h"
#include "support/WorldFixture.h"

namespace Testing {

// Opens the file when made; it stays open afterwards, so that whatever a world saves while it
// is torn down still lands in this test's file.
class FreshPrefs {
public:
    FreshPrefs() {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        fs::path dir = fs::path(Engine::Application::PersistentDataPath()) / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.db").string();
        Engine::Prefs::Open(file);
    }
    // Drops unsaved changes, as a crash would, and reads the file again.
    void Reopen() const {
        Engine::Prefs::Close();
        Engine::Prefs::Open(file);
    }
    std::string file;
};

class ProfileTest : public ::testing::Test {
protected:
    Engine::LogCapture log;
    FreshPrefs prefs;
};

class ProfileWorldTest : public WorldTest {
protected:
    FreshPrefs prefs;
};

}  // namespace Testing
