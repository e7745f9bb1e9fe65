// Pause and resume by time scale (game sounds muted while paused) and screenshots into the
// persistent data folder.
#pragma once

#include <ctime>
#include <string>

class GameplayUtils {
public:
    // True while the time scale is 0.
    static bool OnPause();
    // Remembers the time scale unless already paused, stops time and mutes game sounds.
    static void PauseGame();
    // Unmutes game sounds and restores the remembered time scale (1 when none was).
    static void ResumeGame();

    // The next frame at the screen size times superSize (0 or less counts as 1), into a file of
    // the persistent data folder named after the size and the local time; the file name.
    static std::string PerformScreenshot(int superSize = 0);
    // "screen-" + width x height + "-" + the time as yyMMdd-hhmmss on the 12-hour clock (no
    // day-half mark) + ".png".
    static std::string ScreenshotName(int width, int height, const std::tm& localTime);
    // The path in the folder for the name, never one already used: "-1", "-2", ... go before
    // ".png" when the file exists or was handed out before in this run.
    static std::string FreeScreenshotPath(const std::string& folder, const std::string& name);

private:
    static float _currentTimeScale;
};
