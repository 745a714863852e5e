#include "app/RaceBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/math/Vector2.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/roadItem.h"

namespace zandrove {

namespace {

// How a bike feels in the hand: a held finger winds the turn up by this share of what is left each
// frame, and once the finger lifts the bike keeps turning for about this many frames' worth.
constexpr float kWindUp = 0.05f;
constexpr float kCoastFrames = 20.0f;
// The look ahead along the road, and how near a hazard's middle counts as on the bot's line.
constexpr float kLookAhead = 35.0f;
constexpr float kPrizeLookAhead = 70.0f;
constexpr float kLineHalfWidth = 1.3f;
constexpr float kDodge = 1.9f;
constexpr float kLaneLimit = 3.2f;

bool IsHazard(RoadItemType type) {
    switch (type) {
        case RoadItemType::box:
        case RoadItemType::explosion:
        case RoadItemType::cover:
        case RoadItemType::panda:
        case RoadItemType::snow:
        case RoadItemType::poop:
        case RoadItemType::tornado:
        case RoadItemType::water:
            return true;
        default:
            return false;
    }
}

bool IsPickup(RoadItemType type) {
    switch (type) {
        case RoadItemType::coin:
        case RoadItemType::key:
        case RoadItemType::TreasureChest:
        case RoadItemType::diamond:
        case RoadItemType::N2O:
            return true;
        default:
            return false;
    }
}

// The road item an object carries, on itself or on a child.
const roadItem* ItemOf(const engine::GameObject& object) {
    const roadItem* item = object.GetComponent<roadItem>();
    return item ? item : object.GetComponentInChildren<roadItem>();
}

// How far ahead the nearest hazard on the line at `x` lies, `range` when none is nearer; its own x
// goes to `hazardX`.
float HazardAhead(const LevelManager& track, const engine::Vector3& me, float x, float range, float* hazardX) {
    float nearest = range;
    for (const engine::Ref<engine::GameObject>& object : track.roadItemList) {
        if (!object || !object->activeInHierarchy()) continue;
        const engine::Vector3 at = object->transform()->position();
        const float ahead = at.z - me.z;
        if (ahead < 0.0f || ahead >= nearest || std::fabs(at.x - x) >= kLineHalfWidth) continue;
        const roadItem* item = ItemOf(*object);
        if (!item || !IsHazard(item->type)) continue;
        nearest = ahead;
        if (hazardX) *hazardX = at.x;
    }
    return nearest;
}

// The x of the nearest pickup among the road's items within the look-ahead; the bot's own x when
// there is none.
float PickupAhead(const LevelManager& track, const engine::Vector3& me) {
    float nearest = kLookAhead, x = me.x;
    for (const engine::Ref<engine::GameObject>& object : track.roadItemList) {
        if (!object || !object->activeInHierarchy()) continue;
        const engine::Vector3 at = object->transform()->position();
        const float ahead = at.z - me.z;
        if (ahead < 0.0f || ahead >= nearest) continue;
        const roadItem* item = ItemOf(*object);
        if (!item || !IsPickup(item->type)) continue;
        nearest = ahead;
        x = at.x;
    }
    return x;
}

// The key or the chest on the road ahead, the nearer first. Both lie beside a ramp, apart from the
// road's item list, and a lane change at full speed needs a longer view than a dodge.
const engine::GameObject* PrizeAhead(const LevelManager& track, const engine::Vector3& me) {
    const engine::GameObject* prize = nullptr;
    float nearest = kPrizeLookAhead;
    for (const engine::Ref<engine::GameObject>* placed : {&track.keyResIns, &track.chestResIns}) {
        const engine::GameObject* object = placed->get();
        if (!object || !object->activeInHierarchy()) continue;
        const float ahead = object->transform()->position().z - me.z;
        if (ahead < 0.0f || ahead >= nearest) continue;
        nearest = ahead;
        prize = object;
    }
    return prize;
}

// The bike model as drawn: the turning part when there is one.
engine::Quaternion ShownTurn(const PlayerController& player) {
    const engine::GameObject* model = player.rot_obj.get();
    return model ? model->transform()->rotation() : player.transform()->rotation();
}

}  // namespace

bool ParseRaceBotStyle(const std::string& text, RaceBotStyle& style) {
    if (text == "skilled")
        style = RaceBotStyle::skilled;
    else if (text == "steady")
        style = RaceBotStyle::steady;
    else if (text == "reckless")
        style = RaceBotStyle::reckless;
    else
        return false;
    return true;
}

RaceBot::RaceBot(RaceBotStyle style, uint32_t seed) : style_(style), random_(static_cast<int32_t>(seed)) {}

void RaceBot::NewRace(engine::World& world) {
    Lift(world);
    fingerX_ = kScreenWidth / 2.0f;
    flying_ = false;
}

void RaceBot::Lift(engine::World& world) { Press(world, false); }

void RaceBot::Press(engine::World& world, bool down) {
    if (down == down_) return;
    down_ = down;
    engine::InputState& input = world.Get<engine::InputState>();
    if (down)
        input.PointerDown(engine::Vector2(fingerX_, kTouchY));
    else
        input.PointerUp(engine::Vector2(fingerX_, kTouchY));
}

void RaceBot::SlideTowards(engine::World& world, float laneGap) {
    if (!down_ || std::fabs(laneGap) < 0.1f) return;
    const float to = fingerX_ + std::clamp(laneGap * 40.0f, -30.0f, 30.0f);
    if (to >= 0.0f && to <= kScreenWidth) {
        fingerX_ = to;
        world.Get<engine::InputState>().PointerMove(engine::Vector2(fingerX_, kTouchY));
        return;
    }
    // The finger is at the screen's edge. Far from its lane, a hand lifts and takes hold again in the
    // middle (the bike keeps its line meanwhile); near it, the hand stays, as the road's side is close.
    if (std::fabs(laneGap) < kRegripGap) return;
    Press(world, false);
    fingerX_ = kScreenWidth / 2.0f;
}

void RaceBot::Act(engine::World& world, const PlayerController& player, const LevelManager* track) {
    WatchAir(player);
    if (!flying_) {
        // On the road the finger stays down: full speed, and steering needs it.
        Press(world, true);
        if (style_ != RaceBotStyle::reckless)
            SlideTowards(world, WantedLane(player, track) - player.transform()->position().x);
        return;
    }
    Press(world, WantsHoldInAir());
}

void RaceBot::WatchAir(const PlayerController& player) {
    const float height = player.transform()->position().y;
    const engine::Quaternion turn = ShownTurn(player);
    if (player.is_onground) {
        flying_ = false;
        lastHeight_ = height;
        lastTurn_ = turn;
        return;
    }
    if (!flying_) {
        flying_ = true;
        turned_ = turnRate_ = 0.0f;
        verticalSpeed_ = height - lastHeight_;
        airFrames_ = 0;
        slack_ = static_cast<float>(random_.Next(0, 9));
    } else {
        const float speed = height - lastHeight_;
        const float pull = verticalSpeed_ - speed;
        if (pull > 0.0f) fall_ = pull;
        verticalSpeed_ = speed;
        turnRate_ = engine::Quaternion::Angle(lastTurn_, turn);
        turned_ += turnRate_;
        if (down_) fullRate_ = std::max(fullRate_, turnRate_);
    }
    ++airFrames_;
    lastHeight_ = height;
    lastTurn_ = turn;
}

bool RaceBot::WantsHoldInAir() const {
    if (style_ == RaceBotStyle::reckless) return true;
    // Frames left before the wheels touch, from the height and how fast it changes.
    const float g = fall_ > 0.0f ? fall_ : 0.02f;
    const float v = verticalSpeed_;
    const float y = std::max(lastHeight_, 0.0f);
    const float left = (v + std::sqrt(std::max(0.0f, v * v + 2.0f * g * y))) / g;
    // How far the bike would turn if the finger stayed down until then.
    float rate = turnRate_, reach = turned_;
    for (int i = 0; i < static_cast<int>(left); ++i) {
        rate += (fullRate_ - rate) * kWindUp;
        reach += rate;
    }
    float target = std::floor(reach / 360.0f) * 360.0f;
    if (style_ == RaceBotStyle::steady) target = std::min(target, 360.0f);
    if (target < 360.0f) return false;
    const float coast = turnRate_ * std::min(kCoastFrames, left);
    return turned_ + coast < target - slack_;
}

float RaceBot::WantedLane(const PlayerController& player, const LevelManager* track) const {
    const engine::Vector3 me = player.transform()->position();
    if (!track) return me.x;
    float hazardX = 0.0f;
    if (HazardAhead(*track, me, me.x, kLookAhead, &hazardX) < kLookAhead) {
        float away = me.x >= hazardX ? hazardX + kDodge : hazardX - kDodge;
        if (std::fabs(away) > kLaneLimit) away = me.x >= hazardX ? hazardX - kDodge : hazardX + kDodge;
        return std::clamp(away, -kLaneLimit, kLaneLimit);
    }
    if (const engine::GameObject* prize = PrizeAhead(*track, me)) {
        const float x = prize->transform()->position().x;
        if (HazardAhead(*track, me, x, kLookAhead, nullptr) >= kLookAhead) return std::clamp(x, -kLaneLimit, kLaneLimit);
    }
    if (style_ != RaceBotStyle::skilled) return me.x;
    return std::clamp(PickupAhead(*track, me), -kLaneLimit, kLaneLimit);
}

}  // namespace zandrove
