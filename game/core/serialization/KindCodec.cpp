/*
 * Inserts the "$id" members that writing could only number once a shared record turned up a second
 * time, and makes the codecs of the six scalar kinds.
 */
#include "game/core/serialization/KindCodec.h"

#include <algorithm>
#include <string>

namespace Game::GlobalComponent {

namespace detail {

void InsertIds(std::string& text, WriteContext& c) {
    if (c.idInsertions.empty()) return;
    // From the end, so that earlier offsets stay valid.
    std::sort(c.idInsertions.begin(), c.idInsertions.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [offset, id] : c.idInsertions) {
        std::string member = "\"$id\":\"" + std::to_string(id) + "\"";
        // The offset lies just after the record's '{': before "a":1 the text becomes
        // "$id":"1","a":1, while an empty record takes no comma.
        if (text[offset] != '}') member += ',';
        text.insert(offset, member);
    }
}

}  // namespace detail

}  // namespace Game::GlobalComponent

OVERCITY_KIND_CODEC(int32_t)
OVERCITY_KIND_CODEC(int64_t)
OVERCITY_KIND_CODEC(float)
OVERCITY_KIND_CODEC(double)
OVERCITY_KIND_CODEC(bool)
OVERCITY_KIND_CODEC(std::string)
