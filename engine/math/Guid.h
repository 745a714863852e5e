#pragma once
// A 128-bit identifier laid out as the .NET runtime keeps it: a 32-bit, then two 16-bit fields
// stored little-endian, then eight bytes in order. Text is the "D" form,
// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower case, with the first three groups printed as
// numbers (so their bytes appear reversed).

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Xorshift128.h"

namespace engine {

class Guid {
  public:
    using Bytes = std::array<uint8_t, 16>;

    constexpr Guid() = default;
    explicit constexpr Guid(const Bytes& bytes) : bytes_(bytes) {}

    // A random (version 4) GUID from four draws of the generator, so it replays with the seed.
    static Guid FromGenerator(Xorshift128& random);

    const Bytes& ToByteArray() const { return bytes_; }
    std::string ToString() const;
    // XOR of the four 32-bit little-endian words.
    int32_t GetHashCode() const;

    friend bool operator==(const Guid& a, const Guid& b) { return a.bytes_ == b.bytes_; }
    friend bool operator!=(const Guid& a, const Guid& b) { return !(a == b); }

  private:
    Bytes bytes_{};
};

}  // namespace engine
