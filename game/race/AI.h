#pragma once
// The brain of an AI rider. Every frame it decides what the rider does about the next road item
// (dodge it, go for it or ignore it), when it drifts at random and when it swerves into the
// player's line; at take-off it plans how the jump ends by choosing how many frames the bike
// spins; it keeps the rider's state in step with the race and shows the rank, name, flag or crown
// above the rider. The body that moves is the RobotController on the same object.
//
// The brain reads the track through `roadItem`, which is the track builder's own item list (the
// builder completes and sorts it after the brain was reset, so a copy would miss items). An
// operation whose item was destroyed since (a loaded item of the last race) is dropped as if
// passed; pooled items are reused and keep the normal rule.
//
// AI.cpp: lifecycle, state, display; AIDecisions.cpp: items, random moves, blocking, the jump plan
// and the avatar.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/math/Vector3.h"
#include "game/race/RoadItemType.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
class Animator;
class Transform;
}  // namespace engine

namespace zandrove {

class RobotController;
class roadItem;

enum class AIState { waiting = 0, run = 1, fly = 2, moveLR = 3, dead = 4, complete = 5, pause = 6, cancelPause = 7 };
enum class AIOperation { none = 0, eludeBarrier = 1, getBuff = 2, resistPlayer = 3, doNoneOperation = 4, randomMove = 5 };
enum class AIFallDownState { perfect = 0, normal = 1, fail = 2 };
enum class AILiveState { live = 0, dead = 1 };
enum class AIDisplayState { inCamera = 0, outCamera = 1 };

// What the rider is doing about one road item (none for a random move).
struct AIRoadItemOperation {
    engine::Ref<roadItem> Item;
    bool hasItem = false;  // an item was named (it may since have been destroyed)
    AIOperation Operation = AIOperation::none;
    float StartZ = 0.0f;
    int Priority = 0;
    // 20 for the rainbow obstacle, then at least 1 for a random move, 3 for a dodge, 2 otherwise.
    void SetPriority();
};

struct AIBuffStruct {
    float speed = 0.0f;
    float avalidTime = 0.0f;
};

class AI : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> CrownObject;
    engine::Ref<engine::GameObject> DisplayInfoObject;
    engine::Ref<engine::GameObject> RankObject;
    engine::Ref<engine::GameObject> AINameObject;
    engine::Ref<engine::GameObject> AICountryObject;
    engine::Ref<engine::GameObject> DeathDisplayModel;
    AIDisplayState aiDisplayState = AIDisplayState::inCamera;
    AIState aiState = AIState::waiting;
    AIOperation aiOperation = AIOperation::none;
    engine::Ref<RobotController> robotController;
    engine::Ref<engine::Rigidbody> rigidBody;
    std::vector<AIBuffStruct> aiBuffs;
    // The track builder's item list (never a copy).
    std::vector<engine::Ref<engine::GameObject>>* roadItem = nullptr;
    AILiveState aiLiveState = AILiveState::live;
    AIRoadItemOperation aiRoadItemOperation;
    bool hasRoadItemOperation = false;
    std::string aiName;
    std::string aiCountry;
    float completeTime = 0.0f;
    float deadDistance = 0.0f;
    int killNumber = 0;
    int Rank = 15;
    int beforeRank = -1;
    engine::SpritePtr CountrySprite;
    AIFallDownState aiFallDownState = AIFallDownState::perfect;
    int FramesOfFlyRotation = 0;
    int curOperationRoadItemIndex = 0;
    // Nothing starts the lateral-move routines, so this stays empty.
    engine::Coroutine moveLRCoroutine;
    int needToResistTimes = 0;
    float lastResistTime = 0.0f;
    float randomMoveCD = 0.5f;
    engine::Ref<engine::GameObject> MotorModel;
    engine::Ref<engine::GameObject> StuntGas;
    engine::Ref<engine::Transform> StuntGasPoint;
    engine::Ref<engine::GameObject> tyreObject;
    engine::Ref<engine::GameObject> FXGameObj;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::ParticleSystem> trailParticle;
    // The rank fonts and materials for most languages and for Thai.
    std::string puhuiti = "puhuiti";
    std::string PridiRegular = "PridiRegular";
    std::string puhuitiMat = "puhuitiMat";
    std::string PridiRegularMat = "PridiRegularMat";
    std::string preLanguage;
    engine::Ref<engine::Animator> bodyAnimator;
    int MotorLevel = 0;
    int riderId = 0;
    long long UpdateInterval = 0;

    // ---------------------------------------------------------------- lifecycle (AI.cpp)
    void Awake() override;
    void Start() override;
    void Update() override;

    void SetAIState(AIState state);
    void Reset();
    void SetAIInfo(const std::string& name, const std::string& countryId);
    void SetRank(int rank);
    // The rider is frozen: too far behind or ahead of the player (never in the last 100).
    bool IsUnVisible() const;
    void ResetAINameMat();
    bool IsNearToPlayer() const;
    void UpdateRankDisplay();
    // The rank's term: the number and its suffix ("2nd", "21st", "11th").
    static std::string RankTerm(int rank);

    // ---------------------------------------------------------------- decisions (AIDecisions.cpp)
    void UpdateAIRoaditemOperation();
    void UpdateFly();
    void UpdateRun();
    engine::GameObject* NextRoadItem();
    bool JudgeIfToDoRoadItemOperation();
    AIOperation RandomRoadItemOperation(const zandrove::roadItem& item) const;
    void DoOperation(float x);
    void JudgeResistPlayer();
    void OnFly(float ySpeedPerFrame);
    AIFallDownState RandomAIFallDownState() const;
    // The plan for a roll 0..99: fail below `failed`, normal below failed + normal, else perfect.
    static AIFallDownState FallDownStateFor(int roll, float failed, float normal);
    // Whole turns a flight of `jumpVelocity` (per second) leaves room for.
    int MaxRotationTimes(float jumpVelocity) const;
    float FlyTime(float jumpVelocity) const;
    void OnSpeedUp();
    void OnSpeedDown();
    void RandomAvatar(bool isAIShowSkin);
    engine::Vector3 BindGas();

    // ---------------------------------------------------------------- accessors
    const std::string& GetAIName() const { return aiName; }
    const std::string& GetAICountry() const { return aiCountry; }
    float GetCompleteTime() const { return completeTime; }
    float GetDeadDistance() const { return deadDistance; }
    int GetKillNumber() const { return killNumber; }
    void SetKillNumber(int n) { killNumber = n; }
    void SetDeadDistance(float d) { deadDistance = d; }
    void SetAIOperation(AIOperation op) { aiOperation = op; }
    void SetAILiveState(AILiveState s) { aiLiveState = s; }
    void InCamera() { aiDisplayState = AIDisplayState::inCamera; }
    void OutCamera() { aiDisplayState = AIDisplayState::outCamera; }
    void AddSpeedBuff(float speed, float availdTime) { aiBuffs.push_back({speed, availdTime}); }
    void OnFallDown();
    void StartMoveL();
    void StartMoveR();
    void StopMoveLR();
    // Never started: the lateral-move routines of the moveLR state, which nothing enters.
    engine::Routine MoveTo(float x);
    engine::Routine MoveFrom(float x);
    void OnPlayerKeepTopTimeTooLong() {}
    void OnPlayerNotTopTwoSecond() {}
    void OnPlayerKeepTopDistanceTooLong() {}
    void OnBarrierDisplayOnMap(const std::vector<int>& /*list*/) {}
    void OnAttacked() {}
    void OnCompetitionEnded() {}
    void UpdateWaiting() {}
    void UpdateMoveLR() {}
    void UpdateDead() {}
    void UpdateComplete() {}
    void UpdatePause() {}

  private:
    float RandomMoveInterval() const;
    // The rank's text uses the Thai or the common font.
    void UseRankFont(bool thai);
    void StopMoveRoutine();
};

// Orders the field for the ranking: greater z first.
struct AISort {
    int Compare(const AI* a, const AI* b) const;
    bool operator()(const AI* a, const AI* b) const { return Compare(a, b) < 0; }
    // The same order on the riders' z read beforehand.
    static bool Ahead(float za, float zb) { return za > zb; }
};

}  // namespace zandrove
