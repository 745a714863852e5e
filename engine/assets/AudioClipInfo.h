#pragma once
// What the game knows of a sound clip without playing it: its name and its length.

#include <string>

namespace engine {

struct AudioClipInfo {
    std::string name;
    float length = 0.0f;  // seconds
};

}  // namespace engine
