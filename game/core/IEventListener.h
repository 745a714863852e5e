#pragma once
// What the dispatcher framework calls. A dispatcher holds its listeners without owning them: a
// listener detaches itself (DetachEvent) before it goes away.

#include <any>
#include <cstdint>

namespace zandrove {

class IEventListener {
  public:
    virtual ~IEventListener() = default;
    virtual void OnFireEvent(uint32_t key, const std::any& param1, const std::any& param2) = 0;
    // Higher numbers are served first (EListenerPriority).
    virtual int GetListenerPriority(uint32_t eventKey) = 0;
    virtual void AttachEvent() = 0;
    virtual void DetachEvent() = 0;
};

}  // namespace zandrove
