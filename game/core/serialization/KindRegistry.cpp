/*
 * Holds two process-wide indexes, by stored name and by C++ type, that lead to the same KindInfo
 * entries, and climbs from a record kind through its bases. The indexes keep the address of an
 * entry, not a copy, so a registered entry must stay alive as long as lookups can happen.
 */
#include "game/core/serialization/KindRegistry.h"

#include <map>

namespace Game::GlobalComponent {

namespace {

struct Tables {
    std::map<std::string, const KindInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const KindInfo*> byType;
};

// Built on first use, so kinds registered from static initializers of other source files find the
// tables ready.
Tables& TheTables() {
    static Tables tables;
    return tables;
}

}  // namespace

// Each step up converts the pointer as well, so after a false result it may already point at a
// base; use it only on true.
bool KindInfo::UpcastTo(std::type_index target, void*& object) const {
    for (const KindInfo* k = this; k; k = k->base ? k->base() : nullptr) {
        if (k->type == target) return true;
        if (!k->base) return false;
        object = k->toBase(object);
    }
    return false;
}

const KindInfo* KindRegistry::Find(std::string_view name) {
    auto& t = TheTables().byName;
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

const KindInfo* KindRegistry::Find(std::type_index type) {
    auto& t = TheTables().byType;
    auto it = t.find(type);
    return it == t.end() ? nullptr : it->second;
}

void KindRegistry::Register(const KindInfo& info) {
    Tables& t = TheTables();
    // The first kind of a name keeps it; typed reads compare names, so they are not affected.
    t.byName.emplace(std::string(info.name), &info);
    t.byType.emplace(info.type, &info);
}

}  // namespace Game::GlobalComponent
