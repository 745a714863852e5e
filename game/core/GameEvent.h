#pragma once
// The plain event the dispatcher queues for a later pump.

#include <any>
#include <cstdint>
#include <utility>

#include "game/core/IEvent.h"

namespace zandrove {

class GameEvent : public IEvent {
  public:
    GameEvent(uint32_t key, std::any param1, std::any param2)
        : key(key), param1(std::move(param1)), param2(std::move(param2)) {}

    uint32_t GetKey() const override { return key; }
    const std::any& GetParam1() const override { return param1; }
    const std::any& GetParam2() const override { return param2; }

    uint32_t key;
    std::any param1;
    std::any param2;
};

}  // namespace zandrove
