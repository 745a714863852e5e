#pragma once
// A tree of dispatchers: listeners per numeric key, served in priority order; listener and child
// changes that can be queued and applied at a chosen moment; events fired at once or queued for a
// pump that drains a "now" queue while new events collect in a "next" one.
//
// Locks: one re-entrant lock shared by every dispatcher guards the event queues (a listener may
// fire more events, at once or queued, from inside a dispatch); each pending-change queue has its
// own. The listener map and the child list take no lock: change them from one thread, or through
// the queued operations. Listeners and children are not owned.

#include <any>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "game/core/IEvent.h"
#include "game/core/IEventListener.h"

namespace zandrove {

// A higher number is served first.
enum class EListenerPriority : int { COMMON = 0, POP_UP = 50, TOUCH_MASK = 100 };
enum class EDispatcherPriority : int { COMMON = 0, DATAPOOL = 999 };

class EventDispatcher;

// A queued listener change: true adds, false removes.
struct ListenerPack {
    uint32_t m_eventKey = 0;
    IEventListener* m_listener = nullptr;
    bool m_addOrRemove = false;
};

// A queued child change: true adds, false removes.
struct DispatcherPack {
    EventDispatcher* m_dispatcher = nullptr;
    bool m_addOrRemove = false;
};

class EventDispatcher {
  public:
    int dispatcherPriority() const { return m_dispatcherPriority; }
    void SetDispatcherPriority(int priority) { m_dispatcherPriority = priority; }

    // Queued until UpdateListenerMap (or UpdateTree).
    void AttachListenerNext(IEventListener* listener, uint32_t eventKey);
    void DetachListenerNext(IEventListener* listener, uint32_t eventKey);
    // Before the first listener of lower priority, so equal priorities keep their attachment
    // order; a listener already there is not added twice. No listener or key 0 does nothing.
    void AttachListenerNow(IEventListener* listener, uint32_t eventKey);
    void DetachListenerNow(IEventListener* listener, uint32_t eventKey);
    void UpdateListenerMap();
    bool ListenerAttached(IEventListener* listener, uint32_t eventKey) const;

    void AttachDispatcherNext(EventDispatcher* dispatcher);
    void DetachDispatcher(EventDispatcher* dispatcher);
    void AttachDispatcherNow(EventDispatcher* dispatcher);
    void DetachDispatcherNow(EventDispatcher* dispatcher);
    void UpdateDispatcherList();
    // Children changes, then listener changes, then each child's tree.
    void UpdateTree();

    // This dispatcher's own listeners of the key, in order. A listener that throws is skipped.
    // Always false.
    bool TriggerEvent(uint32_t key, const std::any& param1, const std::any& param2);
    bool TriggerEvent(const IEvent& evt);
    // Every child's subtree, in child order, then this dispatcher's own listeners. Always false.
    bool _DispatchEvent(uint32_t key, const std::any& param1, const std::any& param2);
    bool _DispatchEvent(const IEvent& evt);

    // Through the subtree at once. Always false.
    bool FireSynchorEvent(uint32_t key, const std::any& param1, const std::any& param2);
    // Queued on "next": the pump after the coming one delivers it.
    void FireAsynchorEvent(uint32_t key, std::any param1, std::any param2);
    // Delivers the "now" queue, pumps the children, then makes "next" the new "now".
    void DispatchEvent();
    void SwapNowAndNextEventQueue();

    void Clear();
    void Print() const;

  private:
    using EventQueue = std::deque<std::shared_ptr<IEvent>>;

    // The one lock of every dispatcher's event queues.
    static std::recursive_mutex m_evtQueueLock;

    std::map<uint32_t, std::vector<IEventListener*>> m_listenerTable;
    std::deque<ListenerPack> m_listenersToUpdateCache;
    std::recursive_mutex m_listenersToUpdateLock;
    std::vector<EventDispatcher*> m_ChildDispatcherList;
    std::deque<DispatcherPack> m_dispatchersToUpdateCache;
    std::recursive_mutex m_dispatchersToUpdateLock;
    EventQueue m_eventQueueNow;
    EventQueue m_eventQueueNext;
    int m_dispatcherPriority = static_cast<int>(EDispatcherPriority::COMMON);
};

}  // namespace zandrove
