// The stored quest settings; the value names are their profile names.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

// Each value once: its name is also its stored name.
#define OVERCITY_QWEST_PROFILE_LIST(X) \
    X(QwestStatus, 0)                  \
    X(QwestArrow, 1)

enum class QwestProfileList : int { OVERCITY_QWEST_PROFILE_LIST(OVERCITY_ENUM_VALUE) };

OVERCITY_ENUM_KIND(QwestProfileList, "QwestProfileList", OVERCITY_QWEST_PROFILE_LIST)
OVERCITY_STORED_KIND(QwestProfileList)
