// MorvaneSDK's ad road: loading and showing rewarded videos and interstitials through the ad
// managers, and the listener steps that report back.

#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "engine/routine/Routine.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/AdCallbackListeners.h"
#include "game/services/AdsRewardManager.h"
#include "game/services/CxInterface.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

constexpr const char* kReward = "reward_video";
constexpr const char* kInterstitial = "interstitial";
// What each load asks the SDK for, made once.
const platform::sdk::AdExtras kRewardExtras{{"age", "22"}, {"sex", "lady"}, {"rv", "1"}};
const platform::sdk::AdExtras kInterstitialExtras{{"age", "22"}, {"sex", "lady"}, {"interstitial", "3"}};

// The ad type of the interstitial's completed event, by the scene that asked for it.
const char* InterstitialAdType(std::string_view eventName) {
    if (eventName == "升级最高速度返回主界面") return "upgrade_InterstitialAds";
    if (eventName == "装扮主界面") return "garage_InterstitialAds";
    if (eventName == "商店返回主界面") return "shop_InterstitialAds";
    return "result_InterstitialAds";
}

// True only when a config exists and its switch is exactly 1. Without a config the interstitial is
// shown directly, with no overlay.
bool InterstitialBehindOverlay() {
    const GameConfig* config = GameConfig::instance.get().get();
    return config && config->插屏动画开关 == 1;
}

}  // namespace

// The two load-end flags start true because they mean "no load is in flight". Left false, they
// would make loadVideo and CanLoadInterstitial refuse the very first request.
void MorvaneSDK::ResetAdState() {
    isNetworkNotReachable = isInitSuccess = isShowing = isShowingInter = false;
    isReadyValue = isInterstitialReadyValue = false;
    AdLoadContinuousCount = AdInterstitialLoadContinuousCount = 0;
    isLoadVideoEnd = isLoadInterstitalEnd = true;
}

void MorvaneSDK::Start() {
    // On other channels nothing below runs: no manager is initialised, no load timer starts and
    // isInitSuccess is not set here, so OnApplicationPause has nothing to do.
    if (CxInterface::ChannelName() != kMakerChannel) return;
    screenWidth = engine::Screen::width();
    BannerIsShow = false;
    // Both managers are initialised before initSuccess starts the timers, since the rewarded one
    // starts with no delay.
    AdsInterstitialManager::Instance().Init();
    AdsRewardManager::Instance().Init();
    // Made now, handed to the SDK at the first load (which comes mid-race).
    if (!InterstitalCallbackListener.get()) InterstitalCallbackListener = std::make_shared<InterstitalCallback>();
    initSuccess();
}

void MorvaneSDK::initSuccess() {
    InvokeRepeating("loadInterstitialAdTest", kInterstitialFirstLoadSeconds, kInterstitialLoadSeconds);
    InvokeRepeating("loadVideoTest", 0.0f, kVideoLoadSeconds);
    isInitSuccess = true;
    engine::Debug::Log("MV.Tavo.Developer Develop callback SDK initSuccess");
}

void MorvaneSDK::initFail(std::string_view msg) {
    engine::Debug::Log("MV.Tavo.Developer callback SDK initFail:" + std::string(msg));
}

// Listeners get the cached flag on every update, not only when it changes, and the ad manager is
// not asked here. A change of isReadyValue therefore reaches them with the next update.
void MorvaneSDK::Update() {
    if (EventManager* hub = EventManager::Instance.get().get()) hub->ADEvent.Invoke(isReadyValue);
}

// Runs the same way for leaving and for returning, as the argument is ignored. It only lowers the
// flags: an ad that is no longer available stops counting as ready, which also lets the load
// guards pass again. Raising a flag is left to the load callbacks.
void MorvaneSDK::OnApplicationPause(bool /*paused*/) {
    if (!isInitSuccess) return;
    if (!isReady()) isReadyValue = false;
    if (!AdsInterstitialManager::Instance().hasInterstitialAdReady()) isInterstitialReadyValue = false;
}

bool MorvaneSDK::isReady() { return AdsRewardManager::Instance().hasAdReady(); }

void MorvaneSDK::cleanad() { AdsRewardManager::Instance().cleanAd(); }

// ---------------------------------------------------------------- rewarded

void MorvaneSDK::loadVideo() {
    // A load starts only when none is in flight, no ad is held ready and no video is playing. A
    // refused call is remembered in isNetworkNotReachable, which showVideo reads to decide whether
    // to try again.
    if (!isLoadVideoEnd || isReadyValue || isShowing) {
        isNetworkNotReachable = true;
        return;
    }
    isLoadVideoEnd = false;
    isNetworkNotReachable = false;
    // The reference points into VideoCallbackListener itself, so the assignment below stores the
    // listener there. Later loads find it set and skip both the registration and addsetting.
    std::shared_ptr<ATCallbackListener>& listener = VideoCallbackListener.get();
    if (!listener) {
        listener = std::make_shared<ATCallbackListener>();
        AdsRewardManager::Instance().setListener(listener);
        AdsRewardManager::Instance().addsetting();
    }
    rewardNetworkName.clear();
    SDKEvent("ad_request", kReward, nullptr, "", "", isReadyValue);
    AdsRewardManager::Instance().loadVideoAd(kRewardExtras);
}

void MorvaneSDK::showVideo() {
    // Asks the manager directly instead of using isReadyValue, which may be out of date. The
    // outcome of the show arrives later through the OnRewarded steps.
    if (isReady()) {
        AdsRewardManager::Instance().showAd();
        SDKEvent("sdk_is_adready", kReward, nullptr, "", "", true);
        return;
    }
    SDKEvent("sdk_is_adready", kReward, nullptr, "", "", false);
    // A new load is requested only if an earlier loadVideo call was refused. loadVideo then
    // applies its guard again, so this call can be refused too.
    if (isNetworkNotReachable) loadVideo();
}

void MorvaneSDK::OnRewardedLoaded() {
    AdLoadContinuousCount = 0;
    SDKEvent("sdk_load", kReward, nullptr, "", "", isReadyValue);
    // The lambda captures nothing and takes self as a parameter on purpose. Parameters are copied
    // into the coroutine's frame, while captures belong to the temporary lambda, which is gone
    // once this statement ends and before the routine resumes. The other routines here follow the
    // same pattern.
    StartCoroutine([](MorvaneSDK* self) -> engine::Routine {
        co_await engine::NextFrame();
        self->isReadyValue = self->isReady();
        engine::Debug::Log(std::string("MV.Tavo.Rewarded 广告已准备好") + (self->isReadyValue ? "True" : "False"));
        // Set last, so loadVideo keeps refusing until isReadyValue holds the result of this load.
        self->isLoadVideoEnd = true;
    }(this));
}

void MorvaneSDK::OnRewardedLoadFailed(std::string code, std::string msg) {
    // The strings are moved into the routine's own parameters because they are read after the
    // wait, when the arguments of the callback no longer exist.
    StartCoroutine([](MorvaneSDK* self, std::string code, std::string msg) -> engine::Routine {
        co_await engine::WaitForSeconds(w05f);
        self->isReadyValue = self->isReady();
        engine::Debug::Log(std::string("广告未准备好") + (self->isReadyValue ? "True" : "False"));
        FEventSDK::LogEvent("ad_load_error", "message", msg);
        self->SDKEvent("sdk_load_error", kReward, nullptr, code, msg, self->isReadyValue);
        self->isLoadVideoEnd = true;
    }(this, std::move(code), std::move(msg)));
}

void MorvaneSDK::OnRewardedShow() {
    isShowing = true;
    // Cleared before the event below, so the start of play is reported with no ad ready. From here
    // until close or play failure, isShowing is what keeps loadVideo from starting another
    // request.
    isReadyValue = false;
    dicVideoData.Set("ad_type", kReward);
    SDKEvent("sdk_play_start", kReward, nullptr, "", "", isReadyValue);
    DcAdCallBackEvent(dicVideoData, "AdStartPlay");
    engine::Debug::Log("MV.Tavo.Rewarded onRewardedVideoAdPlayStart------");
}

void MorvaneSDK::OnRewardedPlayFailed(std::string code, std::string msg) {
    StartCoroutine([](MorvaneSDK* self, std::string code, std::string msg) -> engine::Routine {
        co_await engine::WaitForSeconds(w05f);
        self->isShowing = false;
        if (SDKTool* tool = SDKTool::Instance.get().get()) tool->CallbackAd("false");
        self->SDKEvent("sdk_play_error", kReward, nullptr, code, msg, self->isReadyValue);
    }(this, std::move(code), std::move(msg)));
}

void MorvaneSDK::OnRewardedClose(bool rewarded) {
    StartCoroutine([](MorvaneSDK* self, bool rewarded) -> engine::Routine {
        co_await engine::NextFrame();
        // Must come before the loadVideo call at the end, which refuses while isShowing is true.
        self->isShowing = false;
        self->SDKEvent("sdk_close", kReward, nullptr, "", "", self->isReadyValue);
        co_await engine::WaitForSeconds(w05f);
        // The result goes into the same record that OnRewardedShow filled with ad_type. A rewarded
        // close writes ad_result 1 and error_code 0; a close without reward writes 0 and 2.
        self->dicVideoData.Set("ad_result", rewarded ? "1" : "0");
        self->dicVideoData.Set("error_code", rewarded ? "0" : "2");
        self->DcAdCallBackEvent(self->dicVideoData, "AdEndPlay");
        if (rewarded) self->SDKEvent("sdk_reward", kReward, nullptr, "", "", self->isReadyValue);
        if (SDKTool* tool = SDKTool::Instance.get().get()) tool->CallbackAd(rewarded ? "true" : "false");
        // The finished ad is cleaned before the next one is requested, so the cleanup cannot hit
        // the new request.
        self->cleanad();
        self->loadVideo();
        self->isShowVideoEnd = false;
    }(this, rewarded));
}

// ---------------------------------------------------------------- interstitial

bool MorvaneSDK::CanLoadInterstitial() const {
    return !isInterstitialReadyValue && !isShowingInter && isLoadInterstitalEnd;
}

// With nothing to load the routine would only wait a frame: the 5-s tick starts it only when it
// loads, so that a steady frame allocates nothing.
void MorvaneSDK::loadInterstitialAdTest() {
    if (CanLoadInterstitial()) StartCoroutine(loadInterstitialAd());
}

engine::Routine MorvaneSDK::loadInterstitialAd() {
    // Tested again because showInterstitialAd starts this routine without checking first; a second
    // load while one is in flight would otherwise go out.
    if (CanLoadInterstitial()) {
        isLoadInterstitalEnd = false;
        std::shared_ptr<InterstitalCallback>& listener = InterstitalCallbackListener.get();
        // Start normally makes the listener already; this covers a load that comes without it. The
        // separate given flag is needed because an existing listener does not mean the manager has
        // received it.
        if (!listener) listener = std::make_shared<InterstitalCallback>();
        if (!InterstitalListenerGiven.get()) {
            AdsInterstitialManager::Instance().setListener(listener);
            InterstitalListenerGiven = true;
        }
        SDKEvent("ad_request", kInterstitial, nullptr, "", "", isInterstitialReadyValue);
        AdsInterstitialManager::Instance().loadInterstitialAd(kInterstitialExtras);
    }
    co_await engine::NextFrame();
}

void MorvaneSDK::showInterstitialAd() {
    if (AdsInterstitialManager::Instance().hasInterstitialAdReady()) {
        SDKTool* tool = SDKTool::Instance.get().get();
        // The timer is stopped for the time of the ad. OnInterstitialClose starts it again and
        // sets interstitalPlayInterval back to 0.
        if (tool && tool->IsInvoking("timer")) tool->CancelInvoke("timer");
        if (InterstitialBehindOverlay()) {
            if (tool) tool->ShowLoadingAdMessage();
            // The overlay path shows the ad only after kLoadingAnimationSeconds, so the readiness
            // events below go out before the ad is requested.
            StartCoroutine("ShowLoadingAnimation");
        } else {
            AdsInterstitialManager::Instance().showInterstitialAd();
        }
        FEventSDK::LogEvent("interstitialAd", "isReady", true);
        SDKEvent("sdk_is_adready", kInterstitial, nullptr, "", "", true);
        return;
    }
    // With no ad to show, the gate is completed at once. The same call is made on a failed load, a
    // failed play and a close.
    SDKTool::CompleteInterstitialGate();
    FEventSDK::LogEvent("interstitialAd", "isReady", false);
    SDKEvent("sdk_is_adready", kInterstitial, nullptr, "", "", false);
    StartCoroutine(loadInterstitialAd());
}

engine::Routine MorvaneSDK::ShowLoadingAnimation() {
    co_await engine::WaitForSeconds(kLoadingAnimationSeconds);
    AdsInterstitialManager::Instance().showInterstitialAd();
}

void MorvaneSDK::OnInterstitialLoaded() {
    StartCoroutine([](MorvaneSDK* self) -> engine::Routine {
        co_await engine::NextFrame();
        self->AdInterstitialLoadContinuousCount = 0;
        // Refreshed before the event so that sdk_load reports the manager's present answer, and
        // before isLoadInterstitalEnd reopens the load guard.
        self->isInterstitialReadyValue = AdsInterstitialManager::Instance().hasInterstitialAdReady();
        self->SDKEvent("sdk_load", kInterstitial, nullptr, "", "", self->isInterstitialReadyValue);
        self->isLoadInterstitalEnd = true;
    }(this));
}

// Nothing here waits, so the views are read while the caller's text still exists. Adding a wait
// would need owned strings, as in OnRewardedLoadFailed.
void MorvaneSDK::OnInterstitialLoadFailed(std::string_view code, std::string_view msg) {
    SDKTool::CompleteInterstitialGate();
    isInterstitialReadyValue = AdsInterstitialManager::Instance().hasInterstitialAdReady();
    SDKEvent("sdk_load_error", kInterstitial, nullptr, code, msg, isInterstitialReadyValue);
    isLoadInterstitalEnd = true;
}

void MorvaneSDK::OnInterstitialShow() {
    if (SDKTool* tool = SDKTool::Instance.get().get()) tool->DestroyMessage();
    isInterstitialReadyValue = false;
    // A repeated show callback for the same ad keeps its session id. A new id is made only after a
    // close or play failure has cleared isShowingInter.
    if (!isShowingInter) {
        isShowingInter = true;
        adInterstital_session_id = NewSessionId();
    }
    UIManager* ui = UIManager::m_Instance.get().get();
    const std::string eventName = ui ? ui->interstitalEventName : std::string();
    InterstitialAdShowEvent(eventName, ui ? ui->sub_scene : std::string());
    SDKEvent("sdk_show", kInterstitial, nullptr, "", "", isInterstitialReadyValue);
    DcAdCallBackEvent(dicInterstitialData, "AdStartPlay");
    FEventSDK::LogADCompletedEvent(InterstitialAdType(eventName));
}

void MorvaneSDK::OnInterstitialPlayFailed() {
    SDKTool::CompleteInterstitialGate();
    isShowingInter = false;
    // An overlay opened for this interstitial would otherwise stay over the menu with its mask.
    if (SDKTool* tool = SDKTool::Instance.get().get()) tool->DestroyMessage();
    SDKEvent("sdk_play_error", kInterstitial, nullptr, "0000", "InterstitialAdFailedToShow",
             isInterstitialReadyValue);
}

void MorvaneSDK::OnInterstitialClose() {
    StartCoroutine([](MorvaneSDK* self) -> engine::Routine {
        co_await engine::NextFrame();
        self->SDKEvent("sdk_close", kInterstitial, nullptr, "", "", self->isInterstitialReadyValue);
        co_await engine::WaitForSeconds(w05f);
        // Unlike a rewarded video, an interstitial has no reward to miss, so a close is recorded
        // as success whatever the player did.
        self->dicInterstitialData.Set("ad_result", "1");
        self->dicInterstitialData.Set("error_code", "0");
        self->DcAdCallBackEvent(self->dicInterstitialData, "AdEndPlay");
        // The next load is delayed instead of called here, where CanLoadInterstitial would still
        // refuse because isShowingInter is cleared only further down.
        self->Invoke("loadInterstitialAdTest", kInterstitialLoadSeconds);
        if (GameData* data = GameData::Instance()) {
            data->interstitalShowTimes += 1;
            data->setInterstitalShowTimes();
            // Kept at once: a player who closes the app after the ad keeps the count.
            platform::PlayerPrefs::Save();
        }
        SDKTool::CompleteInterstitialGate();
        self->isShowingInter = false;
        SDKTool* tool = SDKTool::Instance.get().get();
        // If the timer is already running, neither it nor the interval is touched, so a second
        // repeating call is not stacked on the first.
        if (tool && !tool->IsInvoking("timer")) {
            if (GameData* data = GameData::Instance()) data->interstitalPlayInterval = 0;
            tool->InvokeRepeating("timer", 1.0f, 1.0f);
        }
    }(this));
}

}  // namespace zandrove
