#pragma once
// Small extensions of the standard containers.

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Random.h"

namespace zandrove {

class MyExtensions {
  public:
    // One element at a range-random index, each equally likely; none for an empty list.
    template <class T>
    static std::optional<T> GetRandom(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[engine::Random::Range(0, static_cast<int>(list.size()))];
    }

    template <class T>
    static bool Contains(const std::vector<T>& list, const T& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
};

}  // namespace zandrove
