/*
 * Advances four 32-bit words of state by shifts and xors, and maps each output to a float or an
 * int range.
 */
#include "engine/math/Xorshift128.h"

namespace engine {

// Even seed 0 gives s1 = 1, so the state never starts as all zeros, from which the generator could
// not leave.
void Xorshift128::InitState(uint32_t seed) {
    state_.s0 = seed;
    state_.s1 = state_.s0 * 1812433253u + 1u;
    state_.s2 = state_.s1 * 1812433253u + 1u;
    state_.s3 = state_.s2 * 1812433253u + 1u;
}

uint32_t Xorshift128::NextUInt() {
    uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float Xorshift128::value() { return static_cast<float>(NextUInt() & 0x007FFFFFu) * (1.0f / 8388607.0f); }

int Xorshift128::Range(int minInclusive, int maxExclusive) {
    // The span is computed in 32 unsigned bits, so even the full int range has no overflow.
    if (minInclusive < maxExclusive) {
        uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(minInclusive);
        // With bounds -2 and 3 the span is 5, so an output of 7 gives -2 + 2 = 0.
        return static_cast<int>(static_cast<uint32_t>(minInclusive) + NextUInt() % span);
    }
    if (minInclusive > maxExclusive) {
        uint32_t span = static_cast<uint32_t>(minInclusive) - static_cast<uint32_t>(maxExclusive);
        return static_cast<int>(static_cast<uint32_t>(minInclusive) - NextUInt() % span);
    }
    // Equal bounds return without advancing the state.
    return minInclusive;
}

float Xorshift128::Range(float min, float max) {
    float t = value();
    // The blend runs backwards: t = 0 gives max and t = 1 gives min.
    return min * t + max * (1.0f - t);
}

}  // namespace engine
