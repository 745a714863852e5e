// What the race session does for the screens: the popup page views, the vibrations and the pick
// of an AI rider's name.

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/Application.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/race/GameManager.h"
#include "game/services/FEventSDK.h"
#include "platform/sdk/Vibration.h"

namespace zandrove {

void GameManager::LogPopBoxOpened(EnumPopBoxType popBoxType) {
    const std::string_view name = ToString(popBoxType);
    const std::string kind = name.empty() ? std::to_string(static_cast<int>(popBoxType)) : std::string(name);
    FEventSDK::LogADViewEvent(kind + "popBox");
}

bool GameManager::HasVibration() const {
    const GameData* data = GameData::Instance();
    if (data && data->VibrateSwitch == 0) return false;
    VibrateInIPhone();
    return engine::Application::platform() == engine::RuntimePlatform::Android &&
           platform::sdk::Vibration::Current().HasVibrator();
}

void GameManager::VibrateInIPhone() const {
    if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) return;
    platform::sdk::Vibration::Current().Haptic(Util::IsIponhe6() ? platform::sdk::HapticKind::Default
                                                                 : platform::sdk::HapticKind::HeavyImpact);
}

void GameManager::ShortVibration() {
    if (HasVibration()) platform::sdk::Vibration::Current().Vibrate(VibrateShortTimeMS);
}

void GameManager::ShortVibrationTwoTimes() {
    if (HasVibration()) StartCoroutine(VibrationContinue(2));
}

void GameManager::ShortVibrationFiveTimes() {
    if (HasVibration()) StartCoroutine(VibrationContinue(5));
}

// The switch was read when the routine started; it is not read again between the vibrations.
engine::Routine GameManager::VibrationContinue(int times) {
    while (times > 0) {
        platform::sdk::Vibration::Current().Vibrate(VibrateShortTimeMS);
        --times;
        co_await engine::WaitForSeconds(ContinueVibrateInterval);
    }
}

void GameManager::StartVibration() {
    if (HasVibration()) platform::sdk::Vibration::Current().Vibrate(2000);
}

void GameManager::StopVibration() {
    if (HasVibration()) platform::sdk::Vibration::Current().Cancel();
}

int GameManager::RandomAIID() {
    const int n = static_cast<int>(AINameList.size());
    if (n == 0) return 0;
    const GameData* data = GameData::Instance();
    const std::string player = data ? data->PlayerName : std::string();
    const int maxStep = std::max(1, n / std::max(1, AIAmount));
    int row = aiRandomValue % n;
    // At most n steps, each from the row the last one reached: a table made only of the player's
    // name still gives a row (the last one tried) instead of looping for ever.
    int from = row;
    for (int tries = 0; tries < n; ++tries) {
        row = (from + engine::Random::Range(1, maxStep + 1)) % n;
        const AINameEntity& entry = AINameList[static_cast<size_t>(row)];
        if (entry.name != player && entry.nameCN != player) break;
        from = row;
    }
    aiRandomValue = row;
    return row;
}

}  // namespace zandrove

namespace zandrove {

void GameManager::hideAIInfo() {
    for (const engine::Ref<engine::GameObject>& info : AIDisplayInfos)
        if (info) info->SetActive(false);
}

void GameManager::showAIInfo() {
    for (const engine::Ref<engine::GameObject>& info : AIDisplayInfos)
        if (info) info->SetActive(true);
}

}  // namespace zandrove
