#pragma once
// Callbacks for pointer events set on an object without a class of its own (a button's press
// animation: PointerDown and PointerUp entries). It takes every kind of pointer event, so an
// object with an EventTrigger keeps them from its parents even for kinds it has no entry for.

#include <deque>
#include <functional>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

class EventTrigger : public UIBehaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<PointerEventData&> callback;
    };

    std::deque<Entry>& triggers() { return triggers_; }
    const std::deque<Entry>& triggers() const { return triggers_; }
    // Adds an entry for the kind with this one callback, owned by `owner`; returns the entry's event.
    UIEvent<PointerEventData&>& AddEntry(EventTriggerType type, const Object* owner,
                                         std::function<void(PointerEventData&)> fn);

    void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Execute(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }

  private:
    void Execute(EventTriggerType type, PointerEventData& e);

    // A deque: a callback may add entries while the event runs, and entries never move.
    std::deque<Entry> triggers_;
};

}  // namespace engine
