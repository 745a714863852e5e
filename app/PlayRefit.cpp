#include "app/PlayRefit.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/PlayTap.h"
#include "app/PlayWallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/MyExtensions.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/garage_shop/garage/RefitBikeUI.h"
#include "game/race/GameManager.h"
#include "game/race/GameSysManager.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"

namespace zandrove {

namespace {

constexpr float kRefitFrame = 1.0f / 60.0f;
// A page's pop-in or a panel's slide is over within this; the bot looks that long before it taps.
constexpr int kSettleFrames = 60;
// The hammer's swing before the result page, and the result page's pop-ins (its close comes last).
constexpr int kHammerFrames = 5 * 60;
constexpr int kResultFrames = 150;
constexpr int kLeaveFrames = 3 * 60;
constexpr const char* kStrip = "RefitManageUI/RefitPanel/ItmePanel/Content";

bool Wait(
    engine::World& world, int frames, const std::function<bool()>& done = [] { return false; }) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        world.Step(kRefitFrame);
    }
    return done();
}

bool TapInGarage(engine::World& world, const std::string& below) {
    CarportUI* page = CarportUI::Instance();
    engine::Transform* target = page ? page->transform()->Find(below) : nullptr;
    return target && TapButton(world, target->gameObject());
}

// The stage a base bike could buy next; null when every stage is bought.
const RefitEntity* NextStageOf(const GameData& data, int base) {
    const int next = data.GetRefitProgress(base) + 1;
    return data.Refit.FindFirst(
        [base, next](const RefitEntity& r) { return r.BikeId == base && r.RefitStage == next; });
}

// The next stage the purse reaches: of the ridden bike's chain first, else of the first owned base
// bike in the table's order; `base` gets its base bike. Null when none is within the diamonds.
const RefitEntity* AffordableStage(const GameData& data, int& base) {
    const int worn = data.CurrentUseBikeId;
    const RefitEntity* ridden =
        data.Refit.FindFirst([worn](const RefitEntity& r) { return r.RefitBikeId == worn; });
    std::vector<int> bases{ridden ? ridden->BikeId : worn};
    for (const RefitEntity& row : data.Refit.Entities)
        if (std::find(bases.begin(), bases.end(), row.BikeId) == bases.end()) bases.push_back(row.BikeId);
    for (int bike : bases) {
        const RefitEntity* next = NextStageOf(data, bike);
        if (!next || next->UnlockPrice > data.Diamond || !MyExtensions::Contains(data.HaveSkinList, bike))
            continue;
        base = bike;
        return next;
    }
    return nullptr;
}

bool MayVisit(const GameData& data, const UIManager& hub) {
    const GameConfig* config = GameConfig::instance.get().get();
    const GameSysManager* systems = GameSysManager::instance.get().get();
    return data.isNoviceGuide == 0 && config && config->改装开关 == 1 && systems &&
           systems->CheckOpenGameSys("CarportUnlockLevel", GameStage::start) && hub.MainUI &&
           hub.MainUI->activeInHierarchy() && !hub.FunctionGuidePanel && UITouchMask::maskCount.get() == 0 &&
           PopBoxManager::curPopBoxType.get() == EnumPopBoxType::none;
}

bool InputFree() { return UITouchMask::maskCount.get() == 0; }

// The garage page is kept when it is left, only hidden.
bool GarageOpen() {
    const CarportUI* page = CarportUI::Instance();
    return page && page->gameObject()->activeInHierarchy();
}

// The garage open on the bike tab with the base bike picked, its refit panel entered and the next
// stage picked; the reason when a step failed.
std::string EnterRefit(engine::World& world, UIManager& hub, int base, int stage) {
    if (!hub.CarportBtn || !TapButton(world, hub.CarportBtn->gameObject()))
        return "the garage button took no tap";
    if (!Wait(world, kSettleFrames * 2, [] { return GarageOpen() && InputFree(); }))
        return "the garage did not open";
    Wait(world, kSettleFrames);
    TapInGarage(world, "BottomPanel/SelectBikeBtn");
    Wait(world, kSettleFrames);
    CarportUI* page = CarportUI::Instance();
    auto tile = page ? page->ItemObjList.find(base) : decltype(page->ItemObjList.end()){};
    if (!page || tile == page->ItemObjList.end() || !tile->second) return "the bike has no tile";
    // The tile is scrolled into the window first, as a player swipes to it.
    if (engine::Transform* holder = tile->second->transform()->parent())
        page->LoosenScroll(page->Strip(0), true, GarageUi::NumberOf(holder));
    Wait(world, kSettleFrames);
    if (!TapButton(world, tile->second.get())) return "the bike's tile took no tap";
    Wait(world, kSettleFrames / 2);
    if (!TapInGarage(world, "RefitBtn")) return "the refit button is not shown";
    Wait(world, kSettleFrames * 2, [&] { return page->transform()->Find(kStrip) && InputFree(); });
    Wait(world, kSettleFrames);
    engine::Transform* strip = page->transform()->Find(kStrip);
    if (!strip || strip->childCount() <= stage || !TapButton(world, strip->GetChild(stage)->gameObject()))
        return "the stage's item took no tap";
    Wait(world, kSettleFrames / 2);
    return "";
}

// Back out of the refit panel and the garage to the menu.
void Leave(engine::World& world) {
    TapInGarage(world, "RefitManageUI/RefitPanel/CloseBtn");
    Wait(world, kSettleFrames * 2);
    Wait(world, kLeaveFrames, [&] { return !GarageOpen() || TapInGarage(world, "ShopReturnBtn"); });
    const GameManager* session = GameManager::instance.get().get();
    Wait(world, kLeaveFrames,
         [&] { return !GarageOpen() && InputFree() && session && session->IsMainPageOpened; });
}

std::string NameOf(GameData& data, int id) {
    const ItemEntity* row = data.GetItemById(id);
    return row ? row->itemName : std::to_string(id);
}

}  // namespace

void PlayRefit::AfterRace(engine::World& world, std::ostream& out) {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    if (tried_ || !data || !hub || !MayVisit(*data, *hub)) return;
    int base = 0;
    const RefitEntity* next = AffordableStage(*data, base);
    if (!next) return;
    tried_ = true;
    const int price = next->UnlockPrice, stage = next->RefitStage, diamonds = data->Diamond;
    const std::string bike = NameOf(*data, base);
    std::string why = EnterRefit(world, *hub, base, stage);
    if (why.empty() && !TapInGarage(world, "RefitManageUI/RefitPanel/BuyRefitBtn"))
        why = "the buy button took no tap";
    const auto result = [] {
        CarportUI* page = CarportUI::Instance();
        return page ? page->GetComponentInChildren<RefitBikeUI>() : nullptr;
    };
    if (why.empty() && !Wait(world, kHammerFrames, [&] { return result() != nullptr; }))
        why = "no result page came";
    if (why.empty()) {
        Wait(world, kResultFrames);
        Wait(world, kSettleFrames,
             [&] { return TapInGarage(world, "RefitBikeUIPrefab(Clone)/Panel/GetNow"); });
        Wait(world, kSettleFrames, [&] { return result() == nullptr; });
    }
    Leave(world);
    if (!why.empty()) {
        out << "Refit: " << bike << " stage " << stage << ": " << why << WalletText() << "\n";
        return;
    }
    out << "Refit: " << bike << " stage " << stage << " for " << diamonds - data->Diamond
        << " diamonds (price " << price << "); riding " << NameOf(*data, data->CurrentUseBikeId)
        << (GarageOpen() ? "; the garage stayed open" : "") << WalletText() << "\n";
}

}  // namespace zandrove
