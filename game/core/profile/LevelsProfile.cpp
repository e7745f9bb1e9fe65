/*
 * Keeps each level's availability and stars as two separate profile entries, both named by
 * GetLevelId, so reading and writing meet on the same names.
 */
#include "game/core/profile/LevelsProfile.h"

#include <cstdint>

#include "game/core/profile/BaseProfile.h"

std::string LevelsProfile::GetLevelId(int level, std::string_view param) {
    // Level 3 with the stars parameter gives "LevelInfo_3_LevelInfo.StarsCount".
    return "LevelInfo_" + std::to_string(level) + "_" + std::string(param);
}

LevelInfo LevelsProfile::GetLevelInfo(int level) {
    LevelInfo info;
    info.SetIsAvailable(BaseProfile::ResolveValue(GetLevelId(level, LevelInfo_isAvaiable), false));
    info.SetStarsCount(
        BaseProfile::ResolveValue<int32_t>(GetLevelId(level, LevelInfo_StarsCount), 0));
    return info;
}

void LevelsProfile::SetLevelInfo(int level, const LevelInfo& info) {
    // Groups both writes, so the two halves of a record are stored together.
    BaseProfile::Transaction transaction;
    BaseProfile::StoreValue(info.IsAvailable(), GetLevelId(level, LevelInfo_isAvaiable));
    BaseProfile::StoreValue(static_cast<int32_t>(info.StarsCount()),
                            GetLevelId(level, LevelInfo_StarsCount));
}
