/*
 * Delivers keyed events to listeners across a tree of dispatchers. Changes to listeners and
 * children either take effect at once or wait in queues that UpdateTree applies from the root
 * down. A synchronous event walks the subtree immediately, while an asynchronous one waits in the
 * next queue, moves to the now queue at the end of one DispatchEvent and is delivered by the
 * following one. Listeners and children are raw pointers, so each must be detached, with the
 * queued changes applied, before it is destroyed.
 */
#include "game/core/EventDispatcher.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "game/core/GameEvent.h"
#include "game/settings_tools/Log.h"

namespace zandrove {

std::recursive_mutex EventDispatcher::m_evtQueueLock;

namespace {

// Applies queued changes first in first out. Popped one by one: applying a change may queue more
// (a listener asked for its priority can attach another), and those are applied too.
template <class Pack, class Apply>
void ApplyQueued(std::deque<Pack>& queue, Apply apply) {
    while (!queue.empty()) {
        // The copy has to come before pop_front, which destroys the front element.
        Pack pack = queue.front();
        queue.pop_front();
        apply(pack);
    }
}

}  // namespace

void EventDispatcher::AttachListenerNext(IEventListener* listener, uint32_t eventKey) {
    std::lock_guard lock(m_listenersToUpdateLock);
    m_listenersToUpdateCache.push_back({eventKey, listener, true});
}

void EventDispatcher::DetachListenerNext(IEventListener* listener, uint32_t eventKey) {
    std::lock_guard lock(m_listenersToUpdateLock);
    m_listenersToUpdateCache.push_back({eventKey, listener, false});
}

void EventDispatcher::AttachListenerNow(IEventListener* listener, uint32_t eventKey) {
    if (!listener || eventKey == 0) return;
    std::vector<IEventListener*>& list = m_listenerTable[eventKey];
    if (std::find(list.begin(), list.end(), listener) != list.end()) return;
    const int priority = listener->GetListenerPriority(eventKey);
    // Looks for the first strictly lower priority: with 100, 50, 50, 0 in the list, a new 50 lands
    // just before the 0. Priorities are not stored, so a listener whose answer changes later keeps
    // its place until it is detached and attached again.
    auto lower = std::find_if(list.begin(), list.end(), [&](IEventListener* other) {
        return other->GetListenerPriority(eventKey) < priority;
    });
    list.insert(lower, listener);
}

void EventDispatcher::DetachListenerNow(IEventListener* listener, uint32_t eventKey) {
    if (!listener || eventKey == 0) {
        Log::Error.get()(
            "EventDispacher, DetachListenerNow: failed due to no listener or event key specified.");
        return;
    }
    auto it = m_listenerTable.find(eventKey);
    if (it == m_listenerTable.end()) return;
    std::vector<IEventListener*>& list = it->second;
    // An absent listener changes nothing, and a list that becomes empty stays in the map under its
    // key.
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void EventDispatcher::UpdateListenerMap() {
    // Held while the changes are applied. The lock is re-entrant, so a listener asked for its
    // priority can queue another change from this thread without deadlock.
    std::lock_guard lock(m_listenersToUpdateLock);
    ApplyQueued(m_listenersToUpdateCache, [this](const ListenerPack& pack) {
        if (pack.m_addOrRemove)
            AttachListenerNow(pack.m_listener, pack.m_eventKey);
        else
            DetachListenerNow(pack.m_listener, pack.m_eventKey);
    });
}

bool EventDispatcher::ListenerAttached(IEventListener* listener, uint32_t eventKey) const {
    auto it = m_listenerTable.find(eventKey);
    return it != m_listenerTable.end() &&
           std::find(it->second.begin(), it->second.end(), listener) != it->second.end();
}

void EventDispatcher::AttachDispatcherNext(EventDispatcher* dispatcher) {
    std::lock_guard lock(m_dispatchersToUpdateLock);
    m_dispatchersToUpdateCache.push_back({dispatcher, true});
}

// Only queues the removal: the child stays in the tree and still receives events until
// UpdateDispatcherList runs.
void EventDispatcher::DetachDispatcher(EventDispatcher* dispatcher) {
    std::lock_guard lock(m_dispatchersToUpdateLock);
    m_dispatchersToUpdateCache.push_back({dispatcher, false});
}

void EventDispatcher::AttachDispatcherNow(EventDispatcher* dispatcher) {
    if (!dispatcher) {
        Log::Error.get()("EventDispacher, AttachDispatcherNow: failed due to null dispatcher");
        return;
    }
    auto& children = m_ChildDispatcherList;
    if (std::find(children.begin(), children.end(), dispatcher) != children.end()) return;
    // The priority counts only at insertion, so a later SetDispatcherPriority does not move a
    // child already in the list.
    auto lower = std::find_if(children.begin(), children.end(), [&](EventDispatcher* other) {
        return other->dispatcherPriority() < dispatcher->dispatcherPriority();
    });
    children.insert(lower, dispatcher);
}

void EventDispatcher::DetachDispatcherNow(EventDispatcher* dispatcher) {
    auto& children = m_ChildDispatcherList;
    children.erase(std::remove(children.begin(), children.end(), dispatcher), children.end());
}

void EventDispatcher::UpdateDispatcherList() {
    std::lock_guard lock(m_dispatchersToUpdateLock);
    ApplyQueued(m_dispatchersToUpdateCache, [this](const DispatcherPack& pack) {
        if (pack.m_addOrRemove)
            AttachDispatcherNow(pack.m_dispatcher);
        else
            DetachDispatcherNow(pack.m_dispatcher);
    });
}

void EventDispatcher::UpdateTree() {
    // Child changes come first so that a newly attached child is already in the list below and
    // gets its own queued changes applied in the same pass.
    UpdateDispatcherList();
    UpdateListenerMap();
    for (EventDispatcher* child : std::vector<EventDispatcher*>(m_ChildDispatcherList)) child->UpdateTree();
}

bool EventDispatcher::TriggerEvent(uint32_t key, const std::any& param1, const std::any& param2) {
    auto it = m_listenerTable.find(key);
    if (it == m_listenerTable.end()) return false;
    // A listener may attach or detach listeners of this very key while it is called; the walk
    // goes over the list as it was when the event arrived.
    const std::vector<IEventListener*> listeners = it->second;
    // A listener detached by an earlier one during this walk is still called, because the copy
    // holds it; it must stay alive until the walk ends.
    for (IEventListener* listener : listeners) {
        try {
            listener->OnFireEvent(key, param1, param2);
        } catch (...) {
            // One failing listener must not keep the event from the others.
        }
    }
    return false;
}

bool EventDispatcher::TriggerEvent(const IEvent& evt) {
    return TriggerEvent(evt.GetKey(), evt.GetParam1(), evt.GetParam2());
}

bool EventDispatcher::_DispatchEvent(uint32_t key, const std::any& param1, const std::any& param2) {
    // With children of priority 999 and 0, the whole subtree of the 999 is served first, then that
    // of the 0, then this dispatcher. The copied list keeps the loop valid if a listener changes
    // the children.
    for (EventDispatcher* child : std::vector<EventDispatcher*>(m_ChildDispatcherList))
        child->_DispatchEvent(key, param1, param2);
    TriggerEvent(key, param1, param2);
    return false;
}

bool EventDispatcher::_DispatchEvent(const IEvent& evt) {
    return _DispatchEvent(evt.GetKey(), evt.GetParam1(), evt.GetParam2());
}

bool EventDispatcher::FireSynchorEvent(uint32_t key, const std::any& param1, const std::any& param2) {
    std::lock_guard lock(m_evtQueueLock);
    _DispatchEvent(key, param1, param2);
    return false;
}

void EventDispatcher::FireAsynchorEvent(uint32_t key, std::any param1, std::any param2) {
    auto evt = std::make_shared<GameEvent>(key, std::move(param1), std::move(param2));
    std::lock_guard lock(m_evtQueueLock);
    m_eventQueueNext.push_back(std::move(evt));
}

void EventDispatcher::DispatchEvent() {
    {
        std::lock_guard lock(m_evtQueueLock);
        while (!m_eventQueueNow.empty()) {
            // Taken off the queue before dispatch, so a listener that calls DispatchEvent again
            // does not deliver the same event twice. Events queued by listeners go to the next
            // queue, not to this one.
            std::shared_ptr<IEvent> evt = std::move(m_eventQueueNow.front());
            m_eventQueueNow.pop_front();
            _DispatchEvent(*evt);
        }
    }
    for (EventDispatcher* child : std::vector<EventDispatcher*>(m_ChildDispatcherList))
        child->DispatchEvent();
    std::lock_guard lock(m_evtQueueLock);
    SwapNowAndNextEventQueue();
}

// Takes no lock itself; DispatchEvent calls it with the queue lock held.
void EventDispatcher::SwapNowAndNextEventQueue() { std::swap(m_eventQueueNow, m_eventQueueNext); }

// Children are only dropped from the list: their own listeners and queued events remain.
void EventDispatcher::Clear() {
    m_listenerTable.clear();
    m_listenersToUpdateCache.clear();
    m_dispatchersToUpdateCache.clear();
    m_ChildDispatcherList.clear();
    m_eventQueueNow.clear();
    m_eventQueueNext.clear();
}

void EventDispatcher::Print() const {
    // Walks the lists and writes nothing: a place for a debugger to stop and look.
    size_t listeners = 0;
    for (const auto& entry : m_listenerTable) listeners += entry.second.size();
    static_cast<void>(listeners);
}

}  // namespace zandrove
