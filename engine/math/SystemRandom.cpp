/*
 * Fills a 55-entry table from the seed, then draws by subtracting one entry from another and
 * storing the difference back over the first. The public methods all draw through InternalSample,
 * so they share the table and its two indices, and the order and kind of calls decide every later
 * value.
 */
#include "engine/math/SystemRandom.h"

#include <limits>
#include <string>

#include "engine/log/Debug.h"

namespace engine {

namespace {

constexpr int32_t kMBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kMSeed = 161803398;

// The runtime's int arithmetic is unchecked: differences wrap modulo 2^32.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

SystemRandom::SystemRandom(int32_t seed) {
    // The most negative int has no positive counterpart, so it maps to kMBig. A seed and its
    // negation give the same sequence.
    int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kMBig : (seed < 0 ? -seed : seed);
    int32_t mj = kMSeed - subtraction;
    seedArray_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // Since 21 and 55 share no factor, the index visits 1 to 54 once each (21, 42, 8, ...);
        // slot 0 stays unused.
        int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk += kMBig;
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Works in place: from i = 25 on, the second operand was already updated in this pass,
            // so the loop order matters.
            seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) seedArray_[i] += kMBig;
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int32_t SystemRandom::InternalSample() {
    int locINext = inext_ + 1;
    int locINextp = inextp_ + 1;
    if (locINext >= 56) locINext = 1;
    if (locINextp >= 56) locINextp = 1;
    int32_t retVal = WrapSub(seedArray_[locINext], seedArray_[locINextp]);
    // Excluding kMBig itself keeps Sample below 1.
    if (retVal == kMBig) retVal--;
    if (retVal < 0) retVal += kMBig;
    seedArray_[locINext] = retVal;
    inext_ = locINext;
    inextp_ = locINextp;
    return retVal;
}

double SystemRandom::Sample() { return InternalSample() * (1.0 / kMBig); }

double SystemRandom::SampleForLargeRange() {
    // A second draw picks the sign, doubling the resolution over a range beyond int max.
    int32_t result = InternalSample();
    bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;
    double d = result;
    // Shifts the signed sample to 0..2 * kMBig - 2; the divisor is one larger, which keeps the
    // quotient below 1.
    d += kMBig - 1;
    d /= 2.0 * static_cast<uint32_t>(kMBig) - 1.0;
    return d;
}

int32_t SystemRandom::Next() { return InternalSample(); }

int32_t SystemRandom::Next(int32_t maxValue) {
    if (maxValue < 0) {
        Debug::LogError("SystemRandom.Next: maxValue must be positive, got " + std::to_string(maxValue));
        return 0;
    }
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t SystemRandom::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue) {
        Debug::LogError("SystemRandom.Next: minValue " + std::to_string(minValue) + " is above maxValue " +
                        std::to_string(maxValue));
        return minValue;
    }
    int64_t range = static_cast<int64_t>(maxValue) - minValue;
    if (range <= kMBig) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
    // The offset can exceed int32_t, so minValue is added in 64 bits: over the full int range a
    // sample of 0.5 gives 2147483647 - 2147483648 = -1.
    return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) +
                                minValue);
}

double SystemRandom::NextDouble() { return Sample(); }

void SystemRandom::NextBytes(std::span<uint8_t> buffer) {
    for (auto& byte : buffer) byte = static_cast<uint8_t>(InternalSample() % 256);
}

}  // namespace engine
