#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
uint64_t gAllocations = 0;
}

namespace bench {
uint64_t AllocationCount() { return gAllocations; }
}  // namespace bench

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
