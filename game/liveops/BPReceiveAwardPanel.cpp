/*
 * Shows one claimed battle-pass award in a popup and keeps the claim-all run of BattlePassUI in
 * step with it. SetAwardInfo credits the award, fills the widgets and grows the body; OnOkBtn
 * shrinks it again and, for a box, goes on to OpenShownBox. The shared state is BattlePassUI's
 * isAKeyGet: the run waits while it is true, and it is cleared when the shrink ends or, for a box,
 * through BoxPageClosed. The flags closing_ and boxOpened_ belong to one showing and are reset by
 * SetAwardInfo.
 */
#include "game/liveops/BPReceiveAwardPanel.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/liveops/BattlePassUI.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/rewards/OpenBox.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

using engine::Vector2;
using liveops::Events;

namespace {

template <class T>
T* Under(const engine::Ref<engine::Transform>& panel, const char* path) {
    engine::Transform* t = panel ? panel->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// What the player gets of `num` of the item: gold goes through the coin bonus.
int ShownCount(int itemID, int num) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(itemID) : nullptr;
    if (!item || item->itemSort != itemSort::gold) return num;
    const LevelUpEntity* bonus = data->GetLevelUpById(data->CurrentCoinBonusLevel);
    // The cast drops the fraction: 50 gold with a coinEffect of 1.25 gives 62.5 and shows as 62.
    return bonus ? static_cast<int>(static_cast<float>(num) * bonus->coinEffect) : num;
}

}  // namespace

BPReceiveAwardPanel* BPReceiveAwardPanel::Build(engine::GameObject* page) {
    engine::GameObject* root = PageBuilder::Stretch(page, "BPReceiveAwardPanel")->gameObject();
    auto* panel = root->AddComponent<BPReceiveAwardPanel>();
    PageBuilder::Blocker(root, "Mask", engine::Color(0, 0, 0, 0.7f));
    engine::GameObject* body = PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(520, 560))->gameObject();
    panel->Panel = engine::Ref<engine::Transform>(body->transform());
    PageBuilder::ImageAt(body, "QualityBg", Vector2(0, 80), Vector2(220, 220))->SetRaycastTarget(false);
    PageBuilder::ImageAt(body, "Icon", Vector2(0, 80), Vector2(160, 160))->SetRaycastTarget(false);
    PageBuilder::TextAt(body, "NumText", Vector2(0, -70), Vector2(300, 50), 34);
    PageBuilder::ButtonAt(body, "OkBtn", Vector2(0, -190), Vector2(260, 90), [](engine::GameObject* b) {
        if (auto* self = b->GetComponentInParent<BPReceiveAwardPanel>()) self->OnOkBtn();
    });
    PageBuilder::Label(body, "OkBtn/Text", "OK", Vector2(0, 0), Vector2(260, 90), 30);
    root->SetActive(false);
    return panel;
}

void BPReceiveAwardPanel::OnEnable() {
    isKeyEscapeClicked = false;
    if (EventManager* events = Events()) events->KeyEscapeClicked.AddListener(this, &BPReceiveAwardPanel::OnKeyEscapeClicked);
}

void BPReceiveAwardPanel::OnDisable() {
    if (EventManager* events = Events())
        events->KeyEscapeClicked.RemoveListener(this, &BPReceiveAwardPanel::OnKeyEscapeClicked);
}

void BPReceiveAwardPanel::SetAwardInfo(int itemID_, int num, std::function<void()> onBoxOpened) {
    if (engine::Transform* body = Panel.get()) {
        // A shrink from the previous showing may still run on the same body; it has to stop before
        // the new growth from zero starts.
        engine::Tweens::Kill(body);
        body->SetLocalScale(engine::Vector3(0, 0, 0));
        engine::Tweens::Scale(body, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    itemID = itemID_;
    // AcceptAward gets the plain count, while the text below goes through ShownCount. Its result
    // is kept because OnOkBtn, CloseUI and ShowsUnopenedBox choose their path by it.
    itemSort = Utility::AcceptAward(itemID, num);
    onBoxOpened_ = std::move(onBoxOpened);
    boxOpened_ = false;
    closing_ = false;
    // The first sprite is the picture and the second its background; with a shorter list the image
    // keeps the sprite it had.
    const std::vector<engine::SpritePtr> icon = Utility::GetAwardIcon(itemID);
    if (auto* image = Under<engine::Image>(Panel, "Icon"); image && !icon.empty()) image->SetSprite(icon[0]);
    if (auto* image = Under<engine::Image>(Panel, "QualityBg"); image && icon.size() > 1) image->SetSprite(icon[1]);
    if (auto* text = Under<engine::Text>(Panel, "NumText")) text->SetText("X" + std::to_string(ShownCount(itemID, num)));
    if (auto* ok = Under<engine::Button>(Panel, "OkBtn")) ok->SetInteractable(true);
    gameObject()->SetActive(true);
}

bool BPReceiveAwardPanel::ShowsUnopenedBox() const {
    // In front of `::` C++ looks up types and namespaces and passes over the int member of the
    // same name, so itemSort::box is the enum's value.
    return gameObject()->activeSelf() && itemSort == static_cast<int>(itemSort::box) && !boxOpened_;
}

void BPReceiveAwardPanel::OnOkBtn() {
    if (closing_) return;
    // Set before anything else, so a second tap or Back during the 0.3 second shrink neither
    // closes twice nor opens the box twice.
    closing_ = true;
    CloseUI();
    if (itemSort == static_cast<int>(itemSort::box)) OpenShownBox();
}

void BPReceiveAwardPanel::CloseUI() {
    if (auto* ok = Under<engine::Button>(Panel, "OkBtn")) ok->SetInteractable(false);
    engine::Transform* body = Panel.get();
    if (!body) return;
    engine::Tweens::Kill(body);
    // The tween can outlive the panel, so the callback goes through a Ref and checks it.
    engine::Ref<BPReceiveAwardPanel> self(this);
    engine::Tweens::Scale(body, 0.0f, 0.3f).SetEase(engine::Ease::InBack).OnComplete([self] {
        BPReceiveAwardPanel* panel = self.get();
        if (!panel) return;
        panel->gameObject()->SetActive(false);
        // A box's run goes on once its box page has closed.
        if (panel->itemSort == static_cast<int>(itemSort::box)) return;
        // Lets AKeyGet take the next entry of its list.
        if (BattlePassUI* page = BattlePassUI::instance.get().get()) page->isAKeyGet = false;
    });
}

void BPReceiveAwardPanel::OpenShownBox() {
    if (boxOpened_ || itemSort != static_cast<int>(itemSort::box)) return;
    boxOpened_ = true;
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    // Remembered so that a page which was already open is not taken for the new one: the box
    // counts as opened just when OpenBox::instance names a different object afterwards.
    engine::GameObject* before = OpenBox::instance.get() ? OpenBox::instance.get()->gameObject() : nullptr;
    hub->OpenBoxUI(itemID == kBoxType1Item ? 1 : 2);
    OpenBox* box = OpenBox::instance.get().get();
    if (!box || box->gameObject() == before) {
        // No box page: the box stays claimable, and a claim-all run goes on.
        engine::Debug::LogWarning("BPReceiveAwardPanel: the box page for item " + std::to_string(itemID) +
                                  " did not open; the box stays to be claimed");
        BoxPageClosed();
        return;
    }
    // std::exchange empties the member before the callback runs, so the row cannot be counted a
    // second time through it.
    if (onBoxOpened_) std::exchange(onBoxOpened_, {})();
    box->OnGetBoxRewards.AddListener(this, &BPReceiveAwardPanel::BoxPageClosed);
}

void BPReceiveAwardPanel::BoxPageClosed() {
    if (BattlePassUI* page = BattlePassUI::instance.get().get()) page->isAKeyGet = false;
}

void BPReceiveAwardPanel::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnOkBtn();
}

}  // namespace zandrove
