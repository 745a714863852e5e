/*
 * Keeps one spin wheel as plain state that its callers step through. The Spin table becomes a map
 * from level to row, rebuilt whenever the tables are replaced; opening a wheel copies the chosen
 * row, its skin and its arcs, so an open wheel does not depend on the tables afterwards. After a
 * successful start, a spin is Draw for the arc index, GetCurrentLotteryReward for what that arc
 * holds, then SetIsDrawed. That order matters, because an arc marked as drawn answers with arc 0's
 * reward instead of its own.
 */
#include "game/rewards/LotterySystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/log/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/race/CompetitionRecord.h"
#include "game/race/GameManager.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

namespace {

// Gold and diamonds can be won even without an ItemManager. Any other item needs the manager to
// report it through isUnlock, so with no manager the pool shrinks to the two currencies.
bool Winnable(const SpinConfigEntity& row) {
    if (row.itemID == ItemManager::gold_id || row.itemID == ItemManager::diamond_id) return true;
    const ItemManager* items = ItemManager::instance.get().get();
    return items && items->isUnlock(row.itemID);
}

}  // namespace

// Draw appends this to "draw" to form its event name, such as "drawnormal", so changing a string
// here renames the logged event.
const char* LotterySystem::SpinTypeName(EnumSpinType type) {
    switch (type) {
        case EnumSpinType::normal:
            return "normal";
        case EnumSpinType::super:
            return "super";
        default:
            return "none";
    }
}

// Only gold is scaled, and the row itself stays untouched: 15 gold at an effect of 1.5 is 22.5 and
// shows as 22. Without GameData the effect counts as 1.
int LotterySystem::ShownAmount(const SpinConfigEntity& config) {
    if (config.itemID != ItemManager::gold_id) return config.itemCount;
    const GameData* data = GameData::Instance();
    return static_cast<int>(static_cast<float>(config.itemCount) * (data ? data->CurrentCoinEffect() : 1.0f));
}

void LotterySystem::Awake() {
    engine::TakeNewestInstance(Instance, this);
    if (EventManager* events = EventManager::Instance.get().get())
        events->AssetChanged.AddListener(this, &LotterySystem::OnAssetChanged);
    // The tables must be taken before the map is built from them; the other order would leave
    // levelSpin describing the old rows.
    TakeArchiveTables();
    InitLevelLottery();
}

void LotterySystem::OnAssetChanged() {
    TakeArchiveTables();
    InitLevelLottery();
}

// Each table is replaced on its own. One that GameData does not have leaves the table already in
// use in place.
void LotterySystem::TakeArchiveTables() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    if (const Spin* spin = data->GetExcelAsset<Spin>()) lotteryStaticData = *spin;
    if (const SpinConfig* config = data->GetExcelAsset<SpinConfig>()) ConfigStaticData = *config;
}

void LotterySystem::InitLevelLottery() {
    levelSpin.clear();
    for (const SpinEntity& row : lotteryStaticData.Entities) {
        // A wheel of no known kind would take the player's ads and show no prize.
        if (row.type != EnumSpinType::normal && row.type != EnumSpinType::super) {
            engine::Debug::LogWarning("LotterySystem: Spin row " + std::to_string(row.id) + " of level " +
                                      std::to_string(row.levelID) + " has type " + std::to_string(ToInt(row.type)) +
                                      "; refused");
            continue;
        }
        // emplace does not overwrite an existing key, so a false result means that the level
        // already has its row.
        if (!levelSpin.emplace(row.levelID, row).second)
            engine::Debug::LogWarning("LotterySystem: level " + std::to_string(row.levelID) +
                                      " has a second Spin row (" + std::to_string(row.id) + "); the first serves");
    }
    if (GameData* data = GameData::Instance()) data->LevelSpin = levelSpin;
}

LotteryReward LotterySystem::SkinArc() const {
    LotteryReward arc;
    arc.item = curSkin;
    return arc;
}

bool LotterySystem::StartSpin() {
    const GameManager* session = GameManager::instance.get().get();
    // Without a finished race the level is 0, which goes through the same lookup and fallback as
    // any other level.
    return StartSpinForLevel(session && session->CompeRecord ? session->CompeRecord->level : 0);
}

// The old wheel is cleared before anything can fail, so after a false return spinArcList is empty
// and both counters are 0.
bool LotterySystem::StartSpinForLevel(int level) {
    spinArcList.clear();
    drawTimes = 0;
    watchADTimes = 0;
    GameData* data = GameData::Instance();
    if (const auto it = levelSpin.find(level); it != levelSpin.end()) {
        curSpin = it->second;
    } else {
        engine::Debug::LogError("velkor: no key in levelSpin.");
        if (levelSpin.empty()) return false;
        auto pick = levelSpin.begin();
        // The upper bound of Range is exclusive, so each row of the map is equally likely to stand
        // in for the missing level.
        std::advance(pick, engine::Random::Range(0, static_cast<int>(levelSpin.size())));
        curSpin = pick->second;
    }
    // A missing GameData also ends in the null skin and the return below, which is why data can be
    // used unchecked from there on.
    const ItemEntity* skin = data ? data->GetItemById(curSpin.skinID) : nullptr;
    if (!skin) {
        engine::Debug::LogError("LotterySystem: the wheel's skin " + std::to_string(curSpin.skinID) +
                                " has no item row; no wheel");
        return false;
    }
    curSkin = *skin;
    std::vector<const SpinConfigEntity*> candidates;
    for (const SpinConfigEntity& row : ConfigStaticData.Entities) {
        // The pool holds pointers into ConfigStaticData.Entities, so that table must not change
        // until the arcs are filled.
        if (row.type != curSpin.type || !Winnable(row)) continue;
        if (!data->GetItemById(row.itemID)) {
            engine::Debug::LogError("velkor null item id: " + std::to_string(row.itemID));
            continue;
        }
        candidates.push_back(&row);
    }
    // Each pass adds a skin arc and then an item arc, giving kArcs in total. A pool of two rows
    // gives skin, item, skin, item, skin, skin.
    for (int i = 0; i < kArcs / 2; ++i) {
        spinArcList.push_back(SkinArc());
        // Too small a pool: the missing item arcs show the skin too.
        if (candidates.empty()) {
            spinArcList.push_back(SkinArc());
            continue;
        }
        const SpinConfigEntity& drawn = *candidates[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(candidates.size())))];
        LotteryReward arc;
        arc.item = *data->GetItemById(drawn.itemID);
        arc.config = drawn;
        arc.hasConfig = true;
        spinArcList.push_back(arc);
        const int id = drawn.id;
        // Removing the drawn row by its id keeps it from filling a second arc. Two rows with
        // different ids may still bring the same item.
        std::erase_if(candidates, [id](const SpinConfigEntity* row) { return row->id == id; });
    }
    return true;
}

int LotterySystem::Draw(bool isWatechAD) {
    if (EventManager* events = EventManager::Instance.get().get()) events->UseLottery.Invoke();
    // The event carries the counters as they stood before this spin, so the first spin logs
    // drawTimes 0.
    FEventSDK::LogEvent(std::string("draw") + SpinTypeName(curSpin.type),
                        EventProperties{{"drawTimes", drawTimes}, {"watchADTimes", watchADTimes},
                                        {"isWatechAD", isWatechAD}});
    drawTimes += 1;
    if (isWatechAD) watchADTimes += 1;
    // With a watchCount of 2, a free spin and one rewarded spin draw items, and the second
    // rewarded spin draws the skin.
    return watchADTimes == curSpin.watchCount ? DrawASkin() : DrawAItem();
}

int LotterySystem::DrawAItem() {
    int total = 0, first = -1;
    for (int i = 0; i < static_cast<int>(spinArcList.size()); ++i) {
        const LotteryReward& arc = spinArcList[static_cast<size_t>(i)];
        if (!arc.hasConfig || arc.isDrawed) continue;
        if (first < 0) first = i;
        total += arc.config.itemWeight;
    }
    // No item arc is left, so the spin lands on arc 0, which is a skin arc.
    if (first < 0) return 0;
    if (total <= 0) return first;
    // Weights 5, 3 and 2 on arcs 1, 3 and 5 give r from 0 to 9. An r of 6 becomes 1 after arc 1
    // and -2 after arc 3, so arc 3 wins.
    int r = engine::Random::Range(0, total);
    for (int i = 0; i < static_cast<int>(spinArcList.size()); ++i) {
        const LotteryReward& arc = spinArcList[static_cast<size_t>(i)];
        if (!arc.hasConfig || arc.isDrawed) continue;
        r -= arc.config.itemWeight;
        if (r < 0) return i;
    }
    return first;
}

int LotterySystem::DrawASkin() {
    // Counts the arcs that yield the skin: those without a config and those already drawn. Draw
    // has already added this spin, so the first one picks among 3. On the third, with arcs 1 and 3
    // drawn, n runs from 1 to 5 and an n of 4 lands on arc 3.
    const int n = engine::Random::Range(1, drawTimes + 3);
    int seen = 0;
    for (int i = 0; i < static_cast<int>(spinArcList.size()); ++i) {
        const LotteryReward& arc = spinArcList[static_cast<size_t>(i)];
        if (!arc.hasConfig || arc.isDrawed)
            if (++seen == n) return i;
    }
    return 0;
}

void LotterySystem::SetIsDrawed(int index) {
    if (index >= 0 && index < static_cast<int>(spinArcList.size())) spinArcList[static_cast<size_t>(index)].isDrawed = true;
}

// An index outside the wheel gives arc 0, and an empty wheel gives a static blank reward, so the
// returned reference is valid in each case. A reference into spinArcList lasts only until the next
// start clears the list.
const LotteryReward& LotterySystem::GetCurrentLotteryReward(int index) const {
    static const LotteryReward kNone;
    if (spinArcList.empty()) return kNone;
    if (index < 0 || index >= static_cast<int>(spinArcList.size())) return spinArcList.front();
    const LotteryReward& arc = spinArcList[static_cast<size_t>(index)];
    return arc.isDrawed ? spinArcList.front() : arc;
}

}  // namespace zandrove
