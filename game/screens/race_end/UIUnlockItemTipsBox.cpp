/*
 * Shows the item that the finished level unlocks and gives it to the player. Template builds the
 * box; when it is enabled, Fill reads the level of the race record, sets the texts and icon, and
 * grants the item once. The confirm button and the Back key share one closing path, guarded by a
 * flag so that only the first of them acts. After a reward level, the closing callback returns to
 * the main menu.
 */
#include "game/screens/race_end/UIUnlockItemTipsBox.h"

#include <string>

#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

using engine::Vector2;

engine::Template UIUnlockItemTipsBox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        auto* box = root->AddComponent<UIUnlockItemTipsBox>();
        PageBuilder::Label(root, "title", "unlockItem_title", Vector2(0, 300), Vector2(600, 80), 44);
        box->icon = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "icon", Vector2(0, 120), Vector2(200, 200)));
        box->icon->SetRaycastTarget(false);
        box->itemName = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "itemName", Vector2(0, -20), Vector2(500, 60), 36));
        box->PropDesc = PageBuilder::TextAt(root, "PropDesc", Vector2(0, -110), Vector2(560, 120), 26)->gameObject();
        // The tap handler holds a reference that it tests before use, not a bare pointer to the
        // box.
        engine::Ref<UIUnlockItemTipsBox> self(box);
        engine::Button* confirm = PageBuilder::ButtonAt(root, "ConfirmBtn", Vector2(0, -300), Vector2(300, 110),
                                                        [self](engine::GameObject*) {
                                                            if (self) self->OnclickConfirm();
                                                        });
        PageBuilder::Label(confirm->gameObject(), "Label", "confirm", Vector2(0, 0), Vector2(280, 60), 32);
    });
}

void UIUnlockItemTipsBox::OnEnable() {
    // Shown at full size at once, without the base's scale-in.
    transform()->SetLocalScale(engine::Vector3::one());
    // Cleared before filling, so a box that is shown again can be confirmed again.
    isKeyEscapeClicked = false;
    Fill();
    OnTipsBoxOpened();
}

// The listener is removed only if Fill added it, since Fill can return before that point.
void UIUnlockItemTipsBox::OnDisable() {
    UITipsBoxBase::OnDisable();
    if (!listening_) return;
    listening_ = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UIUnlockItemTipsBox::OnKeyEscape);
}

void UIUnlockItemTipsBox::Fill() {
    GameData* data = GameData::Instance();
    const CompetitionRecord* record = race_end::Record();
    const LevelEntity* level = data && record ? data->GetLevelById(record->level) : nullptr;
    // Without a race record, a known level or an unlock item, the box stays unfilled, nothing is
    // granted and the Back key is not listened to.
    if (!level || level->unlockItemID == 0) return;
    const engine::Localization& terms = world().Get<engine::LocalizationService>().terms();
    if (const ItemEntity* item = data->GetItemById(level->unlockItemID)) {
        // The description's term is the item name with "info_" in front, while the name itself is
        // the term for the title line.
        if (auto* desc = PropDesc ? PropDesc->GetComponent<engine::Text>() : nullptr)
            desc->SetText(terms.Translate("info_" + item->itemName));
        if (itemName) itemName->SetText(terms.Translate(item->itemName));
        if (icon) icon->SetSprite(data->GetBikeRiderIconById(item->itemID));
        // The item is given once per box: enabling the same box again refreshes its texts but adds
        // nothing. The flag is set before the grant.
        if (!granted_) {
            granted_ = true;
            const GameConfig* config = GameConfig::instance.get().get();
            // The amount comes from the config, or is 1 without one.
            const int count = config ? config->解锁道具赠送数量 : 1;
            if (ItemManager* items = ItemManager::instance.get().get()) items->AddItem(item->itemID, count);
            // An amount of 0 from the config is not reported as an obtained item.
            if (count >= 1)
                if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
                    sdk->ItemsObtainEvent("结算", "关卡结算_道具解锁", "free", "0", item->itemID, item->itemName, count);
        }
    }
    // Set only for reward levels; for other types the callback is left as it was.
    if (level->type == EnumLevelType::reward)
        OnDestroyCallback = [] {
            if (UIManager* hub = UIManager::Instance()) hub->ReturnMainUI();
        };
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->KeyEscapeClicked.AddListener(this, &UIUnlockItemTipsBox::OnKeyEscape);
        listening_ = true;
    }
}

// A tap and a Back press in quick succession would otherwise close the box twice; the flag lets
// just the first one through. The session's TutEnd object is hidden before the box closes.
void UIUnlockItemTipsBox::OnclickConfirm() {
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    if (GameManager* session = race_end::Session(); session && session->TutEnd) session->TutEnd->SetActive(false);
    CloseTipsBox();
}

void UIUnlockItemTipsBox::OnKeyEscape() { OnclickConfirm(); }

}  // namespace zandrove
