#pragma once
// The daily quests and stamina as a play session shows them: the quest set and the stamina pool
// when the main scene opens and whenever they change, the daily refresh when a game day turns
// while the session plays, and the set after each race. The bot opens the quest popup once per run
// (or takes the one that opened by itself), opens a ready quest box with an ad, and closes it.

#include <ostream>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {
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
    // After a race: the set as the race left it.
    void AfterRace(engine::World& world);
    // The lines gathered so far, each once.
    void Report(std::ostream& out);

    // "AccuRotTimes 10/10 claimed +10 diamonds; AccuCompleteGameTimes 2/3; box locked; re-deals 4/4".
    static std::string QuestLine();
    // "5/5, exchanges 4/4".
    static std::string StaminaLine();

  private:
    void Watch(engine::World& world);
    void Bot(engine::World& world);

    std::vector<std::string> lines_;
    std::string quests_, stamina_;
    std::vector<int> ids_;
    engine::DateTime lastRefresh_;
    bool started_ = false;
    int frames_ = 0;
    enum class BotState { waiting, open, boxAd, done } bot_ = BotState::waiting;
    double since_ = 0.0;
};

}  // namespace zandrove
