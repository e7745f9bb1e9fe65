// One of the player's countable values: its limits, VIP bonus factor, save threshold and the
// value itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Sums of player values are taken in 64 bits; this brings one back into an int.
inline int SaturateToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

class InfoItem {
public:
    int minValue = 0;
    int maxValue = 1000000;
    // Percent bonus per VIP level on changes that ask for it.
    float vipMultipler = 1.0f;
    // The gain since the last save that stores the value at once.
    int changeToSave = 1;
    int currentValue = 0;
    int lastSavedValue = 0;
    // The last change after the VIP bonus, before clamping.
    int lastValueChange = 0;

    InfoItem() = default;
    InfoItem(int start, int min, int max, float vipMultipler, int changeToSave);
    // Takes the other item's current value as both current and last saved value.
    InfoItem(const InfoItem& other);
    InfoItem& operator=(const InfoItem& other) = default;

    // Adds the amount (raised by amount x vipMultipler x vipLevel / 100 when asked) and clamps
    // into the limits. Works in 64 bits, so no change near the limits wraps around.
    void ChangeCurrentValue(int64_t amount, bool useVipMultipler, int vipLevel);
};
