#pragma once
// Answers that a phone delivers from another thread (SDK listener callbacks, messages from the
// Java side) wait here and run on the main thread at a frame boundary: Phase::FrameEnd of the
// world. An answer never runs inside the call that caused it, and one queued while the queue is
// being delivered waits for the next frame end, so a callback that asks again cannot loop.
//
// Delays are in seconds of the world's real (unscaled) time: an ad keeps playing when the game
// sets its time scale to 0. Entries due at the same frame end run in due order, then in the order
// they were queued.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class World;
}

namespace platform {

class FrameQueue {
  public:
    // A null world (a detached service) queues nothing.
    explicit FrameQueue(engine::World* world);
    ~FrameQueue();
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;

    // Runs `fn` at the first frame end at least `seconds` of real time from now (0: this frame's
    // end, or the next frame's when called between frames). A negative delay counts as 0.
    void After(double seconds, std::function<void()> fn);
    // Runs `fn` at the frame end `frames` frames from now (0 as above).
    void AfterFrames(int frames, std::function<void()> fn);

    size_t pending() const { return entries_.size(); }
    // Drops everything queued (nothing runs).
    void Clear() { entries_.clear(); }

    // Runs what is due now. The frame-end hook calls it; tests may too.
    void Deliver();

  private:
    struct Entry {
        double due;
        int dueFrame;
        uint64_t sequence;
        std::function<void()> fn;
    };
    int NextDeliveryFrame() const;

    engine::World* world_;
    std::vector<Entry> entries_;
    uint64_t nextSequence_ = 0;
};

}  // namespace platform
