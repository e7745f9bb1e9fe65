// The stored quest settings; the value names are their profile names.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

enum class QwestProfileList : int {
    QwestStatus = 0,
    QwestArrow = 1,
};

template <>
struct Game::GlobalComponent::KindOf<QwestProfileList>
    : Game::GlobalComponent::EnumKind<QwestProfileList> {
    static constexpr std::string_view Name = "QwestProfileList";
    static constexpr std::array Members = {
        Member{"QwestStatus", Type::QwestStatus},
        Member{"QwestArrow", Type::QwestArrow},
    };
};
OVERCITY_STORED_KIND(QwestProfileList)
