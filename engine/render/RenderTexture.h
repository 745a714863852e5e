#pragma once
// A texture a camera draws into instead of the screen.

#include <memory>

namespace engine {

struct RenderTexture {
    int width = 0;
    int height = 0;
    int depth = 24;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
