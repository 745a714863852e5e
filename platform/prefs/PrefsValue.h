#pragma once
// One stored preference: an int, a float or a string.

#include <bit>
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

// The numbers are the `type` column of the store file; never renumber them.
enum class PrefsType : int { Int = 1, Float = 2, String = 3 };

using PrefsValue = std::variant<int, float, std::string>;

inline PrefsType TypeOf(const PrefsValue& value) {
    return static_cast<PrefsType>(static_cast<int>(value.index()) + 1);
}

// Same type and same bits: a float -0 differs from 0 and a NaN equals itself, so that writing back
// exactly what is stored is recognised as no change, and any real change is written.
inline bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace platform
