#include "engine/device/Device.h"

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

// Starts the desktop's link handler detached from us: the middle process exits at once and is
// reaped here, so no zombie is left behind and the game never waits for the browser.
bool LaunchBrowser(const std::string& url) {
    std::string program = FindOnPath("xdg-open");
    if (program.empty()) {
        Debug::LogError("Can't open the link " + url + ": xdg-open is not installed");
        return false;
    }
    // Everything the children use is prepared before forking.
    std::string arg0 = "xdg-open";
    char* argv[] = {arg0.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) {
        Debug::LogError("Can't open the link " + url + ": fork failed");
        return false;
    }
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                dup2(devnull, STDOUT_FILENO);
            }
            execv(program.c_str(), argv);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Debug::LogError("Can't open the link " + url + ": the launcher did not start");
        return false;
    }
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
    if (Opener()) return Opener()(url);
    if (Application::IsHeadless()) {
        Debug::Log("Link not opened in a headless run: " + url);
        return true;
    }
    return LaunchBrowser(url);
}

void Device::SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

}  // namespace Engine
