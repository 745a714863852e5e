// The main screen's activity button and the activity list in the real main scene: the records it
// gathers from the three producers, its visibility and red point, a press with one record and with
// three, the rows' texts and colours, and the way from a row to its activity.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingControl.h"
#include "game/core/ServerSettings.h"
#include "game/core/tables/LiveOpsTables.h"
#include "game/liveops/ActivityButton.h"
#include "game/liveops/ActivityList.h"
#include "game/liveops/TimeLimitedActivityManager.h"
#include "game/screens/main_menu/MainUIPage.h"
#include "game/services/AnalyticsLog.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using testing::LiveOpsScene;

constexpr const char* kMore = "MainUI/Panel/LeftButtons/MoreBtn";
constexpr const char* kEntrance = "MainUI/Panel/LeftButtons/MoreBtn/parent/scrollView/content/ActivityBtn";
constexpr const char* kList = "PopBox(Clone)/box/ActivityList(Clone)/Panel/";

// Which producers run: the three-day activity (a stage-2 player), the festival (its window holds
// the clock's start unless `festival` is off) and the preheat (a window around the start).
struct Running {
    bool threeDay = false;
    bool festival = false;
    bool preheat = false;
    int level = 1;
};

std::function<void()> Prepare(Running r) {
    return [r] {
        // What the loading scene leaves: the app's version (the activities ask for 1 and up) and
        // the content server's root.
        LoadingControl::Configure(ServerSettings::Get());
        LoadingControl::LocalVersionValue = 12.0f;
        platform::PlayerPrefs::SetString("isCurDayQuestPoped", "True");
        platform::PlayerPrefs::SetInt("CurrentLevel", r.level);
        // The festival's flag is stored once past stage 1: a stage-1 player with three map wins
        // has it too, without the three-day activity.
        platform::PlayerPrefs::SetInt("CurrentStageLevel", r.threeDay ? 2 : 1);
        platform::PlayerPrefs::SetInt("FestivaIActivityFlag", 1);
        // Not today: the festival page does not open by itself over the menu.
        platform::PlayerPrefs::SetInt("FAAutoShow", 0);
        // The three-day activity opened on an earlier run today.
        platform::PlayerPrefs::SetString("TLA_ThreeDayRushIsHadPopToday1", "True");
    };
}

struct ButtonScene : LiveOpsScene {
    explicit ButtonScene(Running r) : LiveOpsScene(Prepare(r)) {
        if (r.preheat) OpenPreheatWindow();
        // Without the festival: only the preheat row is left of its table.
        if (!r.festival) data().FestivaIActivity.Entities.erase(data().FestivaIActivity.Entities.begin(),
                                                                 data().FestivaIActivity.Entities.begin() + 3);
        Settle();
        CloseQuestPopup();
        Unfold();
    }
    // The entrance sits in the "more" button's folded list: it wakes when the list first unfolds.
    void Unfold() {
        engine::ClickResult more = Click(kMore);
        EXPECT_TRUE(more) << more.reason;
        tw.Advance(0.4f);
    }
    void OpenPreheatWindow() {
        for (ActivityEntity& row : data().Activity.Entities)
            if (row.activityId == 3) {
                row.startTime = engine::TestWorldOptions{}.unixSeconds - 3600;
                row.endTime = engine::TestWorldOptions{}.unixSeconds + 90000;
            }
    }
    ActivityButton& button() {
        return *hub().MainUI->transform()->Find("Panel/LeftButtons/MoreBtn/parent/scrollView/content/ActivityBtn")
                    ->gameObject()
                    ->GetComponent<ActivityButton>();
    }
    TimeLimitedActivityManager& tla() { return *TimeLimitedActivityManager::Instance.get(); }
    float Alpha() { return button().gameObject()->GetComponent<engine::CanvasGroup>()->alpha(); }
    bool RedPoint() { return button().isShowRedPointTips; }
    engine::ClickResult PressEntrance() {
        engine::ClickResult r = Click(kEntrance);
        tw.Advance(0.4f);
        return r;
    }
    engine::Transform* Row(int i) {
        engine::Transform* content = hub().transform()->Find(std::string(kList) + "ScrollView/Content");
        return content && i < content->childCount() ? content->GetChild(i) : nullptr;
    }
    std::string RowText(int i, const char* part) {
        engine::Transform* row = Row(i);
        engine::Transform* t = row ? row->Find(part) : nullptr;
        return t ? t->gameObject()->GetComponent<engine::Text>()->text() : "<none>";
    }
    bool RowRedPoint(int i) {
        engine::Transform* row = Row(i);
        engine::Transform* t = row ? row->Find("tips") : nullptr;
        return t && t->gameObject()->activeSelf();
    }
    int Clicks(const std::string& name) {
        int n = 0;
        for (const NamedEventRecord* r : tw->Get<AnalyticsLog>().NamedEvents()) {
            if (r->eventName != "clickEvent") continue;
            const AnalyticsValue* v = r->properties.Find("btnName");
            n += v && std::get_if<std::string>(v) && *std::get_if<std::string>(v) == name;
        }
        return n;
    }
};

TEST(ActivityButton, WithNothingRunningTheButtonIsInvisibleAndCannotBePressed) {
    ButtonScene s({});
    EXPECT_TRUE(s.button().activityShowInfos->empty());
    EXPECT_EQ(s.Alpha(), 0.0f);
    EXPECT_FALSE(s.PressEntrance());
}

TEST(ActivityButton, OneRecordOpensItsActivityAtOnceWithoutTheList) {
    ButtonScene s({.threeDay = true});
    ASSERT_EQ(s.button().activityShowInfos->size(), 1u);
    EXPECT_EQ(s.Alpha(), 1.0f);
    ASSERT_TRUE(s.PressEntrance());
    EXPECT_FALSE(s.RedPoint());
    EXPECT_EQ(s.popup(), EnumPopBoxType::tlactivity);
    EXPECT_EQ(s.Clicks("mainpageActivityBtn"), 1);
    EXPECT_EQ(s.Clicks("enterTheActivity"), 0);
    EXPECT_EQ(s.masks(), 0);
}

TEST(ActivityButton, ThreeRecordsAreListedInOrderWithTheirRedPointsAndAGoPressOpensTheActivity) {
    ButtonScene s({.threeDay = true, .festival = true, .preheat = true});
    ASSERT_EQ(s.button().activityShowInfos->size(), 3u);
    ASSERT_TRUE(s.PressEntrance());
    ASSERT_EQ(s.popup(), EnumPopBoxType::activity);
    EXPECT_EQ(s.RowText(0, "Title"), "ThreeDayRush");
    EXPECT_EQ(s.RowText(1, "Title"), "New Year Rider");
    EXPECT_EQ(s.RowText(2, "Title"), "Spring Festival Warm-up");
    EXPECT_TRUE(s.RowRedPoint(0));
    EXPECT_TRUE(s.RowRedPoint(1));
    EXPECT_FALSE(s.RowRedPoint(2));

    ASSERT_TRUE(s.Click(std::string(kList) + "ScrollView/Content/ActivityInfoUI(Clone)/GotoBtn"));
    s.tw.Advance(1.0f);
    EXPECT_EQ(s.Clicks("enterTheActivity"), 1);
    EXPECT_EQ(s.hub().transform()->Find("PopBox(Clone)/box/ActivityList(Clone)"), nullptr);
    EXPECT_EQ(s.popup(), EnumPopBoxType::tlactivity);
    EXPECT_EQ(s.masks(), 0);
}

TEST(ActivityButton, RowsReadChineseOnlyForCN) {
    for (const char* language : {"CN", "EN", "JP"}) {
        SCOPED_TRACE(language);
        ButtonScene s({.threeDay = true, .festival = true});
        s.data().CurrentLanguage = language;
        ASSERT_TRUE(s.PressEntrance());
        const bool cn = std::string(language) == "CN";
        EXPECT_EQ(s.RowText(0, "Title"), cn ? "三日狂欢" : "ThreeDayRush");
        EXPECT_EQ(s.RowText(1, "Description"),
                  cn ? "观看广告，赢取新年限定骑手！" : "Watch videos to win the New Year rider!");
    }
}

TEST(ActivityButton, TheDailyRedPointComesFromLevelFiveAndOnlyWithAnActivityListed) {
    struct Case {
        int level;
        bool threeDay;
        bool redPoint;
    };
    for (const Case c : {Case{4, true, false}, Case{5, true, true}, Case{5, false, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.threeDay ? " with an activity" : " without"));
        ButtonScene s({.threeDay = c.threeDay, .level = c.level});
        s.button().HideTipsEffect();
        s.events().DailyRefresh.Invoke();
        EXPECT_EQ(s.RedPoint(), c.redPoint);
    }
}

TEST(ActivityButton, AHiddenButtonKeepsItsRedPointAndTurningVisibleLightsIt) {
    ButtonScene s({.threeDay = true});
    s.button().ShowTipsEffect();
    s.tla().curActivity.reset();  // the activity ends
    s.events().ActivityStateChanged.Invoke();
    EXPECT_EQ(s.Alpha(), 0.0f);
    EXPECT_TRUE(s.RedPoint());
    s.button().HideTipsEffect();
    s.tla().Start();  // it runs again
    s.events().ActivityStateChanged.Invoke();
    EXPECT_EQ(s.Alpha(), 1.0f);
    EXPECT_TRUE(s.RedPoint());
}

TEST(ActivityButton, ARefreshBetweenThePressAndTheListsFirstFrameShowsInTheList) {
    ButtonScene s({.threeDay = true, .festival = true});
    s.button().OnClickBtn();
    s.data().HaveSkinList.push_back(37);  // stage 1's skin won elsewhere: the quest stage is current
    s.events().ActivityStateChanged.Invoke();
    s.tw.Advance(0.4f);
    ASSERT_EQ(s.popup(), EnumPopBoxType::activity);
    EXPECT_EQ(s.RowText(1, "Title"), "New Year Quests");
}

}  // namespace
}  // namespace zandrove
