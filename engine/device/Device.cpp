#include "engine/device/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace Engine {

namespace {
Device::UrlOpener& Opener() {
    static Device::UrlOpener opener;
    return opener;
}

Device::ErrorBox& Box() {
    static Device::ErrorBox box;
    return box;
}

// The link as it may appear in a log line: control characters are shown as '?'.
std::string Printable(const std::string& url) {
    std::string out = url.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size()) return false;
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Accepted links that failed, not yet told; launches whose outcome is not known yet.
std::vector<std::string>& FailedLinks() {
    static std::vector<std::string> links;
    return links;
}
struct Launch {
    pid_t watcher;
    std::string url;
};
std::vector<Launch>& Launches() {
    static std::vector<Launch> launches;
    return launches;
}

void Failed(const std::string& url, const std::string& why) {
    Debug::LogError("Can't open the link " + url + ": " + why);
    FailedLinks().push_back(url);
}

// [Units: milliseconds] How long a launcher may take to give up before it counts as opened.
constexpr int LauncherPatience = 3000;

// Starts the desktop's link handler detached from us, through a watcher process: the handler
// runs on its own (the game never waits for the browser), and the watcher exits with 1 when the
// handler gives up within the patience (xdg-open with no browser), else with 0. The watcher is
// reaped by TakeFailedLinks. After the fork only calls that are safe there are made.
bool LaunchBrowser(const std::string& url) {
    std::string program = FindOnPath("xdg-open");
    if (program.empty()) {
        Failed(url, "xdg-open is not installed");
        return false;
    }
    // Everything the children use is prepared before forking.
    std::string arg0 = "xdg-open";
    char* argv[] = {arg0.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t watcher = fork();
    if (watcher < 0) {
        Failed(url, "fork failed");
        return false;
    }
    if (watcher == 0) {
        pid_t handler = fork();
        if (handler == 0) {
            setsid();
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            execv(program.c_str(), argv);
            _exit(127);
        }
        if (handler < 0) _exit(1);
        const timespec step{0, 20 * 1000 * 1000};
        for (int waited = 0; waited < LauncherPatience; waited += 20) {
            int status = 0;
            if (waitpid(handler, &status, WNOHANG) == handler)
                _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
            nanosleep(&step, nullptr);
        }
        _exit(0);
    }
    Launches().push_back({watcher, url});
    return true;
}
}  // namespace

bool Device::IsOpenableUrl(const std::string& url) {
    size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeEnd = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeEnd = 7;
    else
        return false;
    if (url.size() > 4096) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // A host must follow the scheme.
    return schemeEnd < url.size() && url[schemeEnd] != '/' && url[schemeEnd] != '?' &&
           url[schemeEnd] != '#';
}

bool Device::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Debug::LogError("Refused to open the link \"" + Printable(url) +
                        "\": only http and https links with a host and no blanks are opened");
        return false;
    }
    if (Opener()) {
        const bool opened = Opener()(url);
        if (!opened) Failed(url, "the link handler refused it");
        return opened;
    }
    if (Application::IsHeadless()) {
        Debug::Log("Link not opened in a headless run: " + url);
        return true;
    }
    return LaunchBrowser(url);
}

std::vector<std::string> Device::TakeFailedLinks() {
    std::erase_if(Launches(), [](const Launch& l) {
        int status = 0;
        const pid_t done = waitpid(l.watcher, &status, WNOHANG);
        if (done == 0) return false;
        if (done == l.watcher && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            Failed(l.url, "no web browser answered");
        return true;
    });
    std::vector<std::string> out;
    out.swap(FailedLinks());
    return out;
}

void Device::SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

bool Device::ShowErrorBox(const std::string& message) {
    if (Application::IsHeadless()) return false;
    const std::string title = Application::ProductName();
    if (Box()) {
        Box()(title, message);
        return true;
    }
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

void Device::SetErrorBox(ErrorBox box) {
    Box() = std::move(box);
}

std::string Device::ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string folder = base;
    SDL_free(base);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace Engine
