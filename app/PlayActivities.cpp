#include "app/PlayActivities.h"

#include <algorithm>

#include "app/PlayMind.h"
#include "app/PlayScreen.h"
#include "app/PlayTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/liveops/ActivityButton.h"
#include "game/liveops/FestivaIActivityUI.h"
#include "game/liveops/TLActivityUI.h"
#include "game/liveops/TimeLimitedActivityManager.h"
#include "game/screens/hub/UITouchMask.h"

namespace zandrove {

namespace {

constexpr double kPace = 0.5;  // seconds between two taps of the bot on one page
// The pages the way back opened are taken before anything else: a festival stage's ads take a
// while each.
constexpr int kRaceFrames = 60 * 60;
constexpr float kFrame = 1.0f / 60.0f;

double Now(engine::World& world) { return world.time().unscaledTime; }

// A finger on the control at `path` under `root` would touch it: nothing covers it (a guide's dim,
// a popup, the ad's loading mask) and the screen takes taps.
bool Reachable(engine::World& world, engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t && t->gameObject()->activeInHierarchy() && ScreenFree() &&
           CoveredBy(world, engine::EventSystem::PathOf(t->gameObject())).empty();
}

std::string ItemName(int itemId) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(itemId) : nullptr;
    return item ? item->itemName : "item " + std::to_string(itemId);
}

std::string RewardName(const TLActivityRewardInfo& view) {
    return view.IsItem() ? ItemName(view.rewardArgs) : std::to_string(view.rewardArgs) + " diamonds";
}

int FestivalProgress(int itemId) {
    const GameData* data = GameData::Instance();
    const int* p = data ? data->FASkinProgressDictionary.Find(itemId) : nullptr;
    return p ? *p : 0;
}

bool Owns(int itemId) {
    const GameData* data = GameData::Instance();
    return data && std::find(data->HaveSkinList.begin(), data->HaveSkinList.end(), itemId) != data->HaveSkinList.end();
}

}  // namespace

void PlayActivities::Step(engine::World& world) {
    Festival(world);
    ThreeDay(world);
    WarmUp(world);
    Button(world);
}

void PlayActivities::AfterRace(engine::World& world) {
    // The way back opens its pages over a few frames (the festival page once its picture is in).
    for (int frame = 0; frame < kRaceFrames; ++frame) {
        world.Step(kFrame);
        Step(world);
        // An ad the page asked for plays on until its overlay is gone, even when the page went.
        if (!Busy(world) && ScreenFree() && frame * kFrame > 2.0f) break;
    }
}

bool PlayActivities::Busy(engine::World& world) {
    return festivalPage_.Find(world) || threeDayPage_.Find(world) || warmUpPage_.Find(world);
}

void PlayActivities::Report(std::ostream& out) {
    for (const std::string& line : lines_) out << line << "\n";
    lines_.clear();
}

// ---------------------------------------------------------------- the festival page

void PlayActivities::Festival(engine::World& world) {
    FestivaIActivityUI* page = festivalPage_.Find(world);
    if (page != page_.get() || (onPage_ && !page)) {
        // The ad that wins the skin closes its page at once: the line says so when the page went.
        if (lineItem_ > 0 && Owns(lineItem_) && festivalLine_.find(", won") == std::string::npos)
            festivalLine_ += " and the skin won";
        if (!festivalLine_.empty()) Note(festivalLine_);
        festivalLine_.clear();
        lineItem_ = 0;
        page_ = page;
        onPage_ = page != nullptr;
        progress_ = -1;
        adAsked_ = -1.0;
        pageAt_ = -1.0;
    }
    if (!page || !page->fa || !page->Panel || !page->Panel->activeInHierarchy() || adAsked_ == -2.0) return;
    const FestivaIActivityEntity& fa = *page->fa;
    const std::string stage = "Festival: stage " + std::to_string(fa.activityId) + " ";
    const double now = Now(world);
    engine::Transform* panel = page->Panel->transform();
    if (fa.redirect == redirect::ad) {
        const int p = FestivalProgress(fa.itemId);
        festivalLine_ = stage + ItemName(fa.itemId) + " " + std::to_string(p) + "/" + std::to_string(fa.adViews) + " ads";
        lineItem_ = fa.itemId;
        if (Owns(fa.itemId)) {
            festivalLine_ += ", won and worn";
            return;
        }
        if (p != progress_) {
            // The last ad counted (or none was asked yet): the next one, while the day's budget
            // allows. The offer is weighed only once the button can be pressed (a guide's dim or a
            // popup may lie over the page a while), so a covered button spends nothing.
            if (!Reachable(world, panel, "AdGetBtn") || !Reachable(world, panel, "CloseBtn")) return;
            // One video each time the page opens, and not a long wait for one: the page holds the
            // menu while it is up, and the menu has other visits to make.
            if (visitsAhead_ && progress_ < 0) {
                if (TapBelow(world, panel, "CloseBtn")) {
                    adAsked_ = -2.0;
                    festivalAdWaiting_ = true;
                    festivalLine_ += "; its ad later, after the menu's visits";
                }
                return;
            }
            if (pageAt_ < 0) pageAt_ = now;
            if (!VideoReady() && progress_ < 0 && now - pageAt_ < kVideoWaitSeconds) return;
            if (progress_ >= 0 || !VideoReady()) {
                if (TapBelow(world, panel, "CloseBtn")) adAsked_ = -2.0;
                return;
            }
            if (!PlayMind::WatchesAd(world, "festival")) {
                if (TapBelow(world, panel, "CloseBtn")) adAsked_ = -2.0;
            } else if (TapBelow(world, panel, "AdGetBtn")) {
                festivalAdWaiting_ = false;
                progress_ = p;
                adAsked_ = now;
            }
        } else if (now - adAsked_ > kAdSeconds && TapBelow(world, panel, "CloseBtn")) {
            adAsked_ = -2.0;  // the ads do not come: the page is closed
        }
        return;
    }
    if (fa.redirect == redirect::quest) {
        const GameData* data = GameData::Instance();
        const int s = data ? data->ActiveQuestCompletedCount + data->ActiveQuestCompletedADCount : 0;
        if (s >= FestivaIActivityUI::kQuestsNeeded) {
            if (TapBelow(world, panel, "GoToTaskBtn")) {
                festivalLine_ = stage + "quests done, +" + std::to_string(fa.adViews) + " diamonds";
                adAsked_ = -2.0;
            }
            return;
        }
        festivalLine_ = stage + "quests " + std::to_string(s) + "/" + std::to_string(FestivaIActivityUI::kQuestsNeeded);
    } else {
        festivalLine_ = stage + "link, closed";
    }
    if (TapBelow(world, panel, "CloseBtn")) adAsked_ = -2.0;
}

// ---------------------------------------------------------------- the three-day page

void PlayActivities::ThreeDay(engine::World& world) {
    const GameData* data = GameData::Instance();
    TimeLimitedActivityManager* model = TimeLimitedActivityManager::Instance.get().get();
    if (!data || !model) return;
    if (data->CurrentStageLevel < TimeLimitedActivityManager::kStartStage && !waitNoted_) {
        waitNoted_ = true;
        Note("Three-day activity: waits for stage 2");
    }
    TLActivityUI* page = threeDayPage_.Find(world);
    if (!page) {
        if (onThreeDay_ && !threeDay_.empty()) {
            std::string line = "Three-day activity: ";
            for (size_t i = 0; i < threeDay_.size(); ++i) line += (i ? "; " : "") + threeDay_[i];
            Note(line);
        }
        threeDay_.clear();
        onThreeDay_ = false;
        return;
    }
    if (!onThreeDay_) {
        onThreeDay_ = true;
        collected_ = {model->IsDayGotReward(1), model->IsDayGotReward(2), model->IsDayGotReward(3)};
    }
    for (int d = 1; d <= TimeLimitedActivityManager::kDays; ++d) {
        if (collected_[d - 1] || !model->IsDayGotReward(d)) continue;
        collected_[d - 1] = true;
        if (auto view = model->GetTLActivityRewardInfo(d))
            threeDay_.push_back("day " + std::to_string(d) + " collected " + RewardName(*view));
    }
    const double now = Now(world);
    if (UITouchMask::maskCount.get() != 0 || now - threeDayAt_ < kPace) return;
    threeDayAt_ = now;
    using S = EnumTLActivityPageState;
    const int looks = model->curActivityCompletedInfo ? model->curActivityCompletedInfo->LookADTimes1 +
                                                            model->curActivityCompletedInfo->LookADTimes2 +
                                                            model->curActivityCompletedInfo->LookADTimes3
                                                      : 0;
    auto adButton = [&](TLActivityButton* button) {
        if (!button) return;
        // An ad asked and not come back yet: wait for it, then give the page up.
        if (threeDayAd_ >= 0 && looks == threeDayLooks_ && now - threeDayAd_ < kAdSeconds) return;
        if (threeDayAd_ >= 0 && looks == threeDayLooks_) {
            TapObject(world, page->close ? page->close->gameObject() : nullptr);
            threeDayAd_ = -1.0;
            return;
        }
        if (!button->rewardInfo.Unlocked() && !PlayMind::WatchesAd(world, "three-day reward")) {
            TapObject(world, page->close ? page->close->gameObject() : nullptr);
            return;
        }
        if (TapObject(world, button->gameObject())) {
            threeDayLooks_ = looks;
            threeDayAd_ = button->rewardInfo.Unlocked() ? -1.0 : now;
        }
    };
    switch (page->curPageState) {
        case S::doubleGet:
            adButton(page->left.button.get());
            return;
        case S::SingleGet:
            adButton(page->single.button.get());
            return;
        case S::preSelect:
            if (TLActivityButton* right = page->right.button.get()) {
                const TLActivityRewardInfo view = right->rewardInfo;
                if (view.buttonState == EnumTLACtivityButtonState::preSelect && TapObject(world, right->gameObject())) {
                    threeDay_.push_back("day " + std::to_string(page->selectedDays) + " ORDER " + RewardName(view));
                    return;
                }
            }
            break;
        default:
            break;
    }
    threeDayAd_ = -1.0;
    TapObject(world, page->close ? page->close->gameObject() : nullptr);
}

// ---------------------------------------------------------------- the festival's warm-up

void PlayActivities::WarmUp(engine::World& world) {
    FestivalsActivityPreheatUI* page = warmUpPage_.Find(world);
    // The countdown shows its first tick a second after the page came.
    const engine::Text* countdown = page ? page->TimeText.get() : nullptr;
    if (!page || page == warmUp_.get() || !countdown || countdown->text().empty() || !page->Panel) return;
    if (!Reachable(world, page->Panel->transform(), "CloseBtn")) return;
    if (!TapBelow(world, page->Panel->transform(), "CloseBtn")) return;
    warmUp_ = page;
    Note("Festival warm-up: " + countdown->text() + " left; closed");
}

// ---------------------------------------------------------------- the activity button

void PlayActivities::Button(engine::World& world) {
    const ActivityButton* button = button_.Find(world);
    if (!button) return;
    const auto* group = button->gameObject()->GetComponent<engine::CanvasGroup>();
    std::string state = group && group->alpha() > 0.0f ? "shown (" : "hidden";
    if (group && group->alpha() > 0.0f) {
        for (size_t i = 0; i < button->activityShowInfos->size(); ++i)
            state += (i ? ", " : "") + (*button->activityShowInfos)[i].TitleEng;
        state += ")";
    }
    if (state == buttonState_) return;
    buttonState_ = state;
    Note("Activity button: " + state);
}

}  // namespace zandrove
