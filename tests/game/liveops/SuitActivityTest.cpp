// The suit offer on the real main menu: the window that opens once and survives restarts, the
// entrance, the ad offer in both switch settings, the free try and the next race's restore, the
// countdown in Unix time whatever the phone's zone, the safe-area shift, and ad results that
// arrive after the page went.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Utility.h"
#include "game/liveops/SuitActivityUI.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using platform::PlayerPrefs;
using testing::LiveOpsScene;

constexpr int kMark = 206, kTurbo = 306;
constexpr int kFiveDays = 5 * SuitActivityUI::kSecondsPerDay;
constexpr const char* kEntrance = "MainUI/Panel/RightBottom/DesenoSuit";
constexpr const char* kOffer = "SuitActivityUIPrefab(Clone)";

struct SuitScene : LiveOpsScene {
    explicit SuitScene(const std::function<void()>& prepare = {}) : LiveOpsScene(prepare) { Ready(); }
    void Ready() {
        Settle();
        CloseQuestPopup();
    }
    void Reopen(bool kill) {
        Relaunch(kill);
        Ready();
    }
    SuitActivityUI* page() { return tw->FindObjectOfType<SuitActivityUI>(); }
    bool EntranceShown() {
        engine::Transform* t = hub().MainUI->transform()->Find("Panel/RightBottom/DesenoSuit");
        return t && t->gameObject()->activeInHierarchy();
    }
    bool Owns(int id) {
        const auto& owned = data().HaveSkinList;
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }
    // The ad offer through the menu's entrance.
    void OpenOffer() {
        const engine::ClickResult pressed = Click(kEntrance);
        ASSERT_TRUE(pressed) << pressed.reason;
        tw.Step(1);
        ASSERT_NE(page(), nullptr);
    }
    // The free try, made from its template as nothing opens it.
    void OpenFreeTry() {
        engine::Instantiate(engine::Templates::Find(SuitActivityUI::kTryTemplateName), hub().transform());
        tw.Step(1);
        ASSERT_NE(page(), nullptr);
    }
    std::string PageText(const char* path) {
        engine::Transform* t = page() ? page()->transform()->Find(path) : nullptr;
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "";
    }
    bool PageShows(const char* path) {
        engine::Transform* t = page() ? page()->transform()->Find(path) : nullptr;
        return t && t->gameObject()->activeInHierarchy();
    }
    static int StoredEnd() { return PlayerPrefs::GetInt("SuiActivityEDate", 0); }
};

// ---------------------------------------------------------------- the window

TEST(SuitActivity, TheFirstMenuPastTheTutorialOpensAFiveDayWindowThatRestartsKeep) {
    SuitScene s;
    const int64_t start = Utility::GetNowTime() - 2;  // the settle and the popup's close
    ASSERT_TRUE(PlayerPrefs::HasKey(SuitActivityUI::kStartTimeKey));
    const int opened = PlayerPrefs::GetInt(SuitActivityUI::kStartTimeKey);
    EXPECT_GE(opened, start - 2);
    EXPECT_EQ(s.data().SuiActivityEDate, opened + kFiveDays);
    EXPECT_EQ(SuitScene::StoredEnd(), opened + kFiveDays);
    EXPECT_TRUE(s.EntranceShown());
    s.tw.clock().SetUnixSeconds(opened + 3600);
    s.Reopen(true);
    EXPECT_EQ(PlayerPrefs::GetInt(SuitActivityUI::kStartTimeKey), opened);
    EXPECT_EQ(s.data().SuiActivityEDate, opened + kFiveDays);
    EXPECT_TRUE(s.EntranceShown());
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(SuitActivity, AnExpiredWindowHidesTheEntranceAndNeverOpensAgain) {
    SuitScene s;
    const int end = s.data().SuiActivityEDate;
    s.tw.clock().SetUnixSeconds(end + 10);
    s.tw.Advance(1.5f);
    EXPECT_FALSE(s.EntranceShown());
    s.Reopen(false);
    EXPECT_EQ(s.data().SuiActivityEDate, end);
    EXPECT_FALSE(s.EntranceShown());
}

TEST(SuitActivity, ANewPlayerOnTheTutorialOpensNoWindow) {
    SuitScene s([] { PlayerPrefs::SetInt("isNoviceGuide", 1); });
    EXPECT_FALSE(PlayerPrefs::HasKey(SuitActivityUI::kStartTimeKey));
    EXPECT_EQ(s.data().SuiActivityEDate, 0);
}

// ---------------------------------------------------------------- the ad offer

TEST(SuitActivity, TheAdOfferGrantsThePiecesItsSwitchSaysAndTheGrantSurvivesAKill) {
    struct Case {
        int switchValue;
        bool stays;
        bool markOwned, turboOwned;
    };
    for (const Case c : {Case{0, true, false, true}, Case{1, false, true, true}}) {
        SCOPED_TRACE(c.switchValue);
        SuitScene s;
        s.config().限时套装奖励类型开关 = c.switchValue;
        s.OpenOffer();
        EXPECT_EQ(s.PageText("BuyPanel/SkinNameText").empty(), c.switchValue == 1);
        if (c.switchValue == 0) EXPECT_EQ(s.PageText("BuyPanel/SkinNameText"), "Tire mark:Neon Trail");
        EXPECT_EQ(s.PageText("MarkInfoText"), "Tire mark：Neon Trail");
        ASSERT_TRUE(s.Click(std::string(kOffer) + "/BuyPanel/GetBtn1"));
        s.AdEnds(true);
        EXPECT_EQ(s.page() != nullptr, c.stays);
        EXPECT_EQ(s.Owns(kMark), c.markOwned);
        EXPECT_TRUE(s.Owns(kTurbo));
        EXPECT_EQ(s.data().CurrentUseTurboId, kTurbo);
        if (c.stays) {
            EXPECT_TRUE(s.PageShows("BuyPanel/GetPanel"));
            EXPECT_EQ(s.page()->index, 1);
        } else {
            // Every piece owned: the activity is over in memory, the stored end stays.
            EXPECT_EQ(s.data().SuiActivityEDate, 0);
            EXPECT_NE(SuitScene::StoredEnd(), 0);
            s.tw.Step(2);
            EXPECT_FALSE(s.EntranceShown());
        }
        s.Reopen(true);
        EXPECT_EQ(s.Owns(kMark), c.markOwned);
        EXPECT_TRUE(s.Owns(kTurbo));
        EXPECT_EQ(s.data().CurrentUseTurboId, kTurbo);
        EXPECT_EQ(s.EntranceShown(), !c.markOwned);
        EXPECT_EQ(s.masks(), 0);
    }
}

TEST(SuitActivity, AFailedAdChangesNothingAndThePageStays) {
    SuitScene s;
    s.OpenOffer();
    ASSERT_TRUE(s.Click(std::string(kOffer) + "/BuyPanel/GetBtn0"));
    s.AdEnds(false);
    EXPECT_NE(s.page(), nullptr);
    EXPECT_FALSE(s.Owns(kMark));
    ASSERT_TRUE(s.Click(std::string(kOffer) + "/BuyPanel/NOTHANKSBtn"));
    s.tw.Step(2);
    EXPECT_EQ(s.page(), nullptr);
    EXPECT_TRUE(s.EntranceShown());
}

TEST(SuitActivity, AnAdEarnedAfterTheCountdownClosedThePageStillGrantsAndSaves) {
    SuitScene s;
    s.OpenOffer();
    ASSERT_TRUE(s.Click(std::string(kOffer) + "/BuyPanel/GetBtn0"));
    s.tw.clock().SetUnixSeconds(s.data().SuiActivityEDate);
    s.tw.Advance(1.1f);
    EXPECT_EQ(s.page(), nullptr);
    s.AdEnds(true);
    EXPECT_TRUE(s.Owns(kMark));
    EXPECT_EQ(s.data().CurrentUseMarkId, kMark);
    s.Reopen(true);
    EXPECT_TRUE(s.Owns(kMark));
}

TEST(SuitActivity, TheCountdownClosesThePageAtTheEndOrAtOnceWhenTheDiscountSkinIsOwned) {
    {
        SuitScene s;
        s.OpenOffer();
        s.tw.clock().SetUnixSeconds(s.data().SuiActivityEDate - 2);
        s.tw.Advance(1.0f);
        EXPECT_NE(s.page(), nullptr);
        EXPECT_EQ(s.PageText("BuyPanel/DesenoSuit/DesenoText"), "00:00:01");
        s.tw.Advance(1.0f);
        EXPECT_EQ(s.page(), nullptr);
    }
    {
        SuitScene s;
        s.data().HaveSkinList.push_back(s.config().discount_Id1);
        ASSERT_TRUE(s.Click(kEntrance));
        s.tw.Step(2);
        EXPECT_EQ(s.page(), nullptr);
    }
}

TEST(SuitActivity, TheCountdownShowsTheUnixTimeLeftWhateverTheTimeZone) {
    std::string first;
    for (int offsetMinutes : {8 * 60, 0, -5 * 60}) {
        SCOPED_TRACE(offsetMinutes);
        SuitScene s;
        s.tw.clock().SetTimeZoneOffsetMinutes(offsetMinutes);
        s.OpenOffer();
        const int64_t left = s.data().SuiActivityEDate - Utility::GetNowTime();
        EXPECT_EQ(s.PageText("BuyPanel/DesenoSuit/DesenoText"), SuitActivityUI::CountdownText(left));
        const std::string menu =
            s.hub().MainUI->transform()->Find("Panel/RightBottom/DesenoSuit/DesenoText")->gameObject()->GetComponent<engine::Text>()->text();
        EXPECT_EQ(menu.substr(0, 3), "119");
        if (first.empty()) first = s.PageText("BuyPanel/DesenoSuit/DesenoText");
        EXPECT_EQ(s.PageText("BuyPanel/DesenoSuit/DesenoText"), first);
    }
}

TEST(SuitActivity, CountdownTextsCountTheDaysInTheHours) {
    EXPECT_EQ(SuitActivityUI::CountdownText(5 * 86400), "120:00:00");
    EXPECT_EQ(SuitActivityUI::CountdownText(5 * 86400 - 20), "119:59:40");
    EXPECT_EQ(SuitActivityUI::CountdownText(59), "00:00:59");
    EXPECT_EQ(SuitActivityUI::CountdownText(-3), "00:00:00");
}

// ---------------------------------------------------------------- layout

TEST(SuitActivity, ThePageShowsThreeModelsOnItsFarStageAndLowersItsTextsOnTheDefaultPhone) {
    SuitScene s;
    s.OpenOffer();
    engine::Transform* stage = s.page()->ShowModelTran.get();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->parent(), nullptr);
    EXPECT_EQ(stage->position(), engine::Vector3(1500, 1500, 0));
    EXPECT_EQ(stage->Find("ShopGroup_yellow")->childCount(), 3);
    // The default phone: 2340 high with a safe area of 2250, a gap of 25.65 plus 20.
    EXPECT_NEAR(s.page()->transform()->Find("MarkInfoText")->localPosition().y, 300.0f - 45.65f, 0.01f);
    EXPECT_NEAR(s.page()->transform()->Find("BuyPanel/DesenoSuit")->localPosition().y, 190.0f - 45.65f, 0.01f);
    // Opened by the entrance: the no-thanks button works at once.
    EXPECT_TRUE(s.page()->BuyNoThanks->gameObject()->GetComponent<engine::Button>()->interactable());
    ASSERT_TRUE(s.Click(std::string(kOffer) + "/BuyPanel/NOTHANKSBtn"));
    s.tw.Step(2);
    EXPECT_EQ(s.page(), nullptr);
    EXPECT_EQ(s.tw->Find("ShowModel"), nullptr);
    EXPECT_TRUE(s.hub().IsOpenSuitFromButton);
}

// ---------------------------------------------------------------- the free try

TEST(SuitActivity, TheFreeTryWearsTheSuitForTheNextRaceAndTheRaceAfterPutsTheOwnedPiecesBack) {
    SuitScene s;
    const int mark = s.data().CurrentUseMarkId, turbo = s.data().CurrentUseTurboId;
    s.OpenFreeTry();
    EXPECT_FALSE(s.PageShows("BuyPanel"));
    // The no-thanks button is dead for 2 s.
    engine::Button* noThanks =
        s.page()->transform()->Find("TryPanel/NOTHANKSBtn")->gameObject()->GetComponent<engine::Button>();
    EXPECT_FALSE(noThanks->interactable());
    s.tw.Advance(2.1f);
    EXPECT_TRUE(noThanks->interactable());
    ASSERT_TRUE(s.Click("SuitActivityTryUIPrefab(Clone)/TryPanel/TryBtn"));
    s.AdEnds(true);
    EXPECT_EQ(s.page(), nullptr);
    EXPECT_EQ(s.data().CurrentUseMarkId, kMark);
    EXPECT_EQ(s.data().CurrentUseTurboId, kTurbo);
    EXPECT_EQ(s.data().TryBeforeMarkSkinId, mark);
    EXPECT_EQ(s.data().TryBeforeTurboSkinId, turbo);
    EXPECT_FALSE(s.Owns(kMark));
    EXPECT_EQ(PlayerPrefs::GetInt("IsTrySuiSkin", 0), 1);
    EXPECT_FALSE(s.hub().isClearTry);
    s.Reopen(true);
    EXPECT_EQ(s.data().IsTrySuiSkin, 1);
    EXPECT_EQ(s.data().CurrentUseMarkId, kMark);
    // The next race's start ends the trial, and the way back puts the owned pieces on again.
    s.hub().GameStart();
    s.tw.Step(1);
    EXPECT_EQ(s.data().IsTrySuiSkin, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IsTrySuiSkin", 1), 0);
    s.hub().isClearTry = true;
    s.hub().IsLoseTrySkin();
    EXPECT_EQ(s.data().CurrentUseMarkId, mark);
    EXPECT_EQ(s.data().CurrentUseTurboId, turbo);
}

TEST(SuitActivity, AFreeTryOnAShortOrMisfitTableLeavesTheWrongSlotsAlone) {
    {
        SuitScene s;
        s.data().SuitActivity.Entities.resize(1);
        const int mark = s.data().CurrentUseMarkId;
        s.tw.ExpectError("异常试用套装皮肤");
        s.OpenFreeTry();
        ASSERT_TRUE(s.Click("SuitActivityTryUIPrefab(Clone)/TryPanel/TryBtn"));
        s.AdEnds(true);
        EXPECT_NE(s.page(), nullptr);
        EXPECT_EQ(s.data().CurrentUseMarkId, mark);
        EXPECT_EQ(s.data().IsTrySuiSkin, 0);
    }
    {
        SuitScene s;
        s.data().SuitActivity.Entities[0].itemId = 38;  // a rider
        const int mark = s.data().CurrentUseMarkId, rider = s.data().CurrentUseRiderId;
        s.OpenFreeTry();
        ASSERT_TRUE(s.Click("SuitActivityTryUIPrefab(Clone)/TryPanel/TryBtn"));
        s.AdEnds(true);
        EXPECT_EQ(s.data().CurrentUseMarkId, mark);
        EXPECT_EQ(s.data().CurrentUseRiderId, rider);
        EXPECT_EQ(s.data().CurrentUseTurboId, kTurbo);
        EXPECT_EQ(s.data().IsTrySuiSkin, 1);
    }
}

}  // namespace
}  // namespace zandrove
