#pragma once
// A map that enumerates in the order keys were first written, as the stored maps and the
// analytics records need (a stored "...IdStr" list keeps its insertion order; a recorded event
// lists its keys as the builder wrote them). Writing a present key replaces its value in place.
// These maps hold a few tens of entries, so a flat list beats a hash map.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace zandrove {

// KeyView is what lookups take (std::string_view for text keys, so no string is built to look up).
template <class K, class V, class KeyView = K>
class OrderedMap {
  public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Set(e.first, e.second);
    }

    const V* Find(KeyView key) const {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    V* Find(KeyView key) { return const_cast<V*>(static_cast<const OrderedMap*>(this)->Find(key)); }
    bool ContainsKey(KeyView key) const { return Find(key) != nullptr; }
    bool TryGetValue(KeyView key, V& value) const {
        const V* v = Find(key);
        if (!v) return false;
        value = *v;
        return true;
    }
    // The value of `key`; a missing key is added at the end with an empty value.
    V& operator[](KeyView key) {
        if (V* v = Find(key)) return *v;
        entries_.emplace_back(K(key), V{});
        return entries_.back().second;
    }
    void Set(KeyView key, V value) { (*this)[key] = std::move(value); }
    bool Remove(KeyView key) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }
    // Refilling a kept map in place, entry by entry from the first, reuses its entries' storage:
    // the entry at `index` takes `key` (one is added when the map is only `index` long) and its
    // value is handed back to be written; Truncate then drops what the new fill did not reach.
    // While a refill is under way a key may stand twice; lookups wait until it is done.
    V& RewriteAt(size_t index, KeyView key) {
        if (index == entries_.size()) {
            entries_.emplace_back(K(key), V{});
        } else if (!(entries_[index].first == key)) {
            entries_[index].first = key;
        }
        return entries_[index].second;
    }
    void Truncate(size_t size) {
        if (size < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(size), entries_.end());
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

  private:
    std::vector<Entry> entries_;
};

}  // namespace zandrove
