/*
 * A showing runs as a chain: enabling reads the reward and clears the mask, the click hands the
 * reward to the hub and saves, and two timed calls then darken the page and deactivate it.
 * Deactivating leads to OnDisable, which hands control back to the hub. `isPlayAnime` stays set
 * from the click to the end of the chain.
 */
#include "game/screens/main_menu/UIUpgradeLevelPage.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

UIUpgradeLevelPage* UIUpgradeLevelPage::BuildInto(engine::GameObject* root) {
    auto* page = root->AddComponent<UIUpgradeLevelPage>();
    page->mask = engine::Ref<engine::Image>(PageBuilder::Blocker(root, "Mask", engine::Color(0, 0, 0, 1)));
    page->reward = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "Reward", engine::Vector2(0, 0), engine::Vector2(300, 80), 44));
    page->icon = engine::Ref<engine::Transform>(PageBuilder::ImageAt(root, "Icon", engine::Vector2(-200, 0), engine::Vector2(80, 80))->transform());
    PageBuilder::ButtonAt(root, "GetRewardBtn", engine::Vector2(0, -200), engine::Vector2(280, 90), [](engine::GameObject* b) {
        if (auto* self = b->GetComponentInParent<UIUpgradeLevelPage>()) self->OnClickGetReward();
    });
    return page;
}

void UIUpgradeLevelPage::OnEnable() {
    const GameData* data = GameData::Instance();
    const StageEntity* stage = data ? data->GetStageById(data->CurrentStageLevel) : nullptr;
    // Without game data or a matching stage the reward is 0, which replaces the amount of an
    // earlier showing.
    tempRewardAmount = stage ? stage->clearReward : 0;
    if (engine::Text* text = reward.get()) text->SetText(Util::ConvertLongToShowString(tempRewardAmount));
    // The fade ends 0.6 s later, so the callback checks that the page still exists before it uses
    // the hub.
    engine::Ref<UIUpgradeLevelPage> self(this);
    if (engine::Image* cover = mask.get())
        engine::Tweens::Fade(cover, 0.0f, 0.6f).OnComplete([self] {
            if (self)
                if (UIManager* hub = UIManager::Instance()) hub->RefreshlevleProgress();
        });
}

void UIUpgradeLevelPage::OnClickGetReward() {
    // Further taps stop here, before the hub is given the amount again.
    if (isPlayAnime) return;
    isPlayAnime = true;
    FEventSDK::LogClickEvent("upgradeLevelGetReward");
    if (UIManager* hub = UIManager::Instance()) {
        hub->CreateCoinEffect(icon.get(), nullptr);
        hub->UpdateCoinsUI(tempRewardAmount, false);
    }
    if (GameData* data = GameData::Instance()) {
        data->IsSaveData = true;
        data->SaveData();
    }
    // The coins get 1 s before the mask starts to cover them; with the 0.6 s fade the page closes
    // about 1.6 s after the click.
    Invoke("CoinAnimeDelay", 1.0f);
}

void UIUpgradeLevelPage::CoinAnimeDelay() {
    if (engine::Image* cover = mask.get()) engine::Tweens::Fade(cover, 1.0f, 0.6f);
    // The delay equals the fade time above; change both together, or the page vanishes half
    // covered or lingers in black.
    Invoke("ClosePage", 0.6f);
}

void UIUpgradeLevelPage::ClosePage() {
    // Reset before hiding, so the button works at the next showing.
    isPlayAnime = false;
    gameObject()->SetActive(false);
}

void UIUpgradeLevelPage::OnDisable() {
    if (UIManager* hub = UIManager::Instance()) hub->ReturnMainUI();
}

}  // namespace zandrove
