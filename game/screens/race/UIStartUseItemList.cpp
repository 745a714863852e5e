/*
 * Builds a row of prop slots and refills it from the item table whenever the row is enabled. Fill
 * puts the accepted rows into the slots from the left and leaves the rest hidden;
 * showedObjectCount then tells the later passes over the slots where the filled part ends. The
 * slots do their own taps and call back through parentList, so that one earned or bought prop
 * updates the whole row. Whether the row also slides in depends on the hub's run mode, and the end
 * of that slide is announced through the event manager.
 */
#include "game/screens/race/UIStartUseItemList.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UIPopBoxBase.h"
#include "game/screens/race/SkipComponent.h"
#include "platform/prefs/PlayerPrefs.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/race/GameManager.h"
#include "game/race/RaceQueries.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/race/UIStartUseItemObject.h"
#include "game/types/CompetitionRecord.h"

namespace zandrove {

// Comparing the two flags settles both kinds of level: "Magnet" on a normal level is true against
// false and is refused, while "Shield" there is false against false and passes.
bool UIStartUseItemList::IsOffered(const ItemEntity& row, bool rewardLevel) {
    const bool rewardProp = row.itemName == "Magnet" || row.itemName == "DoubleCoin";
    return rewardLevel == rewardProp;
}

void UIStartUseItemList::OnEnable() {
    // Fill comes first because it may register the guide on the completion event that SlideIn
    // later fires.
    Fill();
    UIManager* hub = UIManager::Instance();
    if (hub && hub->IsUseItemUIUseRun()) SlideIn();
}

void UIStartUseItemList::SlideIn() {
    // Input stays locked exactly as long as the scale-in, also when it is killed.
    engine::Transform* self = transform();
    // The tweens run from the current values, so the zero scale and the start position must be set
    // before they are created.
    self->SetLocalScale(engine::Vector3::zero());
    self->SetLocalPosition(showStartItemStartPosition);
    engine::Tweens::Scale(self, 1.0f, showStartItemAnimationTime)
        .HoldLock([] { UIPopBoxBase::AccessInput(false); }, [] { UIPopBoxBase::AccessInput(true); })
        .OnComplete([] {
            if (EventManager* events = EventManager::Instance.get().get()) events->UIShowStartItemAnimationCompleted.Invoke();
        });
    // Same duration as the scale, so the bar reaches its place as the completion event goes out.
    engine::Tweens::LocalMove(self, showStartItemEndPosition, showStartItemAnimationTime);
}

void UIStartUseItemList::StartPropsGuide() {
    UIManager* hub = UIManager::Instance();
    // Both are needed: the hub owns the guide and the event manager says when to run it. If either
    // is absent, the countdown is left alone too.
    EventManager* events = EventManager::Instance.get().get();
    if (!hub || !events) return;
    // One listener however often the list is shown before the guide is done.
    events->UIShowStartItemAnimationCompleted.RemoveListener(hub, &UIManager::PropsGuide);
    events->UIShowStartItemAnimationCompleted.AddListener(hub, &UIManager::PropsGuide);
    if (hub->skipComponent) hub->skipComponent->gameObject()->SetActive(false);
}

void UIStartUseItemList::FadeInSlots() {
    // The second bound matters because objects is public and may be shorter than the stored count.
    for (int i = 0; i < showedObjectCount && i < static_cast<int>(objects.size()); ++i) {
        UIStartUseItemObject* slot = objects[i].get();
        engine::Image* image = slot ? slot->gameObject()->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        // The colour is read, changed and written back so that only alpha moves and the picture
        // keeps its tint.
        engine::Color c = image->color();
        c.a = 0.0f;
        image->SetColor(c);
        engine::Tweens::Fade(image, 0.75f, showStartItemAnimationTime);
    }
}

void UIStartUseItemList::Fill() {
    // Slots are hidden and the count cleared before the early return below, so a missing manager
    // leaves an empty row and not the props of the last showing.
    for (const engine::Ref<UIStartUseItemObject>& slot : objects)
        if (slot) slot->gameObject()->SetActive(false);
    showedObjectCount = 0;
    ItemManager* items = ItemManager::instance.get().get();
    const GameData* data = GameData::Instance();
    if (!items || !data) return;
    const bool rewardLevel = RaceQueries::RewardLevel();
    const bool guided = platform::PlayerPrefs::HasKey("IsItemUseGuide");
    for (const ItemEntity& row : items->GetTypeList("inGame")) {
        // showedObjectCount is also the index of the next free slot. Refused rows do not advance
        // it, so the filled slots have no gaps, and rows beyond the last slot are dropped.
        if (showedObjectCount >= static_cast<int>(objects.size())) break;
        // ContainsKey asks for an entry, not for a positive count: a prop held 0 times is still
        // listed, and its slot then offers an ad.
        if (row.isActive != 1 || !data->HaveCarports.ContainsKey(row.itemID) || !IsOffered(row, rewardLevel))
            continue;
        UIStartUseItemObject* slot = objects[showedObjectCount].get();
        if (!slot) break;
        // The back reference is set before the slot can be tapped, since the ad and purchase paths
        // refresh the row through it.
        slot->parentList = engine::Ref<UIStartUseItemList>(this);
        slot->ResetInfo(row);
        // Runs for the first accepted prop only, so a row with nothing to offer neither hides the
        // countdown nor waits for a guide.
        if (showedObjectCount == 0 && !guided) StartPropsGuide();
        ++showedObjectCount;
    }
    // Comes after the loop because it works on the final count.
    if (guided) FadeInSlots();
}

// Stops at the filled slots, as the others may hold no item or one from an earlier showing.
void UIStartUseItemList::RefreshByADOrBuy() {
    for (int i = 0; i < showedObjectCount && i < static_cast<int>(objects.size()); ++i)
        if (objects[i]) objects[i]->RefreshByADOrBuy();
}

void UIStartUseItemList::OnDisable() {
    GameManager* session = GameManager::instance.get().get();
    CompetitionRecord* record = session ? session->CompeRecord.get() : nullptr;
    // With video_cnt at 2 this appends the label followed by "=2_", the underscore closing the
    // entry; a count of 0 adds nothing.
    if (record && record->video_cnt > 0)
        record->video_name += "开局看视频获得道具=" + std::to_string(record->video_cnt) + "_";
}

}  // namespace zandrove

namespace zandrove {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kSlotSize = 150.0f;

// The decorations take no pointer hits, which leaves the tap to the slot's background image, where
// the button sits.
engine::Image* Part(GameObject* slot, std::string_view path, Vector2 offset, Vector2 size) {
    engine::Image* image = PageBuilder::ImageAt(slot, path, offset, size);
    image->SetRaycastTarget(false);
    return image;
}

UIStartUseItemObject* BuildSlot(GameObject* row, int index) {
    const std::string name = "Slot" + std::to_string(index + 1);
    // Centres four slots 170 apart: index 0 lands at -255 and index 3 at 255. The 1.5 is half of
    // the last index, so another slot count would need another value to stay centred.
    const float x = (index - 1.5f) * (kSlotSize + 20.0f);
    engine::Image* bg = PageBuilder::ImageAt(row, name, Vector2(x, 0), Vector2(kSlotSize, kSlotSize));
    GameObject* root = bg->gameObject();
    auto* slot = root->AddComponent<UIStartUseItemObject>();
    slot->self = root->AddComponent<engine::Button>();
    slot->bgLight = Part(root, "bgLight", Vector2(0, 0), Vector2(kSlotSize + 20, kSlotSize + 20));
    slot->icon = Part(root, "icon", Vector2(0, 10), Vector2(100, 100));
    slot->useFX = Part(root, "useFX", Vector2(0, 0), Vector2(kSlotSize, kSlotSize));
    slot->selectedBG = Part(root, "selectedBG", Vector2(0, 0), Vector2(kSlotSize, kSlotSize))->gameObject();
    slot->selectedBG->SetActive(false);
    slot->ad = Part(root, "ad", Vector2(45, -45), Vector2(50, 50))->gameObject();
    slot->diamond = Part(root, "diamond", Vector2(0, -55), Vector2(110, 40))->gameObject();
    slot->diamondNumText = PageBuilder::TextAt(root, "diamond/Text", Vector2(15, 0), Vector2(70, 40), 24);
    slot->diamondNumText->SetRaycastTarget(false);
    slot->numText = PageBuilder::TextAt(root, "numText", Vector2(40, -50), Vector2(70, 40), 26);
    slot->numText->SetRaycastTarget(false);
    engine::Text* label = PageBuilder::TextAt(root, "itemName", Vector2(0, -95), Vector2(kSlotSize, 36), 22);
    label->SetRaycastTarget(false);
    slot->itemName = label->gameObject()->AddComponent<engine::Localize>();
    // Starts hidden; ResetInfo shows the slot once it has an item.
    root->SetActive(false);
    return slot;
}

}  // namespace

UIStartUseItemList* UIStartUseItemList::Build(GameObject* parent, std::string_view path, int slots) {
    // Four slots give 4 * 170 = 680.
    const float width = slots * (kSlotSize + 20.0f);
    GameObject* row = PageBuilder::Element(parent, path, Vector2(0, 0), Vector2(width, kSlotSize))->gameObject();
    // Hidden before the list component is added and its slots exist, so that the row is first
    // shown with objects already filled.
    row->SetActive(false);
    row->AddComponent<engine::HorizontalLayoutGroup>();
    auto* list = row->AddComponent<UIStartUseItemList>();
    // Slots are appended in child order, so objects[0] is also the row's first child, which the
    // popup relies on when it points its guide.
    for (int i = 0; i < slots; ++i) list->objects.emplace_back(BuildSlot(row, i));
    return list;
}

}  // namespace zandrove
