/*
 * Keeps one shared table of layer names, filled with the defaults on first use, and turns names
 * into layer numbers and bit masks. Setters and lookups go through the same table, so a rename
 * shows in the next lookup. Out-of-range layers are ignored on write and read as empty text.
 */
#include "engine/core/Layers.h"

namespace Engine {

namespace {
std::array<std::string, LayerTable::Count> MakeDefaults() {
    std::array<std::string, LayerTable::Count> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, LayerTable::Count>& Table() {
    static std::array<std::string, LayerTable::Count> names = MakeDefaults();
    return names;
}
}  // namespace

void LayerTable::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Table()[layer] = std::move(name);
}

void LayerTable::Reset() { Table() = MakeDefaults(); }

const std::array<std::string, LayerTable::Count>& LayerTable::Names() { return Table(); }

int LayerMask::NameToLayer(std::string_view name) {
    auto& t = Table();
    // The lowest index wins when two layers share a name.
    for (int i = 0; i < LayerTable::Count; ++i)
        if (!t[i].empty() && t[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerTable::Count) return {};
    return Table()[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Default and UI together give (1 << 0) | (1 << 5) = 33.
        if (l >= 0) mask |= (1 << l);
    }
    return LayerMask(mask);
}

}  // namespace Engine
