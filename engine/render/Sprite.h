#pragma once
// A picture of the UI, known by its name and its size in pixels. Sprites are shared: images hold
// them by SpritePtr, and the game compares them by name ("icon_ad").

#include <memory>
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;

    static std::shared_ptr<const Sprite> Make(std::string name, int width, int height) {
        return std::make_shared<const Sprite>(Sprite{std::move(name), width, height});
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
