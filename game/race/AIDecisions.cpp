// The AI brain's decisions: the road item ahead, random drifts, the blocking move, the jump plan,
// the catch-up reactions and the rider's random look.

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/MyExtensions.h"
#include "game/core/Utility.h"
#include "game/race/AI.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceQueries.h"
#include "game/race/RobotController.h"
#include "game/race/roadItem.h"
#include "game/settings_tools/DebugConfig.h"

namespace zandrove {

namespace {

using engine::Vector3;

// Dereferenced without a test, so the config must exist before a rider makes decisions; the debug
// switches below may be absent.
GameConfig& Conf() { return *GameConfig::instance.get(); }
const DebugConfig* DebugSwitches() { return DebugConfig::instance.get().get(); }

// A random integer 0..99, forced to 0 by a debug switch.
int Roll(bool forced) { return forced ? 0 : engine::Random::Range(0, 100); }

// The component may sit on the listed object or on one of its children.
zandrove::roadItem* ItemOf(engine::GameObject* object) {
    if (!object) return nullptr;
    if (auto* item = object->GetComponent<zandrove::roadItem>()) return item;
    return object->GetComponentInChildren<zandrove::roadItem>();
}

}  // namespace

// ---------------------------------------------------------------- the operation in progress

void AI::UpdateAIRoaditemOperation() {
    if (!hasRoadItemOperation) return;
    const float z = transform()->position().z;
    // A random move has no item to pass, so it ends once the rider has covered more than 10 units
    // from StartZ.
    if (!aiRoadItemOperation.hasItem) {
        if (z - aiRoadItemOperation.StartZ > 10.0f) hasRoadItemOperation = false;
        return;
    }
    // An item destroyed since (loaded items go with the last race) counts as passed.
    zandrove::roadItem* item = aiRoadItemOperation.Item.get();
    // The operation lasts until the item is more than 1 unit behind: for a rider at 50, an item at
    // 49 still holds it and one at 48.9 does not.
    if (item && item->transform()->position().z >= z - 1.0f) return;
    hasRoadItemOperation = false;
    // Gives the rider a full interval before it may drift again. A finished random move needs no
    // such step, as its countdown was set when it began.
    randomMoveCD = RandomMoveInterval();
}

// Counts one spin frame per call and adds dash fuel for each. Reaching 0 stops the spin once; a
// jump planned without spin returns at the top.
void AI::UpdateFly() {
    if (FramesOfFlyRotation <= 0) return;
    FramesOfFlyRotation -= 1;
    if (robotController) robotController->AddUpdateDashFuel();
    if (FramesOfFlyRotation == 0 && robotController) robotController->tg_rot_speed = 0.0f;
}

void AI::UpdateRun() {
    // Blocking is considered only in a frame that settled nothing about an item or a drift.
    if (!JudgeIfToDoRoadItemOperation()) JudgeResistPlayer();
}

// Hands out each entry once, in list order, and at most one per call. It relies on the list being
// sorted by z, because the first entry beyond the decision distance ends the look-ahead.
engine::GameObject* AI::NextRoadItem() {
    if (!roadItem || curOperationRoadItemIndex >= static_cast<int>(roadItem->size())) return nullptr;
    engine::GameObject* item = (*roadItem)[static_cast<size_t>(curOperationRoadItemIndex)].get();
    // A destroyed entry is stepped over; its turn has come.
    if (item && item->transform()->position().z - transform()->position().z > Conf().AIJudegOperationDistance)
        return nullptr;
    // Advances whatever is decided next, so an item that is ignored or outranked does not come up
    // again.
    curOperationRoadItemIndex += 1;
    return item;
}

bool AI::JudgeIfToDoRoadItemOperation() {
    if (zandrove::roadItem* item = ItemOf(NextRoadItem())) {
        AIRoadItemOperation next;
        next.Item = item;
        next.hasItem = true;
        next.Operation = RandomRoadItemOperation(*item);
        next.SetPriority();
        // The running operation wins: a rider bound for a rainbow obstacle (20) lets a barrier (3)
        // go by. Returning true also skips blocking for this frame.
        if (hasRoadItemOperation && aiRoadItemOperation.Priority > next.Priority) return true;
        aiRoadItemOperation = next;
        hasRoadItemOperation = true;
        // DoOperation acts on aiOperation and not on the record, so this has to be set before the
        // call.
        aiOperation = next.Operation;
        DoOperation(item->transform()->position().x);
        return true;
    }
    // The drift countdown stands still while an operation is in progress.
    if (hasRoadItemOperation) return false;
    randomMoveCD -= engine::Time::deltaTime();
    if (randomMoveCD > 0.0f) return false;
    AIRoadItemOperation move;
    move.Operation = AIOperation::randomMove;
    move.StartZ = transform()->position().z;
    move.SetPriority();
    aiRoadItemOperation = move;
    hasRoadItemOperation = true;
    aiOperation = AIOperation::randomMove;
    const float x = transform()->position().x;
    const int r = engine::Random::Range(0, 100);
    // Of the 100 rolls, 66 to 99 drift between the rider and 3.5, 31 to 65 drift between -3.5 and
    // the rider, and 0 to 30 keep the line. Keeping the line still counts as an operation for its
    // 10 units.
    if (r > 65)
        DoOperation(engine::Random::Range(x, 3.5f));
    else if (r >= 31)
        DoOperation(engine::Random::Range(-3.5f, x));
    const GameManager* session = RaceQueries::Session();
    // This starts to run down only when the drift has ended, since the test above returns while an
    // operation is held.
    randomMoveCD = session ? session->AIRandomMoveInterval : 0.5f;
    return true;
}

AIOperation AI::RandomRoadItemOperation(const zandrove::roadItem& item) const {
    // Stands before the dodge-everything test, so the rainbow obstacle is sought even then.
    if (item.type == RoadItemType::rainbowObstacle) return AIOperation::getBuff;
    const GameData* data = GameData::Instance();
    if (data && (data->EludeAllItem || data->NewSuitTimes > 0)) return AIOperation::eludeBarrier;
    const DebugConfig* debug = DebugSwitches();
    const GameConfig& c = Conf();
    switch (item.type) {
        case RoadItemType::explosion:
        case RoadItemType::box:
        case RoadItemType::water:
        case RoadItemType::cover:
        case RoadItemType::panda:
        case RoadItemType::snow:
        case RoadItemType::poop:
        case RoadItemType::tornado:
            // A chance of 30 wins on rolls 0 to 29. The debug switch forces the roll to 0, which
            // wins for any chance above 0 but not for 0 itself.
            return c.AIChanceToEludeSpeedBarrier > static_cast<float>(Roll(debug && debug->MustElude))
                       ? AIOperation::eludeBarrier
                       : AIOperation::doNoneOperation;
        case RoadItemType::obstacle:
            return c.AIChanceToGetJump > static_cast<float>(Roll(debug && debug->MustJump))
                       ? AIOperation::getBuff
                       : AIOperation::doNoneOperation;
        case RoadItemType::speed:
            return c.AIChanceToGetSpeedUp > static_cast<float>(Roll(debug && debug->MustGetBuff))
                       ? AIOperation::getBuff
                       : AIOperation::doNoneOperation;
        // Other types are still recorded as the current operation, but DoOperation does nothing
        // for them.
        default:
            return AIOperation::none;
    }
}

void AI::DoOperation(float x) {
    RobotController* body = robotController.get();
    if (!body) return;
    const float riderX = transform()->position().x;
    switch (aiOperation) {
        case AIOperation::eludeBarrier: {
            const float d = engine::Random::Range(2.0f, 2.5f);
            // A rider already clear of the item takes its own x as the target, which also cancels
            // an earlier sideways move.
            if (std::fabs(riderX - x) > d)
                body->moveToX = riderX;
            else
                body->moveToX = x > 0.0f ? x - d : x + d;
            break;
        }
        case AIOperation::getBuff:
        case AIOperation::resistPlayer:
        case AIOperation::randomMove:
            body->moveToX = x;
            break;
        case AIOperation::none:
        // Returns before the speed is set, so a sideways move begun earlier carries on.
        case AIOperation::doNoneOperation:
            return;
    }
    body->hSpeed = Conf().AISpeedMoveHorizon;
}

// Sends the rider to the player's x when the two are close, though not too close. Attempts are
// spaced by an interval and come in series: one successful roll also grants the next ones without
// rolling.
void AI::JudgeResistPlayer() {
    if (moveLRCoroutine) return;
    if (hasRoadItemOperation && aiRoadItemOperation.hasItem) {
        const zandrove::roadItem* item = aiRoadItemOperation.Item.get();
        // Going for the rainbow obstacle is not given up for a block.
        if (item && item->type == RoadItemType::rainbowObstacle) return;
    }
    const GameConfig& c = Conf();
    const float now = engine::Time::timeSinceLevelLoad();
    if (now - lastResistTime < c.AIIntervalTimeToResistPlayer) return;
    const PlayerController* player = PlayerController::instance.get().get();
    if (!player) return;
    const float gap = std::fabs(player->transform()->position().z - transform()->position().z);
    // The distance covered in one second at slow speed. At 0.5 per frame and 60 frames it is 30,
    // so the gap must lie strictly between 15 and 30, with the player ahead or behind.
    const float second = c.AISpeedSlow * static_cast<float>(c.FramePerSeconds);
    if (!(gap > second * 0.5f && gap < second)) return;
    if (needToResistTimes > 0) {
        needToResistTimes -= 1;
        aiOperation = AIOperation::resistPlayer;
    } else {
        const DebugConfig* debug = DebugSwitches();
        if (!(debug && debug->MustResist)) {
            const int r = engine::Random::Range(0, 100);
            if (!(c.AIChanceToResistPlayer > static_cast<float>(r))) {
                // A lost roll starts the interval too; otherwise the rider would roll again every
                // frame and soon win.
                lastResistTime = now;
                return;
            }
        }
        aiOperation = AIOperation::resistPlayer;
        // With a setting of 3, this attempt is the first and two more follow without a roll, each
        // after its own interval.
        needToResistTimes = c.AITimesToResistPlayer - 1;
    }
    // The player's x is taken once; the rider does not follow later moves.
    DoOperation(player->transform()->position().x);
    lastResistTime = now;
}

// ---------------------------------------------------------------- the jump plan

void AI::OnFly(float /*ySpeedPerFrame*/) {
    // A kinematic body reads no vertical velocity, so this guard never holds.
    if (rigidBody && rigidBody->velocity().y < 0.0f) return;
    aiState = AIState::fly;
    RobotController* body = robotController.get();
    if (!body) return;
    body->Paused = false;
    // Settled before the frames are counted, because the planned landing decides how far the spin
    // misses a whole turn.
    aiFallDownState = RandomAIFallDownState();
    const GameConfig& c = Conf();
    // JumpForce is per frame and the flight time works per second, hence the 60.
    const int m = MaxRotationTimes(body->JumpForce() * 60.0f);
    const DebugConfig* debug = DebugSwitches();
    const int least = debug ? debug->AtLeastFlyRotationTimes : 0;
    // The upper bound is not drawn: with least 0 and m 3 the choice is 0, 1 or 2 turns. When m is
    // not above least, least is used even if the flight is short.
    const int turns = m > least ? engine::Random::Range(least, m) : least;
    int frames = turns * c.FramesPerRotation;
    if (aiFallDownState != AIFallDownState::perfect) {
        const float angle = aiFallDownState == AIFallDownState::normal ? c.完美落地角度 : c.普通落地角度;
        // The fewest frames that turn the bike past the angle. At 10 degrees a frame and an angle
        // of 25, k is 3; two turns of 36 frames become 69, which stops 30 degrees short. With no
        // turns planned the 3 frames are added instead, since the count cannot go below zero.
        const int k = static_cast<int>(std::floor(angle / c.触屏特技转速 + 1.0f));
        frames += frames >= 1 ? -k : k;
    }
    FramesOfFlyRotation = frames;
    // With 0 frames no spin is started, because UpdateFly would not stop it.
    if (frames >= 1) body->tg_rot_speed = c.触屏特技转速;
}

AIFallDownState AI::RandomAIFallDownState() const {
    const DebugConfig* debug = DebugSwitches();
    if (debug && debug->MustFlyPerfect) return AIFallDownState::perfect;
    const GameConfig& c = Conf();
    return FallDownStateFor(engine::Random::Range(0, 100), c.AIChanceToFallFailed, c.AIChanceToFallNormal);
}

// With failed 10 and normal 30, rolls 0 to 9 fail, 10 to 39 are normal and 40 to 99 perfect. If
// the two add up to 100 or more, perfect cannot occur.
AIFallDownState AI::FallDownStateFor(int roll, float failed, float normal) {
    const float r = static_cast<float>(roll);
    if (failed > r) return AIFallDownState::fail;
    if (r < failed + normal) return AIFallDownState::normal;
    return AIFallDownState::perfect;
}

// Rise and fall take equal time, hence the doubling; it assumes landing at take-off height. A
// velocity of 12 with gravity 20 gives 1.2 seconds.
float AI::FlyTime(float jumpVelocity) const { return jumpVelocity / Conf().GravityAbs * 2.0f; }

int AI::MaxRotationTimes(float jumpVelocity) const {
    const float cost = Conf().TimeCostToRotation360;
    // Keeps a zero or negative cost out of the division. With 1.2 seconds of flight and a cost of
    // 0.5, two whole turns fit.
    if (!(cost > 0.0f)) return 0;
    return static_cast<int>(std::floor(FlyTime(jumpVelocity) / cost));
}

// ---------------------------------------------------------------- catch-up

void AI::OnSpeedUp() {
    RobotController* body = robotController.get();
    if (!body) return;
    const GameConfig& c = Conf();
    body->z_speed = body->baseSpeed = c.AISpeedQuick;
    // Turns a time into frames: 2 seconds at 60 frames give 120.
    body->AddDashFuel(c.AIDashToPlayerTime * static_cast<float>(c.FramePerSeconds));
}

void AI::OnSpeedDown() {
    if (RobotController* body = robotController.get()) body->z_speed = body->baseSpeed = Conf().AISpeedSlow;
}

// ---------------------------------------------------------------- the look

void AI::RandomAvatar(bool isAIShowSkin) {
    RobotController* body = robotController.get();
    GameData* data = GameData::Instance();
    if (!body || !data) return;
    for (engine::GameObject* holder : {MotorModel.get(), tyreObject.get()}) {
        if (!holder) continue;
        // The loop waits for the child count to fall, so the children must go immediately; with a
        // delayed destroy it would not end.
        while (holder->transform()->childCount() > 0)
            world().DestroyImmediate(holder->transform()->GetChild(0)->gameObject());
    }
    for (auto* fx : {&body->blue_burner, &body->red_burner, &body->turbo_forever}) {
        if (*fx) world().DestroyImmediate(fx->get());
        *fx = nullptr;
    }
    MotorLevel = data->GetRandomAIMotorLevel();
    // The bike goes in before the rider so that it is the holder's first child, where BindGas
    // looks for "RoundGas".
    if (engine::TemplatePtr bike = data->GetMotorGOByLevel(MotorLevel); bike && MotorModel) {
        engine::Transform* t = engine::Instantiate(bike, MotorModel->transform())->transform();
        t->SetLocalEulerAngles(Vector3(0.0f, -0.0000153f, -0.0000153f));
        t->SetLocalScale(Vector3::one());
        t->SetLocalPosition(Vector3(0.0f, -0.04298944f, -0.000953041f));
    }
    riderId = data->GetRiderStaticModelRandom();
    if (engine::TemplatePtr rider = data->GetRiderStaticModelById(riderId); rider && MotorModel) {
        engine::GameObject* model = engine::Instantiate(rider, MotorModel->transform());
        model->transform()->SetLocalRotation(engine::Quaternion::identity());
        model->transform()->SetLocalScale(Vector3::one());
        model->transform()->SetLocalPosition(Vector3::zero());
        // The crown is part of the rider model, so it has to be found again for each new look.
        CrownObject = Utility::FindHideChildGameObject(model, "Crown_mesh_001");
        if (engine::TemplatePtr weapon = data->GetWeaponById(riderId)) {
            engine::Transform* w = engine::Instantiate(weapon, model->transform())->transform();
            w->SetLocalPosition(Vector3(-0.26f, 1.167f, -0.381f));
            w->SetLocalEulerAngles(Vector3(-51.12f, 41.923f, -139.01f));
            w->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
        }
    }
    // Stays hidden until UpdateRankDisplay finds this rider in first place.
    RaceQueries::SetShown(CrownObject, false);
    // A rider without skins ends with no gas smoke and no burners, the latter having been removed
    // above.
    if (!isAIShowSkin) {
        if (StuntGas) world().DestroyImmediate(StuntGas.get());
        StuntGas = nullptr;
        return;
    }
    // Must follow the bike's creation, since the position is read from the new model.
    const Vector3 gas = BindGas();
    ItemManager* items = ItemManager::instance.get().get();
    if (!items || !FXGameObj) return;
    const std::optional<ItemEntity> turbo = MyExtensions::GetRandom(items->GetTypeList("turbo"));
    if (!turbo) return;
    // Places the effect at the gas point but under FXGameObj, switched off. A missing template
    // gives null, so that burner stays empty.
    auto make = [&](const engine::TemplatePtr& source) -> engine::GameObject* {
        if (!source) return nullptr;
        engine::GameObject* fx = engine::Instantiate(source, FXGameObj->transform());
        fx->transform()->SetPosition(gas);
        fx->SetActive(false);
        return fx;
    };
    body->blue_burner = make(data->GetTurboModelById(turbo->itemID));
    body->red_burner = make(data->GetTurboModelNormalById(turbo->itemID));
    body->turbo_forever = make(data->GetTurboModelForeverById(turbo->itemID));
}

// Replaces the rider's smoke effect and returns where the burners belong. The smoke is chosen by
// CurrentUseBikeId from GameData, not by the bike model the rider was given.
engine::Vector3 AI::BindGas() {
    if (StuntGas) world().DestroyImmediate(StuntGas.get());
    StuntGas = nullptr;
    GameData* data = GameData::Instance();
    const ItemEntity* bike = data ? data->GetItemById(data->CurrentUseBikeId) : nullptr;
    if (bike) {
        if (engine::TemplatePtr smoke = engine::Resources::Load<engine::Template>("PlayerChoose/GasSmokes/" + bike->itemFX)) {
            StuntGas = engine::Instantiate(smoke);
            StuntGas->SetActive(false);
        }
    }
    StuntGasPoint = nullptr;
    if (MotorModel && MotorModel->transform()->childCount() > 0)
        StuntGasPoint = MotorModel->transform()->GetChild(0)->Find("RoundGas");
    // Without a bike model or its "RoundGas" point, the rider's own position is used.
    if (!StuntGasPoint) return transform()->position();
    if (StuntGas) StuntGas->transform()->SetParent(StuntGasPoint.get(), false);
    return StuntGasPoint->position();
}

}  // namespace zandrove
