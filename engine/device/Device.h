// Services of the device the game runs on: opening a link in the browser.
#pragma once

#include <functional>
#include <string>

namespace Engine {

class Device {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    // Opens an http or https link in the user's browser. Anything else (other schemes, blanks or
    // control characters in it) is refused with an error line. The link reaches the browser
    // launcher as one argument of its own, never through a shell. Headless runs only log it.
    // True when the link was handed on.
    static bool OpenURL(const std::string& url);
    // True for the links OpenURL would hand on.
    static bool IsOpenableUrl(const std::string& url);

    // Replaces what receives accepted links (tests); an empty function restores the browser.
    static void SetUrlOpener(UrlOpener opener);
};

}  // namespace Engine
