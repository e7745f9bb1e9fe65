// The device settings: profile names that the progress reset never touches.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

enum class SystemSettingsList : int {
    QualityLevel = 0,
    FarClipPlane = 1,
    SoundVolume = 2,
    MusicVolume = 3,
    PerformanceDetected = 4,
};

template <>
struct Game::GlobalComponent::KindOf<SystemSettingsList>
    : Game::GlobalComponent::EnumKind<SystemSettingsList> {
    static constexpr std::string_view Name = "SystemSettingsList";
    static constexpr std::array Members = {
        Member{"QualityLevel", Type::QualityLevel},
        Member{"FarClipPlane", Type::FarClipPlane},
        Member{"SoundVolume", Type::SoundVolume},
        Member{"MusicVolume", Type::MusicVolume},
        Member{"PerformanceDetected", Type::PerformanceDetected},
    };
};
OVERCITY_STORED_KIND(SystemSettingsList)
