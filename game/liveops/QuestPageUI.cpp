/*
 * Builds the quest page and runs it as a chain of timed calls and tween completions. Enabling it
 * resets the view and schedules the count and the box check; that check either fades the page out
 * or moves the rows aside and brings up the claim button. A claim goes to QuestManager, and its
 * result comes back through the UIGetQuestBox event, which the page listens to only while a claim
 * is open. Disabling the page cancels the scheduled calls and removes the prize model, so the next
 * showing starts from the reset state.
 */
#include "game/liveops/QuestPageUI.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/liveops/LiveOpsContent.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/liveops/QuestBoxPrize.h"
#include "game/liveops/QuestManager.h"
#include "game/liveops/UIQuestObject.h"
#include "game/race/LRShakeRotation.h"
#include "game/rewards/SkinStage.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

using engine::Vector2;
using liveops::Events;
using liveops::Show;

namespace {

constexpr const char* kCategory = "结算任务弹窗";

// Finds the page by walking up from the clicked button, so the button callbacks need no stored
// page pointer.
QuestPageUI* Page(engine::GameObject* child) { return child ? child->GetComponentInParent<QuestPageUI>() : nullptr; }
QuestManager* PageManager() { return QuestManager::Instance.get().get(); }

// Does nothing when the object or its CanvasGroup is missing, so callers may pass a null icon.
void GroupAlpha(engine::GameObject* go, float alpha) {
    if (auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr) group->SetAlpha(alpha);
}

// The callback captures only the member function; the page is looked up at the click, and a click
// without a page does nothing.
engine::Button* PageButton(engine::GameObject* root, const char* path, Vector2 offset, const char* term,
                           void (QuestPageUI::*action)()) {
    engine::Button* button = PageBuilder::ButtonAt(root, path, offset, Vector2(260, 90), [action](engine::GameObject* b) {
        if (QuestPageUI* page = Page(b)) (page->*action)();
    });
    PageBuilder::Label(button->gameObject(), "Text", term, Vector2(0, 0), Vector2(260, 90), 28);
    return button;
}

// The CanvasGroup is what GroupAlpha fades; an icon without one would ignore the fades in
// ResetObject and ShowOpenBoxEffect.
engine::GameObject* Icon(engine::GameObject* root, const char* path) {
    engine::GameObject* icon = PageBuilder::ImageAt(root, path, Vector2(0, 0), Vector2(120, 120))->gameObject();
    icon->AddComponent<engine::CanvasGroup>();
    return icon;
}

}  // namespace

engine::Template QuestPageUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        auto* page = root->AddComponent<QuestPageUI>();
        page->uiQuestObjectPrefab = UIQuestObject::Template();
        page->smokePrefab = engine::Templates::Find(LiveOpsContent::kQuestBoxSmoke);
        page->mask = engine::Ref<engine::Image>(PageBuilder::Blocker(root, "Mask", engine::Color(0, 0, 0, 0.8f)));
        engine::GameObject* list = PageBuilder::Element(root, "QuestBox", Vector2(0, 174), Vector2(680, 620))->gameObject();
        page->questBox = engine::Ref<engine::GameObject>(list);
        page->processText = engine::Ref<engine::Text>(
            PageBuilder::Label(root, "ProcessText", "quest_page_title", Vector2(0, 560), Vector2(600, 60), 34));
        page->missionProcessText =
            engine::Ref<engine::Text>(PageBuilder::TextAt(root, "MissionProcessText", Vector2(0, 500), Vector2(600, 50), 30));
        engine::GameObject* group = PageBuilder::Element(root, "Reward", Vector2(0, -262), Vector2(400, 400))->gameObject();
        page->reward = engine::Ref<engine::Transform>(group->transform());
        page->rewardBG = engine::Ref<engine::Image>(PageBuilder::ImageAt(group, "RewardBG", Vector2(0, 0), Vector2(400, 400)));
        engine::GameObject* box = Icon(group, "BoxIcon");
        // The shake stays off until ShowGetButton turns it on, when the box has reached the
        // centre.
        box->AddComponent<LRShakeRotation>()->SetEnabled(false);
        page->boxIcon = engine::Ref<engine::GameObject>(box);
        engine::GameObject* iconObject = PageBuilder::Element(group, "ItemIcon", Vector2(0, 0), Vector2(300, 300))->gameObject();
        page->itemIcon = engine::Ref<engine::RawImage>(iconObject->AddComponent<engine::RawImage>());
        // The skin stage gets rawImage while showing and hiding go through itemIcon. Both are the
        // same image, so the model appears where the icon is.
        page->rawImage = page->itemIcon;
        page->itemName = engine::Ref<engine::Text>(PageBuilder::TextAt(group, "ItemName", Vector2(0, -170), Vector2(300, 40), 26));
        page->goldIcon = engine::Ref<engine::GameObject>(Icon(group, "GoldIcon"));
        page->goldAmount = engine::Ref<engine::Text>(PageBuilder::TextAt(group, "GoldIcon/Amount", Vector2(0, -80), Vector2(200, 40), 28));
        page->diamondIcon = engine::Ref<engine::GameObject>(Icon(group, "DiamondIcon"));
        page->diamondAmount =
            engine::Ref<engine::Text>(PageBuilder::TextAt(group, "DiamondIcon/Amount", Vector2(0, -80), Vector2(200, 40), 28));
        page->boxDescription = engine::Ref<engine::GameObject>(
            PageBuilder::Label(group, "BoxDescription", "quest_box", Vector2(0, 150), Vector2(400, 40), 26)->gameObject());
        page->rewardText = engine::Ref<engine::Text>(
            PageBuilder::Label(group, "RewardText", "quest_box_reward", Vector2(0, 200), Vector2(400, 40), 26));
        page->questBoxText = engine::Ref<engine::Text>(
            PageBuilder::Label(group, "QuestBoxText", "quest_box_ready", Vector2(0, 200), Vector2(400, 40), 26));
        // GetRewardByAD, FreeGet and Confirm share the position (0, -520), so show only one of
        // them at a time. NoThanks sits 100 lower and can stand beside any of them.
        page->getRewardByAD =
            engine::Ref<engine::Button>(PageButton(root, "GetRewardByAD", Vector2(0, -520), "quest_box_ad", &QuestPageUI::OnClickGetRewardByAD));
        page->freeGet = engine::Ref<engine::Button>(PageButton(root, "FreeGet", Vector2(0, -520), "quest_box_free", &QuestPageUI::OnClickFree));
        page->confirm = engine::Ref<engine::Button>(PageButton(root, "Confirm", Vector2(0, -520), "confirm", &QuestPageUI::OnClickConfirm));
        page->noThanks =
            engine::Ref<engine::Button>(PageButton(root, "NoThanks", Vector2(0, -620), "quest_no_thanks", &QuestPageUI::OnClickNoThanks));
        engine::GameObject* stage = PageBuilder::Element(root, "ShowModel", Vector2(0, 0), Vector2(10, 10))->gameObject();
        page->showModel = engine::Ref<engine::Transform>(stage->transform());
        engine::GameObject* camera = PageBuilder::Element(stage, "Camera", Vector2(0, 0), Vector2(10, 10))->gameObject();
        page->playerCamera = engine::Ref<engine::Camera>(camera->AddComponent<engine::Camera>());
    });
}

void QuestPageUI::Awake() {}

// With the default ProcessAnimeTime of 1.0 the count refreshes after 1.1 seconds and the box check
// runs after 2.0, which leaves the rows time to animate first.
void QuestPageUI::OnEnable() {
    ResetObject();
    Invoke("RefreshText", ProcessAnimeTime + 0.1f);
    Invoke("CheckCanGetBox", ProcessAnimeTime + 1.0f);
    if (EventManager* events = Events()) events->UIRefreshQuestPage.Invoke();
    // The colour is set back first because FadeMaskAndClose leaves the mask opaque; the fade then
    // starts from 0.8 again.
    if (engine::Image* dim = mask.get()) {
        dim->SetColor(engine::Color(0, 0, 0, 0.8f));
        engine::Tweens::Fade(dim, 0.0f, kMaskSeconds).SetTarget(this);
    }
}

// Makes one row for each quest in the manager's list at this moment, under questBox or, without
// it, under the page itself. Without a manager there are no rows.
void QuestPageUI::Start() {
    QuestManager* manager = PageManager();
    const size_t count = manager ? manager->QuestList.size() : 0;
    for (size_t slot = 0; slot < count; ++slot) {
        engine::GameObject* made = engine::Instantiate(uiQuestObjectPrefab, questBox.get() ? questBox->transform() : transform());
        UIQuestObject* row = made ? made->GetComponent<UIQuestObject>() : nullptr;
        if (!row) continue;
        // Rows are 150 apart from the top: slots 0, 1 and 2 land at 225, 75 and -75.
        made->transform()->SetLocalPosition(engine::Vector3(0, 225.0f - 150.0f * static_cast<float>(slot), 0));
        row->SetInPage();
        row->SetIndex(static_cast<int>(slot));
        row->SetShowADButton(false);
        // The page takes over the rows' own animation time, and the last row made decides. Later
        // showings schedule their calls in OnEnable by it.
        ProcessAnimeTime = row->ProcessAnimeTime;
        rows.emplace_back(row);
    }
    // Rows made just now did not exist for any earlier refresh event, so it is raised once more
    // for them.
    if (EventManager* events = Events()) events->UIRefreshQuestPage.Invoke();
}

// CancelInvoke also ends the repeating TurnModel. The model is destroyed and its reference
// emptied, so a later showing does not start with the previous prize.
void QuestPageUI::OnDisable() {
    CancelInvoke();
    ListenBox(false);
    if (engine::GameObject* shown = model.get()) world().Destroy(shown);
    model = engine::Ref<engine::GameObject>();
    SkinStage::Clear(showModel.get());
}

// Listeners are told while the page is still active; hiding it comes after.
void QuestPageUI::ClosePage() {
    if (EventManager* events = Events()) events->UIQuestPageClosed.Invoke();
    gameObject()->SetActive(false);
}

// Undoes what a box opening changed: visibility, the reward group's place and scale, the list's
// place, the icon alphas and the shake. Anything new that the opening alters needs its reset here,
// or it shows up in the next showing.
void QuestPageUI::ResetObject() {
    Show(questBox, true);
    Show(boxIcon, true);
    Show(processText, true);
    Show(missionProcessText, true);
    Show(rewardBG, false);
    for (const auto* button : {&freeGet, &confirm, &getRewardByAD, &noThanks}) Show(*button, false);
    Show(itemIcon, false);
    Show(goldIcon, false);
    Show(diamondIcon, false);
    Show(rewardText, false);
    Show(questBoxText, false);
    if (engine::Transform* group = reward.get()) {
        group->SetLocalScale(rewardMinScale);
        group->SetLocalPosition(rewardDefaultPosition);
    }
    if (engine::GameObject* list = questBox.get()) list->transform()->SetLocalPosition(questBoxDefaultPosition);
    // The opening ends with the box at alpha 0 and a gold or diamond prize at 1; these lines
    // restore the start of that cross-fade.
    GroupAlpha(boxIcon.get(), 1);
    GroupAlpha(goldIcon.get(), 0);
    GroupAlpha(diamondIcon.get(), 0);
    if (auto* shake = boxIcon.get() ? boxIcon->GetComponent<LRShakeRotation>() : nullptr) shake->SetEnabled(false);
}

// Writes the translated prefix and then claimed over total, for example "2/3". The total comes
// from the config, or from the manager's quest count when there is no config.
void QuestPageUI::RefreshText() {
    const QuestManager* manager = PageManager();
    const GameConfig* config = GameConfig::instance.get().get();
    engine::Text* text = missionProcessText.get();
    if (!manager || !text) return;
    text->SetText(world().Get<engine::LocalizationService>().terms().Translate("mission_prefix") + " " +
                  std::to_string(manager->CurCompletedQuestAmount) + "/" +
                  std::to_string(config ? config->任务刷新数量 : manager->QuestCount()));
}

// With a box to claim, the rows stay one more second before they slide out. Otherwise, or without
// a manager, the page closes.
void QuestPageUI::CheckCanGetBox() {
    const QuestManager* manager = PageManager();
    if (manager && manager->CanGetBoxReward) return Invoke("MoveOutQuestList", 1.0f);
    FadeMaskAndClose();
}

// The mask is opaque after 0.6 seconds and the page closes at 1.0, so it disappears behind full
// black. Keep kMaskSeconds below that delay.
void QuestPageUI::FadeMaskAndClose() {
    if (engine::Image* dim = mask.get()) engine::Tweens::Fade(dim, 1.0f, kMaskSeconds).SetTarget(this);
    Invoke("ClosePage", 1.0f);
}

// Slides the rows out to x = 950. Without a list the next step runs at once, so the box offer is
// not held up.
void QuestPageUI::MoveOutQuestList() {
    engine::GameObject* list = questBox.get();
    if (!list) return SetBoxCenter();
    // The tween's completion holds a Ref rather than this, so it does nothing if the page is gone
    // by then.
    engine::Ref<QuestPageUI> self(this);
    engine::Tweens::LocalMove(list->transform(), questBoxMoveOutPosition, setBoxCenterAnimeTime)
        .SetTarget(this)
        .OnComplete([self] {
            if (QuestPageUI* page = self.get()) page->SetBoxCenter();
        });
}

// Moves the reward group from y -262 to 32 while it grows from 1 to 1.428. Both tweens last the
// same time, so the completion of the scaling alone leads on to ShowGetButton.
void QuestPageUI::SetBoxCenter() {
    Show(processText, false);
    Show(missionProcessText, false);
    engine::Transform* group = reward.get();
    if (!group) return ShowGetButton();
    engine::Tweens::LocalMove(group, rewardCenterPosition, setBoxCenterAnimeTime).SetTarget(this);
    engine::Ref<QuestPageUI> self(this);
    engine::Tweens::Scale(group, rewardMaxScale, setBoxCenterAnimeTime).SetTarget(this).OnComplete([self] {
        if (QuestPageUI* page = self.get()) page->ShowGetButton();
    });
}

// The ad button appears at once and its exposure is logged to both SDKs; the refusal follows a
// second later.
void QuestPageUI::ShowGetButton() {
    Show(questBoxText, true);
    Show(rewardBG, true);
    if (auto* shake = boxIcon.get() ? boxIcon->GetComponent<LRShakeRotation>() : nullptr) shake->SetEnabled(true);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonExpose("任务弹窗", "领取任务宝箱", "宝箱", "宝箱", "1");
    FEventSDK::LogADExposeEvent("getQuestBoxReward");
    Show(getRewardByAD, true);
    Invoke("ShowNoThanksButton", 1.0f);
}

void QuestPageUI::ShowNoThanksButton() { Show(noThanks, true); }
void QuestPageUI::ShowQuestBox() { Show(questBox, true); }

// Calls have to come in pairs: on when a claim starts, off when it succeeds or fails or the page
// is disabled. Without an EventManager nothing happens.
void QuestPageUI::ListenBox(bool on) {
    EventManager* events = Events();
    if (!events) return;
    if (on)
        events->UIGetQuestBox.AddListener(this, &QuestPageUI::UIGetQuestBox);
    else
        events->UIGetQuestBox.RemoveListener(this, &QuestPageUI::UIGetQuestBox);
}

// The listener is added before the manager is asked, so a box event raised during that call is
// still received. Both buttons are hidden so that the claim cannot be started twice.
void QuestPageUI::OnClickGetRewardByAD() {
    ListenBox(true);
    Show(getRewardByAD, false);
    Show(noThanks, false);
    // A click within the first second would otherwise let the pending call bring NoThanks back
    // during the ad.
    CancelInvoke("ShowNoThanksButton");
    engine::Ref<QuestPageUI> self(this);
    if (QuestManager* manager = PageManager())
        manager->GetBoxRewardByLookADFromPage([self] {
            if (QuestPageUI* page = self.get()) page->getFailedCallBack();
        });
}

// Puts the offer back after a failed ad; the next click starts listening again, so listening has
// to stop here.
void QuestPageUI::getFailedCallBack() {
    ListenBox(false);
    Show(getRewardByAD, true);
    Show(noThanks, true);
    Invoke("ShowNoThanksButton", 1.0f);
}

// Uses the same event as the ad claim to receive the box, but passes no failure callback.
void QuestPageUI::OnClickFree() {
    ListenBox(true);
    Show(freeGet, false);
    if (QuestManager* manager = PageManager()) manager->GetBoxRewardByFree();
}

// Closes without claiming. CanGetBoxReward is not changed here.
void QuestPageUI::OnClickNoThanks() {
    FEventSDK::LogClickEvent("questBoxNoThank");
    FadeMaskAndClose();
}

void QuestPageUI::OnClickConfirm() { FadeMaskAndClose(); }

// Listening stops first, so one claim grants one box even if the event is raised again.
void QuestPageUI::UIGetQuestBox(const QuestRewardBoxEntity& row) {
    ListenBox(false);
    // Granted first: leaving the page during the opening must not lose the box.
    if (QuestManager* manager = PageManager())
        manager->GrantQuestBox(row, kCategory, goldIcon.get() ? goldIcon->transform() : nullptr,
                               diamondIcon.get() ? diamondIcon->transform() : nullptr);
    // The row arrives by reference, so the page keeps its own copy.
    shownBox = row;
    StartCoroutine(ShowOpenBoxEffect(row));
}

// Takes the row by value because the coroutine outlives the call; a reference could dangle after
// the first co_await. It shows the prize for its kind, cross-fades it with the box and then offers
// Confirm. A prize of another kind, or a skin without an item, fades the box out with nothing in
// its place.
engine::Routine QuestPageUI::ShowOpenBoxEffect(QuestRewardBoxEntity row) {
    Show(rewardText, true);
    const QuestBoxPrize prize = QuestBoxPrize::Of(row);
    Show(questBoxText, false);
    Show(processText, false);
    Show(missionProcessText, false);
    // Stays null for a skin, whose image is shown at once; only gold and diamonds fade in.
    engine::GameObject* fading = nullptr;
    if (prize.kind == itemSort::gold) {
        Show(goldIcon, true);
        Show(itemIcon, false);
        Show(diamondIcon, false);
        if (engine::Text* amount = goldAmount.get()) amount->SetText("+" + std::to_string(prize.amount));
        fading = goldIcon.get();
    } else if (prize.kind == itemSort::diamond) {
        Show(diamondIcon, true);
        Show(itemIcon, false);
        Show(goldIcon, false);
        if (engine::Text* amount = diamondAmount.get()) amount->SetText("+" + std::to_string(prize.amount));
        fading = diamondIcon.get();
    } else if (prize.kind == itemSort::skin && prize.item) {
        Show(itemIcon, true);
        Show(goldIcon, false);
        Show(diamondIcon, false);
        std::vector<engine::Ref<engine::GameObject>> made;
        // The model is kept in the member because TurnModel rotates it and OnDisable destroys it.
        model = engine::Ref<engine::GameObject>(
            SkinStage::Show(*prize.item, showModel.get(), playerCamera.get(), SkinStage::QuestLenses(), rawImage.get(), made));
        // Only bikes turn, one step every 0.02 seconds, until OnDisable cancels the call.
        if (prize.item->itemType == "bike") InvokeRepeating("TurnModel", 0.0f, 0.02f);
        if (engine::Text* name = itemName.get())
            name->SetText(world().Get<engine::LocalizationService>().terms().Translate(prize.item->itemName));
    }
    // The smoke is made under the page and then moved to the box's world position at double size.
    // Without a template or a box icon it is skipped.
    if (smokePrefab && boxIcon.get())
        if (engine::GameObject* smoke = engine::Instantiate(smokePrefab, transform())) {
            smoke->transform()->SetPosition(boxIcon->transform()->position());
            smoke->transform()->SetLocalScale(engine::Vector3(2, 2, 2));
        }
    // The loop suspends between steps, and the icon could be destroyed meanwhile; the Ref is asked
    // anew at each step instead of trusting the raw pointer.
    engine::Ref<engine::GameObject> fadeRef(fading);
    // Twelve steps of 0.041 seconds take about half a second. At k = 6 both alphas are 0.5; at k =
    // 12 the box is at exactly 0 and the prize at 1.
    for (int k = 1; k <= 12; ++k) {
        GroupAlpha(boxIcon.get(), 1.0f - static_cast<float>(k) / 12);
        GroupAlpha(fadeRef.get(), static_cast<float>(k) / 12);
        co_await engine::WaitForSeconds(0.041f);
    }
    // Comes last, so the player cannot confirm before the cross-fade has finished.
    Show(confirm, true);
}

// One step about the vertical axis; without a model the call does nothing.
void QuestPageUI::TurnModel() {
    if (engine::GameObject* shown = model.get()) shown->transform()->Rotate(engine::Vector3(0, 1, 0));
}

}  // namespace zandrove
