// The lists of choices offered for selective text fields.
#pragma once

#include <array>
#include <string_view>

class SelectiveStringTagsContainer {
public:
    // The screen-mark types.
    static constexpr std::array<std::string_view, 6> MarkType = {"None",  "Pickup", "Kill",
                                                                 "Enter", "Exit",   "Use"};
};
