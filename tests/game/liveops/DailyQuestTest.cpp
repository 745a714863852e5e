// The daily quests in the real main scene: the beginner set and the daily popup, experience paid
// once per quest wherever it finished and was claimed, the skip paid on what its press offered, the
// box granted once whoever is listening, the re-deal count kept across a kill, and the draw and
// stored-record edges.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/liveops/QuestUI.h"
#include "game/liveops/UIQuestObject.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using testing::LiveOpsScene;

// Takes quests through finishing, claiming, the set's box and the re-deal, by calling the quest
// manager, by firing the game's events or by clicking the popup. A quest goes from process to
// canGetReward, which is when its experience is paid, and then to waitingRefresh once it has been
// claimed or skipped. Four claimed quests make the box ready, and a new deal puts the slots back
// to process. Tests that need full control use FirstDay, which closes the popup because its
// visible rows claim finished quests on their own; AdEnds then decides how a pending ad turned
// out.
constexpr const char* kPopup = "PopBox(Clone)/box/QuestAndSignUI(Clone)/Panel/";
constexpr const char* kTab = "PopBox(Clone)/box/QuestAndSignUI(Clone)/Panel/Content/QuestPref/";

// Counts copies instead of testing for presence, so a skin granted twice shows up as 2.
int Owned(GameData& data, int id) {
    return static_cast<int>(std::count(data.HaveSkinList.begin(), data.HaveSkinList.end(), id));
}

// A first day's set, with the daily popup closed.
struct FirstDay : LiveOpsScene {
    explicit FirstDay(const std::function<void()>& prepare = {}) : LiveOpsScene(prepare) {
        Settle();
        CloseQuestPopup();
    }
    // Every quest of the set finished and claimed.
    void FinishSet() {
        // Each slot is finished before it is claimed, and the null callbacks stand for no page
        // listening. Claiming the last one completes the set.
        for (int slot = 0; slot < static_cast<int>(quests().QuestList.size()); ++slot) {
            quests().GMCompletedQuest(slot);
            quests().GetReward(slot, nullptr, nullptr);
        }
    }
};

TEST(DailyQuests, ANewPlayersFirstDayDealsTheFourBeginnerQuestsAndThePopupShowsThemOnceADay) {
    // Uses the plain scene, not FirstDay, because the popup itself is being looked at.
    LiveOpsScene s;
    s.Settle();
    EXPECT_EQ(s.Ids(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(LiveOpsScene::Stored("IsNewQuestGuide"), "False");
    // Begins with quest id 4, 0 done, 1 needed, and ends its known part with the state. It matches
    // the fourth row's text, "Upgrade speed 1 times".
    EXPECT_EQ(LiveOpsScene::Stored("QuestData3"), "4,0,1,10,process,0,");
    ASSERT_EQ(s.popup(), EnumPopBoxType::quest);
    QuestUI* tab = QuestUI::instance.get().get();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->rows.size(), 4u);
    EXPECT_EQ(tab->rows[0]->description->text(), "Finish 3 races");
    EXPECT_EQ(tab->rows[3]->description->text(), "Upgrade speed 1 times");
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);

    EXPECT_TRUE(s.Click(std::string(kPopup) + "Close"));
    s.tw.Advance(0.5f);
    // The day has not changed, so the second start must find the popup already shown.
    s.Relaunch(false);
    s.Settle();
    EXPECT_EQ(s.popup(), EnumPopBoxType::none) << "the popup opens once a day";
}

// Finished on the menu or in a race, claimed by the tab's row, the post-race page's row or a skip:
// each quest adds its 30 points once, when it finishes.
TEST(DailyQuests, EachQuestAddsItsExperienceOnceWhereverItFinishedAndWasClaimed) {
    struct Case {
        const char* name;
        bool finishedInRace;
        bool claimedInRace;
    };
    for (const Case& c : {Case{"menu, tab", false, false}, Case{"race, page", true, true},
                          Case{"race, tab", true, false}, Case{"menu, page", false, true}}) {
        SCOPED_TRACE(c.name);
        FirstDay s;
        const int before = s.data().BattlePass_CurrentLevelExp;
        // This flag is how the manager tells the menu from a race. It is set once before finishing
        // and again before claiming, which gives the four combinations.
        s.session().IsMainPageOpened = !c.finishedInRace;
        s.events().UpgradeSpeed.Invoke();  // the beginner quest of slot 3
        EXPECT_EQ(s.quests().QuestList[3].CurQuestState, QuestState::canGetReward);
        EXPECT_EQ(s.data().BattlePass_CurrentLevelExp, before + 30);
        s.session().IsMainPageOpened = !c.claimedInRace;
        s.quests().GetReward(3, nullptr, nullptr);
        EXPECT_EQ(s.quests().QuestList[3].CurQuestState, QuestState::waitingRefresh);
        // The same value as before the claim: the 30 points came with finishing, and claiming must
        // not add them again.
        EXPECT_EQ(s.data().BattlePass_CurrentLevelExp, before + 30);
        s.Relaunch(true);
        EXPECT_EQ(s.data().BattlePass_CurrentLevelExp, before + 30) << "stored with the claim";
    }
}

TEST(DailyQuests, ASkipPaysTheQuestAndItsExperienceOnceAlsoWithTheAdSwitchOn) {
    for (bool adSwitch : {false, true}) {
        SCOPED_TRACE(adSwitch);
        FirstDay s;
        s.data().ADSwitch = adSwitch;
        const int diamonds = s.data().Diamond;
        const int exp = s.data().BattlePass_CurrentLevelExp;
        s.quests().GetRewardByLookAD(0, nullptr, nullptr);
        // With the switch on there is no ad to end, and the skip has paid by the time the call
        // returns.
        if (!adSwitch) s.AdEnds(true);
        EXPECT_EQ(s.data().Diamond, diamonds + 10);
        EXPECT_EQ(s.data().BattlePass_CurrentLevelExp, exp + 30);
        EXPECT_EQ(s.quests().QuestList[0].CurQuestState, QuestState::waitingRefresh);
        EXPECT_EQ(s.quests().CurCompletedQuestAmount, 1);
        s.Relaunch(true);
        EXPECT_EQ(s.data().Diamond, diamonds + 10);
        EXPECT_EQ(s.quests().QuestList[0].CurQuestState, QuestState::waitingRefresh);
    }
}

TEST(DailyQuests, ASkipWhoseSlotIsDealtAnewDuringTheAdPaysItsDiamondsOnceAndLeavesTheNewSetAlone) {
    FirstDay s;
    // The beginner set has to be used up first; only after that can slot 0 get a random quest to
    // skip.
    s.FinishSet();
    ASSERT_FALSE(s.quests().IsFirstTimeOpen);
    // Stands for a box already taken, so the finished set does not hold up a new deal.
    s.quests().CanGetBoxReward = false;
    s.quests().RefreshRandomQuest(0);
    // Kept now, because the refresh during the ad replaces the quest in this slot and may bring
    // another amount.
    const int reward = s.quests().QuestList[0].RewardAmount;
    const int diamonds = s.data().Diamond;
    s.quests().GetRewardByLookAD(0, nullptr, nullptr);
    s.events().DailyRefresh.Invoke();  // 01:00 while the ad plays
    const std::vector<int> dealt = s.Ids();
    s.AdEnds(true);
    EXPECT_EQ(s.data().Diamond, diamonds + reward);
    EXPECT_EQ(s.Ids(), dealt);
    // If the skip went by slot number alone, the freshly dealt quest in slot 0 would be marked as
    // claimed here.
    for (const QuestObject& q : s.quests().QuestList) EXPECT_EQ(q.CurQuestState, QuestState::process);
    EXPECT_EQ(s.quests().CurCompletedQuestAmount, 0);
}

TEST(DailyQuests, TheFourthSlotIsShownAndClaimedSoTheSetOpensItsBox) {
    LiveOpsScene s;
    s.Settle();
    ASSERT_EQ(s.popup(), EnumPopBoxType::quest);
    // The quests are only finished, never claimed by the test. The count of 4 below is reached
    // only if every slot has a visible row to do the claiming.
    for (int slot = 0; slot < 4; ++slot) s.quests().GMCompletedQuest(slot);
    s.tw.Advance(1.2f);  // each row claims its finished quest a second after showing it
    EXPECT_EQ(s.quests().CurCompletedQuestAmount, 4);
    EXPECT_TRUE(s.quests().CanGetBoxReward);
    EXPECT_TRUE(s.tw->FindObjectsOfType<QuestUI>().front()->getRewardByAD->gameObject()->activeInHierarchy());
}

TEST(QuestBox, TheFirstAdBoxIsTheConfiguredSkinWornAndSurvivesAKill) {
    // Runs once with the popup open and once with it closed before the ad ends, since the grant
    // must not hang on the tab that asked for it.
    for (bool closeDuringTheAd : {false, true}) {
        SCOPED_TRACE(closeDuringTheAd);
        LiveOpsScene s;
        s.Settle();
        ASSERT_EQ(s.popup(), EnumPopBoxType::quest);
        for (int slot = 0; slot < 4; ++slot) s.quests().GMCompletedQuest(slot);
        s.tw.Advance(1.2f);
        ASSERT_TRUE(s.Click(std::string(kTab) + "QuestBox/BoxArea/GetRewardByAD"));
        if (closeDuringTheAd) {
            ASSERT_TRUE(s.Click(std::string(kPopup) + "Close"));
            s.tw.Advance(0.5f);
        }
        s.AdEnds(true);
        EXPECT_EQ(Owned(s.data(), 26), 1);
        EXPECT_EQ(s.data().CurrentUseRiderId, 26);
        EXPECT_FALSE(s.quests().CanGetBoxReward);
        // Marks the fixed first box as used up; the weighted-draw test below sets this same key to
        // get past it.
        EXPECT_EQ(platform::PlayerPrefs::GetInt("fistOpenQuestBox"), 1);
        s.Relaunch(true);
        EXPECT_EQ(Owned(s.data(), 26), 1);
        EXPECT_FALSE(s.quests().CanGetBoxReward);
        EXPECT_FALSE(s.quests().IsFreeGetBoxReward);
    }
}

TEST(QuestBox, ADeclinedOrFailedBoxAdLeavesTheBoxReady) {
    LiveOpsScene s;
    s.Settle();
    for (int slot = 0; slot < 4; ++slot) s.quests().GMCompletedQuest(slot);
    s.tw.Advance(1.2f);
    ASSERT_TRUE(s.Click(std::string(kTab) + "QuestBox/BoxArea/GetRewardByAD"));
    // An ad that brings no reward must spend nothing: the box stays ready and its button stays
    // visible for another try.
    s.AdEnds(false);
    EXPECT_TRUE(s.quests().CanGetBoxReward);
    EXPECT_EQ(Owned(s.data(), 26), 0);
    EXPECT_TRUE(s.tw->FindObjectsOfType<QuestUI>().front()->getRewardByAD->gameObject()->activeInHierarchy());
}

TEST(QuestBox, TheSecondBoxIsDrawnByWeightAndGrantedEvenWithNoPageListening) {
    // Stored before loading, so the box opened here is already past the fixed first skin.
    FirstDay s([] { platform::PlayerPrefs::SetInt("fistOpenQuestBox", 1); });
    // Only the 20-diamond row keeps a weight, so the draw is known.
    for (QuestRewardBoxEntity& row : s.data().QuestRewardBoxBase.Entities) row.weight = row.itemID == 1001 ? 20 : 0;
    s.FinishSet();
    const int diamonds = s.data().Diamond;
    // The empty callback means nobody is told the result, so the 20 diamonds have to be added by
    // the manager itself.
    s.quests().GetBoxRewardByLookAD({});
    s.AdEnds(true);
    EXPECT_EQ(s.data().Diamond, diamonds + 20);
    EXPECT_FALSE(s.quests().CanGetBoxReward);
    s.Relaunch(true);
    EXPECT_EQ(s.data().Diamond, diamonds + 20);
}

TEST(QuestRedeal, APaidRedealIsStoredAtOnceSoAKillDoesNotGiveItBack) {
    FirstDay s;
    s.FinishSet();
    // An unopened box would still belong to the finished set, so it is put away before the
    // re-deal.
    s.quests().CanGetBoxReward = false;  // the box opened
    const std::vector<int> before = s.Ids();
    s.quests().RefreshByAD();
    s.AdEnds(true);
    EXPECT_EQ(s.quests().CurRefreshTimes, 3);
    // The old set holds ids 1 to 4 and a random deal starts at 5, so this comparison does not
    // depend on luck.
    EXPECT_NE(s.Ids(), before);
    s.Relaunch(true);
    EXPECT_EQ(s.quests().CurRefreshTimes, 3);
    EXPECT_EQ(s.Ids().size(), 4u);
    for (int id : s.Ids()) EXPECT_GE(id, 5) << "a random deal never gives a beginner quest";
}

TEST(QuestDraw, WithFewFreeRowsTheDrawTakesTheFirstFreeOneAndWithNoneKeepsTheSlot) {
    FirstDay s;
    std::vector<QuestDataEntity>& rows = s.data().QuestDataBase.Entities;
    // A beginner quest is never drawn at random, so flagging every row except 18 leaves one
    // possible result.
    for (QuestDataEntity& row : rows) row.isBeginnerQuest = row.id != 18;
    s.quests().RefreshRandomQuest(0);
    EXPECT_EQ(s.quests().QuestList[0].ID, 18);
    // The last row is the one with id 18, so now no row is left to draw.
    rows.back().isBeginnerQuest = true;
    s.tw.ExpectError("no free quest to deal slot 1");
    const std::vector<int> before = s.Ids();
    s.quests().RefreshRandomQuest(1);
    // Keeping the old quest is the fallback: the slot must not end up empty or hold an invalid id.
    EXPECT_EQ(s.Ids(), before);
}

TEST(QuestStore, AStoredIdPastTheTableIsDealtAnewAndATableChangeFinishesAQuestOnce) {
    // These records are written before the scene loads, so each one passes through the normal
    // reading of stored quests.
    auto prepare = [] {
        platform::PlayerPrefs::SetString("IsNewQuestGuide", "False");
        platform::PlayerPrefs::SetString("QuestData0", "99,0,1,10,process,0,");
        // Quest 1 needs 3 races now; the record was stored when it needed 5.
        platform::PlayerPrefs::SetString("QuestData1", "1,3,5,10,process,0,");
        platform::PlayerPrefs::SetString("QuestData2", "2,4,10,10,process,");  // the older five fields
    };
    LiveOpsScene s(prepare);
    // Taken after the first load, which has already finished quest 1 and paid for it. Equality
    // after the relaunch therefore shows that the second load does not pay again.
    const int exp = s.data().BattlePass_CurrentLevelExp;
    EXPECT_NE(s.quests().QuestList[0].ID, 99);
    // 3 races were stored as done, and the need now comes from the table as 3 instead of the
    // stored 5, so the quest finishes while loading.
    EXPECT_EQ(s.quests().QuestList[1].CurQuestState, QuestState::canGetReward);
    EXPECT_EQ(s.quests().QuestList[1].NeedAmount, 3);
    // The shorter record is still accepted, and its progress of 4 is kept.
    EXPECT_EQ(s.quests().QuestList[2].CurCompeletAmount, 4);
    s.Relaunch(false);
    EXPECT_EQ(s.quests().QuestList[1].CurQuestState, QuestState::canGetReward);
    EXPECT_EQ(s.data().BattlePass_CurrentLevelExp, exp) << "finished once, on the first reading";
}

TEST(QuestEvents, RaceRecordsAdvanceTheirKindsAndFlipsAreClampedAtTheNeed) {
    FirstDay s;
    CompetitionRecord record;
    record.isCompleted = true;
    // More than the 10 the quest needs, so the stored progress has to stop at 10 and not read
    // 12/10.
    record.rotTimes = 12;
    s.events().CompleteGame.Invoke(record);
    EXPECT_EQ(s.quests().QuestList[0].CurCompeletAmount, 1);  // AccuCompleteGameTimes 1/3
    EXPECT_EQ(s.quests().QuestList[1].CurCompeletAmount, 10);  // AccuRotTimes 10/10
    EXPECT_EQ(s.quests().QuestList[1].CurQuestState, QuestState::canGetReward);
    s.events().BuyItem.Invoke(103);
    s.events().GetKey.Invoke();
    EXPECT_EQ(s.quests().QuestList[2].CurQuestState, QuestState::canGetReward);
}

}  // namespace
}  // namespace zandrove
