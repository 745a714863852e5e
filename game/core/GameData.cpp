/*
 * Runs the life of the player's record: waking claims the instance and loads, starting begins the
 * repeating save, and each frame polls the keys. Saving is driven by the field table of
 * GameDataFields: the periodic save walks the rows flagged for it, while the one-key setters look
 * up a single row and write it at once. Whether a full save may run depends on the race state
 * together with three flags, resultPending, IsSaveData and isSaveData, the last two differing only
 * in the case of one letter.
 */
#include "game/core/GameData.h"

#include <algorithm>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/ui/LocalizationService.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDataFields.h"
#include "game/core/LoadingManager.h"
#include "game/core/StoredState.h"
#include "game/core/Utility.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/race/PlayerController.h"
#include "game/services/CxInterface.h"
#include "platform/archive/TableArchive.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using platform::PlayerPrefs;

engine::WorldStatic<engine::Ref<GameData>> GameData::m_Instance;
engine::WorldStatic<std::shared_ptr<platform::TableArchive>> GameData::AssetBundleData;

namespace {
constexpr float kSaveInterval = 2.0f;
}

// ---------------------------------------------------------------- lifecycle

void GameData::Awake() {
    engine::TakeNewestInstance(m_Instance, this);
    IsOpenGM = CxInterface::IsOpenGM();
    InitPlayerData();
    InitLevelProgressRewardDict();
    playerFailedTimes = 0;
    playerSingleGameMaxSpeed = 0.0f;
    AISkinID = 0;
    UnlockItemList.clear();
    // The EventManager has to exist by now, as this subscription is not tried again later in the
    // component's life.
    if (EventManager* events = EventManager::Instance.get().get())
        events->CompleteGame.AddListener(this, &GameData::AIConfigChange);
}

void GameData::Start() {
    // The method is invoked by name, so SaveData must stay in the ZANDROVE_METHODS list of the
    // header; OnDeleteAll cancels it by the same string.
    InvokeRepeating("SaveData", 0.0f, kSaveInterval);
    CurrentLanguage = world().Get<engine::LocalizationService>().terms().CurrentLanguage();

    // With the second festival page switched off, the festival row without an item becomes a row of
    // type 3 for this run.
    GameConfig* config = GameConfig::instance.get().get();
    // Changes the table in memory only, and only its first row with itemId 0; a table of fewer
    // than three rows is left as it is.
    if (config && config->节日活动页面2开关 == 0 && FestivaIActivity.size() >= 3) {
        for (FestivaIActivityEntity& row : FestivaIActivity.Entities) {
            if (row.itemId != 0) continue;
            row.type = 3;
            break;
        }
    }
}

void GameData::Update() { PollKeys(); }

void GameData::OnApplicationFocus(bool focused) {
    // The lower-case isSaveData is the permission that OnDeleteAll withdraws. SaveData still
    // applies its own checks, so losing focus in the middle of a race stores nothing unless
    // IsSaveData asks for it.
    if (!focused && isSaveData) SaveData();
}

// ---------------------------------------------------------------- save

void GameData::SaveData() {
    // Between a finish and its settling the race would be stored by halves: the kill of the app
    // there loses the race whole, as in the ride.
    if (resultPending) return;
    const GameManager* session = GameManager::instance.get().get();
    // Without a GameManager no race can be playing, so the save goes on.
    if (!IsSaveData && session && session->gameState == GameState::playing) return;

    char digits[24];
    // Stamped before the loop, so a row that stores lastOverTime writes the time of this save and
    // not of the previous one.
    lastOverTime.assign(StoredState::EncodeTicks(world().clock().LocalTicks(), digits));
    for (const StoredField& field : GameDataFields::All())
        if (field.periodicSave) field.Write(*this);
    // The loading scene made the id; a world without one (a tool, a test) leaves a stored id alone.
    if (!LoadingManager::userId.get().empty()) PlayerPrefs::SetString("userId", LoadingManager::userId.get());
    // Cleared only past both early returns: a request made while resultPending is set survives
    // until a save really runs.
    IsSaveData = false;
    // WriteStored does not call Save itself, so this also flushes what the one-key setters changed
    // since the last save.
    PlayerPrefs::Save();
}

void GameData::OnDeleteAll() {
    // Both ways into a save are closed before the wipe. Otherwise the next tick, or the focus loss
    // while quitting, would write the fields still in memory back into the emptied store.
    CancelInvoke("SaveData");
    isSaveData = false;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();

    const std::string& folder = Utility::persistentDataPath.get();
    if (!folder.empty()) {
        auto cached = platform::DataFolder::Join(folder, kCachedArchiveName);
        if (cached && platform::FileSystem::Exists(cached.value)) {
            // A failed delete is only logged; the keys are already gone and the quit follows
            // either way.
            if (auto deleted = platform::FileSystem::Delete(cached.value); !deleted)
                engine::Debug::LogError("GameData: cannot delete the cached table archive " +
                                        cached.value.string() + " (" + deleted.error + ")");
        }
    }
    world().Quit();
}

// An unknown key writes nothing. The setters below ignore the result, so for them a mistyped key
// shows up only in the log.
bool GameData::WriteStored(std::string_view key) const {
    const StoredField* field = GameDataFields::Find(key);
    if (!field) {
        engine::Debug::LogError("GameData: no stored field is declared for the key \"" + std::string(key) +
                                "\"");
        return false;
    }
    field->Write(*this);
    return true;
}

// False has two causes: an undeclared key, which is logged, and a declared key absent from the
// store, which is not logged here.
bool GameData::ReadStored(std::string_view key) {
    const StoredField* field = GameDataFields::Find(key);
    if (!field) {
        engine::Debug::LogError("GameData: no stored field is declared for the key \"" + std::string(key) +
                                "\"");
        return false;
    }
    return field->Read(*this, world().clock());
}

// ---------------------------------------------------------------- one-key setters

void GameData::SetRainbowOccured() {
    WriteStored("rainbowOccured");
    WriteStored("rainbowOccuredFree");
}
// This setter and the one-line ones after it store the field as it stands, so assign first:
// CurrentLevel = 8, then SetCurrentLevel(), stores 8.
void GameData::SetCurrentLevel() { WriteStored("CurrentLevel"); }
void GameData::setCurrentMapWinCount() { WriteStored("CurrentMapWinCount"); }
void GameData::setCurrentStageLevel() { WriteStored("CurrentStageLevel"); }
void GameData::setBattlePassCurrentLevel() { WriteStored("BattlePass_CurrentLevel"); }
void GameData::setBattlePassCurrentLevelExp() { WriteStored("BattlePass_CurrentLevelExp"); }
void GameData::setBattlePassCurrentAwardAdvancedLevel() {
    WriteStored("BattlePass_CurrentAwardAdvancedLevel");
}
void GameData::setNewPlayerDiscountDuration() { WriteStored("newPlayerDiscountDuration"); }
void GameData::setInterstitalShowTimes() { WriteStored("interstitalShowTimes"); }
void GameData::setPassLevelCount() { WriteStored("passLevelCount"); }
void GameData::setIsLowerPlayerForLimitReward() { WriteStored("isLowerPlayerForLimitReward"); }
void GameData::setVibrateSwitch() { WriteStored("VibrateSwitch"); }
void GameData::setIsBuyNoAdDiscount() { WriteStored("isBuyNoAdDiscount"); }
void GameData::setGetVipDiamondRewardTime() { WriteStored("GetVipDiamondRewardTime"); }

void GameData::BattlePassAdvanceUnlock() {
    // The guard keeps a repeated call from dropping a higher value, say 5, back to 0.
    if (BattlePass_CurrentAwardAdvancedLevel >= 0) return;
    BattlePass_CurrentAwardAdvancedLevel = 0;
    setBattlePassCurrentAwardAdvancedLevel();
}

void GameData::setBeforeLimitRewardTime() {
    beforeLimitRewardTime = NowTicksText();
    WriteStored("beforeLimitRewardTime");
}

void GameData::setIDFAPageLastShowTime() {
    // Seconds as decimal text, unlike beforeLimitRewardTime above, which holds ticks text; the two
    // cannot be compared directly.
    IDFAPageLastShowTime = std::to_string(Utility::GetNowTime());
    WriteStored("IDFAPageLastShowTime");
}

void GameData::setIDFAPageShowTimes() {
    // Counts by itself, so callers must not raise the field first: 2 becomes 3 and 3 is stored.
    ++IDFAPageShowTimes;
    WriteStored("IDFAPageShowTimes");
}

// A missing key reads as 0, so the first SetPlayTimesAdd stores 1. The key is spelled differently
// from the method; changing it would restart existing counts.
int GameData::GetPlayTimes() { return PlayerPrefs::GetInt("playerTimes", 0); }
void GameData::SetPlayTimesAdd() { PlayerPrefs::SetInt("playerTimes", GetPlayTimes() + 1); }
int GameData::GetClickChestTimes() { return PlayerPrefs::GetInt("ClickChestTimes", 0); }
void GameData::SetClickChestTimes() { PlayerPrefs::SetInt("ClickChestTimes", GetClickChestTimes() + 1); }

// ---------------------------------------------------------------- helpers

int GameData::DefaultBikeId() const {
    if (bikeLevel.empty()) {
        engine::Debug::LogWarning("GameData: the bikeLevel table is empty; the default bike is item 1");
        return 1;
    }
    return bikeLevel.Entities.front().bikeID;
}

// The text changes at local midnight, so a flag stored yesterday no longer equals it today.
std::string GameData::TodayFlagText() const { return "TodayFlag" + world().clock().Today().ToString(); }

std::string GameData::NowTicksText() const { return StoredState::EncodeTicks(world().clock().LocalTicks()); }

// The keyboard shortcuts of test builds, and the Back key.
void GameData::PollKeys() {
    using engine::Input;
    using engine::KeyCode;
    const GameManager* session = GameManager::instance.get().get();
    // Sampled once per call, so O pressed in the frame where Q ends the race still toggles
    // isShowKillUI.
    const bool racing = session && session->gameState == GameState::playing;

    // Wipes the record and quits: a tool of GM builds only, never of a player's phone or keyboard.
    if (IsOpenGM && Input::GetKey(KeyCode::LeftShift) && Input::GetKey(KeyCode::D) &&
        (Input::GetKeyDown(KeyCode::LeftShift) || Input::GetKeyDown(KeyCode::D))) {
        // Fires once per chord, since one of the two keys must have gone down in this very frame.
        // The return skips the other shortcuts while the app quits.
        OnDeleteAll();
        return;
    }
    // Q ends a running race as not completed and goes back to the menu. Held, it acts once: the
    // state is pause after the first frame.
    if (racing && Input::GetKey(KeyCode::Q)) {
        GameManager* race = GameManager::instance.get().get();
        // Leaves the playing state before the event goes out, so listeners no longer see a running
        // race.
        race->gameState = GameState::pause;
        race->CompeRecord->isCompleted = false;
        // The record is filled in before Invoke because listeners such as AIConfigChange receive
        // this same object by reference.
        race->CompeRecord->playerRank = race->PlayerRank;
        race->isInUseTools = race->isInUseToolsStraight = false;
        if (EventManager* events = EventManager::Instance.get().get()) {
            events->CompleteGame.Invoke(*race->CompeRecord);
            if (UIManager* hub = UIManager::m_Instance.get().get()) hub->ReturnMainUI();
            events->UIClicked.Invoke(UIClickType::closeOption);
        }
    }
    // Needs a fresh press: tested while held, the flag would flip every frame.
    if (racing && Input::GetKeyDown(KeyCode::O)) isShowKillUI = !isShowKillUI;
    // A gives the start N2O once per press: held, it would refill the fuel every frame and the
    // dash would never burn down.
    if (Input::GetKeyDown(KeyCode::A)) {
        if (PlayerController* player = PlayerController::instance.get().get()) player->SetStartN2O();
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Sent in any state, racing or not; what Back does is up to the listeners.
        if (EventManager* events = EventManager::Instance.get().get()) events->KeyEscapeClicked.Invoke();
    }
}

}  // namespace zandrove
