// The device settings: profile names that the progress reset never touches.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

// Each value once: its name is also its stored name.
#define OVERCITY_SYSTEM_SETTINGS(X) \
    X(QualityLevel, 0)              \
    X(FarClipPlane, 1)              \
    X(SoundVolume, 2)               \
    X(MusicVolume, 3)               \
    X(PerformanceDetected, 4)

enum class SystemSettingsList : int { OVERCITY_SYSTEM_SETTINGS(OVERCITY_ENUM_VALUE) };

OVERCITY_ENUM_KIND(SystemSettingsList, "SystemSettingsList", OVERCITY_SYSTEM_SETTINGS)
OVERCITY_STORED_KIND(SystemSettingsList)
