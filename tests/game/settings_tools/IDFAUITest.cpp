// The tracking-permission pre-prompt: when the show check opens it, what a showing stores and
// reports, the reward hint, and what each answer of the system prompt does to the page and wallet.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/settings_tools/IDFAUI.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace zandrove {
namespace {

using platform::PlayerPrefs;

constexpr int64_t kDay = 86400;

// The marker keeps an absent field apart from one that was reported empty.
std::string ValueOf(const DcData& record, std::string_view key) {
    const std::string* value = record.Find(key);
    return value ? *value : std::string("<missing>");
}

// The real hub runs the show check while the fixture plays the popup host: requests to open are
// only recorded in opened, and a test that wants the page calls Show itself. Close requests are
// passed on to the page that Show made.
class IDFAUITest : public testing::ServicesTest {
  protected:
    void SetUp() override {
        // Level 3 with the switch at 1 gets past the first conditions of the show check; the case
        // table below shows level 2 or a switch at 0 refusing. Tests that change neither therefore
        // start from a state in which the page may open.
        Data().CurrentLevel = 3;
        Config().IDFA开关 = 1;
        Sdk();
        Tool();
        engine::GameObject* canvas = tw->CreateGameObject("Canvas");
        engine::RectTransform::Ensure(canvas);
        canvas->AddComponent<engine::Canvas>();
        hub = canvas->AddComponent<UIManager>();
        // Only the tracking pre-prompt's requests: the hub's own first frame may push the sign-in.
        Hub().UIOpenPopBox.AddListener(&Hub(), [this](EnumPopBoxType kind) {
            if (kind == EnumPopBoxType::IDFA) opened.push_back(kind);
        });
        // The popup host's part: a close request for the kind on screen closes that page.
        Hub().UIClosePopBox.AddListener(&Hub(), [this](EnumPopBoxType kind) {
            // page is false before the first Show and after the page's destruction, so a late
            // close request does nothing.
            if (kind == PopBoxManager::curPopBoxType.get() && page) page->ClosePopBox();
        });
    }

    // The page as the popup host shows it, after its first frame.
    IDFAUI* Show() {
        // Set before the page exists, because the close listener compares against it; with another
        // kind here a close request would not reach the page.
        PopBoxManager::curPopBoxType = EnumPopBoxType::IDFA;
        engine::GameObject* go = engine::Instantiate(IDFAUI::Template(), hub->transform());
        // The showing is counted, stored and reported within this frame, so tests can check all
        // three as soon as Show returns.
        tw.Step(1);
        page = go->GetComponent<IDFAUI>();
        return page.get();
    }
    std::string Path() const { return "Canvas/IDFAUI(Clone)"; }
    float TipsAlpha() { return page->Tips->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(); }
    // Returns pointers to the records' data in the order reported, so after a Show index 0 is the
    // exposure and the clicks follow it. Tests call it again after each action to see the new
    // entries.
    std::vector<const DcData*> Actions() {
        std::vector<const DcData*> out;
        for (const OperationsDataRecord* r : log().OperationsData("useraction_unknown_category"))
            out.push_back(&r->data);
        return out;
    }

    UIManager* hub = nullptr;
    engine::Ref<IDFAUI> page;
    std::vector<EnumPopBoxType> opened;
};

// The counter is also the state of the prompt. From 0 to 2 the check may open the page, and it
// leaves the counter alone, as the showing raises it. At 3 with no answer it asks the system
// directly and moves to 4, whatever the time since the last showing; at 3 with an answer it stays
// at 3. At 4 nothing more happens.
TEST_F(IDFAUITest, TheShowCheckOpensAtMostThreeTimesADayApartThenAsksTheSystemOnce) {
    struct Case {
        const char* name;
        int level, on, showTimes, answer;
        int64_t sinceLast;
        bool opens;
        int showTimesAfter;
        // The hub's isShowIDFAPage after the check. It ends up set when the level or the switch
        // refuses, and clear in the other rows, even where a request was sent.
        bool flagged;
    };
    const Case cases[] = {
        {"level 2", 2, 1, 0, 0, kDay * 400, false, 0, true},
        {"switch off", 3, 0, 0, 0, kDay * 400, false, 0, true},
        {"never shown", 3, 1, 0, 0, kDay * 400, true, 0, false},
        {"second, a day on", 3, 1, 1, 0, kDay, true, 1, false},
        {"third, a second short of a day", 3, 1, 2, 0, kDay - 1, false, 2, false},
        {"already granted", 3, 1, 1, 1, kDay * 2, false, 1, false},
        {"already denied", 3, 1, 1, 2, kDay * 2, false, 1, false},
        {"three showings, same day", 3, 1, 3, 0, 10, false, 4, false},
        {"three showings, a day on", 3, 1, 3, 0, kDay * 2, false, 4, false},
        {"three showings, answered", 3, 1, 3, 1, kDay * 2, false, 3, false},
        {"system already asked", 3, 1, 4, 0, kDay * 2, false, 4, false},
    };
    const int64_t now = tw.clock().UnixSeconds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One hub serves all the cases, so the recorded requests and the flag have to be cleared
        // by hand, or a case would see its predecessor's.
        opened.clear();
        hub->isShowIDFAPage = false;
        Data().CurrentLevel = c.level;
        Config().IDFA开关 = c.on;
        Data().IDFAPageShowTimes = c.showTimes;
        Data().isTrackingPermissions = c.answer;
        // A distance of 400 days is the table's mark for "never shown" and is stored as "0". The
        // others count back from now: 86400 seconds opens the page and 86399 does not, so a full
        // day is enough.
        Data().IDFAPageLastShowTime = c.sinceLast == kDay * 400 ? "0" : std::to_string(now - c.sinceLast);
        hub->IsOpenIDFAPage();
        // Comparing the whole list also catches a request sent twice.
        EXPECT_EQ(opened, c.opens ? std::vector{EnumPopBoxType::IDFA} : std::vector<EnumPopBoxType>{});
        EXPECT_EQ(Data().IDFAPageShowTimes, c.showTimesAfter);
        EXPECT_EQ(hub->isShowIDFAPage, c.flagged);
    }
    // The cases set the counter only in Data(), so a 4 in the preferences can only come from the
    // check itself.
    EXPECT_EQ(PlayerPrefs::GetInt("IDFAPageShowTimes"), 4);  // the direct request is stored
}

TEST_F(IDFAUITest, AnUnreadableLastShowTimeIsTakenAsNeverShown) {
    Data().IDFAPageLastShowTime = "yesterday";
    // Has to exist before the check runs to catch its message, which names the unreadable field.
    engine::LogCapture capture;
    hub->IsOpenIDFAPage();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(capture.Contains("IDFAPageLastShowTime"));
}

TEST_F(IDFAUITest, AShowingIsCountedTimedAndReportedAndTheNextCheckWaitsADay) {
    // Stored before the page is shown, since the exposure report made in its first frame carries
    // this group.
    PlayerPrefs::SetString("abTest", "b");
    Show();
    const std::string now = std::to_string(tw.clock().UnixSeconds());
    EXPECT_EQ(PlayerPrefs::GetInt("IDFAPageShowTimes"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("IDFAPageLastShowTime"), now);
    EXPECT_EQ(Data().IDFAPageLastShowTime, now);
    EXPECT_TRUE(hub->isShowIDFAPage);
    ASSERT_EQ(Actions().size(), 1u);
    EXPECT_EQ(ValueOf(*Actions()[0], "category"), "idfa_authorization");
    EXPECT_EQ(ValueOf(*Actions()[0], "sub_category"), "page_expose");
    EXPECT_EQ(ValueOf(*Actions()[0], "exp_groups"), "b");

    // The counter is 1 and no day has passed, so this check must stay quiet; after the clock moves
    // on by exactly one day the same call opens the page.
    hub->IsOpenIDFAPage();
    EXPECT_TRUE(opened.empty());
    tw.clock().Advance(kDay);
    hub->IsOpenIDFAPage();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(IDFAUITest, WithoutAStoredGroupTheShowingReportsLocal) {
    Show();
    ASSERT_EQ(Actions().size(), 1u);
    EXPECT_EQ(ValueOf(*Actions()[0], "exp_groups"), "local");
}

TEST_F(IDFAUITest, TheRewardHintFadesInTwoSecondsOnOnlyWhenThereIsAReward) {
    Config().IDFA奖励金币数量 = 150;
    Show();
    // Just short of the two-second delay the hint is still invisible. At about 2.1 seconds the
    // amount has been written, and by about 3.2 seconds the fade has ended at full alpha.
    tw.Advance(1.9f);
    EXPECT_FLOAT_EQ(TipsAlpha(), 0.0f);
    tw.Advance(0.2f);
    EXPECT_EQ(page->TipsText->text(), "150");
    tw.Advance(1.1f);
    EXPECT_FLOAT_EQ(TipsAlpha(), 1.0f);
}

TEST_F(IDFAUITest, WithNoRewardTheHintNeverShows) {
    Show();
    // Well past the 3.2 seconds by which a hint with a reward is fully visible.
    tw.Advance(4.0f);
    EXPECT_FLOAT_EQ(TipsAlpha(), 0.0f);
    EXPECT_EQ(page->TipsText->text(), "");
}

TEST_F(IDFAUITest, AgreeingReportsAndLeavesThePageUpDecliningReportsAndClosesIt) {
    Show();
    // Lets the scale-in finish, as input is locked until then.
    tw.Advance(0.4f);
    ASSERT_TRUE(tw.Click(Path() + "/Panel/AgreeBtn").delivered);
    // Agreeing alone must not close the page. It waits for the system's answer, which arrives
    // through PermissionsCallBack in the tests further down.
    tw.Advance(1.0f);
    ASSERT_TRUE(page);
    ASSERT_EQ(Actions().size(), 2u);
    EXPECT_EQ(ValueOf(*Actions()[1], "sub_category"), "page_click");
    EXPECT_EQ(ValueOf(*Actions()[1], "is_agree"), "1");

    const int coins = Data().coins;
    ASSERT_TRUE(tw.Click(Path() + "/Panel/NoNeedBtn").delivered);
    ASSERT_EQ(Actions().size(), 3u);
    EXPECT_EQ(ValueOf(*Actions()[2], "is_agree"), "0");
    tw.Advance(0.4f);
    EXPECT_FALSE(page);
    EXPECT_FALSE(hub->isShowIDFAPage);
    EXPECT_EQ(Data().coins, coins);
}

TEST_F(IDFAUITest, InputIsLockedWhileThePageScalesInAndOut) {
    std::vector<bool> access;
    // False takes the input lock and true gives it back. One lock and one release for each scaling
    // make the four entries expected at the end.
    Hub().UIAccessInput.AddListener(&Hub(), [&](bool allowed) { access.push_back(allowed); });
    std::vector<EnumPopBoxType> openedPages;
    Hub().UIPopBoxOpened.AddListener(&Hub(), [&](EnumPopBoxType kind) { openedPages.push_back(kind); });
    Show();
    EXPECT_THAT(access, ::testing::ElementsAre(false));
    tw.Advance(0.4f);
    EXPECT_FLOAT_EQ(page->transform()->localScale().x, 1.0f);
    EXPECT_THAT(access, ::testing::ElementsAre(false, true));
    EXPECT_THAT(openedPages, ::testing::ElementsAre(EnumPopBoxType::IDFA));
    page->ClickNoNeedBtn();
    tw.Advance(0.4f);
    EXPECT_FALSE(page);
    EXPECT_THAT(access, ::testing::ElementsAre(false, true, false, true));
}

// The input-lock counter is static and outlives scenes: a page destroyed while it scales in or
// out (a scene change, its host going) must still give back the lock it took.
TEST_F(IDFAUITest, APageDestroyedMidScaleInOrMidScaleOutGivesBackItsInputLock) {
    struct Case {
        const char* when;
        float lifeSeconds;  // from the show to the destroy
        bool closeFirst;    // the close starts at 0.3 s, as the page opened
    };
    // The first page is destroyed 0.1 s into its opening. The second starts closing at 0.3 s and
    // is destroyed at 0.35 s, so 0.05 s into its closing.
    const Case cases[] = {{"mid scale-in", 0.1f, false}, {"mid scale-out", 0.35f, true}};
    for (const Case& c : cases) {
        int held = 0;
        // Counts locks held: +1 when input is refused, -1 when it is allowed again.
        Hub().UIAccessInput.AddListener(&Hub(), [&held](bool allowed) { held += allowed ? -1 : 1; });
        Show();
        EXPECT_EQ(held, 1) << c.when;
        if (c.closeFirst) {
            tw.Advance(0.3f);
            ASSERT_TRUE(page) << c.when;
            EXPECT_EQ(held, 0) << c.when;
            page->ClosePopBox();
            EXPECT_EQ(held, 1) << c.when;
        }
        tw.Advance(c.lifeSeconds - (c.closeFirst ? 0.3f : 0.0f));
        // The page must still be alive here; if its scaling had already ended, the destroy would
        // prove nothing about the lock.
        ASSERT_TRUE(page) << c.when;
        tw->Destroy(page->gameObject());
        tw.Step(1);
        EXPECT_FALSE(page) << c.when;
        EXPECT_EQ(held, 0) << c.when;
        // Time for any leftover animation to run out. A lock given back a second time would bring
        // the count to -1.
        tw.Advance(0.5f);
        EXPECT_EQ(held, 0) << c.when;
        // The listener refers to held, which ends with this pass of the loop, so it must be gone
        // before the next one.
        Hub().UIAccessInput.RemoveListener(&Hub());
    }
}

TEST_F(IDFAUITest, AGrantedAnswerClosesThePageAndPaysTheRewardThroughTheWalletRule) {
    Config().IDFA奖励金币数量 = 100;
    Session().useDoubleCoin = true;
    Data().coins = 20;
    Show();
    tw.Advance(0.4f);
    std::vector<EnumPopBoxType> closed;
    Hub().UIPopBoxClosed.AddListener(&Hub(), [&](EnumPopBoxType kind) { closed.push_back(kind); });
    Tool().PermissionsCallBack("true");
    tw.Advance(0.4f);
    EXPECT_FALSE(page);
    EXPECT_THAT(closed, ::testing::ElementsAre(EnumPopBoxType::IDFA));
    // 20 + 100 * 2 = 220, while the report below still gives the undoubled 100.
    EXPECT_EQ(Data().coins, 220);  // doubled by the race item, the bonus level's effect is 1
    EXPECT_FALSE(hub->isShowIDFAPage);
    const auto obtained = log().OperationsData("currency_obtain");
    ASSERT_EQ(obtained.size(), 1u);
    EXPECT_EQ(ValueOf(obtained[0]->data, "category"), "compensate");
    EXPECT_EQ(ValueOf(obtained[0]->data, "sub_category"), "idfa_authorization");
    EXPECT_EQ(ValueOf(obtained[0]->data, "pay_type"), "free");
    EXPECT_EQ(ValueOf(obtained[0]->data, "currency"), "coins");
    EXPECT_EQ(ValueOf(obtained[0]->data, "num"), "100");  // the configured amount
}

TEST_F(IDFAUITest, ADeniedAnswerClosesThePageWithoutAReward) {
    // A reward is configured on purpose, so the unchanged 20 coins show that the denial withheld
    // it.
    Config().IDFA奖励金币数量 = 100;
    Data().coins = 20;
    Show();
    tw.Advance(0.4f);
    Tool().PermissionsCallBack("false");
    tw.Advance(0.4f);
    EXPECT_FALSE(page);
    EXPECT_EQ(Data().coins, 20);
    EXPECT_TRUE(log().OperationsData("currency_obtain").empty());
    // 2 is the stored form of a denial, the same value with which the "already denied" case keeps
    // the page from opening again.
    EXPECT_EQ(Data().isTrackingPermissions, 2);
}

}  // namespace
}  // namespace zandrove
