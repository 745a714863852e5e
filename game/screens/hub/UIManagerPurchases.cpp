// The hub's side of purchases: the grant of what was paid and not yet delivered, the tips panel the
// purchase service shows, and the purchase result page.

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "game/rewards/BoxTipsPanel.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/IAPManager.h"
#include "game/services/PurchaseRecords.h"
#include "game/services/SubscribeCallBackUI.h"

namespace zandrove {

void UIManager::CheckBuySuitSkin() {
    const int suit = PurchaseRecords::PendingSuit();
    const int diamonds = PurchaseRecords::PendingDiamonds();
    if (suit == 0 && diamonds == 0) return;
    engine::Debug::Log("UIManager: granting the purchases paid before: pack " + std::to_string(suit) + ", " +
                       std::to_string(diamonds) + " diamonds");
    if (suit != 0) {
        if (const IAPManager* store = IAPManager::instance.get().get())
            PurchaseRecords::GrantPack(store->InAppPurchaseSet, suit);
        PurchaseRecords::SetPendingSuit(0);
    }
    // Both records are granted on one start: a pending pack does not hold the diamonds back.
    PurchaseRecords::CreditDiamonds(PurchaseRecords::TakePendingDiamonds(diamonds));
    PurchaseRecords::SaveAll();
}

void UIManager::ShowTips(const std::string& text) {
    engine::GameObject* made = MakePage(BoxTipsPanel, "BoxTipsPanel");
    if (auto* panel = made ? made->GetComponent<zandrove::BoxTipsPanel>() : nullptr) panel->SetText(text);
}

SubscribeCallBackUI* UIManager::OpenPurchaseResult(SubscribeCallBackPageType kind) {
    CallBackType = kind;
    engine::GameObject* made = MakePage(SubscribeCallBackPref, "SubscribeCallBackPref");
    return made ? made->GetComponent<SubscribeCallBackUI>() : nullptr;
}

}  // namespace zandrove
