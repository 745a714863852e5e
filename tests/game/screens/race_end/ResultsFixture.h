#pragma once
// A finished normal race on the real main scene, settled through the hub's own pages: the field of
// AI riders in place, the race over (so the field is no longer ranked), and the helpers the
// result tests share: the finish itself, the ranking's rows, the rewards page and its buttons
// clicked through the event system, the Back key, and the return to the menu.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/services/AnalyticsLog.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove::testing {

class Results : public Race {
  public:
    static constexpr const char* kRanking = "Canvas/UIManager/ResultUI";
    static constexpr const char* kRewards = "Canvas/UIManager/ResultRewardsUI";

    explicit Results(int level = 5, engine::TestWorldOptions options = {}) : Race(std::move(options)) {
        data().IsRated = 1;
        data().keys = 0;
        data().CurrentLevel = level;
        data().CurrentStageLevel = data().GetLevelById(level) ? data().GetLevelById(level)->mapID : 1;
        EventManager::Instance.get()->CompleteGame.AddListener(session(), [this](CompetitionRecord& r) {
            ++completeGames;
            rankAtComplete = r.playerRank;
            levelAtComplete = data().CurrentLevel;
        });
        StartRace();
        session()->gameState = GameState::end;
    }

    // The finish of a normal race at `rank`, as the session's ArrivalsEnd reaches the hub.
    void Finish(int rank) {
        session()->PlayerRank = rank;
        hub()->ShowResultUI();
    }
    bool RunUntilShown(const char* path, float seconds) {
        return RunUntil([&] { return Shown(path); }, seconds);
    }
    // A child of the hub ("ResultUI/photoBtn") is shown.
    bool Shown(const std::string& path) {
        engine::Transform* t = hub()->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    // Runs until the rewards page has revealed its collect button.
    bool RunUntilButtons(float seconds = 30.0f) { return RunUntilShown("ResultRewardsUI/ReturnMainBtn", seconds); }
    engine::ClickResult Click(const std::string& child) { return tw.Click(std::string(kRewards) + "/" + child); }
    void Back() { EventManager::Instance.get()->KeyEscapeClicked.Invoke(); }
    std::string RewardsText(const std::string& child) {
        engine::GameObject* page = hub()->ResultRewardsUI.get();
        engine::Transform* t = page ? page->transform()->Find(child) : nullptr;
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<missing>");
    }
    engine::Transform* Row(int index) { return hub()->ScrollViewContent->GetChild(index); }
    std::string RowText(int index, const char* child) {
        engine::Transform* t = Row(index)->Find(child);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<missing>");
    }
    // Past the trials' level the way back brings the try offer (the first one free); the player
    // takes the free one, or declines a later one once its button lets.
    bool ReturnedToMenu(float seconds = 20.0f) {
        const std::string offer = "Canvas/UIManager/TryRewardUIPrefab(Clone)/";
        return RunUntil(
            [&] {
                if (hub()->transform()->Find("TryRewardUIPrefab(Clone)") && !tw.Click(offer + "FreeTryBtn").delivered)
                    tw.Click(offer + "NOTHANKSBtn");
                return session()->IsMainPageOpened;
            },
            seconds);
    }
    bool InputFree() {
        return RunUntil([] { return UITouchMask::maskCount.get() == 0; }, 3.0f);
    }
    AnalyticsLog& log() { return tw->Get<AnalyticsLog>(); }
    int Credits(const std::string& reason) {
        int n = 0;
        for (const NamedEventRecord* r : log().NamedEvents()) {
            if (r->eventName != "currency_in") continue;
            const AnalyticsValue* why = r->properties.Find("currency_reason");
            n += why && std::get_if<std::string>(why) && *std::get_if<std::string>(why) == reason;
        }
        return n;
    }

    int completeGames = 0;
    int rankAtComplete = 0;
    int levelAtComplete = 0;
};

}  // namespace zandrove::testing
