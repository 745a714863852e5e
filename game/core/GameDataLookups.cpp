// The lookups of GameData by id, the values derived from the player state, the models and icons
// of items, the random picks for AI riders, the after-race grants and the battle-pass questions.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Color32.h"
#include "engine/ui/LocalizationService.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/MyExtensions.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/rewards/LotterySystem.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

// Null both when no race session exists and when the session holds no record, so callers test one
// pointer for both cases. The pointer is borrowed from the session: fetch it again for each use
// instead of keeping it.
const CompetitionRecord* CurrentRecord() {
    const GameManager* session = GameManager::instance.get().get();
    return session ? session->CompeRecord.get() : nullptr;
}

// Two hex digits per channel, upper case, as the rich-text colours are written; white (logged) for
// a quality without a colour.
std::string QualityHex(const std::vector<engine::Color>& colors, int qualityIndex, bool withAlpha) {
    // The index is checked from both sides before it reaches the vector, so a negative or too
    // large quality ends in the white fallback instead of reading outside the colours.
    if (qualityIndex < 0 || qualityIndex >= static_cast<int>(colors.size())) {
        engine::Debug::LogWarning("GameData: no quality colour " + std::to_string(qualityIndex) +
                                  "; white is used");
        return withAlpha ? "FFFFFFFF" : "FFFFFF";
    }
    const engine::Color32 c(colors[qualityIndex]);
    // Room for eight hex digits and the terminating zero. Channels 255, 0, 239, 255 give
    // "FF00EFFF" with alpha and "FF00EF" without.
    char buffer[9];
    if (withAlpha)
        std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    else
        std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
}

// The grant class of an item. In this order: a prop named "Gold" is still a prop.
itemSort DeriveItemSort(const ItemEntity& row) {
    if (row.itemType == "inGame") return itemSort::prop;
    if (row.itemName == "Gold") return itemSort::gold;
    if (row.itemName == "Diamond") return itemSort::diamond;
    if (row.itemType == "box") return itemSort::box;
    // The fallback class: an item type that none of the tests above knows is treated as a skin,
    // without a warning.
    return itemSort::skin;
}

}  // namespace

// ---------------------------------------------------------------- row lookups

const BasicsEntity* GameData::GetBasicsByKey(std::string_view key) const {
    return BasicsDataBase.FindByKey(key);
}

// Not a plain lookup: it writes the derived class into the table row before handing it out, which
// is why it cannot be const. Const methods go to ItemDataBase directly and must not rely on
// itemSort being filled; IsUnclaimedBPAward calls DeriveItemSort itself for that reason. An
// unknown id gives null.
ItemEntity* GameData::GetItemById(int id) {
    ItemEntity* row = ItemDataBase.FindById(id);
    if (row) row->itemSort = DeriveItemSort(*row);
    return row;
}

const ItemEntity* GameData::GetItemByType(std::string_view type) const {
    return ItemDataBase.FindByType(type);
}
const StageEntity* GameData::GetStageById(int mapId) const { return StageDataBase.FindByMapId(mapId); }
const bikeLevelEntity* GameData::GetbikeLevelById(int level) const { return bikeLevel.FindByLevel(level); }
const bikeLevelEntity* GameData::GetbikeLevelByBikeID(int bikeID) const {
    return bikeLevel.FindByBikeID(bikeID);
}
const LevelUpEntity* GameData::GetLevelUpById(int level) const { return LevelUp.FindByLevel(level); }
const LevelEntity* GameData::GetLevelById(int levelID) const { return LevelDataBase.FindById(levelID); }
const LevelEntity* GameData::GetCurrentLevelData() const { return LevelDataBase.FindById(CurrentLevel); }
// Goes by id, not by the row's place in the table, so it finds nothing after the last level or
// where the ids have a gap.
const LevelEntity* GameData::GetNextLevelData() const { return LevelDataBase.FindById(CurrentLevel + 1); }
const GachaponEntity* GameData::GetGachaponByItemID(int itemID) const {
    return Gachapon.FindByItemID(itemID);
}
const TrySkinEntity* GameData::GetTrySkinByItemID(int itemID) const { return TrySkin.FindByItemID(itemID); }
const RefitEntity* GameData::GetRefitByBikeId(int BikeId, int RefitStage) const {
    return Refit.FindByBikeAndStage(BikeId, RefitStage);
}
const ActivityEntity* GameData::GetActivityById(int id) const { return Activity.FindById(id); }
const mapEntity* GameData::GetMapFragment(int ID) const { return mapConfig.FindById(ID); }
const battlePassEntity* GameData::GetBattlePassEntityByLevel(int Level) const {
    return battlePass.FindByLevel(Level);
}

// ---------------------------------------------------------------- counts and derived values

int GameData::getBikeLevelCount() const { return static_cast<int>(bikeLevel.size()); }

// Compares a level number with a row count, which agree at the top only while the table numbers
// its levels from 1 without gaps.
bool GameData::isCurrentBikeLevelMax() const { return CurrentBikeLevel == getBikeLevelCount(); }

// Counts the levels that share the current level's mapID, wherever they stand in the table; 0
// means that the current level has no row.
int GameData::GetCurrentMapLevelCount() const {
    const LevelEntity* current = GetCurrentLevelData();
    if (!current) return 0;
    return static_cast<int>(
        std::count_if(LevelDataBase.Entities.begin(), LevelDataBase.Entities.end(),
                      [&](const LevelEntity& row) { return row.mapID == current->mapID; }));
}

int GameData::getCurrentLevelByCountLevel() const {
    const LevelEntity* current = GetCurrentLevelData();
    if (!current) return 0;
    const GameConfig* config = GameConfig::instance.get().get();
    const int levelCount = config ? config->levelCount : 0;
    // A missing config and a configured count of 0 both skip the remainder, which would otherwise
    // divide by zero. With a levelCount of 5, mapID 12 gives 2 and mapID 10 gives 0.
    return levelCount == 0 ? current->mapID : current->mapID % levelCount;
}

// Each stage before the current one adds its mapWinCount less one, and the current stage adds its
// wins so far plus one. With CurrentStageLevel 3, win counts of 5 and 4 for maps 1 and 2, and 2
// wins now, the result is 1 + 2 + 4 + 3 = 10.
int GameData::GetPlayerCurrentMapCount() const {
    int count = 1 + CurrentMapWinCount;
    for (const StageEntity& row : StageDataBase.Entities) {
        // Stopping at the first row that is not behind the player relies on the rows being in
        // ascending mapId order; an earlier stage listed after that row would not be counted.
        if (row.mapId >= CurrentStageLevel) break;
        count += row.mapWinCount - 1;
    }
    return count;
}

int GameData::GetRefitProgress(int BikeId) const {
    const int* progress = RefitProgressDictionary.Find(BikeId);
    return progress ? *progress : 0;
}

int GameData::GetSkinProgress(int itemID) const {
    const int* progress = SkinProgressDictionary.Find(itemID);
    return progress ? *progress : 0;
}

// Compares the id with the five worn slots only; it does not look at ownership or at whether a
// trial is running.
bool GameData::IsUseTrySkin(int skinId) const {
    return skinId == CurrentUseBikeId || skinId == CurrentUseRiderId || skinId == CurrentUseMarkId ||
           skinId == CurrentUseTurboId || skinId == CurrentUseActionId;
}

// Finds the refit row that turns BikeId into the bike being worn. A CurrUseBikeId of 0 stands for
// the player's own worn bike; another value asks about that bike instead. Null means no match, no
// config, or a switch that is not 1.
const RefitEntity* GameData::IsUseRefitBike(int BikeId, int CurrUseBikeId) const {
    const GameConfig* config = GameConfig::instance.get().get();
    if (!config || config->改装开关 != 1) return nullptr;
    const int worn = CurrUseBikeId == 0 ? CurrentUseBikeId : CurrUseBikeId;
    return Refit.FindFirst(
        [&](const RefitEntity& row) { return row.BikeId == BikeId && row.RefitBikeId == worn; });
}

// Only the first suit row with the worn bike is examined, so a bike is expected to belong to one
// suit: a second row with the same bike would never have its rider compared. 0 means that no set
// is worn.
int GameData::GetCurSetIDOfBikeRider() const {
    const SuitDataEntity* suit =
        SuitDataBase.FindFirst([&](const SuitDataEntity& row) { return row.bikeID == CurrentUseBikeId; });
    return suit && suit->riderID == CurrentUseRiderId ? suit->id : 0;
}

// The mark chooses the suit row and the turbo must then match it, under the same
// one-suit-per-piece expectation as the bike and rider lookup.
int GameData::GetCurSetIDOfTurboMark() const {
    const SuitDataEntity* suit =
        SuitDataBase.FindFirst([&](const SuitDataEntity& row) { return row.markID == CurrentUseMarkId; });
    return suit && suit->turboID == CurrentUseTurboId ? suit->id : 0;
}

float GameData::GetMaxSpeed() const {
    const LevelUpEntity* speed = GetLevelUpById(CurrentSpeedLevel);
    const GameConfig* config = GameConfig::instance.get().get();
    if (!speed || !config) return 0.0f;
    // With a speedEffect of 1.2 and config factors of 1.5 and 1.1 the result is 1.2 * 1.5 * 1.1 *
    // 200 = 396. A missing upgrade row or config gives 0 above, not an unscaled speed.
    return speed->speedEffect * config->完美冲刺速度百分比 * config->加速buff冲刺加成 * 200.0f;
}

bool GameData::IsSecondFestivalActivity() const {
    const UIManager* ui = UIManager::m_Instance.get().get();
    const FestivaIActivityEntity* festival = ui ? ui->GetCurrentFestivaIActivity() : nullptr;
    return festival && festival->redirect == redirect::quest;
}

void GameData::SetLanguage() {
    engine::Localization& terms = world().Get<engine::LocalizationService>().terms();
    terms.SetLanguage(CurrentLanguage);
    // The second value is read back from the localization terms after the change, so the log shows
    // when they ended up with a different language from the stored one.
    engine::Debug::Log("CurrentLanguage: " + CurrentLanguage +
                       "   localize language: " + terms.CurrentLanguage());
}

std::string GameData::GetQualityColorHexRGB(int qualityIndex) const {
    return QualityHex(QualityColors, qualityIndex, false);
}

std::string GameData::GetQualityColorHexRGBA(int qualityIndex) const {
    return QualityHex(QualityColors, qualityIndex, true);
}

// Quality 1 has its own fixed colour of six digits, while the others come back with alpha as
// eight, so users of the text must accept both lengths.
std::string GameData::GetQualityColorForLimitedReward(int qualityIndex) const {
    return qualityIndex == 1 ? "FF00EF" : GetQualityColorHexRGBA(qualityIndex);
}

// ---------------------------------------------------------------- models and icons by item

namespace {

// Builds the path as prefix, name column, suffix; the member pointer picks the column. An
// itemModel of "rider_a" with "PlayerChoose/" and "_Static" loads "PlayerChoose/rider_a_Static". A
// null row gives null, so callers can pass the result of GetItemById unchecked. An empty name is
// not caught here.
template <class T>
std::shared_ptr<const T> LoadFor(const ItemEntity* row, std::string_view prefix,
                                 std::string ItemEntity::*name, std::string_view suffix = {}) {
    if (!row) return nullptr;
    return engine::Resources::Load<T>(std::string(prefix) + row->*name + std::string(suffix));
}

}  // namespace

engine::TemplatePtr GameData::GetBikeRiderModelById(int itemId) {
    return LoadFor<engine::Template>(GetItemById(itemId), "PlayerChoose/", &ItemEntity::itemModel);
}
engine::TemplatePtr GameData::GetRiderStaticModelById(int itemId) {
    return LoadFor<engine::Template>(GetItemById(itemId), "PlayerChoose/", &ItemEntity::itemModel, "_Static");
}
engine::TemplatePtr GameData::GetTyreModelById(int itemId) {
    return LoadFor<engine::Template>(GetItemById(itemId), "Tyres/", &ItemEntity::itemModel1);
}
engine::TemplatePtr GameData::GetWeaponById(int itemId) {
    const ItemEntity* row = GetItemById(itemId);
    // An item may have no weapon: an empty itemModel1 ends here, before a path made of the folder
    // alone is requested.
    if (!row || row->itemModel1.empty()) return nullptr;
    return LoadFor<engine::Template>(row, "All_Weapons/", &ItemEntity::itemModel1);
}
engine::TemplatePtr GameData::GetTurboModelById(int itemId) {
    return LoadFor<engine::Template>(GetItemById(itemId), "Turbo/", &ItemEntity::itemModel1);
}
// The three turbo getters share one folder and differ only in the column they read: itemModel1,
// itemModel here, and itemModel2 for the next one.
engine::TemplatePtr GameData::GetTurboModelNormalById(int itemId) {
    return LoadFor<engine::Template>(GetItemById(itemId), "Turbo/", &ItemEntity::itemModel);
}
engine::TemplatePtr GameData::GetTurboModelForeverById(int itemId) {
    return LoadFor<engine::Template>(GetItemById(itemId), "Turbo/", &ItemEntity::itemModel2);
}
engine::TemplatePtr GameData::GetMotorGOByLevel(int level) {
    const bikeLevelEntity* row = GetbikeLevelById(level);
    return row ? GetBikeRiderModelById(row->bikeID) : nullptr;
}

// The icon comes from the first level row of the map, so a different mapIcon on a later level of
// the same map has no effect here.
engine::SpritePtr GameData::GetStageIconById(int mapId, bool isCircle) const {
    const LevelEntity* row =
        LevelDataBase.FindFirst([&](const LevelEntity& level) { return level.mapID == mapId; });
    return row ? GetMapIcon(row->mapIcon, isCircle) : nullptr;
}
engine::SpritePtr GameData::GetMapIcon(std::string_view mapIcon, bool isCircle) const {
    return engine::Resources::Load<engine::Sprite>(
        std::string(isCircle ? "MapCircleIcon/" : "MapRectangleIcon/") + std::string(mapIcon));
}
// The icon getters by item reuse itemModel as the file name, so renaming an item's model means
// renaming its icons in the icon folders as well.
engine::SpritePtr GameData::GetRefitBikeIconById(int itemId) {
    return LoadFor<engine::Sprite>(GetItemById(itemId), "RefitSkinIcon/", &ItemEntity::itemModel);
}
engine::SpritePtr GameData::GetActivityIconById(int itemId, bool big) {
    return LoadFor<engine::Sprite>(GetItemById(itemId), "ActivityIcon/", &ItemEntity::itemModel,
                                   big ? "_2" : "_1");
}
engine::SpritePtr GameData::GetBikeRiderIconById(int itemId) {
    return LoadFor<engine::Sprite>(GetItemById(itemId), "SkinIcon/", &ItemEntity::itemModel);
}
engine::SpritePtr GameData::GetSpinItemIconById(int itemID) {
    return LoadFor<engine::Sprite>(GetItemById(itemID), "SpinIcon/", &ItemEntity::itemModel);
}
engine::SpritePtr GameData::GetGoldIcon() const {
    return engine::Resources::Load<engine::Sprite>("icon/icon_coin");
}
engine::SpritePtr GameData::GetDiamondIcon() const {
    return engine::Resources::Load<engine::Sprite>("icon/icon_diamond");
}

// ---------------------------------------------------------------- random picks for AI riders

namespace {

// One row of the matching ones, drawn from a generator seeded afresh for the pick.
const ItemEntity* DrawItem(const item& table, const std::function<bool(const ItemEntity&)>& matches) {
    // Holds pointers into the table instead of copies, so the drawn row stays valid only as long
    // as the table's entries are not changed.
    std::vector<const ItemEntity*> rows;
    for (const ItemEntity& row : table.Entities)
        if (matches(row)) rows.push_back(&row);
    if (rows.empty()) return nullptr;
    engine::SystemRandom random = engine::Random::NewSeededGenerator();
    return rows[random.Next(0, static_cast<int>(rows.size()))];
}

}  // namespace

int GameData::GetRandomAIMotorLevel() const {
    const GameManager* session = GameManager::instance.get().get();
    const int offset = session ? session->MaxOffsetOfAIBikeLevel : 0;
    engine::SystemRandom random = engine::Random::NewSeededGenerator();
    // The upper bound is exclusive, hence the + 1: level 5 with an offset of 2 draws from 3 to 7.
    const int level = random.Next(CurrentBikeLevel - offset, CurrentBikeLevel + offset + 1);
    // Draws outside the table are pulled to its nearest end, which makes the end levels likelier:
    // level 1 with an offset of 2 draws -1 to 3, and three of those five values become 1. The
    // inner max keeps the upper limit at 1 or more when the table is empty, since std::clamp needs
    // its limits in order.
    return std::clamp(level, 1, std::max(1, getBikeLevelCount()));
}

// Returns an item id, not a model; 0 means that there is no rider row. A positive AISkinID
// replaces the draw. Calls draw independently, so a caller that needs the same rider twice must
// keep the id.
int GameData::GetRiderStaticModelRandom() const {
    if (AISkinID > 0) return AISkinID;
    const ItemEntity* rider =
        DrawItem(ItemDataBase, [](const ItemEntity& row) { return row.itemType == "rider"; });
    return rider ? rider->itemID : 0;
}

engine::TemplatePtr GameData::GetRiderModelRandom() {
    if (AISkinID > 0) return GetBikeRiderModelById(AISkinID);
    // Blocked riders are left out of this draw, whereas GetRiderStaticModelRandom draws from them
    // too. A fixed AISkinID skips the test.
    const ItemEntity* rider =
        DrawItem(ItemDataBase, [](const ItemEntity& row) { return row.itemType == "rider" && !row.block; });
    return rider ? GetBikeRiderModelById(rider->itemID) : nullptr;
}

engine::TemplatePtr GameData::GetBikeModelRandom() {
    const ItemEntity* bike =
        DrawItem(ItemDataBase, [](const ItemEntity& row) { return row.itemType == "bike"; });
    return bike ? GetBikeRiderModelById(bike->itemID) : nullptr;
}

// ---------------------------------------------------------------- after a race

bool GameData::IsUnlockItemOrSpinLevel(int levelID) const {
    const GameManager* session = GameManager::instance.get().get();
    return (session && session->IsUnlockItemLevel(levelID)) || LevelSpin.count(levelID) > 0;
}

void GameData::UnlockItem() {
    // The unlock follows the level of the race record, not CurrentLevel.
    const CompetitionRecord* record = CurrentRecord();
    if (!record) return;
    const LevelEntity* level = GetLevelById(record->level);
    if (!level) {
        engine::Debug::LogWarning("UnlockItem: no Level row for level " + std::to_string(record->level));
        return;
    }
    const int itemID = level->unlockItemID;
    if (itemID == 0) return;
    const ItemEntity* row = GetItemById(itemID);
    if (!row) {
        engine::Debug::LogWarning("UnlockItem: level " + std::to_string(level->id) + " unlocks item " +
                                  std::to_string(itemID) + ", which has no item row");
        return;
    }
    ItemManager* items = ItemManager::instance.get().get();
    if (!items) {
        engine::Debug::LogError("UnlockItem: no ItemManager; item " + std::to_string(itemID) +
                                " stays locked");
        return;
    }
    // Copied before the item manager is called, so the comparison and the event below do not
    // depend on the row afterwards.
    const std::string itemName = row->itemName;
    // Every unlocked item is passed on with a count of 0; only "Magnet" gets a second call with a
    // count of 1, and only that gift is reported as obtained.
    items->AddItem(itemID, 0);
    if (itemName == "Magnet") {
        items->AddItem(itemID, 1);
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->ItemsObtainEvent("结算", "关卡结算_道具解锁", "free", "0", itemID, itemName, 1);
    }
    FEventSDK::LogEvent("unlockedInGameItem", "itemID", itemID);
}

const ItemEntity* GameData::DrawRandomLevelProgressSkin() {
    // Skins already owned, or without an item row, are left out before the draw, so the pick needs
    // no retry. An itemID listed twice in the table enters twice and is twice as likely.
    std::vector<int> candidates;
    for (const LevelProgressRewardRandomDataEntity& row : levelProgressRewardRandomData.Entities)
        if (!MyExtensions::Contains(HaveSkinList, row.itemID) && ItemDataBase.FindById(row.itemID))
            candidates.push_back(row.itemID);
    if (candidates.empty()) return nullptr;
    return GetItemById(candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]);
}

void GameData::TryIfCanGetFreeLevelReward() {
    const CompetitionRecord* record = CurrentRecord();
    // firstProgressRewardLevel is set by InitLevelProgressRewardDict, which must have run before.
    // That loop walks the table backwards and overwrites the value, so the earliest rewarded row
    // after the first one remains.
    if (!record || firstProgressRewardLevel != record->level || isFirstGetLevelProgressBox != 1) return;
    // The flag is cleared and stored before anything is granted, so a repeated call cannot give
    // the skin twice. The exits below leave it cleared.
    isFirstGetLevelProgressBox = 0;
    WriteStored("isFirstGetLevelProgressBox");

    auto reward = LevelProgressRewardDict.find(record->level);
    if (reward == LevelProgressRewardDict.end()) {
        engine::Debug::LogWarning("TryIfCanGetFreeLevelReward: level " + std::to_string(record->level) +
                                  " ends no level-progress run");
        return;
    }
    int skinID = reward->second.itemID;
    if (skinID == -1) {
        // A random run: the skin is drawn now, and the run's reward becomes that skin, so that the
        // reward page offers the very skin that was given.
        const ItemEntity* drawn = DrawRandomLevelProgressSkin();
        if (!drawn) return;  // every random skin is owned; the reward page gives gold instead
        skinID = drawn->itemID;
        // Changes the entry of this level only: the other levels of the run keep -1. The change
        // lives in the dictionary and not in the level table, so InitLevelProgressRewardDict would
        // bring -1 back.
        reward->second.itemID = skinID;
    }
    if (!ItemDataBase.FindById(skinID)) {
        engine::Debug::LogWarning("TryIfCanGetFreeLevelReward: the reward " + std::to_string(skinID) +
                                  " of level " + std::to_string(record->level) + " has no item row");
        return;
    }
    if (ItemManager* items = ItemManager::instance.get().get())
        items->addSkin(skinID);
    else
        engine::Debug::LogError("TryIfCanGetFreeLevelReward: no ItemManager; skin " + std::to_string(skinID) +
                                " is not given");
}

bool GameData::IsLevelhasOtherRewardAD(int level) const {
    // 0 stands for the current level.
    if (level == 0) level = CurrentLevel;
    const LevelEntity* row = GetLevelById(level);
    // Any value but 0 counts, including the -1 of a random run. The lottery is asked only when the
    // level row offers nothing.
    if (row && row->progressRewardSkinID != 0) return true;
    const LotterySystem* lottery = LotterySystem::Instance.get().get();
    return lottery && lottery->IsLevelhasReward(level);
}

// ---------------------------------------------------------------- battle pass

void GameData::addBattlePassExp(int exp) {
    BattlePass_CurrentLevelExp += exp;
    setBattlePassCurrentLevelExp();
    if (UIManager* ui = UIManager::m_Instance.get().get()) {
        const PlayerController* player = PlayerController::instance.get().get();
        // Without a player, or without its LevelUpPS, the effect is still requested, with a null
        // starting point.
        engine::Transform* from = player && player->LevelUpPS ? player->LevelUpPS->transform() : nullptr;
        ui->CreateTrophyEffect(from, ui->battlePassProcess.get());
    }
    // The method is called by its name as text, so renaming RefreshBattlePassProcess means
    // changing this string too. The refresh is scheduled even when no UI was found above.
    Invoke("RefreshBattlePassProcess", 1.0f);
}

void GameData::RefreshBattlePassProcess() {
    // The UI is looked up again because this runs after a delay, during which the one seen by
    // addBattlePassExp may have gone.
    const UIManager* ui = UIManager::m_Instance.get().get();
    if (ui && ui->battlePassProcess) ui->battlePassProcess->gameObject()->SendMessage("RefreshUI");
}

float GameData::CurrentCoinEffect() const {
    const LevelUpEntity* row = GetLevelUpById(CurrentCoinBonusLevel);
    // Without an upgrade row the effect is 1, unlike GetMaxSpeed, which falls back to 0.
    return row ? row->coinEffect : 1.0f;
}

// Reads opposite to its name: true means that the advance track is open, and IsUnclaimedBPAward
// relies on that. A negative level marks a pass whose advance is not bought.
bool GameData::BattlePassAdvanceIslock() const { return BattlePass_CurrentAwardAdvancedLevel >= 0; }

bool GameData::IsUnclaimedBPAward() const {
    // A prop award waits until the player has unlocked the prop; an award without an item row is
    // never claimable.
    auto claimable = [this](int itemID) {
        const ItemEntity* row = ItemDataBase.FindById(itemID);
        return row && (DeriveItemSort(*row) != itemSort::prop || HaveCarports.ContainsKey(itemID));
    };
    const int reached = BattlePass_CurrentLevel;
    const int levels = static_cast<int>(battlePass.size());
    // Levels are looked up by number from 1, and the presence of a key in an award state marks a
    // claim, whatever its value. With 10 rows and level 12 reached, rows 1 to 10 are checked here;
    // the last line then compares "receivedLevel", 10 by default, with 12 and reports an award
    // until it reaches 12.
    for (int k = 1; k <= std::min(reached, levels); ++k) {
        const battlePassEntity* row = GetBattlePassEntityByLevel(k);
        if (!row) continue;
        if (!BattlePassNormalAwardState.ContainsKey(k) && claimable(row->normal)) return true;
        // The advance track pays only once the advance is bought.
        if (BattlePassAdvanceIslock() && !BattlePassSuperAwardState.ContainsKey(k) && claimable(row->super))
            return true;
    }
    // Beyond the table's last level every level pays diamonds; the page counts them from the
    // table's last level when nothing was received yet.
    return reached > levels && platform::PlayerPrefs::GetInt("receivedLevel", levels) < reached;
}

}  // namespace zandrove
