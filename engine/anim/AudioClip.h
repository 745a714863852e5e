#pragma once
// A sound asset: what the game plays and how long it lasts. Shared by handle; a null handle
// is a clip that is not there.

#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    int frequency = 44100;
    int channels = 2;

    static std::shared_ptr<const AudioClip> Create(std::string name, float length) {
        auto c = std::make_shared<AudioClip>();
        c->name = std::move(name);
        c->length = length < 0.0f ? 0.0f : length;
        return c;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
