#pragma once
// The real "MainScene" on the packaged tables, on disk so that a test can close, kill and open the
// app again on the same clock, with the live operations' managers at hand and a rewarded ad that
// the test ends as it likes.

#include <functional>
#include <string>

#include "engine/assets/MissingAssets.h"
#include "engine/render/Screen.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/liveops/QuestManager.h"
#include "game/liveops/StaminaSystem.h"
#include "game/race/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"
#include "testing/TestWorld.h"
#include "tests/game/scenes/StartupFixture.h"

namespace zandrove::testing {

struct LiveOpsScene {
    engine::TestWorld tw{engine::TestWorldOptions{.persistentPrefs = true}};

    // A returning player (past the tutorial) whose first game day starts now; `prepare` edits the
    // store before the scene opens.
    explicit LiveOpsScene(const std::function<void()>& prepare = {}) {
        platform::PlayerPrefs::SetInt("isNoviceGuide", 0);
        platform::PlayerPrefs::SetInt(std::string(GameData::kIsDeleteAllKey), 1);
        platform::PlayerPrefs::SetInt(std::string(GameData::kUserVersionNumberKey), 1);
        if (prepare) prepare();
        Open();
    }

    void Open() {
        engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
        SceneOptions options;
        options.packagedTables = PackagedTables();
        GameScenes::Register(tw.world(), options);
        tw->scenes().LoadScene(GameScenes::kMainScene);
        tw.Step(1);
    }
    // The app closed (everything saved) or killed (what was not flushed is lost), then opened.
    void Relaunch(bool kill) {
        if (kill)
            tw.Kill();
        else
            tw.Restart();
        Open();
    }
    // Waits out the menu's slide-in and whatever popup opened with it.
    void Settle() { tw.Advance(1.2f); }
    // Closes the day's quest popup when it opened by itself.
    void CloseQuestPopup() {
        if (popup() != EnumPopBoxType::quest) return;
        EXPECT_TRUE(Click("PopBox(Clone)/box/QuestAndSignUI(Clone)/Panel/Close"));
        tw.Advance(0.5f);
    }

    QuestManager& quests() { return *QuestManager::Instance.get(); }
    StaminaSystem& stamina() { return *StaminaSystem::Instance.get(); }
    GameData& data() { return *GameData::Instance(); }
    GameConfig& config() { return *GameConfig::instance.get(); }
    EventManager& events() { return *EventManager::Instance.get(); }
    UIManager& hub() { return *UIManager::Instance(); }
    GameManager& session() { return *GameManager::instance.get(); }
    int masks() { return UITouchMask::maskCount.get(); }
    int missing() { return tw->Get<engine::MissingAssets>().Count(); }
    EnumPopBoxType popup() { return PopBoxManager::curPopBoxType.get(); }
    engine::ClickResult Click(const std::string& below) { return tw.Click("Canvas/UIManager/" + below); }

    // Ends the rewarded ad under way (as the SDK reports it), then lets its delayed reward run.
    void AdEnds(bool earned) {
        SDKTool::Instance.get()->CallbackAd(earned ? "true" : "false");
        tw.Advance(0.5f);
    }
    // The ids of the set, slot by slot.
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const QuestObject& q : quests().QuestList) ids.push_back(q.ID);
        return ids;
    }
    static std::string Stored(const char* key) { return platform::PlayerPrefs::GetString(key); }
};

}  // namespace zandrove::testing
