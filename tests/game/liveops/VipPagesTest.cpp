// The VIP popup and the welfare page in the real main scene with the simulated store: subscribe,
// restore with and without a subscription, the return to what the popup was opened over, the
// links, Back during the scale-in, and the welfare paid once per UTC day.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Application.h"
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/liveops/SubscribeVIP.h"
#include "game/liveops/VIPWelfareUI.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/settings_tools/LinkSettings.h"
#include "tests/game/services/StoreFixture.h"

namespace zandrove {
namespace {

// Full paths from the root the fixture searches, each with a closing slash so that a child's name
// can be added.
constexpr const char* kVipPanel = "PopBox(Clone)/box/SubscribeVIP(Clone)/Panel/";
constexpr const char* kWelfare = "VIPWelfareUIPrefab(Clone)/Panel/";

// The store scene with shortcuts for the two VIP pages. Opening helpers wait out the scale-in, so
// a test that needs the page in mid-animation has to click the menu button itself.
struct VipScene : testing::StoreScene {
    // The menu's VIP button, and the scale-in.
    void OpenVip() {
        // A failed ASSERT leaves only this helper; the test that called it goes on with the
        // failure recorded.
        ASSERT_TRUE(Click("MainUI/Panel/LeftButtons/VipBtn"));
        tw.Advance(0.4f);
        ASSERT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::vip);
    }
    bool Shown(const std::string& below) {
        engine::Transform* t = Find(below);
        return t && t->gameObject()->activeInHierarchy();
    }
    void Back() {
        // The key is only queued as input; the step after it gives the game a frame in which to
        // read it.
        tw->Get<engine::InputState>().TapKey(engine::KeyCode::Escape);
        tw.Step(1);
    }
    int Named(const char* name) { return static_cast<int>(tw->Get<AnalyticsLog>().NamedEvents(name).size()); }
    void OpenWelfare() {
        // Calls the hub directly instead of clicking through the menu, so it works for a player
        // with or without a subscription.
        hub().OpenVIPWelfareUI();
        tw.Advance(0.4f);
    }
};

TEST(VipPage, ItOpensOnSubscribeAndRestoreAndSubscribingTurnsItToWelfare) {
    VipScene s;
    // Set before the page opens, because the page picks its buttons from this flag as it appears.
    s.iap().isVip = false;
    s.OpenVip();
    EXPECT_TRUE(s.Shown(std::string(kVipPanel) + "SubscribeBtn"));
    EXPECT_TRUE(s.Shown(std::string(kVipPanel) + "Restore"));
    EXPECT_FALSE(s.Shown(std::string(kVipPanel) + "AlreadyBtn"));
    EXPECT_FALSE(s.hub().CoinsUI->activeSelf()) << "the counters hide while it shows";
    EXPECT_EQ(s.TextAt(std::string(kVipPanel) + "MiddleUI/RewardUI/Description/Diamonds/Text"),
              "Claim 30 diamonds every day");
    ASSERT_TRUE(s.Click(std::string(kVipPanel) + "SubscribeBtn"));
    // The purchase does not finish within the click, so the ownership checks have to wait for the
    // store's answer.
    s.AwaitStore();
    EXPECT_TRUE(s.iap().isVip);
    EXPECT_TRUE(s.store().Owns(testing::kVip));
    EXPECT_EQ(s.Named("SubscribeVipBtn"), 1);
    // Clears the store's message first, as it lies over the page whose button is clicked next.
    s.TapOK();
    // Guards the call below, which goes through the pointer.
    ASSERT_TRUE(SubscribeVIP::instance.get().get());
    SubscribeVIP::instance.get()->RefreshPageState(false);  // what the store's success does on the open page
    s.tw.Step(1);
    ASSERT_TRUE(s.Click(std::string(kVipPanel) + "AlreadyBtn"));
    s.tw.Advance(0.5f);
    EXPECT_NE(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::vip) << "the welfare page replaces it";
    EXPECT_TRUE(s.Find("VIPWelfareUIPrefab(Clone)"));
}

TEST(VipPage, TheRemoveAdsLineShowsOnlyToAPlayerWhoHasNotBoughtIt) {
    for (int bought : {0, 1}) {
        SCOPED_TRACE(bought);
        VipScene s;
        // An int used as a flag, set before opening; each value gets a scene of its own.
        s.data().isBuyNoAdDiscount = bought;
        s.OpenVip();
        EXPECT_EQ(s.Shown(std::string(kVipPanel) + "MiddleUI/RewardUI/Description/NoAds"), bought == 0);
    }
}

TEST(VipPage, RestoreWithoutASubscriptionShowsRestoreFailAndBeforeTheStoreIsReadyTheTips) {
    VipScene s;
    s.OpenVip();
    ASSERT_TRUE(s.Click(std::string(kVipPanel) + "Restore"));
    s.tw.Step(2);
    // The failed restore opens its own dialog and leaves the page behind it still offering the
    // subscription.
    EXPECT_EQ(s.hub().CallBackType, SubscribeCallBackPageType::RestoreFail);
    EXPECT_TRUE(s.Find("SubscribeCallBackUI(Clone)"));
    EXPECT_TRUE(s.Shown(std::string(kVipPanel) + "SubscribeBtn"));
    // The first dialog has to go before Restore can be clicked again.
    s.TapOK();
    // Stands for a store that is not ready: the same button then leads to a short tip instead of a
    // restore result.
    s.iap().isOpenPurchasing = false;
    ASSERT_TRUE(s.Click(std::string(kVipPanel) + "Restore"));
    s.tw.Step(1);
    EXPECT_TRUE(s.Find("BoxTipsPanel(Clone)"));
}

TEST(VipPage, TheLinksOpenTheTermsAndThePrivacyPolicy) {
    VipScene s;
    s.OpenVip();
    // The list of opened addresses is static, so the test measures from its length here instead of
    // assuming it is empty.
    const size_t opened = engine::Application::openedUrls().size();
    ASSERT_TRUE(s.Click(std::string(kVipPanel) + "TextRight"));
    ASSERT_TRUE(s.Click(std::string(kVipPanel) + "TextLeft"));
    // An ASSERT, because the two entries are indexed next. The right text was clicked first, so
    // the terms come before the privacy policy.
    ASSERT_EQ(engine::Application::openedUrls().size(), opened + 2);
    EXPECT_EQ(engine::Application::openedUrls()[opened], LinkSettings::Get().userAgreementUrl);
    EXPECT_EQ(engine::Application::openedUrls()[opened + 1], LinkSettings::Get().privacyPolicyUrl);
}

TEST(VipPage, BackDuringTheScaleInReturnsAtOnceAndFreesTheLock) {
    VipScene s;
    ASSERT_TRUE(s.Click("MainUI/Panel/LeftButtons/VipBtn"));
    // Three frames are far less than the 0.4 seconds the other tests wait, so the page is still
    // scaling and its input lock is held, as the next line confirms.
    s.tw.Step(3);
    ASSERT_GT(s.masks(), 0);
    s.Back();
    // A second tap straight after the first must not upset the result: no page, no lock left, the
    // counters back and no popup recorded as open.
    s.Back();
    s.tw.Step(1);
    EXPECT_EQ(SubscribeVIP::instance.get().get(), nullptr);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_TRUE(s.hub().CoinsUI->activeSelf());
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::none);
}

TEST(VipPage, TheReturnShowsTheCoinTopUpAgainOrLeadsASubscriberToTheShop) {
    for (bool vip : {false, true}) {
        SCOPED_TRACE(vip);
        VipScene s;
        s.iap().isVip = vip;
        // The pointer is used again after the VIP page has closed, so the top-up may be hidden
        // meanwhile but not destroyed.
        CoinSiteUI* site = s.hub().OpenCoinSite(400);
        ASSERT_NE(site, nullptr);
        s.tw.Advance(0.4f);
        site->gameObject()->SetActive(false);  // what opened the VIP page over it hid it
        s.hub().OpenVipPage();
        s.tw.Advance(0.4f);
        const auto shows = s.tw->Get<AnalyticsLog>().NamedEvents("vipPageShow");
        // Has to hold before back() is called on the list.
        ASSERT_FALSE(shows.empty());
        EXPECT_EQ(std::get<std::string>(*shows.back()->properties.Find("viptype")), "mainVip");
        ASSERT_TRUE(s.Click(std::string(kVipPanel) + "ReturnShopBtn"));
        s.tw.Advance(0.5f);
        // Without a subscription the hidden top-up comes back. With one it stays hidden, the shop
        // opens in its place and two unlockSystem events are logged.
        EXPECT_EQ(site->gameObject()->activeSelf(), !vip);
        EXPECT_EQ(s.Named("unlockSystem"), vip ? 2 : 0);
        EXPECT_EQ(ShopUI::Instance() != nullptr, vip);
        EXPECT_EQ(s.masks(), 0);
    }
}

TEST(VipWelfare, ItPaysOncePerUtcDayAndAStampInTheFutureCountsAsToday) {
    VipScene s;
    const int diamonds = s.data().Diamond;
    s.OpenWelfare();
    EXPECT_EQ(s.TextAt(std::string(kWelfare) + "AwardText"), "+200");
    ASSERT_TRUE(s.Click(std::string(kWelfare) + "GetWelfareBtn"));
    EXPECT_EQ(s.data().Diamond, diamonds + 200);
    // Claiming closes the page by itself; no click on its close button is needed.
    s.tw.Advance(0.4f);
    EXPECT_FALSE(s.Find("VIPWelfareUIPrefab(Clone)"));
    s.Relaunch(true);
    EXPECT_EQ(s.data().Diamond, diamonds + 200) << "saved with its stamp";
    s.OpenWelfare();
    // Here the click is meant to fail, so the page stays open and has to be closed by its own
    // button below.
    EXPECT_FALSE(s.Click(std::string(kWelfare) + "GetWelfareBtn")) << "disabled for the rest of the day";
    EXPECT_EQ(s.data().Diamond, diamonds + 200);
    ASSERT_TRUE(s.Click(std::string(kWelfare) + "CloseBtn"));
    s.tw.Advance(0.4f);
    // Goes to 00:05 of the next UTC date. Less than 24 hours may have passed since the claim,
    // because the rule counts calendar days and not elapsed time.
    s.tw.clock().SetUtc(s.tw.clock().UtcNow().Date().AddDays(1).AddMinutes(5));
    s.OpenWelfare();
    ASSERT_TRUE(s.Click(std::string(kWelfare) + "GetWelfareBtn")) << "the next UTC day";
    EXPECT_EQ(s.data().Diamond, diamonds + 400);
    s.tw.Advance(0.4f);
    const engine::DateTime today = s.tw.clock().UtcNow();
    // Asked directly with a stored stamp and the current time. A stamp three days ahead is not
    // due, one from yesterday is.
    EXPECT_FALSE(VIPWelfareUI::IsDue(today.AddDays(3).ToString(), today)) << "a clock set back";
    EXPECT_TRUE(VIPWelfareUI::IsDue(today.AddDays(-1).ToString(), today));
    // Text that is no date counts as never claimed, so a damaged stamp does not lock the player
    // out of the welfare.
    EXPECT_TRUE(VIPWelfareUI::IsDue("garbage", today));
}

}  // namespace
}  // namespace zandrove
