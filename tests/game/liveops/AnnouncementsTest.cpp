// The server announcements on the real main menu: which are due, the popup that shows them one by
// one (highest id first), what OK grants and records, the not-today toggle across 01:00, and the
// compensation notice of a player from an older build.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingManager.h"
#include "game/liveops/AnnouncementUI.h"
#include "game/liveops/DynamicAnnouncementUI.h"
#include "game/race/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/liveops/LiveOpsFixture.h"
#include "tests/game/screens/HubFixture.h"

namespace zandrove {
namespace {

using testing::HubScene;

// Fills the downloaded announcement list before the main menu starts, then lets the menu open its
// popup and taps OK through it. Due announcements come one after another, highest id first. OK
// grants the rewards and adds the id to a stored list in which a comma follows each id. That list
// keeps a claimed "once" announcement away for good and a "repeat" one until 01:00, and a separate
// list in GameManager holds back repeats within the same run.
AnnouncementEntity Once(int id, std::vector<std::pair<int, int>> rewards) {
    AnnouncementEntity e;
    e.announceId = id;
    e.announceType = "once";
    // A window from 1970 to 2100 and versions 0 to 1000 keep the announcement due at the clock
    // times these tests set.
    e.startTime = "0";
    e.endTime = "4102444800";  // 2100
    e.lowestVersion = 0;
    e.highestVersion = 1000;
    e.announceTextEN = "text " + std::to_string(id);
    // The rewards fill the three slots in order. Slots without a pair keep their defaults, and a
    // fourth pair would be ignored.
    if (rewards.size() > 0) std::tie(e.rewardId1, e.rewardCount1) = rewards[0];
    if (rewards.size() > 1) std::tie(e.rewardId2, e.rewardCount2) = rewards[1];
    if (rewards.size() > 2) std::tie(e.rewardId3, e.rewardCount3) = rewards[2];
    return e;
}

AnnouncementEntity Repeat(int id) {
    AnnouncementEntity e = Once(id, {});
    e.announceType = "repeat";
    return e;
}

// The main menu of a returning player with these announcements downloaded, at `local`.
struct Menu : HubScene {
    // The clock and the list are set in a callback handed to HubScene, because this constructor's
    // own body would run only after HubScene has been built.
    explicit Menu(std::vector<AnnouncementEntity> list,
                  engine::DateTime local = engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Local))
        : HubScene(testing::Player::returning, [list, local, this] {
              tw.clock().SetLocal(local);
              LoadingManager::announcements = list;
          }) {}
    DynamicAnnouncementUI* popup() { return tw->FindObjectOfType<DynamicAnnouncementUI>(); }
    std::string Shown() {
        DynamicAnnouncementUI* p = popup();
        return p ? p->transform()->Find("Content/MiddleUI/Desc")->GetComponent<engine::Text>()->text() : "";
    }
    void Ok() {
        // A failed assertion here returns from this helper only; the calling test carries on.
        ASSERT_NE(popup(), nullptr);
        popup()->OnClickBtn(popup()->transform()->Find("Content/OkBtn")->gameObject());
    }
    std::string Stored() { return platform::PlayerPrefs::GetString("gotRewardOrNotPushInTodayAnnouncementList", ""); }
};

TEST(Announcements, TwoDueOnesShowHighestIdFirstAndEachOkGrantsItsOwnRewardsOnce) {
    Menu m({Once(7, {{1001, 30}}), Once(9, {{1000, 500}})});
    // Item 1001 pays diamonds and item 1000 pays coins, so the two balances show which
    // announcement was granted.
    m.Settle();
    ASSERT_NE(m.popup(), nullptr);
    EXPECT_EQ(m.Shown(), "text 9");
    const int coins = m.data().coins, diamonds = m.data().Diamond;
    m.Ok();
    m.Ok();  // a second tap while it shrinks
    EXPECT_GT(m.data().coins, coins);
    const int afterNine = m.data().coins;
    // The second tap must not reach announcement 7 early: its diamonds are still unpaid and only 9
    // is recorded.
    EXPECT_EQ(m.data().Diamond, diamonds);
    EXPECT_EQ(m.Stored(), "9,");
    // Gives the first popup time to shrink away and the next one to take its place.
    m.tw.Advance(0.7f);
    EXPECT_EQ(m.Shown(), "text 7");
    m.Ok();
    EXPECT_EQ(m.data().coins, afterNine);
    EXPECT_EQ(m.data().Diamond, diamonds + 30);
    EXPECT_EQ(m.Stored(), "9,7,");
    m.tw.Advance(0.7f);
    EXPECT_EQ(m.popup(), nullptr);
    EXPECT_TRUE(m.hub().isShowDynamicAnnouncementPage);
    EXPECT_EQ(m.masks(), 0);
    // Claimed for good: the next menu start shows neither.
    EXPECT_FALSE(m.hub().isOpenAnnouncementPage());
}

TEST(Announcements, ARewardIsShownAndGrantedOnlyWhenItIsARealGift) {
    struct Case {
        const char* what;
        int id, count;
        bool shown;
    };
    for (const Case c : {Case{"a taking count", 1000, -5, false}, Case{"nothing", 1000, 0, false},
                         Case{"a locked prop", 801, 2, false}, Case{"no such item", 424242, 3, false},
                         Case{"gold", 1000, 500, true}}) {
        SCOPED_TRACE(c.what);
        Menu m({Once(5, {{c.id, c.count}})});
        m.Settle();
        ASSERT_NE(m.popup(), nullptr);
        // The first reward slot is hidden for anything that is not a real gift, though the
        // announcement itself still shows.
        EXPECT_EQ(m.popup()->transform()->Find("Content/RewardUI/0")->gameObject()->activeSelf(), c.shown);
        const int coins = m.data().coins;
        m.Ok();
        // Coins rise only for the 500 gold; the other four cases pay none.
        EXPECT_EQ(m.data().coins > coins, c.shown && c.id == 1000);
        // A count of -5 must not take coins away.
        EXPECT_GE(m.data().coins, coins);
        // Claimed all the same.
        EXPECT_EQ(m.Stored(), "5,");
    }
}

TEST(Announcements, HugeAndRepeatedCountsStayWithinTheWallet) {
    // Two gifts of 2,000,000,000 diamonds add up to 4,000,000,000, more than an int holds, so the
    // sum has to stop at 2,147,483,647. The coins stop at their own, lower cap.
    Menu m({Once(3, {{1001, 2000000000}, {1001, 2000000000}, {1000, 2000000000}})});
    m.Settle();
    m.Ok();
    EXPECT_EQ(m.data().Diamond, 2147483647);
    EXPECT_EQ(m.data().coins, UIManager::kMaxCoins);
}

TEST(Announcements, ARepeatOneShowsOncePerRunAndTheToggleKeepsItAwayUntilOneInTheMorning) {
    struct Case {
        int closedHour;
        int backDay, backHour;  // the first local hour it is due again (minute 1)
    };
    // Dismissed at 23:30 on the 1st, it is due again after 01:00 on the 2nd. Dismissed at 00:30 on
    // the 1st, it is due again after 01:00 that same day, only half an hour later.
    for (const Case c : {Case{23, 2, 1}, Case{0, 1, 1}}) {
        SCOPED_TRACE(c.closedHour);
        Menu m({Repeat(2)}, engine::DateTime(2026, 3, 1, c.closedHour, 30, 0, engine::DateTimeKind::Local));
        m.Settle();
        ASSERT_NE(m.popup(), nullptr);
        EXPECT_FALSE(m.popup()->RewardUI->activeSelf());
        m.popup()->toggle->SetIsOn(true);
        m.Ok();
        m.tw.Advance(0.7f);
        EXPECT_EQ(m.Stored(), "2,");
        // Once per run even without the toggle.
        EXPECT_FALSE(m.hub().isOpenAnnouncementPage());
        // Empties the list for this run, so that from here on only the stored dismissal can hold
        // the announcement back.
        GameManager::instance.get()->CurPushAnnouncements.clear();
        // At exactly 01:00 it is still held back; one minute later it is due.
        m.tw.clock().SetLocal(engine::DateTime(2026, 3, c.backDay, c.backHour, 0, 0, engine::DateTimeKind::Local));
        EXPECT_FALSE(m.hub().isOpenAnnouncementPage());
        m.tw.clock().SetLocal(engine::DateTime(2026, 3, c.backDay, c.backHour, 1, 0, engine::DateTimeKind::Local));
        EXPECT_TRUE(m.hub().isOpenAnnouncementPage());
        // The check that finds the dismissal expired also removes id 2, and the emptied list keeps
        // a single comma.
        EXPECT_EQ(m.data().gotRewardOrNotPushInTodayAnnouncementList, ",");
    }
}

TEST(Announcements, AnUnknownTypeOrAnUnreadableWindowGrantsAndRecordsNothing) {
    AnnouncementEntity odd = Once(4, {{1000, 100}});
    // Neither "once" nor "repeat": it is still shown with its reward, but OK has no rule for
    // granting or recording it.
    odd.announceType = "weekly";
    AnnouncementEntity bad = Once(6, {{1000, 100}});
    // A start time that is no number keeps this one from being due, although its id is the higher
    // one.
    bad.startTime = "soon";
    Menu m({odd, bad});
    m.Settle();
    ASSERT_NE(m.popup(), nullptr);
    EXPECT_EQ(m.Shown(), "text 4");
    EXPECT_TRUE(m.popup()->RewardUI->activeSelf());
    const int coins = m.data().coins;
    m.Ok();
    m.tw.Advance(0.7f);
    EXPECT_EQ(m.popup(), nullptr);
    EXPECT_EQ(m.data().coins, coins);
    EXPECT_EQ(m.Stored(), "");
    // Since nothing was recorded, announcement 4 is due again, and it is the only one in the list.
    EXPECT_TRUE(m.hub().isOpenAnnouncementPage());
    ASSERT_EQ(m.hub().announcements.size(), 1u);
    EXPECT_EQ(m.hub().announcements[0].announceId, 4);
}

TEST(Announcements, StoredIdsThatAreNoNumberOrWhoseDayIsUnreadableAreDroppedAndTheListKeepsItsComma) {
    struct Case {
        const char* stored;
        const char* pruned;
    };
    // 2 and 3 are repeat ones: 2's tick key is missing and 3's is no number, so both count as
    // expired; 5 is a once one, claimed for good; "x" is no id at all.
    for (const Case c : {Case{"2,x,3,", ","}, Case{"5,2,x,", "5,"}}) {
        SCOPED_TRACE(c.stored);
        HubScene s(testing::Player::returning, [c] {
            LoadingManager::announcements = std::vector<AnnouncementEntity>{Repeat(2), Repeat(3), Once(5, {})};
            platform::PlayerPrefs::SetString("gotRewardOrNotPushInTodayAnnouncementList", c.stored);
            // A repeat announcement's dismissal time is kept under its bare id, so this makes the
            // time of 3 unreadable.
            platform::PlayerPrefs::SetString("3", "soon");
        });
        s.Settle();
        EXPECT_EQ(s.data().gotRewardOrNotPushInTodayAnnouncementList, c.pruned);
        auto* popup = s.tw->FindObjectOfType<DynamicAnnouncementUI>();
        ASSERT_NE(popup, nullptr);
        // The highest id still due comes up. With 5 unclaimed that is 5; once 5 is claimed, the
        // dropped 3 is due again and comes before 2.
        EXPECT_EQ(popup->announcement.announceId, std::string(c.pruned) == "," ? 5 : 3);
    }
}

TEST(Announcements, TheTextFollowsTheLanguageAmongTheFourteen) {
    AnnouncementEntity e;
    // Pairs each language code with a pointer to its text field, so one table serves both the
    // filling and the checking.
    const std::pair<const char*, std::string AnnouncementEntity::*> kCodes[] = {
        {"EN", &AnnouncementEntity::announceTextEN},   {"CN", &AnnouncementEntity::announceTextCN},
        {"CNT", &AnnouncementEntity::announceTextCNT}, {"BR", &AnnouncementEntity::announceTextBR},
        {"JP", &AnnouncementEntity::announceTextJP},   {"KR", &AnnouncementEntity::announceTextKR},
        {"DE", &AnnouncementEntity::announceTextDE},   {"IT", &AnnouncementEntity::announceTextIT},
        {"ES", &AnnouncementEntity::announceTextES},   {"RU", &AnnouncementEntity::announceTextRU},
        {"IND", &AnnouncementEntity::announceTextIND}, {"TH", &AnnouncementEntity::announceTextTH},
        {"TUR", &AnnouncementEntity::announceTextTUR}, {"FR", &AnnouncementEntity::announceTextFR}};
    // Each text names its own code, so a code that picks the wrong field, or falls back to
    // English, shows up.
    for (const auto& [code, field] : kCodes) e.*field = std::string("in ") + code;
    for (const auto& [code, field] : kCodes)
        EXPECT_EQ(DynamicAnnouncementUI::SelectTextByLanguage(e, code), std::string("in ") + code);
}

TEST(Announcements, AGrantSurvivesAKillRightAfterOkAndIsNotGrantedAgain) {
    const std::vector<AnnouncementEntity> list{Once(1, {{1001, 40}})};
    testing::LiveOpsScene s([&] {
        platform::PlayerPrefs::SetString("isCurDayQuestPoped", "True");
        LoadingManager::announcements = list;
    });
    s.Settle();
    auto* popup = s.tw->FindObjectOfType<DynamicAnnouncementUI>();
    ASSERT_NE(popup, nullptr);
    const int diamonds = s.data().Diamond;
    popup->OnClickBtn(popup->transform()->Find("Content/OkBtn")->gameObject());
    // No time passes between OK and the kill, so the click handler itself has to save both the
    // diamonds and the claimed id.
    s.tw.Kill();
    // The same list is supplied to the second run, so only the stored id can keep the popup away.
    LoadingManager::announcements = list;
    s.Open();
    s.Settle();
    EXPECT_EQ(s.data().Diamond, diamonds + 40);
    EXPECT_EQ(platform::PlayerPrefs::GetString("gotRewardOrNotPushInTodayAnnouncementList", ""), "1,");
    EXPECT_EQ(s.tw->FindObjectOfType<DynamicAnnouncementUI>(), nullptr);
    EXPECT_EQ(s.data().Diamond, diamonds + 40);
}

TEST(Announcements, TheCompensationNoticePaysByStageOnceAndNeverShowsAgain) {
    struct Case {
        int stage, coins, diamonds;
    };
    for (const Case c : {Case{2, 2000, 100}, Case{3, 5000, 200}}) {
        SCOPED_TRACE(c.stage);
        HubScene s(testing::Player::returning, [c] {
            // The missing key marks the player as coming from an older build, which brings up the
            // notice.
            platform::PlayerPrefs::DeleteKey(std::string(GameData::kIsDeleteAllKey));
            platform::PlayerPrefs::SetInt("CurrentStageLevel", c.stage);
        });
        s.Settle();
        auto* notice = s.tw->FindObjectOfType<AnnouncementUI>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->c, c.coins);
        EXPECT_EQ(notice->d, c.diamonds);
        const int diamonds = s.data().Diamond;
        const int coins = s.data().coins;
        notice->GetReward();
        // A second call before the notice has gone must pay nothing.
        notice->GetReward();
        EXPECT_EQ(s.data().Diamond, diamonds + c.diamonds);
        // The coins are checked as a range: at stage 2 the gain must be at least 2000 and below
        // 4000, which rules out a double payment without demanding an exact sum.
        EXPECT_GE(s.data().coins, coins + c.coins);
        EXPECT_LT(s.data().coins, coins + 2 * c.coins);
        EXPECT_EQ(platform::PlayerPrefs::GetInt("isDeleteAll", 0), 1);
        s.tw.Advance(0.5f);
        EXPECT_EQ(s.tw->FindObjectOfType<AnnouncementUI>(), nullptr);
    }
}

}  // namespace
}  // namespace zandrove
