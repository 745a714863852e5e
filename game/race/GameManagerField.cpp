// The race session's field of AI riders: made once from the pool "spawnAI", placed again before
// every race (positions, names and flags, the level's AI tuning, avatars), placed ahead of the
// player after the start items, ranked every frame, and sped up or slowed down by the catch-up.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/PoolManager.h"
#include "engine/assets/PrefabPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/AI.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RobotController.h"
#include "game/screens/hub/UIManager.h"
#include "game/settings_tools/DebugInfo.h"

namespace zandrove {

namespace {

using engine::Vector3;

// Callers treat the result as possibly null and either take a fallback value or return early.
GameConfig* Config() { return GameConfig::instance.get().get(); }

// Missing data or a kind with no entry gives 1.0, the neutral value, because the result goes into
// a product of speed factors.
float SuitFactorOf(const GameData* data, SuitAddType kind) {
    if (!data) return 1.0f;
    auto it = data->curSuitAdd.find(kind);
    return it == data->curSuitAdd.end() ? 1.0f : it->second;
}

}  // namespace

// ---------------------------------------------------------------- making and placing the field

void GameManager::InitAIs() {
    engine::PoolManager& pools = world().Get<engine::PoolManager>();
    // A pool already registered under this name is taken over instead of being created twice, and
    // the member keeps it so that a later call skips the lookup.
    if (!spawnPoolAI) spawnPoolAI = pools.Has("spawnAI") ? pools.Get("spawnAI") : pools.Create("spawnAI");
    if (!prefabPoolAI && AIPrefab) {
        prefabPoolAI = std::make_shared<engine::PrefabPool>(AIPrefab);
        prefabPoolAI->limitInstances = true;
        prefabPoolAI->limitFIFO = true;
        prefabPoolAI->cullDespawned = false;
        // Preload, limit and cull threshold all equal the field's size, and the settings are
        // complete before CreatePrefabPool receives the object.
        prefabPoolAI->preloadAmount = prefabPoolAI->limitAmount = prefabPoolAI->cullAbove = AIAmount;
        prefabPoolAI->cullDelay = 5.0f;
        prefabPoolAI->cullMaxPerPass = 0;
        spawnPoolAI->CreatePrefabPool(prefabPoolAI);
    }
    if (AIAmount >= 1 && AIPrefab) {
        const GameConfig* config = Config();
        const float initDistance = config ? config->AIInitDistance : 0.0f;
        // AIAmount riders have AIAmount - 1 gaps between them, and a lone rider takes 0 instead of
        // a division by zero. With AIInitDistance 290 and 30 riders the spacing is 10, so they
        // stand at z 3, 13 and so on up to 293.
        const float spacing = AIAmount > 1 ? initDistance / static_cast<float>(AIAmount - 1) : 0.0f;
        for (int i = 0; i < AIAmount; ++i) {
            const Vector3 at(engine::Random::Range(-3.5f, 3.5f), 0.0f, spacing * static_cast<float>(i) + 3.0f);
            engine::GameObject* rider = spawnPoolAI->Spawn(*AIPrefab, at, transform()->rotation());
            AI* brain = rider ? rider->GetComponent<AI>() : nullptr;
            // A spawned object without an AI component is passed over, so AIList can end up
            // shorter than AIAmount.
            if (!brain) continue;
            AIList.emplace_back(brain);
            // This list keeps the order of creation while RankField sorts AIList, so after a
            // ranking the same index may stand for different riders in the two lists.
            AIDisplayInfos.push_back(brain->DisplayInfoObject);
        }
    }
    // The flag must be up before ResetAI, which deals the avatars and takes it down again; a later
    // ResetAI leaves the avatars alone unless the flag has been raised once more.
    IsNeedResetAIAvatar = true;
    ResetAI();
}

void GameManager::ResetAI() {
    // The level tuning and the init distance are refreshed first, because d below reads
    // AISpeedSlow and the spacing reads AIInitDistance.
    SetAILevel();
    GameConfig* config = Config();
    if (config) config->ResetAIInitDistance(LevelManager::getStageTotalLength());
    const PlayerController* player = PlayerController::instance.get().get();
    const float launching = player ? player->LaunchingDistance : PlayerController::kLaunchingDistance;
    const float slow = config ? config->AISpeedSlow : 0.0f;
    const float lowFps = config ? static_cast<float>(config->FramePerSecondsLow) : 50.0f;
    // The launching distance is shortened by slow speed times preStartToUseToolsTimes times frame
    // rate. With 100, 0.2, 3 and 50 that is 100 - 30 = 70; a launching distance of 20 would give
    // -10 and is raised to 3, which keeps the field ahead of z 0, where ResetGame puts the player.
    const float d = std::max(3.0f, launching - slow * static_cast<float>(preStartToUseToolsTimes) * lowFps);
    const float spacing =
        AIAmount < 2 || !config ? 0.0f : config->AIInitDistance / static_cast<float>(AIAmount - 1);
    const GameData* data = GameData::Instance();
    const bool chinese = data && data->CurrentLanguage == "CN";
    for (size_t i = 0; i < AIList.size(); ++i) {
        AI* brain = AIList[i].get();
        if (!brain) continue;
        brain->transform()->SetPosition(
            Vector3(engine::Random::Range(-3.5f, 3.5f), 0.0f, d + spacing * static_cast<float>(i)));
        brain->Reset();
        if (AINameList.empty()) {
            brain->SetAIInfo("", "0");
        } else {
            // RandomAIID's result is used directly as an index, so it has to lie within
            // AINameList.
            const AINameEntity& row = AINameList[static_cast<size_t>(RandomAIID())];
            // For "CN" the rider takes nameCN with the id "0", the same id as in the empty-list
            // case; other languages use the row's own countryId.
            if (chinese)
                brain->SetAIInfo(row.nameCN, "0");
            else
                brain->SetAIInfo(row.name, row.countryId);
        }
        // Later indexes stand further ahead, so the starting rank falls as i grows: index 0 gets
        // 30 and index 29 gets 1. RankField replaces these numbers when it runs.
        brain->SetRank(30 - static_cast<int>(i));
    }
    if (IsNeedResetAIAvatar) {
        ResetAIAvatar();
        IsNeedResetAIAvatar = false;
    }
    ResetAINameMat();
}

void GameManager::SetAILevel() {
    GameConfig* config = Config();
    const GameData* data = GameData::Instance();
    if (!config || !data) return;
    // Without a row for the level the tuning keeps its values; test builds show them either way.
    if (const AILevelEntity* row = data->AILevel.FindByLevelID(data->CurrentLevel)) {
        config->AISpeedSlow = row->speedSlow;
        config->AISpeedQuick = row->speedQuick;
        // The row says whether the transfer is open and the config whether it is closed, hence the
        // negation. UpdatePlayerRankInfo also tests a CloseAITransfer in GameData, and either one
        // holds back the speed-up.
        config->CloseAITransfer = !row->isOpenTransfer;
        // This delay is kept in the manager, not in the config, and serves both catch-up timers in
        // UpdatePlayerRankInfo.
        AISpeedChangeDelay = row->transferJudgeTime;
        config->AIChanceToGetJump = row->chanceToGetJump;
        config->AIChanceToGetSpeedUp = row->chanceToGetSpeedUp;
        config->AIChanceToFallPerfect = row->chanceToFallPerfect;
        config->AIChanceToFallNormal = row->chanceToFallNormal;
        config->AIChanceToFallFailed = row->chanceToFallFailed;
        // As the game always did: the death-barrier dodge takes the failed-landing chance.
        config->AIChanceToEludeDeathBarrier = row->chanceToFallFailed;
        config->AIChanceToResistPlayer = row->chanceToResistPlayer;
        config->AITimesToResistPlayer = row->timesToResistPlayer;
        config->AIIntervalTimeToResistPlayer = row->intervalTimeToResistPlayer;
        // The lead allowed to the player is a time multiplied by a speed difference, so it has to
        // be worked out again whenever speedQuick changes. A time of 100 with speeds 0.5 and 0.4
        // gives 100 * 0.1 = 10.
        config->MaxDistanceFromAIToPlayer =
            config->MaxTimeDistanceFromAIToPlayer * (row->speedQuick - config->触屏车速);
    }
    if (DebugInfo* overlay = DebugInfo::Live()) overlay->ShowAIConfig();
}

void GameManager::ResetAIAvatar() {
    const int n = static_cast<int>(AIList.size());
    if (n == 0) return;
    const int half = n / 2;
    // One index is drawn over the front of the list and one over the back, so the two flagged
    // riders are spread out; 30 riders give the bounds 0 to 15 and 15 to 30. A lone rider has half
    // = 0, and a is then set to 0 without a draw.
    const int a = half > 0 ? engine::Random::Range(0, half) : 0;
    const int b = engine::Random::Range(half, n);
    for (int i = 0; i < n; ++i)
        if (AI* brain = AIList[static_cast<size_t>(i)].get()) brain->RandomAvatar(i == a || i == b);
}

void GameManager::ResetAINameMat() {
    for (const engine::Ref<AI>& brain : AIList)
        if (brain) brain->ResetAINameMat();
}

float GameManager::SpeedDistaceBetweenAIAndMaxPlayerValue() const {
    const PlayerController* player = PlayerController::instance.get().get();
    const GameConfig* config = Config();
    if (!player || !config) return 0.0f;
    const GameData* data = GameData::Instance();
    // The player's boosted speed less the riders' slow speed. Base 0.5, both suit factors 1.0, a
    // percentage factor of 1.4 and a slow speed of 0.4 give 0.7 - 0.4 = 0.3.
    return player->baseSpeed * SuitFactorOf(data, SuitAddType::normalSpeed) * config->完美冲刺速度百分比 *
               SuitFactorOf(data, SuitAddType::N2OSpeed) -
           config->AISpeedSlow;
}

void GameManager::ResetAIPositionAfterUseItem() {
    const GameConfig* config = Config();
    PlayerController* player = PlayerController::instance.get().get();
    if (!config || !player) return;
    const UIManager* hub = UIManager::Instance();
    const float camera = hub ? hub->recoverCameraBeforeHideStartItemItem : 2.0f;
    // The gap is the ground the player gains on a slow rider during the camera time: 0.3 * 2.0 *
    // 50 frames = 30. A small or negative speed difference still leaves 3.
    const float gap = std::max(3.0f, SpeedDistaceBetweenAIAndMaxPlayerValue() * camera *
                                         static_cast<float>(config->FramePerSeconds));
    const float spacing = AIAmount < 2 ? 0.0f : config->AIInitDistance / static_cast<float>(AIAmount - 1);
    const float playerZ = player->transform()->position().z;
    for (size_t i = 0; i < AIList.size(); ++i) {
        AI* brain = AIList[i].get();
        if (!brain) continue;
        const Vector3 p = brain->transform()->position();
        // Each rider keeps its lane and height and moves along z alone. Index 0 lands nearest the
        // player and takes the largest rank number, so the next RankField has to sort the list
        // again.
        brain->transform()->SetPosition(Vector3(p.x, p.y, playerZ + gap + spacing * static_cast<float>(i)));
        brain->SetRank(30 - static_cast<int>(i));
    }
    // The last start-item N2O comes with the start items.
}

// ---------------------------------------------------------------- ranking and catch-up

void GameManager::UpdatePlayerRankInfo() {
    const LevelManager* track = LevelManager::instance.get().get();
    // Leaving here keeps PlayerRank and both timers as they were.
    if (track && track->isRewardLevel()) return;
    const int rank = CalcRank();
    const GameData* data = GameData::Instance();
    const GameConfig* config = Config();
    const float dt = engine::Time::deltaTime();
    if (rank == 1) {
        keepNotTopTime = 0.0f;
        const bool allowed = data && config && !data->CloseAITransfer && !config->CloseAITransfer && data->NewSuitTimes == 0;
        // With no riders there is no leader to measure the lead against.
        const AI* leader = AIList.empty() ? nullptr : AIList.front().get();
        const PlayerController* player = PlayerController::instance.get().get();
        if (allowed && leader && player) {
            // The front entry is the leader because RankField sorted the list in an earlier frame;
            // the sort for this frame comes after this call.
            const float lead = player->transform()->position().z - leader->transform()->position().z;
            if (lead >= config->MaxDistanceFromAIToPlayer) {
                keepTopTime += dt;
                if (keepTopTime >= AISpeedChangeDelay) {
                    AIEventALLSpeedUp();
                    // Starting again from zero lets the speed-up repeat after another full delay
                    // if the player stays too far ahead.
                    keepTopTime = 0.0f;
                }
            } else {
                keepTopTime = 0.0f;
            }
        }
    } else if (rank > 1) {
        const float before = keepNotTopTime;
        keepNotTopTime += dt;
        // Comparing the time before and after this frame fires the slow-down once per spell
        // behind. With a delay of 5, going from 4.99 to 5.01 fires it, and the next frame starts
        // at 5.01 and does not. Reaching rank 1 clears the timer for a new spell.
        if (keepNotTopTime >= AISpeedChangeDelay && before < AISpeedChangeDelay) AIEventALLSpeedDown();
    }
    PlayerRank = rank;
}

void GameManager::AIEventALLSpeedUp() {
    const PlayerController* player = PlayerController::instance.get().get();
    const AI* leader = AIList.empty() ? nullptr : AIList.front().get();
    if (!player || !leader) return;
    // The shift that would put the leader 5 behind the player, taken once before anyone moves.
    // Player at 500 and leader at 420 give 75, so the leader lands at 495 and the others keep
    // their distances to it. A leader at 497 gives -2, and the riders speed up without being
    // moved.
    const float c = player->transform()->position().z - 5.0f - leader->transform()->position().z;
    for (const engine::Ref<AI>& brain : AIList) {
        if (!brain) continue;
        brain->OnSpeedUp();
        if (c > 0.0f) {
            engine::Transform* t = brain->transform();
            t->SetPosition(t->position() + Vector3(0.0f, 0.0f, c));
        }
    }
}

void GameManager::AIEventALLSpeedDown() {
    for (const engine::Ref<AI>& brain : AIList)
        if (brain) brain->OnSpeedDown();
}

}  // namespace zandrove
