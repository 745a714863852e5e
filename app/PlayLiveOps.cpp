/*
 * Logs the quests, stamina and daily refreshes as text lines, and plays the quest popup as a bot
 * that opens it, signs in, opens the quest box with an ad and closes it. Step drives both: Watch
 * compares the game's state with its last reading and logs the differences, while Bot moves a
 * state machine that changes bot_ at most once a call. Inside the open state a second, smaller
 * sequence (sign_) handles the sign-in before the box and the close are tried. Both write to
 * lines_, which Report prints and empties. Ad steps are judged by the game's own state, the signed
 * days or the box flag, and give up after a time limit.
 */
#include "app/PlayLiveOps.h"

#include "app/PlayMind.h"
#include "app/PlayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/tables/LiveOpsTables.h"
#include "game/liveops/BattlePassProcess.h"
#include "game/liveops/QuestAndSignUI.h"
#include "game/liveops/QuestManager.h"
#include "game/liveops/SignManager.h"
#include "game/liveops/StaminaSystem.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

namespace {

constexpr const char* kQuestButton = "Canvas/UIManager/MainUI/Panel/LeftButtons/QuestBtn";
constexpr const char* kPopup = "Canvas/UIManager/PopBox(Clone)/box/QuestAndSignUI(Clone)/Panel/";
// The watch runs a few times a second: the lines change at most that often.
constexpr int kWatchFrames = 15;
// Frames the bot keeps trying the popup's close button while something lies over it.
constexpr int kCloseTries = 600;
// Copies of the popup queued behind one another that the bot closes before it gives up.
constexpr int kMostCopies = 3;
// How long the bot waits for a sign-in's ad to pay.
constexpr double kSignAdSeconds = 20.0;
// How long a sign-in by ad waits on the popup for a video to be ready (the SDK loads the next one
// within seconds of the last one's close); a tap with none ready would only leave a request pending.
constexpr double kSignVideoWaitSeconds = 10.0;

// The quest popup on screen (a copy queued behind it is another object).
engine::GameObject* PopupObject() {
    UIManager* hub = UIManager::Instance();
    // The path names one popup by its place under the hub, so the result is null both without a
    // hub and once the popup has gone. Closing keeps this object so that a later copy can be told
    // from it.
    engine::Transform* popup = hub ? hub->transform()->Find("PopBox(Clone)/box/QuestAndSignUI(Clone)") : nullptr;
    return popup ? popup->gameObject() : nullptr;
}

SignManager* SignPage() {
    const QuestAndSignUI* popup = QuestAndSignUI::instance.get().get();
    engine::GameObject* page = popup ? popup->SignPref.get() : nullptr;
    return page ? page->GetComponent<SignManager>() : nullptr;
}

// Active in the hierarchy also asks that the parents are active, so a button on a tab that is not
// open counts as not shown. The choice between free and ad sign-in rests on this, which is why the
// bot switches to the sign-in tab first.
bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject()->activeInHierarchy(); }

// The limit shown after the slash in the log; 4 stands in while no config is loaded.
int DailyRedeals() {
    const GameConfig* config = GameConfig::instance.get().get();
    return config ? config->每日任务刷新次数 : 4;
}

int DailyExchanges() {
    const GameConfig* config = GameConfig::instance.get().get();
    return config ? config->钻石换体力每日次数 : 4;
}

std::string BoxState(const QuestManager& quests) {
    // Tested first because with no quests the completed count and the quest count could both be 0,
    // which would read as an opened box.
    if (quests.QuestList.empty()) return "no set yet";
    // Tested before the counts: a finished set whose reward is still to be taken is ready, and the
    // same counts without the flag mean it was opened.
    if (quests.CanGetBoxReward) return "box ready";
    return quests.CurCompletedQuestAmount == quests.QuestCount() ? "box opened" : "box locked";
}

// Returns how many beginner quests the set holds and sets `claimed` to how many of those wait for
// the refresh. Three beginner quests with one claimed give 3 and 1, logged as "(beginner 1/3)".
int Beginners(const QuestManager& quests, int& claimed) {
    int n = 0;
    claimed = 0;
    for (const QuestObject& q : quests.QuestList)
        if (q.QuestDataEntity && q.QuestDataEntity->isBeginnerQuest) {
            ++n;
            claimed += q.CurQuestState == QuestState::waitingRefresh;
        }
    return n;
}

}  // namespace

// Besides being read by people, this text is what Watch compares to find a change, so anything
// added here that moves often would add a log line each time. A quest at 3 of 5 reads "name 3/5;
// ", followed by the box state and the re-deals used.
std::string PlayLiveOps::QuestLine() {
    const QuestManager* quests = QuestManager::Instance.get().get();
    if (!quests) return "none in the main scene";
    std::string line;
    for (const QuestObject& q : quests->QuestList) {
        const std::string name = q.QuestDataEntity ? q.QuestDataEntity->questName : "quest " + std::to_string(q.ID);
        line += name + " " + std::to_string(q.CurCompeletAmount) + "/" + std::to_string(q.NeedAmount);
        if (q.CurQuestState == QuestState::canGetReward) line += " finished";
        if (q.CurQuestState == QuestState::waitingRefresh)
            line += " claimed +" + std::to_string(q.RewardAmount) + " diamonds";
        line += "; ";
    }
    return line + BoxState(*quests) + "; re-deals " + std::to_string(quests->CurRefreshTimes) + "/" +
           std::to_string(DailyRedeals());
}

std::string PlayLiveOps::StaminaLine() {
    const StaminaSystem* pool = StaminaSystem::Instance.get().get();
    if (!pool) return "none in the main scene";
    return std::to_string(pool->CurStaminaAmount) + "/" + std::to_string(StaminaSystem::Cap()) + ", exchanges " +
           std::to_string(pool->CurDayStaminaExchangeTimes) + "/" + std::to_string(DailyExchanges());
}

void PlayLiveOps::Watch(engine::World& world) {
    (void)world;
    const QuestManager* quests = QuestManager::Instance.get().get();
    const GameData* data = GameData::Instance();
    // Leaving before started_ is set means the first complete reading becomes the baseline.
    if (!quests || !data) return;
    std::vector<int> ids;
    for (const QuestObject& q : quests->QuestList) ids.push_back(q.ID);
    // On the first reading there is no earlier refresh time to compare with, so started_ keeps it
    // from being logged as a refresh.
    if (started_ && data->LastDailyRefreshTime != lastRefresh_) {
        int claimed = 0;
        const int beginners = Beginners(*quests, claimed);
        // Compares the new ids with the last reading's, in order, so it must run before ids_ is
        // replaced below. From an empty list to a filled one is the first deal; the same ids mean
        // the set was kept.
        std::string what = ids_.empty() && !ids.empty() ? "the beginner quests dealt (" + std::to_string(ids.size()) + ")"
                           : ids == ids_ && !ids_.empty()
                               ? "quests kept" + (beginners ? " (beginner " + std::to_string(claimed) + "/" +
                                                                   std::to_string(beginners) + ")"
                                                             : std::string())
                               : "quests dealt anew";
        const StaminaSystem* pool = StaminaSystem::Instance.get().get();
        lines_.push_back("Daily refresh 01:00: " + what + ", re-deals " + std::to_string(quests->CurRefreshTimes) +
                         "/" + std::to_string(DailyRedeals()) + ", exchanges " +
                         std::to_string(pool ? pool->CurDayStaminaExchangeTimes : 0) + "/" +
                         std::to_string(DailyExchanges()));
    }
    lastRefresh_ = data->LastDailyRefreshTime;
    ids_ = std::move(ids);
    // The stored text starts out different from the first reading, so the opening state is logged
    // too; after that a line appears only when the text changes.
    const std::string questLine = QuestLine();
    if (questLine != quests_) lines_.push_back("Quests: " + questLine);
    quests_ = questLine;
    const std::string staminaLine = StaminaLine();
    if (staminaLine != stamina_) lines_.push_back("Stamina: " + staminaLine);
    stamina_ = staminaLine;
    started_ = true;
}

void PlayLiveOps::Bot(engine::World& world) {
    QuestManager* quests = QuestManager::Instance.get().get();
    // While the screen is not free the bot keeps its state and since_ is not moved, so its waits
    // are still measured from the earlier moment.
    if (!quests || !ScreenFree()) return;
    const double now = world.time().time;
    const EnumPopBoxType showing = PopBoxManager::curPopBoxType.get();
    auto& events = world.Get<engine::EventSystem>();
    switch (bot_) {
        case BotState::waiting:
            // The popup may already be up without a tap. With another popup showing, or when the
            // button takes no tap, the state stays waiting and the next frame tries again.
            if (showing == EnumPopBoxType::quest) {
                lines_.push_back("Quest popup: opened by itself");
            } else if (showing == EnumPopBoxType::none && events.Click(kQuestButton)) {
                lines_.push_back("Quest popup: opened by the bot");
            } else {
                return;
            }
            bot_ = BotState::open;
            since_ = now;
            return;
        case BotState::open:
            if (showing != EnumPopBoxType::quest) {
                bot_ = BotState::done;
                return;
            }
            // Gives the popup time to show before the first look, and again after a sign-in, since
            // both set since_.
            if (now - since_ < kPopupSeconds) return;
            // Runs once per popup. It moves on to tried even when no tab is tapped, so a sign-in
            // page already showing is handled in this same frame.
            if (sign_ == SignStep::look) {
                const QuestAndSignUI* popup = QuestAndSignUI::instance.get().get();
                const bool signTab = popup && popup->SignPref && popup->SignPref->activeSelf();
                lines_.push_back(std::string("Quest popup: on the ") + (signTab ? "sign-in" : "quest") + " tab");
                sign_ = SignStep::tried;
                // A sign-in due on the other tab: the bot taps the tab and signs a frame later.
                const UIManager* hub = UIManager::Instance();
                if (!signTab && hub && hub->IsCanSign() && events.Click(std::string(kPopup) + "SelectSignBtn")) {
                    // since_ is left alone, so the next frame passes the wait above at once and
                    // finds the sign-in page active, with its buttons readable.
                    sign_ = SignStep::tabTapped;
                    return;
                }
            } else if (sign_ == SignStep::tabTapped) {
                sign_ = SignStep::tried;
            } else if (sign_ != SignStep::tried) {  // tried: still waiting for a video
                sign_ = SignStep::done;
            }
            if (sign_ == SignStep::tried) {
                // sign_ stays at tried while this holds, so the question is asked again each frame
                // and neither the box nor the close is reached.
                if (SignWaitsForVideo(now)) return;
                // Set before the attempt, so a sign-in is tried once whatever comes of it. A
                // declined or unreachable one falls through to the box and the close in the same
                // frame.
                sign_ = SignStep::done;
                if (Sign(world)) {
                    since_ = now;
                    if (signByAd_) bot_ = BotState::signAd;
                    return;
                }
            }
            // The flag comes first so that the ad decision is asked only for a ready box, and the
            // tap is made only once the ad is accepted.
            if (quests->CanGetBoxReward && PlayMind::WatchesAd(world, "quest box") &&
                events.Click(std::string(kPopup) + "Content/QuestPref/QuestBox/BoxArea/GetRewardByAD")) {
                lines_.push_back("Quest popup: the bot opens the ready box with an ad");
                bot_ = BotState::boxAd;
                since_ = now;
                return;
            }
            // A reward shown over the popup takes the tap: the bot looks again for a while.
            if (const engine::ClickResult close = events.Click(std::string(kPopup) + "Close"); !close) {
                // Counts failed taps, one a frame: the first 599 return and try again, the 600th
                // logs the reason and ends the bot with the popup still up.
                if (++closeTries_ < kCloseTries) return;
                lines_.push_back("Quest popup: its close took no tap: " + close.reason);
                bot_ = BotState::done;
                return;
            }
            return Closing(now);
        case BotState::signAd: {
            const GameData* data = GameData::Instance();
            // The ad's payment is seen by the signed days rising above the count Sign stored
            // before its tap.
            const bool paid = data && data->CurrentSignedDays > signedBefore_;
            if (!paid && now - since_ < kSignAdSeconds) return;
            if (paid)
                ReportSignIn(world);
            else
                lines_.push_back("Sign-in: the ad did not pay; the day stays to be signed");
            // Back to open with sign_ already done, so after another pause the bot goes on to the
            // box and the close without signing again.
            bot_ = BotState::open;
            since_ = now;
            return;
        }
        case BotState::boxAd:
            // The ad plays; once it paid, the opening is shown a moment before the bot closes.
            if (quests->CanGetBoxReward && now - since_ < kBoxAdSeconds) return;
            if (!quests->CanGetBoxReward && now - since_ < kPopupSeconds) return;
            lines_.push_back(quests->CanGetBoxReward ? "Quest popup: the box ad did not pay; the box stays ready"
                                                     : "Quest popup: the box is open");
            // The result is not needed here: if the tap was not taken, the closing state finds the
            // popup still up and taps again.
            events.Click(std::string(kPopup) + "Close");
            return Closing(now);
        case BotState::closing:
            if (showing != EnumPopBoxType::quest) {
                bot_ = BotState::done;
                return;
            }
            // Still a quest popup once the close has long played out: the same one (its close was
            // taken by something over it), or a copy queued behind it (two requests on one menu),
            // which a player closes too.
            if (now - since_ < kPopupSeconds) return;
            if (PopupObject() != closed_.get()) {
                // The count rises before the test, so 1 to 3 go on to the tap and 4 ends the bot.
                if (++copiesClosed_ > kMostCopies) {
                    lines_.push_back("Quest popup: copies keep coming; the bot leaves the popup open");
                    bot_ = BotState::done;
                    return;
                }
                lines_.push_back("Quest popup: another copy followed it; closed too");
            }
            // Only a taken tap restarts the wait and stores the object just closed; after a
            // refused one since_ stays old and the next frame tries again.
            if (events.Click(std::string(kPopup) + "Close")) Closing(now);
            return;
        case BotState::done:
            return;
    }
}

// True while a sign-in by ad should hold off. False means no ad is needed, a video is ready or the
// wait has run out, and in each case Bot goes on to Sign.
bool PlayLiveOps::SignWaitsForVideo(double now) {
    const SignManager* page = SignPage();
    const bool byAd = page && page->isCanSign && !Shown(page->normalSignBtn);
    if (!byAd || VideoReady()) return false;
    // Another request's video on the screen: the wait starts once it has closed.
    const MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    // Restarting on each frame a video shows makes the wait run from the last such frame: one last
    // seen at 42 s lets the wait last until 52 s. A negative value means not yet started.
    if (sdk && (sdk->isShowing || sdk->isShowingInter)) signWaitFrom_ = -1.0;
    if (signWaitFrom_ < 0.0) signWaitFrom_ = now;
    return now - signWaitFrom_ < kSignVideoWaitSeconds;
}

bool PlayLiveOps::Sign(engine::World& world) {
    SignManager* page = SignPage();
    const GameData* data = GameData::Instance();
    if (!page || !data || !page->isCanSign) return false;
    auto& events = world.Get<engine::EventSystem>();
    // Read before the tap, since signing moves these counts. One full week and two days signed
    // give 1 * 7 + 2 + 1, day 10. The diamonds and signed days are stored here for the same
    // reason.
    signDay_ = page->weekends * 7 + page->weekendsSignedDays + 1;
    diamondsBefore_ = data->Diamond;
    signedBefore_ = data->CurrentSignedDays;
    const std::string at = std::string(kPopup) + "Content/SignPref/";
    signByAd_ = !Shown(page->normalSignBtn);
    if (signByAd_ && !PlayMind::WatchesAd(world, PlayMind::kSignInOffer)) {
        lines_.push_back("Sign-in: day " + std::to_string(signDay_) + " asks for an ad; declined, the day's ad budget is spent");
        return false;
    }
    if (!events.Click(at + (signByAd_ ? "SignRewardBtn" : "NormalSignBtn"))) {
        lines_.push_back("Sign-in: the bot could not reach the sign-in button");
        return false;
    }
    // A free sign-in is reported straight after its tap; one by ad is left to the signAd state,
    // which waits for the payment.
    if (!signByAd_) ReportSignIn(world);
    return true;
}

void PlayLiveOps::ReportSignIn(engine::World& world) {
    PlayMind::SignedIn(world);
    const GameData* data = GameData::Instance();
    if (!data) return;
    std::string what;
    const SignDataEntity* row = SignManager::RowFor(signDay_);
    if (row && row->isItem) {
        const ItemEntity* item = const_cast<GameData*>(data)->GetItemById(row->itemID);
        what = item ? item->itemName : "item " + std::to_string(row->itemID);
    } else {
        // The gain is measured from the wallet, not read from the table: 120 before the tap and
        // 140 now give "+20 diamonds".
        what = "+" + std::to_string(data->Diamond - diamondsBefore_) + " diamonds";
    }
    lines_.push_back("Sign-in: day " + std::to_string(signDay_) + ", " + what + (signByAd_ ? " (ad)" : " (free)") + "; " +
                     BattlePassLine());
}

std::string PlayLiveOps::BattlePassLine() {
    const GameData* data = GameData::Instance();
    if (!data) return "no battle pass";
    const int level = data->BattlePass_CurrentLevel;
    return "battle pass level " + std::to_string(level) + ", " + std::to_string(data->BattlePass_CurrentLevelExp) + "/" +
           std::to_string(BattlePassProcess::NeedAfter(level));
}

// Call it after tapping close: it starts the wait and remembers which popup was tapped, so one
// still up later is known as the same object or a copy.
void PlayLiveOps::Closing(double now) {
    bot_ = BotState::closing;
    since_ = now;
    closed_ = engine::Ref<engine::GameObject>(PopupObject());
}

void PlayLiveOps::Step(engine::World& world) {
    // The remainder is 1 on counts 1, 16, 31 and so on, so a count starting at 0 reads on the
    // first step instead of after fifteen.
    if (++frames_ % kWatchFrames == 1) Watch(world);
    Bot(world);
}

// Reads at once, whatever the frame count, so the race's changes need not wait for the next turn
// of the watch.
void PlayLiveOps::AfterRace(engine::World& world) { Watch(world); }

void PlayLiveOps::Report(std::ostream& out) {
    for (const std::string& line : lines_) out << line << "\n";
    // Emptied after printing, so a later report holds only what was logged since.
    lines_.clear();
}

}  // namespace zandrove
