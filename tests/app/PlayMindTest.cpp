// The play bot's mind: its day's ad budget holds across the day's sessions and starts over with
// the next date, the diamond pack comes once in seven days, and the same seed and bot make the
// same choices while another bot makes others.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/PlayMind.h"
#include "engine/core/World.h"
#include "engine/time/DateTime.h"

namespace zandrove {
namespace {

// A session's world at a local date-time, with the mind attached.
struct Session {
    engine::World world;
    std::optional<PlayMind::Attached> attached;
    Session(PlayMind& mind, int day, int hour) {
        world.clock().SetLocal(engine::DateTime(2027, 1, day, hour, 0, 0, engine::DateTimeKind::Local));
        attached.emplace(world, mind);
    }
};

// Asks for ads until the mind says no; how many it allowed.
int WatchUntilRefused(engine::World& world, int most = 100) {
    int yes = 0;
    while (yes < most && PlayMind::WatchesAd(world, "x3 reward")) ++yes;
    return yes;
}

TEST(PlayMind, TheDaysAdBudgetHoldsAcrossItsSessionsAndStartsOverTheNextDay) {
    PlayMind mind(7, "skilled");
    int budget = 0;
    {
        Session morning(mind, 4, 9);
        PlayMind::SignedIn(morning.world);  // nothing kept back for the sign-in
        budget = WatchUntilRefused(morning.world);
        EXPECT_GE(budget, PlayMind::kLeastAds);
        EXPECT_LE(budget, PlayMind::kMostAds);
        EXPECT_EQ(mind.DayLine(), "Ad budget 2027-01-04: " + std::to_string(budget) + " of " + std::to_string(budget) +
                                      " spent; declined: x3 reward");
    }
    {
        // The evening session of the same day finds the budget spent.
        Session evening(mind, 4, 20);
        EXPECT_FALSE(PlayMind::WatchesAd(evening.world, "gift"));
        EXPECT_NE(mind.DayLine().find("declined: x3 reward, gift"), std::string::npos) << mind.DayLine();
    }
    {
        Session next(mind, 5, 0);
        EXPECT_TRUE(PlayMind::WatchesAd(next.world, "gift"));
        EXPECT_NE(mind.DayLine().find("Ad budget 2027-01-05: 1 of "), std::string::npos) << mind.DayLine();
    }
    EXPECT_EQ(mind.adsWatched(), budget + 1);
    EXPECT_EQ(mind.adsDeclined(), 2);
}

// The day's sign-in pays best: until it is claimed, the other offers leave the budget's last ad
// for it. Its game day runs from 01:00, so a claim in the small hours is the day before's.
TEST(PlayMind, TheLastAdOfTheDayWaitsForTheDaysSignInUntilItIsClaimed) {
    struct Case {
        const char* name;
        bool claimAtHalfPastMidnight;  // the day before's sign-in, claimed in the small hours
        bool morningSignInByAd;        // today's asks for an ad (a skin day), else it is free
    };
    const Case cases[] = {
        {"an ad sign-in in the morning", false, true},
        {"yesterday's sign-in claimed in the small hours", true, true},
        {"a free sign-in in the morning", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayMind mind(7, "skilled");
        int smallHours = 0;
        {
            Session s(mind, 4, 0);
            if (c.claimAtHalfPastMidnight) PlayMind::SignedIn(s.world);
            smallHours = WatchUntilRefused(s.world);
        }
        {
            Session morning(mind, 4, 9);
            EXPECT_FALSE(PlayMind::WatchesAd(morning.world, "gift")) << "the last ad is kept";
            if (c.morningSignInByAd) EXPECT_TRUE(PlayMind::WatchesAd(morning.world, PlayMind::kSignInOffer));
            PlayMind::SignedIn(morning.world);
        }
        // A free sign-in gave the kept ad back to the other offers.
        Session evening(mind, 4, 20);
        EXPECT_EQ(PlayMind::WatchesAd(evening.world, "gift"), !c.morningSignInByAd);
        EXPECT_FALSE(PlayMind::WatchesAd(evening.world, "gift"));
        const std::string all = std::to_string(smallHours + 1);
        EXPECT_NE(mind.DayLine().find(all + " of " + all + " spent"), std::string::npos) << mind.DayLine();
    }
    // A mind of one session does not know what earlier sessions claimed: it keeps nothing back.
    PlayMind once(7, "skilled", false), run(7, "skilled");
    Session a(once, 4, 9), b(run, 4, 9);
    EXPECT_EQ(WatchUntilRefused(a.world), WatchUntilRefused(b.world) + PlayMind::kKeptForSignIn);
}

// The shop and the garage offer the same props: one video buys a prop in a session, whichever
// page offers it first; the next session may watch one again.
TEST(PlayMind, OneVideoBuysAPropInASession) {
    PlayMind mind(7, "skilled");
    {
        Session s(mind, 4, 9);
        PlayMind::SignedIn(s.world);
        EXPECT_TRUE(PlayMind::WatchesAd(s.world, "shop prop"));
        EXPECT_FALSE(PlayMind::WatchesAd(s.world, "garage prop"));
        EXPECT_FALSE(PlayMind::WatchesAd(s.world, "shop prop"));
        EXPECT_TRUE(PlayMind::WatchesAd(s.world, "suit piece")) << "other offers still have the budget";
    }
    Session evening(mind, 4, 20);
    EXPECT_TRUE(PlayMind::WatchesAd(evening.world, "garage prop"));
    EXPECT_NE(mind.DayLine().find("3 of "), std::string::npos) << mind.DayLine();
    EXPECT_NE(mind.DayLine().find("declined: garage prop, shop prop"), std::string::npos) << mind.DayLine();
}

// On the menu a video starts only while the menu's time left holds it, so the visits after it are
// made; the sign-in is watched whatever the time, and the races have no such limit.
TEST(PlayMind, OnTheMenuAVideoStartsOnlyWhileTheMenusTimeHoldsIt) {
    struct Case {
        std::optional<double> secondsLeft;
        const char* offer;
        bool watched;
    };
    const Case cases[] = {
        {30.0, "suit piece", true},
        {PlayMind::kMenuVideoSeconds, "suit piece", true},
        {PlayMind::kMenuVideoSeconds - 1.0, "suit piece", false},
        {-5.0, "garage prop", false},  // a visit finishing past the menu's time
        {5.0, PlayMind::kSignInOffer.data(), true},
        {std::nullopt, "x3 reward", true},  // the races
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offer) + " with " + (c.secondsLeft ? std::to_string(*c.secondsLeft) : "no") + " s left");
        PlayMind mind(7, "skilled");
        Session s(mind, 4, 9);
        PlayMind::SignedIn(s.world);
        mind.MenuSecondsLeft(c.secondsLeft);
        EXPECT_EQ(PlayMind::WatchesAd(s.world, c.offer), c.watched);
    }
}

TEST(PlayMind, AVideoThatPaysNothingLeavesPartOfTheBudgetForThePagesOffers) {
    PlayMind run(7, "skilled");
    {
        Session s(run, 4, 9);
        EXPECT_FALSE(PlayMind::WatchesAd(s.world, "the ad road's video", true));
    }
    PlayMind mind(7, "skilled", false);
    Session s(mind, 4, 9);
    int spare = 0;
    while (spare < 100 && PlayMind::WatchesAd(s.world, "the ad road's video", true)) ++spare;
    EXPECT_EQ(WatchUntilRefused(s.world), PlayMind::kKeptForOffers);
}

TEST(PlayMind, AWorldWithoutAMindWatchesEveryAd) {
    engine::World world;
    EXPECT_EQ(WatchUntilRefused(world, 50), 50);
}

TEST(PlayMind, TheDiamondPackComesOnceInSevenDays) {
    PlayMind mind(7, "skilled");
    struct Case {
        int day;
        bool due;
    };
    // Bought on the 4th: not again until the 11th.
    {
        Session first(mind, 4, 9);
        ASSERT_TRUE(mind.PackDue(first.world));
        mind.PackBought(first.world);
        EXPECT_FALSE(mind.PackDue(first.world));
    }
    for (const Case c : {Case{5, false}, Case{10, false}, Case{11, true}, Case{12, true}}) {
        Session later(mind, c.day, 0);
        EXPECT_EQ(mind.PackDue(later.world), c.due) << "day " << c.day;
    }
    EXPECT_EQ(mind.packsBought(), 1);
}

TEST(PlayMind, AMindOfOneSessionDoesNotKnowThePlayersLastPack) {
    EXPECT_TRUE(PlayMind(7, "skilled").KnowsLastPack());
    EXPECT_FALSE(PlayMind(7, "skilled", false).KnowsLastPack());
}

// The budgets of a fortnight and the settings of twenty sessions.
std::vector<std::string> Choices(uint32_t seed, const char* bot) {
    PlayMind mind(seed, bot);
    std::vector<std::string> seen;
    for (int day = 1; day <= 14; ++day) {
        Session s(mind, day, 9);
        seen.push_back(std::to_string(WatchUntilRefused(s.world)));
    }
    for (int i = 0; i < 20; ++i) seen.push_back(PlayMind::SettingName(mind.SettingThisSession()));
    return seen;
}

TEST(PlayMind, TheSameSeedAndBotChooseAlikeAndAnotherBotOtherwise) {
    const std::vector<std::string> first = Choices(20261226, "skilled");
    EXPECT_EQ(first, Choices(20261226, "skilled"));
    EXPECT_NE(first, Choices(20261226, "steady"));
    EXPECT_NE(first, Choices(20261227, "skilled"));
    // The first visit tours the page; later ones leave it alone more often than not.
    EXPECT_EQ(first[14], "tour");
    int none = 0;
    for (size_t i = 15; i < first.size(); ++i) none += first[i] == "none";
    EXPECT_GT(none, 19 / 2);
}

}  // namespace
}  // namespace zandrove
