// The running application: quitting, identity, the persistent data folder, headless mode.
#pragma once

#include <string>

namespace Engine {

class Application {
public:
    // Ends the main loop after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    // Where saved data lives: set from the command line, else $XDG_DATA_HOME/overcity, else
    // ~/.local/share/overcity. Created on first use.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string DefaultPersistentDataPath();

    static bool IsHeadless();
    static void SetHeadless(bool headless);

    static std::string ProductName() { return "Overcity"; }
    static std::string Identifier() { return "com.overcity.game"; }
    static std::string Version();

    // Frames per second the loop aims for; -1 for as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace Engine
