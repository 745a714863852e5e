// The post-race quest page, the quest tab's skin offers and the quest set across game days, in the
// real main scene.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/liveops/QuestPageUI.h"
#include "game/liveops/QuestUI.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using testing::LiveOpsScene;

// Counts copies where a plain search would only find the item, so an expected 1 also rules out a
// second grant.
int Copies(GameData& data, int id) {
    return static_cast<int>(std::count(data.HaveSkinList.begin(), data.HaveSkinList.end(), id));
}

struct PageScene : LiveOpsScene {
    PageScene() {
        Settle();
        CloseQuestPopup();
    }
    QuestPageUI& page() { return *hub().QuestPage->GetComponent<QuestPageUI>(); }
    bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
    // A quest finished in a race, then the way back opens the page.
    void BackFromARace(int finishing) {
        // The quest has to finish while the main page counts as closed, as in a race; the flag is
        // set again before the hub is asked for the quest page.
        session().IsMainPageOpened = false;
        quests().GMCompletedQuest(finishing);
        session().IsMainPageOpened = true;
        ASSERT_TRUE(hub().TryOpenQuestPage());
        // Set by hand after the hub has opened the page; the page clears it again when it closes.
        hub().isQuestPageOpened = true;
    }
};

TEST(QuestPage, BackFromARaceThePageClaimsCountsAndClosesOnItsClock) {
    PageScene s;
    s.BackFromARace(1);
    // The waits add up from the opening: 1.03 s is just after the claim, 1.13 s reads the count,
    // 2.93 s is still open and 3.13 s is closed.
    s.tw.Advance(1.03f);
    EXPECT_EQ(s.quests().QuestList[1].CurQuestState, QuestState::waitingRefresh) << "claimed at 1 s";
    s.tw.Advance(0.1f);
    EXPECT_EQ(s.page().missionProcessText->text(), "Quests 1/4");
    s.tw.Advance(1.8f);
    EXPECT_TRUE(s.hub().QuestPage->activeSelf());
    s.tw.Advance(0.2f);
    EXPECT_FALSE(s.hub().QuestPage->activeSelf()) << "closed at 3 s";
    EXPECT_FALSE(s.hub().isQuestPageOpened);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(QuestPage, TheSetsLastClaimLeadsToTheBoxWhichAnAdOpensAndADeclineLeavesReady) {
    for (bool take : {true, false}) {
        SCOPED_TRACE(take);
        PageScene s;
        // Slots 0 to 2 are claimed directly, so slot 3, finished in the race below, is the last
        // claim of the set.
        for (int slot = 0; slot < 3; ++slot) {
            s.quests().GMCompletedQuest(slot);
            s.quests().GetReward(slot, nullptr, nullptr);
        }
        s.BackFromARace(3);
        // The ad button is looked for at 4.1 s, when the decline must still be hidden; one second
        // later, at 5.1 s, the decline is there too.
        s.tw.Advance(4.1f);
        ASSERT_TRUE(s.Shown(s.page().getRewardByAD)) << "offered at 4 s";
        EXPECT_FALSE(s.Shown(s.page().noThanks));
        s.tw.Advance(1.0f);
        ASSERT_TRUE(s.Shown(s.page().noThanks)) << "the decline at 5 s";
        if (take) {
            ASSERT_TRUE(s.Click("QuestPage/GetRewardByAD"));
            s.AdEnds(true);
            s.tw.Advance(0.3f);  // the opening's fades
            EXPECT_EQ(Copies(s.data(), 26), 1);
            EXPECT_EQ(s.data().CurrentUseRiderId, 26);
            ASSERT_TRUE(s.Shown(s.page().confirm));
            ASSERT_TRUE(s.Click("QuestPage/Confirm"));
        } else {
            ASSERT_TRUE(s.Click("QuestPage/NoThanks"));
        }
        s.tw.Advance(1.1f);
        EXPECT_FALSE(s.hub().QuestPage->activeSelf());
        EXPECT_EQ(s.quests().CanGetBoxReward, !take);
        EXPECT_EQ(s.masks(), 0);
        // After a kill an accepted box stays opened with a single rider, and a declined one can
        // still be opened.
        s.Relaunch(true);
        EXPECT_EQ(Copies(s.data(), 26), take ? 1 : 0);
        EXPECT_EQ(s.quests().CanGetBoxReward, !take);
    }
}

TEST(QuestOffers, AnAdOfferUnlocksOnceAtItsPriceWhateverItsStoredProgress) {
    constexpr int kViking = 24;  // an ad rider, 4 ads as packaged
    struct Case {
        const char* name;
        int storedProgress;  // -1: no entry
        int price;
        int adsToUnlock;
    };
    // In the second case one more ad takes the progress from 5 to 6, already past the price of 3,
    // so the unlock must test for reaching the price, not for equalling it.
    for (const Case& c : {Case{"no entry, 3 ads", -1, 3, 3}, Case{"a price lowered below the progress", 5, 3, 1}}) {
        SCOPED_TRACE(c.name);
        PageScene s;
        s.data().GetItemById(kViking)->itemBuyPrice = static_cast<float>(c.price);
        // Removed first, so that -1 really means no entry, whatever the scene had loaded.
        s.data().SkinProgressDictionary.Remove(kViking);
        if (c.storedProgress >= 0) s.data().SkinProgressDictionary.Set(kViking, c.storedProgress);
        s.quests().AddIDToList(kViking);
        for (int ad = 1; ad <= c.adsToUnlock; ++ad) {
            EXPECT_EQ(Copies(s.data(), kViking), 0) << ad;
            // Calls the handler of an earned ad directly, without the quest tab being open, so the
            // unlock cannot depend on the tab.
            QuestUI::OnOfferAdEarned(kViking);
        }
        EXPECT_EQ(Copies(s.data(), kViking), 1);
        EXPECT_EQ(s.data().CurrentUseRiderId, kViking);
        EXPECT_TRUE(s.quests().SavedLookIDList.empty());
        QuestUI::OnOfferAdEarned(kViking);  // an ad more grants nothing more
        EXPECT_EQ(Copies(s.data(), kViking), 1);
        s.Relaunch(true);
        EXPECT_EQ(Copies(s.data(), kViking), 1);
    }
}

TEST(QuestOffers, TheTabsOfferButtonPlaysTheAdAndTheThirdAdWearsTheSkin) {
    constexpr int kViking = 24;
    PageScene s;
    s.data().GetItemById(kViking)->itemBuyPrice = 3;
    s.quests().AddIDToList(kViking);  // saved offers come first
    s.events().UIOpenPopBox.Invoke(EnumPopBoxType::quest);
    s.tw.Advance(0.5f);
    QuestUI* tab = QuestUI::instance.get().get();
    ASSERT_NE(tab, nullptr);
    ASSERT_FALSE(tab->ShowItemList.empty());
    ASSERT_EQ(tab->ShowItemList[0]->itemID, kViking);
    for (int ad = 0; ad < 3; ++ad) {
        // The buttons are numbered from 1 and the list from 0, so ShowItem1 belongs to
        // ShowItemList[0].
        ASSERT_TRUE(s.Click("PopBox(Clone)/box/QuestAndSignUI(Clone)/Panel/Content/QuestPref/Offers/ShowItem1/Btn"));
        s.AdEnds(true);
    }
    EXPECT_EQ(Copies(s.data(), kViking), 1);
    EXPECT_EQ(s.data().CurrentUseRiderId, kViking);
    EXPECT_NE(tab->ShowItemList[0]->itemID, kViking) << "new offers are dealt";
    EXPECT_EQ(s.missing(), 0);
}

TEST(QuestDays, OneOClockKeepsAnUnfinishedSetAndDealsAfterAFinishedOneAcrossRestarts) {
    PageScene s;  // the first game day began at 00:00, before the day's 01:00
    const std::vector<int> beginners = s.Ids();
    s.quests().GMCompletedQuest(0);
    s.quests().GetReward(0, nullptr, nullptr);
    // Sets a count different from the full 4, so that a later 4 proves a refill and a 1 proves
    // that no new day was seen.
    s.quests().CurRefreshTimes = 1;
    s.quests().WriteOtherData();
    const engine::DateTime day = s.tw.clock().Today();
    // The world, and its clock, are made anew by each relaunch.
    auto relaunchAt = [&](engine::DateTime when) {
        // The clock is fetched through `s.tw` on every call, since a reference kept across a
        // relaunch would point at the old world's clock.
        s.tw.clock().SetLocal(when);
        s.Relaunch(false);
    };
    relaunchAt(day.AddMinutes(59));
    EXPECT_EQ(s.quests().CurRefreshTimes, 1) << "00:59 is still the same game day";

    // 01:01: the beginner set is kept until it is all claimed; the re-deals come back.
    relaunchAt(day.AddHours(1).AddMinutes(1));
    EXPECT_EQ(s.Ids(), beginners);
    EXPECT_EQ(s.quests().QuestList[0].CurQuestState, QuestState::waitingRefresh);
    EXPECT_EQ(s.quests().CurRefreshTimes, 4);
    s.Settle();
    EXPECT_EQ(s.popup(), EnumPopBoxType::quest) << "the day's popup";
    s.CloseQuestPopup();
    // Slot 0 was claimed on the first day and that claim was kept, so three more make the set
    // complete and the box ready.
    for (int slot = 1; slot < 4; ++slot) {
        s.quests().GMCompletedQuest(slot);
        s.quests().GetReward(slot, nullptr, nullptr);
    }
    ASSERT_TRUE(s.quests().CanGetBoxReward);

    // The next 01:00 drops the unopened box and deals a random set.
    relaunchAt(day.AddDays(1).AddHours(1).AddMinutes(1));
    EXPECT_FALSE(s.quests().CanGetBoxReward);
    // Ids from 5 up tell a random set from the beginners' one.
    for (int id : s.Ids()) EXPECT_GE(id, 5);
    for (const QuestObject& q : s.quests().QuestList) EXPECT_EQ(q.CurQuestState, QuestState::process);

    // Ten days ahead and back: going back is no new day, and the next true 01:00 still deals.
    relaunchAt(day.AddDays(11).AddHours(2));
    const std::vector<int> ahead = s.Ids();
    // Serves as a marker: a new deal after the clock goes back would raise it to 4.
    s.quests().CurRefreshTimes = 2;
    s.quests().WriteOtherData();
    relaunchAt(day.AddDays(1).AddHours(3));
    EXPECT_EQ(s.Ids(), ahead);
    EXPECT_EQ(s.quests().CurRefreshTimes, 2);
    // This moment is still earlier than the day reached ahead, yet it must deal, so the game may
    // not simply wait for the latest date it has ever seen.
    relaunchAt(day.AddDays(2).AddHours(1).AddMinutes(1));
    EXPECT_EQ(s.quests().CurRefreshTimes, 4);
}

}  // namespace
}  // namespace zandrove
