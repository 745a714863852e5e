#include "game/rewards/UILevelProgressRewardPopbox.h"

#include <cmath>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/race/CompetitionRecord.h"
#include "game/race/GameManager.h"
#include "game/rewards/RewardLook.h"
#include "game/rewards/UILevelProgressReward.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr const char* kAdLabel = "getLevelProgressReward";
constexpr float kGoldLeaveSeconds = 2.0f;
constexpr float kIncomeAfterSeconds = 0.5f;
constexpr float kPi = 3.1415927f;

engine::Text* TextOf(const engine::Ref<engine::GameObject>& button) {
    engine::Transform* t = button ? button->transform()->Find("Text") : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

engine::Template UILevelProgressRewardPopbox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        auto* page = root->AddComponent<UILevelProgressRewardPopbox>();
        PageBuilder::Element(root, "Panel", Vector2(0, 0), Vector2(680, 900));
        PageBuilder::Label(root, "Panel/title", "levelProgress_title", Vector2(0, 380), Vector2(600, 80), 44);
        page->skinReward = engine::Ref<engine::GameObject>(
            PageBuilder::Element(root, "Panel/skinReward", Vector2(0, 40), Vector2(600, 560))->gameObject());
        page->model = engine::Ref<engine::Transform>(
            PageBuilder::Element(root, "Panel/skinReward/model", Vector2(0, 40), Vector2(10, 10))->transform());
        page->valueTypeBG = engine::Ref<engine::Image>(
            PageBuilder::ImageAt(root, "Panel/skinReward/valueTypeBG", Vector2(-180, -220), Vector2(140, 50)));
        page->valueTypeBG->SetRaycastTarget(false);
        page->itemValueType = engine::Ref<engine::Text>(
            PageBuilder::Label(root, "Panel/skinReward/valueTypeBG/itemValueType", "", Vector2(0, 0), Vector2(140, 50), 26));
        page->itemName = engine::Ref<engine::Text>(
            PageBuilder::Label(root, "Panel/skinReward/itemName", "", Vector2(60, -220), Vector2(360, 60), 34));
        page->itemName->gameObject()->AddComponent<engine::Outline>();
        page->goldReward = engine::Ref<engine::GameObject>(
            PageBuilder::Element(root, "Panel/goldReward", Vector2(0, 40), Vector2(600, 400))->gameObject());
        engine::Image* coin = PageBuilder::ImageAt(root, "Panel/goldReward/goldIcon", Vector2(0, 60), Vector2(200, 200));
        coin->SetRaycastTarget(false);
        page->goldIcon = engine::Ref<engine::Transform>(coin->transform());
        page->goldAmount = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "Panel/goldReward/goldAmount", Vector2(0, -100), Vector2(300, 70), 44));
        auto button = [root](const char* path, Vector2 at, const char* term, void (UILevelProgressRewardPopbox::*op)()) {
            engine::GameObject* b = PageBuilder::ButtonAt(root, path, at, Vector2(320, 110), [op](engine::GameObject* o) {
                if (auto* self = o->GetComponentInParent<UILevelProgressRewardPopbox>()) (self->*op)();
            })->gameObject();
            PageBuilder::Label(b, "Text", term, Vector2(0, 0), Vector2(300, 70), 32);
            return engine::Ref<engine::GameObject>(b);
        };
        page->ADGetBtn = button("Panel/ADGetBtn", Vector2(0, -300), "levelProgress_adGet", &UILevelProgressRewardPopbox::OnADGet);
        page->FreeGetBtn = button("Panel/FreeGetBtn", Vector2(0, -300), "levelProgress_freeGet", &UILevelProgressRewardPopbox::OnFreeGet);
        page->noThanksBtn = button("Panel/noThanksBtn", Vector2(0, -420), "levelProgress_noThanks", &UILevelProgressRewardPopbox::OnNoThanks);
    });
}

// ---------------------------------------------------------------- shown, hidden, destroyed

void UILevelProgressRewardPopbox::OnEnable() {
    // No scale-in and no lock: the popup reports itself open at once.
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get()) events->UIPopBoxOpened.Invoke(selfPopBoxType);
    GameData* data = GameData::Instance();
    const ItemEntity* chosen = nullptr;
    if (data) {
        if (IsRandomRewardID()) {
            chosen = GetRandomLevelReward();
        } else if (auto it = data->LevelProgressRewardDict.find(race_end::RaceLevel()); it != data->LevelProgressRewardDict.end()) {
            chosen = data->GetItemById(it->second.itemID);
        }
    }
    hasReward = chosen != nullptr;
    if (!hasReward) {
        // Nothing to give would leave the popup buttonless and the page waiting for good.
        engine::Debug::LogError("UILevelProgressRewardPopbox: the reward of level " + std::to_string(race_end::RaceLevel()) +
                                " has no item row; the popup closes");
        HideBtn();
        DestroySelfDirect();
        return;
    }
    reward = *chosen;
    ShowReward();
}

void UILevelProgressRewardPopbox::OnDisable() {
    UIPopBoxBase::OnDisable();
    StopListening();
}

void UILevelProgressRewardPopbox::OnDestroy() {
    GameData* data = GameData::Instance();
    if (data && data->isFirstGetLevelProgressBox == 1) {
        data->isFirstGetLevelProgressBox = 0;
        data->WriteStored("isFirstGetLevelProgressBox");
    }
    if (UILevelProgressReward* bar = UILevelProgressReward::instance.get().get())
        bar->Invoke("UIEffect", kIncomeAfterSeconds);
}

// ---------------------------------------------------------------- the reward

bool UILevelProgressRewardPopbox::IsRandomRewardID() const {
    const GameData* data = GameData::Instance();
    if (!data) return false;
    const auto it = data->LevelProgressRewardDict.find(race_end::RaceLevel());
    return it != data->LevelProgressRewardDict.end() && it->second.itemID == -1;
}

const ItemEntity* UILevelProgressRewardPopbox::GetRandomLevelReward() const {
    GameData* data = GameData::Instance();
    if (!data) return nullptr;
    // A skin the player lacks; gold once every skin of the pool is owned.
    const ItemEntity* drawn = data->DrawRandomLevelProgressSkin();
    if (!drawn) return data->GetItemById(ItemManager::gold_id);
    engine::Debug::Log("error id " + std::to_string(drawn->itemID));
    return drawn;
}

void UILevelProgressRewardPopbox::ShowReward() {
    if (!hasReward) return;
    RewardLook::PaintQuality(reward.itemQuality, valueTypeBG.get(), itemName.get());
    RewardLook::SetTerm(itemValueType.get(), RewardLook::QualityTerm(reward.itemQuality));
    RewardLook::SetTerm(itemName.get(), reward.itemName);
    HideBtn();
    const bool gold = reward.itemID == ItemManager::gold_id;
    if (goldReward) goldReward->SetActive(gold);
    if (skinReward) skinReward->SetActive(!gold);
    if (gold) {
        const GameData* data = GameData::Instance();
        const float effect = data ? data->CurrentCoinEffect() : 1.0f;
        if (goldAmount)
            goldAmount->SetText("x" + std::to_string(static_cast<int>(effect * static_cast<float>(goldRewardAmonut))));
        ShowBtn();
        return;
    }
    StartCoroutine("PlayInAnimation");
}

engine::Routine UILevelProgressRewardPopbox::PlayInAnimation() {
    if (UIManager* hub = UIManager::Instance()) hub->PlaySound(hub->soundOfProgressBikeAppear);
    const float cy = startZ * 0.5f;
    const float cx = std::fabs(startZ) * std::tan((targetRotationY - 90.0f) * kPi / 180.0f) * 0.5f;
    const float r = std::sqrt(cx * cx + cy * cy);
    GameData* data = GameData::Instance();
    // The random pool holds turbos and stunt actions too: a turbo's model is its "Turbo/" effect,
    // as everywhere a turbo is shown, and an action has none (only bikes, riders and marks live
    // under "PlayerChoose/").
    engine::TemplatePtr source;
    if (data && reward.itemType == "turbo")
        source = data->GetTurboModelById(reward.itemID);
    else if (data && reward.itemType != "action")
        source = data->GetBikeRiderModelById(reward.itemID);
    engine::GameObject* made = source && model ? engine::Instantiate(source, model.get()) : nullptr;
    skin = made ? engine::Ref<engine::Transform>(made->transform()) : nullptr;
    if (made) {
        made->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, startZ));
        made->transform()->SetLocalEulerAngles(Vector3(0.0f, startRotationY, 0.0f));
    }
    float t = 0.0f;
    while (t < inTime) {
        t += std::fmin(engine::Time::deltaTime(), inTime - t);
        if (engine::Transform* s = skin.get()) {
            s->SetLocalEulerAngles(Vector3(0.0f, startRotationY + (targetRotationY - startRotationY) * t / inTime, 0.0f));
            const float theta = (targetRotationY + startRotationY - s->localEulerAngles().y) * kPi / 180.0f;
            s->SetLocalPosition(Vector3(std::cos(theta) * r + cx, 0.0f, std::sin(theta) * r + cy));
        }
        co_await engine::NextFrame();
    }
    ShowBtn();
}

// ---------------------------------------------------------------- the offer

void UILevelProgressRewardPopbox::HideBtn() {
    for (const auto& b : {ADGetBtn, FreeGetBtn, noThanksBtn})
        if (b) b->SetActive(false);
}

void UILevelProgressRewardPopbox::ShowBtn() {
    if (noThanksBtn) noThanksBtn->SetActive(false);
    if (engine::Text* text = TextOf(noThanksBtn)) engine::Tweens::Fade(text, 0.0f, 1.0f);
    const GameData* data = GameData::Instance();
    if (!data || race_end::RaceLevel() != data->firstProgressRewardLevel) {
        if (ADGetBtn) ADGetBtn->SetActive(true);
        isShowFree = false;
        Invoke("DelayShowGiveup", delayShowNothanksTime);
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->AdButtonExpose("结算结束界面", "通关进度宝箱", "皮肤", reward.itemName, "1");
        return;
    }
    if (FreeGetBtn) FreeGetBtn->SetActive(true);
    Listen();
    isShowFree = true;
}

void UILevelProgressRewardPopbox::DelayShowGiveup() {
    Listen();
    if (noThanksBtn) noThanksBtn->SetActive(true);
    if (engine::Text* text = TextOf(noThanksBtn)) engine::Tweens::Fade(text, 1.0f, showNothanksTime);
}

void UILevelProgressRewardPopbox::Listen() {
    if (listening_) return;
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->KeyEscapeClicked.AddListener(this, &UILevelProgressRewardPopbox::OnKeyEscapeClicked);
        listening_ = true;
    }
}

void UILevelProgressRewardPopbox::StopListening() {
    if (!listening_) return;
    listening_ = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UILevelProgressRewardPopbox::OnKeyEscapeClicked);
}

void UILevelProgressRewardPopbox::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked || taking_) return;
    isKeyEscapeClicked = true;
    isShowFree ? OnFreeGet() : OnNoThanks();
}

// ---------------------------------------------------------------- taking and declining

void UILevelProgressRewardPopbox::OnFreeGet() {
    if (taking_ || !hasReward) return;
    taking_ = true;
    if (EventManager* events = EventManager::Instance.get().get()) events->LevelProgressBox.Invoke();
    Grant("free");
}

void UILevelProgressRewardPopbox::OnADGet() {
    if (taking_ || !hasReward) return;
    const std::string id = std::to_string(reward.itemID);
    FEventSDK::LogADEvent(kAdLabel, id);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("结算结束界面", "通关进度宝箱", "皮肤", reward.itemName, "1");
    engine::Ref<UILevelProgressRewardPopbox> self(this);
    SDKTool::rewardVideo(kAdLabel, [self](bool ok) {
        UILevelProgressRewardPopbox* page = self.get();
        if (!page) {
            engine::Debug::Log("UILevelProgressRewardPopbox: a reward ad ended after the popup went; nothing is given");
            return;
        }
        if (ok) page->OnAdResult();
    });
}

void UILevelProgressRewardPopbox::OnAdResult() {
    if (taking_) return;
    taking_ = true;
    if (CompetitionRecord* record = race_end::Record()) {
        record->video_cnt += 1;
        record->video_name += "累计关卡奖励-摩托=1_";
    }
    if (EventManager* events = EventManager::Instance.get().get()) events->LevelProgressBox.Invoke();
    FEventSDK::LogADCompletedEvent(kAdLabel, std::to_string(reward.itemID));
    Grant("ad");
}

void UILevelProgressRewardPopbox::Grant(const char* getType) {
    HideBtn();
    CancelInvoke("DelayShowGiveup");
    StopListening();
    UIManager* hub = UIManager::Instance();
    GameData* data = GameData::Instance();
    if (reward.itemID == ItemManager::gold_id) {
        if (hub) hub->VelkorUpdateGoldUI(goldIcon.get(), goldRewardAmonut, "结算结束界面", "通关进度宝箱", getType);
    } else if (ItemManager* items = ItemManager::instance.get().get()) {
        items->addSkinAndUse(reward.itemID, true);
    }
    HideReseltUI();
    if (data) {
        data->IsSaveData = true;
        data->SaveData();
    }
    if (reward.itemID == ItemManager::gold_id) {
        engine::Ref<UILevelProgressRewardPopbox> self(this);
        OnDestroyCallback = [self] {
            if (self) self->StraightReturnMain();
        };
        Invoke("DestroyAfterGold", kGoldLeaveSeconds);
        return;
    }
    PlayOutAnimation();
}

void UILevelProgressRewardPopbox::DestroyAfterGold() { DestroySelfDirect(); }

void UILevelProgressRewardPopbox::HideReseltUI() {
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    if (engine::GameObject* page = hub->ResultRewardsUI.get()) page->SetActive(false);
    hub->OnReturnMainWithoutPlayEffect();
}

void UILevelProgressRewardPopbox::PlayOutAnimation() {
    engine::Ref<UILevelProgressRewardPopbox> self(this);
    OnDestroyCallback = [self] {
        if (self) self->StraightReturnMain();
    };
    engine::Transform* s = skin.get();
    if (!s) {
        DestroySelfDirect();
        return;
    }
    engine::Tweens::LocalMove(s, outTarget, outTime).OnComplete([self] {
        if (self) self->DestroySelfDirect();
    });
}

void UILevelProgressRewardPopbox::StraightReturnMain() {
    if (UIManager* hub = UIManager::Instance()) hub->ReturnMainUI();
}

void UILevelProgressRewardPopbox::OnNoThanks() {
    if (taking_) return;
    taking_ = true;
    FEventSDK::LogClickEvent("levelProgressRewardNothanks");
    DestroySelfDirect();
}

}  // namespace zandrove
