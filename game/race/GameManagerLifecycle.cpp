// The race session's life: creation, the first frame, the race start, the frame's ranking and
// frame-rate measure, the crash and the revive, the reset between races and the tutorial replay.

#include <algorithm>
#include <cmath>

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/race/AI.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceQueries.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/AdsRewardManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/settings_tools/DebugConfig.h"
#include "game/settings_tools/DebugInfo.h"
#include "game/race/RobotController.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

using engine::Vector3;

// Where a rider stands on the road: the middle lane, on the ground.
constexpr float kRiderHeight = 0.72f;

PlayerController* SessionPlayer() { return PlayerController::instance.get().get(); }
LevelManager* SessionTrack() { return LevelManager::instance.get().get(); }

// The rotation is cleared with the move, so the rider does not keep the angle it had before.
void PlacePlayer(const Vector3& at) {
    if (PlayerController* player = SessionPlayer()) {
        player->transform()->SetPosition(at);
        player->transform()->SetRotation(engine::Quaternion::identity());
    }
}

}  // namespace

// ---------------------------------------------------------------- death queue

std::deque<int> GameManager::ParseDeathQueue(const std::string& text) {
    std::deque<int> queue;
    size_t start = 0;
    // The bound includes text.size() so that an empty last part is still looked at and ends the
    // loop through the break. "3,7,x,9" gives 3 and 7.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        int code = 0;
        const std::string part = text.substr(start, end - start);
        size_t used = 0;
        try {
            code = std::stoi(part, &used);
        } catch (...) {
            // stoi throws on text without a number and on one too large for int; zero then differs
            // from the length of a non-empty part. For an empty part the two would be equal, which
            // is why emptiness is tested separately. "7a" uses one character of two and stops the
            // reading as well.
            used = 0;
        }
        // A damaged list keeps what it read before the damage.
        if (part.empty() || used != part.size()) break;
        queue.push_back(code);
        // After the last part this is text.size() + 1, which ends the loop.
        start = end + 1;
    }
    return queue;
}

std::string GameManager::FormatDeathQueue(const std::deque<int>& queue) {
    std::string text;
    // The comma goes before each code but the first, so ParseDeathQueue reads the text back
    // without meeting an empty part.
    for (int code : queue) text += (text.empty() ? "" : ",") + std::to_string(code);
    return text;
}

void GameManager::PushDeathCode(int code) {
    while (deathQueue.size() > kDeathQueueLength) deathQueue.pop_front();
    // A full queue shifts in place: popping the front and pushing the back would walk the queue
    // through new storage every so many deaths.
    if (deathQueue.size() == kDeathQueueLength) {
        // The oldest code is at the front and is overwritten: with a length of 3, pushing 4 onto
        // 1, 2, 3 leaves 2, 3, 4.
        std::move(deathQueue.begin() + 1, deathQueue.end(), deathQueue.begin());
        deathQueue.back() = code;
        return;
    }
    deathQueue.push_back(code);
}

// ---------------------------------------------------------------- creation and first frame

void GameManager::Awake() {
    // An instance that is not kept leaves here, before it registers listeners or touches the
    // stored queue, and its created_ is not set.
    if (!engine::KeepFirstInstance(instance, this)) return;
    created_ = true;
    if (CompeRecord)
        CompeRecord->Reset();
    else
        CompeRecord = std::make_unique<CompetitionRecord>();
    world().DontDestroyOnLoad(gameObject());
    eventData = std::make_unique<EventData>(world().clock().Now());
    gameState = GameState::none;
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->CompleteGame.AddListener(this, &GameManager::OnCompleteToChangePlayerValue);
        events->LookAD.AddListener(this, &GameManager::OnLookADToChangePlayerValue);
        events->UIPopBoxOpened.AddListener(this, &GameManager::LogPopBoxOpened);
    }
    perfectDrop = niceDrop = 0;
    passAwayPos.reserve(kExplosionStock);
    deathQueue.clear();
    // Without a stored list the queue stays empty.
    if (platform::PlayerPrefs::HasKey(kDeathQueueKey))
        deathQueue = ParseDeathQueue(platform::PlayerPrefs::GetString(kDeathQueueKey));
}

void GameManager::OnDestroy() {
    // Only the registered instance may clear the pointer; a surplus one being destroyed must leave
    // the live session reachable.
    if (instance.get().get() == this) instance = nullptr;
}

void GameManager::Start() {
    // The flag from Awake keeps an instance that was not kept from making a second field of
    // riders.
    if (created_) InitGame();
}

void GameManager::InitGame() {
    playerData = Utility::LoadPlayerData();
    gameConfig = GetComponent<GameConfig>();
    // The riders must exist before the ranking on the next line, since CalcRank counts AIList.
    InitAIs();
    UpdatePlayerRankInfo();
    CurrentPlayTimes = 0;
    FEventSDK::InitLogUserInfo();
    FEventSDK::LogEvent("customStartAPP");
    // The call is timed for 120 seconds online: with 30 already counted it comes in 90. It is
    // found by its name, so the string has to change together with the method.
    if (eventData) Invoke("RefreshOnlineEvent", 120.0f - eventData->OnlineSeconds);
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    if (sdk) sdk->initDcData("user_active");
    if (GameData* data = GameData::Instance(); data && data->NewUser == 1) {
        // The flag is cleared in the data and in the stored settings, so the registration is
        // logged once and not again at the next launch.
        data->NewUser = 0;
        platform::PlayerPrefs::SetInt("NewUser", 0);
        FEventSDK::LogEvent("register");
        if (sdk) sdk->initDcData("user_new");
    }
    // Runs after InitAIs because it shows or hides the riders already in the list.
    checkAI();
    if (PlayerController* player = SessionPlayer()) player->OnLevelInit();
    CompeRecord->Reset();
    passAwayPos.clear();
    // Places the field again for the first race, names included.
    if (UIManager* hub = RaceQueries::Hub()) hub->DynamicTranslate();
    countryCode(AdsRewardManager::CountryCode.get());
    if (sdk) sdk->initDcData("data_9");
}

void GameManager::countryCode(const std::string& code) {
    // Cleared for each code passed in, whatever the country.
    isGDPRUser = false;
    const GameData* data = GameData::Instance();
    UIManager* hub = RaceQueries::Hub();
    // The page is made only when all of this holds: the code is "US", the switch is on, personal
    // data has not been accepted yet, and both the hub and the template exist. The hub's transform
    // becomes its parent.
    if (code == "US" && gameConfig && gameConfig->Coppa开关 == 1 && data &&
        data->AcceptGetPersonalData == 0 && hub && CoppaUI)
        engine::Instantiate(CoppaUI, hub->transform());
}

// ---------------------------------------------------------------- the race start and the frame

void GameManager::GameStart() {
    IsMainPageOpened = false;
    isDeathByRainBow = false;
    CompeRecord->Reset();
    // What a declined race may take back is only what it added.
    if (UIManager* hub = RaceQueries::Hub(); hub && GameData::Instance()) hub->keysAtRaceStart = GameData::Instance()->keys;
    PlayerController* player = SessionPlayer();
    if (player) {
        // The start of a race passes true here, as ResetGame does, while ForRevive passes false.
        player->setDethFalse(true);
        player->setTrail();
    }
    // showRewardLevelEnd turns this group on and FinishTutorial does not touch it, so without this
    // step it could remain on a later tutorial's end page.
    if (TutEnd)
        if (engine::Transform* coins = TutEnd->transform()->Find("Win/coinGroup"))
            coins->gameObject()->SetActive(false);
    // The debug option puts the player 20 short of the track's end, keeping lane and height.
    if (const DebugConfig* debug = DebugConfig::instance.get().get(); debug && debug->QuickEnd && player) {
        const Vector3 p = player->transform()->position();
        player->transform()->SetPosition(Vector3(p.x, p.y, LevelManager::totalLength.get() - 20.0f));
    }
    // 70 lies above the 60 at which a frame's rate is capped, so the first average replaces it.
    // The sum and count start as one frame at 30: a first frame at 60 gives (30 + 60) / 2 = 45.
    MinFPS = 70.0f;
    AccFPS = 30.0f;
    AvgFPS = 30.0f;
    Fcnt = 1.0f;
    // Without this the first measured frame could include time from before the start.
    prevTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    // The report of the previous race is stopped first, so that two do not run side by side.
    if (fpsReport_) StopCoroutine(fpsReport_);
    fpsReport_ = StartCoroutine(ReportFPS());
    gameState = GameState::playing;
    SetAllAIState(AIState::run);
    GameData::SetPlayTimesAdd();
    if (SDKTool* tool = SDKTool::Instance.get().get()) tool->ResetPlayedVideo();
    ++CurrentPlayTimes;
    if (player && player->dust) player->dust->SetActive(true);
    passAwayPos.clear();
}

void GameManager::Update() {
    // Before the start and during a pause the field is still ranked; the frame rate counts during
    // play alone.
    if (gameState != GameState::end) {
        const GameData* data = GameData::Instance();
        // During the tutorial the field is left unranked, so the place set by hideAI stands.
        if (!data || data->isNoviceGuide != 1) RankField();
        if (gameState == GameState::playing) MeasureFrameRate();
    }
    // Taken in every state, so the first frame after a pause measures one frame and not the whole
    // pause.
    prevTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    ShowDebugFrame();
}

// Test builds: the field's update times on their two pages, then the catch-up figures.
void GameManager::ShowDebugFrame() {
    DebugInfo* overlay = DebugInfo::Live();
    if (!overlay) return;
    const bool brains = overlay->ShowType == EnumDebugInfoType::AIUseTimePerFrame;
    if (brains || overlay->ShowType == EnumDebugInfoType::RCUseTimePerFrame) {
        for (size_t i = 0; i < AIList.size(); ++i) {
            const AI* ai = AIList[i].get();
            if (!ai) continue;
            const RobotController* body = ai->robotController.get();
            // The two debug pages share this loop; a rider without a RobotController shows 0 on
            // the second.
            const long long took = brains ? ai->UpdateInterval : body ? body->UpdateInterval : 0;
            overlay->Write(i, "耗时: ", took);
        }
    }
    overlay->ShowBattleInfo();
}

void GameManager::RankField() {
    // On a reward level the player's place stays.
    UpdatePlayerRankInfo();
    // Riders that no longer exist must go before the sort keys are read, because the loop below
    // uses each entry without a null test.
    std::erase_if(AIList, [](const engine::Ref<AI>& ai) { return !ai; });
    // Each rider's z is read once (the sort compares every rider several times), then the riders
    // go back in their new order. Riders with equal z may change places from frame to frame, as
    // they always did.
    rankOrder_.clear();
    for (const engine::Ref<AI>& ai : AIList) rankOrder_.emplace_back(ai->transform()->position().z, ai);
    std::sort(rankOrder_.begin(), rankOrder_.end(),
              [](const auto& a, const auto& b) { return AISort::Ahead(a.first, b.first); });
    // Both lists have the same length here, since rankOrder_ was filled from AIList after the
    // removal.
    for (size_t i = 0; i < AIList.size(); ++i) AIList[i] = rankOrder_[i].second;
    for (size_t i = 0; i < AIList.size(); ++i) {
        const int place = static_cast<int>(i) + 1;
        // The riders' numbers leave a gap for the player. With PlayerRank 3 the first two riders
        // get 1 and 2, and the third gets 4.
        AIList[i]->SetRank(place < PlayerRank ? place : place + 1);
    }
}

int GameManager::CalcRank() const {
    // Counting starts from last place, and each rider behind the player improves it by one: 30
    // riders with 12 behind give 31 - 12 = 19. A rider level with the player counts as ahead. The
    // list need not be sorted.
    int rank = static_cast<int>(AIList.size()) + 1;
    const PlayerController* player = SessionPlayer();
    if (!player) return rank;
    const float z = player->transform()->position().z;
    for (const engine::Ref<AI>& ai : AIList)
        if (ai && ai->transform()->position().z < z) --rank;
    return rank;
}

void GameManager::MeasureFrameRate() {
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    const float elapsed = now - prevTime;
    // A frame with no measurable time counts as 60, the same as the cap, which avoids a division
    // by zero.
    const float fps = elapsed > 0.0f ? std::min(1.0f / elapsed, 60.0f) : 60.0f;
    AccFPS += fps;
    Fcnt += 1.0f;
    AvgFPS = AccFPS / Fcnt;
    // This keeps the lowest running average, not the lowest single frame, so one short stall moves
    // it little once many frames are counted.
    MinFPS = std::min(MinFPS, AvgFPS);
}

void GameManager::SetAllAIState(AIState aiState) {
    for (const engine::Ref<AI>& ai : AIList)
        if (ai) ai->SetAIState(aiState);
}

// ---------------------------------------------------------------- crash and revive

void GameManager::MakeMistake() {
    // Leaving the playing state stops the frame-rate measure until ForRevive sets it back.
    gameState = GameState::pause;
    SetAllAIState(AIState::pause);
    const PlayerController* player = SessionPlayer();
    const GameData* data = GameData::Instance();
    UIManager* hub = RaceQueries::Hub();
    // The first death on a jump opens the guide at once in place of the revive page. Other deaths,
    // or a missing player, data or hub, lead to the revive page after 1.5 seconds.
    if (player && player->DeathType == EnumDeathType::jump && data && !data->IsHasFirstJumpDead && hub)
        hub->showUserGuide01();
    else
        Invoke("showReviveUI", 1.5f);
}

void GameManager::showReviveUI() {
    // MakeMistake calls this by name, so a new name must be changed in its string too.
    if (UIManager* hub = RaceQueries::Hub()) hub->ShowReviveUI();
}

void GameManager::ForRevive() {
    PlayerController* player = SessionPlayer();
    if (!player) return;
    float z = player->transform()->position().z;
    // After a stuck-point death the place of the crash is ignored, and the player returns 100
    // before the end of the stage.
    if (CompeRecord->isOnStuckPointDeath) {
        z = static_cast<float>(LevelManager::getStageTotalLength()) - 100.0f;
    } else {
        // Back on the road just before the ramp ahead, or a little further on.
        engine::RaycastHit hit;
        const int mask = 1 << engine::LayerNames::kBoostPlatform;
        // The ray runs 25 forward along the middle lane and meets the boost platform layer alone.
        // From z 500, a platform at 512 puts the player at 507, and no hit gives 505. One at 503
        // gives 498, behind the crash, so that the run-up stays 5 long.
        if (engine::Physics::Raycast(Vector3(0.0f, kRiderHeight, z), Vector3(0.0f, 0.0f, 1.0f), hit, 25.0f,
                                     mask))
            z = hit.point.z - 5.0f;
        else
            z += 5.0f;
    }
    PlacePlayer(Vector3(0.0f, kRiderHeight, z));
    player->setDethFalse(false);
    player->setTrail();
    player->SetReviveReward();
    gameState = GameState::playing;
    // Undoes the pause that MakeMistake gave the riders.
    SetAllAIState(AIState::cancelPause);
    if (UIManager* hub = RaceQueries::Hub()) hub->StartUI(true);
}

// ---------------------------------------------------------------- between races

void GameManager::ResetGame() {
    UIManager* hub = RaceQueries::Hub();
    if (hub)
        if (engine::Transform* mask = hub->transform()->Find("RainbowTutMask(Clone)"))
            world().Destroy(mask->gameObject());
    GameData* data = GameData::Instance();
    // Counts down once per reset and stops at 0. While it is above 0, UpdatePlayerRankInfo does
    // not speed the riders up.
    if (data && data->NewSuitTimes > 0) --data->NewSuitTimes;
    EnableMagnet(false);
    PlacePlayer(Vector3(0.0f, kRiderHeight, 0.0f));
    PlayerController* player = SessionPlayer();
    if (player) player->setDethFalse(true);
    // Until the next ranking the player counts as last but one.
    PlayerRank = AIAmount;
    if (LevelManager* track = SessionTrack()) {
        // The old track is reset before the next one is set up.
        track->ResetLevel();
        track->Init(false);
    }
    useMagnet = false;
    if (player) {
        if (player->MagnetEffect) player->MagnetEffect->SetActive(false);
        if (player->motorAnimator) player->motorAnimator->SetEnabled(true);
    }
    CompeRecord->Reset();
    CompeRecord->resetVideoAndBuff();
    if (hub) hub->hideJumpGuide();
    UnvisibleFrontDistance = 100.0f;
    passAwayPos.clear();
    perfectDrop = niceDrop = 0;
}

void GameManager::RepeatTutorial() {
    GameData* data = GameData::Instance();
    if (!data) return;
    // A second replay while one is pending (training from the settings or the revive page) finds
    // the tutorial's own 1s in the data: holding those aside would lose the player's progress
    // for good, so what the first call held aside and stored stays.
    if (!isReapeatTutorial) {
        // The levels are held in members and also written to the stored settings, which outlast
        // the process, since the data itself is overwritten with 1s below.
        tempCurrentLevel = data->CurrentLevel;
        tempCurrentSpeedLevel = data->CurrentSpeedLevel;
        tempCurrentVelocityLevel = data->CurrentVelocityLevel;
        tempCurrentBikeLevel = data->CurrentBikeLevel;
        platform::PlayerPrefs::SetInt("tempCurrentLevel", tempCurrentLevel);
        platform::PlayerPrefs::SetInt("tempCurrentSpeedLevel", tempCurrentSpeedLevel);
        platform::PlayerPrefs::SetInt("tempCurrentVelocityLevel", tempCurrentVelocityLevel);
        platform::PlayerPrefs::SetInt("tempCurrentBikeLevel", tempCurrentBikeLevel);
    }
    data->isNoviceGuide = 1;
    data->CurrentLevel = data->CurrentBikeLevel = data->CurrentSpeedLevel = data->CurrentVelocityLevel = 1;
    hideAI();
    if (LevelManager* track = SessionTrack()) track->RepeatTutorial();
    if (UIManager* hub = RaceQueries::Hub()) hub->RepeatTutorial();
    // Set last, because the test above has to see whether a replay was already pending.
    // FinishTutorial reads it to record type "4".
    isReapeatTutorial = true;
}

void GameManager::checkAI() {
    const LevelManager* track = SessionTrack();
    const GameData* data = GameData::Instance();
    const UIManager* hub = RaceQueries::Hub();
    // Once the hub reports doneStageZero the riders come back, even if isNoviceGuide is still 1.
    const bool tutorial = data && data->isNoviceGuide == 1 && !(hub && hub->doneStageZero);
    if ((track && track->isRewardLevel()) || tutorial)
        hideAI();
    else
        showAI();
}

void GameManager::hideAI() {
    // The tutorial skips the ranking and a reward level leaves the place alone, so this 1 stays
    // for the whole race. The riders are switched off but remain in AIList.
    PlayerRank = 1;
    if (UIManager* hub = RaceQueries::Hub(); hub && hub->RankingText) hub->RankingText->SetActive(false);
    for (const engine::Ref<AI>& ai : AIList)
        if (ai) ai->gameObject()->SetActive(false);
}

void GameManager::showAI() {
    if (UIManager* hub = RaceQueries::Hub(); hub && hub->RankingText) hub->RankingText->SetActive(true);
    for (const engine::Ref<AI>& ai : AIList) {
        if (!ai) continue;
        // Each rider is switched on before its Reset, so the reset works on an active object.
        ai->gameObject()->SetActive(true);
        ai->Reset();
    }
}

}  // namespace zandrove
