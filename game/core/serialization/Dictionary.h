// A map that enumerates its entries in the order they were added, as the stored format lists
// dictionary entries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Game::GlobalComponent {

// Lookups are linear: the game's dictionaries hold a few dozen entries.
template <typename K, typename V>
class Dictionary {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    Dictionary() = default;
    Dictionary(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) (*this)[e.first] = e.second;
    }

    // Adds a new entry; false (and no change) when the key is present.
    bool Add(K key, V value) {
        if (Find(key)) return false;
        entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // The value of the key, added with a default value when missing.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        entries.emplace_back(key, V{});
        return entries.back().second;
    }
    V* Find(const K& key) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const value_type& e) { return e.first == key; });
        return it == entries.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    // Removes the entry; later entries keep their order.
    bool Remove(const K& key) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const value_type& e) { return e.first == key; });
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    }
    void Clear() { entries.clear(); }
    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

    bool operator==(const Dictionary&) const = default;

private:
    std::vector<value_type> entries;
};

}  // namespace Game::GlobalComponent
