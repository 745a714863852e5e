/*
 * Keeps callbacks for pointer events, each under one kind of event, and runs those of the matching
 * kind in list order.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

UIEvent<PointerEventData&>& EventTrigger::AddEntry(EventTriggerType type, const Object* owner,
                                                   std::function<void(PointerEventData&)> fn) {
    Entry& e = triggers_.emplace_back();
    e.eventID = type;
    // With a null function the entry still exists, and listeners can go on its returned event.
    if (fn) e.callback.AddListener(owner, std::move(fn));
    return e.callback;
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& e) {
    // By index: a callback may add entries.
    for (size_t i = 0; i < triggers_.size(); ++i)
        if (triggers_[i].eventID == type) triggers_[i].callback.Invoke(e);
}

}  // namespace engine
