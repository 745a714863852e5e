/*
 * Checks the order and the moment at which an EventDispatcher calls its listeners. Probes attached
 * to a dispatcher write their names into one shared journal, and most tests compare that journal
 * with the expected sequence. Synchronous events arrive during the call that fires them,
 * asynchronous ones wait for DispatchEvent, and queued changes to listeners or children wait for
 * an update call. The order of fire, update and pump calls in a test is therefore part of what it
 * checks.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Debug.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventKeyDefs.h"

namespace zandrove {
namespace {

// The tests need a key other than 0, which is refused, and other than EVENT_ENTER_RESOURCE_POINT,
// which serves as the second key.
constexpr uint32_t kKey = GameLogicEventDefs::GAME_LOAD_FINISHED;

// Writes its name into a shared journal when called.
class Probe : public IEventListener {
  public:
    // The journal is borrowed, not owned, and must outlive the probe.
    Probe(std::string name, int priority, std::vector<std::string>* journal)
        : name(std::move(name)), priority(priority), journal(journal) {}

    // The entry is the name alone for an empty argument, or name and number, such as "pool:7". The
    // argument must hold an int, since any_cast throws for any other type. The entry is written
    // before onFire runs, so a probe whose onFire throws or fires further events has already left
    // its mark.
    void OnFireEvent(uint32_t key, const std::any& param1, const std::any&) override {
        std::string entry = name;
        if (param1.has_value()) entry += ":" + std::to_string(std::any_cast<int>(param1));
        journal->push_back(entry);
        if (onFire) onFire(key);
    }
    int GetListenerPriority(uint32_t) override { return priority; }
    // Nothing to do here, as the tests attach and detach the probes through the dispatcher
    // themselves.
    void AttachEvent() override {}
    void DetachEvent() override {}

    std::string name;
    int priority;
    std::vector<std::string>* journal;
    // Optional extra reaction; left empty, the probe only writes its entry.
    std::function<void(uint32_t)> onFire;
};

class DispatcherTest : public ::testing::Test {
  protected:
    Probe MakeProbe(std::string name, EListenerPriority priority = EListenerPriority::COMMON) {
        return Probe(std::move(name), static_cast<int>(priority), &journal);
    }
    std::vector<std::string> journal;
    EventDispatcher root;
};

TEST_F(DispatcherTest, HigherPriorityFirstAndTiesInAttachmentOrder) {
    Probe common = MakeProbe("common", EListenerPriority::COMMON);
    Probe mask = MakeProbe("mask", EListenerPriority::TOUCH_MASK);
    Probe popUp = MakeProbe("popUp", EListenerPriority::POP_UP);
    Probe secondPopUp = MakeProbe("popUp2", EListenerPriority::POP_UP);
    Probe secondCommon = MakeProbe("common2", EListenerPriority::COMMON);
    // Attached in mixed order on purpose: sorting by priority must move popUp ahead of common,
    // while popUp2 and common2 stay behind the equals attached before them.
    for (Probe* p : {&mask, &common, &popUp, &secondCommon, &secondPopUp}) root.AttachListenerNow(p, kKey);
    root.AttachListenerNow(&mask, kKey);  // a second attachment keeps one entry

    // False comes back although five listeners were called, so the result does not tell whether
    // anyone was served.
    EXPECT_FALSE(root.TriggerEvent(kKey, {}, {}));
    EXPECT_EQ(journal, (std::vector<std::string>{"mask", "popUp", "popUp2", "common", "common2"}));
}

TEST_F(DispatcherTest, QueuedListenerChangesWaitForTheUpdate) {
    Probe listener = MakeProbe("queued");
    root.AttachListenerNext(&listener, kKey);
    root.FireSynchorEvent(kKey, {}, {});
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(root.ListenerAttached(&listener, kKey));

    root.UpdateListenerMap();
    EXPECT_TRUE(root.ListenerAttached(&listener, kKey));
    root.FireSynchorEvent(kKey, {}, {});
    EXPECT_EQ(journal.size(), 1u);

    // Until the next update the listener is still served, hence the second journal entry; after
    // UpdateTree the count stays at 2.
    root.DetachListenerNext(&listener, kKey);
    root.FireSynchorEvent(kKey, {}, {});
    EXPECT_EQ(journal.size(), 2u);
    root.UpdateTree();
    root.FireSynchorEvent(kKey, {}, {});
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(DispatcherTest, ChildrenServedBeforeTheParentInPriorityOrder) {
    EventDispatcher common, dataPool, grandChild;
    // The pool is attached after common, so only its priority can bring it to the front.
    dataPool.SetDispatcherPriority(static_cast<int>(EDispatcherPriority::DATAPOOL));
    Probe parentProbe = MakeProbe("parent"), commonProbe = MakeProbe("common"), poolProbe = MakeProbe("pool"),
          grandProbe = MakeProbe("grand");
    root.AttachListenerNow(&parentProbe, kKey);
    common.AttachListenerNow(&commonProbe, kKey);
    dataPool.AttachListenerNow(&poolProbe, kKey);
    // Queued through the tree: the grandchild's listener and the children arrive in one UpdateTree.
    grandChild.AttachListenerNext(&grandProbe, kKey);
    common.AttachDispatcherNext(&grandChild);
    root.AttachDispatcherNext(&common);
    root.AttachDispatcherNext(&dataPool);
    root.UpdateTree();

    root.FireSynchorEvent(kKey, 7, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"pool:7", "grand:7", "common:7", "parent:7"}));

    journal.clear();
    // This silences the grandchild as well: it is still a child of common, but events from the
    // root reach it only through common.
    root.DetachDispatcher(&common);
    root.UpdateDispatcherList();
    root.FireSynchorEvent(kKey, 8, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"pool:8", "parent:8"}));
}

TEST_F(DispatcherTest, AsynchronousEventsArriveAtTheSecondPump) {
    Probe listener = MakeProbe("l");
    root.AttachListenerNow(&listener, kKey);
    root.FireAsynchorEvent(kKey, 1, {});
    // The first pump finds nothing to deliver and only moves the waiting event up for the second.
    root.DispatchEvent();
    EXPECT_TRUE(journal.empty());
    root.DispatchEvent();
    EXPECT_EQ(journal, (std::vector<std::string>{"l:1"}));
}

TEST_F(DispatcherTest, EventsFiredInsideADispatch) {
    // Fired from inside a pump: the asynchronous one goes to "next", swapped in by that same pump and
    // delivered by the one after; the synchronous one is delivered at once (the lock is re-entrant).
    Probe listener = MakeProbe("l");
    const uint32_t other = GameLogicEventDefs::EVENT_ENTER_RESOURCE_POINT;
    listener.onFire = [&](uint32_t key) {
        // Without this check the events fired below would call the probe again and fire more of
        // the same without end.
        if (key != kKey) return;
        root.FireAsynchorEvent(other, 2, {});
        root.FireSynchorEvent(other, 3, {});
    };
    root.AttachListenerNow(&listener, kKey);
    root.AttachListenerNow(&listener, other);
    root.FireAsynchorEvent(kKey, 1, {});
    root.DispatchEvent();
    // This pump delivers event 1, and event 3 arrives nested inside it. Event 2 was queued during
    // the same pump and has to wait for the third.
    root.DispatchEvent();
    EXPECT_EQ(journal, (std::vector<std::string>{"l:1", "l:3"}));
    root.DispatchEvent();
    EXPECT_EQ(journal, (std::vector<std::string>{"l:1", "l:3", "l:2"}));
}

TEST_F(DispatcherTest, AFailingListenerDoesNotStopTheOthers) {
    Probe first = MakeProbe("first", EListenerPriority::POP_UP);
    Probe second = MakeProbe("second");
    first.onFire = [](uint32_t) { throw std::runtime_error("listener failed"); };
    root.AttachListenerNow(&first, kKey);
    root.AttachListenerNow(&second, kKey);
    // The exception must stay inside the dispatcher: if it came out of this call, the test would
    // fail before the journal is compared.
    root.FireSynchorEvent(kKey, {}, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DispatcherTest, AListenerMayDetachDuringTheEvent) {
    Probe first = MakeProbe("first", EListenerPriority::POP_UP);
    Probe second = MakeProbe("second");
    Probe late = MakeProbe("late");
    // Changes the listener list while it is being served. The running event keeps to the listeners
    // it started with: second is not skipped and late is not called until the next event, where it
    // follows second because their priorities are equal.
    first.onFire = [&](uint32_t key) {
        root.DetachListenerNow(&first, key);
        root.AttachListenerNow(&late, key);
    };
    root.AttachListenerNow(&first, kKey);
    root.AttachListenerNow(&second, kKey);
    root.FireSynchorEvent(kKey, {}, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    journal.clear();
    root.FireSynchorEvent(kKey, {}, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "late"}));
}

TEST_F(DispatcherTest, MissingArgumentsAreRefusedWithALogLine) {
    engine::LogCapture log;
    Probe listener = MakeProbe("l");
    root.AttachListenerNow(nullptr, kKey);
    root.AttachListenerNow(&listener, 0);
    EXPECT_FALSE(root.ListenerAttached(&listener, 0));
    root.DetachListenerNow(&listener, 0);
    EXPECT_TRUE(
        log.Contains("EventDispacher, DetachListenerNow: failed due to no listener or event key specified."));
    root.AttachDispatcherNow(nullptr);
    EXPECT_TRUE(log.Contains("EventDispacher, AttachDispatcherNow: failed due to null dispatcher"));
}

TEST_F(DispatcherTest, ClearForgetsEverything) {
    EventDispatcher child;
    Probe listener = MakeProbe("l");
    root.AttachListenerNow(&listener, kKey);
    // The same probe also listens on the child, so a child that survived Clear would show in the
    // journal even with the root's own list empty.
    child.AttachListenerNow(&listener, kKey);
    root.AttachDispatcherNow(&child);
    root.AttachListenerNext(&listener, GameLogicEventDefs::EVENT_ENTER_RESOURCE_POINT);
    root.FireAsynchorEvent(kKey, 1, {});
    root.DispatchEvent();  // the event is now in "now"
    root.Clear();
    // Would bring in the queued attachment if Clear had left it behind; the two calls after it
    // would then expose any remaining listener or child.
    root.UpdateTree();
    root.DispatchEvent();
    root.FireSynchorEvent(kKey, {}, {});
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(root.ListenerAttached(&listener, GameLogicEventDefs::EVENT_ENTER_RESOURCE_POINT));
}

TEST_F(DispatcherTest, EventsQueuedFromOtherThreadsAreAllDelivered) {
    int delivered = 0;
    Probe counter = MakeProbe("c");
    // A plain int is enough, because the worker threads only queue events; the probe runs in the
    // pumps on the test's own thread, after all workers have been joined.
    counter.onFire = [&](uint32_t) { ++delivered; };
    root.AttachListenerNow(&counter, kKey);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 250; ++i) root.FireAsynchorEvent(kKey, i, {});
        });
    for (std::thread& thread : threads) thread.join();
    root.DispatchEvent();
    // All 4 x 250 = 1000 events were queued before the first pump, so this one pump must deliver
    // every one of them.
    root.DispatchEvent();
    EXPECT_EQ(delivered, 1000);
}

}  // namespace
}  // namespace zandrove
