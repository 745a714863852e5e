#pragma once
// The real main scene with the simulated store, its preferences kept on disk, for the purchase
// tests: the store's account (what the player paid for) belongs to the store, so a relaunch or a
// kill carries it over while the app's unsaved state goes.

#include <string>

#include "engine/assets/MissingAssets.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/services/IAPManager.h"
#include "game/services/PurchaseRecords.h"
#include "platform/device/SimulatedDevice.h"
#include "game/liveops/QuestManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SimulatedStore.h"
#include "testing/TestWorld.h"
#include "tests/game/scenes/StartupFixture.h"

namespace zandrove::testing {

inline constexpr const char* kDiamond60 = "com.morvane.zandrove.gp.diamond60";
inline constexpr const char* kDiamond330 = "com.morvane.zandrove.gp.diamond330";
inline constexpr const char* kSuitNinja = "com.morvane.zandrove.gp.suitninja";
inline constexpr const char* kRemoveAds = "com.morvane.zandrove.gp.removeads";
inline constexpr const char* kVip = "com.morvane.zandrove.gp.vip";
inline constexpr const char* kAdvance = "com.morvane.zandrove.gp.battlepassadvance";

struct StoreScene {
    engine::TestWorld tw{engine::TestWorldOptions{.persistentPrefs = true}};

    // A returning player (the tutorial played), on the main menu.
    StoreScene() {
        Launch();
        data().isNoviceGuide = 0;
        // The day's quest-and-sign popup was seen: the menu comes back bare.
        if (QuestManager* quests = QuestManager::Instance.get().get()) quests->SetCurDayOpened();
        data().LastSignPopTimeTicks = tw.clock().Now().Ticks();
        data().SaveData();
        Relaunch(false);
    }

    // Opens the main scene and waits for the store and the menu's slide-in.
    void Launch() {
        engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
        SceneOptions options;
        options.packagedTables = PackagedTables();
        GameScenes::Register(tw.world(), options);
        tw->scenes().LoadScene(GameScenes::kMainScene);
        tw.Advance(1.2f);
    }
    // The app closed (saved) or killed (unsaved state lost) and opened again; the store keeps
    // the account, and `beforeLaunch` may change the new phone first.
    template <class F = void (*)()>
    void Relaunch(
        bool kill, F beforeLaunch = [] {}) {
        platform::sdk::StoreAccount account = store().account();
        if (kill)
            tw.Kill();
        else
            tw.Restart();
        store().SetAccount(account);
        beforeLaunch();
        Launch();
    }

    platform::sdk::SimulatedStore& store() { return platform::sdk::SimulatedStore::Of(tw.world()); }
    platform::DeviceProfile& phone() { return platform::SimulatedDevice::Of(tw.world()).mutableProfile(); }
    IAPManager& iap() { return *IAPManager::instance.get().get(); }
    UIManager& hub() { return *UIManager::Instance(); }
    GameData& data() { return *GameData::Instance(); }
    EventManager& events() { return *EventManager::Instance.get().get(); }
    int masks() { return UITouchMask::maskCount.get(); }
    int missing() { return tw->Get<engine::MissingAssets>().Count(); }

    engine::ClickResult Click(const std::string& below) { return tw.Click("Canvas/UIManager/" + below); }
    engine::Transform* Find(const std::string& below) { return hub().transform()->Find(below); }
    std::string TextAt(const std::string& below) {
        engine::Transform* t = Find(below);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // The store dialog's answer and the result page's first frame.
    void AwaitStore() { tw.Advance(1.1f); }
    // The OK of the topmost result page.
    void TapOK() {
        Click("SubscribeCallBackUI(Clone)/Panel/OKBtn");
        tw.Step(2);
    }
    static int Stored(const char* key) { return platform::PlayerPrefs::GetInt(key); }
};

}  // namespace zandrove::testing
