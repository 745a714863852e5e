#pragma once
// Counts heap allocations made by this benchmark binary (the global operator new is replaced
// once, in AllocationCounter.cpp). Use it to show that a steady frame allocates nothing.

#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
