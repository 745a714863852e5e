/*
 * Runs the page that offers a piece to try after a race. Start sets the buttons, then shows either
 * a preset skin or one that ShowOffer picks; with an item to show, both paths send the stage out
 * of the page's hierarchy and place models on it. Refusal, the Back key, the free trial and an
 * earned video all end in OnNOTHANKSBtn, the last two after TryReward. currentTrySkinId steers the
 * page, with 0 standing for the N2O trial. A detached stage does not go with the page, so both
 * closing and OnDestroy deal with it.
 */
#include "game/garage_shop/offers/TryRewardUI.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/MyExtensions.h"
#include "game/core/Utility.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/types/CompetitionRecord.h"

namespace zandrove {

namespace {

std::string Translate(engine::World& world, const std::string& term) {
    return world.Get<engine::LocalizationService>().terms().Translate(term);
}

}  // namespace

// Keeps the stage in ShowModelTran before anything moves it, since a Find under the page no longer
// reaches it once it is detached. A preset must be in currentTrySkinId before this runs.
void TryRewardUI::Start() {
    GameData* data = GameData::Instance();
    if (!data) return;
    ShowModelTran = engine::Ref<engine::Transform>(transform()->Find("ShowModel"));
    // The stage starts inactive and may later be sent away, so the title leaves it to stay visible
    // either way.
    TryOffer::MoveToPage(transform(), ShowModelTran.get(), "Title");
    engine::Transform* noThanks = transform()->Find("NOTHANKSBtn");
    auto show = [this](const char* path, bool shown) {
        if (engine::Transform* t = transform()->Find(path)) t->gameObject()->SetActive(shown);
    };
    if (data->IsFirstResult != 0) {
        TryOffer::HoldBackNoThanks(*this, noThanks);
        show("ADTryBtn", true);
        show("FreeTryBtn", false);
    } else {
        show("NOTHANKSBtn", false);
        show("ADTryBtn", false);
        show("FreeTryBtn", true);
        // Set before ShowOffer runs, which then sees 1 and takes the configured skin; only 2 leads
        // to the weighted draw.
        data->IsFirstResult = 1;
        data->WriteStored("IsFirstResult");
    }
    data->IsOpenFreeTryReward = 0;
    if (currentTrySkinId < 1)
        ShowOffer();
    else
        ShowPreset();
}

// Nothing is granted here: a preset is put on only when a button leads to TryReward. An id without
// an item row leaves the stage inactive and attached, so it goes with the page.
void TryRewardUI::ShowPreset() {
    GameData& data = *GameData::Instance();
    const ItemEntity* item = data.GetItemById(currentTrySkinId);
    if (!item) {
        engine::Debug::LogWarning("TryRewardUI: the preset skin " + std::to_string(currentTrySkinId) +
                                  " has no item row; the page keeps its template look");
        return;
    }
    engine::Transform* stage = ShowModelTran.get();
    if (engine::Transform* light = stage ? stage->Find("Light") : nullptr) light->gameObject()->SetActive(true);
    DescribeAndDetach(*item, "BIKETAB");
    if (stage) stage->gameObject()->SetActive(true);
    // Only a bike gets the posed models and the turning; any other type stands still and leaves
    // ShowModel empty.
    if (item->itemType != "bike") return TryOffer::PutModel(data, stage, item->itemID, models);
    TryOffer::ShowModels(data, stage, PlayerCamera.get(), *item, models, false);
    ShowModel = engine::Ref<engine::Transform>(models.model ? models.model->transform() : nullptr);
    // RotateEffect is called by name, so it must stay in the ZANDROVE_METHODS list. At one degree
    // per call, 0.02 s apart, the bike turns 50 degrees a second, a full circle in 7.2 s.
    InvokeRepeating("RotateEffect", 0.0f, 0.02f);
}

// Decides between a skin and N2O before it changes the page. With no candidate it returns with no
// skin id set, the panel in place and the stage off.
void TryRewardUI::ShowOffer() {
    GameData* data = GameData::Instance();
    ItemManager* items = ItemManager::instance.get().get();
    FEventSDK::LogADViewEvent("trySkinPage");
    // The skins the weighted draw can give: a weight, not owned, on sale. None keeps the N2O panel.
    const bool any = std::any_of(data->TrySkin.Entities.begin(), data->TrySkin.Entities.end(), [&](const TrySkinEntity& row) {
        // One row must pass every test: weight 5, not owned and active qualifies, weight 0 does
        // not. Without an ItemManager no row passes, so the page stays with N2O.
        return row.weight > 0 && !MyExtensions::Contains(data->HaveSkinList, row.itemID) && items &&
               items->isActive(row.itemID);
    });
    if (!any) return;
    if (ArtEnvironmentController* look = ArtEnvironmentController::instance.get().get()) look->ShopColorSet();
    if (engine::Transform* n2o = transform()->Find("MiddlePanel")) world().Destroy(n2o->gameObject());
    if (ShowModelTran) ShowModelTran->gameObject()->SetActive(true);
    if (data->IsFirstResult == 2) {
        currentTrySkinId = Utility::WeightedRandomSkin().value_or(0);
    } else {
        const GameConfig* config = GameConfig::instance.get().get();
        currentTrySkinId = config ? config->首次试用皮肤ID : 0;
        // The first trial is free whichever button closes the page.
        TryReward();
    }
    const ItemEntity* item = data->GetItemById(currentTrySkinId);
    if (!item) return;
    ShowItem(*item);
    // The exposure is logged only for a drawn offer, the same condition under which TryReward logs
    // the completed event.
    if (data->IsFirstResult == 2) {
        FEventSDK::LogADExposeEvent("trySkin");
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->AdButtonExpose("结算试用弹窗", "免费试用", "皮肤", item->itemName, "1");
    }
}

// The item's quality and description, which stay on the page while the showcase goes far from
// the track.
void TryRewardUI::DescribeAndDetach(const ItemEntity& item, const std::string& slotTerm) {
    engine::Transform* stage = ShowModelTran.get();
    TryOffer::ShowQuality(stage, "Quality", ToInt(item.itemQuality));
    // The label's own text is the format, "{0}: {1}" from the template. This works once per page,
    // because SetText replaces the placeholders.
    if (engine::Transform* desc = stage ? stage->Find("MotorDescText") : nullptr)
        if (auto* text = desc->gameObject()->GetComponent<engine::Text>())
            text->SetText(engine::Format(text->text(), Translate(world(), slotTerm), Translate(world(), item.itemName)));
    TryOffer::MoveToPage(transform(), stage, "MotorDescText");
    TryOffer::MoveToPage(transform(), stage, "Quality");
    TryOffer::MoveToPage(transform(), stage, "RawImage", 2);
    if (!stage) return;
    // From here the stage has no parent to take it down, so OnNOTHANKSBtn or OnDestroy must. Scale
    // and position are set outright and do not depend on where it stood in the page.
    stage->SetParent(nullptr, false);
    stage->SetLocalScale(engine::Vector3::one());
    stage->SetPosition(TryOffer::kShowcasePosition);
}

// Fills the page for an offer, then starts what the type needs: a bike turns, an action replays
// its pose, a turbo's world place goes into roundGasPos.
void TryRewardUI::ShowItem(const ItemEntity& item) {
    GameData& data = *GameData::Instance();
    engine::Transform* stage = ShowModelTran.get();
    DescribeAndDetach(item, TryOffer::SlotTerm(item.itemType));
    TryOffer::ShowModels(data, stage, PlayerCamera.get(), item, models, false);
    if (GameManager* session = GameManager::instance.get().get(); session && session->CompeRecord) {
        const std::string word = TryOffer::RecommendType(item.itemType);
        // A type without a word leaves the record's earlier value alone.
        if (!word.empty()) session->CompeRecord->recommend_type = word;
    }
    if (item.itemType == "bike") {
        if (engine::Transform* light = stage ? stage->Find("Light") : nullptr) light->gameObject()->SetActive(true);
        ShowModel = engine::Ref<engine::Transform>(models.model ? models.model->transform() : nullptr);
        InvokeRepeating("RotateEffect", 0.0f, 0.02f);
    } else if (item.itemType == "turbo") {
        if (models.model) roundGasPos = models.model->transform()->position();
    } else if (item.itemType == "action") {
        // Set before the first call 2 s later, because showDrive_001 uses it as the trigger name.
        itemModel = item.itemModel;
        InvokeRepeating("showDrive_001", 2.0f, 2.0f);
    }
}

// Grants what the page stands for without closing it. For the first trial it can run twice with
// the same skin: from ShowOffer at opening and again from FreeTryBtn.
void TryRewardUI::TryReward() {
    GameData* data = GameData::Instance();
    if (!data) return;
    // With no skin the page offers N2O: the grant is a trial N2O for the next race.
    if (currentTrySkinId == 0) {
        data->IsTryRewardUseN2O = 1;
        return;
    }
    const ItemEntity* item = data->GetItemById(currentTrySkinId);
    if (!item) {
        engine::Debug::LogError("异常试用皮肤id" + std::to_string(currentTrySkinId));
        return;
    }
    TryOffer::GrantTrial(*data, *item);
    if (data->IsFirstResult == 2)
        FEventSDK::LogADCompletedEvent("trySkin", std::to_string(item->itemID) + item->itemType);
}

// Only asks for the video; the grant waits for OnAdResult. The reward words start as the N2O ones
// and are replaced when a skin is offered. A skin id without a row stops here, before any event or
// video.
void TryRewardUI::OnTryWatchVideoBtn() {
    GameData* data = GameData::Instance();
    if (!data) return;
    std::string rewardType = "道具";
    std::string rewardName = "氮气";
    if (currentTrySkinId != 0) {
        const ItemEntity* item = data->GetItemById(currentTrySkinId);
        if (!item) {
            engine::Debug::LogError("异常试用皮肤视频id" + std::to_string(currentTrySkinId));
            return;
        }
        // Id and type are joined without a separator: item 12 of type bike gives "12bike", as in
        // TryReward's completed event.
        FEventSDK::LogADEvent("trySkin", std::to_string(item->itemID) + item->itemType);
        rewardType = "皮肤";
        rewardName = item->itemName;
    } else {
        FEventSDK::LogADEvent("tryN2O");
    }
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("结算试用弹窗", "免费试用", rewardType, rewardName, "1");
    // The callback holds a Ref instead of `this`, since the page may go while the video plays.
    engine::Ref<TryRewardUI> self(this);
    SDKTool::rewardVideo("try", [self](bool earned) { OnAdResult(self, earned); });
}

// An unearned video changes nothing and leaves the page open. closed_ is tested as well as the
// Ref, so a page that has begun to close grants nothing even if the Ref still resolves.
void TryRewardUI::OnAdResult(engine::Ref<TryRewardUI> page, bool earned) {
    if (!earned) return;
    TryRewardUI* open = page.get();
    if (!open || open->closed_) {
        engine::Debug::Log("TryRewardUI: the try video was earned after the page went; no trial granted");
        return;
    }
    open->TryReward();
    open->OnNOTHANKSBtn();
}

// The common way out, for a grant as well as a refusal. closed_ turns later calls into nothing, so
// a Back press after a button does not close twice. The repeating calls stop before the models
// they use are destroyed.
void TryRewardUI::OnNOTHANKSBtn() {
    if (closed_) return;
    closed_ = true;
    if (UIManager* hub = UIManager::Instance()) hub->isTryClickContiune = true;
    CancelInvoke();
    TryOffer::DestroyModels(models);
    // A stage still under the page goes with it, so only a detached one is destroyed here.
    // Emptying the Ref keeps OnDestroy from destroying it again.
    if (ShowModelTran && ShowModelTran->parent() != transform()) world().Destroy(ShowModelTran->gameObject());
    ShowModelTran = {};
    ShowModel = {};
    world().Destroy(gameObject());
}

void TryRewardUI::OnDestroy() {
    // A page taken down by anything else still leaves no showcase behind.
    if (ShowModelTran && ShowModelTran->parent() != transform()) world().Destroy(ShowModelTran->gameObject());
    TryOffer::CleanUp(currentTrySkinId > 0);
}

void TryRewardUI::WaitingNOTHANKSBtn() { TryOffer::EnableButton(transform()->Find("NOTHANKSBtn")); }

void TryRewardUI::RotateEffect() { TryOffer::Turn(ShowModel); }

void TryRewardUI::showDrive_001() {
    // With no rider or animator this round is skipped. Otherwise Drive_001 plays first, so each
    // round triggers the pose from the same state.
    engine::Animator* animator = models.rider ? models.rider->GetComponentInChildren<engine::Animator>() : nullptr;
    if (!animator) return;
    animator->Play("Drive_001");
    animator->SetTrigger(itemModel);
}

// Each enabling allows one Back press again. OnDisable takes the listener off, so a disabled page
// does not answer the key.
void TryRewardUI::OnEnable() {
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &TryRewardUI::OnKeyEscapeClicked);
}

void TryRewardUI::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &TryRewardUI::OnKeyEscapeClicked);
}

void TryRewardUI::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnNOTHANKSBtn();
}

// The names built here are the paths that Start, ShowOffer and DescribeAndDetach look up, so a
// rename has to be made on both sides.
engine::Template TryRewardUI::Template() {
    using engine::Vector2;
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<TryRewardUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.75f));
        // The N2O panel, kept when there is no skin to offer.
        PageBuilder::ImageAt(root, "MiddlePanel", Vector2(0, 60), Vector2(500, 420));
        PageBuilder::ImageAt(root, "MiddlePanel/N2OIcon", Vector2(0, 0), Vector2(200, 200))->SetRaycastTarget(false);
        PageBuilder::Label(root, "MiddlePanel/Text", "turbo", Vector2(0, -160), Vector2(460, 60), 32)
            ->SetRaycastTarget(false);
        engine::Transform* stage = TryOffer::BuildShowcase(root, "ShowModel", "ShowModel/RawImage", page->PlayerCamera);
        stage->gameObject()->SetActive(false);
        engine::GameObject* stageRoot = stage->gameObject();
        PageBuilder::TextAt(stageRoot, "Title", Vector2(0, 420), Vector2(600, 90), 48)->SetRaycastTarget(false);
        PageBuilder::TextAt(stageRoot, "MotorDescText", Vector2(0, -200), Vector2(600, 60), 30)->SetText("{0}: {1}");
        PageBuilder::ImageAt(stageRoot, "Quality", Vector2(0, -260), Vector2(160, 50))->SetRaycastTarget(false);
        PageBuilder::TextAt(stageRoot, "Quality/QualityText", Vector2(0, 0), Vector2(150, 46), 26)->SetRaycastTarget(false);
        // The handler finds its page from the pressed button at click time, so it is not tied to
        // one built page.
        auto bind = [root](const char* path, Vector2 at, void (TryRewardUI::*call)()) {
            PageBuilder::ButtonAt(root, path, at, Vector2(320, 110), [call](engine::GameObject* button) {
                if (auto* owner = button->GetComponentInParent<TryRewardUI>()) (owner->*call)();
            });
            PageBuilder::TextAt(root, std::string(path) + "/Text", Vector2(0, 0), Vector2(300, 100), 34)->SetRaycastTarget(false);
        };
        // ADTryBtn and FreeTryBtn share one spot; Start shows one and hides the other.
        bind("ADTryBtn", Vector2(0, -380), &TryRewardUI::OnTryWatchVideoBtn);
        // The free trial is granted and the page closes (nothing else closes the first one).
        PageBuilder::ButtonAt(root, "FreeTryBtn", Vector2(0, -380), Vector2(320, 110), [](engine::GameObject* button) {
            if (auto* owner = button->GetComponentInParent<TryRewardUI>()) {
                owner->TryReward();
                owner->OnNOTHANKSBtn();
            }
        });
        bind("NOTHANKSBtn", Vector2(0, -520), &TryRewardUI::OnNOTHANKSBtn);
    });
}

}  // namespace zandrove
