/*
 * Compares the rider's ground state with isShow each frame and switches the flip ring when the two
 * disagree; in the air it also refreshes the ring. On enabling, it can hide the item list but does
 * not show it.
 */
#include "game/screens/race/UIGameController.h"

#include "game/core/GameData.h"
#include "game/race/PlayerController.h"
#include "game/race/UIFlipRingController.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

void UIGameController::OnEnable() {
    // The item bar belongs to the bar variant outside the tutorial; the race start shows it.
    const GameData* data = GameData::Instance();
    const UIManager* hub = UIManager::Instance();
    // Missing game data counts as outside the tutorial, while a missing hub hides the list.
    const bool bar = hub && hub->IsUseItemUIUseRun() && !(data && data->isNoviceGuide == 1);
    if (useItemList && !bar) useItemList->SetActive(false);
}

void UIGameController::Update() {
    const GameData* data = GameData::Instance();
    // With the HUD off, the ring and isShow stay as they were.
    if (!data || !data->isShowGameUI) return;
    PlayerController* player = PlayerController::instance.get().get();
    if (!player) return;
    if (!player->is_onground) {
        if (!isShow) ShowFlipRing();
        if (flipRingController) flipRingController->Refresh();
    } else if (isShow) {
        HideFlipRing();
    }
}

void UIGameController::ShowFlipRing() {
    isShow = true;
    if (flipRingController) flipRingController->gameObject()->SetActive(true);
}

void UIGameController::HideFlipRing() {
    isShow = false;
    if (flipRingController) flipRingController->gameObject()->SetActive(false);
}

}  // namespace zandrove
