#pragma once
// A task's custom event id, kept as a record; nothing makes one yet.

namespace zandrove {

struct TaskCustomIDEvent {
    int customEventID = 0;
    explicit TaskCustomIDEvent(int customevtID) : customEventID(customevtID) {}
};

}  // namespace zandrove
