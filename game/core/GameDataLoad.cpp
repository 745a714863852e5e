// The load of the stored player state, in its order: tables, the A/B override, the record's kind
// and its migration, the stored fields, then the steps that correct what was read.

#include <algorithm>
#include <optional>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/core/GameData.h"
#include "game/core/GameDataFields.h"
#include "game/core/LoadingControl.h"
#include "game/core/MyExtensions.h"
#include "game/core/tables/BasicsOverride.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using platform::PlayerPrefs;

namespace {

constexpr std::string_view kUnlockItemGrantKey = "解锁道具赠送数量";

}  // namespace

void GameData::InitPlayerData() {
    BindTables();
    ItemDataBase.SortByOrder();
    setBasicValue();

    ReadStored("CurrentLevel");
    // A tutorial replay held the level aside; the record is a returning one.
    if (PlayerPrefs::HasKey("tempCurrentLevel")) {
        CurrentLevel = PlayerPrefs::GetInt("tempCurrentLevel", CurrentLevel);
        PlayerPrefs::DeleteKey("tempCurrentLevel");
        PlayerPrefs::SetInt("isNoviceGuide", 0);
    }

    switch (DecideRecordKind()) {
        case StoredRecordKind::NewPlayer:
            StartNewRecord();
            break;
        case StoredRecordKind::Unversioned:
            MigrateUnversionedRecord();
            GiveReturningPlayerDefaultPieces();
            break;
        case StoredRecordKind::OlderFormat:
            MigrateOlderFormatRecord();
            GiveReturningPlayerDefaultPieces();
            break;
        case StoredRecordKind::Current:
        case StoredRecordKind::AwaitingCompensation:
            GiveReturningPlayerDefaultPieces();
            break;
    }

    ReadStoredFields();
    ReadEquippedPieces();
    ReadTutorialState();
    TakeOffUnfinishedTrials();
    ResetDailyFlags();
    RestoreTutorialReplayLevels();
    // The bonuses of what is worn; the second also keeps the worn-suit bookkeeping.
    SetRefitAddAttribute();
    ResetSuitAdd();
}

void GameData::setBasicValue() {
    std::optional<std::string> abTest;
    if (PlayerPrefs::HasKey("abTest")) abTest = PlayerPrefs::GetString("abTest");
    BasicsOverride::Apply(BasicsDataBase, abTest);
}

// ---------------------------------------------------------------- the record's kind and migrations

StoredRecordKind GameData::DecideRecordKind() const {
    const bool returning =
        PlayerPrefs::HasKey("isNoviceGuide") && PlayerPrefs::GetInt("isNoviceGuide", 0) != 1;
    if (!returning) return StoredRecordKind::NewPlayer;
    const bool current = PlayerPrefs::HasKey(kIsDeleteAllKey);
    if (current)
        return PlayerPrefs::HasKey(kUserVersionNumberKey) ? StoredRecordKind::Current
                                                          : StoredRecordKind::Unversioned;
    return PlayerPrefs::HasKey(kOlderFormatMigratedKey) ? StoredRecordKind::AwaitingCompensation
                                                        : StoredRecordKind::OlderFormat;
}

void GameData::StartNewRecord() {
    DefaultValue();
    PlayerPrefs::SetInt(kIsDeleteAllKey, 1);
    PlayerPrefs::SetFloat(kUserVersionNumberKey, LoadingControl::LocalVersionValue.get());
}

// A record from before records carried their version: the garage guide and the props of the levels
// already passed, which such players never got.
void GameData::MigrateUnversionedRecord() {
    const LevelEntity* firstReward =
        LevelDataBase.FindFirst([](const LevelEntity& row) { return row.progressRewardSkinID > 0; });
    if (firstReward && CurrentLevel >= firstReward->id + 1) PlayerPrefs::SetInt("IsCarportGuide", 1);
    GrantUnlockItemsOfPassedLevels();
    if (!HaveCarports.empty()) PlayerPrefs::SetInt("IsItemUseGuide", 1);
    PlayerPrefs::SetFloat(kUserVersionNumberKey, LoadingControl::LocalVersionValue.get());
}

// A record of the older format starts again from what survives: the wallet and the language, and
// beyond the second stage the levels, the upgrades and the passed guides. It runs once; the
// compensation notice stays due (no "isDeleteAll") until its reward is taken.
void GameData::MigrateOlderFormatRecord() {
    // What survives is kept as it was stored; a key that was not there is not written (a missing
    // language must not become an empty one, a missing level not level 0).
    auto storedInt = [](const char* key) -> std::optional<int> {
        return PlayerPrefs::HasKey(key) ? std::optional<int>(PlayerPrefs::GetInt(key, 0)) : std::nullopt;
    };
    const std::pair<const char*, std::optional<int>> wallet[] = {{"coins", storedInt("coins")},
                                                                 {"Diamond", storedInt("Diamond")}};
    const std::pair<const char*, std::optional<int>> upgrades[] = {
        {"CurrentSpeedLevel", storedInt("CurrentSpeedLevel")},
        {"CurrentVelocityLevel", storedInt("CurrentVelocityLevel")},
        {"CurrentCoinBonusLevel", storedInt("CurrentCoinBonusLevel")}};
    const std::optional<std::string> language =
        PlayerPrefs::HasKey("CurrentLanguage")
            ? std::optional<std::string>(PlayerPrefs::GetString("CurrentLanguage"))
            : std::nullopt;
    ReadStored("CurrentStageLevel");

    PlayerPrefs::DeleteAll();
    if (CurrentStageLevel > 2) {
        CurrentLevel = CurrentStageLevel * 10;
        PlayerPrefs::SetInt("GDPR_Accepted", 1);
        PlayerPrefs::SetInt("IsItemUseGuide", 1);
        PlayerPrefs::SetInt("IsCarportGuide", 1);
        IsFirstResult = 2;
        WriteStored("IsFirstResult");
        PlayerPrefs::SetInt("IsFistTryActivate", 1);
        GrantUnlockItemsOfPassedLevels();
        isNoviceGuide = 0;
        WriteStored("isNoviceGuide");
        WriteStored("CurrentLevel");
        for (const auto& [key, value] : upgrades)
            if (value) PlayerPrefs::SetInt(key, *value);
    }
    for (const auto& [key, value] : wallet)
        if (value) PlayerPrefs::SetInt(key, *value);
    if (language) PlayerPrefs::SetString("CurrentLanguage", *language);
    DefaultValue();

    PlayerPrefs::SetInt(kOlderFormatMigratedKey, 1);
    // Migrated at this version: the unlock props granted above are not granted a second time by the
    // version migration once the compensation is taken.
    PlayerPrefs::SetFloat(kUserVersionNumberKey, LoadingControl::LocalVersionValue.get());
}

void GameData::GrantUnlockItemsOfPassedLevels() {
    const BasicsEntity* grant = BasicsDataBase.FindByKey(kUnlockItemGrantKey);
    if (!grant) {
        engine::Debug::LogWarning("GameData: basics has no \"" + std::string(kUnlockItemGrantKey) +
                                  "\"; the props of passed levels are unlocked with a count of 0");
    }
    const int count = grant ? static_cast<int>(grant->value) : 0;
    for (const LevelEntity& row : LevelDataBase.Entities) {
        if (row.id <= CurrentLevel && row.unlockItemID > 0) HaveCarports[row.unlockItemID] += count;
    }
}

// Marks, turbos and actions came after the first records: a returning player without them is given
// the default pieces.
void GameData::GiveReturningPlayerDefaultPieces() {
    const std::vector<int> stored = StoredOwnedSkins();
    if (!Owns(CurrentUseMarkId, stored)) {
        CurrentUseMarkId = kDefaultMarkId;
        CurrentUseActionId = kDefaultActionId;
        AddOwnedSkinOnce(kDefaultMarkId, stored);
        AddOwnedSkinOnce(kDefaultActionId, stored);
    }
    if (!Owns(CurrentUseTurboId, stored)) {
        CurrentUseTurboId = kDefaultTurboId;
        AddOwnedSkinOnce(kDefaultTurboId, stored);
    }
}

void GameData::DefaultValue() {
    const int pieces[] = {DefaultBikeId(), kDefaultRiderId, kDefaultMarkId, kDefaultTurboId,
                          kDefaultActionId};
    CurrentUseBikeId = pieces[0];
    CurrentUseRiderId = pieces[1];
    CurrentUseMarkId = pieces[2];
    CurrentUseTurboId = pieces[3];
    CurrentUseActionId = pieces[4];
    for (int id : pieces) PlayerPrefs::SetInt("item_tips" + std::to_string(id), 1);
    const std::vector<int> stored = StoredOwnedSkins();
    for (int id : pieces) AddOwnedSkinOnce(id, stored);
    for (const char* key : {"CurrentUseBikeId", "CurrentUseRiderId", "CurrentUseMarkId", "CurrentUseTurboId",
                            "CurrentUseActionId"})
        WriteStored(key);
}

std::vector<int> GameData::StoredOwnedSkins() const {
    std::vector<int> owned;
    if (PlayerPrefs::HasKey("haveBikeStr"))
        StoredState::DecodeIntList(PlayerPrefs::GetString("haveBikeStr"), "haveBikeStr", owned);
    return owned;
}

bool GameData::Owns(int skinId, const std::vector<int>& storedOwned) const {
    return MyExtensions::Contains(HaveSkinList, skinId) || MyExtensions::Contains(storedOwned, skinId);
}

// The stored owned list is appended to the list later in the load, so a piece it holds already is
// not added again: the stored list would otherwise grow at every start.
void GameData::AddOwnedSkinOnce(int skinId, const std::vector<int>& storedOwned) {
    if (!Owns(skinId, storedOwned)) HaveSkinList.push_back(skinId);
}

// ---------------------------------------------------------------- the stored fields

void GameData::ReadStoredFields() {
    const engine::VirtualClock& clock = world().clock();
    for (const StoredField& field : GameDataFields::All())
        if (field.load == StoredLoad::Plain) field.Read(*this, clock);
}

void GameData::ReadEquippedPieces() {
    if (ReadStored("CurrentUseBikeId") && !ItemDataBase.FindById(CurrentUseBikeId)) {
        const int fallback = DefaultBikeId();
        engine::Debug::LogWarning("GameData: the stored bike " + std::to_string(CurrentUseBikeId) +
                                  " is no item; equipping the default bike " + std::to_string(fallback));
        CurrentUseBikeId = fallback;
    }
    if (ReadStored("CurrentUseRiderId") && !ItemDataBase.FindById(CurrentUseRiderId)) {
        engine::Debug::LogWarning("GameData: the stored rider " + std::to_string(CurrentUseRiderId) +
                                  " is no item; equipping the default rider");
        CurrentUseRiderId = kDefaultRiderId;
    }
}

void GameData::ReadTutorialState() {
    if (IsOpenGM && IsSkipGuide) {
        isNoviceGuide = 0;
        return;
    }
    isNoviceGuide = 1;
    ReadStored("isNoviceGuide");
}

// A trial piece still worn when the app ended goes back to the piece worn before it; where none was
// recorded the slot takes its default piece rather than staying empty.
void GameData::TakeOffUnfinishedTrials() {
    if (IsCanCurrentTrySkinId != 0 || IsTrySuiSkin != 0) return;
    struct Slot {
        int& equipped;
        int before;
        int fallback;
    };
    const Slot slots[] = {
        {CurrentUseBikeId, TryBeforeBikeSkinId, DefaultBikeId()},
        {CurrentUseRiderId, TryBeforeRiderSkinId, kDefaultRiderId},
        {CurrentUseMarkId, TryBeforeMarkSkinId, kDefaultMarkId},
        {CurrentUseTurboId, TryBeforeTurboSkinId, kDefaultTurboId},
        {CurrentUseActionId, TryBeforeActionSkinId, kDefaultActionId},
    };
    for (const Slot& slot : slots) {
        if (MyExtensions::Contains(HaveSkinList, slot.equipped)) continue;
        slot.equipped = slot.before != 0 ? slot.before : slot.fallback;
    }
}

// A game day starts at 01:00: the first start of a new day from then on clears the daily values.
void GameData::ResetDailyFlags() {
    const std::string today = TodayFlagText();
    if (TodayFlag == today || world().clock().Now().Hour() < 1) return;
    TodayFlag = today;
    TodayIsGetGift = 0;
    FAAutoShow = 1;
    CoinSiteADGetCount = 0;
    for (const char* key : {"TodayFlag", "TodayIsGetGift", "FAAutoShow", "CoinSiteADGetCount"})
        WriteStored(key);
}

// A tutorial replay held the upgrade levels aside; they come back and the keys go.
void GameData::RestoreTutorialReplayLevels() {
    const std::pair<const char*, int GameData::*> held[] = {
        {"tempCurrentBikeLevel", &GameData::CurrentBikeLevel},
        {"tempCurrentSpeedLevel", &GameData::CurrentSpeedLevel},
        {"tempCurrentVelocityLevel", &GameData::CurrentVelocityLevel},
    };
    for (const auto& [key, member] : held) {
        if (!PlayerPrefs::HasKey(key)) continue;
        this->*member = PlayerPrefs::GetInt(key, this->*member);
        PlayerPrefs::DeleteKey(key);
    }
}

// ---------------------------------------------------------------- level-progress rewards

// The levels are cut into runs, each ending at a level with a reward skin (the first level never
// ends one); every level of a run knows its place in it and the run's skin.
void GameData::InitLevelProgressRewardDict() {
    LevelProgressRewardDict.clear();
    const std::vector<LevelEntity>& rows = LevelDataBase.Entities;
    const int n = static_cast<int>(rows.size());
    if (n <= 1) return;
    for (int a = n - 1; a >= 1; --a) {
        if (rows[a].progressRewardSkinID == 0) continue;
        firstProgressRewardLevel = rows[a].id;
        int p = -1;
        for (int q = a - 1; q >= 0; --q) {
            if (rows[q].progressRewardSkinID != 0) {
                p = q;
                break;
            }
        }
        for (int c = 1; c <= a - p; ++c)
            LevelProgressRewardDict[rows[p + c].id] =
                LevelProgressReward{c, a - p, rows[a].progressRewardSkinID};
    }
}

}  // namespace zandrove
