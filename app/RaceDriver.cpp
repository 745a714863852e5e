#include "app/RaceDriver.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/PageWatch.h"
#include "app/PlayAnnouncements.h"
#include "app/PlayGuides.h"
#include "app/PlayMind.h"
#include "app/PlayRewards.h"
#include "app/PlayScreen.h"
#include "app/PlayTap.h"
#include "app/PlayWallet.h"
#include "app/RaceTranscript.h"
#include "app/TutorialBot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameData.h"
#include "game/core/MyExtensions.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/offers/TryRewardUI.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/liveops/UserGuide01.h"
#include "game/race/CameraController.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/rewards/KeyOpenChest.h"
#include "game/rewards/LimitReward.h"
#include "game/rewards/LimitRewardBtn.h"
#include "game/rewards/LuckyBox.h"
#include "game/rewards/ScreenCapture.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIPopBoxBase.h"
#include "game/screens/hub/TipsBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/screens/race/UIStartUseItemList.h"
#include "game/screens/race/UIStartUseItemObject.h"
#include "game/screens/race/UIUseItemPopbox.h"
#include "game/services/CxInterface.h"
#include "game/types/CompetitionRecord.h"

namespace zandrove {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The finish camera flies up close, the photo is taken and the end orbit begins within this.
constexpr int kFinishFrames = 8 * 60;
// The revive offer comes 1.5 s after a crash (later behind the first jump death's guide).
constexpr int kOfferFrames = 6 * 60;
// The way back to the menu after a declined offer (its interstitial included).
constexpr int kReturnFrames = 40 * 60;
// From the end orbit to the rewards page's buttons (photo, ranking, the level's popup).
constexpr int kResultFrames = 30 * 60;
// How long the bot looks at a page before it taps.
constexpr int kReadFrames = 30;
// At most this long a guide waits for the menu to settle before the bot follows it.
constexpr int kGuideWaitFrames = 3 * 60;
// A rewarded ad's play and its result.
constexpr int kAdFrames = 40 * 60;

struct Session {
    GameManager* game = GameManager::instance.get().get();
    PlayerController* player = PlayerController::instance.get().get();
    LevelManager* track = LevelManager::instance.get().get();
    UIManager* hub = UIManager::Instance();
    bool ok() const { return game && player && track && hub && GameData::Instance(); }
};

class RaceRun {
  public:
    RaceRun(engine::World& world, const RaceDriverOptions& options, RaceBot& bot, RaceTranscript& log)
        : world_(world), options_(options), bot_(bot), log_(log) {}

    bool Play(int index);
    // The gift a guide's dim kept from the bot on the way back, taken once the visits after the
    // race have followed the guide, as a player follows it first.
    void TakeGiftLeft();

  private:
    // Steps frames until `done` holds, at most `frames` of them and never past the race's cap.
    bool StepUntil(const std::function<bool()>& done, int frames, const std::function<void()>& each = {});
    bool Ride();
    void Finish();
    void Settle();
    void PlayKeyChest();
    void PlayLuckyBox();
    void PlayGift();
    bool Shown(const engine::Ref<engine::GameObject>& page) const;
    // True when the rider was revived and the race goes on.
    bool Crash();
    // The menu's start button, and the start of the item popup when it comes; true once racing.
    bool TapStart();
    // Waits for the way back to the menu (after the results or a declined offer); true once at rest.
    bool ReturnToMenu();
    // The pages the way back waits on: the new-map page is continued; the try offer's free first
    // trial is taken, a later offer declined once its button lets.
    void AnswerWayBack();
    void NoteTrialWorn(int index);
    // A guide over the menu (the garage's or the shop's, due once they open) is followed as a
    // player would: the lifted button, then straight back from the page it opens; a festival page
    // pushed on the menu is closed. True while it acts.
    bool FollowGuide();
    bool Tap(const engine::Ref<engine::GameObject>& page, const char* child);
    // What keeps the player from the menu, for the transcript.
    std::string Stuck() const;
    // Notes the ride's first frame, then throws AppKilled once the kill asked for this race is due
    // (after the frame just stepped).
    void KillIfDue();
    // Taps the props the bot holds among the first `slots` of the item list on `list` (the first
    // time the guide has lifted the first slot onto its dim, and that tap ends the choice); their
    // names go into props_.
    void TakeProps(engine::GameObject* list, int slots);
    // The slot the item popup's guide lifts onto its dim, the only thing it lets a player tap: taken
    // once, for its video when the bot holds none of it.
    void TakeGuidedSlot();
    engine::Ref<engine::GameObject> guidedSlot_;
    // The HUD's totals when the race is over (the way back to the menu clears them).
    void ReadHud();

    std::string props_;
    PlayGuides guides_;
    PageWatch<DynamicAnnouncementUI> announcement_;
    bool settled_ = true;  // the results led back to the menu
    bool giftLeft_ = false;  // the gift's button lay under a guide's dim
    std::string variant_ = "no offer";
    std::string hud_ = "not read";
    // A new player's first race: the tutorial on the guide track, to its end page.
    bool PlayTutorial(int index);

    engine::World& world_;
    const RaceDriverOptions& options_;
    RaceBot& bot_;
    RaceTranscript& log_;
    Session s_;
    int frames_ = 0;
    int index_ = 0;
    int guideWait_ = 0;
    int adRevives_ = 0;
    int pushAge_ = 0;
    engine::Ref<TryRewardUI> offerSeen_;
    int offerAge_ = 0;
    int rideStart_ = -1;   // frames_ when the race began
    int finishedAt_ = -1;  // frames_ when the rider crossed the line
    int killPageAge_ = 0;  // frames the kill's page has been shown
    // The level, coins and diamonds at the finish.
    struct Totals {
        int level = 0, coins = 0, diamonds = 0;
    } before_;
};

bool RaceRun::StepUntil(const std::function<bool()>& done, int frames, const std::function<void()>& each) {
    for (int i = 0; i < frames && frames_ < options_.frameCap; ++i) {
        if (done()) return true;
        world_.Step(kFrame);
        ++frames_;
        KillIfDue();
        if (each) each();
    }
    return done();
}

bool RaceRun::Play(int index) {
    index_ = index;
    if (!s_.ok()) {
        log_.Plain("Race " + std::to_string(index) + ": the main scene has no race session");
        return false;
    }
    if (GameData::Instance()->isNoviceGuide == 1) return PlayTutorial(index);
    bot_.NewRace(world_);
    if (!TapStart()) {
        log_.Plain("Race " + std::to_string(index) + ": the menu's start button could not be tapped (" + Stuck() +
                   "); the race starts without it");
        StartRace();
    }
    log_.Begin(index, *s_.game, *s_.track);
    NoteTrialWorn(index);
    const bool ended = Ride();
    bot_.Lift(world_);
    if (!ended) log_.Note("the race did not end within " + std::to_string(options_.frameCap) + " frames");
    log_.Plain("Race " + std::to_string(index) + ": props " +
               (props_.empty() ? std::string("none") : props_) + " (" + variant_ + "); HUD " + hud_);
    // A finish whose results never led back to the menu is a page the player cannot leave.
    return ended && settled_;
}

bool RaceRun::PlayTutorial(int index) {
    // The end page waits on its return button, which takes the player to the menu.
    if (s_.game->TutEnd && s_.game->TutEnd->activeInHierarchy()) {
        log_.Plain("Race " + std::to_string(index) +
                   ": none; the tutorial's end page waits on its return button");
        return true;
    }
    TutorialBot tutor;
    if (!TapStart()) {
        log_.Plain("Race " + std::to_string(index) +
                   ": the menu's start button could not be tapped; the tutorial starts without it");
        StartRace();
    }
    log_.Begin(index, *s_.game, *s_.track);
    const bool ended = StepUntil([&] { return s_.game->gameState == GameState::end; }, options_.frameCap,
                                 [&] {
                                     log_.Watch(*s_.game, *s_.player);
                                     tutor.Watch(*s_.game, *s_.player, log_);
                                     if (s_.game->gameState == GameState::playing) tutor.Act(world_);
                                 });
    tutor.Lift(world_);
    if (!ended) {
        log_.Note("the tutorial did not end within " + std::to_string(options_.frameCap) + " frames");
        return false;
    }
    log_.Note("tutorial finished: " + TutorialBot::EndPage(*s_.game));
    // Its return button leads to the menu, and the races that follow are ordinary ones.
    const bool left = StepUntil([&] { return Tap(s_.game->TutEnd, "ReturnMainBtn"); }, kOfferFrames);
    const bool back = left && ReturnToMenu();
    log_.Note(back ? "Tutorial end: back to the menu"
              : left ? "Tutorial end: the way back to the menu did not end"
                     : "Tutorial end: its return button could not be tapped");
    return back;
}

bool RaceRun::Ride() {
    for (;;) {
        const bool over = StepUntil(
            [&] { return s_.game->gameState == GameState::end || s_.player->bike_death; }, options_.frameCap,
            [&] {
                log_.Watch(*s_.game, *s_.player);
                if (s_.game->gameState == GameState::playing) bot_.Act(world_, *s_.player, s_.track);
            });
        if (!over) return false;
        ReadHud();
        bot_.Lift(world_);
        if (s_.game->gameState == GameState::end) {
            Finish();
            return true;
        }
        if (!Crash()) return true;
    }
}

bool RaceRun::TapStart() {
    // Back on the menu the level strip shows the start button again once its slots have settled.
    // An announcement popup over the menu is taken first.
    if (!StepUntil([&] { return !FollowGuide() && !PlayAnnouncements::TapOk(world_, announcement_) && Tap(s_.hub->MainUI, "StartBtn"); },
                   kOfferFrames))
        return false;
    props_.clear();
    variant_ = "no offer";
    const auto inputFree = [] { return UITouchMask::maskCount.get() == 0; };
    if (UIUseItemPopbox::instance.get()) {
        variant_ = "popup";
        StepUntil(inputFree, kOfferFrames);
        if (UIUseItemPopbox* popup = UIUseItemPopbox::instance.get().get())
            if (popup->props) TakeProps(popup->props->gameObject(), 4);
    }
    // The popup's guide comes once the popup has opened and covers its start: the lifted slot is
    // taken then, and a prop taken for an ad starts the race once its video is over.
    const bool racing = StepUntil(
        [&] {
            if (UIUseItemPopbox* popup = UIUseItemPopbox::instance.get().get()) {
                if (s_.hub->FunctionGuidePanel && UITouchMask::maskCount.get() == 0)
                    TakeGuidedSlot();
                else
                    Tap(engine::Ref<engine::GameObject>(popup->gameObject()), "Panel/StartBtn");
            }
            return s_.game->gameState == GameState::playing;
        },
        variant_ == "popup" ? kAdFrames : kOfferFrames);
    // The item bar: the race already runs behind it; the countdown ends the choice.
    engine::Transform* bar = s_.hub->GameUI ? s_.hub->GameUI->transform()->Find("Props") : nullptr;
    if (racing && bar && bar->gameObject()->activeInHierarchy()) {
        variant_ = "bar";
        StepUntil(inputFree, kOfferFrames);
        TakeProps(bar->gameObject(), 4);
    }
    return racing;
}

void RaceRun::TakeProps(engine::GameObject* list, int slots) {
    const auto* props = list ? list->GetComponent<UIStartUseItemList>() : nullptr;
    if (!props) return;
    for (int i = 0; i < slots && i < props->showedObjectCount && i < static_cast<int>(props->objects.size());
         ++i) {
        UIStartUseItemObject* slot = props->objects[i].get();
        if (!slot || slot->count <= 0 || slot->isSelected) continue;
        const bool guided = static_cast<bool>(s_.hub->FunctionGuidePanel);
        const std::string name = slot->item.itemName;
        if (!world_.Get<engine::EventSystem>().Click(slot->gameObject()).delivered) continue;
        props_ += (props_.empty() ? "" : ", ") + name;
        if (guided) break;
    }
}

void RaceRun::TakeGuidedSlot() {
    engine::Transform* lifted = s_.hub->FunctionGuideTran.get();
    UIStartUseItemObject* slot = lifted ? lifted->gameObject()->GetComponent<UIStartUseItemObject>() : nullptr;
    if (!slot || slot->isSelected || slot->gameObject() == guidedSlot_.get()) return;
    const std::string name = slot->item.itemName + (slot->count <= 0 ? " (ad)" : "");
    if (!world_.Get<engine::EventSystem>().Click(slot->gameObject()).delivered) return;
    guidedSlot_ = engine::Ref<engine::GameObject>(slot->gameObject());
    props_ += (props_.empty() ? "" : ", ") + name;
}

void RaceRun::ReadHud() {
    const UIManager& hub = *s_.hub;
    hud_ = "coins " + std::to_string(static_cast<int>(hub.coinsAdditions)) + ", flips " +
           std::to_string(s_.game->CompeRecord->rotTimes) + ", kills " + std::to_string(hub.killCount) +
           ", keys " + std::to_string(hub.keyAdditions) + ", rank " + std::to_string(hub.lastRank);
}

bool RaceRun::ReturnToMenu() {
    // The menu's announcements come up on the way back; each is read and taken with OK.
    const GameData* data = GameData::Instance();
    return StepUntil([&] { return s_.game->IsMainPageOpened && UITouchMask::maskCount.get() == 0; }, kReturnFrames,
                     [&] {
                         AnswerWayBack();
                         const int coins = data ? data->coins : 0;
                         std::string taken;
                         if (!PlayAnnouncements::TapOk(world_, announcement_, &taken)) {
                             FollowGuide();
                             return;
                         }
                         const int paid = data ? data->coins - coins : 0;
                         log_.Note("announcement " + taken + ": OK" +
                                   (paid > 0 ? " (+" + std::to_string(paid) + " coins)" : std::string()));
                     });
}

// A trial granted on the last way back is worn in this race: its piece is in a slot but not owned.
void RaceRun::NoteTrialWorn(int index) {
    GameData* data = GameData::Instance();
    const int trial = data->CurrentTrySkinId;
    if (trial <= 0 || MyExtensions::Contains(data->HaveSkinList, trial)) return;
    for (int worn : {data->CurrentUseBikeId, data->CurrentUseRiderId, data->CurrentUseMarkId, data->CurrentUseTurboId,
                     data->CurrentUseActionId})
        if (worn == trial) {
            const ItemEntity* item = data->GetItemById(trial);
            log_.Plain("Race " + std::to_string(index) + ": wearing the trial " +
                       (item ? item->itemName : std::to_string(trial)) + " for this race");
            return;
        }
}

void RaceRun::AnswerWayBack() {
    engine::Transform* hub = s_.hub->transform();
    if (engine::Transform* map = hub->Find("UnlockSceneUIPrefab(Clone)")) {
        const GameData* data = GameData::Instance();
        const LevelEntity* level = data ? data->GetCurrentLevelData() : nullptr;
        if (Tap(engine::Ref<engine::GameObject>(map->gameObject()), "ReviveBtn"))
            log_.Note("New map: " + (level ? level->mapName : std::string("?")) + "; continued");
    }
    engine::Transform* offer = hub->Find("TryRewardUIPrefab(Clone)");
    const TryRewardUI* page = offer ? offer->gameObject()->GetComponent<TryRewardUI>() : nullptr;
    if (!page) return;
    // A player taps once the page has shown itself, not in the frame it was made.
    if (page != offerSeen_.get()) {
        offerSeen_ = engine::Ref<TryRewardUI>(const_cast<TryRewardUI*>(page));
        offerAge_ = 0;
    }
    if (++offerAge_ < kReadFrames) return;
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(page->currentTrySkinId) : nullptr;
    const std::string name = item ? item->itemName : std::string("N2O");
    const engine::Ref<engine::GameObject> at(offer->gameObject());
    if (Tap(at, "FreeTryBtn"))
        log_.Note("Try: " + name + " (free first trial)");
    else if (Tap(at, "NOTHANKSBtn"))
        log_.Note("Try: " + name + " offered for a video; declined");
}

bool RaceRun::FollowGuide() {
    UIManager* hub = s_.hub;
    const bool free = UITouchMask::maskCount.get() == 0;
    // The festival pushed after the second win, and its preheat, are looked at and closed; a guide
    // the menu shows with them is followed first, as its dim lets nothing but its button be tapped.
    for (const char* name : {"FestivaIActivityUI(Clone)", "FestivalsActivityPreheatUI(Clone)"}) {
        if (hub->FunctionGuidePanel) break;
        engine::Transform* page = hub->transform()->Find(name);
        if (!page || !page->gameObject()->activeInHierarchy()) continue;
        if (++pushAge_ >= kReadFrames && free && Tap(engine::Ref<engine::GameObject>(page->gameObject()), "Panel/CloseBtn")) {
            log_.Note(std::string(name).starts_with("FestivaI") ? "Festival page: pushed on the menu; closed"
                                                                : "Festival preheat page: pushed on the menu; closed");
            pushAge_ = 0;
        }
        return true;
    }
    if (hub->FunctionGuidePanel) {
        // The menu settles first: the level strip pops the start button in after a podium finish.
        engine::Transform* start = hub->MainUI ? hub->MainUI->transform()->Find("StartBtn") : nullptr;
        if (start && !start->gameObject()->activeInHierarchy() && ++guideWait_ < kGuideWaitFrames) return true;
    }
    // The lifted button, the garage's skin guide step by step, then straight back from the page
    // it opened; the way back's pages and notices on the way (app/PlayGuides.h).
    if (std::string did; guides_.Follow(world_, did)) log_.Note("Guide: " + did);
    const CarportUI* garage = CarportUI::Instance();
    const ShopUI* shop = ShopUI::Instance();
    return hub->FunctionGuidePanel || (garage && garage->gameObject()->activeInHierarchy()) ||
           (shop && shop->gameObject()->activeInHierarchy());
}

void RaceRun::Finish() {
    // The finish camera flies up close, the photo flashes white for a top-three finish, then the
    // camera orbits the rider. Now and then the rate prompt comes first; the bot says "Later".
    const CameraController* camera = CameraController::instance.get().get();
    log_.CrossedLine();
    bool flash = false, rated = false;
    const GameData* data = GameData::Instance();
    before_ = {data->CurrentLevel, data->coins, data->Diamond};
    StepUntil([&] { return camera && camera->cam_mode == 3; }, kFinishFrames,
              [&] {
                  const ScreenCapture* capture = ScreenCapture::Instance.get().get();
                  if (capture && capture->whitemask && capture->whitemask->alpha() > 0.5f) flash = true;
                  const engine::Transform* prompt = s_.hub->RateUITransForm.get();
                  if (!rated && prompt &&
                      Tap(engine::Ref<engine::GameObject>(prompt->gameObject()), "Panel/CloseBtn"))
                      rated = true;
              });
    log_.Finished(*s_.game, s_.hub, flash);
    if (flash)
        if (auto photo = PlayRewards::PhotoLine()) log_.Note(*photo);
    if (rated) log_.Note("the rate prompt came before the results; the bot chose \"Later\"");
    Settle();
}

// The results as a player takes them: the lucky box or key chest and the level's popup closed by
// their buttons, the ranking watched until the rewards page opens, x3 on odd races (x1 when no
// ad comes) and x1 on even ones, then the way back to the menu, which lays out the next track.
void RaceRun::Settle() {
    UIManager* hub = s_.hub;
    GameData* data = GameData::Instance();
    const int rank = s_.game->PlayerRank;
    const auto [level, coins, diamonds] = before_;
    const bool triple = index_ % 2 == 1;
    // The bar's label as the rewards page first shows it, and when the page is done with it.
    std::string progressFrom, progressTo;
    bool rewardTaken = false;
    auto closeOthers = [&] {
        Tap(hub->keyChestPage, "buttons/continue_btn");
        if (TipsBoxManager* tips = hub->tipsBox.get())
            if (engine::GameObject* box = tips->curTipsBoxObject())
                Tap(engine::Ref<engine::GameObject>(box), "ConfirmBtn");
        if (progressFrom.empty()) progressFrom = PlayRewards::ProgressLabel();
        if (auto spin = PlayRewards::PlaySpinWheel(world_)) log_.Note(*spin);
        if (!PlayRewards::ProgressLabel().empty()) progressTo = PlayRewards::ProgressLabel();
        if (auto reward = PlayRewards::PlayProgressReward(world_)) {
            log_.Note(*reward);
            rewardTaken = !Shown(hub->ResultRewardsUI);
        }
    };
    auto collectable = [&] {
        closeOthers();
        // A reward taken leaves the page for the menu by itself.
        if (rewardTaken) return true;
        engine::Button* collect = hub->ReturnMainBtn.get();
        return collect && collect->gameObject()->activeInHierarchy() && collect->interactable() &&
               collect->transform()->localScale().x >= 1.0f;
    };
    // The key chest, when it comes, is played before the ranking; a reward level ends on its own
    // page instead, after its lucky box.
    const auto rewardEnd = [&] { return Shown(s_.game->TutEnd); };
    StepUntil([&] { return Shown(hub->keyChestPage) || Shown(hub->ResultUI) || Shown(hub->ResultRewardsUI) || rewardEnd(); },
              kResultFrames);
    StepUntil([&] { return Shown(hub->luckyBox) || Shown(hub->keyChestPage) || Shown(hub->ResultUI) || rewardEnd(); },
              kResultFrames);
    if (Shown(hub->luckyBox)) PlayLuckyBox();
    if (Shown(hub->keyChestPage)) PlayKeyChest();
    bool tripled = false;
    if (StepUntil(rewardEnd, Shown(hub->ResultUI) ? 0 : kOfferFrames)) {
        tripled = triple && PlayMind::WatchesAd(world_, "x3 reward") && Tap(s_.game->TutEnd, "btndock/doubleBtn") &&
                  StepUntil([&] { return data->coins != coins; }, kAdFrames);
        if (!tripled) StepUntil([&] { closeOthers(); return Tap(s_.game->TutEnd, "btndock/collectBtn"); }, kOfferFrames);
    } else if (StepUntil(collectable, kResultFrames) && !rewardTaken) {
        if (triple && PlayMind::WatchesAd(world_, "x3 reward") &&
            Tap(engine::Ref<engine::GameObject>(hub->DoubleCoinsBtn->gameObject()), "")) {
            tripled = StepUntil([&] { return data->coins != coins; }, kAdFrames);
            if (!tripled) StepUntil(collectable, kAdFrames);
        }
        if (!tripled) Tap(engine::Ref<engine::GameObject>(hub->ResultRewardsUI), "ReturnMainBtn");
    }
    if (!progressFrom.empty()) log_.Note("Progress: " + progressFrom + " → " + (progressTo.empty() ? progressFrom : progressTo));
    const bool back = ReturnToMenu();
    std::string line = "Result: rank " + std::to_string(rank) + " of " + std::to_string(s_.game->AIList.size() + 1) +
                       ", +" + std::to_string(data->coins - coins) + " coins (" + (tripled ? "×3" : "×1") + "), +" +
                       std::to_string(data->Diamond - diamonds) + " diamonds, ";
    line += data->CurrentLevel != level
                ? "level " + std::to_string(level) + " → " + std::to_string(data->CurrentLevel)
                : std::string("no advance");
    log_.Note(back ? line : line + "; the way back to the menu did not end (" + Stuck() + ")");
    if (!back) s_.game->ResetGame();
    settled_ = back;
    if (back) PlayGift();
}

void RaceRun::TakeGiftLeft() {
    if (giftLeft_) PlayGift();
}

// The gift the way back put on the menu: opened, and taken for its ad once an ad is ready; a gift
// whose ad does not come is closed.
void RaceRun::PlayGift() {
    GameData* data = GameData::Instance();
    if (!LimitRewardBtn::instance.get() || !data) return;
    // The race's frames are spent once a long way back is over: no frame would be stepped, and
    // the popup opened or closed now would keep its animation's input lock for good.
    if (options_.frameCap - frames_ < 2 * kOfferFrames) {
        log_.Note("Gift: left on the menu (the race's frames are spent)");
        return;
    }
    StepUntil([] { return false; }, 5);  // its first frame draws the gift
    LimitRewardBtn* button = LimitRewardBtn::instance.get().get();
    if (!button) return;
    if (!Tap(engine::Ref<engine::GameObject>(button->gameObject()), "tap")) {
        giftLeft_ = !giftLeft_ && s_.hub->FunctionGuidePanel;
        if (!giftLeft_) {
            const engine::Transform* tap = button->transform()->Find("tap");
            const std::string cover = tap ? CoveredBy(world_, engine::EventSystem::PathOf(tap->gameObject())) : "";
            log_.Note("Gift: left on the menu, its button took no tap" + (cover.empty() ? "" : " (covered by " + cover + ")"));
        }
        return;
    }
    giftLeft_ = false;
    LimitReward* popup = nullptr;
    PageWatch<LimitReward> offer;
    StepUntil(
        [&] {
            popup = offer.Find(world_);
            return popup && UITouchMask::maskCount.get() == 0;
        },
        kOfferFrames);
    if (!popup) return;
    const ItemEntity gift = popup->itemEntity;
    const std::string amount = popup->ShowItemDetails();
    engine::Ref<engine::GameObject> page(popup->gameObject());
    // The wait for a video leaves the race's frames room to close the popup after it; the video
    // comes from the channel's own source (the Java side on the other channel).
    const int wait = std::min(kAdFrames, options_.frameCap - frames_ - kOfferFrames);
    const bool ready = StepUntil([&] { return data->ADSwitch || VideoReady(); }, wait);
    const bool claimed = ready && PlayMind::WatchesAd(world_, "gift") && Tap(page, "LookAD") &&
                         StepUntil([&] { return !page; }, kAdFrames);
    if (!claimed && page) Tap(page, "CloseBtn");
    StepUntil([&] { return !page && UITouchMask::maskCount.get() == 0; }, kOfferFrames);
    std::string what = gift.itemName;
    if (gift.itemType == "inGame") what += " x" + amount;
    if (gift.itemType == "currency") what = "+" + amount + (gift.itemName == "Gold" ? " coins" : " diamonds");
    log_.Note("Gift: " + what + (claimed ? " (ad)" : " (closed)") + WalletText());
}

std::string RaceRun::Stuck() const {
    const EnumPopBoxType popup = PopBoxManager::curPopBoxType.get();
    std::string open;
    for (const std::string& name : RaceShownPages()) open += (open.empty() ? "" : ", ") + name;
    return std::string("menu page ") + (s_.game->IsMainPageOpened ? "open" : "not open") + ", input locks " +
           std::to_string(UITouchMask::maskCount.get()) + ", popup " +
           (popup == EnumPopBoxType::none ? std::string("none") : PopBoxKindName(popup)) +
           (open.empty() ? "" : ", showing " + open);
}

void RaceRun::KillIfDue() {
    if (rideStart_ < 0 && s_.game->gameState == GameState::playing) {
        rideStart_ = frames_;
        if (options_.rideStarted) options_.rideStarted();
    }
    if (!options_.kill || options_.kill->race != index_) return;
    const PlayKill& kill = *options_.kill;
    if (kill.raceFrame >= 0 && rideStart_ >= 0 && frames_ - rideStart_ >= kill.raceFrame)
        throw AppKilled{"race " + std::to_string(index_) + ", frame " + std::to_string(kill.raceFrame) +
                        " of the ride"};
    if (finishedAt_ < 0 && rideStart_ >= 0 && s_.game->gameState == GameState::end) finishedAt_ = frames_;
    if (kill.finishFrame >= 0 && finishedAt_ >= 0 && frames_ - finishedAt_ >= kill.finishFrame)
        throw AppKilled{"race " + std::to_string(index_) + ", frame " + std::to_string(kill.finishFrame) +
                        " after the finish"};
    if (kill.page.empty()) return;
    const std::vector<std::string> shown = RaceShownPages();
    killPageAge_ = std::find(shown.begin(), shown.end(), kill.page) != shown.end() ? killPageAge_ + 1 : 0;
    if (killPageAge_ > kill.pageFrames)
        throw AppKilled{"race " + std::to_string(index_) + ", the " + kill.page + " page shown for " +
                        std::to_string(kill.pageFrames) + " frames"};
}

bool RaceRun::Shown(const engine::Ref<engine::GameObject>& page) const {
    return page && page->activeInHierarchy();
}

// The gift, the second box for an ad when one comes, then collect.
void RaceRun::PlayLuckyBox() {
    LuckyBox* box = LuckyBox::Instance.get().get();
    GameData* data = GameData::Instance();
    if (!box || !data) return;
    const int coins = data->coins, diamonds = data->Diamond;
    const bool first = data->luckyboxTaken <= 0;
    StepUntil([] { return false; }, 40);  // the page fades in
    Tap(s_.hub->luckyBox, "GiftPage/box");
    StepUntil([] { return false; }, 150);
    bool second = false;
    if (PlayMind::WatchesAd(world_, "second lucky box") && Tap(s_.hub->luckyBox, "ButtonPage/AgainBtn")) {
        second = StepUntil([&] { return box->stg == 2; }, kAdFrames);
        if (second) {
            Tap(s_.hub->luckyBox, "GiftPage/box");
            StepUntil([] { return false; }, 150);
        }
    }
    const int secondDiamonds = second ? box->diamondAward - (first ? 25 : 0) : 0;
    // The buttons come back once the ad has answered, which may be after the wait above.
    StepUntil([&] { return Tap(s_.hub->luckyBox, "ButtonPage/CollectBtn") || Tap(s_.hub->luckyBox, "ButtonPage/Nothx"); },
              kAdFrames);
    StepUntil([&] { return !Shown(s_.hub->luckyBox); }, 3 * 60);
    std::string line = "Lucky box: +" + std::to_string(data->Diamond - diamonds - secondDiamonds) + " diamonds";
    if (data->coins != coins) line += ", +" + std::to_string(data->coins - coins) + " coins";
    if (first) line += " (first box)";
    if (second) line += "; second box +" + std::to_string(secondDiamonds) + " diamonds (ad)";
    log_.Note(line + "; collected" + WalletText());
}

// Three chests, one ad refill when an ad comes, three more, then continue; the reveal of a skin
// is confirmed once its button shows. Each chest's payout is named in tap order.
void RaceRun::PlayKeyChest() {
    KeyOpenChest* chest = KeyOpenChest::Instance.get().get();
    GameData* data = GameData::Instance();
    if (!chest || !data) return;
    std::string line = "Key chest: ";
    auto openThree = [&](int from) {
        std::string paid;
        StepUntil([] { return false; }, 100);  // the chests fly into the grid
        for (int i = from; i < from + 3; ++i) {
            const int coins = data->coins, diamonds = data->Diamond;
            const std::vector<int> skins = data->HaveSkinList;
            Tap(s_.hub->keyChestPage, ("grid/chest" + std::to_string(i)).c_str());
            StepUntil([] { return false; }, 45);
            if (chest->openboxGO) {
                StepUntil([&] { return Tap(chest->openboxGO, "Rewards/GetBoxRewardsBtn"); }, 4 * 60);
                StepUntil([&] { return !chest->openboxGO; }, 60);
            }
            std::string part;
            for (int skin : data->HaveSkinList)
                if (std::count(skins.begin(), skins.end(), skin) == 0)
                    if (const ItemEntity* item = data->GetItemById(skin)) part = item->itemName + " (skin)";
            if (part.empty() && data->coins != coins) part = "+" + std::to_string(data->coins - coins) + " coins";
            if (part.empty() && data->Diamond != diamonds)
                part = "+" + std::to_string(data->Diamond - diamonds) + " diamonds";
            if (!part.empty()) paid += (paid.empty() ? "" : ", ") + part;
        }
        return paid.empty() ? std::string("nothing") : paid;
    };
    line += openThree(0);
    bool refilled = false;
    if (PlayMind::WatchesAd(world_, "key refill") &&
        StepUntil([&] { return Tap(s_.hub->keyChestPage, "buttons/watch_btn"); }, 60))
        refilled = StepUntil([&] { return data->keys == 3; }, kAdFrames);
    if (refilled) line += "; ad refill; " + openThree(3);
    line += "; keys " + std::to_string(data->keys);
    StepUntil([&] { return Tap(s_.hub->keyChestPage, "buttons/continue_btn"); }, 2 * 60);
    log_.Note(line + WalletText());
}

bool RaceRun::Tap(const engine::Ref<engine::GameObject>& page, const char* child) {
    if (!page || !page->activeInHierarchy()) return false;
    engine::Transform* target = *child ? page->transform()->Find(child) : page->transform();
    return target && TapButton(world_, target->gameObject());
}

namespace {

bool GuidePromptShown(const engine::Ref<engine::GameObject>& overlay) {
    const UserGuide01* guide = overlay ? overlay->GetComponent<UserGuide01>() : nullptr;
    return guide && guide->nextObj && guide->nextObj->activeInHierarchy();
}

}  // namespace

bool RaceRun::Crash() {
    UIManager* hub = s_.hub;
    log_.Crashed(*s_.game, *s_.player);
    // The first jump death ever explains itself first: its prompt comes after a while, and its
    // button leads to the offer.
    int guideFrames = 0;
    bool guideTapped = false;
    const bool offered = StepUntil(
        [&] {
            if (hub->userGuide01 && !guideTapped && GuidePromptShown(hub->userGuide01) &&
                Tap(hub->userGuide01, "nextBtn")) {
                guideTapped = true;
                log_.Note("UserGuide01: next at frame " + std::to_string(guideFrames) + ", revive offer");
            }
            return hub->ReviveUI && hub->ReviveUI->activeInHierarchy();
        },
        kOfferFrames, [&] {
            if (hub->userGuide01) ++guideFrames;
        });
    if (!offered) {
        log_.Offered("no revive offer came, race ends here");
        s_.game->ResetGame();
        return false;
    }
    // A free revive is taken and the race goes on from just before the crash; so is one ad revive a
    // race when its video is ready. Otherwise "No thanks", once it can be tapped (or the way back,
    // when the page offers only that); the return to the menu then lays out the next track.
    bool revived = false, byAd = false;
    // The wallet before the offer: a decline credits the race's coins and takes its keys back.
    GameData* data = GameData::Instance();
    const int coins = data->coins, keys = data->keys, shown = data->interstitalShowTimes;
    auto decline = [&] { return Tap(hub->ReviveUI, "ReturnBtn") || Tap(hub->ReviveUI, "NOTHANKSBtn"); };
    // The mind is asked once, when the free revive is not there.
    std::optional<bool> wantsAd;
    auto adRevive = [&] {
        if (adRevives_ != 0) return false;
        if (!wantsAd) wantsAd = PlayMind::WatchesAd(world_, "revive");
        return *wantsAd && Tap(hub->ReviveUI, "ReviveBtn");
    };
    bool declined = StepUntil(
        [&] {
            revived = Tap(hub->ReviveUI, "FreeReviveBtn");
            byAd = !revived && adRevive();
            return revived || byAd || decline();
        },
        kOfferFrames);
    declined = declined && !revived && !byAd;
    if (revived) {
        log_.Offered("took the free revive");
        bot_.NewRace(world_);
        return s_.game->gameState == GameState::playing;
    }
    if (byAd) {
        ++adRevives_;
        const bool resumed = StepUntil(
            [&] { return s_.game->gameState == GameState::playing && !Shown(hub->ReviveUI); }, kAdFrames);
        if (resumed) {
            log_.Offered("revive by ad");
            bot_.NewRace(world_);
            return true;
        }
        declined = StepUntil(decline, kOfferFrames);
    }
    log_.Offered(byAd ? "the revive video failed; race ends here" : "revive offer shown, race ends here");
    const bool back = declined && ReturnToMenu();
    const int lostKeys = keys - data->keys;
    const std::string interstitial =
        data->interstitalShowTimes > shown    ? "interstitial shown"
        : data->newPlayerDiscountDuration > 0 ? "skipped: grace " + std::to_string(data->newPlayerDiscountDuration) + " s"
                                              : "skipped: the gate stayed closed";
    log_.Note(back ? "declined: +" + std::to_string(data->coins - coins) + " coins, keys −" +
                         std::to_string(lostKeys) + "; back to the menu (" + interstitial + ")"
          : declined ? "declined the offer; the way back to the menu did not end"
                     : "could not decline the offer");
    if (!back) s_.game->ResetGame();
    return false;
}

}  // namespace

std::vector<std::string> RaceShownPages() {
    const Session s;
    std::vector<std::string> open;
    if (!s.ok()) return open;
    for (const auto& [page, name] : {std::pair{&s.hub->ResultUI, "results"}, {&s.hub->ResultRewardsUI, "rewards"},
                                     {&s.hub->luckyBox, "lucky box"}, {&s.hub->keyChestPage, "key chest"},
                                     {&s.game->TutEnd, "reward end"}, {&s.hub->QuestPage, "quests"},
                                     {&s.hub->ShopUI, "shop"}, {&s.hub->CarportUI, "garage"},
                                     {&s.hub->ReviveUI, "revive"}})
        if (*page && (*page)->activeInHierarchy()) open.emplace_back(name);
    return open;
}

bool StartRace() {
    const Session s;
    if (!s.ok()) return false;
    UIManager& hub = *s.hub;
    if (CameraController* camera = CameraController::instance.get().get()) camera->UseGameCam();
    s.player->EnterGame();
    for (const engine::Ref<engine::GameObject>& page : {hub.MainUI, hub.CoinsUI, hub.DiamondUI})
        if (page) page->SetActive(false);
    if (hub.GameUI) hub.GameUI->SetActive(true);
    hub.StartUI(GameData::Instance()->isShowGameUI);
    s.game->GameStart();
    return true;
}

// The GM build's level jump: the level becomes the player's and its track is laid out.
void JumpToLevel(int level, std::ostream& out) {
    const Session s;
    GameData* data = GameData::Instance();
    if (!s.ok() || level <= 0) return;
    if (!CxInterface::IsOpenGM()) {
        out << "Level: " << level << " asked, but only a GM build jumps levels; the player's own is raced\n";
        return;
    }
    if (!data->GetLevelById(level)) {
        out << "Level: there is no level " << level << "; the player's own is raced\n";
        return;
    }
    data->CurrentLevel = level;
    s.game->ResetGame();
    s.game->checkAI();
    out << "Level: " << level << ", the GM build's level jump\n";
}

bool PlayRaces(engine::World& world, const RaceDriverOptions& options, std::ostream& out) {
    JumpToLevel(options.level, out);
    world.Step(kFrame);
    bool all = true;
    const auto wallStart = std::chrono::steady_clock::now();
    RaceBot bot(options.style, options.seed);
    {
        RaceTranscript log(world, out);
        for (int i = 1; i <= options.races; ++i) {
            RaceRun run(world, options, bot, log);
            all = run.Play(i) && all;
            if (options.afterRace) options.afterRace(out);
            run.TakeGiftLeft();
        }
    }
    if (options.races > 0) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        out << "Timing: " << options.races << (options.races == 1 ? " race" : " races") << " in "
            << engine::ToString(wall, "0.00") << " s of wall time\n";
    }
    return all;
}

}  // namespace zandrove
