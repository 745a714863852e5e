#pragma once
// An animator's content as data: the states of its layer (name, length, loop, speed, events
// at normalised times), its parameters and the transitions between states. Content builds
// these in code and registers them by name, so templates can bind an animator to "RiderBody".
//
//   auto c = std::make_shared<AnimatorController>();
//   c->name = "Coin";
//   c->states = {{.name = "Idle", .length = 1, .loop = true},
//                {.name = "PickedUp_GoldCoin", .length = 0.5f, .events = {{1.0f, "OnPicked"}}}};
//   c->parameters = {{.name = "pick", .type = AnimatorParameterType::Trigger}};
//   c->transitions = {{.from = "", .to = "PickedUp_GoldCoin", .conditions = {{.parameter = "pick"}}}};
//   world.Get<AnimatorControllers>().Register(c);

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/MethodTable.h"
#include "engine/core/World.h"

namespace engine {

// The engine's values.
enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// Calls `functionName` (with `parameter`) on the animator's object when the state's
// normalised time passes `time`: once per pass, so once per loop of a looping state.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    MessageArg parameter;
};

struct AnimatorStateDef {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::string tag;
    std::vector<AnimationEvent> events;
};

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// Transitions are instant: the next state starts at once at normalised time 0. A state left by
// an exit time of 1 therefore never reads past 1; give it a later exit time (or none) when a
// routine waits for it to finish.
struct AnimatorTransition {
    std::string from;  // "" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalised; below 1 on a looping state it is checked every loop
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorController {
    std::string name;
    std::string layerName = "Base Layer";
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // "" for the first state

    // By short name ("Dash_001") or full name ("Base Layer.Dash_001"); -1 when missing.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// The controllers of one world, by name.
class AnimatorControllers : public WorldService {
  public:
    explicit AnimatorControllers(World& /*world*/) {}
    void Register(AnimatorControllerPtr controller);
    // Null, with a warning, when nothing is registered under that name.
    AnimatorControllerPtr Find(std::string_view name) const;

  private:
    std::unordered_map<std::string, AnimatorControllerPtr> byName_;
};

}  // namespace engine
