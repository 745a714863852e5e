/*
 * Checks the analytics log from both ends: what the static senders and the SDK object hand in, and
 * what comes back as kept lines, as JSON text or on a live stream. A log in the active world
 * receives the records, numbers them and packs them into blocks, so several tests compare each
 * entry read back with the one sent. Small limits force the packing past its first blocks and past
 * its cap. The last tests read the token settings, where each unusable key falls back to its
 * built-in value with a warning.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/AnalyticsSettings.h"
#include "game/services/FEventSDK.h"
#include "game/services/SDKTool.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace zandrove::testing {
namespace {

using ::testing::ElementsAre;
using Json = nlohmann::json;

// Json::parse throws on a malformed line, so a broken or split record fails the test here and not
// in a later comparison.
std::vector<Json> ParseLines(const std::string& text) {
    std::vector<Json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
}

class AnalyticsLogTest : public ServicesTest {};

TEST_F(AnalyticsLogTest, WritesEveryKindAsOneTypedJsonObjectPerLine) {
    // The data and the attribution are set up first, and the single step then moves the world to
    // frame 1, the frame number expected in the lines below.
    Data();
    StartAttribution();
    tw.Step();
    // Made after the step: its first frame (a rewarded load) never runs here.
    MorvaneSDK& sdk = Sdk();
    sdk.currencyObtainEvent("结算", "关卡结算", "free", "0", "coins", "20");
    FEventSDK::LogEvent("customStartAPP", EventProperties{{"count", 3}, {"first", true}, {"label", "三"}});
    FEventSDK::LogUserInfo(std::vector<int>{1, 11});
    SDKTool::AdJustEvent("ios123", "and456");
    SDKTool::TrackingSetEvent("event_1");

    std::ostringstream out;
    log().WriteJsonLines(out);
    std::vector<Json> lines = ParseLines(out.str());
    // Five calls, five lines: nothing from the setup or the step is in the log, so the indexes
    // below follow the order of the calls.
    ASSERT_EQ(lines.size(), 5u);

    EXPECT_EQ(lines[0]["seq"], 0);
    EXPECT_EQ(lines[0]["kind"], "operations_data");
    EXPECT_EQ(lines[0]["sink"], "DC");
    EXPECT_EQ(lines[0]["data"]["_ac_type"], "currency_obtain");
    EXPECT_EQ(lines[0]["data"]["after_num"], "100");
    // An absent extra map leaves the key out altogether; it is not written as null or as an empty
    // object.
    EXPECT_FALSE(lines[0].contains("extract"));

    EXPECT_EQ(lines[1]["kind"], "named_event");
    EXPECT_EQ(lines[1]["frame"], 1);
    EXPECT_EQ(lines[1]["event"], "customStartAPP");
    // Each property is wrapped in an object whose one key names its type, so a reader can tell the
    // number 3 from the text "3". The nested braces build {"int": 3}, not an array.
    EXPECT_EQ(lines[1]["properties"]["count"], Json({{"int", 3}}));
    EXPECT_EQ(lines[1]["properties"]["first"], Json({{"bool", true}}));
    EXPECT_EQ(lines[1]["properties"]["label"], Json({{"string", "三"}}));
    // Looked up in the raw text, because the Json type sorts its keys and the parsed object no
    // longer shows the order they were sent in.
    EXPECT_LT(out.str().find("\"count\""), out.str().find("\"first\""));  // sending order kept

    EXPECT_EQ(lines[2]["kind"], "user_property");
    EXPECT_EQ(lines[2]["setter"], "LogUserInfo");
    // This call passes a list without a property name, so the list is stored under the empty key.
    EXPECT_EQ(lines[2]["properties"][""], Json({{"int_list", {1, 11}}}));

    EXPECT_EQ(lines[3]["kind"], "attribution");
    // Of the two tokens passed, the second is the one recorded in this build, and no callback id
    // was given, so that key is left out.
    EXPECT_EQ(lines[3]["token"], "and456");
    EXPECT_FALSE(lines[3].contains("callbackId"));

    EXPECT_EQ(lines[4]["kind"], "tracking");
    EXPECT_EQ(lines[4]["event"], "event_1");
}

TEST_F(AnalyticsLogTest, RecordsAreCopiesTakenWhenSent) {
    MorvaneSDK& sdk = Sdk();
    DcData record{{"main_scene", "复活"}};
    sdk.DcAdCallBackEvent(record, "AdStartPlay");
    // Changes the caller's map between two sends. Had the log kept a reference, the first record
    // would show "ad_result" as well.
    record.Set("ad_result", "1");
    sdk.DcAdCallBackEvent(record, "AdEndPlay");
    auto sent = log().OperationsData();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[0]->data.ContainsKey("ad_result"));
    // The sub-category comes from the event name passed in: "AdStartPlay" gives "ad_start" and
    // "AdEndPlay" gives "ad_close".
    EXPECT_EQ(ValueOf(sent[0]->data, "sub_category"), "ad_start");
    EXPECT_EQ(ValueOf(sent[1]->data, "sub_category"), "ad_close");
}

TEST_F(AnalyticsLogTest, StreamsEachLineAsItIsRecorded) {
    std::ostringstream trace;
    log().StreamTo(&trace);
    FEventSDK::LogClickEvent("a");
    // Read before the next event, to show that a line reaches the stream at once and not on a
    // later flush.
    EXPECT_EQ(ParseLines(trace.str()).size(), 1u);
    FEventSDK::LogClickEvent("b");
    // A null stream ends the streaming but not the recording: the trace stays at two lines while
    // the log goes on to three.
    log().StreamTo(nullptr);
    FEventSDK::LogClickEvent("c");
    std::vector<Json> lines = ParseLines(trace.str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["properties"]["btnName"]["string"], "b");
    EXPECT_EQ(log().lines().size(), 3u);
}

TEST_F(AnalyticsLogTest, TextThatIsNotUtf8IsWrittenWithReplacements) {
    // The byte 0xFF can never occur in UTF-8, and a strict JSON writer would throw on it.
    FEventSDK::LogClickEvent(std::string("bad\xff", 4));
    Json line = Json::parse(AnalyticsLog::ToJsonLine(log().lines().back()));
    // The three bytes are U+FFFD, the replacement character. It is put in when the line is
    // written; the kept entry still holds the original byte, as the storage test below checks.
    EXPECT_EQ(line["properties"]["btnName"]["string"], "bad\xEF\xBF\xBD");
}

// ---------------------------------------------------------------- packed storage

// One entry of every kind, and property values of every type, with texts short and long (past a
// small block), empty and not UTF-8.
std::vector<AnalyticsEntry> EveryKindOfEntry() {
    // 300 characters cannot fit into the 64-byte block that the storage test sets up.
    const std::string longText(300, 'x');
    return {
        OperationsDataRecord{"DC", DcData{{"_ac_type", "currency_obtain"}, {"after_num", "100"}}, std::nullopt},
        OperationsDataRecord{"OnDCWithNetworkName", DcData{{"network", longText}}, DcData{}},
        OperationsDataRecord{"DC", DcData{}, DcData{{"ad_result", "1"}, {"", ""}}},
        NamedEventRecord{"fps", EventProperties{{"id", std::string("1234.56789012345678")},
                                                {"num", 4},
                                                {"avgFps", 59.75f},
                                                {"ok", false}}},
        NamedEventRecord{"onlineTimeArrivalTwoMminutes", {}},
        NamedEventRecord{"clickEvent", EventProperties{{"btnName", std::string("bad\xff")},
                                                       {"label", std::string("三")},
                                                       {"at", engine::DateTime(2026, 12, 27, 18, 5, 9,
                                                                               engine::DateTimeKind::Local)}}},
        UserPropertyRecord{"LogUserInfo", EventProperties{{"", std::vector<int>{1, 11, -3}}}},
        UserPropertyRecord{"LogAddUserInfo", EventProperties{{"coin1000", 2.5f}, {"empty", std::vector<int>{}}}},
        AttributionRecord{"and456", ""},
        AttributionRecord{"ios123", "callback-7"},
        TrackingRecord{longText},
    };
}

// Compares two entries field by field. The kinds are compared first and a mismatch returns at
// once, since std::get on the wrong kind would throw. The last branch takes whatever is left as a
// tracking record, so a new kind of entry needs a branch of its own before it.
void ExpectSameEntry(const AnalyticsEntry& sent, const AnalyticsEntry& kept) {
    ASSERT_EQ(sent.index(), kept.index());
    if (const auto* a = std::get_if<OperationsDataRecord>(&sent)) {
        const auto& b = std::get<OperationsDataRecord>(kept);
        EXPECT_EQ(a->sink, b.sink);
        EXPECT_EQ(a->data, b.data);
        EXPECT_EQ(a->extract, b.extract);
    } else if (const auto* a = std::get_if<NamedEventRecord>(&sent)) {
        EXPECT_EQ(a->eventName, std::get<NamedEventRecord>(kept).eventName);
        EXPECT_EQ(a->properties, std::get<NamedEventRecord>(kept).properties);
    } else if (const auto* a = std::get_if<UserPropertyRecord>(&sent)) {
        EXPECT_EQ(a->setter, std::get<UserPropertyRecord>(kept).setter);
        EXPECT_EQ(a->properties, std::get<UserPropertyRecord>(kept).properties);
    } else if (const auto* a = std::get_if<AttributionRecord>(&sent)) {
        EXPECT_EQ(a->token, std::get<AttributionRecord>(kept).token);
        EXPECT_EQ(a->callbackId, std::get<AttributionRecord>(kept).callbackId);
    } else {
        EXPECT_EQ(std::get<TrackingRecord>(sent).eventName, std::get<TrackingRecord>(kept).eventName);
    }
}

TEST_F(AnalyticsLogTest, KeepsEveryLineAsSentAndInOrderPastItsStock) {
    // A stock of two lines and 64 bytes: most lines here go past it, one is bigger than a block.
    AnalyticsLog small(tw.world(), AnalyticsLogLimits{2, 64, 1000, 1u << 20});
    const std::vector<AnalyticsEntry> sent = EveryKindOfEntry();
    // Eleven entries a round, three rounds, with one step after each, so the frame number tells
    // the rounds apart.
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < sent.size(); ++i) {
            small.Record(sent[i]);
            // Read in the middle too: the lines read so far stay as they were.
            if (i == 4) EXPECT_EQ(small.lines().size(), round * sent.size() + 5);
        }
        tw.Step();
    }
    const std::vector<AnalyticsLogLine>& kept = small.lines();
    ASSERT_EQ(kept.size(), 3 * sent.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept[i].sequence, static_cast<int64_t>(i));
        EXPECT_EQ(kept[i].frame, static_cast<int>(i / sent.size()));
        ExpectSameEntry(sent[i % sent.size()], kept[i].entry);
    }
    // Entry 5 is the click event with the date. Its kind is checked by itself, so the test does
    // not rely on the comparison of two dates to notice a lost kind.
    const auto& at = std::get<engine::DateTime>(*std::get<NamedEventRecord>(kept[5].entry).properties.Find("at"));
    EXPECT_EQ(at.Kind(), engine::DateTimeKind::Local);
    EXPECT_FALSE(small.full());
}

TEST_F(AnalyticsLogTest, ANamedEventIsKeptAndStreamedAsTheSameLineEitherWay) {
    std::ostringstream trace;
    log().StreamTo(&trace);
    const EventProperties properties{{"id", std::string("12.5")}, {"num", 1}, {"minFps", 30}};
    FEventSDK::LogEvent("fps", properties);
    // The same event sent a second way, as a ready-made record and not through the static sender.
    // Both must end in the same stored form.
    log().Record(NamedEventRecord{"fps", properties});
    const auto& lines = log().lines();
    ASSERT_EQ(lines.size(), 2u);
    ExpectSameEntry(lines[0].entry, lines[1].entry);
    std::vector<Json> streamed = ParseLines(trace.str());
    ASSERT_EQ(streamed.size(), 2u);
    // Only the properties are compared across the two lines, because their sequence numbers
    // differ. Each whole line is comparable only with its own kept entry, as done next.
    EXPECT_EQ(streamed[0]["properties"], streamed[1]["properties"]);
    EXPECT_EQ(streamed[0], Json::parse(AnalyticsLog::ToJsonLine(lines[0])));
}

TEST_F(AnalyticsLogTest, AnOperationsRecordIsKeptAndStreamedAsTheSameLineEitherWay) {
    const DcData data{{"_ac_type", "ad_monetization_show"}, {"ad_session_id", ""}, {"gameversion", "1.0.12"}};
    const DcData extra{{"currency", "diamond=30_coin=450"}};
    // The cast gives both elements of the list the same pointer type, which the loop needs to
    // deduce it. The first round sends no extra map, the second sends one.
    for (const DcData* extract : {static_cast<const DcData*>(nullptr), &extra}) {
        SCOPED_TRACE(extract ? "with an extra map" : "without");
        // Both rounds use the same log, so it is emptied first and the count of two below holds
        // for each.
        log().Clear();
        std::ostringstream trace;
        log().StreamTo(&trace);
        AnalyticsLog::SendOperationsData("DC", data, extract);
        log().Record(OperationsDataRecord{"DC", data, extract ? std::optional<DcData>(*extract) : std::nullopt});
        // The trace lives only for this round of the loop, so the log must let go of it before it
        // is destroyed.
        log().StreamTo(nullptr);
        const auto& lines = log().lines();
        ASSERT_EQ(lines.size(), 2u);
        ExpectSameEntry(lines[0].entry, lines[1].entry);
        // Keeps "no map" apart from a map that is present, which comparing the two kept lines with
        // each other would not show if both paths lost it.
        EXPECT_EQ(std::get<OperationsDataRecord>(lines[0].entry).extract.has_value(), extract != nullptr);
        std::vector<Json> streamed = ParseLines(trace.str());
        ASSERT_EQ(streamed.size(), 2u);
        EXPECT_EQ(streamed[0]["data"], streamed[1]["data"]);
        EXPECT_EQ(streamed[0].contains("extract"), extract != nullptr);
        EXPECT_EQ(streamed[0], Json::parse(AnalyticsLog::ToJsonLine(lines[0])));
    }
}

TEST_F(AnalyticsLogTest, PastItsLimitsItKeepsNoMoreLinesSaysSoOnceAndStillStreams) {
    struct Case {
        const char* name;
        AnalyticsLogLimits limits;
        size_t kept;
    };
    // One case reaches the cap on lines and the other the cap on bytes, each with the other cap
    // set out of reach, so a failure points to one of them.
    const Case cases[] = {
        {"three lines", AnalyticsLogLimits{2, 64, 3, 1u << 20}, 3},
        // Each of these lines packs to a few tens of bytes: two fit in a hundred.
        {"a hundred bytes", AnalyticsLogLimits{2, 64, 1000, 100}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened before the log is made, so that the warning is caught however early it comes.
        engine::LogCapture capture;
        AnalyticsLog small(tw.world(), c.limits);
        std::ostringstream trace;
        small.StreamTo(&trace);
        // Five events go beyond either cap, so at least two are sent after the log is full. That
        // is what makes the count of a single warning below mean something.
        for (int i = 0; i < 5; ++i) small.RecordNamedEvent("clickEvent", EventProperties{{"btnName", std::string("a")}});
        EXPECT_EQ(small.size(), c.kept);
        EXPECT_EQ(small.lines().size(), c.kept);
        EXPECT_TRUE(small.full());
        std::vector<Json> streamed = ParseLines(trace.str());
        ASSERT_EQ(streamed.size(), 5u);
        // The fifth line keeps its number 4 although it was not stored: numbering follows what is
        // sent, not what is kept.
        EXPECT_EQ(streamed[4]["seq"], 4);
        int warnings = 0;
        for (const engine::LogLine& line : capture.Lines())
            warnings += line.level == engine::LogLevel::Warning &&
                        line.text.find("AnalyticsLog: " + std::to_string(c.kept) + " lines kept") == 0;
        EXPECT_EQ(warnings, 1);
        // A cleared log keeps lines again, numbered on from the last one sent.
        small.Clear();
        small.RecordNamedEvent("clickEvent", {});
        ASSERT_EQ(small.lines().size(), 1u);
        EXPECT_EQ(small.lines()[0].sequence, 5);
        EXPECT_FALSE(small.full());
    }
}

// A plain TEST without the fixture, since the fixture would bring a world with it. The first
// assertion makes sure none is left active by an earlier test, as the senders would then have
// somewhere to record.
TEST(AnalyticsLogOutsideAWorld, SinksRecordNothingAndDoNotFail) {
    ASSERT_EQ(engine::World::Active(), nullptr);
    EXPECT_EQ(AnalyticsLog::Current(), nullptr);
    FEventSDK::LogClickEvent("x");
    FEventSDK::LogUserInfo("Level", 3);
}

// ---------------------------------------------------------------- settings

TEST(AnalyticsSettings, ThePackagedFileHoldsTheBuiltInTokens) {
    // The capture must be open before the load, or its warnings would be missed. It is checked
    // before the missing path is tried further down, so it speaks for the packaged file alone.
    engine::LogCapture capture;
    AnalyticsSettings file = AnalyticsSettings::Load(AnalyticsSettings::DefaultFile());
    AnalyticsSettings defaults = AnalyticsSettings::Defaults();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(file.appToken, defaults.appToken);
    EXPECT_EQ(file.level1Token, defaults.level1Token);
    EXPECT_EQ(file.completedAdsTokens, defaults.completedAdsTokens);
    EXPECT_EQ(file.playedInDaysTokens, defaults.playedInDaysTokens);
    EXPECT_EQ(file.durationInDaysTokens, defaults.durationInDaysTokens);
    // For the screens only the number of entries and one sample token are compared, while the
    // other tables are compared whole.
    EXPECT_EQ(file.screenTokens.size(), defaults.screenTokens.size());
    EXPECT_EQ(file.ScreenTokens("shop_button").android, defaults.ScreenTokens("shop_button").android);
    // A path that does not exist gives the built-in tokens, so the caller always gets usable
    // settings.
    EXPECT_EQ(AnalyticsSettings::Load("/nonexistent/analytics.json").appToken, defaults.appToken);
}

TEST(AnalyticsSettings, AFileOverridesTheKeysItHoldsAndRefusesWhatIsNoToken) {
    engine::LogCapture capture;
    // Each key shows one outcome. "short" has five characters, "ABC123" is in capitals and 7 is
    // not text, so all three are refused, while "abc123", "zzzzzz" and "box999" are taken. "1_16"
    // and "nowhere" are well-formed tokens under names the settings do not know.
    AnalyticsSettings s = AnalyticsSettings::Parse(R"({
        "appToken": "short",
        "events": {"level_1": "abc123", "level_10": "ABC123", "ad_click": 7},
        "playedInDays": {"1_15": "zzzzzz", "1_16": "yyyyyy"},
        "screens": {"open_box": {"android": "box999"}, "nowhere": {"android": "aaaaaa"}}
    })",
                                                   "analytics.json");
    AnalyticsSettings d = AnalyticsSettings::Defaults();
    EXPECT_EQ(s.appToken, d.appToken);
    EXPECT_EQ(s.level1Token, "abc123");
    EXPECT_EQ(s.level10Token, d.level10Token);
    EXPECT_EQ(s.adClickToken, d.adClickToken);
    // Not in the file, so it keeps its built-in value without being mentioned.
    EXPECT_EQ(s.level30Token, d.level30Token);
    EXPECT_EQ(*AnalyticsSettings::Lookup(s.playedInDaysTokens, "1_15"), "zzzzzz");
    // An unknown milestone is dropped, not added: Lookup gives null for it. The known keys can
    // therefore be dereferenced directly in the lines around this one.
    EXPECT_EQ(AnalyticsSettings::Lookup(s.playedInDaysTokens, "1_16"), nullptr);
    EXPECT_EQ(*AnalyticsSettings::Lookup(s.playedInDaysTokens, "1_1"),
              *AnalyticsSettings::Lookup(d.playedInDaysTokens, "1_1"));
    EXPECT_EQ(s.ScreenTokens("open_box").android, "box999");
    // The file names only the android token of this screen, so the ios one stays as built in: the
    // override works per platform, not per screen.
    EXPECT_EQ(s.ScreenTokens("open_box").ios, d.ScreenTokens("open_box").ios);
    // Asking for an unknown screen gives empty tokens, not an error.
    EXPECT_EQ(s.ScreenTokens("nowhere").android, "");

    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'appToken' is not a valid token"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'events.level_10' is not a valid token"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'events.ad_click' is not a valid token"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'playedInDays' has no milestone '1_16'"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'screens' has no screen 'nowhere'"));

    // Text that does not parse at all is treated like a file without keys: every value falls back,
    // and one general warning stands in for those about single keys.
    AnalyticsSettings broken = AnalyticsSettings::Parse("{not json", "analytics.json");
    EXPECT_EQ(broken.level1Token, d.level1Token);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "not a JSON object"));
}

}  // namespace
}  // namespace zandrove::testing
