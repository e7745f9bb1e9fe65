// Test entry: quiet console logging (tests read captured lines instead) and a private data
// folder per run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("OVERCITY_TEST_LOG")) Engine::Debug::SetConsoleEnabled(false);
    auto dir = std::filesystem::temp_directory_path() /
               ("overcity-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Engine::Application::SetPersistentDataPath(dir.string());
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
