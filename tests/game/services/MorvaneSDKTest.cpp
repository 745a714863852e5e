/*
 * Drives MorvaneSDK with scripted game state and checks the analytics records it leaves in the
 * operations log, key by key and often in key order. A test first sets what the records read, such
 * as the level, balances, race record, stored preferences and simulated clock, then calls an event
 * method. It then inspects the newest record through LastDc or the list through OperationsData.
 * The state has to be in place before the call, because a record describes the moment of its
 * sending. ValueOf gives "<absent>" for a key the record lacks, so a missing key and an empty
 * value are told apart.
 */
#include <gmock/gmock.h>

#include "game/core/LoadingManager.h"
#include "game/services/AnalyticsSettings.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace zandrove::testing {
namespace {

using ::testing::ElementsAre;

// Keeps the map's own iteration order, so comparing the result with ElementsAre or a vector checks
// the order of the keys as well as their presence.
std::vector<std::string> Keys(const DcData& data) {
    std::vector<std::string> out;
    for (const auto& [key, value] : data) out.push_back(key);
    return out;
}

class MorvaneSDKTest : public ServicesTest {
  protected:
    void SetUp() override {
        // These statics outlive a single test, so they are set again before each one. The header
        // test expects exactly this id and level 12.
        LoadingManager::userId = "1767225600dev";
        LoadingManager::CurrentLevel = 12;
        Data();
        StartAttribution();
    }
    // The device's unique id of the default profile, which every session id ends with.
    static constexpr const char* kDeviceId = "3f6c2a9e8b7d4c1e0a5f9b2d6e8c4a17";
};

// ---------------------------------------------------------------- header

TEST_F(MorvaneSDKTest, HeaderCarriesUserLevelAndVersion) {
    Sdk().initDcData("user_active");
    const DcData& r = LastDc("user_active");
    // The exact list also shows that no "playid" is written here, since no race has been given an
    // id.
    EXPECT_THAT(Keys(r), ElementsAre("_user_id", "keyword_level", "gameversion", "_ac_type"));
    EXPECT_EQ(ValueOf(r, "_user_id"), "1767225600dev");
    EXPECT_EQ(ValueOf(r, "keyword_level"), "12");
    EXPECT_EQ(ValueOf(r, "gameversion"), "1.0.12");
}

TEST_F(MorvaneSDKTest, PlayIdIsWrittenOnlyFromANonEmptyRaceIdAndNeverOverAnEarlierOne) {
    struct Case {
        const char* name;
        bool session;
        bool record;
        const char* playid;
        const char* given;  // a "playid" the caller's map already holds, or null
        const char* expected;
    };
    // The row without a session has to come first: later rows call Session(), and nothing in the
    // loop takes the session away again.
    const Case cases[] = {
        {"no session", false, false, "", nullptr, "<absent>"},
        {"session without a record", true, false, "", nullptr, "<absent>"},
        {"record without a race id", true, true, "", nullptr, "<absent>"},
        {"race id", true, true, "1767225600dev", nullptr, "1767225600dev"},
        {"caller's own playid kept", true, true, "1767225600dev", "older", "older"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.session) {
            GameManager& m = Session();
            // The rows share one session, so the record is dropped or rebuilt to suit each row.
            // The second row resets it, and the third needs a new one before its empty race id can
            // be set.
            if (!c.record)
                m.CompeRecord.reset();
            else if (!m.CompeRecord)
                m.CompeRecord = std::make_unique<CompetitionRecord>();
            if (m.CompeRecord) m.CompeRecord->playid = c.playid;
        }
        DcData extra;
        // A null given leaves the key out altogether, which differs from passing an empty
        // "playid". In the last row the map holds "older", and that value wins over the race's own
        // id.
        if (c.given) extra.Set("playid", c.given);
        std::optional<DcData> r = Sdk().initDcData("currency_obtain", {}, {}, extra);
        // This type hands its record back instead of sending it, so the returned optional is
        // examined rather than the log. The ASSERT stops the test before an empty optional is
        // dereferenced.
        ASSERT_TRUE(r);
        EXPECT_EQ(ValueOf(*r, "playid"), c.expected);
        EXPECT_EQ(ValueOf(*r, "_ac_type"), "currency_obtain");
    }
}

TEST_F(MorvaneSDKTest, SelfSentTypesAreSentAndGiveNothingBack) {
    // An empty optional means the record has already been sent. The positional arguments land
    // under keys that depend on the type: "step" and "guide_state" here, "lv1" and "lv2" for
    // lvl_up.
    EXPECT_FALSE(Sdk().initDcData("user_guid", "2", "1"));
    EXPECT_FALSE(Sdk().initDcData("user_load", "200"));
    EXPECT_FALSE(Sdk().initDcData("lvl_up", "3", "4"));
    EXPECT_FALSE(
        Sdk().initDcData("useraction_unknown_category", {}, {}, DcData{{"category", "adjust_check"}}));
    EXPECT_EQ(ValueOf(LastDc("user_guid"), "step"), "2");
    EXPECT_EQ(ValueOf(LastDc("user_guid"), "guide_state"), "1");
    EXPECT_EQ(ValueOf(LastDc("user_load"), "step"), "200");
    EXPECT_EQ(ValueOf(LastDc("lvl_up"), "lv1"), "3");
    EXPECT_EQ(ValueOf(LastDc("lvl_up"), "lv2"), "4");
    EXPECT_EQ(ValueOf(LastDc("useraction_unknown_category"), "category"), "adjust_check");

    // An unknown type takes the other route: the header comes back without "_ac_type" and nothing
    // is sent, so the log still holds just the four records from the calls above.
    std::optional<DcData> unknown = Sdk().initDcData("something_else");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->ContainsKey("_ac_type"));
    EXPECT_EQ(log().OperationsData().size(), 4u);
}

TEST_F(MorvaneSDKTest, TutorialStepsAreNotReportedWhileTheTutorialIsReplayed) {
    // With this flag set, a user_guid call that would otherwise be logged leaves the log empty.
    Session().isReapeatTutorial = true;
    Sdk().initDcData("user_guid", "3", "0");
    EXPECT_TRUE(log().OperationsData().empty());
}

TEST_F(MorvaneSDKTest, WalletAndNewUserRecordsCarryTheirExtraMaps) {
    Data().Diamond = 30;
    Data().coins = 450;
    // The value 1234 comes out as 202000001234, both in "exp_info_id" and in the log line checked
    // at the end.
    Config().Bundle时间戳 = 1234.0f;
    Sdk().initDcData("data_9");
    // Sent before "abTest" is stored, so its configName falls back to "local". The same call after
    // the preference is written reports "EN-B", which shows that the value is looked up for each
    // record.
    Sdk().initDcData("user_new");
    platform::PlayerPrefs::SetString("abTest", "EN-B");
    Sdk().initDcData("user_new");

    auto records = log().OperationsData();
    // Stops here if a record is missing, because the checks below index the list directly.
    ASSERT_EQ(records.size(), 3u);
    ASSERT_TRUE(records[0]->extract);
    EXPECT_EQ(ValueOf(*records[0]->extract, "currency"), "diamond=30_coin=450");
    ASSERT_TRUE(records[1]->extract);
    EXPECT_EQ(ValueOf(*records[1]->extract, "configName"), "local");
    EXPECT_EQ(ValueOf(*records[1]->extract, "exp_info_id"), "readTime_202000001234");
    EXPECT_EQ(ValueOf(*records[2]->extract, "configName"), "EN-B");
    EXPECT_TRUE(tw.log().Contains("Bundle上传时间戳202000001234"));
}

// ---------------------------------------------------------------- currency and items

TEST_F(MorvaneSDKTest, CurrencyRecordsCountBackFromTheBalance) {
    struct Case {
        const char* name;
        bool consume;
        const char* currency;
        const char* amount;  // revenue of a consume, num of an obtain
        const char* before;
        const char* after;
    };
    // An amount that is not a whole number counts as zero, so "12.5", "" and "x" all leave before
    // equal to after. A currency other than coins or diamonds gets neither key, since there is no
    // balance to count back from.
    const Case cases[] = {
        {"coins spent", true, "coins", "50", "170", "120"},
        {"diamonds spent", true, "diamond", "5", "35", "30"},
        {"spent, amount not a whole number", true, "coins", "12.5", "120", "120"},
        {"spent, amount empty", true, "coins", "", "120", "120"},
        {"other currency spent", true, "keys", "50", "<absent>", "<absent>"},
        {"coins gained", false, "coins", "20", "100", "120"},
        {"diamonds gained", false, "diamond", "30", "0", "30"},
        {"gained, amount not a number", false, "coins", "x", "120", "120"},
        {"other currency gained", false, "stamina", "1", "<absent>", "<absent>"},
    };
    // The balances stay fixed through the loop because the events only report them. That is why
    // the after value is 120 in every coin row and 30 in every diamond row.
    Data().coins = 120;
    Data().Diamond = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.consume)
            Sdk().currencyConsumeEvent("商店", "开局前_道具购买", c.currency, "2001", "Magnet", "道具", "1",
                                       c.amount, c.amount);
        else
            Sdk().currencyObtainEvent("结算", "关卡结算", "free", "0", c.currency, c.amount);
        // Looks up the newest record of the row's own type, as consume and obtain rows go to the
        // same log.
        const DcData& r = LastDc(c.consume ? "currency_consume" : "currency_obtain");
        EXPECT_EQ(ValueOf(r, "before_num"), c.before);
        EXPECT_EQ(ValueOf(r, "after_num"), c.after);
    }
    // The newest consume record is the one for "keys", the last spending row, so this list has no
    // before_num or after_num.
    EXPECT_THAT(Keys(LastDc("currency_consume")),
                ElementsAre("_user_id", "keyword_level", "gameversion", "_ac_type", "category",
                            "sub_category", "currency", "goods_id", "goods_name", "goods_type", "num", "cost",
                            "revenue_cost", "all_cost"));
}

TEST_F(MorvaneSDKTest, ItemRecordsCountBackFromThePropCount) {
    // As with the currencies, the held count is the one after the change: 4 left after using 1
    // means 5 before, and 4 held after obtaining 2 means 2 before.
    Data().HaveCarports.Set(2001, 4);
    Sdk().ItemsConsumeEvent("赛道", "开局前_道具使用", 2001, "Magnet", 1);
    EXPECT_EQ(ValueOf(LastDc("items_consume"), "before_num"), "5");
    EXPECT_EQ(ValueOf(LastDc("items_consume"), "after_num"), "4");
    Sdk().ItemsConsumeEvent("赛道", "开局前_道具使用", 2002, "Shield", 1);  // not held: counts as 0
    EXPECT_EQ(ValueOf(LastDc("items_consume"), "before_num"), "1");
    EXPECT_EQ(ValueOf(LastDc("items_consume"), "after_num"), "0");

    Sdk().ItemsObtainEvent("商店", "开局前_道具购买", "diamond", "20", 2001, "Magnet", 2);
    const DcData& r = LastDc("items_obtain");
    EXPECT_THAT(Keys(r), ElementsAre("_user_id", "keyword_level", "gameversion", "_ac_type", "category",
                                     "sub_category", "pay_type", "pay_value", "item_id", "item_name", "num",
                                     "before_num", "after_num"));
    EXPECT_EQ(ValueOf(r, "before_num"), "2");
    EXPECT_EQ(ValueOf(r, "after_num"), "4");
}

TEST_F(MorvaneSDKTest, ItemObtainedForAPropNotHeldIsLoggedAndNotSent) {
    // Set ahead of the call that logs the error, with the same text that is looked for in the log
    // afterwards.
    tw.ExpectError("ItemsObtainEvent Exception : ");
    // Prop 2009 has no entry in HaveCarports. Obtaining such a prop ends in a logged error and no
    // record, whereas consuming one counts it as 0 and is still sent.
    Sdk().ItemsObtainEvent("商店", "开局前_道具购买", "ad", "1", 2009, "Oil", 1);
    EXPECT_TRUE(log().OperationsData("items_obtain").empty());
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Error, "ItemsObtainEvent Exception : "));
}

// ---------------------------------------------------------------- ad scenes and buttons

TEST_F(MorvaneSDKTest, SceneEventsAreFinishedAsFeatureExposesAndClicks) {
    const std::vector<std::string> subs = {"主界面-商城", "主界面-转盘"};
    // The list form sends one record per entry, in list order. Two from here, one from the single
    // expose and one from the click make the four records counted below.
    Sdk().SceneExpose(subs, "主界面");
    Sdk().SceneExpose("主界面-签到", "主界面");
    // The main scene comes first in this call, while SceneExpose takes the sub feature first.
    Sdk().SceneClick("主界面", "主界面-商城");
    auto records = log().OperationsData("ad_monetization_show");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(ValueOf(records[1]->data, "sub_feature"), "主界面-转盘");
    EXPECT_EQ(ValueOf(records[2]->data, "sub_feature"), "主界面-签到");
    EXPECT_EQ(ValueOf(records[2]->data, "main_feature"), "主界面");
    EXPECT_EQ(ValueOf(records[2]->data, "sub_category"), "ad_feature_expose");
    // Only the click carries an error_code; its text says that no ad is cached locally. An expose
    // leaves the key out rather than writing an empty one.
    EXPECT_FALSE(records[2]->data.ContainsKey("error_code"));
    EXPECT_EQ(ValueOf(records[3]->data, "category"), "app_action");
    EXPECT_EQ(ValueOf(records[3]->data, "sub_category"), "ad_feature_click");
    EXPECT_EQ(ValueOf(records[3]->data, "error_code"), "本地无缓存广告");
}

TEST_F(MorvaneSDKTest, ButtonExposeOnTheTryOfferCarriesTheOfferAndTheQuestChestNoRaceId) {
    // Both calls below run with the same race state, so any difference between their records comes
    // from the arguments that name the scene and the button.
    Session().CompeRecord->playid = "1767225600dev";
    Session().CompeRecord->recommend_type = "摩托";
    Sdk().AdButtonExpose("结算试用弹窗", "试用摩托", "皮肤", "摩托", "1");
    const DcData& tryOffer = LastDc("ad_monetization_show");
    EXPECT_EQ(ValueOf(tryOffer, "recommend_type"), "摩托");
    EXPECT_EQ(ValueOf(tryOffer, "playid"), "1767225600dev");
    EXPECT_EQ(ValueOf(tryOffer, "ad_state"), "1");
    EXPECT_EQ(ValueOf(tryOffer, "sub_category"), "ad_button_expose");

    // The race still has its id and recommend_type at this point, yet the quest chest's record
    // must contain neither.
    Sdk().AdButtonExpose("任务", "领取任务宝箱", "宝箱", "任务宝箱", "1");
    const DcData& chest = LastDc("ad_monetization_show");
    EXPECT_FALSE(chest.ContainsKey("playid"));
    EXPECT_FALSE(chest.ContainsKey("recommend_type"));
    EXPECT_EQ(ValueOf(chest, "error_code"), "本地无缓存广告");
}

TEST_F(MorvaneSDKTest, ButtonClickOpensOneSessionAndLaterClicksDoNothing) {
    Tool();
    Sdk().AdButtonClick("复活", "复活弹窗", "复活", "复活", "1");
    // Copied by value, so that it can be compared with the SDK's field after the later clicks.
    const std::string session = Sdk().adVideo_session_id;
    // A session id is the clock's Unix seconds followed directly by the device id.
    EXPECT_EQ(session, "1767225600" + std::string(kDeviceId));
    EXPECT_EQ(Sdk().rewardNum, "1");
    const DcData& sent = LastDc("ad_monetization_show");
    EXPECT_EQ(ValueOf(sent, "sub_category"), "ad_button_click");
    EXPECT_EQ(ValueOf(sent, "error_code"), "本地无缓存广告");
    EXPECT_EQ(ValueOf(sent, "ad_session_id"), session);
    EXPECT_FALSE(Sdk().dicVideoData.ContainsKey("error_code"));  // sent, then dropped from the session
    // A click also goes out as one attribution event, apart from the record in the operations log.
    EXPECT_THAT(SentTokens(), ElementsAre(AnalyticsSettings::Get().adClickToken));

    // Moves the clock so that a newly made id would start with 1767225605 and could not pass for
    // the first one.
    tw.clock().Advance(5);
    // The open session makes this click a no-op: the id, the reward number "1" and both logs stay
    // as they were, although different arguments are passed.
    Sdk().AdButtonClick("结算", "三倍领取", "金币", "金币", "300");
    EXPECT_EQ(Sdk().adVideo_session_id, session);
    EXPECT_EQ(Sdk().rewardNum, "1");
    EXPECT_EQ(log().OperationsData().size(), 1u);
    EXPECT_EQ(log().AttributionEvents().size(), 1u);

    Sdk().adVideo_session_id.clear();  // the outcome closes the session
    // With the id empty again, the same click is accepted and makes an id from the current second.
    Sdk().AdButtonClick("结算", "三倍领取", "金币", "金币", "300");
    EXPECT_EQ(Sdk().adVideo_session_id, "1767225605" + std::string(kDeviceId));
    EXPECT_EQ(log().AttributionEvents().size(), 2u);
}

TEST_F(MorvaneSDKTest, SessionRecordStepsReplaceTheirCategories) {
    Session().CompeRecord->recommend_type = "骑手";
    // The record is changed in place from step to step, as the real session record is. The "old"
    // recommend_type is planted to show that the start step removes it instead of passing it on.
    DcData record{
        {"main_scene", "结算试用弹窗"}, {"ad_state", "1"}, {"recommend_type", "old"}, {"ad_source", "x"}};
    Sdk().DcAdCallBackEvent(record, "AdStartPlay");
    EXPECT_EQ(ValueOf(record, "sub_category"), "ad_start");
    EXPECT_FALSE(record.ContainsKey("recommend_type"));
    // Closing on the try-offer scene writes recommend_type from the race record, hence "骑手" and
    // not the old text. By now ad_state is gone as well.
    Sdk().DcAdCallBackEvent(record, "AdEndPlay");
    EXPECT_EQ(ValueOf(record, "sub_category"), "ad_close");
    EXPECT_EQ(ValueOf(record, "recommend_type"), "骑手");
    EXPECT_FALSE(record.ContainsKey("ad_state"));
    // The reward step takes away what the close step added, along with the ad_source that was
    // there from the start.
    Sdk().DcAdCallBackEvent(record, "AdRewardGet");
    EXPECT_EQ(ValueOf(record, "sub_category"), "get_reward");
    EXPECT_FALSE(record.ContainsKey("recommend_type"));
    EXPECT_FALSE(record.ContainsKey("ad_source"));
    // A step name that is not known leaves the record without a category, but the record is still
    // sent and counts towards the total below.
    Sdk().DcAdCallBackEvent(record, "Other");
    EXPECT_FALSE(record.ContainsKey("category"));

    // A close with no scene at all (no button was clicked) is a different scene.
    DcData bare;
    Sdk().DcAdCallBackEvent(bare, "AdEndPlay");
    EXPECT_FALSE(bare.ContainsKey("recommend_type"));
    // Four steps on the first record and one on the bare record make five.
    EXPECT_EQ(log().OperationsData().size(), 5u);
    EXPECT_EQ(ValueOf(log().OperationsData()[1]->data, "sub_category"), "ad_close");  // copies, as sent
}

TEST_F(MorvaneSDKTest, InterstitialRecordStartsWithItsSession) {
    // The session id has to be set before the call, which copies it into the new interstitial
    // record.
    Sdk().adInterstital_session_id = "s1";
    Sdk().InterstitialAdShowEvent("升级最高速度返回主界面", "升级");
    EXPECT_EQ(ValueOf(Sdk().dicInterstitialData, "ad_type"), "interstitial");
    EXPECT_EQ(ValueOf(Sdk().dicInterstitialData, "ad_session_id"), "s1");
    EXPECT_EQ(ValueOf(Sdk().dicInterstitialData, "main_scene"), "升级最高速度返回主界面");
    // The call only prepares the record; nothing reaches the log yet.
    EXPECT_TRUE(log().OperationsData().empty());
}

// ---------------------------------------------------------------- SDK lifecycle events

TEST_F(MorvaneSDKTest, SdkEventsFollowTheirRules) {
    Session().CompeRecord->playid = "race1";
    MorvaneSDK& sdk = Sdk();
    sdk.adVideo_session_id = "video1";
    sdk.adInterstital_session_id = "inter1";
    // Read before any event runs, because the sdk_load call at the end of the test replaces it.
    const std::string uniq = sdk.ad_session_uniq;
    // The clock does not move during the loop, so one expected id serves both sdk_is_adready rows.
    const std::string adreadyId = "1767225600" + std::string(kDeviceId);

    struct Case {
        const char* event;
        const char* adType;
        const char* sessionId;  // "ad_session_id", or "<absent>"
        const char* playid;
        const char* errorCode;
        const char* uniq;  // "ad_session_uniq"
    };
    // An empty session id means the key is present with no value, as for ad_request and
    // sdk_load_error. Interstitial rows have no playid even though the race has one. The "*"
    // stands for the SDK's current unique id, which is known only at run time.
    const Case cases[] = {
        {"ad_request", "reward_video", "", "race1", "<absent>", "*"},
        {"sdk_play_start", "reward_video", "video1", "race1", "<absent>", "<absent>"},
        {"sdk_play_error", "reward_video", "video1", "race1", "code:2002msg:broken", "<absent>"},
        {"sdk_load_error", "interstitial", "", "<absent>", "code:2002msg:broken", "<absent>"},
        {"sdk_show", "interstitial", "inter1", "<absent>", "<absent>", "<absent>"},
        {"sdk_is_adready", "interstitial", "<absent>", "<absent>", "<absent>", "<absent>"},
        {"sdk_is_adready", "reward_video", "video1", "race1", "<absent>", "<absent>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.adType);
        // Every row passes the code and message, so the rows expecting no error_code show that
        // other events ignore them. Where they are used, "2002" and "broken" join into
        // "code:2002msg:broken".
        sdk.SDKEvent(c.event, c.adType, nullptr, "2002", "broken", false);
        const DcData& r = LastDc("ad_monetization_show");
        EXPECT_EQ(ValueOf(r, "category"), "ad_load");
        EXPECT_EQ(ValueOf(r, "sub_category"), c.event);
        EXPECT_EQ(ValueOf(r, "ad_type"), c.adType);
        EXPECT_EQ(ValueOf(r, "ad_session_id"), c.sessionId);
        EXPECT_EQ(ValueOf(r, "playid"), c.playid);
        EXPECT_EQ(ValueOf(r, "error_code"), c.errorCode);
        EXPECT_EQ(ValueOf(r, "ad_session_uniq"), std::string(c.uniq) == "*" ? uniq : c.uniq);
        if (std::string(c.event) == "sdk_is_adready") {
            EXPECT_EQ(ValueOf(r, "is_adready_id"), adreadyId);
        }
    }
    // Each call with a null callback info logs this line once, so seven rows give seven.
    EXPECT_EQ(tw.log().Count("ATCallbackInfo为Null"), 7);

    tw.clock().Advance(30);
    // This call reports an empty session id and renews the unique id from the moved clock:
    // 1767225600 + 30 gives 1767225630.
    sdk.SDKEvent("sdk_load", "reward_video", nullptr, "", "", true);
    EXPECT_EQ(ValueOf(LastDc("ad_monetization_show"), "ad_session_id"), "");
    EXPECT_EQ(sdk.ad_session_uniq, "1767225630" + std::string(kDeviceId));  // for the next request
}

// The ad road sends the same events over and over; each sending is a record of its own moment,
// its keys in the builder's order, whatever the event's earlier sendings held (a race's id, an
// error's text, a longer level number).
TEST_F(MorvaneSDKTest, AnEventSentAgainCarriesItsOwnMomentsKeysInOrder) {
    MorvaneSDK& sdk = Sdk();
    sdk.adVideo_session_id = "video1";
    struct Send {
        const char* event;
        const char* adType;
        const char* playid;  // the race's id at the sending ("": none)
        int level;
        const char* message;
        std::vector<std::string> keys;
        const char* errorCode;  // "<absent>" when the record has none
    };
    const std::vector<std::string> withRace{"_user_id", "keyword_level", "gameversion", "playid",
                                            "_ac_type", "category",      "ad_type",     "sub_category"};
    // Takes the list by value, so adding a row's keys leaves withRace and noRace unchanged for the
    // other rows.
    auto Plus = [](std::vector<std::string> keys, std::initializer_list<const char*> more) {
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    std::vector<std::string> noRace = withRace;
    // Index 3 is "playid"; the remaining keys keep their order.
    noRace.erase(noRace.begin() + 3);
    // Neighbouring rows differ so that leftovers would show: the race id goes from "race1" to none
    // to "race2", the level from 7 to 1234 to 3, and the message from long to "x" to empty. An
    // empty message still gives an error_code, "code:2002msg:".
    const Send sends[] = {
        {"sdk_play_error", "reward_video", "race1", 7, "a long message from the network",
         Plus(withRace, {"error_code", "ad_session_id"}), "code:2002msg:a long message from the network"},
        {"sdk_play_error", "reward_video", "", 1234, "x", Plus(noRace, {"error_code", "ad_session_id"}),
         "code:2002msg:x"},
        {"sdk_play_error", "reward_video", "race2", 3, "", Plus(withRace, {"error_code", "ad_session_id"}),
         "code:2002msg:"},
        {"ad_request", "interstitial", "race2", 3, "", Plus(noRace, {"ad_session_id", "ad_session_uniq"}),
         "<absent>"},
        {"sdk_is_adready", "interstitial", "race2", 3, "", Plus(noRace, {"is_adready_id"}), "<absent>"},
        {"ad_request", "interstitial", "", 3, "", Plus(noRace, {"ad_session_id", "ad_session_uniq"}),
         "<absent>"},
    };
    for (const Send& send : sends) {
        SCOPED_TRACE(std::string(send.event) + " " + send.playid + " " + std::to_string(send.level));
        // Race id and level are set anew before each sending, since the record must reflect them
        // as they are at that moment.
        Session().CompeRecord->playid = send.playid;
        LoadingManager::CurrentLevel = send.level;
        sdk.SDKEvent(send.event, send.adType, nullptr, "2002", send.message, false);
        const DcData& r = LastDc("ad_monetization_show");
        EXPECT_EQ(Keys(r), send.keys);
        EXPECT_EQ(ValueOf(r, "keyword_level"), std::to_string(send.level));
        EXPECT_EQ(ValueOf(r, "error_code"), send.errorCode);
    }
    // What was sent before stays as it was sent.
    const DcData& first = log().OperationsData("ad_monetization_show").front()->data;
    // Later sendings of the same event had no race id or a shorter message, so these values
    // survive only if the logged record is separate from what is built afterwards.
    EXPECT_EQ(ValueOf(first, "playid"), "race1");
    EXPECT_EQ(ValueOf(first, "error_code"), "code:2002msg:a long message from the network");
}

}  // namespace
}  // namespace zandrove::testing
