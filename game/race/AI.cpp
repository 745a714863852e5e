/*
 * Keeps a computer rider's state and the signs above its head. Update refreshes the rank display,
 * stops there for a frozen rider, and otherwise checks whether the current road item operation is
 * over and runs the fly or run step. SetAIState carries a state change over to the body, mainly
 * through its Paused flag, while OnFallDown and StopMoveLR write the state themselves. Reset
 * leaves the rider waiting and paused until a later state change.
 */
#include "game/race/AI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Localization.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Localize.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceQueries.h"
#include "game/race/RobotController.h"
#include "game/race/roadItem.h"

namespace zandrove {

namespace {

using RaceQueries::SetShown;

GameConfig& Config() { return *GameConfig::instance.get(); }

std::string CurrentLanguage(engine::World& world) {
    if (auto* service = world.Find<engine::LocalizationService>()) return service->terms().CurrentLanguage();
    return {};
}

}  // namespace

// ---------------------------------------------------------------- operation records

void AIRoadItemOperation::SetPriority() {
    // The number matters only against another record: a dodge (3) survives the arrival of a pickup
    // (2), but a second dodge replaces it, since JudgeIfToDoRoadItemOperation keeps the old one
    // only when it is strictly greater.
    Priority = Item && Item->type == RoadItemType::rainbowObstacle ? 20 : 0;
    const int least = Operation == AIOperation::randomMove     ? 1
                      : Operation == AIOperation::eludeBarrier ? 3
                                                               : 2;
    Priority = std::max(Priority, least);
}

// Negative puts a first. Equal z gives 0, so neither rider sorts before the other, as a sort's
// ordering requires.
int AISort::Compare(const AI* a, const AI* b) const {
    const float za = a->transform()->position().z;
    const float zb = b->transform()->position().z;
    if (za > zb) return -1;
    if (zb > za) return 1;
    return 0;
}

// ---------------------------------------------------------------- lifecycle

void AI::Awake() {
    rigidBody = GetComponent<engine::Rigidbody>();
    robotController = GetComponent<RobotController>();
    // A borrowed pointer that stays null if there is no track yet; Reset takes it again.
    if (LevelManager* track = LevelManager::instance.get().get()) roadItem = &track->roadItemList;
    preLanguage = CurrentLanguage(world());
}

void AI::Start() {
    aiState = AIState::waiting;
    if (robotController) robotController->Paused = true;
    aiOperation = AIOperation::none;
    aiBuffs.clear();
    // ResetAINameMat reacts only to a change from the language noted in Awake, so a game already
    // in Thai needs its font set here.
    if (CurrentLanguage(world()) == "TH") UseRankFont(true);
}

// Spreads the base by 30 percent either way: 0.5 gives about 0.35 to 0.65 seconds.
float AI::RandomMoveInterval() const {
    const GameManager* session = RaceQueries::Session();
    const float base = session ? session->AIRandomMoveInterval : 0.5f;
    return base * engine::Random::Range(0.7f, 1.3f);
}

void AI::SetAIState(AIState state) {
    // Kept because the new state is stored before the switch; pause and cancelPause need the old
    // one to swap the velocity once per pause.
    const AIState before = aiState;
    aiState = state;
    RobotController* body = robotController.get();
    if (!body) return;
    switch (state) {
        case AIState::waiting:
            body->Paused = true;
            break;
        case AIState::run:
        case AIState::fly:
        case AIState::moveLR:
            body->Paused = false;
            break;
        case AIState::dead:
            body->z_speed = 0.0f;
            body->Paused = true;
            StopMoveRoutine();
            break;
        // A finished rider stays unpaused, unlike a dead one.
        case AIState::complete:
            body->Paused = false;
            body->StopMoveWithRandomSpeed();
            StopMoveRoutine();
            break;
        case AIState::pause:
            body->Paused = true;
            // A second pause (a cover death, then the crash) must not swap the zero vector in.
            if (before != AIState::pause) body->SwitchVelocity();
            break;
        // A request, not a lasting state: with a body present it ends as run. Without a preceding
        // pause no velocity was put aside, so none is swapped.
        case AIState::cancelPause:
            body->Paused = false;
            aiState = AIState::run;
            if (before == AIState::pause) body->SwitchVelocity();
            break;
    }
}

// The handle must be emptied too, because JudgeResistPlayer does nothing while one is held.
void AI::StopMoveRoutine() {
    if (moveLRCoroutine) StopCoroutine(moveLRCoroutine);
    moveLRCoroutine = {};
}

void AI::Reset() {
    aiLiveState = AILiveState::live;
    randomMoveCD = RandomMoveInterval();
    needToResistTimes = 0;
    lastResistTime = 0.0f;
    completeTime = deadDistance = 0.0f;
    killNumber = 0;
    beforeRank = -1;
    if (LevelManager* track = LevelManager::instance.get().get()) roadItem = &track->roadItemList;
    // Items are taken from the list in order, so a new race has to begin at its start.
    curOperationRoadItemIndex = 0;
    aiState = AIState::waiting;
    if (robotController) robotController->Paused = true;
    aiOperation = AIOperation::none;
    SetShown(DisplayInfoObject, true);
    if (RobotController* body = robotController.get()) {
        body->z_speed = body->baseSpeed = Config().AISpeedSlow;
        body->Reset();
    }
    const GameData* data = GameData::Instance();
    // The flag is hidden for "CN"; with no GameData it is shown.
    SetShown(AICountryObject, !(data && data->CurrentLanguage == "CN"));
}

void AI::SetAIInfo(const std::string& name, const std::string& countryId) {
    aiName = name;
    aiCountry = countryId;
    if (AINameObject) {
        if (auto* text = AINameObject->GetComponent<engine::TextMesh>()) text->SetText(name);
    }
    // "0" stands for no country: the flag object is hidden and no sprite is loaded.
    const bool flag = countryId != "0";
    if (flag) {
        // Icon names carry at least two digits, so "7" becomes "07" while "12" stays as it is.
        const std::string number = countryId.size() < 2 ? std::string(2 - countryId.size(), '0') + countryId : countryId;
        CountrySprite = engine::Resources::Load<engine::Sprite>("CountryIcon/icon_country_" + number);
        if (AICountryObject) {
            if (auto* sprite = AICountryObject->GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(CountrySprite);
        }
    }
    SetShown(AICountryObject, flag);
}

void AI::SetRank(int rank) {
    Rank = rank;
    const GameManager* session = RaceQueries::Session();
    // A smaller rank is better: with the player at 3, a rider at 5 makes the call, riders at 3 or
    // 2 do not.
    if (session && session->PlayerRank < rank && robotController) robotController->checkStopExplosionRoundFire();
}

bool AI::IsUnVisible() const {
    const float z = transform()->position().z;
    // Tested first, so nothing below can freeze a rider near the finish. On a stage of 2000 this
    // holds beyond z 1900.
    if (z + 100.0f > static_cast<float>(LevelManager::getStageTotalLength())) return false;
    const PlayerController* player = PlayerController::instance.get().get();
    const GameManager* session = RaceQueries::Session();
    if (!player || !session) return false;
    const float playerZ = player->transform()->position().z;
    if (z + session->UnvisibleBeforeDistance < playerZ) return true;
    if (z > playerZ + session->UnvisibleFrontDistance) return true;
    // Between the two distances a rider is frozen only while the player's RainbowMode is on.
    return player->RainbowMode;
}

void AI::UseRankFont(bool thai) {
    if (!RankObject) return;
    if (auto* text = RankObject->GetComponent<engine::TextMesh>()) text->SetFontName(thai ? PridiRegular : puhuiti);
    if (auto* renderer = RankObject->GetComponent<engine::MeshRenderer>())
        renderer->SetMaterialName(thai ? PridiRegularMat : puhuitiMat);
}

void AI::ResetAINameMat() {
    const std::string language = CurrentLanguage(world());
    // Only a move into or out of Thai changes the font. A switch between two other languages
    // returns without updating preLanguage, which does no harm because a later "TH" still differs
    // from it.
    if (language == preLanguage || (language != "TH" && preLanguage != "TH")) return;
    UseRankFont(language == "TH");
    preLanguage = language;
}

// Only riders ahead of the player count: with the player at 10 and a distance of 3, these are
// ranks 7, 8 and 9.
bool AI::IsNearToPlayer() const {
    const GameManager* session = RaceQueries::Session();
    if (!session) return false;
    return Rank < session->PlayerRank && Rank >= session->PlayerRank - session->AIShowNameDis;
}

// The result is a key for Localize, so its spelling has to match the terms. UpdateRankDisplay does
// not ask for rank 1, which gets the crown.
std::string AI::RankTerm(int rank) {
    const char* suffix = "th";
    if (rank == 2 || rank == 22) suffix = "nd";
    else if (rank == 3 || rank == 23) suffix = "rd";
    else if (rank == 21 || rank == 31) suffix = "st";
    return std::to_string(rank) + suffix;
}

void AI::UpdateRankDisplay() {
    if (aiState == AIState::dead || aiLiveState == AILiveState::dead) return;
    if (Rank == 1) {
        SetShown(DisplayInfoObject, false);
        SetShown(CrownObject, true);
    } else if (IsNearToPlayer()) {
        SetShown(CrownObject, false);
        SetShown(DisplayInfoObject, true);
        if (RankObject) {
            if (auto* term = RankObject->GetComponent<engine::Localize>()) term->SetTerm(RankTerm(Rank));
        }
    } else {
        SetShown(DisplayInfoObject, false);
        SetShown(CrownObject, false);
    }
    beforeRank = Rank;
}

void AI::Update() {
    UpdateRankDisplay();
    // Comes after the rank display, so a frozen rider's sign stays current while its operation,
    // spin frames and drift countdown stand still.
    if (IsUnVisible()) return;
    UpdateAIRoaditemOperation();
    if (aiState == AIState::fly)
        UpdateFly();
    else if (aiState == AIState::run)
        UpdateRun();
}

void AI::OnFallDown() {
    // A landing reported after the rider died or was paused must not set it running again.
    if (aiState != AIState::fly) return;
    aiState = AIState::run;
    if (robotController) robotController->Paused = false;
}

void AI::StartMoveL() {
    if (robotController) robotController->hSpeed = -Config().AISpeedMoveHorizon;
}
void AI::StartMoveR() {
    if (robotController) robotController->hSpeed = Config().AISpeedMoveHorizon;
}
void AI::StopMoveLR() {
    if (robotController) robotController->hSpeed = 0.0f;
    // Only moveLR falls back to run, so a dead or finished rider keeps its state.
    if (aiState == AIState::moveLR) aiState = AIState::run;
}

// Repeats the target every 0.05 seconds until the rider is within 0.2 of it.
engine::Routine AI::MoveTo(float x) {
    RobotController* body = robotController.get();
    while (body && std::fabs(transform()->position().x - x) > 0.2f) {
        body->moveToX = x;
        co_await engine::WaitForSeconds(0.05f);
    }
    StopMoveLR();
    moveLRCoroutine = {};
}

engine::Routine AI::MoveFrom(float x) {
    RobotController* body = robotController.get();
    while (body && std::fabs(transform()->position().x - x) < 1.0f) {
        const float away = transform()->position().x >= x ? 3.5f : -3.5f;
        body->moveToX = away;
        co_await engine::WaitForSeconds(0.05f);
    }
    StopMoveLR();
    moveLRCoroutine = {};
}

}  // namespace zandrove
