/*
 * Builds the analytics records for currency, items and ads and hands them to the analytics log. A
 * builder asks initDcData for a record with the common header, adds its own keys and passes it to
 * a finisher or straight to DC. A rewarded-ad click opens a session whose record stays in
 * dicVideoData for the later steps of the ad, while SDKEvent rewrites records it keeps per ad type
 * and event name. Awake comes first, since it makes the id that an ad request carries. Balances
 * and counts are read after the change, so the earlier value is worked out backwards.
 */
#include "game/services/MorvaneSDK.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/core/Singleton.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/time/Time.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/LoadingManager.h"
#include "game/race/GameManager.h"
#include "game/services/AdsRewardManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/CxInterface.h"
#include "game/services/SDKTool.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

constexpr std::string_view kAdFamily = "ad_monetization_show";
// For a type in this list initDcData gives back a record, which is why the builders below
// dereference its answer without a check. Taking a type out of the list would make its records go
// out without "_ac_type".
constexpr std::string_view kFamilies[] = {"ad_monetization_show", "currency_consume", "currency_obtain",
                                          "items_obtain", "items_consume"};
// The try-offer page after a race: its ad records carry the kind of offer shown.
constexpr std::string_view kTryOfferScene = "结算试用弹窗";
// The quest chest's ad button is not tied to a race.
constexpr std::string_view kQuestChestScene = "领取任务宝箱";

bool IsFamily(std::string_view ac_type) {
    for (std::string_view f : kFamilies)
        if (f == ac_type) return true;
    return false;
}

// Null without a race session or without its record, so each use checks first. The pointer is used
// at once and not kept.
const CompetitionRecord* RaceRecord() {
    GameManager* session = GameManager::instance.get().get();
    return session ? session->CompeRecord.get() : nullptr;
}

// The player's balance of coins or diamonds (0 without a player state); false for any other
// currency, whose records carry no balance.
bool Balance(std::string_view currency, int& out) {
    const GameData* data = GameData::Instance();
    if (currency == "coins") {
        out = data ? data->coins : 0;
        return true;
    }
    if (currency == "diamond") {
        out = data ? data->Diamond : 0;
        return true;
    }
    return false;
}

// Writes a whole number's decimal text into `out` (its storage kept).
void AssignNumber(std::string& out, int64_t value) {
    // The longest int64_t text is 20 characters, sign included, so to_chars has room for every
    // value. It writes no terminating null, hence the assignment by range.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.assign(digits, end);
}

// Writes a kept record anew, entry by entry, into the storage its entries already have; the
// entries it did not reach go when it is done.
class Refill {
  public:
    explicit Refill(DcData& record) : record_(record) {}
    // Cuts off what an earlier, longer writing left behind: a record that had 10 entries and now
    // gets 9 would otherwise still carry the old tenth.
    ~Refill() { record_.Truncate(written_); }
    Refill(const Refill&) = delete;
    Refill& operator=(const Refill&) = delete;
    std::string& operator()(std::string_view key) { return record_.RewriteAt(written_++, key); }

  private:
    DcData& record_;
    size_t written_ = 0;
};

// The common header, through `slot(key)`, which gives the value to write for a key. "playid"
// only when `withPlayid` (and a race has one).
template <class Slot>
void PutHeader(Slot&& slot, bool withPlayid) {
    slot("_user_id").assign(LoadingManager::userId.get());
    AssignNumber(slot("keyword_level"), LoadingManager::CurrentLevel.get());
    slot("gameversion") = CxInterface::AppVersionName();
    const CompetitionRecord* race = RaceRecord();
    if (withPlayid && race && !race->playid.empty()) slot("playid").assign(race->playid);
}

// Writes the texts in the order given.
void Put(DcData& record, std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    for (const auto& [key, value] : entries) record.Set(key, std::string(value));
}

void PutBeforeAfter(DcData& record, int before, int after) {
    // The temporary number texts last until the whole call ends, and Put copies them into the
    // record before that.
    Put(record, {{"before_num", std::to_string(before)}, {"after_num", std::to_string(after)}});
}

void SetCategory(DcData& record, std::string_view category, std::string_view sub_category) {
    Put(record, {{"category", category}, {"sub_category", sub_category}});
}

// "app_action" with the sub-category of the event's name; names without one add nothing.
void SetActionCategory(DcData& record, std::string_view eventName,
                       std::initializer_list<std::pair<std::string_view, std::string_view>> subCategories) {
    for (const auto& [name, sub] : subCategories)
        if (name == eventName) return SetCategory(record, "app_action", sub);
}

}  // namespace

void MorvaneSDK::Awake() {
    engine::KeepFirstInstanceQuietly(Instance, this);
    dicVideoData = DcData{};
    adVideo_session_id.clear();
    adInterstital_session_id.clear();
    ResetAdState();
    ad_session_uniq = NewSessionId();
    WarmLoadRecords();
    AdsRewardManager::Instance().PrepareData();
}

void MorvaneSDK::WarmLoadRecords() {
    // Loads come mid-race: their records are made now, with room for their keys and texts (a
    // user id, a session id), so that the first load of a race takes no new storage. Until its
    // first sending a record's entries are blank.
    constexpr std::string_view kLoadEvents[] = {"ad_request", "sdk_load", "sdk_load_error"};
    // The fullest of these records has 10 entries: four of the header, four of the event, the
    // session id, and either the request id or the error text. Twelve leaves two spare.
    constexpr size_t kEntries = 12, kTextRoom = 48;
    for (OrderedDictionary<DcData>& records : sdkEventRecords_)
        for (std::string_view name : kLoadEvents) {
            DcData& record = records[name];
            for (size_t i = record.size(); i < kEntries; ++i) record.RewriteAt(i, "").reserve(kTextRoom);
        }
}

std::string MorvaneSDK::NewSessionId() {
    std::string id;
    NewSessionId(id);
    return id;
}

void MorvaneSDK::NewSessionId(std::string& out) {
    // Whole seconds, rounded half to even as the clock's double is.
    double seconds = std::nearbyint(engine::Time::clock().UnixSecondsPrecise());
    AssignNumber(out, static_cast<int64_t>(seconds));
    // AssignNumber has replaced the old text, so the device id must be appended after it. With
    // 1001.5 s on the clock the id begins with 1002; ids made in the same rounded second are
    // equal.
    out.append(platform::Device::Current().deviceUniqueIdentifier());
}

int MorvaneSDK::ReadCount(std::string_view text) {
    int value = 0;
    // A failed parse gives 0 whatever it left in value, so an amount that is not a number makes
    // before_num equal to after_num.
    return engine::TryParseInt(text, value) ? value : 0;
}

std::string MorvaneSDK::AvailabilityText() {
    if (CxInterface::ChannelName() == kMakerChannel && isReady()) return "0";
    return std::string(kNoCachedAd);
}

// ---------------------------------------------------------------- records

void MorvaneSDK::WriteHeader(DcData& record) {
    // A "playid" already in a map the caller passed in is kept; the other header keys are
    // overwritten with the present values.
    PutHeader([&record](std::string_view key) -> std::string& { return record[key]; },
              !record.ContainsKey("playid"));
}

std::string MorvaneSDK::BundleStampText() {
    float stamp = 0.0f;
    if (const GameConfig* config = GameConfig::instance.get().get()) stamp = config->Bundle时间戳;
    // D8 pads with zeros to at least eight digits: a stamp of 1234567 gives "01234567", and
    // without a config the text is "00000000".
    return engine::ToString(static_cast<int64_t>(std::nearbyint(stamp)), "D8");
}

std::optional<DcData> MorvaneSDK::initDcData(std::string_view ac_type, std::string_view step1,
                                             std::string_view step2, std::optional<DcData> extractmap) {
    if (ac_type == "user_guid") {
        const GameManager* session = GameManager::instance.get().get();
        // While isReapeatTutorial is set, guide steps are dropped before a record is built; the
        // caller gets the same empty answer as after a sending.
        if (session && session->isReapeatTutorial) return std::nullopt;
    }
    // A map handed in becomes the record itself, so its own entries go out together with the
    // header and the type's keys.
    DcData record = extractmap ? std::move(*extractmap) : DcData{};
    WriteHeader(record);

    if (ac_type == "user_guid") {
        record.Set("_ac_type", "user_guid");
        record.Set("step", std::string(step1));
        record.Set("guide_state", std::string(step2));
    } else if (ac_type == "user_load") {
        record.Set("_ac_type", "user_load");
        record.Set("step", std::string(step1));
    } else if (ac_type == "lvl_up") {
        record.Set("_ac_type", "lvl_up");
        record.Set("lv1", std::string(step1));
        record.Set("lv2", std::string(step2));
    } else if (ac_type == "user_active" || ac_type == "useraction_unknown_category") {
        record.Set("_ac_type", std::string(ac_type));
    } else if (ac_type == "data_9" || ac_type == "user_new") {
        record.Set("_ac_type", std::string(ac_type));
        // customEvent sends the record with its extra map, so this branch returns before the DC
        // call at the end, which would send it a second time.
        customEvent(record, ac_type);
        return std::nullopt;
    } else if (IsFamily(ac_type)) {
        return initElseDcData(std::move(record), ac_type);
    } else {
        return record;
    }
    DC(record);
    return std::nullopt;
}

DcData MorvaneSDK::initElseDcData(DcData dicData, std::string_view ac_type) {
    if (IsFamily(ac_type)) dicData.Set("_ac_type", std::string(ac_type));
    return dicData;
}

void MorvaneSDK::customEvent(const DcData& dicData, std::string_view eventName,
                             std::optional<DcData> extractmap) {
    // The extra values travel in a separate map beside the record and are not merged into it here.
    // A name other than the two below sends the extra map as given, or an empty one.
    DcData extra = extractmap ? std::move(*extractmap) : DcData{};
    if (eventName == "data_9") {
        const GameData* data = GameData::Instance();
        int diamond = data ? data->Diamond : 0;
        int coins = data ? data->coins : 0;
        // With 5 diamonds and 120 coins the text is "diamond=5_coin=120"; without a player state
        // both are 0.
        extra.Set("currency", "diamond=" + std::to_string(diamond) + "_coin=" + std::to_string(coins));
    } else if (eventName == "user_new") {
        std::string group = platform::PlayerPrefs::GetString("abTest", "");
        extra.Set("configName", group.empty() ? std::string("local") : group);
        std::string stamp = BundleStampText();
        extra.Set("exp_info_id", "readTime_2020" + stamp);
        engine::Debug::Log("Bundle上传时间戳2020" + stamp);
    }
    DC(dicData, extra);
}

// ---------------------------------------------------------------- currency and items

void MorvaneSDK::currencyConsumeEvent(std::string_view category, std::string_view sub_category,
                                      std::string_view currency, std::string_view goods_id,
                                      std::string_view goods_name, std::string_view goods_type,
                                      std::string_view num, std::string_view cost, std::string_view revenue) {
    DcData record = *initDcData("currency_consume");
    // The revenue text goes in under two keys, "revenue_cost" and "all_cost"; cost has its own key
    // and does not enter the balance sum.
    Put(record, {{"category", category},
                 {"sub_category", sub_category},
                 {"currency", currency},
                 {"goods_id", goods_id},
                 {"goods_name", goods_name},
                 {"goods_type", goods_type},
                 {"num", num},
                 {"cost", cost},
                 {"revenue_cost", revenue},
                 {"all_cost", revenue}});
    int balance = 0;
    // The amount is already spent: with 70 coins left and a revenue of 30, before_num is 100 and
    // after_num 70. For a currency other than coins and diamonds both keys stay out.
    if (Balance(currency, balance)) PutBeforeAfter(record, balance + ReadCount(revenue), balance);
    DC(record);
}

void MorvaneSDK::currencyObtainEvent(std::string_view category, std::string_view sub_category,
                                     std::string_view pay_type, std::string_view pay_value,
                                     std::string_view currency, std::string_view num) {
    DcData record = *initDcData("currency_obtain");
    Put(record, {{"category", category},
                 {"sub_category", sub_category},
                 {"pay_type", pay_type},
                 {"pay_value", pay_value},
                 {"currency", currency},
                 {"num", num}});
    int balance = 0;
    // Here the amount is already credited: a balance of 120 after gaining 50 gives before_num 70
    // and after_num 120.
    if (Balance(currency, balance)) PutBeforeAfter(record, balance - ReadCount(num), balance);
    DC(record);
}

void MorvaneSDK::ItemsConsumeEvent(std::string_view category, std::string_view sub_category, int item_id,
                                   std::string_view item_name, int num) {
    DcData record = *initDcData("items_consume");
    Put(record, {{"category", category},
                 {"sub_category", sub_category},
                 {"item_id", std::to_string(item_id)},
                 {"item_name", item_name},
                 {"num", std::to_string(num)}});
    // An item with no entry counts as 0 left, so using up one of it gives before_num 1 and
    // after_num 0.
    int count = 0;
    if (const GameData* data = GameData::Instance()) data->HaveCarports.TryGetValue(item_id, count);
    PutBeforeAfter(record, count + num, count);
    DC(record);
}

void MorvaneSDK::ItemsObtainEvent(std::string_view category, std::string_view sub_category,
                                  std::string_view pay_type, std::string_view pay_value, int item_id,
                                  std::string_view item_name, int num) {
    DcData record = *initDcData("items_obtain");
    Put(record, {{"category", category},
                 {"sub_category", sub_category},
                 {"pay_type", pay_type},
                 {"pay_value", pay_value},
                 {"item_id", std::to_string(item_id)},
                 {"item_name", item_name},
                 {"num", std::to_string(num)}});
    // Callers report after adding the prop, so it is in the counts; a report for anything else is
    // a caller's mistake and is not sent.
    const GameData* data = GameData::Instance();
    const int* count = data ? data->HaveCarports.Find(item_id) : nullptr;
    // Counting a missing item as 0, as the consume record does, would make before_num negative
    // here.
    if (!count) {
        engine::Debug::LogError(
            "ItemsObtainEvent Exception : " +
            (data ? "The given key '" + std::to_string(item_id) + "' was not present in the dictionary."
                  : std::string("GameData is not loaded.")));
        return;
    }
    PutBeforeAfter(record, *count - num, *count);
    DC(record);
}

// ---------------------------------------------------------------- ad scenes and ad buttons

void MorvaneSDK::SceneExpose(std::span<const std::string> arr, std::string_view main_feature) {
    for (const std::string& sub_feature : arr) SceneExpose(sub_feature, main_feature);
}

void MorvaneSDK::SceneExpose(std::string_view sub_feature, std::string_view main_feature) {
    DcData record = *initDcData(kAdFamily);
    Put(record, {{"main_feature", main_feature}, {"sub_feature", sub_feature}});
    DcSceneEvent(record, "AdSceneExpose");
}

// Takes the main feature first, the reverse of the single SceneExpose. The click also records in
// error_code whether a rewarded ad could be shown at that moment, which the exposure does not.
void MorvaneSDK::SceneClick(std::string_view main_feature, std::string_view sub_feature) {
    DcData record = *initDcData(kAdFamily);
    Put(record,
        {{"main_feature", main_feature}, {"sub_feature", sub_feature}, {"error_code", AvailabilityText()}});
    DcSceneEvent(record, "AdSceneClick");
}

// Must run after initDcData, which writes the "playid" that is taken out again here for the quest
// chest. Without a race record the try-offer page gets no "recommend_type".
void MorvaneSDK::ApplyScene(DcData& record, std::string_view main_scene, std::string_view sub_scene) {
    if (main_scene == kTryOfferScene)
        if (const CompetitionRecord* race = RaceRecord()) record.Set("recommend_type", race->recommend_type);
    if (sub_scene == kQuestChestScene) record.Remove("playid");
}

void MorvaneSDK::AdButtonExpose(std::string_view main_scene, std::string_view sub_scene,
                                std::string_view reward_type, std::string_view reward_name,
                                std::string_view reward_num) {
    // A local record: showing a button neither opens nor changes an ad session.
    DcData record = *initDcData(kAdFamily);
    Put(record, {{"main_scene", main_scene},
                 {"sub_scene", sub_scene},
                 {"ad_state", "1"},
                 {"reward_type", reward_type},
                 {"reward_name", reward_name},
                 {"reward_num", reward_num}});
    ApplyScene(record, main_scene, sub_scene);
    record.Set("error_code", AvailabilityText());
    DcButtonEvent(record, "AdButtonExpose");
}

void MorvaneSDK::AdButtonClick(std::string_view main_scene, std::string_view sub_scene,
                               std::string_view reward_type, std::string_view reward_name,
                               std::string_view reward_num) {
    // A non-empty id marks the session as open. Returning here keeps a second click from
    // overwriting the record that the running ad still completes.
    if (!adVideo_session_id.empty()) return;
    adVideo_session_id = NewSessionId();
    dicVideoData = *initDcData(kAdFamily);
    Put(dicVideoData, {{"main_scene", main_scene},
                       {"sub_scene", sub_scene},
                       {"reward_type", reward_type},
                       {"reward_name", reward_name},
                       {"ad_state", "1"}});
    rewardNum = std::string(reward_num);
    ApplyScene(dicVideoData, main_scene, sub_scene);
    dicVideoData.Set("error_code", AvailabilityText());
    dicVideoData.Set("reward_num", std::string(reward_num));
    dicVideoData.Set("ad_session_id", adVideo_session_id);
    DcButtonEvent(dicVideoData, "AdButtonClick");
    SDKTool::adClick();
    // The availability belongs to the click alone. The record lives on, and the later steps would
    // otherwise send the key again.
    dicVideoData.Remove("error_code");
}

void MorvaneSDK::InterstitialAdShowEvent(std::string_view main_scene, std::string_view sub_scene) {
    dicInterstitialData = *initDcData(kAdFamily);
    // The record copies the session id as it stands now, so a new id has to be made before this
    // call to reach it.
    Put(dicInterstitialData, {{"main_scene", main_scene},
                              {"sub_scene", sub_scene},
                              {"ad_type", "interstitial"},
                              {"ad_session_id", adInterstital_session_id}});
}

void MorvaneSDK::SDKEvent(std::string_view eventName, std::string_view ad_type, const DcData* callbackInfo,
                          std::string_view code, std::string_view msg, bool /*isReady*/) {
    const bool interstitial = ad_type == "interstitial";
    // Each event keeps its record and refills it: the ad road sends these during races.
    DcData& record = sdkEventRecords_[interstitial ? 1 : 0][eventName];
    {
        // The enclosing braces end the refill before DC is called, so leftover entries are gone by
        // the time the record is sent.
        Refill slot(record);
        // An interstitial's records carry no "playid".
        PutHeader(slot, !interstitial);
        slot("_ac_type").assign(kAdFamily);
        slot("category").assign("ad_load");
        slot("ad_type").assign(ad_type);
        slot("sub_category").assign(eventName);
        // The SDK's callback information would be read here; it carries nothing this record keeps.
        if (!callbackInfo) engine::Debug::Log("ATCallbackInfo为Null");
        // Every event name containing "error" gets this text: code 7 with the message timeout
        // becomes "code:7msg:timeout".
        if (eventName.find("error") != std::string_view::npos)
            slot("error_code").assign("code:").append(code).append("msg:").append(msg);

        // A request and a load's outcome carry the session's key with no value; the interstitial's
        // ready check carries none.
        const bool emptySession = eventName == "ad_request" || eventName == "sdk_load" || eventName == "sdk_load_error";
        // An ad type that is neither of the two gets no session key at all.
        if (ad_type == "reward_video")
            slot("ad_session_id").assign(emptySession ? std::string_view() : std::string_view(adVideo_session_id));
        else if (interstitial && eventName != "sdk_is_adready")
            slot("ad_session_id")
                .assign(emptySession ? std::string_view() : std::string_view(adInterstital_session_id));

        if (eventName == "ad_request") {
            // Both ad types share this one id. A successful load replaces it and a failed one does
            // not, so a retry's request carries the same id unless another load succeeds in
            // between.
            slot("ad_session_uniq").assign(ad_session_uniq);
        } else if (eventName == "sdk_load") {
            NewSessionId(ad_session_uniq);  // for the next request
        } else if (eventName == "sdk_is_adready") {
            NewSessionId(slot("is_adready_id"));
        }
    }
    DC(record);
}

// ---------------------------------------------------------------- finishers and sinks

void MorvaneSDK::DcSceneEvent(DcData& record, std::string_view eventName) {
    // The event name only picks the sub-category and is not written into the record; a name
    // outside the list adds no category.
    SetActionCategory(record, eventName,
                      {{"AdSceneExpose", "ad_feature_expose"}, {"AdSceneClick", "ad_feature_click"}});
    DC(record);
}

void MorvaneSDK::DcButtonEvent(DcData& record, std::string_view eventName) {
    // After a click the two category keys stay in the session's record until DcAdCallBackEvent
    // takes them out.
    SetActionCategory(record, eventName,
                      {{"AdButtonExpose", "ad_button_expose"}, {"AdButtonClick", "ad_button_click"}});
    DC(record);
}

void MorvaneSDK::DcAdCallBackEvent(DcData& record, std::string_view eventName) {
    // The record still has the pair from the click or the last step. Removing it first means that
    // a name not handled below is sent without a category instead of with a stale one.
    record.Remove("category");
    record.Remove("sub_category");
    // The changes outlast this sending, since the record stays with the session: a key removed at
    // one step is missing from the next unless it is set again, as "recommend_type" can be at the
    // close.
    if (eventName == "AdStartPlay") {
        SetCategory(record, "app_action", "ad_start");
        record.Remove("recommend_type");
    } else if (eventName == "AdEndPlay") {
        SetCategory(record, "app_action", "ad_close");
        const std::string* scene = record.Find("main_scene");
        const CompetitionRecord* race = RaceRecord();
        if (scene && *scene == kTryOfferScene && race) record.Set("recommend_type", race->recommend_type);
        record.Remove("ad_state");
    } else if (eventName == "AdRewardGet") {
        SetCategory(record, "app_action", "get_reward");
        record.Remove("ad_source");
        record.Remove("recommend_type");
    }
    DC(record);
}

// The log gets a pointer to the extra map when one was given and null otherwise. The map is only
// borrowed: it belongs to the caller and may be a temporary that ends with the call.
void MorvaneSDK::DC(const DcData& dicData, const std::optional<DcData>& dicExtract) {
    AnalyticsLog::SendOperationsData("DC", dicData, dicExtract ? &*dicExtract : nullptr);
}

void MorvaneSDK::OnDCWithNetworkName(const DcData& dicData, const std::optional<DcData>& dicExtract) {
    AnalyticsLog::SendOperationsData("OnDCWithNetworkName", dicData, dicExtract ? &*dicExtract : nullptr);
}

}  // namespace zandrove
