/*
 * Restores the player's saved identity and settings, settles consent and loads the next scene
 * while a bar fills. Control moves by callbacks: Awake fills the static values, Start asks for the
 * country, countryCode takes the answer, and StartLoadConfig hands over to the configuration
 * pipeline. The pipeline later starts LoadScene, which reports the flags that the pipeline left in
 * the members. Awake has to run first, because StartLoadConfig translates a tip in the language
 * set there and the pipeline waits on a flag cleared there.
 */
#include "game/core/LoadingManager.h"

#include <cmath>

#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Application.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Strings.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GdprLocation.h"
#include "game/core/LoadingControl.h"
#include "game/services/AndroidSDK.h"
#include "game/services/CxInterface.h"
#include "game/services/FEventSDK.h"
#include "platform/device/Device.h"
#include "platform/net/HttpService.h"
#include "platform/prefs/PlayerPrefs.h"
#include "game/services/AdsRewardManager.h"

namespace zandrove {

using platform::PlayerPrefs;

// Awake calls this only when no language is stored and then saves the result, so a later change of
// the system language does not change the game's. Changing a code here leaves players who already
// have the old one stored on that old code.
std::string LoadingManager::LanguageCode(platform::SystemLanguage language) {
    using L = platform::SystemLanguage;
    switch (language) {
        case L::Chinese:
        case L::ChineseSimplified:
            return "CN";
        case L::ChineseTraditional:
            return "CNT";
        case L::French:
            return "FR";
        case L::German:
            return "DE";
        case L::Indonesian:
            return "IND";
        case L::Italian:
            return "IT";
        case L::Japanese:
            return "JP";
        case L::Korean:
            return "KR";
        case L::Portuguese:
            return "BR";
        case L::Russian:
            return "RU";
        case L::Spanish:
            return "ES";
        case L::Thai:
            return "TH";
        case L::Turkish:
            return "TUR";
        default:
            return "EN";
    }
}

void LoadingManager::Awake() {
    // Only an empty reference is filled, so PlaceGdprPage in a later manager still works on the
    // first one's canvas.
    if (!instance.get()) instance = engine::Ref<LoadingManager>(this);
    engine::Debug::SetEnabled(true);
    engine::Debug::Log("ConfigTestIsOpen:" + engine::ToString(CxInterface::ConfigTestIsOpen()));
    engine::Debug::Log("TargetChannel:" + CxInterface::TargetChannel());

    platform::Device& device = platform::Device::Current();
    if (PlayerPrefs::HasKey("userId")) {
        userId = PlayerPrefs::GetString("userId");
    } else {
        // Whole seconds since 1970 (rounded), then the device id. Stored at once: a first launch
        // that ends before the first save must not come back as a different player.
        int64_t ticks = world().clock().UtcTicks() - engine::kUnixEpochTicks;
        // nearbyint rounds halves to the even number by default: 1.5 s and 2.5 s both give 2, and
        // with the device id "ab12" the user id becomes "2ab12".
        double seconds = std::nearbyint(static_cast<double>(ticks) / engine::kTicksPerSecond);
        userId = engine::ToString(static_cast<int64_t>(seconds)) + device.deviceUniqueIdentifier();
        PlayerPrefs::SetString("userId", userId.get());
        PlayerPrefs::Save();
    }
    PlayerName = PlayerPrefs::HasKey("PlayerName") ? PlayerPrefs::GetString("PlayerName")
                                                   : std::string(kNewPlayerName);
    // Without a stored level the static keeps its value, which is 1 from its declaration.
    if (PlayerPrefs::HasKey("CurrentLevel")) CurrentLevel = PlayerPrefs::GetInt("CurrentLevel");
    if (PlayerPrefs::HasKey("CurrentLanguage")) {
        CurrentLanguage = PlayerPrefs::GetString("CurrentLanguage");
    } else {
        CurrentLanguage = LanguageCode(device.systemLanguage());
        PlayerPrefs::SetString("CurrentLanguage", CurrentLanguage);
    }
    world().Get<engine::LocalizationService>().terms().SetLanguage(CurrentLanguage);
    // Both values are static and outlive the scene. Without this reset a second visit would skip
    // the wait for the GM panel and reuse the group typed earlier.
    isCloseGMUI = false;
    inputAbTest = std::string();
    engine::Debug::Log("当前语言：" + std::string(platform::SystemLanguageName(device.systemLanguage())));
}

void LoadingManager::Start() {
    // The lambda captures nothing on purpose of lifetime: the lambda object is gone by the time
    // the coroutine resumes, and a capture would be read from dead storage.
    StartCoroutine([]() -> engine::Routine {
        co_await engine::WaitForSeconds(kCountryRequestDelay);
        AndroidSDK::getCountry();
    }());
}

void LoadingManager::countryCode(std::string code) {
    engine::Debug::Log("countryCode:" + code);
    AdsRewardManager::CountryCode = code;
    // The presence of the key counts, not its value. The consent level is set before the
    // configuration starts; without the key getLocation decides whether the player must be asked.
    if (PlayerPrefs::HasKey("GDPR_Accepted")) {
        AdsRewardManager::Instance().setGDPRLevel(AdsRewardManager::PERSONALIZED);
        StartLoadConfig();
        return;
    }
    StartCoroutine(getLocation());
}

void LoadingManager::StartLoadConfig() {
    FEventSDK::Init();
    // These overrides come before the routines start, because LoadArraignedConfig reads the
    // channel and the version. A LocalVersionNum of 0 means no override; any positive number also
    // marks the version as known, which turns the forced-update check on.
    if (platform::Device::Current().isEditor() && isDecompiled) {
        if (!TestChannelName.empty()) CxInterface::SetTargetChannel(TestChannelName);
        if (LocalVersionNum > 0.0f) {
            LoadingControl::LocalVersionValue = LocalVersionNum;
            LoadingControl::LocalVersionKnown = true;
        }
    }
    StartCoroutine(LoadArraignedConfig());
    // Runs beside the version-file routine and nothing waits for it, so the scene may load before
    // the announcements arrive.
    StartCoroutine(LoadAnnonuncementConfig());

    engine::SystemRandom random = engine::Random::NewSeededGenerator();
    // The index goes into tipsArr unchecked, so it must stay below the size: 0 to 7 for the eight
    // keys.
    int index = random.Next(0, static_cast<int>(tipsArr.size()));
    if (engine::Text* text = tips.get())
        text->SetText(world().Get<engine::LocalizationService>().terms().Translate(tipsArr[index]));
}

engine::Routine LoadingManager::getLocation() {
    std::string url = LoadingControl::extconfigUrl.get();
    auto request = platform::HttpService::Get(url + TimeQuery());
    co_await engine::WaitFor(request);
    if (request->isHttpError() || request->isNetworkError()) {
        engine::Debug::LogError(engine::ToString(request->isHttpError()) + "..getLocation.." +
                                engine::ToString(request->isNetworkError()));
        PlaceGdprPage();
        co_return;
    }
    std::string body(engine::Strings::Trim(request->text()));
    engine::Debug::Log("getLocation：" + body);
    std::optional<GdprLocation> location = GdprLocation::FromText(body);
    // Only a readable answer that says "outside the region" skips the page. A failed request, an
    // unreadable body and an unknown region all lead to the consent page.
    if (location && !location->is_request_in_eea_or_unknown) {
        StartLoadConfig();
        co_return;
    }
    PlaceGdprPage();
}

void LoadingManager::PlaceGdprPage() {
    LoadingManager* manager = instance.get().get();
    if (!manager) manager = this;
    engine::GameObject* canvas = manager->MainCanvas.get();
    if (!canvas) {
        engine::Debug::LogError("LoadingManager: no MainCanvas to place the GDPR page under");
        return;
    }
    // The configuration does not start from here; the start-up rests until the page calls
    // StartLoadConfig.
    engine::Instantiate(manager->GDPRPrefab, canvas->transform());
}

void LoadingManager::ShowProgress(float bar, std::string_view suffix) {
    // The slider and the label are each optional. The percentage is cut, not rounded, so 0.999
    // shows as 99, and LoadScene depends on the exact text this builds.
    if (engine::Slider* s = slider.get()) s->SetValue(bar);
    if (engine::Text* label = progress.get())
        label->SetText(engine::ToString(static_cast<int>(bar * 100.0f)) + std::string(suffix));
}

engine::Routine LoadingManager::LoadScene(float /*dt*/) {
    // Several pipeline roads can start this routine. The flag is set before the first wait, so a
    // second start ends here and the scene is not loaded twice.
    if (isLoadScene) co_return;
    isLoadScene = true;
    // A watchdog firing during the load would run the cache step and could replace
    // GameData::AssetBundleData under the new scene.
    CancelInvoke("LoadCacheData");
    bool reportAt100 = true;
    async = world().scenes().LoadSceneAsync(nextSceneName);
    if (!async) co_return;  // not registered: the scene manager said so
    // Holds the new scene back until the bar has reached its end; the loop below releases it.
    async->allowSceneActivation = false;
    while (!async->isDone()) {
        // Once the stored progress is 0.9 or more, the next pass counts the load as complete. A
        // progress of 0.5 gives a bar of 0.75 and "75%"; 0.9 gives "95%", and the pass after it
        // "100%".
        float value = progressValue < 0.9f ? async->progress() : 1.0f;
        progressValue = value;
        float bar = progressValue * 0.5f + 0.5f;
        ShowProgress(bar, "%");
        if (progressValue >= 1.0f) async->allowSceneActivation = true;
        engine::Text* label = progress.get();
        // Without a label the same text is computed, so the report below still goes out.
        std::string shown = label ? label->text() : engine::ToString(static_cast<int>(bar * 100.0f)) + "%";
        // The loop can spend many frames at 100% before the load is done; the flag limits the
        // report to one.
        if (shown == "100%" && reportAt100) {
            reportAt100 = false;
            DCLoadEvent("", "200");
            FEventSDK::LoadingProcessEvent(reviewOpen, userProperty, findStrategy, downConfig, config_AorB,
                                           changeConfigA, versionNumber, hasCacheConfig, readCacheConfig,
                                           readLocalConfig, readDownConfig);
            FEventSDK::LogUserInfo("readCacheConfig", readCacheConfig);
            FEventSDK::LogUserInfo("readLocalConfig", readLocalConfig);
        }
        // Gives the frame back to the engine; without it the loop would spin and the load could
        // not advance on this thread.
        co_await engine::NextFrame();
    }
}

// Reads only the static user id and level, the app version and the step, and stores numbers as
// text. The action type in the record is fixed, whatever the caller passes.
DcData LoadingManager::DCLoadEvent(std::string_view /*ac_type*/, std::string_view step1) const {
    DcData record;
    record.Set("_user_id", userId.get());
    record.Set("keyword_level", engine::ToString(CurrentLevel.get()));
    record.Set("gameversion", CxInterface::AppVersionName());
    record.Set("_ac_type", "user_load");
    record.Set("step", std::string(step1));
    return record;
}

}  // namespace zandrove
