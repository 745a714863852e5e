// The quest-and-sign popup in the real main scene: the tab it opens on (the quest button, the
// day's automatic popup from level 2 with a sign-in due, the news list), Back taken once per
// opening, the battle-pass bar hidden with the battle pass off, and the bar's button to the
// battle-pass page with the popup left open beneath it.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "game/liveops/BattlePassUI.h"
#include "game/liveops/QuestAndSignUI.h"
#include "game/services/AnalyticsLog.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using testing::LiveOpsScene;

constexpr const char* kPopupPanel = "PopBox(Clone)/box/QuestAndSignUI(Clone)/Panel/";

struct PopupScene : LiveOpsScene {
    using LiveOpsScene::LiveOpsScene;
    QuestAndSignUI* popupPage() { return QuestAndSignUI::instance.get().get(); }
    bool QuestTab() { return popupPage() && popupPage()->QuestPref->activeSelf() && !popupPage()->SignPref->activeSelf(); }
    bool SignTab() { return popupPage() && popupPage()->SignPref->activeSelf() && !popupPage()->QuestPref->activeSelf(); }
    bool TabTips(const char* tab) {
        engine::Transform* tips = hub().transform()->Find(std::string(kPopupPanel) + tab + "/icon_tips");
        return tips && tips->gameObject()->activeSelf();
    }
    void Back() {
        tw->Get<engine::InputState>().TapKey(engine::KeyCode::Escape);
        tw.Step(1);
    }
};

std::function<void()> PopupAtLevel(int level) {
    return [=] { platform::PlayerPrefs::SetInt("CurrentLevel", level); };
}

TEST(QuestAndSignPopup, FromLevelTwoTheDaysPopupOpensOnADueSignInAndTheQuestButtonOnTheQuests) {
    PopupScene s(PopupAtLevel(2));
    s.Settle();
    ASSERT_EQ(s.popup(), EnumPopBoxType::quest);
    EXPECT_TRUE(s.SignTab());
    EXPECT_TRUE(s.TabTips("SelectSignBtn"));
    EXPECT_NE(s.data().LastSignPopTimeTicks, 0);
    EXPECT_TRUE(s.hub().IsSignPoped()) << "offered once a game day";
    s.CloseQuestPopup();
    ASSERT_TRUE(s.Click("MainUI/Panel/LeftButtons/QuestBtn"));
    s.tw.Advance(0.4f);
    ASSERT_EQ(s.popup(), EnumPopBoxType::quest);
    EXPECT_TRUE(s.QuestTab()) << "even with a sign-in due";
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(QuestAndSignPopup, AtLevelOneTheDaysPopupFollowsTheNewsAndLeavesTheSignInUnoffered) {
    PopupScene s(PopupAtLevel(1));
    s.Settle();
    ASSERT_EQ(s.popup(), EnumPopBoxType::quest);
    EXPECT_EQ(s.data().LastSignPopTimeTicks, 0);
    EXPECT_TRUE(s.QuestTab());
    // Tapping the sign tab shows the sign-in page; the quest tab brings the quests back.
    ASSERT_TRUE(s.Click(std::string(kPopupPanel) + "SelectSignBtn"));
    EXPECT_TRUE(s.SignTab());
    ASSERT_TRUE(s.Click(std::string(kPopupPanel) + "SelectQuestBtn"));
    EXPECT_TRUE(s.QuestTab());
}

// Two requests for the popup queue two copies (on the first level of map two with a sign-in due,
// behind the day's announcement, the menu's push and the level strip both ask). Once the first
// closes, the second is the open popup that the sign-in and the quests' trophy flights aim at.
TEST(QuestAndSignPopup, ASecondPopupQueuedBehindTheFirstIsTheOpenPopupOnceTheFirstCloses) {
    PopupScene s;
    s.Settle();
    s.CloseQuestPopup();
    s.hub().OpenQuestPopBox();
    s.hub().OpenQuestPopBox();
    s.tw.Advance(0.4f);
    ASSERT_EQ(s.popup(), EnumPopBoxType::quest);
    ASSERT_NE(s.popupPage(), nullptr);
    s.CloseQuestPopup();
    ASSERT_EQ(s.popup(), EnumPopBoxType::quest) << "the second request was queued";
    s.tw.Advance(0.4f);  // the second scales in once the first has scaled out
    engine::Transform* shown = s.hub().transform()->Find("PopBox(Clone)/box/QuestAndSignUI(Clone)");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(s.popupPage(), nullptr) << "the popup on screen is not the open popup";
    EXPECT_EQ(s.popupPage()->gameObject(), shown->gameObject());
    s.CloseQuestPopup();
    EXPECT_EQ(s.popup(), EnumPopBoxType::none);
    EXPECT_EQ(s.popupPage(), nullptr);
    EXPECT_EQ(s.masks(), 0);
}

TEST(QuestAndSignPopup, BackClosesItOncePerOpening) {
    PopupScene s;
    s.Settle();
    ASSERT_EQ(s.popup(), EnumPopBoxType::quest);
    int closes = 0;
    s.events().UIClosePopBox.AddListener(&s.hub(), [&](EnumPopBoxType kind) { closes += kind == EnumPopBoxType::quest; });
    s.Back();
    s.Back();
    s.tw.Advance(0.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(s.popup(), EnumPopBoxType::none);
    EXPECT_EQ(s.masks(), 0);
}

TEST(QuestAndSignPopup, WithTheBattlePassOffTheBarIsHiddenAndOnItsButtonOpensThePageOverThePopup) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        PopupScene s;
        s.Settle();
        s.CloseQuestPopup();
        s.config().battlePass开关 = on ? 1 : 0;
        ASSERT_TRUE(s.Click("MainUI/Panel/LeftButtons/QuestBtn"));
        s.tw.Advance(0.4f);
        engine::Transform* frame = s.hub().transform()->Find(std::string(kPopupPanel) + "BattlePassBar");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->gameObject()->activeSelf(), on);
        const float closeY = s.popupPage()->closeBtn->transform()->localPosition().y;
        EXPECT_EQ(closeY, on ? 560.0f : 460.0f);
        if (!on) continue;
        ASSERT_TRUE(s.Click(std::string(kPopupPanel) + "BattlePassBar/BattlePass"));
        s.tw.Advance(1.1f);
        ASSERT_NE(BattlePassUI::instance.get().get(), nullptr);
        EXPECT_EQ(s.popup(), EnumPopBoxType::quest) << "the popup stays beneath";
        int clicks = 0;
        for (const NamedEventRecord* r : s.tw->Get<AnalyticsLog>().NamedEvents("clickEvent"))
            clicks += std::get<std::string>(*r->properties.Find("btnName")) == "battlePassQuest";
        EXPECT_EQ(clicks, 1);
        BattlePassUI::instance.get()->OnReturnMain();
        s.tw.Step(1);
        EXPECT_EQ(s.masks(), 0);
    }
}

}  // namespace
}  // namespace zandrove
