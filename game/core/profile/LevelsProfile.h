// The stored level records: availability and stars per level number.
#pragma once

#include <string>
#include <string_view>

#include "game/core/profile/LevelInfo.h"

class LevelsProfile {
public:
    static constexpr std::string_view LevelInfo_isAvaiable = "LevelInfo.isAvaiable";
    static constexpr std::string_view LevelInfo_StarsCount = "LevelInfo.StarsCount";

    // "LevelInfo_" + level + "_" + param.
    static std::string GetLevelId(int level, std::string_view param);
    // Read with their defaults (not available, no stars), which are written when missing.
    static LevelInfo GetLevelInfo(int level);
    static void SetLevelInfo(int level, const LevelInfo& info);
};
