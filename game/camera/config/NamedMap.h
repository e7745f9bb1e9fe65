// A small map from names to values that keeps the order entries were added in and is searched by
// string_view, so lookups on the per-frame path never build a string.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Character {

template <typename V>
class NamedMap {
public:
    using Entry = std::pair<std::string, V>;

    Entry* FindEntry(std::string_view name) {
        for (Entry& e : entries)
            if (e.first == name) return &e;
        return nullptr;
    }
    V* Find(std::string_view name) {
        for (Entry& e : entries)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    const V* Find(std::string_view name) const { return const_cast<NamedMap*>(this)->Find(name); }
    // The entry at `hint` when it has the name, else the search: sets that share an order are
    // walked without comparing every name.
    V* FindNear(size_t hint, std::string_view name) {
        if (hint < entries.size() && entries[hint].first == name) return &entries[hint].second;
        return Find(name);
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    // The value of the name, added at the end with a default value when missing.
    V& operator[](std::string_view name) {
        if (V* v = Find(name)) return *v;
        entries.emplace_back(std::string(name), V{});
        return entries.back().second;
    }
    bool Remove(std::string_view name) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return e.first == name; });
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    }
    void Clear() { entries.clear(); }
    void Reserve(size_t n) { entries.reserve(n); }
    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    Entry& At(size_t i) { return entries[i]; }
    const Entry& At(size_t i) const { return entries[i]; }

    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};

}  // namespace Game::Character
