#include "engine/routine/RoutineFrames.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZANDROVE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZANDROVE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZANDROVE_POISON(p, n) ((void)(p), (void)(n))
#define ZANDROVE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::RoutineFrames {

namespace {

constexpr std::size_t kSizes = kLargestKept / kStep;

// A kept frame holds the link to the next kept frame of its size.
struct Link {
    Link* next;
};

struct Shelf {
    Link* top[kSizes] = {};
    std::size_t count[kSizes] = {};
    uint64_t heapTakes = 0;
    std::size_t kept = 0;

    ~Shelf() {
        for (std::size_t i = 0; i < kSizes; ++i) {
            while (Link* link = top[i]) {
                ZANDROVE_UNPOISON(link, (i + 1) * kStep);
                top[i] = link->next;
                ::operator delete(link);
            }
        }
        gone = true;
    }
    // Frames freed while the thread winds down, after the shelf went, go straight to the heap.
    static thread_local bool gone;
};

thread_local bool Shelf::gone = false;
thread_local Shelf shelf;

// The step a size falls in, or kSizes when frames of that size are not kept.
std::size_t StepOf(std::size_t size) { return size == 0 || size > kLargestKept ? kSizes : (size - 1) / kStep; }

}  // namespace

void* Take(std::size_t size) {
    const std::size_t step = StepOf(size);
    if (step == kSizes || Shelf::gone) {
        if (!Shelf::gone) ++shelf.heapTakes;
        return ::operator new(size);
    }
    if (Link* link = shelf.top[step]) {
        ZANDROVE_UNPOISON(link, (step + 1) * kStep);
        shelf.top[step] = link->next;
        --shelf.count[step];
        --shelf.kept;
        return link;
    }
    ++shelf.heapTakes;
    // The whole step, so the frame fits any routine of its step when it is reused.
    return ::operator new((step + 1) * kStep);
}

void Give(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t step = StepOf(size);
    if (step == kSizes || Shelf::gone || shelf.count[step] >= kKeptPerSize) {
        ::operator delete(frame);
        return;
    }
    auto* link = static_cast<Link*>(frame);
    link->next = shelf.top[step];
    shelf.top[step] = link;
    ++shelf.count[step];
    ++shelf.kept;
    ZANDROVE_POISON(link, (step + 1) * kStep);
}

void Warm() {
    if (Shelf::gone) return;
    for (std::size_t step = 0; step < StepOf(kLargestWarmed) + 1; ++step) {
        while (shelf.count[step] < kWarmPerSize) {
            // Straight onto the shelf: a warmed frame is not counted as a take of a routine.
            void* frame = ::operator new((step + 1) * kStep);
            Give(frame, (step + 1) * kStep);
        }
    }
}

uint64_t HeapTakes() { return Shelf::gone ? 0 : shelf.heapTakes; }

std::size_t Kept() { return Shelf::gone ? 0 : shelf.kept; }

}  // namespace engine::RoutineFrames
