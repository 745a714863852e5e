// What the race session runs beside the race, in the real main scene: its first frame's records,
// the COPPA page, the two-minute online event with the app's pauses, the frame-rate report, the
// vibrations and the small UI animations; and that the session outlives a second scene load.

#include <gtest/gtest.h>

#include <deque>
#include <variant>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/services/AdsRewardManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/settings_tools/CoppaUI.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SimulatedVibration.h"
#include "tests/game/race/RaceFixture.h"
#include "tests/game/scenes/StartupFixture.h"

namespace zandrove {
namespace {

using testing::ChangedTables;
using testing::PackagedRaceTables;
using testing::Race;
using testing::SetBasics;

// The session's first-frame records as "named:x", "ops:x" and "user" lines, in order.
std::vector<std::string> FirstFrameRecords() {
    // Matching goes by event name and by the "_ac_type" value, so a record of another kind in the
    // same frame is passed over and can't upset the exact list the tests compare with.
    std::vector<std::string> out;
    for (const AnalyticsLogLine& line : AnalyticsLog::Current()->lines()) {
        if (const auto* named = std::get_if<NamedEventRecord>(&line.entry)) {
            if (named->eventName == "customStartAPP" || named->eventName == "register")
                out.push_back("named:" + named->eventName);
        } else if (const auto* ops = std::get_if<OperationsDataRecord>(&line.entry)) {
            // Find() gives null for a record without the key, hence the check before the value is
            // read.
            const std::string* type = ops->data.Find("_ac_type");
            if (type && (*type == "user_active" || *type == "user_new" || *type == "data_9"))
                out.push_back("ops:" + *type);
        } else if (std::holds_alternative<UserPropertyRecord>(line.entry) && out.empty()) {
            // Counted only while the list is still empty: user properties sent after
            // "customStartAPP" would leave no "user" line at all, so the tests see a wrong order
            // as a missing entry. Later property records are dropped the same way.
            out.push_back("user");
        }
    }
    return out;
}

// A main scene of its own, with a chance to set what the bootstrap reads before its first frame.
struct Scene {
    engine::TestWorld tw;
    explicit Scene(const std::function<void(engine::TestWorld&)>& before,
                   std::shared_ptr<const ConfigTables> tables = PackagedRaceTables()) {
        SceneOptions options;
        options.packagedTables = std::move(tables);
        GameScenes::Register(tw.world(), options);
        // Runs after the scenes are registered but before the load, so preferences and the country
        // code are in place when the scene's objects first read them.
        before(tw);
        tw->scenes().LoadScene(GameScenes::kMainScene);
        // One step is the first frame, so a test can check the records as soon as the Scene is
        // built.
        tw.Step();
    }
};

// The stored "NewUser" value decides between the two lists: without it the frame writes six lines,
// with 0 it writes four, as "register" and "user_new" are left out.
TEST(RaceSessionServices, ANewPlayersFirstFrameRecordsComeInOrderAndOnlyOnce) {
    Scene fresh([](engine::TestWorld&) {});
    EXPECT_EQ(FirstFrameRecords(),
              (std::vector<std::string>{"user", "named:customStartAPP", "ops:user_active", "named:register",
                                        "ops:user_new", "ops:data_9"}));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("NewUser", -1), 0);

    // The first scene is still alive here. Four lines, not ten, are expected because the log and
    // the preferences are those of the newer world.
    Scene returning([](engine::TestWorld& tw) { tw.prefs().SetInt("NewUser", 0); });
    EXPECT_EQ(FirstFrameRecords(),
              (std::vector<std::string>{"user", "named:customStartAPP", "ops:user_active", "ops:data_9"}));

    // A second "MainScene" load keeps the session and its record; nothing is recorded again.
    GameManager* session = GameManager::instance.get().get();
    // Raw pointers are kept to compare identity: a session rebuilt with equal values would still
    // fail below.
    CompetitionRecord* record = session->CompeRecord.get();
    returning.tw->scenes().LoadScene(GameScenes::kMainScene);
    returning.tw.Step(2);
    EXPECT_EQ(GameManager::instance.get().get(), session);
    EXPECT_EQ(session->CompeRecord.get(), record);
    // A GameManager that came with the reloaded scene must not stay beside the kept one, or its
    // timers and listeners would run twice.
    EXPECT_EQ(returning.tw->FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(FirstFrameRecords().size(), 4u);
    EXPECT_TRUE(session->TutEnd);  // the new hub handed over its end page
}

struct CoppaCase {
    const char* country;
    int coppaSwitch;
    int accepted;
    bool page;
};

class RaceCoppa : public ::testing::TestWithParam<CoppaCase> {};

// The page needs all three conditions at once. {"US", 1, 0} opens it; switch 0, consent 1 or
// country "DE" each keeps it shut while the other two values stay the same.
TEST_P(RaceCoppa, TheCoppaPageOpensForAUsPlayerWhoHasNotConsented) {
    const CoppaCase& c = GetParam();
    Scene scene(
        [&](engine::TestWorld& tw) {
            AdsRewardManager::CountryCode = std::string(c.country);
            tw.prefs().SetInt("AcceptGetPersonalData", c.accepted);
        },
        ChangedTables([&](ConfigTables& tables) {
            // The switch is read from the config tables, so each case hands the scene changed
            // tables in place of the default ones.
            SetBasics(tables, "Coppa开关", static_cast<float>(c.coppaSwitch));
        }));
    EXPECT_EQ(scene.tw->FindObjectOfType<CoppaUI>() != nullptr, c.page);
    EXPECT_FALSE(GameManager::instance.get()->isGDPRUser);
}

INSTANTIATE_TEST_SUITE_P(Countries, RaceCoppa,
                         ::testing::Values(CoppaCase{"US", 1, 0, true}, CoppaCase{"US", 0, 0, false},
                                           CoppaCase{"US", 1, 1, false}, CoppaCase{"DE", 1, 0, false},
                                           CoppaCase{"", 1, 0, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Counts over the whole log, so a test clears the log first or compares the count before and after
// a step.
int Named(std::string_view name) {
    int n = 0;
    for (const NamedEventRecord* e : AnalyticsLog::Current()->All<NamedEventRecord>())
        n += e->eventName == name;
    return n;
}

TEST(RaceSessionServices, TheOnlineEventComesEveryTwoMinutesAndNotForTimeInTheBackground) {
    Race race;
    EventData& online = *race.session()->eventData;
    online.OnlineSeconds = 0.0f;
    // The timer is restarted together with the counter. Otherwise the part of the two minutes
    // already used up by the set-up would shift each step below.
    race.session()->CancelInvoke("RefreshOnlineEvent");
    race.session()->Invoke("RefreshOnlineEvent", 120.0f);
    AnalyticsLog::Current()->Clear();
    // Steps fall at 120 s and 240 s, which leaves 10 s of the third interval used.
    race.tw.Advance(250.0f);
    EXPECT_EQ(Named("onlineTimeArrivalTwoMminutes"), 2);
    // The counter goes back to zero at a step and isn't raised between steps, so it reads about 0
    // here although 10 s have passed. The pause below is what adds them.
    EXPECT_NEAR(online.OnlineSeconds, 0.0f, 1.0f);  // both steps counted on time
    // 10 s past the second step: paused for an hour, the stored time is what was online.
    race.tw->SetApplicationPause(true);
    EXPECT_NEAR(platform::PlayerPrefs::GetFloat("EventData_OnlineSeconds"), 10.0f, 1.0f);
    // The pending call is cancelled on pause; left running, it would come due during the hour
    // away.
    EXPECT_FALSE(race.session()->IsInvoking("RefreshOnlineEvent"));
    // Moves the clock alone, without running the world through the hour.
    race.tw.clock().Advance(3600.0);
    race.tw->SetApplicationPause(false);
    // 10 s stored plus 109 s makes 119 s, just short of the step; the 2 s that follow make 121 s
    // and bring the third event.
    race.tw.Advance(109.0f);
    EXPECT_EQ(Named("onlineTimeArrivalTwoMminutes"), 2);
    race.tw.Advance(2.0f);
    EXPECT_EQ(Named("onlineTimeArrivalTwoMminutes"), 3);
}

TEST(RaceSessionServices, TheFrameRateIsReportedFourTimesAfterTheStart) {
    Race race;
    race.BuildTrack(3);
    AnalyticsLog::Current()->Clear();
    race.StartRace();
    std::vector<int> seconds;
    for (int s = 1; s <= 40; ++s) {
        // Comparing the count around each second gives the second in which a report came, not just
        // how many there were.
        const int before = Named("fps");
        race.tw.Advance(1.0f);
        if (Named("fps") > before) seconds.push_back(s);
    }
    // Whatever the race does meanwhile (the rider crashes or finishes), the report goes on.
    EXPECT_EQ(seconds, (std::vector<int>{1, 11, 21, 31}));
    EXPECT_GT(race.session()->AvgFPS, 30.0f);
    EXPECT_LE(race.session()->MinFPS, race.session()->AvgFPS);
}

// The report's record is kept and refilled: each report still carries its own race and number.
TEST(RaceSessionServices, EachFrameRateReportCarriesItsRaceAndNumberUnderTheSameKeys) {
    Race race;
    race.BuildTrack(3);
    AnalyticsLog::Current()->Clear();
    race.StartRace();
    // Long enough for the reports at 1, 11, 21 and 31 s; the second race then adds its first,
    // which makes five.
    race.tw.Advance(35.0f);
    race.hub()->ReturnMainUI();
    race.tw.Advance(2.0f);
    race.BuildTrack(3);
    race.StartRace();
    race.tw.Advance(2.0f);
    std::vector<const NamedEventRecord*> reports;
    for (const NamedEventRecord* named : AnalyticsLog::Current()->NamedEvents())
        if (named->eventName == "fps") reports.push_back(named);
    ASSERT_EQ(reports.size(), 5u);
    // The vectors are compared in order, so a refilled record must keep its keys in the same
    // sequence and gain no extra ones.
    const std::vector<std::string> keys{"id", "num", "level", "avgFps", "minFps"};
    std::vector<int> numbers;
    for (const NamedEventRecord* report : reports) {
        std::vector<std::string> written;
        for (const auto& [key, value] : report->properties) written.push_back(key);
        EXPECT_EQ(written, keys);
        numbers.push_back(std::get<int>(*report->properties.Find("num")));
        EXPECT_EQ(std::get<int>(*report->properties.Find("level")), 3);
    }
    // The number starts again at 1 with the new race instead of going on to 5.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 1}));
    auto id = [&](size_t i) { return std::get<std::string>(*reports[i]->properties.Find("id")); };
    // The first and last reports of one race share an id, and the next race gets another.
    EXPECT_EQ(id(0), id(3));
    EXPECT_NE(id(3), id(4));
}

TEST(RaceSessionServices, TheWayBackToTheMenuEndsTheRacesReport) {
    Race race;
    race.BuildTrack(3);
    AnalyticsLog::Current()->Clear();
    race.StartRace();
    race.tw.Advance(2.0f);
    ASSERT_EQ(Named("fps"), 1);
    race.hub()->ReturnMainUI();
    // Covers the times at which the reports at 11, 21 and 31 s would have come, so a timer that
    // survived the return would show up.
    race.tw.Advance(40.0f);
    EXPECT_EQ(Named("fps"), 1);
}

TEST(RaceSessionServices, VibrationsFollowTheSwitch) {
    Race race;
    auto& phone = platform::sdk::SimulatedVibration::Of(race.tw.world());
    race.data().VibrateSwitch = 0;
    race.session()->ShortVibration();
    race.session()->ShortVibrationTwoTimes();
    // The double vibration has a delayed second pulse, so time must pass before an empty list
    // proves anything.
    race.tw.Advance(1.0f);
    EXPECT_TRUE(phone.vibrations().empty());
    race.data().VibrateSwitch = 1;
    race.session()->ShortVibrationTwoTimes();
    race.tw.Advance(1.0f);
    // With the switch on, the result still depends on the device: one without vibration records
    // nothing.
    if (race.session()->HasVibration()) {
        EXPECT_EQ(phone.vibrations().size(), 2u);
    } else {
        EXPECT_TRUE(phone.vibrations().empty());
    }
}

TEST(RaceSessionServices, TheRollingNumberEndsOnItsTargetAndTheBreathStopsOnceHidden) {
    Race race;
    engine::GameObject* label = race.tw->CreateGameObject("Count");
    auto* text = label->AddComponent<engine::Text>();
    race.session()->NumScroll(1500, label->transform(), 0);
    // The roll is over within 0.6 s and ends on the exact target, with the thousands separator.
    race.tw.Advance(0.6f);
    EXPECT_EQ(text->text(), "1,500");

    engine::GameObject* button = race.tw->CreateGameObject("Button");
    race.session()->ScaleUIEffect(button->transform(), 0.0f);
    race.tw.Advance(2.0f);
    // Still running after two seconds, so the effect repeats until something stops it.
    EXPECT_TRUE(engine::Tweens::IsTweening(button->transform()));
    button->SetActive(false);
    // Hiding the button isn't expected to end the tween in the same call; the effect gets time to
    // notice it.
    race.tw.Advance(3.0f);
    EXPECT_FALSE(engine::Tweens::IsTweening(button->transform()));
}

TEST(RaceSessionServices, ARealStartUpRecordsTheSessionsFirstFrameAfterTheLoading) {
    testing::Startup s;
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    // Two more steps let the session's first frame run once the main scene has been reached.
    s.Step(2);
    EXPECT_EQ(FirstFrameRecords(),
              (std::vector<std::string>{"user", "named:customStartAPP", "ops:user_active", "named:register",
                                        "ops:user_new", "ops:data_9"}));
    EXPECT_TRUE(s.tw.UnexpectedErrors().empty());
}

TEST(RaceSessionServices, OnApplePhonesEveryVibrationIsTheOneHaptic) {
    for (auto [model, kind] : {std::pair{"iPhone7,2", platform::sdk::HapticKind::Default},
                               std::pair{"iPhone12,1", platform::sdk::HapticKind::HeavyImpact}}) {
        platform::DeviceProfile phone;
        phone.platform = "IPhonePlayer";
        phone.deviceModel = model;
        // The device profile is given when the world is built, so each model needs a world of its
        // own.
        engine::TestWorld tw(engine::TestWorldOptions{.device = phone});
        SceneOptions options;
        options.packagedTables = PackagedRaceTables();
        GameScenes::Register(tw.world(), options);
        tw->scenes().LoadScene(GameScenes::kMainScene);
        tw.Step();
        GameData::Instance()->VibrateSwitch = 1;
        GameManager::instance.get()->ShortVibration();
        GameManager::instance.get()->ShortVibrationTwoTimes();
        auto& vibration = platform::sdk::SimulatedVibration::Of(tw.world());
        EXPECT_TRUE(vibration.vibrations().empty()) << model;
        // Two calls give two haptics with no time passing between them: the double vibration is a
        // single haptic here, not two pulses.
        EXPECT_EQ(vibration.haptics(), (std::vector<platform::sdk::HapticKind>{kind, kind})) << model;
    }
}

TEST(RaceSessionServices, TheStoredDeathQueueIsReadWhenTheSessionIsMade) {
    // Reading stops at the "x", so the valid 5 after it is dropped too. The text has to be stored
    // before the load, as the session reads it when it is made.
    Scene scene([](engine::TestWorld& tw) { tw.prefs().SetString("deathQueueData", "3,x,5"); });
    EXPECT_EQ(GameManager::instance.get()->deathQueue, (std::deque<int>{3}));
    Scene whole([](engine::TestWorld& tw) { tw.prefs().SetString("deathQueueData", "2,3,4,5,7"); });
    EXPECT_EQ(GameManager::instance.get()->deathQueue, (std::deque<int>{2, 3, 4, 5, 7}));
}

}  // namespace
}  // namespace zandrove
