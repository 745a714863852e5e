#pragma once
// The real "MainScene" made by the game's own builder on the packaged tables, with its hub, for
// the screens' tests: paths of the hub's parts, the popup host, the touch mask and the displays.

#include <functional>
#include <string>

#include "engine/assets/MissingAssets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "testing/TestWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/scenes/StartupFixture.h"

namespace zandrove::testing {

inline constexpr const char* kHub = "Canvas/UIManager";

// Who starts the game: a new player lands on the tutorial branch of the menu, a returning one
// (past the tutorial, on the current record format) on the full menu.
enum class Player { returning, fresh };

struct HubScene {
    engine::TestWorld tw;

    // `prepare` runs on the stored preferences before the scene loads (a returning player's record).
    explicit HubScene(Player player = Player::returning, const std::function<void()>& prepare = {},
                      engine::TestWorldOptions phone = {})
        : tw(std::move(phone)) {
        // The default phone's display (data/device/default.json): 2340 high, a safe area of 2250.
        engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
        if (player == Player::returning) {
            platform::PlayerPrefs::SetInt("isNoviceGuide", 0);
            platform::PlayerPrefs::SetInt(std::string(GameData::kIsDeleteAllKey), 1);
            platform::PlayerPrefs::SetInt(std::string(GameData::kUserVersionNumberKey), 1);
            // Today's game day has begun and its quest-and-sign popup was seen: the menu opens bare.
            platform::PlayerPrefs::SetString("LastDailyRefreshTime", std::to_string(tw.clock().Now().Ticks()));
            platform::PlayerPrefs::SetString("isCurDayQuestPoped", "True");
            platform::PlayerPrefs::SetString("LastSignPopTimeTicks", std::to_string(tw.clock().Now().Ticks()));
        }
        if (prepare) prepare();
        SceneOptions options;
        options.packagedTables = PackagedTables();
        GameScenes::Register(tw.world(), options);
        tw->scenes().LoadScene(GameScenes::kMainScene);
        tw.Step(1);
    }

    // Waits out the main page's slide-in (its lock included).
    void Settle() { tw.Advance(1.2f); }

    UIManager& hub() { return *UIManager::Instance(); }
    GameData& data() { return *GameData::Instance(); }
    EventManager& events() { return *EventManager::Instance.get().get(); }
    PopBoxManager& host() { return *hub().PopBox.get(); }
    int masks() { return UITouchMask::maskCount.get(); }
    int missing() { return tw->Get<engine::MissingAssets>().Count(); }
    std::string Path(const char* below) { return std::string(kHub) + "/" + below; }
    engine::ClickResult Click(const std::string& below) { return tw.Click(Path(below.c_str())); }
    std::string CoinText() { return hub().coinText->text(); }
    std::string DiamondText() { return hub().diamondText->text(); }
    void Open(EnumPopBoxType kind) { events().UIOpenPopBox.Invoke(kind); }
    int Index(engine::GameObject* go) { return go->transform()->GetSiblingIndex(); }
};

}  // namespace zandrove::testing
