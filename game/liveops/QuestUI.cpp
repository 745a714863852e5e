// The quest tab: its template, its life in the popup, the box area's states, the countdown and
// the box opening.

#include "game/liveops/QuestUI.h"
#include "game/liveops/LiveOpsParts.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/RefreshSystem.h"
#include "game/garage_shop/shop/UIItemLabel.h"
#include "game/liveops/QuestBoxPrize.h"
#include "game/liveops/QuestManager.h"
#include "game/liveops/UIQuestObject.h"
#include "game/race/ScaleBigSmall.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

using engine::Vector2;
using liveops::Events;
using liveops::Show;

namespace {

// The click handlers find their tab through this at click time, so they hold no tab pointer, and a
// click outside a tab gets null and does nothing.
QuestUI* Tab(engine::GameObject* child) { return child ? child->GetComponentInParent<QuestUI>() : nullptr; }
QuestManager* TabManager() { return QuestManager::Instance.get().get(); }

void Fade(engine::GameObject* go, float alpha) {
    if (auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr) group->SetAlpha(alpha);
}

engine::Button* TabButton(engine::GameObject* root, const char* path, Vector2 offset, Vector2 size, const char* term,
                          void (QuestUI::*action)()) {
    engine::Button* button = PageBuilder::ButtonAt(root, path, offset, size, [action](engine::GameObject* b) {
        if (QuestUI* tab = Tab(b)) (tab->*action)();
    });
    PageBuilder::Label(button->gameObject(), "Text", term, Vector2(0, 0), size, 26);
    return button;
}

engine::GameObject* Caption(engine::GameObject* root, const char* path, const char* term, Vector2 offset) {
    return PageBuilder::Label(root, path, term, offset, Vector2(560, 40), 24)->gameObject();
}

// An item label row (the label and its button) made under `parent`.
UIItemLabel* LabelRow(engine::Transform* parent, const std::string& name, engine::Vector3 position,
                      engine::Button** button) {
    // The row has two children looked up by name: Btn takes the clicks and UIItemLabel draws the
    // item. The returned component sits on that child, so a caller that wants the whole row must
    // go up to its parent. A child that is not found gives null.
    engine::GameObject* row = engine::Instantiate(UIItemLabel::Template(), parent);
    row->SetName(name);
    row->transform()->SetLocalPosition(position);
    engine::Transform* btn = row->transform()->Find("Btn");
    if (button) *button = btn ? btn->gameObject()->GetComponent<engine::Button>() : nullptr;
    engine::Transform* label = row->transform()->Find("UIItemLabel");
    return label ? label->gameObject()->GetComponent<UIItemLabel>() : nullptr;
}

// n counts from 1 and sets the row's name, its x position and the index passed to OnGotoShop. The
// rows are 230 apart: n = 1 gives -230, n = 2 gives 0 and n = 3 gives 230.
void BuildOffer(engine::GameObject* offers, int n, engine::Ref<UIItemLabel>& label,
                engine::Ref<engine::Button>& button) {
    engine::Button* made = nullptr;
    // Three small rows side by side under the box area.
    label = engine::Ref<UIItemLabel>(LabelRow(offers->transform(), "ShowItem" + std::to_string(n),
                                              engine::Vector3(-230.0f + 230.0f * static_cast<float>(n - 1), 0, 0), &made));
    if (engine::Transform* row = label ? label->transform()->parent() : nullptr)
        row->SetLocalScale(engine::Vector3(0.45f, 0.45f, 1));
    button = engine::Ref<engine::Button>(made);
    if (!made) return;
    engine::GameObject* go = made->gameObject();
    made->onClick.AddPersistentListener(go, [go, n] {
        if (QuestUI* self = Tab(go)) self->OnGotoShop(n);
    });
}

}  // namespace

engine::Template QuestUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        auto* tab = root->AddComponent<QuestUI>();
        tab->uiQuestObjectPrefab = UIQuestObject::Template();
        tab->smokePrefab = engine::Templates::Find("LiveOps/QuestBoxSmoke");
        // The handler given here does nothing. Awake adds OnClickClose as a separate listener,
        // which PauseListenClosePage can take off and put back.
        tab->closeBtn = engine::Ref<engine::Button>(
            PageBuilder::ButtonAt(root, "CloseBtn", Vector2(300, 480), Vector2(70, 70), [](engine::GameObject*) {}));
        tab->refreshTips = engine::Ref<engine::Text>(
            PageBuilder::Label(root, "RefreshTips", "quest_refresh_tips", Vector2(-120, 440), Vector2(300, 40), 22));
        tab->refreshTimes = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "RefreshTimes", Vector2(80, 440), Vector2(100, 40), 22));
        engine::GameObject* box = PageBuilder::Element(root, "QuestBox", Vector2(0, 100), Vector2(680, 700))->gameObject();
        tab->questBox = engine::Ref<engine::GameObject>(box);
        PageBuilder::Element(box, "Rows", Vector2(0, 120), Vector2(680, 600));
        engine::GameObject* area = PageBuilder::Element(box, "BoxArea", Vector2(0, -280), Vector2(680, 240))->gameObject();
        engine::GameObject* icon = PageBuilder::ImageAt(area, "BoxIcon", Vector2(-220, 0), Vector2(140, 140))->gameObject();
        // BoxFades reaches the icon through this group; without it the alpha calls would do
        // nothing. The pulse starts disabled until BoxPulse turns it on.
        icon->AddComponent<engine::CanvasGroup>();
        icon->AddComponent<ScaleBigSmall>()->SetEnabled(false);
        tab->boxIcon = engine::Ref<engine::GameObject>(icon);
        tab->boxDescription = engine::Ref<engine::GameObject>(Caption(area, "BoxDescription", "quest_box", Vector2(80, 80)));
        tab->openBoxDescription =
            engine::Ref<engine::GameObject>(Caption(area, "OpenBoxDescription", "quest_box_open", Vector2(80, 40)));
        tab->labelCompleteQuest =
            engine::Ref<engine::GameObject>(Caption(area, "LabelCompleteQuest", "quest_box_locked", Vector2(80, 0)));
        tab->processText = engine::Ref<engine::Text>(PageBuilder::TextAt(area, "ProcessText", Vector2(80, -40), Vector2(400, 40), 22));
        tab->rewardText = engine::Ref<engine::Text>(
            PageBuilder::Label(area, "RewardText", "quest_box_reward", Vector2(80, -40), Vector2(400, 40), 22));
        // The prize holder sits on the same spot as the box icon, so fading one out while the
        // other fades in looks like the box turning into its prize. Its group fades everything
        // under it together.
        engine::GameObject* reward = PageBuilder::Element(area, "RewardIcon", Vector2(-220, 0), Vector2(160, 160))->gameObject();
        reward->AddComponent<engine::CanvasGroup>();
        tab->rewardIcon = engine::Ref<engine::GameObject>(reward);
        engine::Button* boxLabelButton = nullptr;
        tab->boxItemLabel = engine::Ref<UIItemLabel>(
            LabelRow(reward->transform(), "BoxItemLabel", engine::Vector3(0, 0, 0), &boxLabelButton));
        if (boxLabelButton) boxLabelButton->gameObject()->SetActive(false);
        tab->itemName = engine::Ref<engine::Text>(PageBuilder::TextAt(reward, "ItemName", Vector2(0, -90), Vector2(200, 30), 20));
        tab->goldIcon = engine::Ref<engine::GameObject>(PageBuilder::ImageAt(reward, "GoldIcon", Vector2(0, 0), Vector2(80, 80))->gameObject());
        tab->goldAmount = engine::Ref<engine::Text>(PageBuilder::TextAt(reward, "GoldIcon/Amount", Vector2(0, -60), Vector2(160, 40), 24));
        tab->diamondIcon =
            engine::Ref<engine::GameObject>(PageBuilder::ImageAt(reward, "DiamondIcon", Vector2(0, 0), Vector2(80, 80))->gameObject());
        tab->diamondAmount =
            engine::Ref<engine::Text>(PageBuilder::TextAt(reward, "DiamondIcon/Amount", Vector2(0, -60), Vector2(160, 40), 24));
        tab->getRewardByAD = engine::Ref<engine::Button>(TabButton(area, "GetRewardByAD", Vector2(200, -80), Vector2(200, 70),
                                                                   "quest_box_ad", &QuestUI::OnClickGetRewardByAD));
        tab->freeGetRewardFirst = engine::Ref<engine::Button>(TabButton(
            area, "FreeGetRewardFirst", Vector2(200, -80), Vector2(200, 70), "quest_box_free", &QuestUI::OnClickfreeGetRewardFirst));
        tab->refreshByAD = engine::Ref<engine::Button>(TabButton(root, "RefreshByAD", Vector2(0, -260), Vector2(260, 80),
                                                                 "quest_redeal", &QuestUI::OnClickRefreshByAD));
        engine::GameObject* done = PageBuilder::Element(root, "RefreshBox", Vector2(0, 100), Vector2(680, 400))->gameObject();
        PageBuilder::Label(done, "Title", "quest_done", Vector2(0, 80), Vector2(600, 50), 28);
        tab->refreshCoolDown = engine::Ref<engine::Text>(PageBuilder::TextAt(done, "RefreshCoolDown", Vector2(0, 0), Vector2(300, 50), 30));
        tab->refreshBox = engine::Ref<engine::GameObject>(done);
        engine::GameObject* offers = PageBuilder::Element(root, "Offers", Vector2(0, -420), Vector2(680, 300))->gameObject();
        BuildOffer(offers, 1, tab->showItem1, tab->showButton1);
        BuildOffer(offers, 2, tab->showItem2, tab->showButton2);
        BuildOffer(offers, 3, tab->showItem3, tab->showButton3);
    });
}

// ---------------------------------------------------------------- life

void QuestUI::Awake() {
    if (engine::Button* close = closeBtn.get()) close->onClick.AddListener(this, &QuestUI::OnClickClose);
    // OnEnable and Start refresh the page by raising this event, not by a direct call, so the tab
    // must be listening before either runs.
    if (EventManager* events = Events()) events->UIRefreshQuestPage.AddListener(this, &QuestUI::RefreshPage);
    if (!instance.get()) instance = this;
}

// Resets what belongs to one opening of the popup. Clearing isSubmitShowButton lets the re-deal
// button's exposure be reported once more, and clearing lockID keeps a skin chosen last time from
// opening the shop again in OnDisable.
void QuestUI::OnEnable() {
    isSubmitShowButton = false;
    lockID = -1;
    const GameData* data = GameData::Instance();
    const bool ads = data && data->IsShowADBtn;
    Show(refreshTips, ads);
    Show(refreshTimes, ads);
    if (EventManager* events = Events()) events->UIRefreshQuestPage.Invoke();
    RefreshShowItem();
}

void QuestUI::Start() {
    QuestManager* manager = TabManager();
    engine::Transform* parent = questBox.get() ? questBox->transform()->Find("Rows") : transform();
    const size_t count = manager ? manager->QuestList.size() : 0;
    for (size_t slot = 0; slot < count; ++slot) {
        engine::GameObject* made = engine::Instantiate(uiQuestObjectPrefab, parent);
        UIQuestObject* row = made ? made->GetComponent<UIQuestObject>() : nullptr;
        if (!row) continue;
        // Rows go down from 225 in steps of 150: slot 0 is at 225 and slot 3 at -225, which
        // centres a set of four.
        made->transform()->SetLocalPosition(engine::Vector3(0, 225.0f - 150.0f * static_cast<float>(slot), 0));
        row->SetIndex(static_cast<int>(slot));
        row->SetShowADButton(true);
        rows.emplace_back(row);
    }
    // OnEnable raised this event before the rows existed, so it goes out again now that they are
    // in place.
    if (EventManager* events = Events()) events->UIRefreshQuestPage.Invoke();
}

// OnGotoShop leaves a skin id in lockID before it closes the popup, and the shop is asked for
// here, as the tab goes away. An id from 0 up counts as a choice; -1 means none was made.
void QuestUI::OnDisable() {
    CancelInvoke("RefreshCoolDown");
    if (lockID >= 0)
        if (EventManager* events = Events()) events->UIOpenShopPage.Invoke(lockID);
}

void QuestUI::OnDestroy() {
    const UIManager* hub = UIManager::Instance();
    if (EventManager* events = Events()) {
        if (hub && hub->QuestAndSignList.empty()) events->HideQuestTipsEffect.Invoke();
        events->UIRefreshQuestPage.RemoveListener(this, &QuestUI::RefreshPage);
        // The tab can be closed between a click on the box and its result, while ListenBox(true)
        // is still in force, so this listener has to go too.
        events->UIGetQuestBox.RemoveListener(this, &QuestUI::UIGetQuestBox);
    }
    if (instance.get().get() == this) instance = engine::Ref<QuestUI>();
}

void QuestUI::OnClickClose() {
    CancelInvoke("RefreshCoolDown");
    if (EventManager* events = Events()) events->UIClicked.Invoke(UIClickType::closeQuest);
}

void QuestUI::OnClickRefreshByAD() {
    if (QuestManager* manager = TabManager()) manager->RefreshByAD();
}

// Takes the close listener off for the given time. Invoke names RestartListenClosePage by string,
// and the header's method table lists it, so a rename must be made in all these places.
void QuestUI::PauseListenClosePage(float time) {
    if (engine::Button* close = closeBtn.get()) close->onClick.RemoveListener(this, &QuestUI::OnClickClose);
    Invoke("RestartListenClosePage", time);
}

void QuestUI::RestartListenClosePage() {
    if (engine::Button* close = closeBtn.get()) close->onClick.AddListener(this, &QuestUI::OnClickClose);
}

// ---------------------------------------------------------------- the box area

void QuestUI::RefreshPage() {
    // While the box opens, a refresh would replace the prize with the page's regular state.
    // EndGetBox clears the flag and then refreshes, so the page catches up.
    if (isInGetBoxReward) return;
    QuestManager* manager = TabManager();
    if (!manager) return;
    const GameConfig* config = GameConfig::instance.get().get();
    if (engine::Text* times = refreshTimes.get())
        times->SetText(std::to_string(manager->CurRefreshTimes) + "/" +
                       std::to_string(config ? config->每日任务刷新次数 : 4));
    if (engine::Text* progress = processText.get())
        progress->SetText(std::to_string(manager->CurCompletedQuestAmount) + "/" +
                          std::to_string(manager->QuestCount()));
    // Picks one of three states. With quests still open the box is locked; with all completed and
    // the reward available it can be opened; otherwise the done panel counts down to the next
    // refresh.
    if (!manager->IsAllQuestCompleted()) {
        ShowQuestBox();
        ShowBoxCannotOpen();
    } else if (manager->CanGetBoxReward) {
        ShowQuestBox();
        ShowBoxCanOpen();
    } else {
        ShowRefreshCoolDown();
        HideBox();
        // HideBox also hides the re-deal button, so it must run before this call. With no re-deals
        // left the button stays hidden.
        if (manager->CurRefreshTimes > 0) ShowRefreshShipButton();
    }
}

// The two alphas decide what is seen on the icon spot: 1 and 0 give the box, 0 and 1 the prize, 0
// and 0 nothing.
void QuestUI::BoxFades(float box, float reward) {
    Fade(boxIcon.get(), box);
    Fade(rewardIcon.get(), reward);
}

void QuestUI::BoxPulse(bool on) {
    if (ScaleBigSmall* pulse = boxIcon.get() ? boxIcon->GetComponent<ScaleBigSmall>() : nullptr) pulse->SetEnabled(on);
}

void QuestUI::ShowQuestBox() {
    Show(questBox, true);
    Show(refreshBox, false);
}

void QuestUI::ShowBoxCannotOpen() {
    Show(boxDescription, true);
    Show(labelCompleteQuest, true);
    for (engine::GameObject* part : {openBoxDescription.get(), processText.get() ? processText->gameObject() : nullptr,
                                     rewardText.get() ? rewardText->gameObject() : nullptr})
        Show(part, false);
    Show(refreshByAD, false);
    Show(getRewardByAD, false);
    Show(freeGetRewardFirst, false);
    BoxFades(1, 0);
}

void QuestUI::ShowBoxCanOpen() {
    engine::Button* ad = getRewardByAD.get();
    // Must be read before the button is shown below, or it would be true for any existing button.
    // It limits the exposure reports at the end to a change from hidden to shown, so a page
    // refresh with the button already up reports nothing.
    const bool wasShowing = ad && ad->gameObject()->activeSelf();
    Show(boxDescription, true);
    Show(getRewardByAD, true);
    BoxPulse(true);
    Show(openBoxDescription, false);
    Show(labelCompleteQuest, false);
    Show(processText, false);
    Show(rewardText, false);
    Show(refreshByAD, false);
    Show(freeGetRewardFirst, false);
    BoxFades(1, 0);
    if (wasShowing) return;
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonExpose("任务弹窗", "领取任务宝箱", "宝箱", "宝箱", "1");
    FEventSDK::LogADExposeEvent("getQuestBoxReward");
}

void QuestUI::HideBox() {
    for (engine::GameObject* part : {boxDescription.get(), openBoxDescription.get(), labelCompleteQuest.get()})
        Show(part, false);
    Show(refreshByAD, false);
    Show(rewardText, false);
    Show(processText, false);
    Show(getRewardByAD, false);
    Show(freeGetRewardFirst, false);
    BoxFades(0, 0);
}

void QuestUI::ShowRefreshCoolDown() {
    Show(refreshBox, true);
    Show(questBox, false);
    // RefreshPage can come here many times while the panel is up, and dropping the old timer first
    // keeps a single one running. The zero delay fills the text without waiting a second.
    CancelInvoke("RefreshCoolDown");
    InvokeRepeating("RefreshCoolDown", 0.0f, 1.0f);
}

void QuestUI::ShowRefreshShipButton() {
    Show(refreshByAD, true);
    if (isSubmitShowButton) return;
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->AdButtonExpose("任务弹窗", "刷新任务", "任务", "任务刷新", "1");
    FEventSDK::LogADExposeEvent("refreshQuest");
    isSubmitShowButton = true;
}

// Hours are neither padded nor turned into days. 3725 seconds give 1:02:05, since 3725 / 60 is 62
// and 62 % 60 is 2, with 5 seconds over; 90000 give 25:00:00. A negative span shows as 0:00:00.
std::string QuestUI::CoolDownText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const int64_t hours = seconds / 3600;
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int secs = static_cast<int>(seconds % 60);
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(hours) + ":" + two(minutes) + ":" + two(secs);
}

void QuestUI::RefreshCoolDown() {
    const RefreshSystem* refresh = RefreshSystem::Instance.get().get();
    engine::Text* text = refreshCoolDown.get();
    if (!refresh || !text) return;
    // The time left is worked out from the clock on each tick, so a late tick causes no drift. The
    // cast drops the fraction: 59.9 seconds show as 0:00:59.
    const double left = (refresh->NextRefreshTime - world().clock().Now()).TotalSeconds();
    text->SetText(CoolDownText(static_cast<int64_t>(left)));
}

// ---------------------------------------------------------------- the box opening

void QuestUI::ListenBox(bool on) {
    // The tab listens for a box result only after a click on one of the box buttons, so a result
    // raised at another time does not start an opening here.
    EventManager* events = Events();
    if (!events) return;
    if (on)
        events->UIGetQuestBox.AddListener(this, &QuestUI::UIGetQuestBox);
    else
        events->UIGetQuestBox.RemoveListener(this, &QuestUI::UIGetQuestBox);
}

void QuestUI::OnClickGetRewardByAD() {
    // The order matters: the flag goes up first so that refreshes during the ad leave the box area
    // alone, and the listener is added before the request so that a result sent straight away is
    // not missed.
    isInGetBoxReward = true;
    BoxPulse(false);
    Show(openBoxDescription, false);
    Show(labelCompleteQuest, false);
    ListenBox(true);
    Show(getRewardByAD, false);
    // The ad can fail after the tab is gone, so the callback holds a Ref and checks it instead of
    // using a raw this.
    engine::Ref<QuestUI> self(this);
    if (QuestManager* manager = TabManager())
        manager->GetBoxRewardByLookAD([self] {
            if (QuestUI* tab = self.get()) tab->getFailedCallBack();
        });
}

void QuestUI::OnClickfreeGetRewardFirst() {
    isInGetBoxReward = true;
    BoxPulse(false);
    Show(openBoxDescription, false);
    Show(labelCompleteQuest, false);
    ListenBox(true);
    Show(freeGetRewardFirst, false);
    if (QuestManager* manager = TabManager()) manager->GetBoxRewardByFree();
}

void QuestUI::getFailedCallBack() {
    // Brings back the pulse and the button for another try. The listener comes off because the
    // next click adds it again.
    BoxPulse(true);
    Show(openBoxDescription, false);
    Show(labelCompleteQuest, false);
    Show(getRewardByAD, true);
    ListenBox(false);
}

void QuestUI::UIGetQuestBox(const QuestRewardBoxEntity& row) {
    ListenBox(false);
    // Granted first: closing the popup during the opening must not lose the box.
    if (QuestManager* manager = TabManager()) manager->GrantQuestBox(row, "任务弹窗", goldIcon.get() ? goldIcon->transform() : nullptr,
                                                                  diamondIcon.get() ? diamondIcon->transform() : nullptr);
    StartCoroutine(ShowOpenBoxEffect(row));
}

// The row is taken by value because the coroutine can outlive the call to UIGetQuestBox, whose
// reference may then no longer be valid. It first sets up the prize holder for the kind of prize,
// then fades from box to prize.
engine::Routine QuestUI::ShowOpenBoxEffect(QuestRewardBoxEntity row) {
    Show(rewardText, true);
    const QuestBoxPrize prize = QuestBoxPrize::Of(row);
    Show(boxDescription, true);
    Show(processText, false);
    if (prize.kind == itemSort::gold) {
        Show(goldIcon, true);
        Show(boxItemLabel, false);
        Show(diamondIcon, false);
        Show(itemName, false);
        const GameData* data = GameData::Instance();
        const LevelUpEntity* bonus = data ? data->GetLevelUpById(data->CurrentCoinBonusLevel) : nullptr;
        // Only the displayed number is scaled here; the grant was requested earlier. An amount of
        // 100 with a coinEffect of 1.5 shows as 150, and without a bonus row the factor is 1.
        const float effect = bonus ? bonus->coinEffect : 1.0f;
        if (engine::Text* amount = goldAmount.get())
            amount->SetText("+" + engine::ToString(static_cast<float>(prize.amount) * effect));
    } else if (prize.kind == itemSort::skin && prize.item) {
        Show(boxItemLabel, true);
        if (UIItemLabel* label = boxItemLabel.get()) label->Init(*prize.item, false);
        Show(goldIcon, false);
        Show(diamondIcon, false);
        Show(itemName, true);
        if (engine::Text* name = itemName.get())
            name->SetText(world().Get<engine::LocalizationService>().terms().Translate(prize.item->itemName));
    } else if (prize.kind == itemSort::diamond) {
        Show(diamondIcon, true);
        Show(boxItemLabel, false);
        Show(goldIcon, false);
        Show(itemName, false);
        if (engine::Text* amount = diamondAmount.get()) amount->SetText("+" + std::to_string(prize.amount));
    }
    // The smoke is made under the tab but moved to the box icon's world position, since the icon
    // has another parent. Without the template or the icon the opening goes on without smoke.
    if (smokePrefab && boxIcon.get()) {
        if (engine::GameObject* smoke = engine::Instantiate(smokePrefab, transform())) {
            smoke->transform()->SetPosition(boxIcon->transform()->position());
            smoke->transform()->SetLocalScale(engine::Vector3(2, 2, 2));
        }
    }
    // Twelve steps of 0.041 seconds make about half a second. At k = 3 the box is at 0.75 and the
    // prize at 0.25; at k = 12 they are at 0 and 1. The casts matter: in integers k / kFadeSteps
    // would be 0 until the last step.
    for (int k = 1; k <= kFadeSteps; ++k) {
        co_await engine::WaitForSeconds(kFadeStepSeconds);
        BoxFades(1.0f - static_cast<float>(k) / kFadeSteps, static_cast<float>(k) / kFadeSteps);
    }
    const GameConfig* config = GameConfig::instance.get().get();
    // The prize stays up for the configured wait, or 5 seconds without a config. The flag is still
    // set, so a refresh cannot remove it before EndGetBox.
    Invoke("EndGetBox", config ? config->任务开箱后等待时间 : 5.0f);
    RefreshShowItem();
}

void QuestUI::EndGetBox() {
    // Cleared before the call, since RefreshPage returns at once while the flag is set.
    isInGetBoxReward = false;
    RefreshPage();
}

}  // namespace zandrove
