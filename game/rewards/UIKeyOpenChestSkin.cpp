#include "game/rewards/UIKeyOpenChestSkin.h"

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/rewards/RewardLook.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

namespace {

using engine::Vector2;
using engine::Vector3;

const engine::Vector3 kStagePosition(-1600.0f, 1500.0f, 0.0f);
constexpr const char* kHiddenWhenShown[] = {"Rewards/Light",        "Rewards/TitleLabel",
                                            "Rewards/TypeText",     "Rewards/TitlePanel",
                                            "Rewards/ItemNumPanel", "Rewards/ItemNumPanel/NumText",
                                            "Rewards/GetBoxRewardsBtn"};

engine::GameObject* ChildOf(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void ShowChild(engine::GameObject* root, const char* path, bool shown) {
    if (engine::GameObject* child = ChildOf(root, path)) child->SetActive(shown);
}

void SetText(engine::GameObject* root, const char* path, const std::string& text) {
    if (engine::GameObject* child = ChildOf(root, path))
        if (auto* label = child->GetComponent<engine::Text>()) label->SetText(text);
}

bool IsSkin(const std::string& type) {
    return type == "bike" || type == "rider" || type == "mark" || type == "turbo" || type == "action";
}

}  // namespace

engine::Template UIKeyOpenChestSkin::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.85f));
        auto* page = root->AddComponent<UIKeyOpenChestSkin>();
        PageBuilder::ImageAt(root, "Boxs/Box_close", Vector2(0, -200), Vector2(260, 260))->SetRaycastTarget(false);
        PageBuilder::Element(root, "Rewards", Vector2(0, 0), Vector2(700, 1200));
        PageBuilder::ImageAt(root, "Rewards/Light", Vector2(0, 80), Vector2(600, 600))->SetRaycastTarget(false);
        PageBuilder::TextAt(root, "Rewards/TitleLabel", Vector2(0, 480), Vector2(600, 90), 52);
        PageBuilder::TextAt(root, "Rewards/TypeText", Vector2(0, 400), Vector2(500, 50), 30);
        PageBuilder::Element(root, "Rewards/TitlePanel", Vector2(0, -260), Vector2(600, 80));
        PageBuilder::ImageAt(root, "Rewards/TitlePanel/Quality", Vector2(-200, 0), Vector2(140, 50))->SetRaycastTarget(false);
        PageBuilder::TextAt(root, "Rewards/TitlePanel/Quality/QualityText", Vector2(0, 0), Vector2(140, 50), 26);
        PageBuilder::TextAt(root, "Rewards/TitlePanel/SkinNameText", Vector2(60, 0), Vector2(360, 60), 34);
        PageBuilder::Element(root, "Rewards/ItemNumPanel", Vector2(0, -340), Vector2(500, 60));
        PageBuilder::TextAt(root, "Rewards/ItemNumPanel/NumText", Vector2(120, 0), Vector2(160, 60), 30);
        PageBuilder::TextAt(root, "Rewards/ItemNumPanel/ItemNameText", Vector2(-60, 0), Vector2(240, 60), 30);
        PageBuilder::Element(root, "Rewards/Sprites", Vector2(0, 80), Vector2(400, 400));
        PageBuilder::ImageAt(root, "Rewards/Sprites/Icon", Vector2(0, 0), Vector2(200, 200))->SetRaycastTarget(false);
        PageBuilder::ImageAt(root, "Rewards/Sprites/SkinModel", Vector2(0, 0), Vector2(400, 400))->SetRaycastTarget(false);
        engine::Ref<UIKeyOpenChestSkin> self(page);
        PageBuilder::ButtonAt(root, "Rewards/GetBoxRewardsBtn", Vector2(0, -480), Vector2(320, 110), [self](engine::GameObject*) {
            if (self) self->OnClickConfirm();
        });
        engine::GameObject* stage = PageBuilder::Element(root, "ShowModel", Vector2(0, 0), Vector2(10, 10))->gameObject();
        page->ShowModel = stage;
    });
}

void UIKeyOpenChestSkin::Awake() {
    if (engine::GameObject* stage = ShowModel.get()) {
        stage->transform()->SetParent(nullptr, false);
        stage->transform()->SetLocalScale(Vector3::one());
        stage->transform()->SetPosition(kStagePosition);
        stage->SetActive(true);
    }
}

void UIKeyOpenChestSkin::OnEnable() {
    for (const char* path : kHiddenWhenShown) ShowChild(gameObject(), path, false);
    isKeyEscapeClicked = false;
    StartCoroutine(BoxAnimation());
}

void UIKeyOpenChestSkin::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UIKeyOpenChestSkin::OnKeyEscapeClicked);
}

void UIKeyOpenChestSkin::OnDestroy() {
    DestroyModel();
    if (engine::GameObject* stage = ShowModel.get()) world().Destroy(stage);
}

void UIKeyOpenChestSkin::SetBoxRewards(int skinID) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(skinID) : nullptr;
    itemID = skinID;
    ShowChild(gameObject(), "Rewards/TitlePanel/Quality", false);
    ShowChild(gameObject(), "Rewards/ItemNumPanel/ItemNameText", false);
    const engine::Localization& terms = world().Get<engine::LocalizationService>().terms();
    std::string type;
    if (item && IsSkin(item->itemType)) {
        if (engine::GameObject* panel = ChildOf(gameObject(), "Rewards/TitlePanel")) {
            panel->SetActive(true);
            if (UIManager* hub = UIManager::Instance()) hub->UIScalingEffect(panel->transform(), 1.5f, false);
        }
        ShowChild(gameObject(), "Rewards/TitlePanel/Quality", true);
        SetText(gameObject(), "Rewards/TitlePanel/Quality/QualityText", terms.Translate(RewardLook::QualityTerm(item->itemQuality)));
        const size_t quality = static_cast<size_t>(item->itemQuality);
        if (quality < data->QualityColors.size())
            if (engine::GameObject* text = ChildOf(gameObject(), "Rewards/TitlePanel/Quality/QualityText"))
                text->GetComponent<engine::Text>()->SetColor(data->QualityColors[quality]);
        SetText(gameObject(), "Rewards/TitlePanel/SkinNameText", terms.Translate(item->itemName));
        type = terms.Translate(item->itemType);
        // Owned already: this only wears it again.
        if (ItemManager* items = ItemManager::instance.get().get()) items->addSkinAndUse(item->itemID, false);
        StageModel(*item);
    }
    SetText(gameObject(), "Rewards/TitleLabel", terms.Translate("congrats"));
    SetText(gameObject(), "Rewards/TypeText", type);
    ShowChild(gameObject(), "Rewards", false);
    ShowChild(gameObject(), "Rewards/Sprites/Icon", false);
    ShowChild(gameObject(), "Rewards/Sprites/SkinModel", true);
}

void UIKeyOpenChestSkin::StageModel(const ItemEntity& item) {
    GameData* data = GameData::Instance();
    engine::GameObject* stage = ShowModel.get();
    if (!data || !stage) return;
    stage->SetActive(true);
    DestroyModel();
    if (engine::TemplatePtr made = data->GetBikeRiderModelById(item.itemID))
        model = engine::Instantiate(made, stage->transform());
}

engine::Routine UIKeyOpenChestSkin::BoxAnimation() {
    co_await engine::WaitForSeconds(kOpenAt);
    OpenBoxAnima();
    co_await engine::WaitForSeconds(kCloseAt - kOpenAt);
    CloseBoxAnima();
}

void UIKeyOpenChestSkin::OpenBoxAnima() {
    ShowChild(gameObject(), "Rewards", true);
    UIManager* hub = UIManager::Instance();
    engine::GameObject* sprites = ChildOf(gameObject(), "Rewards/Sprites");
    engine::GameObject* box = ChildOf(gameObject(), "Boxs/Box_close");
    if (hub) hub->PlaySound(hub->BoxOpenSound);
    if (sprites) {
        sprites->transform()->SetLocalScale(Vector3::zero());
        if (box) sprites->transform()->SetPosition(box->transform()->position());
        engine::Tweens::Scale(sprites->transform(), 1.0f, 0.5f).SetTarget(this);
        engine::Ref<UIKeyOpenChestSkin> self(this);
        engine::Tweens::LocalMoveY(sprites->transform(), 80.0f, 0.5f).SetTarget(this).OnComplete([self] {
            UIKeyOpenChestSkin* page = self.get();
            UIManager* ui = UIManager::Instance();
            if (!page || !ui) return;
            ui->PlaySound(ui->GetRewardSound);
            ShowChild(page->gameObject(), "Rewards/Light", true);
            const std::pair<const char*, float> parts[] = {
                {"Rewards/TitleLabel", 0.0f}, {"Rewards/TypeText", 0.5f}, {"Rewards/ItemNumPanel", 0.65f}};
            for (auto [path, delay] : parts)
                if (engine::GameObject* part = ChildOf(page->gameObject(), path)) {
                    part->SetActive(true);
                    ui->UIScalingEffect(part->transform(), delay, false);
                }
        });
    }
}

void UIKeyOpenChestSkin::CloseBoxAnima() {
    if (engine::GameObject* confirm = ChildOf(gameObject(), "Rewards/GetBoxRewardsBtn")) {
        confirm->SetActive(true);
        if (UIManager* hub = UIManager::Instance()) hub->UIScalingEffect(confirm->transform(), 0.0f, false);
    }
    if (!listening_)
        if (EventManager* events = EventManager::Instance.get().get()) {
            events->KeyEscapeClicked.AddListener(this, &UIKeyOpenChestSkin::OnKeyEscapeClicked);
            listening_ = true;
        }
}

void UIKeyOpenChestSkin::OnClickConfirm() {
    DestroyModel();
    world().Destroy(gameObject());
}

void UIKeyOpenChestSkin::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnClickConfirm();
}

void UIKeyOpenChestSkin::DestroyModel() {
    for (engine::Ref<engine::GameObject>* part : {&currenBikeModle, &currenRiderModle, &model}) {
        if (engine::GameObject* go = part->get()) world().Destroy(go);
        *part = nullptr;
    }
    if (engine::GameObject* stage = ShowModel.get()) stage->SetActive(false);
}

}  // namespace zandrove
