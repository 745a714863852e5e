// The three stage-end records of the return to the menu, read from the race record as the end
// pages leave it, in the real main scene.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "game/services/AnalyticsLog.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/screens/HubFixture.h"

namespace zandrove::testing {
namespace {

// Values that are not text get a leading "#", so an expectation tells the number 1 ("#1") from the
// text "1". A null pointer gives "<missing>", which lets the result of Find be passed in
// unchecked; the value types not listed here give "<other>".
std::string TextOf(const AnalyticsValue* value) {
    if (!value) return "<missing>";
    if (const auto* s = std::get_if<std::string>(value)) return *s;
    if (const auto* i = std::get_if<int>(value)) return "#" + std::to_string(*i);
    if (const auto* b = std::get_if<bool>(value)) return *b ? "#true" : "#false";
    return "<other>";
}

// A phone whose number format writes "1,5".
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};
// saved and savedC are set by member initialisers, so both are read before the constructor body
// changes the locales. savedC copies the text because a later setlocale may overwrite the buffer
// it returns.
struct CommaLocaleScope {
    std::locale saved = std::locale();
    std::string savedC = std::setlocale(LC_ALL, nullptr);
    CommaLocaleScope() {
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        // The new locale takes ownership of the facet, so nothing here deletes it. It gives C++
        // streams a decimal comma even where de_DE is not installed and the setlocale above
        // changes nothing.
        std::locale::global(std::locale(std::locale(), new CommaDecimal));
    }
    ~CommaLocaleScope() {
        std::locale::global(saved);
        std::setlocale(LC_ALL, savedC.c_str());
    }
};

class StageEnd : public ::testing::Test {
  protected:
    HubScene s;
    CompetitionRecord& record() { return *GameManager::instance.get()->CompeRecord; }
    AnalyticsLog& log() { return s.tw->Get<AnalyticsLog>(); }
    std::string Named(const char* event, const char* key) {
        const NamedEventRecord* r = log().LastNamedEvent(event);
        return r ? TextOf(r->properties.Find(key)) : "<no event>";
    }
    // Walks from the newest record back, so the last stage_end record answers even when others
    // were sent after it. "<no record>" and "<missing>" keep an absent record apart from an absent
    // key.
    std::string Stage(const char* key) {
        const std::vector<const OperationsDataRecord*> records = log().OperationsData();
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            const std::string* sub = (*it)->data.Find("sub_category");
            if (sub && *sub == "stage_end") {
                const std::string* v = (*it)->data.Find(key);
                return v ? *v : "<missing>";
            }
        }
        return "<no record>";
    }
    // A race declined after a jump death, 75 s after its start.
    void DeclinedJumpDeath() {
        // The start is read from the same clock that is advanced next, which makes the reported
        // stage time exactly 75.
        s.hub().startGameTime = s.tw->clock().Now();
        s.tw.Advance(75.0f);
        record().clickNoThank = true;
        record().isCompleted = false;
        record().result = 0;
        record().stage_result = 3;
        record().current_type = "0";
        record().speed_level = 3;
        record().acceleration_level = 1.5;
        record().coin_level = 1.25;
    }
    void LogAll() {
        s.hub().LogMapInfo();
        s.hub().LogMapInfoElemennt();
        s.hub().LogLevelClearInfo();
    }
};

TEST_F(StageEnd, ADeclinedRaceIsReportedAsNotFinalWithItsDeath) {
    DeclinedJumpDeath();
    LogAll();
    EXPECT_EQ(Named("mapCompletedInfo", "isFinal"), "False");
    EXPECT_EQ(Named("mapCompletedInfo", "clickNoThank"), "True");
    EXPECT_EQ(Named("mapCompletedInfo", "stage_result"), "3");
    EXPECT_EQ(Named("mapCompletedInfo", "stageTime"), "75");
    EXPECT_EQ(Named("mapCompletedInfo", "stageLevel"), "#1");
    EXPECT_EQ(Stage("result"), "0");
    EXPECT_EQ(Stage("fail_reason"), "3");
    EXPECT_EQ(Stage("stage_time"), "75");
    EXPECT_EQ(Stage("if_retry"), "0");
    // Without an ad use the ad names fall back.
    EXPECT_EQ(Named("mapCompletedInfo", "adName"), "0");
    EXPECT_EQ(Named("mapCompletedInfo", "video_name"), "");
    EXPECT_EQ(Stage("video_name"), "");
    // Not a top-3 clear: no level-clear event.
    EXPECT_EQ(log().LastNamedEvent("userLevelAtClearStage"), nullptr);
}

TEST_F(StageEnd, AnAdReviveNamesItsEntryWithoutTheClosingMark) {
    DeclinedJumpDeath();
    record().video_cnt = 1;
    record().video_name = "复活按钮=1_";
    record().RevivedTimes = 1;
    LogAll();
    EXPECT_EQ(Named("mapCompletedInfo", "adName"), "复活按钮=1");
    EXPECT_EQ(Named("mapCompletedInfo", "adNum"), "#1");
    EXPECT_EQ(Stage("video_name"), "复活按钮=1");
    EXPECT_EQ(Stage("video_cnt"), "1");
    EXPECT_EQ(Stage("if_retry"), "1");
}

TEST_F(StageEnd, LevelTextsKeepAPointUnderADecimalCommaLocale) {
    DeclinedJumpDeath();
    // Made before the records are logged and alive until the test ends, so the level texts are
    // built under the comma. Written through this locale, 1.5 would come out as "1,50".
    CommaLocaleScope comma;
    LogAll();
    EXPECT_EQ(Stage("speed_level"), "3.00");
    EXPECT_EQ(Stage("acceleration_level"), "1.50");
    EXPECT_EQ(Named("mapCompletedInfo", "coin_level"), "1.25");
}

// The upgrade level is the current bike level less the one stored at the last clear. The first
// call gives 3 - 2 = 1 and stores 3, so the second gives 3 - 3 = 0.
TEST_F(StageEnd, TwoTopThreeClearsWithoutAnUpgradeGiveUpgradeLevelZero) {
    s.data().CurrentBikeLevel = 3;
    s.data().LastClearBikeLevel = 2;  // the record of an earlier clear
    record().isCompleted = true;
    record().playerRank = 2;
    // Stage 1 and mapWin 4 make the text "1-4" expected below.
    record().stage = 1;
    record().mapWin = 4;
    s.hub().LogLevelClearInfo();
    EXPECT_EQ(Named("userLevelAtClearStage", "stage"), "1-4");
    EXPECT_EQ(Named("userLevelAtClearStage", "upgradeLevel"), "#1");
    EXPECT_EQ(platform::PlayerPrefs::GetInt("LastClearBikeLevel"), 3);
    s.hub().LogLevelClearInfo();
    EXPECT_EQ(Named("userLevelAtClearStage", "level"), "#3");
    EXPECT_EQ(Named("userLevelAtClearStage", "upgradeLevel"), "#0");
}

}  // namespace
}  // namespace zandrove::testing
