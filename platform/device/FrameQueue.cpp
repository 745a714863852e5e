#include "platform/device/FrameQueue.h"

#include <algorithm>

#include "engine/core/World.h"

namespace platform {

namespace {
// Real time is summed from float frame times; a due time a rounding step away still counts.
constexpr double kTimeSlack = 1e-6;
}  // namespace

FrameQueue::FrameQueue(engine::World* world) : world_(world) {
    // Room for a burst of answers (an ad's show queues five), so queuing takes no new storage.
    entries_.reserve(16);
    if (world_) world_->AddPhaseHook(engine::Phase::FrameEnd, this, [this] { Deliver(); });
}

FrameQueue::~FrameQueue() {
    if (world_) world_->RemovePhaseHooks(this);
}

int FrameQueue::NextDeliveryFrame() const {
    const int frame = world_->time().frameCount;
    return world_->inFrame() ? frame : frame + 1;
}

void FrameQueue::After(double seconds, std::function<void()> fn) {
    if (!world_ || !fn) return;
    if (!(seconds > 0.0)) seconds = 0.0;
    entries_.push_back(
        {world_->time().realtimeSinceStartup + seconds, NextDeliveryFrame(), nextSequence_++, std::move(fn)});
}

void FrameQueue::AfterFrames(int frames, std::function<void()> fn) {
    if (!world_ || !fn) return;
    if (frames < 0) frames = 0;
    entries_.push_back({0.0, NextDeliveryFrame() + frames, nextSequence_++, std::move(fn)});
}

void FrameQueue::Deliver() {
    if (!world_) return;
    const uint64_t limit = nextSequence_;
    const int frame = world_->time().frameCount;
    for (;;) {
        // Re-scanned after every run: a callback may queue more or clear the queue.
        const double now = world_->time().realtimeSinceStartup + kTimeSlack;
        auto best = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->sequence >= limit || it->due > now || it->dueFrame > frame) continue;
            if (best == entries_.end() || it->due < best->due ||
                (it->due == best->due && it->sequence < best->sequence))
                best = it;
        }
        if (best == entries_.end()) return;
        std::function<void()> fn = std::move(best->fn);
        entries_.erase(best);
        fn();
    }
}

}  // namespace platform
