// The hub as the main scene's builder makes it: its parts, the layering of its first frame, the
// safe-area shift, and the popup sweep end to end through the real popup host.

#include <gtest/gtest.h>

#include "platform/prefs/PlayerPrefs.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/core/Util.h"
#include "game/screens/hub/TipsBoxManager.h"
#include "game/screens/main_menu/MainUIPage.h"
#include "game/settings_tools/IDFAUI.h"
#include "game/services/SDKTool.h"
#include "tests/game/screens/HubFixture.h"

namespace zandrove {
namespace {

using testing::HubScene;

TEST(HubScene, TheCanvasHoldsTheHubWithItsMenuDisplaysMasksAndBothHiddenHosts) {
    HubScene s;
    s.Settle();
    UIManager& hub = s.hub();
    EXPECT_EQ(std::string(hub.gameObject()->name()), "UIManager");
    EXPECT_EQ(std::string(hub.transform()->parent()->gameObject()->name()), "Canvas");
    for (const char* path : {"MainUI/Panel/NameInputField", "MainUI/Panel/Bottom", "MainUI/Panel/UpgradeBg",
                             "MainUI/Panel/RightBottom/GMBtn", "MainUI/StartBtn/Text", "CoinsUI/CoinIcon",
                             "DiamondUI/DiamondIcon", "DiamondUI/AddBtn", "DoubleCoinUI", "OverMask",
                             "UITouchMask", "UIConfig", "PopBox(Clone)/box", "TipsBox(Clone)/box"})
        EXPECT_NE(hub.transform()->Find(path), nullptr) << path;
    ASSERT_TRUE(hub.PopBox && hub.tipsBox);
    EXPECT_FALSE(hub.PopBox->gameObject()->activeSelf());
    EXPECT_FALSE(hub.tipsBox->gameObject()->activeSelf());
    EXPECT_EQ(hub.CommonSprite.size(), 4u);
    EXPECT_EQ(hub.CommonSprite[0]->name, "icon_coin");
    EXPECT_EQ(hub.CommonSprite[3]->name, "icon_diamond");
    EXPECT_EQ(hub.BoxSprites.size(), 6u);
    EXPECT_EQ(s.CoinText(), Util::ConvertLongToShowString(s.data().coins));
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0) << ::testing::PrintToString(s.tw->Get<engine::MissingAssets>().Names());
}

TEST(HubScene, OnTheFirstFrameTheHostsCurrencyBarAndMasksGoLastInOrder) {
    HubScene s;
    UIManager& hub = s.hub();
    engine::Transform* root = hub.transform();
    const int n = root->childCount();
    ASSERT_GE(n, 6);
    std::vector<std::string> last;
    for (int i = n - 6; i < n; ++i) last.push_back(std::string(root->GetChild(i)->gameObject()->name()));
    EXPECT_EQ(last, (std::vector<std::string>{"PopBox(Clone)", "TipsBox(Clone)", "CoinsUI", "DiamondUI",
                                              "OverMask", "UITouchMask"}));
}

TEST(HubScene, TheMainPageSlideHoldsOneLockUntilItEnds) {
    HubScene s;
    EXPECT_EQ(s.masks(), 1);
    EXPECT_FALSE(s.Click("MainUI/Panel/SettingBtn"));
    s.Settle();
    EXPECT_EQ(s.masks(), 0);
}

TEST(HubScene, TheSafeAreaMovesTheListedElementsByHalfTheMissingHeightPlusTwenty) {
    struct Case {
        const char* name;
        float screen, safe, dangerous;
        bool moves;
    };
    const Case cases[] = {
        {"default phone", 2340.0f, 2250.0f, 45.65f, true},
        {"full-height safe area", 2340.0f, 2340.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubScene s;
        UIManager& hub = s.hub();
        engine::Transform* panel = hub.MainUI->transform()->Find("Panel");
        engine::Transform* upgrade = hub.MainUI->transform()->Find("Panel/UpgradeBg");
        const float panelY = panel->localPosition().y;
        const float coinsY = hub.CoinsUI->transform()->localPosition().y;
        const float upgradeY = upgrade->localPosition().y;
        hub.ApplySafeArea(c.screen, c.safe);
        EXPECT_NEAR(hub.DangerousH, c.dangerous, 0.01f);
        const float shift = c.moves ? hub.DangerousH : 0.0f;
        EXPECT_NEAR(panel->localPosition().y, panelY - shift, 0.01f);
        EXPECT_NEAR(hub.CoinsUI->transform()->localPosition().y, coinsY - shift, 0.01f);
        EXPECT_NEAR(upgrade->localPosition().y, upgradeY + shift, 0.01f);
    }
}

TEST(HubScene, TheDefaultPhoneShiftsTheMenuOnItsFirstFrame) {
    HubScene s;
    EXPECT_NEAR(s.hub().DangerousH, 45.65f, 0.01f);
}

TEST(PopupSweep, EveryKindIsShownInTurnWhenItHasAPageAndDroppedWithOneWarningOtherwise) {
    HubScene s;
    s.Settle();
    // The pre-race items' first-time guide would cover the popup's start button.
    platform::PlayerPrefs::SetInt("IsItemUseGuide", 1);
    // Notifications are on already, so closing the stamina page offers nothing more.
    SDKTool::Instance.get()->notification = false;
    // Without a race of a spin level the wheel falls back on a row of its table.
    s.tw.ExpectError("velkor: no key in levelSpin.");
    engine::LogCapture capture;
    for (int kind = 0; kind <= 18; ++kind) s.Open(static_cast<EnumPopBoxType>(kind));
    s.Open(static_cast<EnumPopBoxType>(99));
    // The kinds with a page so far: the quest-and-sign popup, the VIP offer, the sign-in, the
    // activity list, the three-day activity, the stamina and notification pages, the settings, the exchange, remove-ads, its thanks, the gift (which, without a gift button on the menu, closes on its
    // first frame), the spin wheel, the level-progress
    // reward, the diamond shop, the pre-race items, the announcements, the tracking pre-prompt.
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::quest);
    EXPECT_EQ(s.host().popList(),
              (std::deque<EnumPopBoxType>{EnumPopBoxType::vip, EnumPopBoxType::sign, EnumPopBoxType::activity, EnumPopBoxType::tlactivity,
                                          EnumPopBoxType::getStamina, EnumPopBoxType::notify,
                                          EnumPopBoxType::setting, EnumPopBoxType::exchangeGold, EnumPopBoxType::noAD,
                                          EnumPopBoxType::purchasSuccess, EnumPopBoxType::limitReward,
                                          EnumPopBoxType::lottery,
                                          EnumPopBoxType::levelProgressReward, EnumPopBoxType::diamondShop,
                                          EnumPopBoxType::useItem, EnumPopBoxType::dynamicAnnouncement,
                                          EnumPopBoxType::IDFA}));
    int warnings = 0;
    for (const engine::LogLine& line : capture.Lines())
        if (line.text.find("no page for kind") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(capture.Contains("no page for kind 99"));

    // Each page's own close button moves the queue on to the next.
    for (const char* close :
         {"QuestAndSignUI(Clone)/Panel/Close", "SubscribeVIP(Clone)/Panel/ReturnShopBtn",
          "SignPopBox(Clone)/Panel/SignPref/CloseBtn", "ActivityList(Clone)/Panel/CloseBtn",
          "TLActivityUI(Clone)/Panel/Close",
          "UIGetStaminaPage(Clone)/Panel/CloseBtn", "StaminaPushUI(Clone)/Panel/CloseBtn", "OptionsUI(Clone)/bg/CloseBtn",
          "UIExchangeGoldPopbox(Clone)/Panel/CloseBtn", "NoADUI(Clone)/Panel/CloseBtn",
          "PurchasSuccess(Clone)/Panel/CloseBtn", "UILotteryPopbox(Clone)/nothanksBtn",
          "UILevelProgressRewardPopbox(Clone)/Panel/noThanksBtn", "DiamondShopUI(Clone)/Panel/CloseBtn"}) {
        SCOPED_TRACE(close);
        // Each waits for its page's own button (the rewards' no-thanks buttons come 2 s after their offer).
        EXPECT_TRUE(s.tw.RunUntil([&] { return s.Click(std::string("PopBox(Clone)/box/") + close).delivered; }, 4.0f));
        s.tw.Advance(0.5f);
    }
    // The item popup goes at once with its start button (the race starts).
    s.tw.Advance(0.4f);
    EXPECT_TRUE(s.Click("PopBox(Clone)/box/UIUseItemPopbox(Clone)/Panel/StartBtn"));
    s.tw.Step();
    // The announcements popup, with none due, goes on its first frame.
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::dynamicAnnouncement);
    s.tw.Step();
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::IDFA);

    // Blocked during the scale-in, then the page's own button closes it.
    EXPECT_FALSE(s.Click("PopBox(Clone)/box/IDFAUI(Clone)/Panel/NoNeedBtn"));
    s.tw.Advance(0.4f);
    EXPECT_TRUE(s.Click("PopBox(Clone)/box/IDFAUI(Clone)/Panel/NoNeedBtn"));
    s.tw.Advance(0.5f);
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::none);
    EXPECT_FALSE(s.host().gameObject()->activeSelf());
    EXPECT_EQ(s.masks(), 0);

    // The queue is idle and a later request still shows.
    s.Open(EnumPopBoxType::IDFA);
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::IDFA);
    s.tw.Advance(0.4f);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(PopupSweep, OnTheMainMenuTheHostSitsAboveTheDiamondsAndUnderThemInARace) {
    HubScene s;
    s.Settle();
    UIManager& hub = s.hub();
    const int restingPlace = s.Index(s.host().gameObject());
    s.Open(EnumPopBoxType::IDFA);
    EXPECT_GT(s.Index(s.host().gameObject()), s.Index(hub.DiamondUI.get()));
    EXPECT_LT(s.Index(s.host().gameObject()), s.Index(hub.touchMask->gameObject()));
    s.tw.Advance(0.4f);
    s.events().UIClosePopBox.Invoke(EnumPopBoxType::IDFA);
    s.tw.Advance(0.5f);
    EXPECT_EQ(s.Index(s.host().gameObject()), restingPlace);

    GameManager::instance.get()->IsMainPageOpened = false;
    s.Open(EnumPopBoxType::IDFA);
    EXPECT_LT(s.Index(s.host().gameObject()), s.Index(hub.CoinsUI.get()));
    s.tw.Advance(0.4f);
}

TEST(PopupSweep, ATapDuringTheScaleInIsBlockedByTheTouchMaskAndGoesThroughAfterTheOpenedNotice) {
    HubScene s;
    s.Settle();
    // In a race the host stays under the currency bar, so the diamonds' button is not covered.
    GameManager::instance.get()->IsMainPageOpened = false;
    bool opened = false;
    s.events().UIPopBoxOpened.AddListener(&s.hub(), [&](EnumPopBoxType) { opened = true; });
    s.Open(EnumPopBoxType::IDFA);
    s.tw.Advance(0.1f);
    engine::ClickResult blocked = s.Click("DiamondUI/AddBtn");
    EXPECT_FALSE(blocked) << blocked.reason;
    EXPECT_EQ(blocked.blockedBy, s.hub().touchMask->gameObject());
    s.tw.Advance(0.3f);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(s.Click("DiamondUI/AddBtn"));
}

}  // namespace
}  // namespace zandrove
