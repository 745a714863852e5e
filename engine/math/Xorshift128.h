#pragma once
// The engine's range random: a xorshift128 generator. Every range draw consumes exactly one
// 32-bit output, so a session replays from its seed.
//
// Seeding from a 32-bit seed s:  s0 = s, s1 = s0 * 1812433253 + 1, s2 = s1 * 1812433253 + 1,
// s3 = s2 * 1812433253 + 1 (all modulo 2^32).
//
// Mapping of one 32-bit output u to the ranges:
//   value()            (u & 0x7FFFFF) / 8388607, so both 0 and 1 come up
//   Range(min, max)    float, with t = value(): min * t + max * (1 - t); both ends included
//   Range(a, b)        int, with d = |b - a| taken as 32 bits: a + (u mod d) when a < b, so b is
//                      never drawn; a - (u mod d) when a > b (the range (b, a]); a when a == b

#include <cstdint>

namespace engine {

class Xorshift128 {
  public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    };

    Xorshift128() { InitState(0); }
    explicit Xorshift128(uint32_t seed) { InitState(seed); }

    void InitState(uint32_t seed);
    const State& state() const { return state_; }
    void SetState(const State& state) { state_ = state; }

    uint32_t NextUInt();
    // In [0, 1], both ends included.
    float value();
    // An int in [minInclusive, maxExclusive); minInclusive when both are equal; in
    // (maxExclusive, minInclusive] when they come reversed.
    int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);

  private:
    State state_;
};

}  // namespace engine
