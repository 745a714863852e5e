#pragma once
// The maker's SDK component of the main scene. This half builds the operations-data records (DC
// events): flat text-to-text records with a common header ("_user_id", "keyword_level",
// "gameversion", "playid"), an action type "_ac_type" and the keys of one event family. Features
// call the family builders directly (currency, items, ad scenes and ad buttons); the ad road keeps
// two long-lived records, one per ad session, which the session steps complete and send again.
//
// The ad road (MorvaneSDKAds.cpp), on the maker's channel only: one rewarded video and one
// interstitial kept loaded through the two ad managers (a load every 2 s and every 5 s while none
// is ready or in flight), shown on request, and the SDK's listener callbacks turned into main-thread
// steps that report the outcome to SDKTool.CallbackAd one frame and 0.2 s after the close. Every
// frame it raises ADEvent with whether a rewarded video is ready. On other channels it is created
// and initialises the SDK, and does nothing more.
//
// Every finished record goes to the sink DC (or OnDCWithNetworkName), which hands a copy to the
// world's AnalyticsLog. Building a record never interrupts the caller: missing counts count as 0
// and a missing scene counts as a different scene.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/services/AnalyticsValue.h"
#include "game/services/OrderedDictionary.h"
#include "platform/sdk/AdMediation.h"

namespace zandrove {

class ATCallbackListener;
class InterstitalCallback;

class MorvaneSDK : public engine::Behaviour {
    ZANDROVE_METHODS(MorvaneSDK, ZMETHOD(MorvaneSDK, loadVideoTest), ZMETHOD(MorvaneSDK, loadInterstitialAdTest),
                     ZMETHOD(MorvaneSDK, ShowLoadingAnimation))

  public:
    // The maker's own channel name, as CxInterface::ChannelName answers it.
    static constexpr std::string_view kMakerChannel = "morvane";
    // The "error_code" of the ad scene and button events when no rewarded ad can be shown.
    static constexpr std::string_view kNoCachedAd = "本地无缓存广告";

    // The first instance created; a later one does not replace it.
    static inline engine::WorldStatic<engine::Ref<MorvaneSDK>> Instance;

    // ---------------------------------------------------------------- ad-session values
    // The reward amount of the current rewarded-ad session.
    std::string rewardNum = "0";
    // Request correlation id: Unix seconds followed by the device's unique id; made on creation
    // and again after each "sdk_load".
    std::string ad_session_uniq;
    // The current rewarded-ad session, made at the first ad-button click after an outcome;
    // SDKTool.CallbackAd empties it.
    std::string adVideo_session_id;
    // The current interstitial session, made at an interstitial's show notice.
    std::string adInterstital_session_id;
    // The records of the current rewarded and interstitial sessions.
    DcData dicVideoData;
    DcData dicInterstitialData;
    // A rewarded video is ready, as last seen (the upgrade buttons offer an upgrade by ad on it).
    bool isReadyValue = false;

    // ---------------------------------------------------------------- ad road
    // The rewarded load every 2 s from the first frame; the interstitial's every 5 s from 15 s.
    static constexpr float kVideoLoadSeconds = 2.0f;
    static constexpr float kInterstitialLoadSeconds = 5.0f;
    static constexpr float kInterstitialFirstLoadSeconds = 15.0f;
    // The one reusable wait of the listener steps (0.2 s), and the overlay's time before an
    // interstitial shows behind it.
    static constexpr float w05f = 0.2f;
    static constexpr float kLoadingAnimationSeconds = 1.0f;

    bool InitState = false;
    // No rewarded / interstitial load is in flight.
    bool isLoadVideoEnd = true;
    bool isLoadInterstitalEnd = true;
    // A rewarded video / an interstitial is on screen.
    bool isShowing = false;
    bool isShowingInter = false;
    // Reset on each successful load; nothing counts failures, so loads retry without a back-off.
    int AdLoadContinuousCount = 0;
    int AdInterstitialLoadContinuousCount = 0;
    bool isInterstitialReadyValue = false;
    int screenWidth = 0;
    bool BannerIsShow = false;
    bool isShowVideoEnd = false;
    // Set when the load timers start (the maker's channel's first frame).
    bool isInitSuccess = false;
    std::string rewardNetworkName;
    std::string interNetworkName;
    // The last loadVideo call was skipped (a video ready, on screen or loading).
    bool isNetworkNotReachable = false;
    // The listeners: the interstitial's made at the start on the maker's channel, the rewarded's at
    // its first load; each handed to its ad manager at the first load of its kind.
    static inline engine::WorldStatic<std::shared_ptr<InterstitalCallback>> InterstitalCallbackListener;
    static inline engine::WorldStatic<bool> InterstitalListenerGiven{false};
    static inline engine::WorldStatic<std::shared_ptr<ATCallbackListener>> VideoCallbackListener;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // The rewarded ad's ready answer from the ad SDK.
    bool isReady();
    void cleanad();
    // Shows the rewarded video when one is ready; otherwise reports nothing back (the caller's
    // callback stays pending) and loads when the last load was skipped.
    void showVideo();
    void loadVideo();
    void loadVideoTest() { loadVideo(); }
    void loadInterstitialAdTest();
    engine::Routine loadInterstitialAd();
    // No interstitial ready, showing or loading.
    bool CanLoadInterstitial() const;
    // Shows the interstitial when one is ready (behind the overlay for 1 s while 插屏动画开关 is
    // 1); otherwise completes the interstitial gate at once and loads one.
    void showInterstitialAd();
    engine::Routine ShowLoadingAnimation();
    void initSuccess();
    void initFail(std::string_view msg);

    // The listeners' steps.
    void OnRewardedLoaded();
    void OnRewardedLoadFailed(std::string code, std::string msg);
    void OnRewardedShow();
    void OnRewardedPlayFailed(std::string code, std::string msg);
    void OnRewardedClose(bool rewarded);
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(std::string_view code, std::string_view msg);
    void OnInterstitialShow();
    void OnInterstitialPlayFailed();
    void OnInterstitialClose();

    // ---------------------------------------------------------------- records
    // Starts a record of `ac_type` in `extractmap` (a new record when none is given) with the
    // header. The self-sent types ("user_guid", "user_load", "lvl_up", "user_active",
    // "useraction_unknown_category", "data_9", "user_new") are sent at once and give none; the five
    // families ("ad_monetization_show", "currency_consume", "currency_obtain", "items_obtain",
    // "items_consume") get "_ac_type" and are returned for the builder to finish; any other type is
    // returned with the header alone.
    std::optional<DcData> initDcData(std::string_view ac_type, std::string_view step1 = {},
                                     std::string_view step2 = {}, std::optional<DcData> extractmap = {});
    // Adds "_ac_type" for the five families.
    DcData initElseDcData(DcData dicData, std::string_view ac_type);
    // Sends `dicData` with the extra map of "data_9" or "user_new" (made in a new map when none is
    // given).
    void customEvent(const DcData& dicData, std::string_view eventName,
                     std::optional<DcData> extractmap = {});

    // ---------------------------------------------------------------- currency and items
    // Callers report after spending: "before_num" is the balance + revenue.
    void currencyConsumeEvent(std::string_view category, std::string_view sub_category,
                              std::string_view currency, std::string_view goods_id,
                              std::string_view goods_name, std::string_view goods_type, std::string_view num,
                              std::string_view cost, std::string_view revenue);
    // Callers report after crediting: "before_num" is the balance − num.
    void currencyObtainEvent(std::string_view category, std::string_view sub_category,
                             std::string_view pay_type, std::string_view pay_value, std::string_view currency,
                             std::string_view num);
    void ItemsConsumeEvent(std::string_view category, std::string_view sub_category, int item_id,
                           std::string_view item_name, int num);
    void ItemsObtainEvent(std::string_view category, std::string_view sub_category, std::string_view pay_type,
                          std::string_view pay_value, int item_id, std::string_view item_name, int num);

    // ---------------------------------------------------------------- ad scenes and ad buttons
    void SceneExpose(std::span<const std::string> arr, std::string_view main_feature);
    // Note the order: the sub-feature comes first.
    void SceneExpose(std::string_view sub_feature, std::string_view main_feature);
    void SceneClick(std::string_view main_feature, std::string_view sub_feature);
    void AdButtonExpose(std::string_view main_scene, std::string_view sub_scene, std::string_view reward_type,
                        std::string_view reward_name, std::string_view reward_num);
    // Starts a rewarded-ad session; a click while one is open does nothing.
    void AdButtonClick(std::string_view main_scene, std::string_view sub_scene, std::string_view reward_type,
                       std::string_view reward_name, std::string_view reward_num);
    // Starts the interstitial's record; not sent by itself.
    void InterstitialAdShowEvent(std::string_view main_scene, std::string_view sub_scene);

    // The ad SDK's lifecycle event. `callbackInfo` is the SDK's callback information (none here).
    void SDKEvent(std::string_view eventName, std::string_view ad_type, const DcData* callbackInfo,
                  std::string_view code, std::string_view msg, bool isReady);

    // ---------------------------------------------------------------- finishers and sinks
    void DcSceneEvent(DcData& record, std::string_view eventName);
    void DcButtonEvent(DcData& record, std::string_view eventName);
    // Finishes a session record for one step of the ad ("AdStartPlay", "AdEndPlay", "AdRewardGet");
    // the record stays with the session.
    void DcAdCallBackEvent(DcData& record, std::string_view eventName);
    void DC(const DcData& dicData, const std::optional<DcData>& dicExtract = {});
    void OnDCWithNetworkName(const DcData& dicData, const std::optional<DcData>& dicExtract = {});

    // "0" when a rewarded ad can be shown on the maker's channel, else kNoCachedAd.
    std::string AvailabilityText();
    // Whole Unix seconds followed by the device's unique id: the form of every session id.
    static std::string NewSessionId();
    // The same, written into `out` (its storage kept).
    static void NewSessionId(std::string& out);
    // The text's whole number, 0 when it is not one.
    static int ReadCount(std::string_view text);

  private:
    // The ad road's flags as they are on creation.
    void ResetAdState();
    void WriteHeader(DcData& record);
    void WarmLoadRecords();
    // "recommend_type" for the try-offer page after a race, and no "playid" for the quest chest.
    void ApplyScene(DcData& record, std::string_view main_scene, std::string_view sub_scene);
    static std::string BundleStampText();

    // SDKEvent's records, by event name, for the rewarded video [0] and the interstitial [1].
    OrderedDictionary<DcData> sdkEventRecords_[2];
};

}  // namespace zandrove
