// The limited-time gift on the real main scene: the button the way back from a finished race puts
// on the menu, its timer, its popup by the event system, the ad that claims the gift (also with the
// ad switch on), the closes that remove the button and end the first-time phase, the amounts of
// gold at the coin bonus and of a skin worn at once, and the mended offers: no item row, no button,
// a stamp later than now, and an ad that ends after the popup went.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameConfig.h"
#include "game/core/tables/RewardTables.h"
#include "game/race/PlayerAvatar.h"
#include "game/rewards/LimitReward.h"
#include "game/rewards/LimitRewardBtn.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/screens/HubFixture.h"
#include "tests/game/screens/race_end/ResultsFixture.h"

namespace zandrove::testing {
namespace {

constexpr const char* kGiftButton = "Canvas/UIManager/MainUI/Panel/UpgradeBg/MainLimitRewardBtn(Clone)";
constexpr const char* kGiftPopup = "Canvas/UIManager/PopBox(Clone)/box/LimitReward(Clone)";
constexpr int kGiftMagnet = 801, kGiftShield = 805, kGiftGold = 1000, kRiderNitro = 21;

struct Gift : Results {
    int bought = 0;

    // A returning player past the gift's level, of the given value class, before any gift.
    explicit Gift(bool lower) : Results(12) {
        data().isLowerPlayerForLimitReward = lower ? 1 : 0;
        data().isFirstPushLimitReward = 1;
        data().isFirstOpenLimitPage = 1;
        // The forced upgrade guide and the garage guide were seen already: they would dim the menu.
        platform::PlayerPrefs::SetInt("FunctionGuideForce", 1);
        platform::PlayerPrefs::SetInt("IsCarportGuide", 1);
        EventManager::Instance.get()->BuyLimitedReward.AddListener(session(), [this] { ++bought; });
    }
    // The race's end through its pages and the way back, up to the gift button's first frame; the
    // menu then settles with input free.
    bool BackOnMenu() {
        return ButtonCame() && RunUntil([&] { return session()->IsMainPageOpened; }, 10.0f) && InputFree();
    }
    bool ButtonCame() {
        Finish(5);
        const std::string offer = "Canvas/UIManager/TryRewardUIPrefab(Clone)/";
        const bool offered = RunUntil(
            [&] {
                if (Shown("ResultRewardsUI/ReturnMainBtn")) Click("ReturnMainBtn");
                if (hub()->transform()->Find("TryRewardUIPrefab(Clone)") &&
                    !tw.Click(offer + "FreeTryBtn").delivered)
                    tw.Click(offer + "NOTHANKSBtn");
                return Button() != nullptr;
            },
            60.0f);
        tw.Step(1);  // its first frame
        return offered;
    }
    LimitRewardBtn* Button() { return LimitRewardBtn::instance.get().get(); }
    bool PopupShown() {
        return Shown(std::string(kGiftPopup).substr(std::string("Canvas/UIManager/").size()));
    }
    bool OpenPopup() {
        const engine::ClickResult tap = tw.Click(std::string(kGiftButton) + "/tap");
        if (!tap.delivered) ADD_FAILURE() << tap.reason;
        if (!tap.delivered) return false;
        tw.Advance(0.5f);
        return PopupShown();
    }
    std::string PopupText(const char* child) {
        engine::Transform* t =
            hub()->transform()->Find(std::string("PopBox(Clone)/box/LimitReward(Clone)/") + child);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<missing>");
    }
    // Taps the ad button once an ad is ready and waits for `granted`.
    bool WatchAd(const std::function<bool()>& granted) {
        if (!data().ADSwitch && !RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f))
            return false;
        if (!tw.Click(std::string(kGiftPopup) + "/LookAD").delivered) return false;
        return RunUntil(granted, 40.0f);
    }
    int Held(int prop) {
        const int* count = data().HaveCarports.Find(prop);
        return count ? *count : 0;
    }
    // The later offers draw from a table holding only `row`.
    void OnlyOffer(LimitEntity row) {
        data().isFirstOpenLimitPage = 0;
        data().LimitedReward.Entities = {row};
    }
};

TEST(LimitRewardGift, TheFirstOfferIsTheFixedGiftOfTheClassAndItsAdCreditsItOnce) {
    struct Case {
        const char* name;
        bool lower, adSwitch;
        int item;
        const char* shown;
        int amount;
    };
    for (Case c : {Case{"low value", true, false, kGiftMagnet, "x 3", 3},
                   Case{"high value", false, false, kGiftShield, "x 2", 2},
                   Case{"low value, ad switch on", true, true, kGiftMagnet, "x 3", 3}}) {
        SCOPED_TRACE(c.name);
        Gift g(c.lower);
        g.data().ADSwitch = c.adSwitch;
        const int before = g.Held(c.item);
        ASSERT_TRUE(g.BackOnMenu());
        ASSERT_NE(g.Button(), nullptr);
        g.tw.Step(2);
        EXPECT_EQ(g.Button()->itemId, c.item);
        EXPECT_EQ(g.data().isFirstPushLimitReward, 0);
        ASSERT_TRUE(g.OpenPopup());
        EXPECT_EQ(g.PopupText("DiamondUI/Text"), c.shown);
        EXPECT_EQ(g.PopupText("Text"), "Limited-time prop");
        ASSERT_TRUE(g.WatchAd([&] { return g.Held(c.item) != before; }));
        g.tw.Advance(1.0f);
        EXPECT_EQ(g.Held(c.item) - before, c.amount);
        EXPECT_EQ(g.bought, 1);
        EXPECT_EQ(g.Button(), nullptr);
        EXPECT_FALSE(g.PopupShown());
        EXPECT_EQ(g.data().isFirstOpenLimitPage, 0);
        EXPECT_EQ(platform::PlayerPrefs::GetInt("isFirstOpenLimitPage"), 0);
        EXPECT_EQ(UITouchMask::maskCount.get(), 0);
        EXPECT_EQ(g.tw->Get<engine::MissingAssets>().Count(), 0);
        // Stored in the same step: a kill now keeps it.
        EXPECT_NE(platform::PlayerPrefs::GetString("haveCarportsIdStr").find(std::to_string(c.item)),
                  std::string::npos);
    }
}

// The gift's button sits over the upgrade panel's background: it must leave the upgrade buttons
// free to tap, or a tap meant for an upgrade opens the gift instead.
TEST(LimitRewardGift, TheButtonLeavesEveryUpgradeButtonFreeToTap) {
    Gift g(true);
    ASSERT_TRUE(g.BackOnMenu());
    auto& events = g.tw->Get<engine::EventSystem>();
    for (const char* upgrade : {"UpgradeSpeedBtn", "UpgradeCoinBonusBtn", "UpgradeVelocityBtn"}) {
        engine::GameObject* button =
            events.FindByPath(std::string("Canvas/UIManager/MainUI/Panel/UpgradeBg/UpgradePanel/") + upgrade);
        ASSERT_NE(button, nullptr) << upgrade;
        // What a finger on the button's centre touches is the button or a part of it.
        const engine::Graphic* top =
            events.RaycastTop(engine::EventSystem::ScreenCenterOf(engine::RectTransform::Of(button->transform())));
        ASSERT_NE(top, nullptr) << upgrade;
        EXPECT_TRUE(top->transform()->IsChildOf(button->transform()))
            << upgrade << " is covered by " << engine::EventSystem::PathOf(top->gameObject());
    }
    EXPECT_TRUE(g.OpenPopup());
}

TEST(LimitRewardGift, AnUnopenedButtonGoesOnItsSixtiethTickAndKeepsTheFirstTimePhase) {
    Gift g(true);
    ASSERT_TRUE(g.ButtonCame());
    g.tw.Advance(59.5f);
    ASSERT_NE(g.Button(), nullptr);
    EXPECT_NEAR(g.Button()->fillAmount, 1.0f / 60.0f, 0.02f);
    g.tw.Advance(1.0f);
    EXPECT_EQ(g.Button(), nullptr);
    EXPECT_EQ(g.data().isFirstOpenLimitPage, 1);
}

TEST(LimitRewardGift, ClosingWithoutTheAdRemovesTheButtonAndEndsTheFirstTimePhase) {
    struct Case {
        const char* name;
        bool back;
    };
    for (Case c : {Case{"the close button", false}, Case{"the Back key, twice", true}}) {
        SCOPED_TRACE(c.name);
        Gift g(true);
        ASSERT_TRUE(g.BackOnMenu());
        ASSERT_TRUE(g.OpenPopup());
        const size_t manual = g.log().NamedEvents("LimitRewardPageManualClose").size();
        if (c.back) {
            g.Back();
            g.Back();
        } else {
            ASSERT_TRUE(g.tw.Click(std::string(kGiftPopup) + "/CloseBtn").delivered);
        }
        g.tw.Advance(0.5f);
        EXPECT_FALSE(g.PopupShown());
        EXPECT_EQ(g.Button(), nullptr);
        EXPECT_EQ(g.bought, 0);
        EXPECT_EQ(g.data().isFirstOpenLimitPage, 0);
        EXPECT_EQ(g.log().NamedEvents("LimitRewardPageManualClose").size() - manual, c.back ? 0u : 1u);
        EXPECT_EQ(UITouchMask::maskCount.get(), 0);
    }
}

TEST(LimitRewardGift, GoldIsShownAndCreditedAtTheCoinBonus) {
    Gift g(false);
    g.OnlyOffer({kGiftGold, "Gold", 0, 0, 100, 10});
    g.data().CurrentCoinBonusLevel = 11;  // 1.5
    g.data().ADSwitch = true;
    ASSERT_TRUE(g.BackOnMenu());
    ASSERT_TRUE(g.OpenPopup());
    EXPECT_EQ(g.PopupText("DiamondUI/Text"), "x 150");
    const int coins = g.data().coins;
    ASSERT_TRUE(g.WatchAd([&] { return g.data().coins != coins; }));
    EXPECT_EQ(g.data().coins - coins, 150);
}

bool Wears(engine::Transform* t, const std::string& model) {
    if (!t) return false;
    if (t->gameObject()->name().find(model) != std::string::npos) return true;
    for (engine::Transform* child : t->children())
        if (Wears(child, model)) return true;
    return false;
}

TEST(LimitRewardGift, AClaimedSkinIsWornAndTheAvatarRebuiltAsThePopupGoes) {
    Gift g(false);
    g.OnlyOffer({kRiderNitro, "Rider_Nitro", 1, 0, 1, 10});
    g.data().ADSwitch = true;
    ASSERT_TRUE(g.BackOnMenu());
    ASSERT_TRUE(g.OpenPopup());
    EXPECT_FALSE(g.Shown("PopBox(Clone)/box/LimitReward(Clone)/DiamondUI"));
    ASSERT_TRUE(g.WatchAd([&] { return g.data().CurrentUseRiderId == kRiderNitro; }));
    g.tw.Advance(1.0f);
    EXPECT_FALSE(g.PopupShown());
    PlayerAvatar* avatar = PlayerAvatar::instance.get().get();
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(Wears(avatar->target->transform(), "Rider_021"));
}

TEST(LimitRewardGift, AnAdEndingAfterThePopupWentCreditsTheGiftAskedForOnce) {
    Gift g(true);
    ASSERT_TRUE(g.BackOnMenu());
    ASSERT_TRUE(g.OpenPopup());
    ASSERT_TRUE(g.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    const int before = g.Held(kGiftMagnet);
    ASSERT_TRUE(g.tw.Click(std::string(kGiftPopup) + "/LookAD").delivered);
    g.Back();
    g.tw.Advance(0.5f);
    ASSERT_FALSE(g.PopupShown());
    ASSERT_TRUE(g.RunUntil([&] { return g.Held(kGiftMagnet) != before; }, 40.0f));
    g.tw.Advance(2.0f);
    EXPECT_EQ(g.Held(kGiftMagnet) - before, 3);
    EXPECT_EQ(g.bought, 1);
}

// ---------------------------------------------------------------- the mended offers, on the menu

struct Menu : HubScene {
    Menu() : HubScene(Player::returning, [] { platform::PlayerPrefs::SetInt("CurrentLevel", 12); }) {
        Settle();
        GameData::Instance()->isFirstPushLimitReward = 0;
    }
    GameData& data() { return *GameData::Instance(); }
    int64_t Now() { return tw.clock().LocalTicks(); }
};

TEST(LimitRewardMenu, AStampLaterThanNowCountsAsNowSoTheNextGiftComesAfterOneInterval) {
    Menu m;
    const int interval = GameConfig::instance.get()->高价值用户限时奖励出现间隔;
    m.data().isLowerPlayer = 0;
    m.data().beforeLimitRewardTime = std::to_string(m.Now() + 24LL * 3600 * 10'000'000);
    UIManager::Instance()->isShowLimitRewardPage();
    EXPECT_EQ(LimitRewardBtn::instance.get().get(), nullptr);
    m.tw.clock().Advance(interval);
    UIManager::Instance()->isShowLimitRewardPage();
    EXPECT_NE(LimitRewardBtn::instance.get().get(), nullptr);
}

TEST(LimitRewardMenu, AGiftWithoutAnItemRowIsNotOfferedAndAPopupWithoutOneClosesAtOnce) {
    Menu m;
    GameConfig::instance.get()->高价值用户首次限时奖励ID = 0;
    m.data().isLowerPlayerForLimitReward = 0;
    m.data().isFirstOpenLimitPage = 1;
    m.data().AlwaysPushLimitReward = true;
    engine::LogCapture log;
    UIManager::Instance()->isShowLimitRewardPage();
    ASSERT_NE(LimitRewardBtn::instance.get().get(), nullptr);
    m.tw.Step(2);
    EXPECT_EQ(LimitRewardBtn::instance.get().get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no item row for the gift 0"));

    UIManager::Instance()->OpenLimitRewardPage();
    m.tw.Advance(1.0f);
    EXPECT_EQ(UIManager::Instance()->transform()->Find("PopBox(Clone)/box/LimitReward(Clone)"), nullptr);
    EXPECT_EQ(m.data().isFirstOpenLimitPage, 1);
    EXPECT_EQ(UITouchMask::maskCount.get(), 0);
}

}  // namespace
}  // namespace zandrove::testing
