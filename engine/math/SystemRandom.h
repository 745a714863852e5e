#pragma once
// A seeded generator that reproduces the classic .NET System.Random(int seed) sequence exactly:
// Knuth's subtractive generator over a table of 55 values, as that runtime implements it
// (including its second index starting at 21). The game seeds one of these from the hash of a
// new GUID wherever it wants a fresh, independent stream.
//
// Arguments the runtime rejects with an exception (a negative maxValue, minValue > maxValue)
// log an error here and return the lower bound without drawing.

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class SystemRandom {
  public:
    explicit SystemRandom(int32_t seed);

    // In [0, int max).
    int32_t Next();
    // In [0, maxValue); 0 when maxValue is 0.
    int32_t Next(int32_t maxValue);
    // In [minValue, maxValue); minValue when both are equal. Ranges wider than int max draw two
    // samples, as the runtime does.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // In [0, 1).
    double NextDouble();
    void NextBytes(std::span<uint8_t> buffer);

  private:
    int32_t InternalSample();
    double Sample();
    double SampleForLargeRange();

    int32_t seedArray_[56] = {};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace engine
