/*
 * Hosts the popup pages by joining the event manager to a PageQueue. An open request passes
 * through OpenPopBox to the queue, which activates this object and instantiates the page under
 * `box`. A close request merely asks the current page to close; the queue moves on when that
 * page's closed notice reaches PopBoxClosed. The current kind lives in the static curPopBoxType,
 * which the queue writes through the reference in QueueHost. OnEnable and OnDisable change the
 * sibling order as the queue shows and hides the host.
 */
#include "game/screens/hub/PopBoxManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/garage_shop/levels_currency/DiamondShopUI.h"
#include "game/garage_shop/levels_currency/UIExchangeGoldPopbox.h"
#include "game/liveops/ActivityList.h"
#include "game/liveops/DynamicAnnouncementUI.h"
#include "game/liveops/SubscribeVIP.h"
#include "game/liveops/QuestAndSignUI.h"
#include "game/liveops/SignManager.h"
#include "game/liveops/StaminaPages.h"
#include "game/liveops/TLActivityUI.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UIPopBoxBase.h"
#include "game/screens/race/UIUseItemPopbox.h"
#include "game/rewards/LimitReward.h"
#include "game/rewards/UILevelProgressRewardPopbox.h"
#include "game/rewards/UILotteryPopbox.h"
#include "game/services/NoADUI.h"
#include "game/settings_tools/IDFAUI.h"
#include "game/settings_tools/OptionsUI.h"

namespace zandrove {

engine::Template PopBoxManager::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        auto* host = root->AddComponent<PopBoxManager>();
        host->box = engine::Ref<engine::Transform>(
            static_cast<engine::Transform*>(PageBuilder::Stretch(root, "box")));
        // Slots are indexed by kind - 1 because the value 0 has no page. A new kind needs its line
        // here and, if its value is above 18, a larger kKinds; a slot left empty makes the queue
        // drop that kind.
        host->prefabs[static_cast<int>(EnumPopBoxType::IDFA) - 1] = IDFAUI::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::setting) - 1] = OptionsUI::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::noAD) - 1] = NoADUI::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::purchasSuccess) - 1] = PurchasSuccess::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::diamondShop) - 1] = DiamondShopUI::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::exchangeGold) - 1] = UIExchangeGoldPopbox::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::vip) - 1] = SubscribeVIP::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::useItem) - 1] = UIUseItemPopbox::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::quest) - 1] = QuestAndSignUI::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::sign) - 1] = SignPopBox::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::tlactivity) - 1] = TLActivityUI::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::activity) - 1] = ActivityList::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::getStamina) - 1] = UIGetStaminaPage::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::notify) - 1] = StaminaPushUI::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::lottery) - 1] = UILotteryPopbox::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::limitReward) - 1] = LimitReward::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::levelProgressReward) - 1] =
            UILevelProgressRewardPopbox::Template();
        host->prefabs[static_cast<int>(EnumPopBoxType::dynamicAnnouncement) - 1] = DynamicAnnouncementUI::Template();
    });
}

// Built afresh for each queue call. `current` refers to the static itself, so the static page
// checks such as isQuestPageOpened see a change as soon as the queue makes it. Pages go under this
// object's own transform when `box` is unset.
PageQueue<EnumPopBoxType>::Host PopBoxManager::QueueHost() {
    return {curPopBoxType.get(),
            [this](EnumPopBoxType kind) { return GetPopBoxPrefab(kind); },
            PopBoxKindName,
            gameObject(),
            box.get() ? box.get() : transform(),
            "popBox"};
}

void PopBoxManager::Awake() {
    curPopBoxType = EnumPopBoxType::none;
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->UIOpenPopBox.AddListener(this, &PopBoxManager::OpenPopBox);
        events->UIClosePopBox.AddListener(this, &PopBoxManager::ClosePopBox);
        events->UIPopBoxOpened.AddListener(this, &PopBoxManager::PopBoxOpened);
        events->UIPopBoxClosed.AddListener(this, &PopBoxManager::PopBoxClosed);
    } else {
        engine::Debug::LogWarning("PopBoxManager: no EventManager; popups cannot be requested");
    }
    // Hiding comes after the listeners are registered, because OpenPopBox has to be reached while
    // the host is inactive: it is what activates the host again.
    gameObject()->SetActive(false);
}

engine::Template PopBoxManager::GetPopBoxPrefab(EnumPopBoxType kind) const {
    const int value = static_cast<int>(kind);
    // The range check comes before the subtraction is used as an index: 1 maps to slot 0 and 18 to
    // slot 17, while 0 or 19 gives an empty template.
    if (value < 1 || value > kKinds) return {};
    return prefabs[value - 1];
}

void PopBoxManager::OpenPopBox(EnumPopBoxType kind) { queue_.Open(QueueHost(), kind); }

void PopBoxManager::ClosePopBox(EnumPopBoxType kind) {
    if (!queue_.IsCloseForCurrent(QueueHost(), kind)) return;
    engine::GameObject* page = queue_.curObject.get();
    // The page is reached through the UIPopBoxBase on its root object. Nothing is dequeued here,
    // so the kind stays current until the page reports itself closed.
    if (UIPopBoxBase* popup = page ? page->GetComponent<UIPopBoxBase>() : nullptr) popup->ClosePopBox();
}

void PopBoxManager::PopBoxClosed(EnumPopBoxType kind) { queue_.Closed(QueueHost(), kind); }

void PopBoxManager::OnEnable() {
    shown_ = true;
    // The place must be read before the move below, since OnDisable restores it. The queue keeps
    // the host active between waiting pages, so a run of popups saves and restores it once. When
    // Open activates the host, curPopBoxType is still none at this point.
    initLayer = transform()->GetSiblingIndex();
    engine::Debug::Log("popBox layer: " + std::to_string(initLayer.get()));
    const GameManager* session = GameManager::instance.get().get();
    const UIManager* hub = UIManager::Instance();
    if (!session || !session->IsMainPageOpened || !hub) return;
    if (engine::GameObject* diamond = hub->DiamondUI.get())
        transform()->SetSiblingIndex(diamond->transform()->GetSiblingIndex() + 1);
}

void PopBoxManager::OnDisable() {
    // Without a preceding OnEnable there is no saved place for this showing, and restoring would
    // apply an old index or the initial 0, so such a call is ignored.
    if (!shown_) return;
    shown_ = false;
    if (transform()->GetSiblingIndex() != initLayer.get()) transform()->SetSiblingIndex(initLayer.get());
}

}  // namespace zandrove
