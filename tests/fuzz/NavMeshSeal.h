// The checksum a navigation mesh file ends with, made right after its bytes were changed, so
// that a changed file reaches the checks behind the checksum.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace Fuzz {

inline void Seal(std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12) return;
    const size_t body = bytes.size() - 4;
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < body; ++i) h = (h ^ bytes[i]) * 16777619u;
    std::memcpy(bytes.data() + body, &h, 4);
}

}  // namespace Fuzz
