// The overcity program: reads the command line, registers the game's content and runs the
// main loop, in a window (drawn offscreen when there is no display) or headless.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Window.h"
#include "engine/render/ScreenCapture.h"
#include "engine/storage/Prefs.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/controls/touch/TouchControlsVisibility.h"
#include "game/core/quality/WaitingPanelController.h"

namespace {
using namespace Engine;

// What went wrong for good (the game can't go on, or its last changes are lost): why, on
// standard error and, in a windowed run, in a message box.
int Fail(const Overcity::Options& opt, const std::string& message) {
    std::fprintf(stderr, "overcity: %s\n", message.c_str());
    if (!opt.headless) Device::ShowErrorBox(message);
    return 1;
}

// The content folder to read: the one asked for, or the one beside the program; empty, with a
// message, when it holds no content.
std::string ContentFolder(const Overcity::Options& opt, std::string& error) {
    if (!opt.contentDir.empty()) {
        if (Content::IsContentDir(opt.contentDir)) return opt.contentDir;
        error = "the folder '" + opt.contentDir +
                "' holds no game content (it has no data folder); --content-dir names the "
                "folder with the data folder in it";
        return {};
    }
    const std::string program = Device::ProgramFolder();
    std::string found = Content::FindContentDir(program);
    if (found.empty()) {
        error = "can't find the game's content: there is no data folder in";
        const std::vector<std::string> looked = Content::ContentDirCandidates(program);
        for (size_t i = 0; i < looked.size(); ++i)
            error += (i == 0 ? " " : i + 1 == looked.size() ? " or " : ", ") + looked[i];
        error += "; --content-dir DIR names the folder that has it";
    }
    return found;
}

// One run of the game in its world; the exit code.
// What a run steered from outside (keys typed into its window) waits for, told once each on
// the standard output: the hero can move, then he moved off from where he stood; a vehicle is
// near enough to get in, he sits in it, and it drove off with him.
class HeroWatch {
public:
    void Look() {
        if (SceneManager::GetActiveScene().Name() != "Game") return;
        auto* players = Game::Character::CharacterController::PlayerManager::Instance();
        const auto* hero = players ? players->Player.Get() : nullptr;
        if (!hero || hero->IsDead()) return;
        if (const auto* waiting = WaitingPanelController::Instance();
            waiting && waiting->PanelWaiting && waiting->PanelWaiting->ActiveInHierarchy())
            return;
        LookAtVehicles();
        if (movedOff || !hero->IsActiveAndEnabled()) return;
        const Vector3 at = hero->GetTransform().Position();
        if (!readyAt) {
            readyAt = at;
            Tell("overcity: the hero can move\n");
            return;
        }
        if (Apart(at, *readyAt, MovedOff)) {
            movedOff = true;
            Tell("overcity: the hero moved off\n");
        }
    }

private:
    // [Units: metres] on the ground from where he could first move, and from where he got in.
    static constexpr float MovedOff = 2.5f;
    static constexpr float DroveOff = 4.0f;
    static void Tell(const char* line) {
        std::fputs(line, stdout);
        std::fflush(stdout);
    }
    static bool Apart(const Vector3& a, const Vector3& b, float metres) {
        const Vector3 d = a - b;
        return d.x * d.x + d.z * d.z > metres * metres;
    }
    void LookAtVehicles() {
        if (!readyAt || droveOff) return;
        const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
        const auto* vehicle = interactions ? interactions->LastDrivableVehicle.Get() : nullptr;
        if (!vehicle) return;
        if (!interactions->inVehicle) {
            if (!vehicleNear && !seatedAt) {
                vehicleNear = true;
                Tell("overcity: a vehicle is near\n");
            }
            return;
        }
        const Vector3 at = vehicle->GetTransform().Position();
        if (!seatedAt) {
            seatedAt = at;
            Tell("overcity: the hero sits in the vehicle\n");
        } else if (Apart(at, *seatedAt, DroveOff)) {
            droveOff = true;
            Tell("overcity: the vehicle drove off\n");
        }
    }
    std::optional<Vector3> readyAt;
    bool movedOff = false;
    bool vehicleNear = false;
    std::optional<Vector3> seatedAt;
    bool droveOff = false;
};

int Run(const Overcity::Options& opt, const std::string& scene) {
    int exitCode = 0;
    World world;
    Content::InstallSystems(world, opt.headless);
    Window* window = world.GetSystem<Window>();
    if (!opt.headless && (!window || !window->IsOpen()))
        return Fail(opt, "can't open a window (" +
                             (window ? window->Error() : std::string("no window service")) +
                             "); --headless runs without one");
    SceneManager::LoadScene(scene);

    // A fixed frame time makes a run repeatable: headless runs and screenshots use it. An
    // interactive window follows the clock.
    const float frameTime = 1.0f / 60.0f;
    const bool screenshot = !opt.screenshot.empty();
    if (screenshot && opt.headless)
        std::fprintf(stderr, "overcity: a headless run draws nothing; --screenshot is ignored\n");
    const bool fixedFrames = opt.headless || screenshot;
    int frames = -1;            // until quit
    double realSeconds = -1.0;  // a window following the clock stops by the clock
    if (opt.frames) {
        frames = *opt.frames;
    } else if (fixedFrames) {
        frames = static_cast<int>(std::ceil(opt.seconds.value_or(5.0) / frameTime - 1e-6));
    } else if (opt.seconds) {
        realSeconds = *opt.seconds;
    }
    bool shotTaken = false;
    bool shotWritten = false;
    Callback<const std::string&, bool> onShot([&](const std::string&, bool ok) {
        shotTaken = true;
        shotWritten = ok;
    });
    ScreenCapture::Written().Add(onShot);
    const bool wantShot = screenshot && !opt.headless;

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    int ran = 0;
    HeroWatch watch;
    for (; (frames < 0 || ran < frames) && !world.QuitRequested(); ++ran) {
        if (wantShot && ran == frames - 1) ScreenCapture::CaptureScreenshot(opt.screenshot);
        if (fixedFrames) {
            world.Frame(frameTime);
            continue;
        }
        auto now = Clock::now();
        if (realSeconds >= 0.0 && std::chrono::duration<double>(now - start).count() >= realSeconds)
            break;
        float dt = ran == 0 ? frameTime : std::chrono::duration<float>(now - last).count();
        last = now;
        world.Frame(dt);
        watch.Look();
        int fps = Application::TargetFrameRate();
        if (fps > 0 && window && !window->VSync())
            std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
    }
    if (wantShot && !shotTaken) {
        // The game quit before the planned last frame: that frame is the last one.
        ScreenCapture::CaptureScreenshot(opt.screenshot);
        world.Frame(fixedFrames ? frameTime : 0.0f);
    }
    ScreenCapture::Written().Remove(onShot);
    // Where the run left the hero, for whoever steered him from outside (a window's keys).
    std::string hero;
    if (SceneManager::GetActiveScene().Name() == "Game")
        if (auto* players = Game::Character::CharacterController::PlayerManager::Instance())
            if (const auto* player = players->Player.Get()) {
                const Vector3 at = player->GetTransform().Position();
                char line[96];
                std::snprintf(line, sizeof line, "overcity: the hero at %.2f %.2f %.2f\n", at.x,
                              at.y, at.z);
                hero = line;
            }
    // The player asked to go: the window goes at once, not after the last saves and the
    // teardown of the scenes.
    if (window && world.QuitRequested()) window->Hide();
    world.SendApplicationQuit();
    // The last save may wait longer for another program's lock: nothing is left to play.
    const bool saved = Prefs::Save(2000);

    std::printf(
        "overcity: %d frames, %.2f s of game time, scene \"%s\", %zu objects, %d warnings, "
        "%d errors%s\n",
        ran, Time::GetTime(), SceneManager::GetActiveScene().Name().c_str(), world.ObjectCount(),
        Debug::Count(LogLevel::Warning),
        Debug::Count(LogLevel::Error) + Debug::Count(LogLevel::Exception),
        world.QuitRequested() ? ", quit by the game" : "");
    std::printf("%s", hero.c_str());
    if (!saved)
        exitCode =
            Fail(opt, "the saved data could not be written to " + Prefs::FilePath() + " (" +
                          Prefs::LastSaveError() + "); the changes since the last save are lost");
    if (wantShot) {
        if (shotWritten) {
            std::printf("overcity: screenshot written to %s\n", opt.screenshot.c_str());
        } else {
            std::fprintf(stderr, "overcity: the screenshot %s was not written\n",
                         opt.screenshot.c_str());
            exitCode = 1;
        }
    }
    return exitCode;
}
}  // namespace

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

    Application::SetHeadless(opt.headless);
    std::string contentError;
    const std::string content = ContentFolder(opt, contentError);
    if (content.empty()) return Fail(opt, contentError);
    Content::SetContentDir(content);

    Content::RegisterAll();
    std::string scene = opt.scene.empty() ? Content::FirstScene() : opt.scene;
    if (!SceneManager::IsRegistered(scene)) {
        std::fprintf(stderr,
                     "overcity: there is no scene named '%s'; the scenes are:", scene.c_str());
        for (auto& s : SceneManager::RegisteredScenes()) std::fprintf(stderr, " %s", s.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }

    if (!opt.dataDir.empty()) Application::SetPersistentDataPath(opt.dataDir);
    // A headless run tells its summary and what went wrong, not the game's notes.
    if (opt.headless) Debug::SetConsoleLevel(LogLevel::Warning);
    TouchControlsVisibility::ShowOnDesktop = opt.touchControls;
    try {
        Prefs::Open(Prefs::DefaultFilePath());
    } catch (const std::exception& e) {
        // Busy (another run holds it), a full disk, no rights: the saved data is left as it is.
        return Fail(opt, e.what());
    }
    Random::InitState(opt.seed.value_or(20261230));

    int exitCode = Run(opt, scene);
    Prefs::Close();
    return exitCode;
}
