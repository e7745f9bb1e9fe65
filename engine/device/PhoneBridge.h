// The bridge to the phone's system: the OS API level and sending the game to the background.
#pragma once

namespace Engine {

class PhoneBridge {
public:
    static constexpr int DesktopApiLevel = 26;

    // The OS build's API level; the desktop answers as a phone of level 26 would.
    static int ApiLevel();
    // Plays another OS version (tests).
    static void SetApiLevel(int level);

    // Sends the game to the background: the window is minimised on the desktop. Headless runs
    // only count the request.
    static void MoveTaskToBack();
    // How often MoveTaskToBack was asked for since start or the last reset.
    static int MoveTaskToBackCount();
    static void ResetForTests();
};

}  // namespace Engine
