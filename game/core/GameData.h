#pragma once
// The player's state and the configuration tables, in one component of the main scene. Every
// subsystem reads and writes these fields directly. On creation the component binds the tables
// (from the accepted archive where it carries them), reads the stored record, migrates older
// records and equips a new player; it writes most of the record back every 2 s outside races and
// when the app loses focus.
//
// Every stored field is declared once, with its key, its text form and its load and save rules, in
// GameDataFields.cpp; the load, the periodic save and the one-key setters are all driven from there.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Color.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Sprite.h"
#include "game/core/StoredState.h"
#include "game/core/tables/ConfigTables.h"

namespace platform {
class TableArchive;
}

namespace zandrove {

class CompetitionRecord;

// What the load found in the store, and so what it does to it.
enum class StoredRecordKind {
    NewPlayer,             // nothing stored yet, or the tutorial is still pending
    Current,               // a record of the current format and version
    Unversioned,           // current format, written before records carried their version
    OlderFormat,           // the format before the current one, not yet migrated
    AwaitingCompensation,  // migrated from the older format; the compensation notice is still due
};

class GameData : public engine::Behaviour {
    ZANDROVE_METHODS(GameData, ZMETHOD(GameData, SaveData), ZMETHOD(GameData, RefreshBattlePassProcess))

  public:
    // ---------------------------------------------------------------- statics
    static engine::WorldStatic<engine::Ref<GameData>> m_Instance;
    static GameData* Instance() { return m_Instance.get().get(); }

    // The configuration archive the loading scene accepted, or none.
    static engine::WorldStatic<std::shared_ptr<platform::TableArchive>> AssetBundleData;

    static constexpr int goldID = 1000;
    static constexpr int diamondID = 1001;

    // Stored keys of the record's bookkeeping.
    static constexpr std::string_view kIsDeleteAllKey = "isDeleteAll";
    static constexpr std::string_view kUserVersionNumberKey = "UserVersionNumber";
    // Marks an older-format record as migrated, so the migration never runs twice; "isDeleteAll"
    // stays absent until the compensation notice is taken.
    static constexpr std::string_view kOlderFormatMigratedKey = "OlderFormatMigrated";
    static constexpr std::string_view kCachedArchiveName = "ABData/tablebundle";

    // ---------------------------------------------------------------- lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // ---------------------------------------------------------------- load
    // The packaged tables the scene hands over; without them the packaged folder is read.
    std::shared_ptr<const ConfigTables> packagedTables;

    // The whole load of the stored player state (tables, A/B override, migrations, keys).
    void InitPlayerData();
    // The new player's equipment.
    void DefaultValue();
    void InitLevelProgressRewardDict();
    // The A/B override of `basics` from the stored "abTest".
    void setBasicValue();
    StoredRecordKind DecideRecordKind() const;

    // ---------------------------------------------------------------- save
    // The periodic save; quiet while a race plays unless IsSaveData asks for one save.
    void SaveData();
    // Stops saving, deletes every stored key and the cached archive, and quits.
    void OnDeleteAll();

    // Writes one declared stored field (by its key, or the id key of a map) from its field at once.
    // Other subsystems use it for the keys they own ("refitIdStr", "IsTrySuiSkin" ...).
    bool WriteStored(std::string_view key) const;
    // Reads one declared stored field when its key is present; false when absent.
    bool ReadStored(std::string_view key);

    // One-key setters.
    void SetRainbowOccured();
    void SetCurrentLevel();
    void setCurrentMapWinCount();
    void setCurrentStageLevel();
    void setBattlePassCurrentLevel();
    void setBattlePassCurrentLevelExp();
    void setBattlePassCurrentAwardAdvancedLevel();
    void setNewPlayerDiscountDuration();
    void setInterstitalShowTimes();
    void setPassLevelCount();
    void setIsLowerPlayerForLimitReward();
    void setVibrateSwitch();
    void setBeforeLimitRewardTime();
    void setIDFAPageLastShowTime();
    void setIDFAPageShowTimes();
    void setIsBuyNoAdDiscount();
    // Stores the instant of the last daily VIP diamond claim.
    void setGetVipDiamondRewardTime();

    // Counters kept only in the store.
    static int GetPlayTimes();
    static void SetPlayTimesAdd();
    static int GetClickChestTimes();
    static void SetClickChestTimes();

    // The default equipment: the first `bikeLevel` row's bike, rider 11, mark 200, turbo 300,
    // action 400.
    int DefaultBikeId() const;
    static constexpr int kDefaultRiderId = 11;
    static constexpr int kDefaultMarkId = 200;
    static constexpr int kDefaultTurboId = 300;
    static constexpr int kDefaultActionId = 400;

    // The day text the daily flags compare: "TodayFlag" followed by today's local date.
    std::string TodayFlagText() const;
    // The current local clock as ticks text.
    std::string NowTicksText() const;

    // ---------------------------------------------------------------- row lookups
    // Each walks its table in order and gives the first matching row, or null.
    const BasicsEntity* GetBasicsByKey(std::string_view key) const;
    // Also derives the row's `itemSort` from its type and name, every time.
    ItemEntity* GetItemById(int id);
    const ItemEntity* GetItemByType(std::string_view type) const;
    const StageEntity* GetStageById(int mapId) const;
    const bikeLevelEntity* GetbikeLevelById(int level) const;
    const bikeLevelEntity* GetbikeLevelByBikeID(int bikeID) const;
    const LevelUpEntity* GetLevelUpById(int level) const;
    const LevelEntity* GetLevelById(int levelID) const;
    const LevelEntity* GetCurrentLevelData() const;
    const LevelEntity* GetNextLevelData() const;
    const GachaponEntity* GetGachaponByItemID(int itemID) const;
    const TrySkinEntity* GetTrySkinByItemID(int itemID) const;
    const RefitEntity* GetRefitByBikeId(int BikeId, int RefitStage) const;
    const ActivityEntity* GetActivityById(int id) const;
    const mapEntity* GetMapFragment(int ID) const;
    const battlePassEntity* GetBattlePassEntityByLevel(int Level) const;

    // ---------------------------------------------------------------- counts and derived values
    int getBikeLevelCount() const;
    bool isCurrentBikeLevelMax() const;
    int GetCurrentMapLevelCount() const;
    // The map theme of the current level: its `mapID` modulo the tuning's `levelCount` (0: as is).
    int getCurrentLevelByCountLevel() const;
    int GetPlayerCurrentMapCount() const;
    int GetRefitProgress(int BikeId) const;
    int GetSkinProgress(int itemID) const;
    bool IsUseTrySkin(int skinId) const;
    // The refit row of `BikeId` turned into the bike in use (0: the equipped bike); null while refits
    // are switched off.
    const RefitEntity* IsUseRefitBike(int BikeId, int CurrUseBikeId = 0) const;
    int GetCurSetIDOfBikeRider() const;
    int GetCurSetIDOfTurboMark() const;
    // The coin bonus of the current coin-bonus level (1 without its row).
    float CurrentCoinEffect() const;
    // The top speed in km/h the upgrade panels show.
    float GetMaxSpeed() const;
    bool IsSecondFestivalActivity() const;
    void SetLanguage();
    std::string GetQualityColorHexRGB(int qualityIndex) const;
    std::string GetQualityColorHexRGBA(int qualityIndex) const;
    std::string GetQualityColorForLimitedReward(int qualityIndex) const;

    // ---------------------------------------------------------------- models and icons by item
    // Loaded by resource path from the item's row; null for an id without a row.
    engine::TemplatePtr GetBikeRiderModelById(int itemId);
    engine::TemplatePtr GetRiderStaticModelById(int itemId);
    engine::TemplatePtr GetTyreModelById(int itemId);
    // Null without loading when the item names no weapon model.
    engine::TemplatePtr GetWeaponById(int itemId);
    engine::TemplatePtr GetTurboModelById(int itemId);
    engine::TemplatePtr GetTurboModelNormalById(int itemId);
    engine::TemplatePtr GetTurboModelForeverById(int itemId);
    engine::TemplatePtr GetMotorGOByLevel(int level);
    engine::SpritePtr GetStageIconById(int mapId, bool isCircle) const;
    engine::SpritePtr GetMapIcon(std::string_view mapIcon, bool isCircle) const;
    engine::SpritePtr GetRefitBikeIconById(int itemId);
    engine::SpritePtr GetActivityIconById(int itemId, bool big);
    engine::SpritePtr GetBikeRiderIconById(int itemId);
    engine::SpritePtr GetSpinItemIconById(int itemID);
    engine::SpritePtr GetGoldIcon() const;
    engine::SpritePtr GetDiamondIcon() const;

    // ---------------------------------------------------------------- random picks for AI riders
    // The player's bike level spread by the session's offset, kept within the bike levels.
    int GetRandomAIMotorLevel() const;
    // `AISkinID` when set, else a random rider's item id (0 when the table has no rider).
    int GetRiderStaticModelRandom() const;
    engine::TemplatePtr GetRiderModelRandom();
    engine::TemplatePtr GetBikeModelRandom();

    // ---------------------------------------------------------------- after a race
    bool IsUnlockItemOrSpinLevel(int levelID) const;
    // Unlocks the prop of the race's level (a magnet is given once at the same time).
    void UnlockItem();
    // The first level that ends a level-progress run gives its skin once for free.
    void TryIfCanGetFreeLevelReward();
    // One of the random level-progress skins the player does not own yet, drawn uniformly; null
    // when none with an item row is left.
    const ItemEntity* DrawRandomLevelProgressSkin();
    // 0 means the current level.
    bool IsLevelhasOtherRewardAD(int level = 0) const;

    // ---------------------------------------------------------------- battle pass
    void addBattlePassExp(int exp);
    // Refreshes the main screen's battle-pass bar; called by name after experience was added.
    void RefreshBattlePassProcess();
    // A reached level has a claimable award, or levels beyond the table wait for their diamonds.
    bool IsUnclaimedBPAward() const;
    // The advance is bought (despite the name).
    bool BattlePassAdvanceIslock() const;
    // The advance bought: from -1 to 0, stored; nothing when it is unlocked already.
    void BattlePassAdvanceUnlock();

    // ---------------------------------------------------------------- adaptive AI and bonuses
    // CompleteGame listener: the easing flags follow the results of completed races.
    void AIConfigChange(CompetitionRecord& record);
    // Recomputes `curSuitAdd` from everything worn: the refit stage of the bike and the suit the
    // pieces form.
    void SetRefitAddAttribute();
    // The same recompute, and the bookkeeping of suits worn for the first time.
    void ResetSuitAdd();
    // The suit the worn rider, turbo and mark form; null when none.
    const SuitDataEntity* GetWornSuit() const;

    // ---------------------------------------------------------------- tables
    LuckyboxReward LuckyBoxDataBase;
    KeysReward KeysRewardDataBase;
    zandrove::map mapConfig;
    stage StageDataBase;
    Level LevelDataBase;
    item ItemDataBase;
    zandrove::Activity Activity;
    zandrove::FestivaIActivity FestivaIActivity;
    basics BasicsDataBase;
    zandrove::AIConfig AIConfig;
    SignData SignDataBase;
    QuestData QuestDataBase;
    QuestRewardBox QuestRewardBoxBase;
    Suit SuitDataBase;
    zandrove::Refit Refit;
    zandrove::SuitActivity SuitActivity;
    TimeLimitedActivity TimeLimitedActivityBase;
    zandrove::LevelUp LevelUp;
    zandrove::bikeLevel bikeLevel;
    zandrove::AILevel AILevel;
    zandrove::Gachapon Gachapon;
    zandrove::TrySkin TrySkin;
    zandrove::LimitedReward LimitedReward;
    LevelProgressRewardRandomData levelProgressRewardRandomData;
    zandrove::InAppPurchaseGold InAppPurchaseGold;
    zandrove::GettingExp GettingExp;
    zandrove::battlePass battlePass;
    // The archive's "Spin" and "SpinConfig", by name; empty unless the archive carried them.
    using ExcelAssetTable = std::variant<Spin, SpinConfig>;
    std::map<std::string, ExcelAssetTable, std::less<>> ExcelAsset;
    template <class T>
    const T* GetExcelAsset() const {
        auto it = ExcelAsset.find(T::AssetName);
        return it == ExcelAsset.end() ? nullptr : std::get_if<T>(&it->second);
    }

    // Level id to its place in a level-progress reward run.
    std::unordered_map<int, LevelProgressReward> LevelProgressRewardDict;
    int firstProgressRewardLevel = 0;
    // Level id to its spin-wheel row; the spin wheel sets it.
    std::map<int, SpinEntity> LevelSpin;
    // The display colour of each item quality (set in the scene).
    std::vector<engine::Color> QualityColors;
    // The bonus multipliers of what is worn: every kind, 1.0 plus the bonuses that apply.
    std::map<SuitAddType, float> curSuitAdd;

    // ---------------------------------------------------------------- stored: progress and wallet
    int coins = 100;
    int Diamond = 0;
    int keys = 0;
    int CurrentLevel = 1;
    int CurrentStageLevel = 1;
    int CurrentMapWinCount = 0;
    int passLevelCount = 0;
    int GameCompletedTimes = 0;
    int IsRated = 0;
    int isNoviceGuide = 1;
    int hasRainbowTut = 0;
    int rainbowOccured = 0;
    int rainbowOccuredFree = 0;
    int AlbumUnlockLv = 0;
    int LastClearBikeLevel = 1;
    int luckyboxTaken = 0;
    int openChest = 0;
    int InterstitalPushCount = 0;
    int UnlockItemCount = 0;

    // ---------------------------------------------------------------- stored: upgrades
    int CurrentBikeLevel = 1;
    int CurrentSpeedLevel = 1;
    int CurrentVelocityLevel = 1;
    int CurrentCoinBonusLevel = 1;
    int LastUpgradeByADTime = 0;  // Unix seconds; the load makes a missing one "now"
    int AdUpgradeCount = 0;

    // ---------------------------------------------------------------- stored: equipment and trials
    int CurrentUseBikeId = 1;
    int CurrentUseRiderId = 11;
    int CurrentUseMarkId = 0;
    int CurrentUseTurboId = 0;
    int CurrentUseActionId = 0;
    int TryBeforeBikeSkinId = 0;
    int TryBeforeRiderSkinId = 0;
    int TryBeforeMarkSkinId = 0;
    int TryBeforeTurboSkinId = 0;
    int TryBeforeActionSkinId = 0;
    int IsCanCurrentTrySkinId = 0;
    int CurrentTrySkinId = 0;
    int IsTrySuiSkin = 0;
    std::vector<int> HaveSkinList;           // owned skins; ids may repeat
    OrderedIntMap HaveCarports;              // prop id to count held
    OrderedIntMap SkinProgressDictionary;    // skin id to ads watched towards it
    OrderedIntMap RefitProgressDictionary;   // bike id to refit stage reached
    OrderedIntMap FASkinProgressDictionary;  // festival-activity skin progress
    OrderedIntMap SuitActivityPD;            // suit-activity progress
    std::vector<int> UsedSuitID;             // suits worn at least once, in order
    int NewSuitTimes = 0;
    std::string UseCarportRecord;  // prop names ever used at a race start, each + "|"

    // ---------------------------------------------------------------- stored: race start and offers
    int IsStartUseN2O = 0;
    int IsTryRewardUseN2O = 0;
    int ShowStartTryItemCount = 0;
    int tryMenuCount = 0;

    // ---------------------------------------------------------------- stored: first-time flags
    int IsFirstRevive = 0;
    int IsFirstAdRevive = 0;
    int IsFirstResult = 0;
    bool IsHasFirstJumpDead = false;
    int IsShopAmethystBoxGuide = 1;
    int IsShopVipGuide = 1;  // 1 until the shop's VIP guide has run
    int isFirstGetLevelProgressBox = 1;
    int isFirstOpenLimitPage = 1;
    int isFirstPushLimitReward = 1;
    int NewUser = 1;

    // ---------------------------------------------------------------- stored: settings and identity
    int SoundSwitch = 1;
    int MusicSwitch = 1;
    int VibrateSwitch = 1;
    float Sensitivity = 0.5f;
    std::string CurrentLanguage;
    std::string PlayerName;
    int AcceptGetPersonalData = 0;
    std::string IDFAPageLastShowTime = "0";  // decimal Unix seconds
    int IDFAPageShowTimes = 0;

    // ---------------------------------------------------------------- stored: ads and player value
    int AccuLookADTimes = 0;
    int AccuLookADCompletedTimes = 0;
    int ADClickTimes = 0;
    int interstitalShowTimes = 0;
    // 1 once the no-ads offer was pushed after a race.
    int isShowNoADPage = 0;
    int isLowerPlayer = 0;
    int isBuyNoAdDiscount = 0;  // 1 once the remove-ads product was bought
    int isLowerPlayerForLimitReward = 1;
    int newPlayerDiscountDuration = 0;
    bool IsHighValuePlayer = false;
    int UnlookADCompetitionTimes = 0;
    int HighValuePlayerCompetitionTimes = 0;
    int PlayedTotalDuration = 0;

    // ---------------------------------------------------------------- stored: adaptive AI
    int AccuNotGetTopTimes = 0;
    int AccuNotGetTopThreeTimes = 0;
    int AccuGetTopThreeTimes = 0;
    bool EludeAllItem = true;
    bool CloseAITransfer = false;

    // ---------------------------------------------------------------- stored: shop boxes and timers
    int AmethystBoxCount = 2;
    int AmethystBoxRefreshEDate = -1;
    int GoldBoxRefreshEDate = 0;
    int AmethystBoxOpenCount = 0;
    int GoldBoxOpenCount = 0;
    int MysticalBoxIntegral = 0;
    int isCanFreeOpenGold = 0;
    int AmethystBoxGuaranteedNumber = 0;
    int GoldBoxGuaranteedNumber = 0;
    int BuySkinEDate = 0;
    int SuiActivityEDate = 0;
    int DiscountActivityEDate = 0;
    int CoinSiteADGetCount = 0;
    // The last daily VIP diamond claim; the minimum date when none was made.
    engine::DateTime GetVipDiamondRewardTime = engine::DateTime::MinValue();
    int TodayIsGetGift = 0;
    std::string beforeLimitRewardTime;  // ticks text

    // ---------------------------------------------------------------- stored: live operations
    int BattlePass_CurrentLevel = 0;
    int BattlePass_CurrentLevelExp = 0;
    int BattlePass_CurrentAwardAdvancedLevel = -1;
    OrderedIntMap BattlePassNormalAwardState;  // battle-pass level to normal award claimed
    OrderedIntMap BattlePassSuperAwardState;   // battle-pass level to advance award claimed
    int CurrentSignedDays = 0;
    int64_t LastSignTimeTicks = 0;
    int64_t LastSignPopTimeTicks = 0;
    engine::DateTime LastDailyRefreshTime = engine::DateTime::MinValue();
    int FAAutoShow = 1;
    std::string gotRewardOrNotPushInTodayAnnouncementList;
    std::string DActiveTodayFlag;
    std::string VIPWelfareTodayFlag;
    std::string TodayFlag;

    // ---------------------------------------------------------------- stored: bookkeeping
    std::string lastOverTime;  // ticks text of the last save

    // Read by the load, written by nothing; kept for what a record may hold.
    int isOpenNotify = 0;
    int MysticalBoxOpenCount = 0;
    bool IsFirstFailed = true;
    std::string suitPlayerId;

    // ---------------------------------------------------------------- held for other subsystems
    bool isSaveData = true;   // the focus-loss save is allowed; only OnDeleteAll clears it
    bool IsSaveData = false;  // one save even while a race plays; cleared by the save
    // A finished race's tallies are counted and its level not settled yet: saves wait (a one-shot
    // request stays asked), so the store never holds the counts without the level. The settling
    // clears it and saves.
    bool resultPending = false;
    bool IsOpenGM = false;
    bool IsSkipGuide = true;
    bool isShowGameUI = true;
    int interstitalPlayInterval = 0;
    int isTrackingPermissions = 0;
    bool isSAEDCountdown = true;
    bool isUnlockFunction = false;
    int IsOpenFreeTryReward = 0;
    int IsUseShield = 0;
    int IsShowRainbow = 0;
    int IsUseMagnet = 0;
    int IsUseOil = 0;
    bool IsShowADBtn = true;
    bool isCloseAd = false;
    bool ADSwitch = false;
    // The store's purchase test mode (the GM panel's switch): remove-ads and the advance register
    // as consumables so they can be bought again.
    bool isOpenPurchasTest = false;
    bool AlwaysPushLimitReward = false;
    int AISkinID = 0;
    int playerFailedTimes = 0;
    float playerSingleGameMaxSpeed = 0.0f;
    bool isShowKillUI = true;
    int ActiveQuestCompletedCount = 0;
    int ActiveQuestCompletedADCount = 0;
    std::vector<int> UnlockItemList;
    // The festival picture, downloaded once and kept for the rest of the run; never stored.
    engine::SpritePtr ActivitySprite;

  private:
    // The steps of the load, in their order.
    void BindTables();
    void BindArchiveTables(const std::shared_ptr<platform::TableArchive>& archive);
    void MigrateUnversionedRecord();
    void MigrateOlderFormatRecord();
    void StartNewRecord();
    void GiveReturningPlayerDefaultPieces();
    void GrantUnlockItemsOfPassedLevels();
    void ReadStoredFields();
    void ReadEquippedPieces();
    void ReadTutorialState();
    void TakeOffUnfinishedTrials();
    void ResetDailyFlags();
    void RestoreTutorialReplayLevels();

    // Adds a skin unless the player owns it already, counting the stored owned list too.
    void AddOwnedSkinOnce(int skinId, const std::vector<int>& storedOwned);
    std::vector<int> StoredOwnedSkins() const;
    bool Owns(int skinId, const std::vector<int>& storedOwned) const;

    void PollKeys();
};

}  // namespace zandrove
