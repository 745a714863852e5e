// The festival and preheat pages in the real main scene: the picture from the sample server (and
// its failures), the three kinds of stage with their grants paid once, the toggle, the language,
// the refused picture names, and the preheat page with its countdown and subscribe.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/LoadingControl.h"
#include "game/core/ServerSettings.h"
#include "game/core/tables/LiveOpsTables.h"
#include "game/liveops/FestivaIActivityUI.h"
#include "game/liveops/FestivalsActivityPreheatUI.h"
#include "game/services/AnalyticsLog.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using testing::LiveOpsScene;

// A stage-1 player with the festival's flag stored, the loading scene's leftovers in place, and
// `more` applied to the store.
std::function<void()> FestivalPlayer(std::function<void()> more = {}) {
    // Runs inside LiveOpsScene's constructor, after the fixture's own keys and before Open() loads
    // the main scene. Relaunch() goes straight to Open(), so it is not run again there, and a
    // relaunched test sees only what was really stored.
    return [more] {
        LoadingControl::Configure(ServerSettings::Get());
        LoadingControl::LocalVersionValue = 12.0f;
        platform::PlayerPrefs::SetString("isCurDayQuestPoped", "True");
        platform::PlayerPrefs::SetInt("FestivaIActivityFlag", 1);
        // Runs last, so a test can overwrite any value above, as the offline test does with
        // ActivityCosPath. An empty std::function would throw when called, hence the check.
        if (more) more();
    };
}

struct FestivalScene : LiveOpsScene {
    // The scene is already open when this returns, so a test that edits a table row afterwards
    // must open a new page to see the change.
    explicit FestivalScene(std::function<void()> more = {}) : LiveOpsScene(FestivalPlayer(std::move(more))) {}

    // Built afresh on each call, in the order of the hub's children. A page already handed to
    // Destroy is left out even if it is still attached, so a page on its way out is not counted.
    std::vector<FestivaIActivityUI*> Pages() {
        std::vector<FestivaIActivityUI*> pages;
        for (int i = 0; i < hub().transform()->childCount(); ++i)
            if (auto* page = hub().transform()->GetChild(i)->gameObject()->GetComponent<FestivaIActivityUI>())
                if (!page->gameObject()->IsPendingDestroy()) pages.push_back(page);
        return pages;
    }
    // Null when there is no such page; tests that dereference the result first assert that a page
    // is there.
    FestivaIActivityUI* Page(size_t i = 0) {
        std::vector<FestivaIActivityUI*> pages = Pages();
        return i < pages.size() ? pages[i] : nullptr;
    }
    // A page can exist and still not be shown: its panel stays inactive until there is a picture,
    // which is why Pages() and PageShown() are checked separately.
    bool PageShown(size_t i = 0) {
        FestivaIActivityUI* page = Page(i);
        return page && page->Panel && page->Panel->activeInHierarchy();
    }
    bool WaitShown() {
        return tw.RunUntil([this] { return PageShown(); }, 2.0f);
    }
    engine::Transform* Part(const std::string& path, size_t page = 0) {
        FestivaIActivityUI* p = Page(page);
        return p && p->Panel ? p->Panel->transform()->Find(path) : nullptr;
    }
    std::string TextOf(const std::string& path, size_t page = 0) {
        engine::Transform* t = Part(path, page);
        return t ? t->gameObject()->GetComponent<engine::Text>()->text() : "<none>";
    }
    bool Shown(const std::string& path) {
        engine::Transform* t = Part(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    // A click on the first page's part (pages share their name: the path finds the first).
    engine::ClickResult Press(const std::string& path) {
        // A failed click is recorded here with its path and reason, but does not end the test; the
        // returned result lets the caller's ASSERT_TRUE do that.
        engine::ClickResult r = Click("FestivaIActivityUI(Clone)/Panel/" + path);
        if (!r) ADD_FAILURE() << path << ": " << r.reason;
        tw.Advance(0.1f);
        return r;
    }
    // Closes every page, then opens the current stage's.
    void Reopen() {
        // The loop walks a copy of the list, so destroying pages does not disturb it. The step
        // between lets the old pages go before the hub is asked for the current stage again.
        for (FestivaIActivityUI* page : Pages()) tw->Destroy(page->gameObject());
        tw.Step();
        hub().OnFestivaIActivityPush();
        tw.Step();
    }
    // Returns the live table row, so an edit changes what the game reads next. An unknown id falls
    // back to the first row, and the table must not be empty.
    FestivaIActivityEntity& Row(int activityId) {
        for (FestivaIActivityEntity& row : data().FestivaIActivity.Entities)
            if (row.activityId == activityId) return row;
        return data().FestivaIActivity.Entities.front();
    }
    bool Owns(int item) {
        return std::find(data().HaveSkinList.begin(), data().HaveSkinList.end(), item) != data().HaveSkinList.end();
    }
    int Named(const std::string& name) {
        int n = 0;
        for (const NamedEventRecord* r : tw->Get<AnalyticsLog>().NamedEvents()) n += r->eventName == name;
        return n;
    }
};

// Stores the owned items as a comma-separated list with a closing comma: Owning("37") writes
// "1,11,200,300,400,37,". `skins` is kept as a bare pointer, so pass a string literal. Item 37 is
// the ad stage's prize, so owning it makes stage 2 current.
std::function<void()> Owning(const char* skins, std::function<void()> then = {}) {
    return [skins, then] {
        platform::PlayerPrefs::SetString("haveBikeStr", "1,11,200,300,400," + std::string(skins) + ",");
        if (then) then();
    };
}

TEST(Festival, ThePicturePopsThePageInAndTheAdStageCountsItsAds) {
    FestivalScene s;
    ASSERT_TRUE(s.WaitShown());
    ASSERT_TRUE(s.data().ActivitySprite);
    EXPECT_EQ(s.data().ActivitySprite->width, 960);
    EXPECT_EQ(s.data().ActivitySprite->height, 540);
    EXPECT_EQ(s.Page()->transform()->Find("Loading"), nullptr);
    EXPECT_TRUE(s.Shown("AdGetBtn"));
    EXPECT_FALSE(s.Shown("GoToTaskBtn"));
    EXPECT_EQ(s.TextOf("AdGetBtn/ADCountText"), "0/5");
    EXPECT_EQ(s.TextOf("ThemeText"), "New Year Rush");
    EXPECT_EQ(s.TextOf("TagLabel/Text"), "EVENT ONLY");
    EXPECT_FALSE(s.Shown("Gou1"));
    EXPECT_TRUE(s.Shown("Circle2"));
    EXPECT_EQ(s.TextOf("Circle2/SkinIconMask/NumText"), "x100");
    EXPECT_EQ(s.missing(), 0);
    // The mask count is read only after the slide-in has ended; a value above zero then would mean
    // that a mask was raised and never lowered.
    s.Settle();
    EXPECT_EQ(s.masks(), 0);
}

TEST(Festival, FiveAdsGiveTheRiderWornThenTheQuestStageOpensAndAKillKeepsIt) {
    FestivalScene s;
    ASSERT_TRUE(s.WaitShown());
    // The counter reads "1/5" to "4/5" after the first four ads. It is not read after the fifth,
    // because that ad ends the stage and the page found next belongs to stage 2.
    for (int ad = 1; ad <= 5; ++ad) {
        ASSERT_TRUE(s.Press("AdGetBtn"));
        s.AdEnds(true);
        if (ad < 5) EXPECT_EQ(s.TextOf("AdGetBtn/ADCountText"), std::to_string(ad) + "/5");
    }
    s.tw.Step();
    EXPECT_TRUE(s.Owns(37));
    EXPECT_EQ(s.data().CurrentUseRiderId, 37);
    ASSERT_EQ(s.Pages().size(), 1u);
    EXPECT_EQ(s.Page()->fa->activityId, 2);
    EXPECT_TRUE(s.PageShown());  // the cached picture: at once
    // A kill loses whatever was not flushed, so still owning the rider afterwards shows that the
    // grant was written out when it was made.
    s.Relaunch(true);
    EXPECT_TRUE(s.Owns(37));
}

TEST(Festival, AnAdStageOfOneAdShowsNoCounterAndOneAdGrants) {
    FestivalScene s;
    // The first page was opened with the packaged number of ads, so the row is changed and the
    // page opened again.
    s.Row(1).adViews = 1;
    s.Reopen();
    ASSERT_TRUE(s.WaitShown());
    EXPECT_FALSE(s.Shown("AdGetBtn/ADCountText"));
    ASSERT_TRUE(s.Press("AdGetBtn"));
    s.AdEnds(true);
    EXPECT_TRUE(s.Owns(37));
}

TEST(Festival, AnAdResultAfterThePageWentChangesNothing) {
    FestivalScene s;
    ASSERT_TRUE(s.WaitShown());
    ASSERT_TRUE(s.Press("AdGetBtn"));
    // The page is closed while its ad is still under way, so the result sent below finds no page
    // to count it.
    ASSERT_TRUE(s.Press("CloseBtn"));
    s.tw.Advance(0.5f);
    EXPECT_TRUE(s.Pages().empty());
    s.AdEnds(true);
    // Passes when there is no progress entry or when it holds zero. Find gives a pointer, and the
    // && keeps a null one from being dereferenced.
    EXPECT_FALSE(s.data().FASkinProgressDictionary.Find(37) && *s.data().FASkinProgressDictionary.Find(37) > 0);
    EXPECT_EQ(s.Named("fixedpageclose1"), 1);
}

TEST(Festival, OfflineThePageNeverShowsAndGoesAfterFiveSecondsWithTheErrorLine) {
    // Points the picture's address at a loopback port where no server is expected, so the download
    // fails without the sample server. It must be set in this callback, after Configure has run.
    FestivalScene s([] { LoadingControl::ActivityCosPath = std::string("http://127.0.0.1:1/"); });
    s.tw.ExpectError("活动图片加载 异常http://127.0.0.1:1/FestivalActivityRes/newyear_2026.png");
    // At 4.5 s the page is still there but hidden; another 0.6 s makes 5.1 s, just past the
    // five-second limit.
    s.tw.Advance(4.5f);
    ASSERT_EQ(s.Pages().size(), 1u);
    EXPECT_FALSE(s.PageShown());
    s.tw.Advance(0.6f);
    EXPECT_TRUE(s.Pages().empty());
    EXPECT_FALSE(s.data().ActivitySprite);
}

TEST(Festival, ASecondPageShowsTheCachedPictureAtOnceWhateverItsName) {
    FestivalScene s;
    ASSERT_TRUE(s.WaitShown());
    // The name changes only once the first picture is cached. The second page is shown after a
    // single step, so it takes ActivitySprite without regard to the row's name.
    s.Row(1).url = "another_picture.png";
    s.hub().OnFestivaIActivityPush();
    s.tw.Step();
    ASSERT_EQ(s.Pages().size(), 2u);
    EXPECT_TRUE(s.PageShown(1));
}

TEST(Festival, APictureArrivingWhileTheMenuIsAwayIsDroppedAndThePageGoes) {
    FestivalScene s;
    s.hub().MainUI->SetActive(false);  // the garage took the screen before the answer
    s.tw.Advance(5.1f);
    EXPECT_TRUE(s.Pages().empty());
    EXPECT_FALSE(s.data().ActivitySprite);
}

TEST(Festival, PictureNamesThatCouldChangeTheAddressAreRefused) {
    struct Case {
        const char* url;
        bool plain;
    };
    // The cases hold only pointers, so this string has to outlive the loop that uses its c_str().
    const std::string longName(129, 'a');
    for (const Case c : {Case{"newyear_2026.png", true}, Case{"a-b.JPG", true}, Case{"../x.png", false},
                         Case{"a/b.png", false}, Case{"http://evil/x.png", false}, Case{"", false}, Case{".", false},
                         Case{"..", false}, Case{"a\\b.png", false}, Case{"x.png?y=1", false}, Case{"%2e%2e", false},
                         Case{longName.c_str(), false}}) {
        SCOPED_TRACE(c.url);
        // The check and the address builder must agree: a refused name gives an empty optional,
        // never a partly cleaned address.
        EXPECT_EQ(FestivaIActivityUI::IsPlainPictureName(c.url), c.plain);
        EXPECT_EQ(FestivaIActivityUI::PictureUrl(c.url).has_value(), c.plain);
    }
    FestivalScene s;
    // Gives the first page's download time to finish, so that it cannot fill ActivitySprite again
    // after the reset below.
    s.tw.Advance(3.0f);
    s.tw.ExpectError("活动图片加载 异常");
    for (FestivaIActivityUI* page : s.Pages()) s.tw->Destroy(page->gameObject());
    s.tw.Step();
    // Without this reset the new page would show the cached picture at once and the refused name
    // would never be tried.
    s.data().ActivitySprite.reset();
    s.Row(1).url = "../../secret.png";
    s.hub().OnFestivaIActivityPush();
    s.tw.Advance(5.1f);
    EXPECT_TRUE(s.Pages().empty());
    EXPECT_FALSE(s.data().ActivitySprite);
}

TEST(Festival, TheQuestStageWithOneQuestLeadsToTheQuestPopupAndStaysCurrent) {
    // One quest of the two is done, which gives the label "1/2" and a button that leads to the
    // quests instead of paying.
    FestivalScene s(Owning("37", [] { platform::PlayerPrefs::SetInt("ActiveQuestCompletedCount2", 1); }));
    ASSERT_TRUE(s.WaitShown());
    ASSERT_EQ(s.Page()->fa->activityId, 2);
    EXPECT_EQ(s.TextOf("GoToTaskBtn/Label"), "GO（1/2）");
    EXPECT_EQ(s.TextOf("ItemDescribeText"), "x100");
    ASSERT_TRUE(s.Press("GoToTaskBtn"));
    s.tw.Advance(0.5f);
    EXPECT_TRUE(s.Pages().empty());
    EXPECT_EQ(s.popup(), EnumPopBoxType::quest);
    // Going to the quests does not complete the stage: no mark is stored, so stage 2 is still the
    // current one.
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("FAGoTo0"));
    EXPECT_EQ(s.hub().GetCurrentFestivaIActivity()->activityId, 2);
}

TEST(Festival, TwoQuestsPayOnceEvenWithTwoPagesOpenAndLeadToTheFinalStage) {
    // One completion from each of the two counters adds up to the two quests needed, so the button
    // reads COLLECT.
    FestivalScene s(Owning("37", [] {
        platform::PlayerPrefs::SetInt("ActiveQuestCompletedCount2", 1);
        platform::PlayerPrefs::SetInt("ActiveQuestCompletedADCount2", 1);
    }));
    ASSERT_TRUE(s.WaitShown());
    s.hub().OnFestivaIActivityPush();
    s.tw.Step();
    ASSERT_EQ(s.Pages().size(), 2u);
    EXPECT_EQ(s.TextOf("GoToTaskBtn/Label"), "COLLECT");
    const int diamonds = s.data().Diamond;
    ASSERT_TRUE(s.Press("GoToTaskBtn"));
    s.tw.Step();
    EXPECT_EQ(s.data().Diamond, diamonds + 100);
    ASSERT_EQ(s.Pages().size(), 2u);  // the second quest page and the final stage's
    // The quest page is picked by its stage, since the order of the two pages among the hub's
    // children is not taken for granted.
    FestivaIActivityUI* quest = s.Page(0)->fa->activityId == 2 ? s.Page(0) : s.Page(1);
    // Called directly because Press clicks the first page with that name, which may be the final
    // stage's. The stage is already paid, so this page only closes.
    quest->GoToGetBtn();
    s.tw.Step();
    EXPECT_EQ(s.data().Diamond, diamonds + 100);
    ASSERT_EQ(s.Pages().size(), 1u);
    EXPECT_EQ(s.Page()->fa->activityId, 3);
    // After a kill both the diamonds and the stage's mark must be there: the prize is not lost,
    // and it cannot be collected a second time.
    s.Relaunch(true);
    EXPECT_EQ(s.data().Diamond, diamonds + 100);
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("FAGoTo0"));
}

TEST(Festival, AfterTheFinalPrizeNoStageIsCurrent) {
    // All three stages are done in the store: 37 for the ads, the FAGoTo0 mark for the quests and
    // 109 for the final prize.
    FestivalScene s(Owning("37,109", [] { platform::PlayerPrefs::SetInt("FAGoTo0", 1); }));
    EXPECT_EQ(s.hub().GetCurrentFestivaIActivity(), nullptr);
    EXPECT_TRUE(s.Pages().empty());
}

TEST(Festival, AShopLinkOpensTheGarageOnItsItemAndCompletesTheStage) {
    FestivalScene s(Owning("37"));
    ASSERT_TRUE(s.WaitShown());
    // Turns the packaged quest stage into a shop link, so the reopened page offers GoToGetBtn. The
    // completion key checked below ends in the item id set here, 202.
    s.Row(2).redirect = redirect::shop;
    s.Row(2).itemId = 202;
    s.Reopen();
    ASSERT_TRUE(s.Shown("GoToGetBtn"));
    ASSERT_TRUE(s.Press("GoToGetBtn"));
    s.tw.Advance(0.5f);
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("FAGoTo202"));
    EXPECT_NE(s.hub().transform()->Find("CarportUIPrefab(Clone)"), nullptr);
}

TEST(Festival, TheNotTodayToggleStopsTheAutomaticPageUntilTomorrow) {
    FestivalScene s;
    ASSERT_TRUE(s.WaitShown());
    ASSERT_TRUE(s.Press("Toggle"));
    EXPECT_EQ(s.data().FAAutoShow, 0);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("FAAutoShow"), 0);
    EXPECT_EQ(s.Named("stopShowingDay"), 1);
    // The clock is not moved, so the app opens again on the same day, when the stored choice must
    // still hold.
    s.Relaunch(false);
    s.tw.Step();
    EXPECT_TRUE(s.Pages().empty());
}

TEST(Festival, ALanguageWithoutItsColumnsReadsEnglish) {
    FestivalScene s;
    s.data().CurrentLanguage = "DE";
    s.Reopen();
    ASSERT_TRUE(s.WaitShown());
    EXPECT_EQ(s.TextOf("ThemeText"), "New Year Rush");
    EXPECT_EQ(s.TextOf("ItemDescribeText"), "Yeti rider");
}

TEST(Festival, AnAdStageWithoutAnItemIsSkippedWithOneErrorLine) {
    FestivalScene s;
    // Registered before the stage is first looked up, which is when the line is logged. The lookup
    // is then repeated: it must give the same stage, and the line is meant to come once.
    s.tw.ExpectError("has no item");
    s.Row(1).itemId = 0;
    EXPECT_EQ(s.hub().GetCurrentFestivaIActivity()->activityId, 2);
    EXPECT_EQ(s.hub().GetCurrentFestivaIActivity()->activityId, 2);
}

// ---------------------------------------------------------------- the preheat

TEST(FestivalPreheat, TheCountdownReadsDaysHoursThenHoursMinutesThenMinutesSeconds) {
    struct Case {
        int64_t t;
        const char* text;
    };
    // The limits belong to the smaller form: 86400 s is still "24h:00m" and 3600 s still
    // "60m:00s". One second more moves to the larger units, and the rest is cut off, so 864001 s
    // reads "10d:00h".
    for (const Case c : {Case{90000, "01d:01h"}, Case{864001, "10d:00h"}, Case{86400, "24h:00m"}, Case{3601, "01h:00m"},
                         Case{3600, "60m:00s"}, Case{59, "00m:59s"}, Case{1, "00m:01s"}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(FestivalsActivityPreheatUI::CountdownText(c.t, "d", "h", "m", "s"), c.text);
    }
}

struct PreheatScene : FestivalScene {
    explicit PreheatScene(int64_t secondsLeft, std::function<void()> more = {})
        : FestivalScene(Owning("37,109", std::move(more))) {
        // Makes the preheat run from an hour before the world's starting time to `secondsLeft`
        // after it. Time spent opening the scene already counts against `secondsLeft`, so tests
        // pass a little more than the value they wait for.
        for (ActivityEntity& row : data().Activity.Entities)
            if (row.activityId == 3) {
                row.startTime = engine::TestWorldOptions{}.unixSeconds - 3600;
                row.endTime = engine::TestWorldOptions{}.unixSeconds + secondsLeft;
            }
    }
    FestivalsActivityPreheatUI* Preheat() {
        engine::Transform* t = hub().transform()->Find("FestivalsActivityPreheatUI(Clone)");
        return t ? t->gameObject()->GetComponent<FestivalsActivityPreheatUI>() : nullptr;
    }
    std::string Countdown() {
        FestivalsActivityPreheatUI* page = Preheat();
        return page && page->TimeText ? page->TimeText->text() : "<none>";
    }
};

TEST(FestivalPreheat, ThePageCountsDownSubscribesAndCloses) {
    // "01d:01h" holds down to 90000 s, so this leaves two seconds for the page to open before the
    // text would turn to "01d:00h".
    PreheatScene s(90002);
    s.hub().OnFestivalsActivityPreheatPush();
    ASSERT_TRUE(s.tw.RunUntil([&] { return s.Preheat() != nullptr; }, 2.0f));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("FestivalsActivityPreheatDaily"), 1);
    EXPECT_EQ(s.Preheat()->BgSprite->width, 960);
    // The result is not checked here; the comparison below fails with the text actually shown.
    s.tw.RunUntil([&] { return s.Countdown() == "01d:01h"; }, 3.0f);
    EXPECT_EQ(s.Countdown(), "01d:01h");
    const std::string panel = "FestivalsActivityPreheatUI(Clone)/Panel/";
    s.tw.Advance(0.4f);
    ASSERT_TRUE(s.Click(panel + "SubscribeBtn"));
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("FestivalsActivityPreheatSubscribe"));
    EXPECT_TRUE(s.hub().transform()->Find(panel + "SuccessLable")->gameObject()->activeSelf());
    ASSERT_TRUE(s.Click(panel + "CloseBtn"));
    s.tw.Advance(0.5f);
    EXPECT_EQ(s.Preheat(), nullptr);
    EXPECT_EQ(s.Named("fixedpageclose4"), 1);
}

TEST(FestivalPreheat, TheLastSecondsEndAtZeroAndTheCountdownStops) {
    PreheatScene s(61);
    s.hub().OnFestivalsActivityPreheatPush();
    ASSERT_TRUE(s.tw.RunUntil([&] { return s.Preheat() != nullptr; }, 2.0f));
    s.tw.RunUntil([&] { return s.Countdown() == "00m:59s"; }, 4.0f);
    EXPECT_EQ(s.Countdown(), "00m:59s");
    // From 59 s left, a minute more takes the count to about -1, past zero, where the text must
    // rest at "00:00".
    s.tw.Advance(60.0f, 0.25f);
    EXPECT_EQ(s.Countdown(), "00:00");
    EXPECT_LT(s.Preheat()->TotalTime, 0);
    const int64_t stopped = s.Preheat()->TotalTime;
    s.tw.Advance(3.0f, 0.25f);
    EXPECT_EQ(s.Preheat()->TotalTime, stopped);
}

TEST(FestivalPreheat, TheDailyRefreshAtLevelFiveOpensItOnceUntilTheNextRefresh) {
    PreheatScene s(90000, [] { platform::PlayerPrefs::SetInt("CurrentLevel", 5); });
    s.events().DailyRefresh.Invoke();
    ASSERT_TRUE(s.tw.RunUntil([&] { return s.Preheat() != nullptr; }, 2.0f));
    // Destroyed without its close button, so only the mark stored when the page opened can keep it
    // from coming back.
    s.tw->Destroy(s.Preheat()->gameObject());
    s.tw.Step();
    s.hub().FestivalsActivityPreheatAuto();  // the page marked the day
    // The page does not appear at once when it is asked for, so a full second passes before its
    // absence means anything.
    s.tw.Advance(1.0f);
    EXPECT_EQ(s.Preheat(), nullptr);
}

}  // namespace
}  // namespace zandrove
