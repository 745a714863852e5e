#pragma once
// The platform's plain message page, loaded by path ("Message/MessageManage") and made under the
// hub when a service has something to tell the player (an ad that could not play). It shows one
// line in "MessageText" and goes at once when closed.

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class World;
}

namespace zandrove {

class MessageManage : public engine::Behaviour {
  public:
    static constexpr const char* kResourcePath = "Message/MessageManage";

    // Registers the page's template at kResourcePath in the world.
    static void Register(engine::World& world);

    void SetMessage(const std::string& text);
    void OnClose();
};

}  // namespace zandrove
