// The overcity program: reads the command line, registers the game's content and runs the
// main loop, windowed or headless.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"

int main(int argc, char** argv) {
    using namespace Engine;
    std::vector<std::string> args(argv + 1, argv + argc);
    Overcity::ParseResult parsed = Overcity::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "overcity: %s\n%s", parsed.error.c_str(),
                     Overcity::UsageText().c_str());
        return 2;
    }
    const Overcity::Options& opt = parsed.options;
    if (opt.help) {
        std::printf("%s", Overcity::UsageText().c_str());
        return 0;
    }

    Content::RegisterAll();
    std::string scene = opt.scene.empty() ? Content::FirstScene() : opt.scene;
    if (!SceneManager::IsRegistered(scene)) {
        std::fprintf(stderr, "overcity: there is no scene named '%s'; the scenes are:",
                     scene.c_str());
        for (auto& s : SceneManager::RegisteredScenes()) std::fprintf(stderr, " %s", s.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }

    if (!opt.dataDir.empty()) Application::SetPersistentDataPath(opt.dataDir);
    Application::SetHeadless(true);
    Random::InitState(opt.seed.value_or(20261230));

    int exitCode = 0;
    {
        World world;
        Content::InstallSystems(world, true);
        SceneManager::LoadScene(scene);

        // Headless runs step a fixed frame time so that a run is repeatable.
        const float frameTime = 1.0f / 60.0f;
        int frames = 0;
        if (opt.frames) {
            frames = *opt.frames;
        } else {
            double seconds = opt.seconds.value_or(5.0);
            frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-6));
        }
        int ran = 0;
        for (; ran < frames && !world.QuitRequested(); ++ran) world.Frame(frameTime);
        world.SendApplicationQuit();
        Prefs::Save();

        std::printf(
            "overcity: %d frames, %.2f s of game time, scene \"%s\", %zu objects, %d warnings, "
            "%d errors%s\n",
            ran, Time::GetTime(), SceneManager::GetActiveScene().Name().c_str(),
            world.ObjectCount(), Debug::Count(LogLevel::Warning),
            Debug::Count(LogLevel::Error) + Debug::Count(LogLevel::Exception),
            world.QuitRequested() ? ", quit by the game" : "");
    }
    Prefs::Close();
    return exitCode;
}
