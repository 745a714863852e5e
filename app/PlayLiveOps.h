#pragma once
// The daily quests and stamina as a play session shows them: the quest set and the stamina pool
// when the main scene opens and whenever they change, the daily refresh when a game day turns
// while the session plays, and the set after each race. The bot opens the quest popup once per run
// (or takes the one that opened by itself) and names the tab it opened on, takes the day's sign-in
// (free on a diamond day, by ad on a skin day), opens a ready quest box with an ad, and closes it;
// a copy of the popup queued behind it (two requests on one menu) is closed too.

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/DateTime.h"

namespace engine {
class GameObject;
class World;
}

namespace zandrove {

class PlayLiveOps {
  public:
    // How long the bot leaves the quest popup open, and how long it waits for a box's ad.
    static constexpr double kPopupSeconds = 2.0;
    static constexpr double kBoxAdSeconds = 20.0;

    // Every frame while the main scene is active, after the frame.
    void Step(engine::World& world);
    // The set as the app left it in the background, looked at before it wakes, so the refresh
    // its resume brings shows as one.
    void Look(engine::World& world) { Watch(world); }
    // After a race: the set as the race left it.
    void AfterRace(engine::World& world);
    // The lines gathered so far, each once.
    void Report(std::ostream& out);

    // "AccuRotTimes 10/10 claimed +10 diamonds; AccuCompleteGameTimes 2/3; box locked; re-deals 4/4".
    static std::string QuestLine();
    // "5/5, exchanges 4/4".
    static std::string StaminaLine();
    // "battle pass level 0, 60/100".
    static std::string BattlePassLine();

  private:
    void Watch(engine::World& world);
    void Bot(engine::World& world);
    // A sign-in by ad is due and no video is ready yet: the bot waits a while on the popup.
    bool SignWaitsForVideo(double now);
    // Takes the day's sign-in on the popup's sign tab; false when none is due.
    bool Sign(engine::World& world);
    // The sign-in claimed: its line, and the bot's mind told.
    void ReportSignIn(engine::World& world);
    // The close was tapped: the bot watches the popup go (and closes a copy queued behind it).
    void Closing(double now);

    std::vector<std::string> lines_;
    std::string quests_, stamina_;
    std::vector<int> ids_;
    engine::DateTime lastRefresh_;
    bool started_ = false;
    int frames_ = 0;
    int closeTries_ = 0;
    int copiesClosed_ = 0;
    engine::Ref<engine::GameObject> closed_;  // the popup whose close the bot tapped
    enum class BotState { waiting, open, signAd, boxAd, closing, done } bot_ = BotState::waiting;
    double since_ = 0.0;
    // The sign-in under way: its week day, how it was taken, and the diamonds before it.
    int signDay_ = 0, diamondsBefore_ = 0, signedBefore_ = 0;
    bool signByAd_ = false;
    double signWaitFrom_ = -1.0;  // when the sign-in by ad began to wait for a video
    enum class SignStep { look, tabTapped, tried, done } sign_ = SignStep::look;
};

}  // namespace zandrove
