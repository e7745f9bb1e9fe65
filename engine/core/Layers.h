// The project's 32 named layers, layer masks and layer lookups by name.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t v) : value(v) {}
    constexpr operator int32_t() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }
    static constexpr LayerMask All() { return LayerMask(-1); }
    static constexpr LayerMask Of(int layer) { return LayerMask(1 << layer); }

    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // Empty text for an unnamed layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

class LayerTable {
public:
    static constexpr int Count = 32;
    // Built-in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static void SetName(int layer, std::string name);
    static void Reset();
    static const std::array<std::string, Count>& Names();
};

}  // namespace Engine
