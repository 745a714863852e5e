#pragma once
// Plays an AnimatorController on its object: one layer, the current state and its normalised
// time, parameters, transitions and animation events. Stepped after the routines of each frame
// (AnimationSystem) by scaled time, or by unscaled time with updateMode UnscaledTime.
//
// As in the engine the game was made for:
//  - Play takes effect at the next animator update; the state read back until then is the old
//    one. Without a normalised time, playing the state already current keeps it running
//    (pass 0 to restart it).
//  - normalizedTime keeps counting past 1: a held non-looping state reads 1.5 after one and a
//    half lengths, a looping state counts its loops.
//  - An event fires once each time the state's time passes it (once per loop when looping),
//    calling the method on every behaviour of the animator's object that has it; an event
//    nobody receives is an error line.
//  - Disabling the animator or its object resets it to the default state and parameters when
//    it is enabled again, unless keepAnimatorStateOnDisable.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds at speed 1
    float speed = 1.0f;
    bool loop = false;

    // Accepts the short name ("Dash_001") or the full name ("Base Layer.Dash_001").
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

class Animator : public Behaviour {
  public:
    // Play with this time keeps a state that is already current running.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    ~Animator() override;

    // A stable hash of a state, layer path or parameter name (CRC-32, as the engine's).
    static int StringToHash(std::string_view name);

    const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
    void SetController(AnimatorControllerPtr controller);
    // From the world's registry; false (with a warning) when there is none of that name.
    bool SetController(std::string_view name);

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepAnimatorStateOnDisable = false;

    // layer -1 or 0: the only layer.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, int stateHash) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Transitions are instant.
    bool IsInTransition(int /*layer*/) const { return false; }
    int layerCount() const { return controller_ ? 1 : 0; }
    std::string GetLayerName(int layer) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Steps the state machine by dt seconds (the animation system calls this each frame).
    void Update(float dt);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnAttached() override;

  private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        bool hasExitTime;
        float exitTime;
        bool toSelf;
        std::vector<Condition> conditions;
    };

    void Bind();
    void Reset();
    void Enter(int state, float normalizedTime);
    bool TryTransition(float previous, float now);
    bool Holds(const Transition& t, float previous, float now) const;
    void FireEvents(float previous, float now, bool fromStart);
    Value* Param(std::string_view name, AnimatorParameterType type, const char* what);
    const Value* Param(std::string_view name, AnimatorParameterType type, const char* what) const;
    int FindStateByHash(int hash) const;
    void RequestPlay(int state, int layer, float normalizedTime, std::string_view label);

    AnimatorControllerPtr controller_;
    std::vector<Value> values_;
    std::vector<Transition> transitions_;
    std::vector<int> stateHashes_;  // short name hashes, by state
    std::vector<int> fullHashes_;
    int state_ = -1;
    float time_ = 0.0f;
    bool fresh_ = true;  // nothing of the state has played yet: events at 0 are still due
    bool hasPending_ = false;
    int pendingState_ = -1;
    float pendingTime_ = 0.0f;
    bool resetOnEnable_ = false;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

}  // namespace engine
