#include "app/PlayUpgrades.h"

#include <string>

#include "app/PlayGuides.h"
#include "app/PlayMind.h"
#include "app/PlayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameData.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

namespace {

constexpr float kUpgradeBotFrame = 1.0f / 60.0f;
constexpr const char* kPanel = "Canvas/UIManager/MainUI/Panel/UpgradeBg/UpgradePanel/";
constexpr const char* kPopup = "Canvas/UIManager/UpgradeBikeUIPrefab(Clone)";
// Most frames a guide to the garage or the shop and the page it opens may take, and the frames the
// menu then rests with nothing left to follow.
constexpr int kOtherGuideFrames = 3600;
constexpr int kOtherGuideRestFrames = 30;

struct Track {
    const char* name;
    const char* button;
    int GameData::*level;
    int LevelUpEntity::*price;
};

const Track kTracks[] = {
    {"speed", "UpgradeSpeedBtn", &GameData::CurrentSpeedLevel, &LevelUpEntity::speedLevelPrice},
    {"coin bonus", "UpgradeCoinBonusBtn", &GameData::CurrentCoinBonusLevel, &LevelUpEntity::coinLevelprice},
    {"acceleration", "UpgradeVelocityBtn", &GameData::CurrentVelocityLevel, &LevelUpEntity::velocityPrice},
};

void Frames(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step(kUpgradeBotFrame);
}

bool PopupOpen() {
    UIManager* hub = UIManager::Instance();
    return hub && hub->transform()->Find("UpgradeBikeUIPrefab(Clone)");
}

// The bike-upgraded popup after a rise: its ad when the profile's ads succeed, else closed.
std::string TakePopup(engine::World& world, GameData& data) {
    auto& events = world.Get<engine::EventSystem>();
    const int diamonds = data.Diamond;
    const MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    bool paid = false;
    if (sdk && sdk->isReadyValue && PlayMind::WatchesAd(world, "bike level diamonds") && events.Click(std::string(kPopup) + "/Panel/GetDiamondBtn")) {
        for (int i = 0; i < 1200 && data.Diamond == diamonds; ++i) Frames(world, 1);
        paid = data.Diamond != diamonds;
    }
    if (!paid && PopupOpen()) events.Click(std::string(kPopup) + "/Panel/GetNow");
    Frames(world, 30);
    return "; bike level " + std::to_string(data.CurrentBikeLevel) +
           (paid ? " (+" + std::to_string(data.Diamond - diamonds) + " diamonds by ad)" : " (popup closed)");
}

// A guide on the menu lifts the speed button above a dim: the bot taps it as a player would, as
// long as it is guided (the forced guide comes back after each free upgrade until the bike level
// rises). False when no guide is open.
bool FollowGuide(engine::World& world, GameData& data, UIManager& hub, std::ostream& out) {
    if (!hub.FunctionGuidePanel || !hub.FunctionGuideTran) return false;
    // The garage's and the shop's guides are the race driver's to follow.
    if (hub.FunctionGuideTran.get() != hub.UpgradeSpeedBtn.get()) return false;
    const bool forced = hub._isFailedForce;
    const int level = data.CurrentSpeedLevel;
    const int coins = data.coins;
    auto& events = world.Get<engine::EventSystem>();
    for (int taps = 0; taps < 20 && hub.FunctionGuidePanel && hub.FunctionGuideTran; ++taps) {
        if (!events.Click(hub.FunctionGuideTran->gameObject()).delivered) break;
        Frames(world, 2);
    }
    Frames(world, 150);  // the popup's pop-ins
    std::string line = std::string("Upgrades: ") + (forced ? "the forced guide's free" : "the guide's") + " speed " +
                       std::to_string(level) + "\u2192" + std::to_string(data.CurrentSpeedLevel) + " (\u2212" +
                       std::to_string(coins - data.coins) + " coins)";
    if (PopupOpen()) line += TakePopup(world, data);
    out << line << "\n";
    return true;
}

bool GuidedPageOpen() {
    const CarportUI* garage = CarportUI::Instance();
    const ShopUI* shop = ShopUI::Instance();
    return (garage && garage->gameObject()->activeInHierarchy()) || (shop && shop->gameObject()->activeInHierarchy());
}

// The menu's guide to the garage or the shop holds the whole menu under its dim, the upgrade panel
// too: the player follows it, and leaves the page it opens, before tapping an upgrade.
void FollowOtherGuide(engine::World& world, UIManager& hub, std::ostream& out) {
    PlayGuides guides;
    int rest = 0;
    for (int i = 0; i < kOtherGuideFrames && rest < kOtherGuideRestFrames; ++i) {
        if (std::string did; guides.FollowGuideOnly(world, did)) {
            out << "Guide: " << did << "\n";
            rest = 0;
        } else {
            rest = hub.FunctionGuidePanel || GuidedPageOpen() || !ScreenFree() ? 0 : rest + 1;
        }
        Frames(world, 1);
    }
}

}  // namespace

void PlayUpgrades::AfterRace(engine::World& world, std::ostream& out) {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    // Only on the menu of a player past the tutorial (the tutorial's end has a page of its own).
    if (!data || !hub || data->isNoviceGuide != 0 || !hub->MainUI || !hub->MainUI->activeInHierarchy()) return;
    if (FollowGuide(world, *data, *hub, out)) return;
    if (hub->FunctionGuidePanel) FollowOtherGuide(world, *hub, out);
    const Track* cheapest = nullptr;
    int best = 0;
    for (const Track& track : kTracks) {
        const LevelUpEntity* row = data->GetLevelUpById(data->*track.level);
        const int price = row ? row->*track.price : 0;
        if (price <= 0 || price > data->coins || (cheapest && price >= best)) continue;
        cheapest = &track;
        best = price;
    }
    if (!cheapest) {
        out << "Upgrades: none affordable (coins " << data->coins << ")\n";
        return;
    }
    const int level = data->*cheapest->level;
    const int coins = data->coins;
    const int bikeLevel = data->CurrentBikeLevel;
    auto& events = world.Get<engine::EventSystem>();
    const std::string button = std::string(kPanel) + cheapest->button;
    if (const std::string cover = CoveredBy(world, button); !cover.empty()) {
        out << "Upgrades: the " << cheapest->name << " button is covered by " << cover << "\n";
        return;
    }
    if (const engine::ClickResult click = events.Click(button); !click) {
        out << "Upgrades: the " << cheapest->name << " button took no tap: " << click.reason << "\n";
        return;
    }
    Frames(world, 150);  // the popup's pop-ins
    std::string line = std::string("Upgrades: ") + cheapest->name + " " + std::to_string(level) + "\u2192" +
                       std::to_string(data->*cheapest->level) + " (\u2212" + std::to_string(coins - data->coins) + " coins)";
    if (PopupOpen()) {
        line += TakePopup(world, *data);
    } else if (data->CurrentBikeLevel != bikeLevel) {
        line += "; bike level " + std::to_string(data->CurrentBikeLevel);
    }
    out << line << "\n";
}

}  // namespace zandrove
