/*
 * Exercises the analytics and attribution calls of SDKTool: milestone tokens, the once-a-minute
 * play-time tick, the single instance and the requests forwarded to Java. The fixture binds
 * default player data, fixes the registered instant and adds AdjustExt, which starts the simulated
 * attribution SDK. Tests then call the static methods or let time pass, and read the results from
 * the analytics log, the simulated SDK, the stored preferences and the Java plugin. Calendar time
 * moves through the world's clock, while the tick needs frames, so the two are advanced
 * separately.
 */
#include <gmock/gmock.h>

#include "engine/ui/LocalizationService.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/services/AdjustExt.h"
#include "game/services/AnalyticsSettings.h"
#include "game/services/FEventSDK.h"
#include "game/services/SDKTool.h"
#include "platform/java/SimulatedJava.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SimulatedAttribution.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace zandrove::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Expected tokens come from the same settings the code reads, so the tests check which token is
// chosen, not its text.
const AnalyticsSettings& Tokens() { return AnalyticsSettings::Get(); }

// Long frames (game time advances at most a third of a second per frame).
constexpr float kTick = 0.25f;

class SDKToolTest : public ServicesTest {
  protected:
    // AdjustExt has to be added before a test sends anything, because the attribution SDK drops
    // events until it is started. Adding the component is enough; no frame has to run first.
    void SetUp() override {
        Data();
        FEventSDK::Init();  // the registered instant: the start of the test
        tw->CreateGameObject("Adjust")->AddComponent<AdjustExt>();
    }

    // The tool after its first frame, when its minute tick is armed.
    SDKTool& StartedTool() {
        SDKTool& tool = Tool();
        tw.Step();
        return tool;
    }
};

// ---------------------------------------------------------------- attribution

TEST_F(SDKToolTest, AttributionSetUpStartsTheSdkWithTheBuildsSettings) {
    auto& sdk = platform::sdk::SimulatedAttribution::Of(tw.world());
    ASSERT_TRUE(sdk.IsStarted());
    EXPECT_EQ(sdk.config().appToken, Tokens().appToken);
    EXPECT_EQ(sdk.config().environment, platform::sdk::AttributionEnvironment::Production);
    EXPECT_EQ(sdk.config().logLevel, platform::sdk::AttributionLogLevel::Warn);
    EXPECT_TRUE(sdk.config().eventBuffering);
    EXPECT_TRUE(sdk.config().sendInBackground);
    EXPECT_FALSE(sdk.config().startManually);
    EXPECT_TRUE(sdk.config().launchDeferredDeeplink);

    // This configuration is just inspected; the running SDK keeps the production one it was
    // started with.
    auto debug = AdjustExt::BuildConfig(true);
    EXPECT_EQ(debug.environment, platform::sdk::AttributionEnvironment::Sandbox);
    EXPECT_EQ(debug.logLevel, platform::sdk::AttributionLogLevel::Verbose);

    // The first argument is the iOS token and the second the Android one. The simulated phone is
    // an Android device, so the second is sent.
    SDKTool::AdJustEvent("ios123", "and456");
    ASSERT_EQ(sdk.sent().size(), 1u);
    EXPECT_EQ(sdk.sent()[0].event.token, "and456");
    EXPECT_THAT(SentTokens(), ElementsAre("and456"));
}

TEST_F(SDKToolTest, LevelResultsSendTheirMilestones) {
    Sdk();
    SDKTool::levelEvent(1);
    // The operations-data check comes first, then the token with its callback id.
    ASSERT_EQ(log().lines().size(), 2u);
    // get_if yields null for another record type, so the two assertions fix both the kind and the
    // order of the records.
    const auto* check = std::get_if<OperationsDataRecord>(&log().lines()[0].entry);
    ASSERT_TRUE(check);
    EXPECT_EQ(ValueOf(check->data, "_ac_type"), "useraction_unknown_category");
    EXPECT_EQ(ValueOf(check->data, "category"), "adjust_check");
    EXPECT_EQ(ValueOf(check->data, "sub_category"), "level_1_complete");
    EXPECT_EQ(ValueOf(check->data, "event_name"), "LEVEL_1");
    const auto* level1 = std::get_if<AttributionRecord>(&log().lines()[1].entry);
    ASSERT_TRUE(level1);
    EXPECT_EQ(level1->token, Tokens().level1Token);
    EXPECT_EQ(level1->callbackId, "level_1_callback");
    EXPECT_EQ(platform::sdk::SimulatedAttribution::Of(tw.world()).sent().back().event.callbackId,
              "level_1_callback");

    // Cleared so that the level 1 records don't count below. Of the four levels, 10 and 30 are
    // milestones while 11 and 2 send nothing, and unlike level 1 none of them leaves an
    // operations-data check.
    log().Clear();
    SDKTool::levelEvent(10);
    SDKTool::levelEvent(11);
    SDKTool::levelEvent(30);
    SDKTool::levelEvent(2);
    EXPECT_THAT(SentTokens(), ElementsAre(Tokens().level10Token, Tokens().level30Token));
    EXPECT_TRUE(log().OperationsData().empty());
}

// Keys have the form day_count and are matched as text: "1_015" does not find "1_15". The day
// matters as much as the count, so 60 minutes is a milestone on day 2 ("2_60") but not on day 1
// ("1_60").
TEST_F(SDKToolTest, PlayMilestonesMatchExactKeysOnly) {
    struct Case {
        bool races;  // races played, else minutes played
        const char* key;
        bool sent;
    };
    const Case cases[] = {
        {true, "1_15", true},   {true, "1_16", false},  {true, "2_100", true},  {true, "3_15", false},
        {true, "1_015", false}, {true, "", false},      {false, "1_5", true},   {false, "1_6", false},
        {false, "2_25", true},  {false, "2_26", false}, {false, "1_60", false}, {false, "2_60", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.races ? "races " : "minutes ") + c.key);
        log().Clear();
        const AnalyticsSettings::TokenMap& tokens =
            c.races ? Tokens().playedInDaysTokens : Tokens().durationInDaysTokens;
        if (c.races)
            SDKTool::PlayedInDays(c.key);
        else
            SDKTool::DurationInDays(c.key);
        // Lookup's result is dereferenced just for rows that expect a token, since the other keys
        // have no entry to point to.
        if (c.sent)
            EXPECT_THAT(SentTokens(), ElementsAre(*AnalyticsSettings::Lookup(tokens, c.key)));
        else
            EXPECT_THAT(SentTokens(), IsEmpty());
    }
}

TEST_F(SDKToolTest, RegisteredDayCountsFromTheStartOfThisRun) {
    EXPECT_EQ(SDKTool::getRegisteredDays(), 1);
    // The day number is the count of whole 24-hour spans since registration, plus one: 86,399
    // seconds is still day 1, 86,400 is day 2 and 172,800 is day 3.
    tw.clock().Advance(24 * 3600 - 1);
    EXPECT_EQ(SDKTool::getRegisteredDays(), 1);
    tw.clock().Advance(1);
    EXPECT_EQ(SDKTool::getRegisteredDays(), 2);
    tw.clock().Advance(24 * 3600);
    EXPECT_EQ(SDKTool::getRegisteredDays(), 3);
}

TEST_F(SDKToolTest, CompletedAdMilestonesNeedTheirRegisteredDay) {
    // A token goes out when both the ad count and the registered day fit. The clock stands at 0,
    // then 30 hours (day 2), then 54 hours (day 3), so of the six calls just 8 on day 1 and 14 on
    // day 2 send something.
    const auto& t = Tokens().completedAdsTokens;
    SDKTool::AdCompletedMilestone(8);   // day 1: sent
    SDKTool::AdCompletedMilestone(9);   // no milestone
    SDKTool::AdCompletedMilestone(14);  // a day-2 milestone on day 1
    tw.clock().Advance(30 * 3600);
    SDKTool::AdCompletedMilestone(8);   // a day-1 milestone on day 2
    SDKTool::AdCompletedMilestone(14);  // day 2: sent
    tw.clock().Advance(24 * 3600);
    SDKTool::AdCompletedMilestone(16);  // day 3: nothing
    EXPECT_THAT(SentTokens(), ElementsAre(t.at("8"), t.at("14")));
}

TEST_F(SDKToolTest, CompletedAndClickedAdsSendTheirTokens) {
    SDKTool::adClick();
    SDKTool::adComplete();
    EXPECT_THAT(SentTokens(), ElementsAre(Tokens().adClickToken, Tokens().adCompleteToken));
}

TEST_F(SDKToolTest, TheTraceShowsOnlyEventsTheSdkAccepted) {
    auto& sdk = platform::sdk::SimulatedAttribution::Of(tw.world());
    // Announced before the refused event, so that the error the SDK logs for the malformed token
    // counts as expected.
    tw.ExpectError("Attribution SDK");
    SDKTool::AdJustEvent("ios123", "Bad-Token");
    SDKTool::adComplete();
    // The refusal leaves the SDK working: the next event is sent, and the log holds that one
    // alone.
    EXPECT_EQ(sdk.sent().size(), 1u);
    EXPECT_THAT(SentTokens(), ElementsAre(Tokens().adCompleteToken));
}

// ---------------------------------------------------------------- the minute tick

TEST_F(SDKToolTest, MinuteTickCountsStoresAndReportsEachMinute) {
    StartedTool();
    // Stops half a second short of the first minute. The next second carries the total to 60.5,
    // past the first tick, and another 60 reach 120.5, past the second.
    tw.Advance(59.5f, kTick);
    EXPECT_EQ(Data().PlayedTotalDuration, 0);
    tw.Advance(1.0f, kTick);
    EXPECT_EQ(Data().PlayedTotalDuration, 1);
    // The default of -1 tells a key that was never stored from a stored 0.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("PlayedTotalDuration", -1), 1);
    tw.Advance(60.0f, kTick);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("PlayedTotalDuration", -1), 2);
    EXPECT_THAT(SentTokens(), ElementsAre(*AnalyticsSettings::Lookup(Tokens().durationInDaysTokens, "1_1"),
                                          *AnalyticsSettings::Lookup(Tokens().durationInDaysTokens, "1_2")));
}

TEST_F(SDKToolTest, MinuteTickStopsAtSixtyWithoutStoringIt) {
    // Set before the tool starts, so the first tick makes it 59 and the second 60. The 59 is
    // stored; reaching 60 changes the value in memory, cancels the repeating call and leaves the
    // stored 59 alone.
    Data().PlayedTotalDuration = 58;
    SDKTool& tool = StartedTool();
    tw.Advance(60.5f, kTick);
    EXPECT_EQ(Data().PlayedTotalDuration, 59);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("PlayedTotalDuration", -1), 59);
    EXPECT_THAT(SentTokens(), IsEmpty());  // "1_59" is no milestone
    tw.Advance(60.0f, kTick);
    EXPECT_EQ(Data().PlayedTotalDuration, 60);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("PlayedTotalDuration", -1), 59);
    EXPECT_FALSE(tool.IsInvoking("SetPlayedTotalDuration"));
    // Two more minutes show that the cancelled tick does not come back.
    tw.Advance(120.0f, kTick);
    EXPECT_EQ(Data().PlayedTotalDuration, 60);
    EXPECT_THAT(SentTokens(), IsEmpty());
}

TEST_F(SDKToolTest, MinuteTickStopsOnTheThirdRegisteredDay) {
    SDKTool& tool = StartedTool();
    // Moves the calendar to registered day 3 before the first tick is due. That tick then cancels
    // itself without counting, so the preference key never appears.
    tw.clock().Advance(48 * 3600);
    tw.Advance(60.5f, kTick);
    EXPECT_FALSE(tool.IsInvoking("SetPlayedTotalDuration"));
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("PlayedTotalDuration"));
    EXPECT_THAT(SentTokens(), IsEmpty());
}

// ---------------------------------------------------------------- the single instance

TEST_F(SDKToolTest, OneInstanceSurvivesSceneLoadsAndASecondCopyDestroysItself) {
    // Made without running a frame, so the minute tick is not armed yet. It gets armed during the
    // steps after the scene load, which is why the last check also shows that the copy's removal
    // left the surviving tool's tick running.
    SDKTool& first = Tool();
    engine::GameObject* copy = tw->CreateGameObject("SDKTool");
    copy->AddComponent<SDKTool>();
    tw->scenes().Register("Other", [](engine::World&) {});
    tw->scenes().LoadScene("Other");
    // The scene change and the copy's removal need frames to take effect.
    tw.Step(2);
    EXPECT_EQ(SDKTool::Instance.get().get(), &first);
    EXPECT_EQ(tw->FindObjectsOfType<SDKTool>().size(), 1u);
    EXPECT_TRUE(first.IsInvoking("SetPlayedTotalDuration"));
}

// ---------------------------------------------------------------- Java forwards

TEST_F(SDKToolTest, TrackingEventsAreRecordedAndForwardedToThePlugin) {
    SDKTool::TrackingSetEvent("event_1");
    SDKTool::TrackingSetEvent("event_8");
    ASSERT_EQ(log().TrackingEvents().size(), 2u);
    EXPECT_EQ(log().TrackingEvents()[1]->eventName, "event_8");
    auto& java = platform::java::SimulatedJava::Of(tw.world());
    EXPECT_THAT(java.plugin().trackingEvents(), ElementsAre("event_1", "event_8"));
}

TEST_F(SDKToolTest, FullStaminaPushWaitsFiveMinutesPerMissingPoint) {
    struct Case {
        int stamina;
        const char* delay;
    };
    // Below the cap the delay is 300 seconds per missing point: with a cap of 5, stamina 2 gives 3
    // × 300 = 900 and stamina 0 gives 1500. At or above the cap it is a fixed 10000, so it never
    // becomes zero or negative.
    const Case cases[] = {{2, "900"}, {4, "300"}, {5, "10000"}, {7, "10000"}, {0, "1500"}};
    Config().体力上限 = 5;
    // The notification's title and text are translated terms, so the table and language must be in
    // place before saveTime is called.
    engine::Localization& terms = tw->Get<engine::LocalizationService>().terms();
    ASSERT_TRUE(terms.LoadFromFile(ZANDROVE_SOURCE_DIR "/data/i18n/terms.csv"));
    terms.SetLanguage("EN");
    auto& java = platform::java::SimulatedJava::Of(tw.world());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamina);
        SDKTool::saveTime(c.stamina);
        const platform::CallRecord* call = java.calls().Last(java.plugin().className() + ".saveTime");
        ASSERT_TRUE(call);
        ASSERT_FALSE(call->args.empty());
        // The delay shares this argument with the title and text, hence a substring match.
        EXPECT_THAT(call->args[0], ::testing::HasSubstr(c.delay));
    }
    const platform::CallRecord* last = java.calls().Last(java.plugin().className() + ".saveTime");
    EXPECT_THAT(last->args[0], ::testing::HasSubstr("Stamina full!"));
    EXPECT_THAT(last->args[0], ::testing::HasSubstr("Your stamina is full. Come back and race!"));
}

TEST_F(SDKToolTest, NotificationRequestsGoToThePlugin) {
    SDKTool& tool = Tool();
    SDKTool::registerPush();
    SDKTool::openNotification();
    SDKTool::SaveImage({0x89, 0x50, 0x4e, 0x47});
    auto& java = platform::java::SimulatedJava::Of(tw.world());
    EXPECT_EQ(java.plugin().pushRegistrations(), 1);
    EXPECT_EQ(java.plugin().notificationSettingsOpened(), 1);
    ASSERT_EQ(java.plugin().savedImages().size(), 1u);
    EXPECT_EQ(java.plugin().savedImages()[0].size(), 4u);

    SDKTool::isOpenNotification();  // the plugin answers a few frames later
    // The flag runs opposite to what its name suggests: it starts true and turns false once the
    // plugin reports that notifications are allowed.
    EXPECT_TRUE(tool.notification);
    tw.Step(5);
    EXPECT_FALSE(tool.notification);  // the default phone allows notifications
}

TEST_F(SDKToolTest, PermissionAnswerSetsTheTrackingStateAndClosesItsPopup) {
    SDKTool& tool = Tool();
    std::vector<EnumPopBoxType> closed;
    Hub().UIClosePopBox.AddListener(&Hub(), [&](EnumPopBoxType kind) { closed.push_back(kind); });

    struct Case {
        const char* answer;
        int state;
    };
    // The answer is matched exactly and by case: "true" gives 1, "false" gives 2, and anything
    // else, "True" and the empty string included, gives 0.
    for (const Case& c :
         {Case{"true", 1}, Case{"false", 2}, Case{"", 0}, Case{"True", 0}, Case{"maybe", 0}}) {
        SCOPED_TRACE(c.answer);
        // Reset to a value no answer produces, so a result left over from the previous row can't
        // pass.
        Data().isTrackingPermissions = -1;
        tool.PermissionsCallBack(c.answer);
        EXPECT_EQ(Data().isTrackingPermissions, c.state);
    }
    EXPECT_THAT(closed, IsEmpty());  // the pre-prompt was not on screen

    // The close event is sent just when the tracking pre-prompt is the current popup, so the five
    // answers above closed nothing and this one closes it once.
    PopBoxManager::curPopBoxType = EnumPopBoxType::IDFA;
    // Delivery goes by object name and method name, so renaming either one breaks this route.
    tw->SendMessage("SDKTool", "PermissionsCallBack", std::string("true"));
    EXPECT_THAT(closed, ElementsAre(EnumPopBoxType::IDFA));
    EXPECT_EQ(Data().isTrackingPermissions, 1);
}

}  // namespace
}  // namespace zandrove::testing
