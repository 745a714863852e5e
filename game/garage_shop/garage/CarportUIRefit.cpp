// What the garage does for refits: a bike's chain of stages, the stage models in the showroom, the
// refit badge of a base bike's tile, the entry into the refit panel and the result page.

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/garage_shop/garage/CameraChangeMoving.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/garage_shop/garage/RefitInfoPanel.h"
#include "game/garage_shop/garage/RefitManageUI.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

using engine::GameObject;

std::vector<const RefitEntity*> CarportUI::GetRefitBascBikeID(int bikeID) const {
    std::vector<const RefitEntity*> chain;
    const GameData* data = GameData::Instance();
    if (!data) return chain;
    const auto& rows = data->Refit.Entities;
    for (const RefitEntity& row : rows)
        if (row.BikeId == bikeID) chain.push_back(&row);
    if (!chain.empty()) return chain;
    const RefitEntity* stage = data->Refit.FindFirst([bikeID](const RefitEntity& row) { return row.RefitBikeId == bikeID; });
    if (!stage) return chain;
    for (const RefitEntity& row : rows)
        if (row.BikeId == stage->BikeId) chain.push_back(&row);
    return chain;
}

void CarportUI::LoadRefitBikeList(int bikeID) {
    GameData* data = GameData::Instance();
    engine::Transform* room = ShowModel ? ShowModel->transform() : nullptr;
    if (!data || !room) return;
    for (const RefitEntity* row : GetRefitBascBikeID(bikeID)) {
        engine::Ref<GameObject>& slot = ItemModelList[row->RefitBikeId];
        if (!slot) {
            engine::TemplatePtr source = data->GetBikeRiderModelById(row->RefitBikeId);
            if (!source) continue;
            GameObject* model = engine::Instantiate(source, room);
            model->SetActive(false);
            Place(model, 2.63f, -0.374f, -1.05f, 0, 219, 0);
            slot = engine::Ref<GameObject>(model);
        }
        if (row->RefitBikeId == data->CurrentUseBikeId) {
            GarageUi::Show(currenBikeModle.get(), false);
            currenBikeModle = slot;
            if (CameraChangeMoving* rig = cameraRig.get()) rig->MotorBike = slot;
            slot->SetActive(true);
        }
    }
}

void CarportUI::ApplyRefitBadge(GameObject* tile, const ItemEntity& row) {
    GameData* data = GameData::Instance();
    if (!tile || !data) return;
    engine::Transform* t = tile->transform();
    const RefitEntity* worn = data->IsUseRefitBike(row.itemID, 0);
    GarageUi::Show(t, "RefitIcon", worn != nullptr);
    if (!worn) return;
    GarageUi::SetSprite(t, "RefitIcon", data->GetRefitBikeIconById(data->CurrentUseBikeId));
    if (const ItemEntity* form = data->GetItemById(data->CurrentUseBikeId)) GarageUi::SetTerm(t, "QualityText", form->itemName);
    if (engine::Transform* stars = t->Find("RefitIcon/Stars"))
        for (int i = 0; i < stars->childCount(); ++i) stars->GetChild(i)->gameObject()->SetActive(i < worn->RefitStage);
}

void CarportUI::OnRefitBtn() {
    engine::Transform* manage = transform()->Find("RefitManageUI");
    if (!manage || manage->gameObject()->activeSelf()) return;
    const std::vector<const RefitEntity*> chain = GetRefitBascBikeID(selectitemBikeId);
    if (chain.empty()) {
        engine::Debug::LogWarning("CarportUI: bike " + std::to_string(selectitemBikeId) + " has no refit stages");
        return;
    }
    GarageUi::Show(transform(), "RefitBtn", false);
    GarageUi::Show(albumBtn.get(), false);
    engine::RectTransform* bar = BottomPanel.get();
    engine::RectTransform* buttons = Btns.get();
    const float height = bar ? bar->sizeDelta().y : 0.0f;
    if (buttons) engine::Tweens::LocalMoveY(buttons, -std::abs(btnmy) - height, 0.5f);
    const int baseBike = chain.front()->BikeId;
    engine::Ref<engine::Transform> panel(manage);
    auto enter = [panel, baseBike] {
        if (!panel) return;
        if (auto* refit = panel->gameObject()->GetComponent<RefitManageUI>()) refit->BikeId = baseBike;
        panel->gameObject()->SetActive(true);
    };
    if (!bar) return enter();
    engine::Tweens::LocalMoveY(bar, -std::abs(bmy) - height - 50.0f, 0.5f).OnComplete(enter);
}

void CarportUI::RefreshRefitInfo() {
    const GameData* data = GameData::Instance();
    engine::Transform* info = transform()->Find("RefitInfo");
    auto* widget = info ? info->gameObject()->GetComponent<RefitInfoPanel>() : nullptr;
    if (!widget || !data) return;
    const int bike = selectitemBikeId;
    widget->SetRefitInfo(data->Refit.FindFirst(
        [bike](const RefitEntity& row) { return row.RefitBikeId == bike && row.BikeId != bike; }));
}

void CarportUI::ShowRefitBikeInfo(int itemID) {
    if (itemID == 0) itemID = selectitemBikeId;
    auto it = ItemModelList.find(itemID);
    GameObject* model = it == ItemModelList.end() ? nullptr : it->second.get();
    if (!model) {
        engine::Debug::LogWarning("CarportUI: bike " + std::to_string(itemID) + " has no model to show");
        return;
    }
    GarageUi::Show(currenBikeModle.get(), false);
    model->SetActive(true);
    currenBikeModle = engine::Ref<GameObject>(model);
    if (CameraChangeMoving* rig = cameraRig.get()) rig->MotorBike = currenBikeModle;
    if (UIManager* hub = UIManager::Instance()) hub->UIScalingEffect(transform()->Find("TitlePanel"), 0.0f, false);
    ShowTitle(itemID);
}

void CarportUI::ShowRefitBikeItemInfo() {
    GameData* data = GameData::Instance();
    if (!data) return;
    beforUseRefitBikeId = 0;
    for (const ItemEntity& row : ItemEntityList) {
        const int id = row.itemID;
        if (!data->Refit.FindFirst([id](const RefitEntity& r) { return r.BikeId == id; })) continue;
        auto tile = ItemObjList.find(id);
        if (tile == ItemObjList.end() || !tile->second) continue;
        engine::Transform* t = tile->second->transform();
        if (data->IsUseRefitBike(id, 0)) {
            beforUseRefitBikeId = data->CurrentUseBikeId;
            ApplyRefitBadge(tile->second.get(), row);
        } else {
            GarageUi::Show(t, "RefitIcon", false);
            if (UIManager* hub = UIManager::Instance(); hub && static_cast<size_t>(row.itemQuality) < hub->ItemQualityBg.size())
                GarageUi::SetSprite(t, "bg", hub->ItemQualityBg[static_cast<size_t>(row.itemQuality)]);
            GarageUi::SetSprite(t, "Icon", data->GetBikeRiderIconById(id));
            GarageUi::SetTerm(t, "QualityText", row.itemName);
        }
    }
    selectitemBikeId = data->CurrentUseBikeId;
    engine::Transform* buttons = Btns ? Btns->transform() : nullptr;
    const bool worn = data->IsUseTrySkin(selectitemBikeId);
    GarageUi::Show(buttons, "GameStartBtn", worn);
    GarageUi::Show(buttons, "UseBtn", !worn);
}

void CarportUI::OpenRefitBikeUI() {
    if (RefitBikeUIPrefab) engine::Instantiate(RefitBikeUIPrefab, transform());
    if (engine::Transform* manage = transform()->Find("RefitManageUI"))
        if (auto* refit = manage->gameObject()->GetComponent<RefitManageUI>()) refit->RefitSuccess();
}

}  // namespace zandrove
