#pragma once
// The dictionaries analytics records are built in: string keys that enumerate in the order they
// were first written, so a recorded event lists its keys as the builder wrote them. Writing a key
// that is present replaces its value in place. The records hold a few tens of keys, so a flat list
// beats a hash map here.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zandrove {

template <class V>
class OrderedDictionary {
  public:
    using Entry = std::pair<std::string, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedDictionary() = default;
    OrderedDictionary(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Set(e.first, e.second);
    }

    // The value of `key`; a missing key is added at the end with an empty value.
    V& operator[](std::string_view key) {
        if (V* v = Find(key)) return *v;
        entries_.emplace_back(std::string(key), V{});
        return entries_.back().second;
    }
    void Set(std::string_view key, V value) { (*this)[key] = std::move(value); }

    const V* Find(std::string_view key) const {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    V* Find(std::string_view key) {
        return const_cast<V*>(static_cast<const OrderedDictionary*>(this)->Find(key));
    }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const OrderedDictionary&) const = default;

  private:
    std::vector<Entry> entries_;
};

}  // namespace zandrove
