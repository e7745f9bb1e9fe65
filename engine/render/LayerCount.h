#pragma once

#include <cstdint>

namespace Engine::detail {

// Keeps a count of members by layer, and beside it the bits of the layers that have any.
inline void CountLayer(uint16_t (&counts)[32], int32_t& bits, int layer, int delta) {
    if (layer < 0 || layer >= 32) return;
    counts[layer] = static_cast<uint16_t>(counts[layer] + delta);
    if (counts[layer] > 0)
        bits |= static_cast<int32_t>(1u << layer);
    else
        bits &= ~static_cast<int32_t>(1u << layer);
}

}  // namespace Engine::detail
