// The race HUD's answers to the road: kills, the dung splash and the key row.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AudioSource.h"
#include "engine/assets/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/race/CompetitionRecord.h"
#include "game/race/GameManager.h"
#include "game/race/KillHint.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/HudPopups.h"

namespace zandrove {

namespace {

// Answers race events on the HUD. A kill raises the count at once, starts a coroutine that credits
// its coins after a short delay, and books the same amount on the race record before a popup is
// tried. The key row works in two steps: GetKey only adds to a tally, while flashIncKey starts
// showKeys, which reads the stored key count, pops the newest icon in and fades the row out again.
constexpr float kKillCoinsDelay = 0.75f;
constexpr int kMaxKeys = 3;

engine::GameObject* KeyIcon(const engine::Ref<engine::GameObject>& row, int i) {
    engine::Transform* t = row ? row->transform()->Find("key" + std::to_string(i)) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void PopIn(engine::GameObject* key) {
    if (!key) return;
    key->SetActive(true);
    key->transform()->SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(key->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack, 6.0f);
}

// The coin bonus of the player's coin level.
float KillCoinBonus(const GameData& data) {
    const LevelUpEntity* bonus = data.GetLevelUpById(data.CurrentCoinBonusLevel);
    return bonus ? bonus->coinEffect : 1.0f;
}

}  // namespace

void UIManager::PlayerKillOnce() {
    // The count rises before any check, so kills are counted even when isShowKillUI is off; that
    // flag stops the coins and the popup.
    killCount += 1;
    if (KillsText) KillsText->SetText("x" + std::to_string(killCount));
    GameData* data = GameData::Instance();
    if (!data || !data->isShowKillUI) return;
    const BasicsEntity* row = data->GetBasicsByKey("击杀金币");
    const int killCoins = row ? static_cast<int>(row->value) : 0;
    StartCoroutine(CreditKillCoins(killCoins));
    GameManager* session = GameManager::instance.get().get();
    if (session && session->CompeRecord) session->CompeRecord->KillGold += killCoins;
    // The popup belongs to the race HUD; with the HUD down there is no one to show it to.
    if (!popups || !GameUI || !GameUI->activeInHierarchy()) return;
    engine::GameObject* hint = popups->killHint.Take();
    if (auto* popup = hint ? hint->GetComponent<KillHint>() : nullptr) {
        const bool replay = session && session->isReapeatTutorial;
        // The bonus is applied to the shown figure and truncated: 5 coins at a coinEffect of 1.5
        // show 7. A tutorial replay shows the plain amount.
        popup->UpdateKillText(killCount, static_cast<int>(static_cast<float>(killCoins) * (replay ? 1.0f : KillCoinBonus(*data))));
    }
}

engine::Routine UIManager::CreditKillCoins(int killCoins) {
    co_await engine::WaitForSeconds(kKillCoinsDelay);
    GetCoinUI(killCoins, true, 0);
}

void UIManager::ShowShit() {
    if (!ShitImage) return;
    ShitImage->SetActive(true);
    // Playing from time 0 restarts the splash when a second one comes while the first is still on
    // screen.
    if (auto* animator = ShitImage->GetComponent<engine::Animator>()) animator->Play("Shit_Ani", 0, 0.0f);
    const GameData* data = GameData::Instance();
    if (auto* sound = ShitImage->GetComponent<engine::AudioSource>(); sound && data && data->SoundSwitch == 1)
        sound->Play();
}

void UIManager::GetKey(int num) { keyAdditions += num; }

void UIManager::flashIncKey() { StartCoroutine(showKeys()); }

engine::Routine UIManager::showKeys() {
    GameData* data = GameData::Instance();
    if (!data || !pickUpKeys) co_return;
    auto* group = pickUpKeys->GetComponent<engine::CanvasGroup>();
    for (int i = 1; i <= kMaxKeys; ++i) {
        if (engine::GameObject* key = KeyIcon(pickUpKeys, i)) {
            key->transform()->SetLocalScale(engine::Vector3::one());
            // The newest key is held back for the pop-in: with 2 keys only key1 shows here and
            // key2 pops in after the fade. With 4, all three show first and then pop in again
            // together.
            key->SetActive(i <= data->keys - 1);
        }
    }
    if (group) engine::Tweens::Fade(group, 1.0f, 0.3f);
    co_await engine::WaitForSeconds(0.3f);
    // The row holds three keys: a fourth fills it.
    if (data->keys > kMaxKeys) {
        data->keys = kMaxKeys;
        for (int i = 1; i <= kMaxKeys; ++i) PopIn(KeyIcon(pickUpKeys, i));
    } else {
        PopIn(KeyIcon(pickUpKeys, data->keys));
    }
    co_await engine::WaitForSeconds(2.0f);
    if (group) engine::Tweens::Fade(group, 0.0f, 1.0f);
}

}  // namespace zandrove
