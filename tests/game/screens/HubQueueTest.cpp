// The popup and tips queues with pages of the test's own, the input lock, the main page's slide
// lock, the message panel, the player name and the commands' guards, all on the real hub.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/InputField.h"
#include "game/core/tables/RaceTables.h"
#include "game/screens/hub/MessagePanel.h"
#include "game/screens/hub/TipsBoxManager.h"
#include "game/screens/hub/UIPopBoxBase.h"
#include "game/screens/hub/UITipsBoxBase.h"
#include "game/screens/main_menu/MainUIPage.h"
#include "game/services/AnalyticsLog.h"
#include "tests/game/screens/HubFixture.h"

namespace zandrove {
namespace {

using testing::HubScene;

// The kind is a template argument, so one class can stand in for any kind a test needs. The
// override below only names that kind; opening, closing, locking and destruction are inherited
// from UIPopBoxBase, so the tests exercise the real page logic.
template <EnumPopBoxType K>
class ProbePopBox : public UIPopBoxBase {
  public:
    void SetSelfPopBoxType() override { selfPopBoxType = K; }
};

// The root gets the probe component and nothing else. There is no button to click, so the tests
// close such a page by event or by calling its methods.
template <EnumPopBoxType K>
engine::Template ProbePage(const char* name) {
    return engine::Template(name, [](engine::GameObject* root) { root->AddComponent<ProbePopBox<K>>(); });
}

// The same idea for the tips queue, with the kind fixed: the probe has to sit in the unlockItem
// slot, because that is the kind it reports.
class ProbeTipsBox : public UITipsBoxBase {
  public:
    void SetSelfTipsBoxType() override { selfTipsBoxType = EnumTipsBoxType::unlockItem; }
};

// The hub with two pages of the test's own for the setting and quest kinds, and a tips box.
struct QueueScene : HubScene {
    // Settling first returns the slide-in's lock, so the mask counts read later come from the
    // popups alone.
    QueueScene() {
        Settle();
        // The page of a kind sits at its enum value minus one; leaving out the subtraction would
        // replace the neighbouring kind's page.
        host().prefabs[static_cast<size_t>(EnumPopBoxType::setting) - 1] =
            ProbePage<EnumPopBoxType::setting>("SettingProbe");
        host().prefabs[static_cast<size_t>(EnumPopBoxType::quest) - 1] =
            ProbePage<EnumPopBoxType::quest>("QuestProbe");
        hub().tipsBox->unlockItemTipboxPrefab = engine::Template(
            "TipsProbe", [](engine::GameObject* root) { root->AddComponent<ProbeTipsBox>(); });
    }
    EnumPopBoxType current() { return PopBoxManager::curPopBoxType.get(); }
    // An instance carries its template's name with "(Clone)" after it, so the expected names end
    // that way. An empty string means that no page is up.
    std::string page() {
        engine::GameObject* go = host().curPopBoxObject();
        return go ? std::string(go->name()) : std::string();
    }
    // Sends the request, then runs 0.4 s so that the page is gone and the next one has taken its
    // turn on return. The time passes even when the request is refused.
    void Close(EnumPopBoxType kind) {
        events().UIClosePopBox.Invoke(kind);
        tw.Advance(0.4f);
    }
};

// The first request is shown at once and the later two wait. The repeated quest is kept as an
// entry of its own, so the list holds 2 while the setting page is up.
TEST(PopupQueue, DuplicatesWaitAndShowInTurnAfterTheCurrentPage) {
    QueueScene s;
    s.Open(EnumPopBoxType::setting);
    s.Open(EnumPopBoxType::quest);
    s.Open(EnumPopBoxType::quest);
    s.tw.Advance(0.4f);
    EXPECT_EQ(s.current(), EnumPopBoxType::setting);
    EXPECT_EQ(s.host().popList().size(), 2u);
    std::vector<std::string> shown;
    for (EnumPopBoxType kind : {EnumPopBoxType::setting, EnumPopBoxType::quest, EnumPopBoxType::quest}) {
        // The name is read before the close, because Close returns with the following page already
        // current.
        shown.push_back(s.page());
        // The page that has just followed may still be scaling in, so each round gives it time to
        // open before closing it.
        s.tw.Advance(0.4f);
        s.Close(kind);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"SettingProbe(Clone)", "QuestProbe(Clone)", "QuestProbe(Clone)"}));
    EXPECT_EQ(s.current(), EnumPopBoxType::none);
    EXPECT_FALSE(s.host().gameObject()->activeSelf());
    EXPECT_EQ(s.masks(), 0);
}

// Two things must leave the queue alone: a close request for a kind that is still waiting, and a
// closed notice naming a kind other than the current one.
TEST(PopupQueue, AWaitingKindCannotBeClosedAndAStrangersClosedNoticeDoesNotAdvance) {
    QueueScene s;
    s.Open(EnumPopBoxType::setting);
    s.Open(EnumPopBoxType::quest);
    s.tw.Advance(0.4f);
    engine::LogCapture capture;
    s.Close(EnumPopBoxType::quest);
    // The log names both the kind asked for and the kind on show, although neither of them closes.
    EXPECT_TRUE(capture.Contains("close popBox: quest"));
    EXPECT_TRUE(capture.Contains("close popBox: setting"));
    s.events().UIPopBoxClosed.Invoke(EnumPopBoxType::quest);
    EXPECT_EQ(s.current(), EnumPopBoxType::setting);
    EXPECT_EQ(s.page(), "SettingProbe(Clone)");
    // Quest must still be waiting exactly once. Had either notice removed it, the close below
    // would leave nothing to show.
    ASSERT_EQ(s.host().popList().size(), 1u);

    s.Close(EnumPopBoxType::setting);
    EXPECT_EQ(s.current(), EnumPopBoxType::quest);
    s.tw.Advance(0.4f);
    s.Close(EnumPopBoxType::quest);
    EXPECT_EQ(s.current(), EnumPopBoxType::none);
}

TEST(PopupQueue, AWaitingKindWhosePageIsGoneWhenItsTurnComesIsDroppedAndTheNextShows) {
    QueueScene s;
    s.Open(EnumPopBoxType::setting);
    s.Open(EnumPopBoxType::quest);
    s.Open(EnumPopBoxType::IDFA);
    // The slot is emptied after the request was accepted, since a kind without a page is turned
    // away when it is opened. This way the lack is met only when quest's turn comes.
    s.host().prefabs[static_cast<size_t>(EnumPopBoxType::quest) - 1] = {};
    s.tw.Advance(0.4f);
    engine::LogCapture capture;
    s.Close(EnumPopBoxType::setting);
    EXPECT_TRUE(capture.Contains("no page for kind quest"));
    // A single close passes over two entries: quest is dropped with a log line and IDFA follows in
    // the same go. The list is empty because the page on show is not part of it.
    EXPECT_EQ(s.current(), EnumPopBoxType::IDFA);
    EXPECT_TRUE(s.host().popList().empty());
}

TEST(PopupQueue, APageDestroyedAtOnceStillMovesTheQueueAndGivesBackItsLock) {
    QueueScene s;
    s.Open(EnumPopBoxType::setting);
    s.Open(EnumPopBoxType::quest);
    // At 0.1 s the page is still scaling in and holds its lock. Waiting 0.4 s here would let it
    // return the lock by itself, and the destruction would have nothing to give back.
    s.tw.Advance(0.1f);
    EXPECT_EQ(s.masks(), 1);
    // No close request is sent, so the queue has to learn of the end from the destruction itself.
    s.host().curPopBoxObject()->GetComponent<UIPopBoxBase>()->DestroySelfDirect();
    s.tw.Step(1);
    EXPECT_EQ(s.current(), EnumPopBoxType::quest);
    s.tw.Advance(0.4f);
    // By now the quest page has opened and returned its own lock too, so a count of 1 would be the
    // one lost by the destroyed page.
    EXPECT_EQ(s.masks(), 0);
}

TEST(TipsQueue, ATipsBoxShowsBesideAPopupAndASecondWaitsForIt) {
    QueueScene s;
    s.Open(EnumPopBoxType::setting);
    s.events().UIOpenTipsBox.Invoke(EnumTipsBoxType::unlockItem);
    s.events().UIOpenTipsBox.Invoke(EnumTipsBoxType::unlockItem);
    s.events().UIOpenTipsBox.Invoke(EnumTipsBoxType::gainItem);  // no page: dropped
    s.tw.Advance(0.4f);
    EXPECT_EQ(s.current(), EnumPopBoxType::setting);
    EXPECT_EQ(TipsBoxManager::curTipsBoxType.get(), EnumTipsBoxType::unlockItem);
    EXPECT_TRUE(s.hub().tipsBox->gameObject()->activeSelf());
    // The box on show is not in the list and the gainItem request never entered it, which leaves
    // the second unlockItem.
    EXPECT_EQ(s.hub().tipsBox->popList().size(), 1u);

    s.hub().tipsBox->curTipsBoxObject()->GetComponent<UITipsBoxBase>()->CloseTipsBox();
    s.tw.Advance(0.4f);
    // Both boxes are of the same kind, so the type reads the same before and after the close. The
    // emptied list on the next line is what proves that the second box took its turn.
    EXPECT_EQ(TipsBoxManager::curTipsBoxType.get(), EnumTipsBoxType::unlockItem);
    EXPECT_TRUE(s.hub().tipsBox->popList().empty());
    s.hub().tipsBox->curTipsBoxObject()->GetComponent<UITipsBoxBase>()->CloseTipsBox();
    s.tw.Advance(0.4f);
    EXPECT_EQ(TipsBoxManager::curTipsBoxType.get(), EnumTipsBoxType::none);
    EXPECT_FALSE(s.hub().tipsBox->gameObject()->activeSelf());
    EXPECT_EQ(s.current(), EnumPopBoxType::setting);  // the popup never waited for the tips
}

TEST(InputLock, TwoLocksNeedTwoReleasesAndAReleaseAtZeroIsAnErrorThatStaysAtZero) {
    HubScene s;
    s.Settle();
    UITouchMask& mask = *s.hub().touchMask;
    // False takes a lock and true gives one back. The count runs 1, 2, 1, so the mask must still
    // block after the first release.
    s.events().UIAccessInput.Invoke(false);
    s.events().UIAccessInput.Invoke(false);
    s.events().UIAccessInput.Invoke(true);
    EXPECT_EQ(s.masks(), 1);
    EXPECT_TRUE(mask.isBlocking());
    EXPECT_FALSE(s.Click("MainUI/Panel/SettingBtn"));
    s.events().UIAccessInput.Invoke(true);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_FALSE(mask.isBlocking());

    // The third release finds the count at 0. It has to stay there: at -1 the next lock would only
    // bring it back to 0 and block nothing.
    s.tw.ExpectError("velkor: mask count less than zero");
    engine::LogCapture capture;
    s.events().UIAccessInput.Invoke(true);
    EXPECT_TRUE(capture.Contains("velkor: mask count less than zero"));
    EXPECT_EQ(s.masks(), 0);
    EXPECT_FALSE(mask.isBlocking());
}

// The slide of the loaded scene is over by the time a test begins, so each test arms it again from
// the resting position.
struct SlideScene : HubScene {
    SlideScene() { Settle(); }
    MainUIPage& page() { return *hub().MainUI->GetComponent<MainUIPage>(); }
    float leftX() { return page().leftButtonList->localPosition().x; }
};

TEST(MainPageSlide, ArmingTwiceBeforeItPlaysShiftsOnceAndEndsUnlocked) {
    SlideScene s;
    const float rest = s.leftX();
    // The second call has to notice that the page is armed. Shifting again would put the list at
    // rest + 2 * leftOffsetX, and a second lock would outlast the single slide.
    s.page().ResetUIPosition();
    s.page().ResetUIPosition();
    EXPECT_EQ(s.masks(), 1);
    EXPECT_FLOAT_EQ(s.leftX(), rest + s.page().leftOffsetX);
    s.page().PlayAnimation();
    s.tw.Advance(1.2f);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_NEAR(s.leftX(), rest, 0.01f);
}

TEST(MainPageSlide, APageDestroyedMidSlideOrBeforeItPlaysGivesBackTheLock) {
    for (bool played : {true, false}) {
        SCOPED_TRACE(played ? "mid-slide" : "armed only");
        SlideScene s;
        s.page().ResetUIPosition();
        if (played) {
            s.page().PlayAnimation();
            // 0.3 s falls well inside the slide, whose whole run is waited out with 1.2 s
            // elsewhere.
            s.tw.Advance(0.3f);
        }
        EXPECT_EQ(s.masks(), 1);
        // The slide can no longer end and release its lock, so the destruction must do it;
        // otherwise the count stays at 1 and the hub takes no taps.
        s.tw->Destroy(s.hub().MainUI.get());
        s.tw.Step(2);
        EXPECT_EQ(s.masks(), 0);
    }
}

TEST(MessagePages, TwoQuickBackPressesCloseItOnce) {
    HubScene s;
    s.Settle();
    s.hub().ShowMessage("hello");
    s.tw.Step(1);
    engine::Transform* panel = s.hub().transform()->Find("MessagePanel(Clone)");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Find("Panel/Text")->GetComponent<engine::Text>()->text(), "hello");
    s.tw.Advance(0.4f);
    int closes = 0;
    // This counts the Back events and not the closings. Both presses reach the listeners, so 2 is
    // right, while the panel sets isKeyEscapeClicked and goes away once.
    s.events().KeyEscapeClicked.AddListener(&s.hub(), [&] { ++closes; });
    auto& keys = s.tw->Get<engine::InputState>();
    for (int i = 0; i < 2; ++i) {
        // Each tap gets a frame of its own, and both fall before the panel has finished closing,
        // so the second one meets a panel that is already on its way out.
        keys.TapKey(engine::KeyCode::Escape);
        s.tw.Step(1);
    }
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(panel->GetComponent<MessagePanel>()->isKeyEscapeClicked);
    s.tw.Advance(0.4f);
    EXPECT_EQ(s.hub().transform()->Find("MessagePanel(Clone)"), nullptr);
    EXPECT_EQ(s.masks(), 0);
}

TEST(PlayerName, TheWidthRuleCutsAsTheFieldAlwaysDid) {
    const std::string cn = "\xe4\xb8\xad";        // 中, width 2
    const std::string halfWidth = "\xef\xbd\xa1";  // U+FF61, width 1
    const std::string fullA = "\xef\xbc\xa1";      // U+FF21, width 2
    // Repeats whole characters, so the three-byte ones are never split.
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        const char* name;
        std::string typed, kept;
    };
    // The limit is 12 units, and the results agree with dropping one character for each unit over
    // it. Seven Chinese characters make 14 units, 2 over, so two go and five stay, although six
    // would fit. Where that would leave nothing, the characters that fit are kept: twelve Chinese
    // make 24 units, 12 over, and six remain.
    const Case cases[] = {
        {"twelve ASCII stay", times("a", 12), times("a", 12)},
        {"a thirteenth is cut", times("a", 13), times("a", 12)},
        {"six Chinese stay", times(cn, 6), times(cn, 6)},
        {"a seventh leaves five", times(cn, 7), times(cn, 5)},
        {"half-width forms count one", times(halfWidth, 12), times(halfWidth, 12)},
        {"full-width Latin counts two", times(fullA, 7), times(fullA, 5)},
        {"ten ASCII and two Chinese keep ten", times("a", 10) + times(cn, 2), times("a", 10)},
        {"thirteen Chinese keep the six that fit", times(cn, 13), times(cn, 6)},
        {"twelve Chinese keep six", times(cn, 12), times(cn, 6)},
    };
    for (const Case& c : cases) EXPECT_EQ(UIManager::LimitNameWidth(c.typed), c.kept) << c.name;
}

TEST(PlayerName, TypingInTheNameFieldKeepsTwelveUnitsAndStoresTheName) {
    HubScene s;
    s.Settle();
    const std::string path = s.Path("MainUI/Panel/NameInputField");
    auto* field = s.hub().transform()->Find("MainUI/Panel/NameInputField")->GetComponent<engine::InputField>();
    const engine::ClickResult focus = s.tw.Click(path);
    ASSERT_TRUE(focus) << focus.reason;
    // Clears the name the field started with, so that the twelve units are all typed ones.
    field->SetText("");
    // Letters arrive one at a time, so the limit has to hold at the thirteenth and again at the
    // fourteenth.
    for (int i = 0; i < 14; ++i) field->TypeText("b");
    EXPECT_EQ(field->text(), std::string(12, 'b'));
    EXPECT_EQ(s.data().PlayerName, std::string(12, 'b'));
}

TEST(PlayerName, ADrawnNameFollowsTheLanguage) {
    for (const char* language : {"CN", "EN"}) {
        SCOPED_TRACE(language);
        HubScene s;
        s.Settle();
        GameManager& session = *GameManager::instance.get();
        // With an empty list no name could match, and the failure would look like a wrong
        // language.
        ASSERT_FALSE(session.AINameList.empty());
        s.data().CurrentLanguage = language;
        s.hub().GeneratePlayerName();
        bool fromTable = false;
        // Any row may have been drawn, so the name is looked for in the whole column of the
        // language: nameCN for CN, name for EN.
        for (const AINameEntity& row : session.AINameList)
            fromTable |= s.data().PlayerName == (std::string(language) == "CN" ? row.nameCN : row.name);
        EXPECT_TRUE(fromTable) << s.data().PlayerName;
        auto* field = s.hub().MainUI->transform()->Find("Panel/NameInputField")->GetComponent<engine::InputField>();
        EXPECT_EQ(field->text(), s.data().PlayerName);
    }
}

TEST(HubCommands, TheDiamondShopOpensOnlyFromTheMainMenuWithoutTheShop) {
    struct Case {
        const char* name;
        bool mainPage, shop;
        bool sends;
    };
    const Case cases[] = {
        {"main menu", true, false, true},
        {"in a race", false, false, false},
        {"shop open", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubScene s;
        s.Settle();
        GameManager& session = *GameManager::instance.get();
        // Both flags are set by hand after loading, so each case decides exactly what the
        // command's guard sees.
        session.IsMainPageOpened = c.mainPage;
        session.IsShopPageOpened = c.shop;
        AnalyticsLog& log = s.tw->Get<AnalyticsLog>();
        // Drops what loading has logged, so a diamondPageShow found below can only come from this
        // call.
        log.Clear();
        s.hub().OpenDiamondShopUI();
        EXPECT_EQ(log.LastNamedEvent("diamondPageShow") != nullptr, c.sends);
        // The popup shows only when the request was sent.
        EXPECT_EQ(PopBoxManager::curPopBoxType.get(),
                  c.sends ? EnumPopBoxType::diamondShop : EnumPopBoxType::none);
    }
}

}  // namespace
}  // namespace zandrove
