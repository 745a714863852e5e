#include "app/PlayActivityList.h"

#include <vector>

#include "app/PlayActivities.h"
#include "app/PlayScreen.h"
#include "app/PlayTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

namespace {

constexpr const char* kMoreButton = "Panel/LeftButtons/MoreBtn";
constexpr const char* kEntrance = "Panel/LeftButtons/MoreBtn/parent/scrollView/content/ActivityBtn";
// The fold opens in 0.3 s; a popup's pop-in is over well within half a second.
constexpr int kSettleFrames = 30;
// How long a step waits for what the last tap opens (the preheat page waits for its picture).
constexpr int kPatienceFrames = 300;

engine::GameObject* MenuPart(const UIManager& hub, const char* path) {
    engine::Transform* t = hub.MainUI ? hub.MainUI->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// The entrance shows: its canvas group hides it (alpha 0) while no activity runs.
bool EntranceShows(const engine::GameObject* entrance) {
    const auto* group = entrance ? entrance->GetComponent<engine::CanvasGroup>() : nullptr;
    return IsShown(entrance) && group && group->alpha() > 0.0f;
}

// A finger there touches the control itself, not a page lying over the menu (the festival's).
bool Uncovered(engine::World& world, const engine::GameObject* control) {
    return control && ScreenFree() && CoveredBy(world, engine::EventSystem::PathOf(control)).empty();
}

struct Row {
    std::string title;
    bool marked = false;  // its red point shows
    engine::GameObject* go = nullptr;
};

std::vector<Row> Rows(const ActivityList& list) {
    std::vector<Row> rows;
    engine::RectTransform* content = list.activityListContent.get();
    for (int i = 0; content && i < content->childCount(); ++i) {
        auto* row = content->GetChild(i)->gameObject()->GetComponent<ActivityInfoUI>();
        if (!row || !IsShown(row->gameObject())) continue;
        rows.push_back({row->title ? row->title->text() : std::string(), IsShown(row->tips.get()), row->GotoBtn.get()});
    }
    return rows;
}

std::string Titles(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows) text += (text.empty() ? "" : ", ") + row.title;
    return text;
}

}  // namespace

void PlayActivityList::Step(engine::World& world, bool ready, bool mayVisit) {
    UIManager* hub = UIManager::Instance();
    if (!hub || !GameData::Instance() || visit_.Done()) return;
    if (!visit_.Tick(kPatienceFrames)) return visit_.Finish(line_ + (line_.empty() ? "" : "; ") + "nothing came of the tap");
    switch (visit_.phase()) {
        case Phase::Waiting: {
            if (GameData::Instance()->isNoviceGuide == 1) return visit_.Finish("no activity entrance in the tutorial");
            if (!ready || !mayVisit || !MenuAtRest(*hub)) return;
            engine::GameObject* more = MenuPart(*hub, kMoreButton);
            if (!IsShown(more)) return visit_.Finish("no more button on the menu");
            if (Uncovered(world, more) && TapButton(world, more)) visit_.Next(Phase::Unfold);
            return;
        }
        case Phase::Unfold:
            return Unfold(world);
        case Phase::List:
            return List(world);
        case Phase::Activity:
            return Activity(world);
        case Phase::Done:
            return;
    }
}

void PlayActivityList::Report(std::ostream& out, bool final) {
    if (final && visit_.phase() == Phase::Waiting)
        visit_.Finish("not looked into this session (the menu's time went to the visits before)");
    visit_.Report(out, final);
}

void PlayActivityList::Unfold(engine::World& world) {
    const UIManager& hub = *UIManager::Instance();
    if (visit_.frames() < kSettleFrames) return;
    engine::GameObject* entrance = MenuPart(hub, kEntrance);
    if (!EntranceShows(entrance)) {
        // Nothing runs: the list is folded back as it was.
        if (engine::GameObject* more = MenuPart(hub, kMoreButton); Uncovered(world, more)) TapButton(world, more);
        return visit_.Finish("no activity entrance in the more list");
    }
    if (Uncovered(world, entrance) && TapButton(world, entrance)) visit_.Next(Phase::List);
}

void PlayActivityList::List(engine::World& world) {
    ActivityList* list = list_.Find(world);
    if (!list) {
        // One activity opens at once, without the list.
        if (festival_.Find(world) || preheat_.Find(world) || threeDay_.Find(world)) {
            line_ = "one activity, opened at once";
            visit_.Next(Phase::Activity);
        }
        return;
    }
    if (visit_.frames() < kSettleFrames || !ScreenFree()) return;
    const std::vector<Row> rows = Rows(*list);
    // The festival's row (the one marked new) is the page the menu pushes by itself at every start:
    // the list goes to it for the ad left for later, else to the others.
    const bool festival = activities_.FestivalAdWaiting();
    const Row* pick = nullptr;
    for (const Row& row : rows)
        if (!pick && row.marked == festival) pick = &row;
    line_ = Titles(rows);
    if (!pick) {
        if (TapObject(world, list->closeBtn ? list->closeBtn->gameObject() : nullptr))
            visit_.Finish(line_ + "; nothing there to look at now, closed");
        return;
    }
    const std::string title = pick->title;
    if (!TapButton(world, pick->go)) return;
    line_ += "; went to " + title;
    visit_.Next(Phase::Activity);
}

void PlayActivityList::Activity(engine::World& world) {
    // The activities bot plays and closes what opened (app/PlayActivities.h).
    if (festival_.Find(world)) return visit_.Finish(line_ + "; festival page opened");
    if (threeDay_.Find(world)) return visit_.Finish(line_ + "; three-day page opened");
    if (preheat_.Find(world)) return visit_.Finish(line_ + "; warm-up page opened");
}

}  // namespace zandrove
