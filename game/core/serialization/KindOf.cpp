#include "game/core/serialization/KindOf.h"

namespace Game::GlobalComponent {

std::string DictionaryKindName(std::string_view keyKind, std::string_view valueKind) {
    constexpr std::string_view assembly =
        ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
    std::string name = "System.Collections.Generic.Dictionary`2[[";
    name += keyKind;
    name += assembly;
    name += ",[";
    name += valueKind;
    name += assembly;
    name += ']';
    return name;
}

namespace detail {

void InsertIds(std::string& text, WriteContext& c) {
    if (c.idInsertions.empty()) return;
    // From the end, so that earlier offsets stay valid.
    std::sort(c.idInsertions.begin(), c.idInsertions.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [offset, id] : c.idInsertions) {
        std::string member = "\"$id\":\"" + std::to_string(id) + "\"";
        if (text[offset] != '}') member += ',';
        text.insert(offset, member);
    }
}

}  // namespace detail

}  // namespace Game::GlobalComponent
