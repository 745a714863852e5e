#include "engine/anim/AudioLog.h"

namespace engine {

void AudioLog::Record(AudioPlay play) { entries_.push_back(std::move(play)); }

int AudioLog::Count(std::string_view clip) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.clip == clip) ++n;
    return n;
}

const AudioPlay* AudioLog::Last(std::string_view clip) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

}  // namespace engine
