#include "engine/anim/AudioLog.h"

namespace engine {

void AudioLog::Record(std::string_view clip, std::string_view source, float volume, float pitch, bool oneShot,
                      bool mute) {
    // The ring grows to its capacity once, then overwrites the oldest play in place.
    AudioPlay* slot;
    if (ring_.size() < kCapacity) {
        slot = &ring_.emplace_back();
        next_ = ring_.size() % kCapacity;
    } else {
        slot = &ring_[next_];
        next_ = (next_ + 1) % kCapacity;
    }
    slot->clip.assign(clip);
    slot->source.assign(source);
    slot->time = now();
    slot->volume = volume;
    slot->pitch = pitch;
    slot->oneShot = oneShot;
    slot->mute = mute;
    auto it = totals_.find(clip);
    if (it == totals_.end()) it = totals_.emplace(std::string(clip), 0).first;
    ++it->second;
}

std::vector<AudioPlay> AudioLog::entries() const {
    std::vector<AudioPlay> out;
    out.reserve(ring_.size());
    const size_t start = ring_.size() < kCapacity ? 0 : next_;
    for (size_t i = 0; i < ring_.size(); ++i) out.push_back(ring_[(start + i) % ring_.size()]);
    return out;
}

int AudioLog::Count(std::string_view clip) const {
    auto it = totals_.find(clip);
    return it == totals_.end() ? 0 : it->second;
}

const AudioPlay* AudioLog::Last(std::string_view clip) const {
    const size_t n = ring_.size();
    const size_t newest = n < kCapacity ? n : next_ + n;  // one past the newest, unwrapped
    for (size_t i = 0; i < n; ++i) {
        const AudioPlay& e = ring_[(newest - 1 - i) % n];
        if (e.clip == clip) return &e;
    }
    return nullptr;
}

void AudioLog::Clear() {
    ring_.clear();
    next_ = 0;
    totals_.clear();
}

}  // namespace engine
