/*
 * Reveals a skin the player has received on a page that destroys itself once confirmed. Template
 * builds the page from BoxReveal's parts, SetBoxRewards fills in the texts, puts the skin to use
 * and stages its model, and CloseBoxAnima shows the button and starts listening for the escape
 * key. Button and key both end in OnClickConfirm. The staged models are tracked in made_, and
 * listening_ keeps the subscription and its removal in step.
 */
#include "game/rewards/UIKeyOpenChestSkin.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/rewards/BoxReveal.h"
#include "game/rewards/SkinStage.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

using engine::Vector2;
using engine::Vector3;

engine::Template UIKeyOpenChestSkin::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.85f));
        auto* page = root->AddComponent<UIKeyOpenChestSkin>();
        engine::Ref<UIKeyOpenChestSkin> self(page);
        engine::GameObject* stage = BoxReveal::Build(root, [self](engine::GameObject*) {
            if (self) self->OnClickConfirm();
        });
        page->ShowModel = stage;
        PageBuilder::Element(stage, "Camera", Vector2(0, 0), Vector2(10, 10))
            ->gameObject()
            ->AddComponent<engine::Camera>();
        root->AddComponent<engine::Animator>()->SetController(BoxReveal::Animation());
    });
}

void UIKeyOpenChestSkin::Awake() { BoxReveal::DetachStage(ShowModel.get()); }

void UIKeyOpenChestSkin::OnEnable() {
    BoxReveal::HideParts(gameObject());
    isKeyEscapeClicked = false;
}

void UIKeyOpenChestSkin::OnDisable() {
    // The page can be disabled before CloseBoxAnima has subscribed, and then there is nothing to
    // remove.
    if (!listening_) return;
    listening_ = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UIKeyOpenChestSkin::OnKeyEscapeClicked);
}

void UIKeyOpenChestSkin::OnDestroy() {
    DestroyModel();
    // Awake detached the stage from the page, so destroying the page does not take the stage
    // along.
    if (engine::GameObject* stage = ShowModel.get()) world().Destroy(stage);
}

void UIKeyOpenChestSkin::SetBoxRewards(int skinID) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(skinID) : nullptr;
    // Kept even when no item has this id; showDrive_001 looks the item up again from it.
    itemID = skinID;
    engine::GameObject* root = gameObject();
    BoxReveal::Show(root, "Rewards/TitlePanel/Quality", false);
    BoxReveal::Show(root, "Rewards/ItemNumPanel/ItemNameText", false);
    // Stays empty for an unknown id or an item that is not a skin, so the type text is cleared and
    // the stage is left as it was.
    std::string type;
    if (item && BoxReveal::IsSkin(item->itemType)) {
        if (engine::GameObject* panel = BoxReveal::Child(root, "Rewards/TitlePanel")) {
            panel->SetActive(true);
            if (UIManager* hub = UIManager::Instance()) hub->UIScalingEffect(panel->transform(), 1.5f, false);
        }
        BoxReveal::Show(root, "Rewards/TitlePanel/Quality", true);
        BoxReveal::ShowQuality(root, *item);
        BoxReveal::SetText(root, "Rewards/TitlePanel/SkinNameText", BoxReveal::Translate(item->itemName));
        type = BoxReveal::Translate(item->itemType);
        // Owned already: this only wears it again.
        if (ItemManager* items = ItemManager::instance.get().get()) items->addSkinAndUse(item->itemID, false);
        // Removes the models of an earlier call and switches the stage off, so it has to come
        // before the activation below.
        DestroyModel();
        if (engine::GameObject* stage = ShowModel.get()) {
            stage->SetActive(true);
            // The shop's camera only while a shop page exists; otherwise the page's own stays put.
            ShopUI* shop = ShopUI::Instance();
            model = engine::Ref<engine::GameObject>(SkinStage::Show(*item, stage->transform(),
                                                                    shop ? shop->PlayerCamera.get() : nullptr,
                                                                    SkinStage::BoxLenses(), nullptr, made_));
        }
    }
    BoxReveal::SetText(root, "Rewards/TitleLabel", BoxReveal::Translate("congrats"));
    BoxReveal::SetText(root, "Rewards/TypeText", type);
    BoxReveal::Show(root, "Rewards", false);
    BoxReveal::Show(root, "Rewards/Sprites/Icon", false);
    BoxReveal::Show(root, "Rewards/Sprites/SkinModel", true);
}

void UIKeyOpenChestSkin::OpenBoxAnima() { BoxReveal::FlyOut(this, nullptr); }

void UIKeyOpenChestSkin::showDrive_001() {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(itemID) : nullptr;
    engine::GameObject* rider = model.get();
    auto* animator = rider ? rider->GetComponentInChildren<engine::Animator>() : nullptr;
    // Only an action has a trigger to play, and for that type model is the rider that
    // SkinStage::Show returned. The two calls below repeat what Show did, starting the move over.
    if (!item || item->itemType != "action" || !animator) return;
    animator->Play("Drive_001");
    animator->SetTrigger(item->itemModel);
}

void UIKeyOpenChestSkin::BoxClose() {
    CloseBoxAnima();
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

void UIKeyOpenChestSkin::CloseBoxAnima() {
    BoxReveal::ShowButton(gameObject());
    // Keeps a repeated call from adding the listener twice. The flag is raised only if there was
    // an EventManager to subscribe to, so a later call can try again.
    if (!listening_)
        if (EventManager* events = EventManager::Instance.get().get()) {
            events->KeyEscapeClicked.AddListener(this, &UIKeyOpenChestSkin::OnKeyEscapeClicked);
            listening_ = true;
        }
}

void UIKeyOpenChestSkin::OnClickConfirm() {
    // OnDestroy calls DestroyModel once more when the page goes; the list is empty by then, so
    // that second call has no models left to destroy.
    DestroyModel();
    world().Destroy(gameObject());
}

void UIKeyOpenChestSkin::OnKeyEscapeClicked() {
    // Further presses before the page is gone must not confirm again; OnEnable resets the flag.
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnClickConfirm();
}

void UIKeyOpenChestSkin::DestroyModel() {
    // Every model on the stage is in the list.
    SkinStage::Destroy(made_);
    // These may refer to models just destroyed, so they are cleared together with the list.
    currenBikeModle = currenRiderModle = model = nullptr;
    if (engine::GameObject* stage = ShowModel.get()) stage->SetActive(false);
}

}  // namespace zandrove
