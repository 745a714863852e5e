/*
 * Runs a popup with a quest page and a sign-in page behind two tabs and a battle pass bar below
 * them. The tabs, Close and the battle pass button all go through OnClickBtn, which decides by the
 * object's name, so the names given in the template are part of the logic. Start picks the opening
 * tab by calling the same method. The tip icons follow the hub's QuestAndSignList, and those still
 * showing at Close decide which event is sent out. The shared instance is claimed in Awake or
 * OnEnable and given up in OnDisable.
 */
#include "game/liveops/QuestAndSignUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/liveops/BattlePassProcess.h"
#include "game/liveops/QuestManager.h"
#include "game/liveops/QuestUI.h"
#include "game/liveops/SignManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

using engine::Vector2;

namespace {

QuestAndSignUI* Popup(engine::GameObject* child) {
    return child ? child->GetComponentInParent<QuestAndSignUI>() : nullptr;
}

// The path doubles as the object's name, which OnClickBtn compares, so it has to stay in step with
// the strings there and in the hub's news list.
engine::GameObject* TabButton(engine::GameObject* root, const char* path, const char* term, float x) {
    engine::Button* button = PageBuilder::ButtonAt(root, path, Vector2(x, 520), Vector2(300, 90),
                                                   [](engine::GameObject* b) {
                                                       if (auto* popup = Popup(b)) popup->OnClickBtn(b);
                                                   });
    engine::GameObject* tab = button->gameObject();
    PageBuilder::Label(tab, "Label", term, Vector2(0, 0), Vector2(300, 90), 32);
    engine::GameObject* tips = PageBuilder::ImageAt(tab, "icon_tips", Vector2(130, 35), Vector2(36, 36))->gameObject();
    auto* effect = tab->AddComponent<MainUIButton>();
    effect->tips = engine::Ref<engine::Transform>(tips->transform());
    tips->SetActive(false);
    return tab;
}

void ShiftY(engine::Transform* t, float dy) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    p.y += dy;
    t->SetLocalPosition(p);
}

// Points at the hub's own list, not a copy, so an erase through it changes what the hub holds.
// Null when there is no hub.
std::vector<std::string>* News() {
    UIManager* hub = UIManager::Instance();
    return hub ? &hub->QuestAndSignList : nullptr;
}

bool NewsHolds(const char* name) {
    const std::vector<std::string>* news = News();
    return news && std::find(news->begin(), news->end(), name) != news->end();
}

}  // namespace

engine::Template QuestAndSignUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* popup = root->AddComponent<QuestAndSignUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        engine::GameObject* panel = PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(700, 1200))->gameObject();
        popup->SelectQuestBtn = engine::Ref<engine::GameObject>(
            TabButton(panel, "SelectQuestBtn", "quest_tab", -160));
        popup->SelectSignBtn = engine::Ref<engine::GameObject>(TabButton(panel, "SelectSignBtn", "sign_tab", 160));
        engine::GameObject* body = PageBuilder::Element(panel, "Content", Vector2(0, -40), Vector2(700, 1000))->gameObject();
        popup->content = engine::Ref<engine::Transform>(body->transform());
        // Both pages are made together with the popup and live as long as it does; switching tabs
        // only turns them on and off.
        engine::GameObject* quests = engine::Instantiate(QuestUI::Template(), body->transform());
        quests->SetName("QuestPref");
        popup->QuestPref = engine::Ref<engine::GameObject>(quests);
        engine::GameObject* sign = engine::Instantiate(SignManager::Template(), body->transform());
        sign->SetName("SignPref");
        // The popup's own Close serves both tabs.
        if (engine::Transform* close = sign->transform()->Find("CloseBtn")) close->gameObject()->SetActive(false);
        popup->SignPref = engine::Ref<engine::GameObject>(sign);
        // This image is the frame around the process bar, which is built inside it; OnEnable hides
        // the two together through the bar's parent.
        PageBuilder::ImageAt(panel, "BattlePassBar", Vector2(0, -560), Vector2(600, 60));
        popup->battlePassProcess =
            engine::Ref<engine::Transform>(BattlePassProcess::Build(panel, "BattlePassBar/Process")->transform());
        PageBuilder::ButtonAt(panel, "BattlePassBar/BattlePass", Vector2(260, 0), Vector2(80, 80),
                              [](engine::GameObject* b) {
                                  if (auto* self = Popup(b)) self->OnClickBtn(b);
                              });
        popup->closeBtn = engine::Ref<engine::GameObject>(
            PageBuilder::ButtonAt(panel, "Close", Vector2(310, 560), Vector2(80, 80), [](engine::GameObject* b) {
                if (auto* self = Popup(b)) self->OnClickBtn(b);
            })->gameObject());
    });
}

void QuestAndSignUI::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::quest; }

void QuestAndSignUI::Awake() {
    UIPopBoxBase::Awake();
    // The first popup keeps the claim; a second one made meanwhile does not take it over.
    if (!instance.get()) instance = this;
}

void QuestAndSignUI::OnDestroy() {
    // The check keeps a popup that is going away from wiping the claim of another that has since
    // taken the place.
    if (instance.get().get() == this) instance = engine::Ref<QuestAndSignUI>();
}

void QuestAndSignUI::OnEnable() {
    UIPopBoxBase::OnEnable();
    // OnDisable gave the claim up and Awake does not run again, so a popup that is enabled once
    // more has to claim it here.
    if (!instance.get()) instance = this;
    const GameConfig* config = GameConfig::instance.get().get();
    // A missing config is treated like a battle pass that is switched off.
    if (!config || config->battlePass开关 == 0) {
        ShiftY(content.get(), kNoBattlePassShift);
        if (engine::GameObject* tab = SelectQuestBtn.get()) ShiftY(tab->transform(), kNoBattlePassShift);
        if (engine::GameObject* tab = SelectSignBtn.get()) ShiftY(tab->transform(), kNoBattlePassShift);
        if (engine::GameObject* close = closeBtn.get()) ShiftY(close->transform(), -kNoBattlePassShift);
        if (engine::Transform* bar = battlePassProcess.get())
            if (engine::Transform* frame = bar->parent()) frame->gameObject()->SetActive(false);
    }
    // The menu's own bar has its sequence stopped while this popup is up; Close calls initData on
    // that same bar.
    if (UIManager* hub = UIManager::Instance())
        if (BattlePassProcess* menuBar = BattlePassProcess::Of(hub->battlePassProcess.get())) menuBar->KillSequence();
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &QuestAndSignUI::OnKeyEscapeClicked);
}

void QuestAndSignUI::OnDisable() {
    // A popup queued behind this one is made by the closed notice below, before this one is gone:
    // it must find the open popup's place free.
    if (instance.get().get() == this) instance = engine::Ref<QuestAndSignUI>();
    UIPopBoxBase::OnDisable();
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &QuestAndSignUI::OnKeyEscapeClicked);
}

// The cases are tried in order: a forced quest tab, then a sign-in that is due, then whatever the
// news list holds.
void QuestAndSignUI::Start() {
    UIManager* hub = UIManager::Instance();
    GameData* data = GameData::Instance();
    if (hub && hub->m_ForceQuest) {
        // Cleared as it is used, so the request counts for one opening only.
        hub->m_ForceQuest = false;
        return OnClickBtn(SelectQuestBtn.get());
    }
    if (hub && data && hub->IsCanSign() && !hub->IsSignPoped() && data->CurrentLevel > 1) {
        data->LastSignPopTimeTicks = engine::Time::clock().Now().Ticks();
        OnClickBtn(SelectSignBtn.get());
        // This has to follow the click, which hides the tab's tip when the news list has no entry
        // for it; shown earlier, the tip would be lost.
        TabTips(SelectSignBtn.get(), true);
        if (NewsHolds("SelectQuestBtn")) TabTips(SelectQuestBtn.get(), true);
        return;
    }
    const std::vector<std::string>* news = News();
    const size_t entries = news ? news->size() : 0;
    // A single entry other than the quest tab's, such as "SelectSignBtn" alone, opens the sign
    // tab. An empty list or a lone "SelectQuestBtn" falls through to the quest tab.
    if (entries == 1 && news->front() != "SelectQuestBtn") {
        OnClickBtn(SelectSignBtn.get());
        TabTips(SelectSignBtn.get(), true);
        return;
    }
    OnClickBtn(SelectQuestBtn.get());
    // The count was taken before the click on purpose: opening the quest tab erases its entry from
    // this same list, so two entries would read as one by now.
    if (entries >= 2) TabTips(SelectSignBtn.get(), true);
}

void QuestAndSignUI::TabTips(engine::GameObject* tab, bool show) {
    MainUIButton* effect = tab ? tab->GetComponent<MainUIButton>() : nullptr;
    if (!effect) return;
    if (show)
        effect->ShowTipsEffect();
    else
        effect->HideTipsEffect();
}

// The selected tab drops its colour tint and gets a white label; the other one gets the tint back
// and a blue label. Each tab click calls this for both tabs, so they never look selected together.
void QuestAndSignUI::DrawTab(engine::GameObject* tab, bool selected) {
    if (!tab) return;
    if (auto* button = tab->GetComponent<engine::Button>())
        button->SetTransition(selected ? engine::Selectable::Transition::None
                                       : engine::Selectable::Transition::ColorTint);
    if (engine::Transform* label = tab->transform()->Find("Label"))
        if (auto* text = label->gameObject()->GetComponent<engine::Text>())
            text->SetColor(selected ? engine::Color(1, 1, 1, 1)
                                    : engine::Color(43 / 255.0f, 92 / 255.0f, 159 / 255.0f, 1));
}

void QuestAndSignUI::OnClickBtn(engine::GameObject* obj) {
    // Callers pass their references unchecked, so a tab or button that is gone ends here without
    // effect.
    if (!obj) return;
    const std::string name(obj->name());
    if (name == "SelectQuestBtn") {
        if (engine::GameObject* quests = QuestPref.get()) quests->SetActive(true);
        if (engine::GameObject* sign = SignPref.get()) sign->SetActive(false);
        DrawTab(SelectSignBtn.get(), false);
        if (QuestManager* manager = QuestManager::Instance.get().get()) manager->SetCurDayOpened();
        DrawTab(obj, true);
        // Seeing the quests is enough to settle their news: the tip goes off and every matching
        // entry is erased, duplicates included.
        TabTips(obj, false);
        if (std::vector<std::string>* news = News())
            news->erase(std::remove(news->begin(), news->end(), "SelectQuestBtn"), news->end());
    } else if (name == "SelectSignBtn") {
        if (engine::GameObject* quests = QuestPref.get()) quests->SetActive(false);
        if (engine::GameObject* sign = SignPref.get()) sign->SetActive(true);
        DrawTab(SelectQuestBtn.get(), false);
        DrawTab(obj, true);
        // Unlike the quest tab, opening this one does not remove its entry, so the tip stays on
        // for as long as the hub still lists it.
        if (!NewsHolds("SelectSignBtn")) TabTips(obj, false);
    } else if (name == "Close") {
        // An icon counts only while its parents are active too, so this has to be asked before the
        // closing event can take the popup down.
        auto tipsOn = [](engine::GameObject* tab) {
            engine::Transform* tips = tab ? tab->transform()->Find("icon_tips") : nullptr;
            return tips && tips->gameObject()->activeInHierarchy();
        };
        if (EventManager* events = EventManager::Instance.get().get()) {
            if (tipsOn(SelectQuestBtn.get()) || tipsOn(SelectSignBtn.get()))
                events->ShowQuestTipsEffect.Invoke();
            else
                events->HideQuestTipsEffect.Invoke();
            if (BattlePassProcess* bar = BattlePassProcess::Of(battlePassProcess.get())) bar->KillSequence();
            if (UIManager* hub = UIManager::Instance()) {
                if (BattlePassProcess* menuBar = BattlePassProcess::Of(hub->battlePassProcess.get())) menuBar->initData();
                hub->RefreshBattlePassRedStatus();
            }
            // Sent last, after the tips and the menu's bar are up to date, because listeners may
            // close this popup and bring up the next one while the call is still running.
            events->UIClosePopBox.Invoke(EnumPopBoxType::quest);
        }
    } else if (name == "BattlePass") {
        if (UIManager* hub = UIManager::Instance()) {
            // The popup host is put at its stored sibling place before the battle pass page opens.
            // Nothing in this branch closes the popup itself.
            if (PopBoxManager* host = hub->PopBox.get()) host->transform()->SetSiblingIndex(PopBoxManager::initLayer.get());
            hub->OpenBattlePassPage(false);
        }
        FEventSDK::LogClickEvent("battlePassQuest");
    } else {
        DrawTab(obj, true);
    }
}

void QuestAndSignUI::RefreshBattlePassLater(float seconds) {
    // The delayed call is made on the bar and by name, so BattlePassProcess has to offer a method
    // listed as "RefreshUI".
    if (BattlePassProcess* bar = BattlePassProcess::Of(battlePassProcess.get())) bar->Invoke("RefreshUI", seconds);
}

// Works as a tap on the sign tab, so it also switches to that tab if the quests were showing.
void QuestAndSignUI::RefreshSignBtn() { OnClickBtn(SelectSignBtn.get()); }

void QuestAndSignUI::OnKeyEscapeClicked() {
    // Only the first press counts until OnEnable resets the flag; otherwise repeated presses would
    // send the closing events again.
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnClickBtn(closeBtn.get());
}

}  // namespace zandrove
