#include "game/core/profile/InfoItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

InfoItem::InfoItem(int start, int min, int max, float vipMultipler, int changeToSave)
    : minValue(min),
      maxValue(max),
      vipMultipler(vipMultipler),
      changeToSave(changeToSave),
      currentValue(start),
      lastSavedValue(start) {}

InfoItem::InfoItem(const InfoItem& other)
    : minValue(other.minValue),
      maxValue(other.maxValue),
      vipMultipler(other.vipMultipler),
      changeToSave(other.changeToSave),
      currentValue(other.currentValue),
      lastSavedValue(other.currentValue) {}

void InfoItem::ChangeCurrentValue(int64_t amount, bool useVipMultipler, int vipLevel) {
    if (useVipMultipler) {
        // The bonus percentage is a single as the factor is; the bonus itself is worked out in
        // double precision on top of the exact amount, so large amounts lose no units.
        float percent = vipMultipler * static_cast<float>(vipLevel);
        double bonus = std::trunc(static_cast<double>(amount) * percent / 100.0);
        constexpr double limit = 9.0e18;
        amount += static_cast<int64_t>(std::clamp(bonus, -limit, limit));
    }
    lastValueChange = SaturateToInt(amount);
    // Whatever the bonus made of the amount, the sum stays far inside 64 bits.
    constexpr int64_t bound = int64_t{1} << 40;
    int64_t next = static_cast<int64_t>(currentValue) + std::clamp(amount, -bound, bound);
    currentValue = static_cast<int>(
        std::clamp(next, static_cast<int64_t>(minValue), static_cast<int64_t>(maxValue)));
}
