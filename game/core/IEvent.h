#pragma once
// An event of the dispatcher framework: a numeric key and two parameters of any type.

#include <any>
#include <cstdint>

namespace zandrove {

class IEvent {
  public:
    virtual ~IEvent() = default;
    virtual uint32_t GetKey() const = 0;
    virtual const std::any& GetParam1() const = 0;
    virtual const std::any& GetParam2() const = 0;
};

}  // namespace zandrove
