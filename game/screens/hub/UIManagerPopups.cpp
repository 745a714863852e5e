// The hub's popup wrappers (each raises the open or close request of its kind), the click notices
// of the pages turned into close requests, and the message page.

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/MessagePanel.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

// With no event manager alive the request is dropped: nothing is kept to be raised later, and the
// caller is not told. The same holds for ClosePopBoxKind, so every open and close wrapper below
// inherits it.
void UIManager::RaisePopBox(EnumPopBoxType kind) {
    if (EventManager* events = EventManager::Instance.get().get()) events->UIOpenPopBox.Invoke(kind);
}

void UIManager::ClosePopBoxKind(EnumPopBoxType kind) {
    if (EventManager* events = EventManager::Instance.get().get()) events->UIClosePopBox.Invoke(kind);
}

// Maps a close notice to the kind whose close request is raised. A notice without a case changes
// nothing, so a new page with its own close button needs a case here as well as its kind.
void UIManager::UIClicked(UIClickType type) {
    switch (type) {
        case UIClickType::closeQuest:
            return ClosePopBoxKind(EnumPopBoxType::quest);
        case UIClickType::closeTLActivity:
            return ClosePopBoxKind(EnumPopBoxType::tlactivity);
        case UIClickType::closeActivityList:
            return ClosePopBoxKind(EnumPopBoxType::activity);
        case UIClickType::closeOption:
            return ClosePopBoxKind(EnumPopBoxType::setting);
        case UIClickType::closeGetStamina:
            return ClosePopBoxKind(EnumPopBoxType::getStamina);
        case UIClickType::closeNotifyPage:
            return ClosePopBoxKind(EnumPopBoxType::notify);
        case UIClickType::closeVipPage:
            return ClosePopBoxKind(EnumPopBoxType::vip);
        // Goes through the wrapper because that also sets isShowNoAdPage; raising the close
        // request directly would leave the flag as it was.
        case UIClickType::closeNoADPage:
            return CloseNoADPage();
        case UIClickType::closePurchasSuccessPage:
            return ClosePopBoxKind(EnumPopBoxType::purchasSuccess);
        case UIClickType::closeLimitRewardPage:
            return CloseLimitRewardPage();
        case UIClickType::closeDiamondShopPage:
            return ClosePopBoxKind(EnumPopBoxType::diamondShop);
        case UIClickType::closeDynamicAnnouncement:
            return ClosePopBoxKind(EnumPopBoxType::dynamicAnnouncement);
        default:
            return;  // the other notices are only clicks
    }
}

void UIManager::OpenSigePage() {
    FEventSDK::LogClickEvent("mainSignBtn");
    RaisePopBox(EnumPopBoxType::sign);
}

void UIManager::CloseSignPage() { ClosePopBoxKind(EnumPopBoxType::sign); }

void UIManager::OpenActivityList(std::shared_ptr<std::vector<ActivityShowInfo>> infos) {
    // Stored before the request is raised, so that whatever reacts to the request finds the new
    // list and not the one from the last opening. The vector is shared with the caller, not
    // copied, and a null pointer replaces the old list too.
    ActivityShowInfos = std::move(infos);
    RaisePopBox(EnumPopBoxType::activity);
}

void UIManager::OpenTLActivityPage() { RaisePopBox(EnumPopBoxType::tlactivity); }
void UIManager::OpenNoADPage() { RaisePopBox(EnumPopBoxType::noAD); }

void UIManager::CloseNoADPage() {
    // Set ahead of the close request, so that code reacting to the close already sees the flag.
    isShowNoAdPage = true;
    ClosePopBoxKind(EnumPopBoxType::noAD);
}

void UIManager::OpenPurchasSuccessPage() { RaisePopBox(EnumPopBoxType::purchasSuccess); }
void UIManager::OpenLimitRewardPage() { RaisePopBox(EnumPopBoxType::limitReward); }
void UIManager::CloseLimitRewardPage() { ClosePopBoxKind(EnumPopBoxType::limitReward); }

void UIManager::OpenQuestPopBox() {
    // Either condition refuses the box outright: no request is raised and m_ForceQuest keeps its
    // value.
    if (IsCarportShopGuide() || _isFailedForce) return;
    m_ForceQuest = true;
    RaisePopBox(EnumPopBoxType::quest);
}

// The two click reports do not depend on the box: OpenQuestPopBox may refuse and return early, and
// the click is still logged.
void UIManager::OnClickQuestBtn() {
    // The quest service's "nothing left to do" test lands with the quests; until then the
    // entrance always has something to show.
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->SceneClick("主界面", "主界面-任务_签到");
    OpenQuestPopBox();
    FEventSDK::LogClickEvent("mainQuestBtn");
}

// QuestBtn is filled by the menu's BuildLeft and ShopBtn by BuildBottom; called before that, these
// effect methods do nothing.
void UIManager::ShowQuestTipsEffect() {
    if (MainUIButton* button = QuestBtn.get()) button->ShowTipsEffect();
}

void UIManager::HideQuestTipsEffect() {
    if (MainUIButton* button = QuestBtn.get()) button->HideTipsEffect();
}

void UIManager::ShowMainShopUITipsEffect() {
    if (MainUIButton* button = ShopBtn.get()) button->ShowTipsEffect();
}

// ---------------------------------------------------------------- messages

void UIManager::ShowMessage(const std::string& text) {
    // Each call makes its own panel under the hub, so two messages in a row give two objects.
    engine::GameObject* made = engine::Instantiate(MessagePanelPrefab, transform());
    if (MessagePanel* panel = made ? made->GetComponent<MessagePanel>() : nullptr) panel->SetMessage(text);
}

}  // namespace zandrove
