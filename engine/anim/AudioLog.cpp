#include "engine/anim/AudioLog.h"

#include <algorithm>

namespace engine {

namespace {
// Where the clip's total is, or would go, in the sorted list.
template <class Totals>
auto TotalOf(Totals& totals, std::string_view clip) {
    return std::lower_bound(totals.begin(), totals.end(), clip, [](const auto& total, std::string_view name) {
        return std::string_view(total.first) < name;
    });
}
}  // namespace

void AudioLog::Record(std::string_view clip, std::string_view source, float volume, float pitch, bool oneShot,
                      bool mute) {
    // The slots were made with the log: a play overwrites the oldest in place.
    AudioPlay* slot = &slots_[next_];
    next_ = (next_ + 1) % kCapacity;
    if (held_ < kCapacity) ++held_;
    slot->clip.assign(clip);
    slot->source.assign(source);
    slot->time = now();
    slot->volume = volume;
    slot->pitch = pitch;
    slot->oneShot = oneShot;
    slot->mute = mute;
    auto it = TotalOf(totals_, clip);
    if (it == totals_.end() || it->first != clip) it = totals_.emplace(it, std::string(clip), 0);
    ++it->second;
}

AudioLog::AudioLog(World& world) : world_(world), slots_(kCapacity) {
    totals_.reserve(kClipsRoom);
    // Room for the longer clip and object names in every slot, so recording a play never needs
    // new storage, even in a world's first race.
    for (AudioPlay& slot : slots_) {
        slot.clip.reserve(kNameRoom);
        slot.source.reserve(kNameRoom);
    }
}

std::vector<AudioPlay> AudioLog::entries() const {
    std::vector<AudioPlay> out;
    out.reserve(held_);
    const size_t start = (next_ + kCapacity - held_) % kCapacity;
    for (size_t i = 0; i < held_; ++i) out.push_back(slots_[(start + i) % kCapacity]);
    return out;
}

int AudioLog::Count(std::string_view clip) const {
    auto it = TotalOf(totals_, clip);
    return it == totals_.end() || it->first != clip ? 0 : it->second;
}

const AudioPlay* AudioLog::Last(std::string_view clip) const {
    for (size_t i = 1; i <= held_; ++i) {
        const AudioPlay& e = slots_[(next_ + kCapacity - i) % kCapacity];
        if (e.clip == clip) return &e;
    }
    return nullptr;
}

void AudioLog::Clear() {
    held_ = 0;
    next_ = 0;
    totals_.clear();
}

}  // namespace engine
