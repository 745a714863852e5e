#include <cmath>
#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/race/SpeedEnergy.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

// ---------------------------------------------------------------- race HUD

void UIManager::SetNOSValue(float nostValue) {
    nosValue = nostValue;
    if (SpeedEnergy* gauge = SpeedEnergyIns.get()) gauge->UpdateN2o(nostValue);
}

void UIManager::GetCoinUI(int num, bool /*isKill*/, int /*turns*/) {
    coinsAdditions += static_cast<float>(num);
    pickupCoins += num;
}

void UIManager::GetDiamondUI(int num) { diamondCollect += num; }

void UIManager::TurnCoinsAddition() {
    GameData* data = GameData::Instance();
    turns += 1;
    if (PlayerController* player = PlayerController::instance.get().get(); player && player->FlipFX) {
        if (auto* sound = player->FlipFX->GetComponent<engine::AudioSource>()) {
            sound->SetPitch(normalPitch + pitchIncre * static_cast<float>(turns - 1));
            if (data && data->SoundSwitch == 1) {
                sound->Play();
                engine::Debug::LogWarning("Playing Sound");
            }
        }
    }
    float s = 1.0f;
    if (data) {
        auto it = data->curSuitAdd.find(SuitAddType::rotGold);
        if (it != data->curSuitAdd.end()) s = it->second;
    }
    currGet = turns == 1 ? s * static_cast<float>(zq) : currGet * jc * s;
    totalGet += currGet;
    if (GameManager* session = GameManager::instance.get().get(); session && session->CompeRecord)
        session->CompeRecord->RotGold += static_cast<int>(currGet);
}

void UIManager::TouchdownHandle() {
    coinsAdditions += totalGet;
    turnCoins += totalGet;
    turns = 0;
    currGet = 0.0f;
    totalGet = 0.0f;
}

void UIManager::ClearTurnCoins() {
    coinsAdditions -= turnCoins;
    turnCoins = 0.0f;
}

engine::GameObject* UIManager::MakeHint(const engine::Template& hint) {
    if (!hint) return nullptr;
    engine::GameObject* made = engine::Instantiate(hint, transform());
    made->transform()->SetLocalScale(engine::Vector3(2.0f, 2.0f, 1.0f));
    return made;
}

void UIManager::SprintSpeedRemindUI() {
    perfect = MakeHint(perfectPrefab);
    DestroyPerfectUI(1.0f);
}

void UIManager::SpeedUpRemindUI() {
    nice = MakeHint(nicePrefab);
    DestroyNiceUI(1.0f);
}

void UIManager::DestroyPerfectUI(float time) {
    if (perfect) world().Destroy(perfect.get(), time);
}

void UIManager::DestroyNiceUI(float time) {
    if (nice) world().Destroy(nice.get(), time);
}

void UIManager::hideJumpGuide() {
    if (!JumpGuide || !JumpGuide->activeSelf()) return;
    JumpGuide->SetActive(false);
    world().Destroy(JumpGuide.get());
    JumpGuide = nullptr;
}

void UIManager::showUserGuide02() {
    if (!userGuide02 && UserGuide02Prefab) userGuide02 = engine::Instantiate(UserGuide02Prefab, transform());
    if (userGuide02) userGuide02->SetActive(true);
}

void UIManager::hideUserGuide02() {
    if (userGuide02 && userGuide02->activeSelf()) userGuide02->SetActive(false);
}

void UIManager::HideShit() {
    if (ShitImage) ShitImage->SetActive(false);
}

bool UIManager::IsNeedToShowUseItemUI() const {
    const GameData* data = GameData::Instance();
    return data && !data->HaveCarports.empty();
}

bool UIManager::IsUseItemUIUseRun() const {
    const GameConfig* config = GameConfig::instance.get().get();
    return config && config->使用道具界面类型 == 0;
}

}  // namespace zandrove
