// Services of the device the game runs on: opening a link in the browser, the message box of
// a failure, the program's folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Device {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;
    using ErrorBox = std::function<void(const std::string& title, const std::string& message)>;

    // Opens an http or https link in the user's browser. Anything else (other schemes, blanks or
    // control characters in it) is refused with an error line. The link reaches the browser
    // launcher as one argument of its own, never through a shell. Headless runs only log it.
    // True when the link was handed on; a launcher that gives up a moment later (no browser)
    // is noticed by TakeFailedLinks.
    static bool OpenURL(const std::string& url);
    // The accepted links that could not be opened since the last call (no launcher, no
    // browser), each once, for the interface to tell the player; checks the launches under way.
    static std::vector<std::string> TakeFailedLinks();
    // True for the links OpenURL would hand on.
    static bool IsOpenableUrl(const std::string& url);

    // Replaces what receives accepted links (tests), false for a link it could not open; an
    // empty function restores the browser.
    static void SetUrlOpener(UrlOpener opener);

    // Tells the player of a windowed run why the game can't go on, in a message box; nothing in
    // a headless run. False when no box could be shown (no display).
    static bool ShowErrorBox(const std::string& message);
    // Replaces the message box (tests); an empty function restores it.
    static void SetErrorBox(ErrorBox box);

    // The folder the program was started from, with no trailing separator; empty when the
    // system does not tell.
    static std::string ProgramFolder();
};

}  // namespace Engine
