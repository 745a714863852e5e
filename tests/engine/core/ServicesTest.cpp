// A world's services are found by their class's number: each world keeps its own, made once on
// demand, replaced or removed on request, and never found once gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> gServiceLog;

struct Counter : WorldService {
    explicit Counter(World&, int start = 0) : value(start) { gServiceLog.push_back("made " + std::to_string(start)); }
    ~Counter() override { gServiceLog.push_back("gone " + std::to_string(value)); }
    int value;
};

// Asks for another service while it is being made.
struct NeedsCounter : WorldService {
    explicit NeedsCounter(World& w) : counter(w.Get<Counter>()) { counter.value += 10; }
    Counter& counter;
};

TEST(WorldServices, AreMadeOncePerWorldReplacedAndRemovedOnRequestAndNeverFoundOnceGone) {
    gServiceLog.clear();
    {
        World first;
        EXPECT_EQ(first.Find<Counter>(), nullptr);
        Counter& made = first.Get<Counter>();
        made.value = 5;
        EXPECT_EQ(&first.Get<Counter>(), &made);
        EXPECT_EQ(first.Find<const Counter>(), &made);

        World second;
        EXPECT_EQ(second.Find<Counter>(), nullptr);  // the first world's is not the second's
        EXPECT_EQ(second.Get<NeedsCounter>().counter.value, 10);
        EXPECT_EQ(second.Find<Counter>(), &second.Get<NeedsCounter>().counter);

        Counter& replaced = first.Set(std::make_unique<Counter>(first, 7));
        EXPECT_EQ(first.Find<Counter>(), &replaced);
        EXPECT_EQ(first.Get<Counter>().value, 7);
        first.Remove<Counter>();
        EXPECT_EQ(first.Find<Counter>(), nullptr);
        first.Remove<Counter>();  // nothing left to remove
        EXPECT_EQ(first.Get<Counter>().value, 0);  // made afresh
        EXPECT_EQ(second.Find<Counter>()->value, 10);
    }
    EXPECT_EQ(gServiceLog, (std::vector<std::string>{"made 0", "made 0", "made 7", "gone 5", "gone 7", "made 0",
                                                     "gone 10", "gone 0"}));
}

}  // namespace
