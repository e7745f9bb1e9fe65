// The authored list of screen-mark kinds, looked up by their type names.
#pragma once

#include <string_view>

#include "game/controls/marks/MarkDetails.h"
#include "game/core/util/BaseListScriptable.h"

class MarkListBase : public BaseListScriptable<MarkDetails> {
public:
    // The first entry of exactly that type, or -1.
    int GetIndexByType(std::string_view type) const;
    // Null for a type the list does not hold.
    const MarkDetails* GetMarkByType(std::string_view type) const;
};
