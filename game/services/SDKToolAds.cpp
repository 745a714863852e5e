// SDKTool's ad roads: the rewarded request and its outcome, the interstitial pacing counter, the
// second network's full-screen video, the loading overlay and the play-count rule.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/MessageManage.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/AdSettings.h"
#include "game/services/AndroidSDK.h"
#include "game/services/CxInterface.h"
#include "game/services/FEventSDK.h"
#include "game/services/FullScreenVideoListeners.h"
#include "game/services/LoadingAdMessageManage.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

// Carries ad requests from the game to the ad networks and brings their outcome back. rewardVideo
// parks the caller's callback in adCallback, CallbackAd turns the platform's text answer into a
// delayed CallBackSuccess or CallBackFail, and these run the callback once and clear it. An
// interstitial must be loaded beforehand; showInterstitial then raises the overlay, waits and
// shows it. Both roads share the overlay and interstitalPlayInterval, a counter that timer raises
// each second, a rewarded ad caps and a shown full-screen video sets to zero. On the maker channel
// MorvaneSDK takes both requests instead.
bool OnMakerChannel() { return CxInterface::ChannelName() == MorvaneSDK::kMakerChannel; }

// Pages and overlays of the platform services go under the screen manager's object; with no
// screen manager in the scene, at the scene's root.
engine::Transform* PageParent() {
    UIManager* ui = UIManager::m_Instance.get().get();
    return ui ? ui->transform() : nullptr;
}

// The session record of the rewarded ad gets its "get_reward" and is reported.
void ReportRewardGet(bool rewarded) {
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    if (!sdk) return;
    // && binds tighter than ?:, so a watched ad still reports "0" when rewardNum is "0".
    sdk->dicVideoData.Set("get_reward", rewarded && sdk->rewardNum != "0" ? "1" : "0");
    sdk->DcAdCallBackEvent(sdk->dicVideoData, "AdRewardGet");
}

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int32_t ClampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void RunOnce(SDKTool::BoolCallback& callback, bool value) {
    if (!callback) return;
    // The field is emptied before the call, so a callback that starts a new request can store the
    // next one there without it being wiped afterwards. The explicit nullptr is needed because a
    // moved-from callback is not guaranteed to be empty.
    SDKTool::BoolCallback run = std::move(callback);
    callback = nullptr;
    run(value);
}

}  // namespace

// ---------------------------------------------------------------- rewarded videos

void SDKTool::rewardVideo(std::string_view /*adLocal*/, BoolCallback ac) {
    SDKTool* self = Instance.get().get();
    GameData* data = GameData::Instance();
    if (!self || !data) {
        engine::Debug::LogWarning("SDKTool: a rewarded video asked for before the ad services exist; refused");
        if (ac) ac(false);
        return;
    }
    // With ads closed no request is counted; ShowMessage opens the message page and answers the
    // parked callback with false.
    if (data->isCloseAd) {
        self->adCallback = std::move(ac);
        self->ShowMessage();
        return;
    }
    data->AccuLookADTimes += 1;
    // Remembers whether timeDifference belongs to this request. If the countdown only starts while
    // the ad runs, CallBackSuccess must not compute with an older start time.
    self->suitStartRecorded_ = data->isSAEDCountdown;
    if (data->isSAEDCountdown) self->timeDifference = Utility::GetNowTime();
    self->outcomeScheduled_ = false;

    // With ADSwitch on, the reward is granted at once, without a video, an overlay or CallbackAd,
    // so the completed count is raised here. A request without a callback goes on to the real
    // video.
    if (ac && data->ADSwitch) {
        self->adCallback = ac;
        if (EventManager* hub = EventManager::Instance.get().get()) hub->LookAD.Invoke();
        ac(true);
        self->RefreshInterstitalPlayInterval();
        data->AccuLookADCompletedTimes += 1;
        return;
    }
    self->adCallback = std::move(ac);
    // Set before the ad opens: the pause it may cause must not zero the pacing counter in
    // OnApplicationPause.
    self->isPauseByLookAd = true;
    if (OnMakerChannel()) {
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->showVideo();
        return;
    }
    self->ShowLoadingAdMessage();
    AndroidSDK::rewardVideo("");
}

void SDKTool::CallbackAd(std::string str) {
    LoadingAdMessageManage::isShowVideoCallBack = true;
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get(); sdk && !sdk->adVideo_session_id.empty())
        sdk->adVideo_session_id.clear();
    // Any text other than "true" or "false" is dropped and leaves the callback waiting.
    if (!adCallback || (str != "true" && str != "false")) return;
    // One outcome per request: a time-out next to a real answer, or a doubled message, must not
    // count the ad twice or turn a watched ad into a refusal.
    if (outcomeScheduled_) {
        engine::Debug::Log("SDKTool: a second ad outcome \"" + str + "\" for one request; ignored");
        return;
    }
    outcomeScheduled_ = true;
    // Invoke finds the method by its name, so renaming either outcome method means changing these
    // strings too.
    Invoke(str == "true" ? "CallBackSuccess" : "CallBackFail", kOutcomeDelay);
}

void SDKTool::CallBackSuccess() {
    outcomeScheduled_ = false;
    DestroyMessage();
    GameData* data = GameData::Instance();
    if (data) {
        data->AccuLookADCompletedTimes += 1;
        AdCompletedMilestone(data->AccuLookADCompletedTimes);
    }
    if (EventManager* hub = EventManager::Instance.get().get()) hub->LookAD.Invoke();
    if (UIManager* ui = UIManager::m_Instance.get().get()) ui->OnWatchAdComplete();
    // The time spent in the ad is given back to the suit activity, when this request recorded
    // when it started.
    if (data && data->isSAEDCountdown && suitStartRecorded_) {
        // The end date moves by the seconds spent in the ad: an end of 1000 with a start at 500
        // and now at 530 becomes 1030. The sum is done in 64 bits and clamped to the stored int.
        data->SuiActivityEDate =
            ClampToInt(int64_t{data->SuiActivityEDate} + Utility::GetNowTime() - timeDifference);
        data->WriteStored("SuiActivityEDate");
        platform::PlayerPrefs::Save();
    }
    suitStartRecorded_ = false;
    RunOnce(adCallback, true);
    RefreshInterstitalPlayInterval();
    engine::Debug::Log("广告播放成功---->");
    ReportRewardGet(true);
    adComplete();
}

void SDKTool::CallBackFail() {
    outcomeScheduled_ = false;
    suitStartRecorded_ = false;
    if (engine::GameObject* overlay = LoadingAdMessageManageObj.get()) {
        if (engine::Transform* text = overlay->transform()->Find("MessageText"))
            if (auto* label = text->gameObject()->GetComponent<engine::Text>())
                label->SetText(world().Get<engine::LocalizationService>().terms().Translate("errorTip3"));
        // The overlay stays up for kFailureTipSeconds to show the tip, while the callback below
        // runs right away. The reference is kept, so a new request can still remove the overlay
        // early through DestroyMessage.
        world().Destroy(overlay, kFailureTipSeconds);
    }
    RunOnce(adCallback, false);
    engine::Debug::Log("广告播放失败---->");
    ReportRewardGet(false);
}

// Besides opening the page, this refuses a pending rewarded request. An empty message leaves the
// page's own text untouched.
void SDKTool::ShowMessage(std::string_view message) {
    engine::GameObject* page = engine::Instantiate(engine::Templates::Find(MessageManage::kResourcePath), PageParent());
    if (page && !message.empty())
        if (auto* messagePage = page->GetComponent<MessageManage>()) messagePage->SetMessage(std::string(message));
    RunOnce(adCallback, false);
}

// ---------------------------------------------------------------- the pacing counter

void SDKTool::timer() {
    if (GameData* data = GameData::Instance()) data->interstitalPlayInterval += 1;
}

void SDKTool::RefreshInterstitalPlayInterval() {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config) return;
    const bool low = data->isLowerPlayer == 1;
    const int interval = low ? config->低价值用户插屏广告播放间隔 : config->高价值用户插屏广告播放间隔;
    const int coolDown = low ? config->低价值插屏广告冷却时间 : config->高价值插屏广告冷却时间;
    // Leaves at least coolDown seconds of counting before the counter reaches interval again. With
    // an interval of 60 and a cool-down of 20, a counter at 55 falls to 40, while one at 10 stays
    // at 10, since min never raises it.
    data->interstitalPlayInterval = std::min(data->interstitalPlayInterval, interval - coolDown);
}

void SDKTool::OnApplicationPause(bool paused) {
    if (paused) {
        // Leaving the app restarts the pacing from zero, but a pause during a rewarded ad keeps
        // the count.
        if (!isPauseByLookAd)
            if (GameData* data = GameData::Instance()) data->interstitalPlayInterval = 0;
        CancelInvoke("timer");
        return;
    }
    isPauseByLookAd = false;
    // A second repeating timer would count two for every second.
    if (!IsInvoking("timer")) InvokeRepeating("timer", 1.0f, 1.0f);
}

// ---------------------------------------------------------------- interstitials

void SDKTool::CompleteInterstitialGate() {
    // Called where no video will show, to release the screen flow that waits for the interstitial.
    if (UIManager* ui = UIManager::m_Instance.get().get()) ui->isInterstitialComplete = true;
}

void SDKTool::showInterstitial() {
    engine::Debug::Log("展示插屏广告");
    if (OnMakerChannel()) {
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->showInterstitialAd();
        return;
    }
    if (SDKTool* self = Instance.get().get()) self->ShowFullScreenVideoAd();
}

void SDKTool::ShowLoadingAdMessage(std::string_view /*message*/) {
    // Only one overlay at a time: one left behind would keep its mask over the screen and fail
    // whatever request is pending when its time-out comes.
    DestroyMessage();
    LoadingAdMessageManageObj = engine::Instantiate(engine::Templates::Find(kLoadingOverlayPath), PageParent());
}

void SDKTool::DestroyMessage() {
    if (engine::GameObject* overlay = LoadingAdMessageManageObj.get()) world().Destroy(overlay);
    // The reference is cleared at once, so later calls no longer see the overlay being destroyed.
    LoadingAdMessageManageObj = nullptr;
}

void SDKTool::ShowFullScreenVideoAd() {
    if (!fullScreenVideoAd.valid()) {
        engine::Debug::LogWarning("请先加载广告");
        SDKTool::CompleteInterstitialGate();
        return;
    }
    ShowLoadingAdMessage();
    StartCoroutine("ShowLoadingAnimation");
}

engine::Routine SDKTool::ShowLoadingAnimation() {
    co_await engine::WaitForSeconds(kLoadingAnimationSeconds);
    DestroyMessage();
    // The stale-video check may have dropped the video meanwhile: nothing will show, so the way
    // back must not wait for a close that never comes.
    if (!fullScreenVideoAd.valid()) {
        engine::Debug::LogWarning("The full-screen video was dropped before it showed; the interstitial is skipped");
        SDKTool::CompleteInterstitialGate();
        co_return;
    }
    fullScreenVideoAd.Show();
    if (GameData* data = GameData::Instance()) data->interstitalPlayInterval = 0;
    // Cancelling first keeps a single timer running and puts the first tick a full second after
    // the show.
    CancelInvoke("timer");
    InvokeRepeating("timer", 1.0f, 1.0f);
}

void SDKTool::LoadFullScreenVideoAd() {
    if (fullScreenVideoAd.valid()) {
        engine::Debug::LogWarning("插屏广告已经加载");
        return;
    }
    adSlot = platform::sdk::AdSlot{.codeId = AdSettings::Get().fullScreenCodeId,
                                   .supportDeepLink = true,
                                   .imageAcceptedWidth = 1080,
                                   .imageAcceptedHeight = 1920,
                                   .orientation = platform::sdk::AdOrientation::Horizontal};
    // The age of the video is measured from the request, not from its arrival.
    // LoadFullScreenAdDetection reads this time.
    loadFullScreenTime = ClampToInt(Utility::GetNowTime());
    if (!adNative) adNative = platform::sdk::VideoAdNetwork::Current().CreateAdNative();
    adNative->LoadFullScreenVideoAd(adSlot, std::make_shared<FullScreenVideoAdListener>(this));
}

void SDKTool::LoadFullScreenAdDetection() {
    if (!fullScreenVideoAd.valid() || Utility::GetNowTime() - loadFullScreenTime < kFullScreenMaxAgeSeconds)
        return;
    // The old video must be dropped first, because LoadFullScreenVideoAd returns early while one
    // is held.
    fullScreenVideoAd = {};
    LoadFullScreenVideoAd();
}

// ---------------------------------------------------------------- Java messages of the ad road

void SDKTool::CallbackInterstitialAd(std::string str) {
    if (str == "true") FEventSDK::LogADCompletedEvent("tableScreen");
}

void SDKTool::RewardedVideoAvailabilityChangedEvent(std::string str) {
    IsRewardedVideoAvailable = str == "true";
    // isPlayedVideo is only ever raised here: a later "false" clears the availability but not this
    // flag.
    if (IsRewardedVideoAvailable) isPlayedVideo = true;
}

void SDKTool::CallbackPay(std::string str) {
    // RunOnce clears the callback, so a repeated message does nothing; the share and invitation
    // answers below follow the same rule.
    if (str == "true" || str == "false") RunOnce(payCallback, str == "true");
}

void SDKTool::CallbackShare(std::string str) {
    if (str == "true" || str == "false") RunOnce(shareCallback, str == "true");
}

void SDKTool::CallbackInvitationFriend(std::string str) {
    if (str == "true" || str == "false") RunOnce(invitationFriendCallback, str == "true");
}

void SDKTool::UpdateStaminaAmount(std::string /*str*/) {
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->initDcData("user_active");
}

void SDKTool::InterstitialAdClosedEvent() {
    isShowInterstitialTimes += 1;
    GameManager* session = GameManager::instance.get().get();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!session || !config) return;
    // A player with exactly newToOldPlayCount plays still counts as new.
    const bool old = GameData::GetPlayTimes() > config->newToOldPlayCount;
    const int limit = old ? config->oldUserPlayLimit : config->newUserPlayLimit;
    const int count = old ? config->oldUserPlayCount : config->newUserPlayCount;
    if (session->CurrentPlayTimes < limit) return;
    // Both counters restart together. With a limit of 3 and a count of 2, the first close at three
    // plays changes nothing, and the second sets both to zero.
    if (isShowInterstitialTimes == count) {
        session->CurrentPlayTimes = 0;
        isShowInterstitialTimes = 0;
    }
}

}  // namespace zandrove
