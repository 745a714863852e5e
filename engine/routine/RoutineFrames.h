#pragma once
// Where the frames of routines live. Every started routine needs a coroutine frame, and the game
// starts them all the time (a kill popup's animation, the menu's arrows every few seconds, the
// coins of each kill), so a finished frame is not handed back to the heap: it waits, by size, for
// the next routine of that size. Sizes go in 64-byte steps up to 2 KB; each step keeps at most
// kKeptPerSize frames, and bigger frames or frames beyond that go to the heap as usual.
// A world tops the usual sizes up to kWarmPerSize frames when it is made, so even the first
// routines of a session (an ad load, a kill's popup mid-race) find a frame waiting.
//
// Routine's promise allocates through here; nothing else needs to. A world runs on one thread,
// so each thread keeps its own frames. Under AddressSanitizer a kept frame is poisoned, so a
// routine touched after its end is still caught.

#include <cstddef>
#include <cstdint>

namespace engine::RoutineFrames {

inline constexpr std::size_t kStep = 64;
inline constexpr std::size_t kLargestKept = 2048;
inline constexpr std::size_t kKeptPerSize = 32;
inline constexpr std::size_t kWarmPerSize = 8;
inline constexpr std::size_t kLargestWarmed = 1024;

void* Take(std::size_t size);
void Give(void* frame, std::size_t size) noexcept;
// Makes sure every size up to kLargestWarmed has at least kWarmPerSize frames waiting.
void Warm();

// This thread's count of frames taken from the heap, and of frames waiting to be reused.
uint64_t HeapTakes();
std::size_t Kept();

}  // namespace engine::RoutineFrames
