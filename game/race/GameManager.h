#pragma once
// The race session: one object for the whole run (kept across scene loads; a second copy destroys
// itself). It starts a race, ranks the player every frame, pauses it on a crash for the revive
// offer, puts the rider back after a granted revive, ends it at the finish in one of three ways
// (tutorial, reward level, normal level with the rate rule) and lays out the next track between
// races. Beside the race it runs the online-time event, the app's pause handling, the frame-rate
// report, the vibration routines and three small UI animations.
//
//   GameStart -> playing -> MakeMistake -> pause -> (1.5 s) revive offer -> ForRevive -> playing
//   playing -> ArrivalsEnd -> end;  ResetGame keeps the state until the next GameStart.

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/core/MethodTable.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/EventData.h"
#include "game/core/PlayerData.h"
#include "engine/assets/PrefabPool.h"
#include "engine/assets/SpawnPool.h"
#include "game/core/tables/RaceTables.h"
#include "game/race/AI.h"
#include "game/services/AnalyticsValue.h"
#include "game/types/CompetitionRecord.h"
#include "game/types/EnumPopBoxType.h"
#include "game/types/GameState.h"

namespace zandrove {

class GameConfig;

class GameManager : public engine::Behaviour {
    ZANDROVE_METHODS(GameManager, ZMETHOD(GameManager, showReviveUI), ZMETHOD(GameManager, RefreshOnlineEvent),
                     ZMETHOD(GameManager, UIScaleCycle1), ZMETHOD(GameManager, UIScaleCycle2))

  public:
    // The first session created; a second copy destroys itself.
    static inline engine::WorldStatic<engine::Ref<GameManager>> instance;
    // The stored death codes, oldest first, joined by ",".
    static constexpr const char* kDeathQueueKey = "deathQueueData";
    static constexpr size_t kDeathQueueLength = 5;

    // The tuning record and the legacy player record, taken on the first frame.
    GameConfig* gameConfig = nullptr;
    PlayerData playerData;

    GameState gameState = GameState::none;
    // The record of the current race, made with the session and reused for every race.
    std::unique_ptr<CompetitionRecord> CompeRecord = std::make_unique<CompetitionRecord>();
    // The tutorial is being replayed.
    bool isReapeatTutorial = false;
    // The ids of the "repeat" announcements shown since the app started.
    std::vector<int> CurPushAnnouncements;
    // The player's rider; carries the PlayerController.
    engine::Ref<engine::GameObject> player;
    // The double-coin item is on in this race.
    bool useDoubleCoin = false;
    // How far AI bike levels spread around the player's.
    int MaxOffsetOfAIBikeLevel = 3;
    // From the opening of the pre-race item bar until the chosen items are applied; and while the
    // bar is shown.
    bool isInUseTools = false;
    bool isInUseToolsStraight = false;

    // ---------------------------------------------------------------- the finish photo
    // Every AI rider's name and rank display; the field adds them as it makes its riders.
    std::vector<engine::Ref<engine::GameObject>> AIDisplayInfos;
    // Hide or show the AI riders' name tags (around the finish photo).
    void hideAIInfo();
    void showAIInfo();

    // ---------------------------------------------------------------- track
    // The podium of the placed end piece, shown with the results; the track builder hands it over
    // and hides it.
    engine::Ref<engine::GameObject> MedalsPodium;
    // Races played in this run since the interstitial play-count rule last reset it.
    int CurrentPlayTimes = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // ---------------------------------------------------------------- the race
    // The AI riders, leader first after each frame's ranking (placed by the AI field).
    std::vector<engine::Ref<zandrove::AI>> AIList;
    int AIShowNameDis = 5;
    // The player's recent death codes (`stage_result`), oldest first; the revive page stores them.
    std::deque<int> deathQueue;
    // The online-time record.
    std::unique_ptr<EventData> eventData;
    // Where AI riders exploded in this race. Room for a race's explosions is made with the
    // session (two for each rider of a full field), so an explosion mid-race takes no storage.
    static constexpr size_t kExplosionStock = 32;
    std::vector<engine::Vector3> passAwayPos;
    // The end page of tutorial and reward-level races, under the hub.
    engine::Ref<engine::GameObject> TutEnd;
    // The COPPA consent page, made under the hub for a US player who has not consented.
    engine::Template CoppaUI;
    bool isGDPRUser = false;
    // The consent settings page the settings popup opens, and the canvas it goes on.
    engine::Template GDPRUISettingPrefab;
    engine::Ref<engine::Transform> MainCanvas;
    float UnvisibleFrontDistance = 150.0f;
    float UnvisibleBeforeDistance = 5.0f;
    float keepTopTime = 0.0f, keepNotTopTime = 0.0f;
    float AISpeedChangeDelay = 2.0f;
    float AIRandomMoveInterval = 0.5f;
    bool IsNeedResetAIAvatar = false;
    // The progress held aside while the tutorial is replayed.
    int tempCurrentLevel = 0, tempCurrentSpeedLevel = 0, tempCurrentVelocityLevel = 0,
        tempCurrentBikeLevel = 0;
    // Frame-rate measure of the current race: the lowest running average, the running sum and
    // count, and the real time of the last frame.
    float MinFPS = 70.0f;
    float AccFPS = 30.0f;
    float Fcnt = 1.0f;
    float prevTime = 0.0f;

    void GameStart();
    void MakeMistake();
    // The revive offer, by name 1.5 s after every crash.
    void showReviveUI();
    void ForRevive();
    void ResetGame();
    void RepeatTutorial();
    void showRewardLevelEnd();
    void checkAI();
    void hideAI();
    void showAI();
    void SetAllAIState(AIState aiState);
    int CalcRank() const;
    static bool IsTop(int rank) { return rank == 1; }
    bool IsRated() const;
    bool TimingToRate(int completedTimes) const;
    void SetAIRandomKillNumber();
    static int ConvertGameStageToID(int stage, int mapwin) { return stage * 5 + mapwin - 4; }
    // True when the next row belongs to another map, or there is none (the last row ends its map).
    bool IsMapsLastLevel(int levelID) const;
    void DisableAllAIAnimator() {}
    // The player-value counters, on CompleteGame and LookAD.
    void OnCompleteToChangePlayerValue(CompetitionRecord& record);
    void OnLookADToChangePlayerValue();
    bool IsShowTryRewardUI();
    // A new code joins the queue; the oldest go beyond five.
    void PushDeathCode(int code);
    // "3,5" -> 3, 5; reading stops at the first part that is not an integer.
    static std::deque<int> ParseDeathQueue(const std::string& text);
    static std::string FormatDeathQueue(const std::deque<int>& queue);

    // ---------------------------------------------------------------- beside the race
    void RefreshOnlineEvent();
    engine::Routine ReportFPS();
    // The way back to the menu ends the race's report when it still runs.
    void StopReportFPS();
    void ShortVibrationTwoTimes();
    void ShortVibrationFiveTimes();
    engine::Routine VibrationContinue(int times);
    void StartVibration();
    void StopVibration();
    float ContinueVibrateInterval = 0.3f;
    void UIScaleCycle(engine::Transform* ui, float delayTime);
    void UIScaleCycle1();
    void UIScaleCycle2();
    void ScaleUIEffect(engine::Transform* ts, float delayTime);
    void NumScroll(int64_t targetNum, engine::Transform* ts, int64_t startNum);
    engine::Ref<engine::Transform> scaleCycleUI;
    engine::TweenHandle currTweener1;
    engine::TweenHandle currTweener2;

    // ---------------------------------------------------------------- what the screens use
    // The main menu is showing: true from construction, false from each race start until the
    // return to the menu ends.
    bool IsMainPageOpened = true;
    // The shop page exists.
    bool IsShopPageOpened = false;
    // The AI rider name table (rows name, nameCN, countryId).
    std::vector<AINameEntity> AINameList;
    // Where the last name pick stopped; consecutive picks walk forward through the table.
    int aiRandomValue = 0;
    int AIAmount = 15;
    static constexpr int VibrateShortTimeMS = 100;
    // The page-view event of an opened popup: the kind's name + "popBox".
    void LogPopBoxOpened(EnumPopBoxType popBoxType);
    bool HasVibration() const;
    void ShortVibration();
    // An index into AINameList whose names differ from the player's.
    int RandomAIID();

    // ---------------------------------------------------------------- the player's race
    // The player's place in the field, 1 to AIAmount + 1.
    int PlayerRank = 0;
    // Perfect and nice landings that earned a dash in this race.
    int perfectDrop = 0;
    int niceDrop = 0;
    // The last death was by a sky-road explosion.
    bool isDeathByRainBow = false;
    // The track of this race was built with a sky road.
    bool preIsRainBow = false;
    // Seconds of the start-item run.
    int preStartToUseToolsTimes = 5;
    // The running average frame rate of the race (the motion blur needs a fast device).
    float AvgFPS = 30.0f;
    // The magnet pulls the coins in.
    bool useMagnet = false;

    // The magnet on or off, with the player's magnet effect.
    void EnableMagnet(bool s);
    // The magnet for s seconds, counted in the player's frames (60 a second).
    void EnableMagnet(int s);
    // On Apple phones the haptic stands in for the vibration.
    void VibrateInIPhone() const;
    // The finish: the state becomes end, the player rolls over the line, and the tutorial end page,
    // the reward-level end page or the normal results (or the rate prompt) follow.
    void ArrivalsEnd();

    // ---------------------------------------------------------------- the AI field (GameManagerField.cpp)
    // The riders are made once from the pool "spawnAI" and live as long as the session; every race
    // moves and resets them. The catch-up timers above carry over from race to race.
    engine::Ref<engine::SpawnPool> spawnPoolAI;
    std::shared_ptr<engine::PrefabPool> prefabPoolAI;
    engine::TemplatePtr AIPrefab;
    AISort aiSort;

    void InitAIs();
    void ResetAI();
    void SetAILevel();
    void ShowDebugFrame();
    void ResetAIAvatar();
    void ResetAINameMat();
    float SpeedDistaceBetweenAIAndMaxPlayerValue() const;
    void ResetAIPositionAfterUseItem();
    // The player's rank and the catch-up timers (nothing on a reward level).
    void UpdatePlayerRankInfo();
    void AIEventALLSpeedUp();
    void AIEventALLSpeedDown();

    // The `unlockItemType` of the level's row; 0 without a race record or a row.
    int GetLevelUnlockItemType(int levelID) const;
    bool IsUnlockItemLevel(int levelID) const { return GetLevelUnlockItemType(levelID) != 0; }

  private:
    void InitGame();
    void countryCode(const std::string& code);
    void MeasureFrameRate();
    void RankField();
    std::vector<std::pair<float, engine::Ref<AI>>> rankOrder_;  // RankField's, kept for the next frame
    void FinishTutorial();
    void FinishRewardLevel();
    void FinishNormalLevel();
    engine::Routine ScaleUIEffectRoutine(engine::Ref<engine::Transform> ts, float delayTime);
    const EventProperties& FpsRecord(const std::string& id, int num);
    engine::Coroutine fpsReport_;
    EventProperties fpsRecord_;
    bool created_ = false;
};

}  // namespace zandrove
