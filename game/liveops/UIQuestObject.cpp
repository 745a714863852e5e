/*
 * Builds a quest row and redraws it from the slot of QuestManager's QuestList that its index
 * points to. Every change goes through UpdateDisplay: on enable, on the UIRefreshQuestPage event
 * and after either way of claiming. The index has to be set before a draw, since the default of -1
 * draws nothing. A draw that finds the quest finished schedules GetReward, which hands the claim
 * to the manager and then draws the new state.
 */
#include "game/liveops/UIQuestObject.h"
#include "game/liveops/LiveOpsParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/liveops/QuestManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/race/UIWidgets.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

using engine::Vector2;
using liveops::Show;

namespace {

// Climbs from a clicked child to the row that holds it; a null child gives null, and the click is
// then ignored.
UIQuestObject* Row(engine::GameObject* child) { return child ? child->GetComponentInParent<UIQuestObject>() : nullptr; }

}  // namespace

engine::Template UIQuestObject::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::ImageAt(root, "", Vector2(0, 0), Vector2(640, 150));
        auto* row = root->AddComponent<UIQuestObject>();
        row->description = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "Description", Vector2(-90, 35), Vector2(420, 50), 26));
        engine::GameObject* bar = PageBuilder::ImageAt(root, "Process", Vector2(-90, -30), Vector2(420, 30))->gameObject();
        auto* process = bar->AddComponent<UICompProcess>();
        process->cover = engine::Ref<engine::Image>(PageBuilder::ImageAt(bar, "Fill", Vector2(0, 0), Vector2(420, 30)));
        process->Tips = engine::Ref<engine::Text>(PageBuilder::TextAt(bar, "Text", Vector2(0, 0), Vector2(420, 30), 22));
        row->uiCompProcess = engine::Ref<UICompProcess>(process);
        row->diamondIcon = engine::Ref<engine::Transform>(
            PageBuilder::ImageAt(root, "DiamondIcon", Vector2(190, 35), Vector2(50, 50))->transform());
        row->reward = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "Reward", Vector2(250, 35), Vector2(80, 50), 26));
        // The callback captures nothing and finds its row from the object it is handed, so it
        // keeps no pointer to the row being built here.
        row->getRewardByLookAD = engine::Ref<engine::Button>(PageBuilder::ButtonAt(
            root, "GetRewardByLookAD", Vector2(220, -35), Vector2(160, 60), [](engine::GameObject* b) {
                if (UIQuestObject* self = Row(b)) self->GetRewardByLookAD();
            }));
        PageBuilder::Label(root, "GetRewardByLookAD/Text", "quest_skip", Vector2(0, 0), Vector2(160, 60), 22);
        row->alreadyGet = engine::Ref<engine::GameObject>(
            PageBuilder::ImageAt(root, "AlreadyGet", Vector2(220, -35), Vector2(120, 60))->gameObject());
        PageBuilder::Label(root, "AlreadyGet/Text", "quest_claimed", Vector2(0, 0), Vector2(120, 60), 22);
    });
}

// The row listens only while enabled, so it draws once here to catch up with refreshes raised
// while it was disabled.
void UIQuestObject::OnEnable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIRefreshQuestPage.AddListener(this, &UIQuestObject::UIRefresh);
    UpdateDisplay();
}

void UIQuestObject::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIRefreshQuestPage.RemoveListener(this, &UIQuestObject::UIRefresh);
}

void UIQuestObject::ShowSkip(bool shown) {
    if (engine::Button* skip = getRewardByLookAD.get()) skip->gameObject()->SetActive(shown);
}

// The translated term is a format string that takes one number: args when it is positive,
// otherwise count. With args 0 and count 3 the text gets 3. A term without a translation is logged
// by its key, and the text keeps what it showed before.
void UIQuestObject::DrawDescription(const QuestDataEntity& row) {
    engine::Text* text = description.get();
    if (!text) return;
    std::string translated;
    if (!world().Get<engine::LocalizationService>().terms().TryTranslate(row.questName, translated)) {
        engine::Debug::LogError(row.questName);
        return;
    }
    text->SetText(engine::Format(translated, row.args > 0 ? row.args : row.count));
}

void UIQuestObject::UpdateDisplay() {
    QuestManager* manager = QuestManager::Instance.get().get();
    // Every slot of the set has a row; a row past the set keeps its template look.
    if (!manager || index < 0 || index >= static_cast<int>(manager->QuestList.size())) return;
    // A reference, because LastShowAmount is written back into the manager's list below. The
    // questObject copy is taken before that write and so keeps the old value.
    QuestObject& quest = manager->QuestList[index];
    questObject = quest;
    if (quest.QuestDataEntity) DrawDescription(*quest.QuestDataEntity);
    // The amount comes from the quest's table row when it has one, otherwise from the quest
    // itself.
    if (engine::Text* text = reward.get())
        text->SetText(std::to_string(quest.QuestDataEntity ? quest.QuestDataEntity->rewardAmount : quest.RewardAmount));
    if (engine::Text* text = description.get()) text->gameObject()->SetActive(true);
    if (UICompProcess* bar = uiCompProcess.get()) {
        bar->gameObject()->SetActive(true);
        bar->StartTweenData(static_cast<float>(quest.LastShowAmount), static_cast<float>(quest.CurCompeletAmount),
                            quest.NeedAmount, ProcessAnimeTime);
    }
    // Must follow the tween's start, which reads the old value. With 2 shown last and 5 reached,
    // the bar runs from 2 to 5; the list then holds 5, so the next draw starts there and does not
    // replay the gain.
    quest.LastShowAmount = quest.CurCompeletAmount;
    Show(diamondIcon.get() ? diamondIcon->gameObject() : nullptr, true);
    Show(reward.get() ? reward->gameObject() : nullptr, true);
    const GameData* data = GameData::Instance();
    switch (quest.CurQuestState) {
        case QuestState::process:
            // The skip button needs both the global switch and this row's own flag; without
            // GameData it stays hidden.
            ShowSkip(data && data->IsShowADBtn && showADButton);
            Show(alreadyGet.get(), false);
            // Reported once per unfinished quest: the flag drops here, so later refreshes stay
            // silent, and it rises again when a draw finds the quest finished or claimed. Rows
            // marked as in the page never report.
            if (showADAndNeverSubmit && !isInPage) {
                if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
                    sdk->AdButtonExpose("任务弹窗", "跳过任务", "任务", "任务奖励", "1");
                FEventSDK::LogADExposeEvent("getQuestReward");
                showADAndNeverSubmit = false;
            }
            break;
        case QuestState::canGetReward:
            // The delay equals the time given to the bar's tween, so the bar can fill before the
            // claim. The call goes by name, so GetReward must stay in the class's method table.
            Invoke("GetReward", ProcessAnimeTime);
            ShowSkip(false);
            Show(alreadyGet.get(), false);
            showADAndNeverSubmit = true;
            break;
        case QuestState::waitingRefresh:
            ShowSkip(false);
            Show(alreadyGet.get(), true);
            showADAndNeverSubmit = true;
            break;
    }
}

// Hands the manager the slot along with the icon's and skip button's transforms, either of which
// may be null. The manager's answer is not looked at; the redraw reads the outcome from the list.
void UIQuestObject::GetReward() {
    engine::Transform* skip = getRewardByLookAD.get() ? getRewardByLookAD->transform() : nullptr;
    if (QuestManager* manager = QuestManager::Instance.get().get()) manager->GetReward(index, diamondIcon.get(), skip);
    UpdateDisplay();
}

void UIQuestObject::GetRewardByLookAD() {
    engine::Transform* skip = getRewardByLookAD.get() ? getRewardByLookAD->transform() : nullptr;
    if (QuestManager* manager = QuestManager::Instance.get().get())
        manager->GetRewardByLookAD(index, diamondIcon.get(), skip);
    // Draws the state the list holds when the call returns; a later change shows at the next
    // redraw, such as one from UIRefreshQuestPage.
    UpdateDisplay();
}

}  // namespace zandrove
