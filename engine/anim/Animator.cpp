/*
 * Runs a one-layer state machine over a shared controller. Bind turns the controller's names into
 * indices and hashes, and Reset loads the default parameters and enters the first state. Setters
 * only change parameter values and Play only records a request; both take effect in Update, which
 * applies the request, tries the transitions, moves the time on, fires the events passed and tries
 * the transitions again. Time is counted in state lengths and keeps growing over loops, so 2.25 is
 * a quarter into the third loop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/anim/AnimCloning.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

// Byte table of the reflected CRC-32, built at compile time. Each entry is its index after eight
// shift steps: 128 shifts down to 1 in seven steps, and the eighth turns it into 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

// A looping state passes each event once per loop; more loops than this in one update (a
// huge step) are not worth replaying one by one.
constexpr int kMaxLoopsPerUpdate = 64;

}  // namespace

// Standard CRC-32 of the bytes, case-sensitive, returned as a signed int, so many hashes are
// negative: "123456789" gives 0xCBF43926, which is -873187034.
int Animator::StringToHash(std::string_view name) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : name) c = kCrcTable[(c ^ ch) & 0xFFu] ^ (c >> 8);
    return static_cast<int>(c ^ 0xFFFFFFFFu);
}

// Accepts the bare state name or the layer name, a dot and the state name, matching the two hashes
// that Bind prepares.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = Animator::StringToHash(name);
    return h == fullPathHash || h == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

Animator::~Animator() { AnimationSystem::Leave(this); }

void Animator::OnAttached() {
    RegisterAnimCloning();  // before this or any animation component can be copied
    AnimationSystem::Join(this);
}

// Binding starts over even with the same controller: parameters return to their defaults, a
// waiting Play is dropped and the default state is entered.
void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    Bind();
}

// An unknown name returns false and leaves the present controller running untouched.
bool Animator::SetController(std::string_view name) {
    AnimatorControllerPtr c = world().Get<AnimatorControllers>().Find(name);
    if (!c) return false;
    SetController(std::move(c));
    return true;
}

// Resolves names once, so that stepping works on indices alone. stateHashes_ and fullHashes_ run
// parallel to the controller's states.
void Animator::Bind() {
    transitions_.clear();
    stateHashes_.clear();
    fullHashes_.clear();
    // A waiting Play holds a state index of the previous controller, which means nothing in the
    // new one.
    hasPending_ = false;
    if (!controller_) {
        values_.clear();
        state_ = -1;
        return;
    }
    const AnimatorController& c = *controller_;
    for (const auto& s : c.states) {
        stateHashes_.push_back(StringToHash(s.name));
        fullHashes_.push_back(StringToHash(c.layerName + "." + s.name));
    }
    for (const auto& t : c.transitions) {
        // A from of -1 marks an any-state transition. A failed lookup is negative too, so the
        // validity test below checks whether a name was given, or a misspelt source state would
        // become an any-state transition.
        Transition r{t.from.empty() ? -1 : c.FindState(t.from),
                     c.FindState(t.to),
                     t.hasExitTime,
                     t.exitTime,
                     t.canTransitionToSelf,
                     {}};
        bool valid = r.to >= 0 && (t.from.empty() || r.from >= 0);
        for (const auto& cond : t.conditions) {
            int p = c.FindParameter(cond.parameter);
            // The bad index is still stored, but the whole transition is dropped below. Conditions
            // that are kept therefore have valid indices, and Holds and TryTransition use them
            // unchecked.
            if (p < 0) valid = false;
            r.conditions.push_back({p, cond.mode, cond.threshold});
        }
        // A transition with neither a condition nor an exit time would fire every frame; the
        // engine ignores those too.
        if (!t.hasExitTime && t.conditions.empty()) valid = false;
        if (!valid) {
            Debug::LogWarning("Animator '" + c.name + "': transition " +
                              (t.from.empty() ? "Any State" : t.from) + " -> " + t.to +
                              " names a state or parameter it does not have; ignored");
            continue;
        }
        transitions_.push_back(std::move(r));
    }
    Reset();
}

// Rebuilds values_ in the order of the controller's parameters, since both are read with the same
// index. An empty or unknown default state falls back to the first; without states, state_ stays
// -1.
void Animator::Reset() {
    values_.clear();
    state_ = -1;
    if (!controller_) return;
    for (const auto& p : controller_->parameters)
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    int first = controller_->defaultState.empty() ? 0 : controller_->FindState(controller_->defaultState);
    if (first < 0 || first >= static_cast<int>(controller_->states.size())) first = 0;
    if (!controller_->states.empty()) Enter(first, 0.0f);
}

void Animator::OnEnable() {
    // The reset waits until the animator is enabled again, so state and parameters can still be
    // read while it is off. Parameter values set in the meantime are overwritten by the defaults
    // here.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        bool pending = hasPending_;
        int pendingState = pendingState_;
        float pendingTime = pendingTime_;
        Reset();
        // A Play asked for while the animator was off still happens.
        hasPending_ = pending;
        pendingState_ = pendingState;
        pendingTime_ = pendingTime;
    }
}

void Animator::OnDisable() {
    // The keep flag is read at this moment; turning it on later does not cancel a reset already
    // marked.
    if (!keepAnimatorStateOnDisable) resetOnEnable_ = true;
}

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    time_ = normalizedTime;
    // Tells the next FireEvents to include the start time itself, or an event at time 0 would not
    // fire on entry.
    fresh_ = true;
}

std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer != 0) return {};
    return controller_->layerName;
}

// ---------------------------------------------------------------- play and state

void Animator::RequestPlay(int state, int layer, float normalizedTime, std::string_view label) {
    // Checks the request and stores it for the next Update; until then the state info still shows
    // the old state. A second Play before that replaces the first. Each refusal logs a warning and
    // leaves an earlier request in place.
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Animator is not playing an AnimatorController: '" + std::string(name()) +
                          "' is inactive (Play " + std::string(label) + ")");
        return;
    }
    if (!controller_) {
        Debug::LogWarning("Animator is not playing an AnimatorController: '" + std::string(name()) +
                          "' has none");
        return;
    }
    // Only layer 0 exists; -1 is accepted as the same layer.
    if (layer != -1 && layer != 0) {
        Debug::LogWarning("Invalid Layer Index '" + std::to_string(layer) + "' on '" + std::string(name()) +
                          "'");
        return;
    }
    if (state < 0) {
        Debug::LogWarning("Animator.GotoState: State could not be found: '" + std::string(label) + "' on '" +
                          std::string(name()) + "'");
        return;
    }
    hasPending_ = true;
    pendingState_ = state;
    pendingTime_ = normalizedTime;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // Without a controller the state is -1, but RequestPlay tests for the controller first, so the
    // warning names the real cause.
    int state = controller_ ? controller_->FindState(stateName) : -1;
    RequestPlay(state, layer, normalizedTime, stateName);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    RequestPlay(FindStateByHash(stateNameHash), layer, normalizedTime, std::to_string(stateNameHash));
}

int Animator::FindStateByHash(int hash) const {
    // Either form of the hash matches, and the first state in controller order wins.
    for (size_t i = 0; i < stateHashes_.size(); ++i)
        if (stateHashes_[i] == hash || fullHashes_[i] == hash) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    return controller_ && (layer == 0 || layer == -1) && FindStateByHash(stateHash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    // Unlike Play, this does not take -1 for the layer.
    if (layer != 0) {
        Debug::LogWarning("Invalid Layer Index '" + std::to_string(layer) + "' on '" + std::string(name()) +
                          "'");
        return info;
    }
    const AnimatorStateDef& s = controller_->states[static_cast<size_t>(state_)];
    info.fullPathHash = fullHashes_[static_cast<size_t>(state_)];
    info.shortNameHash = stateHashes_[static_cast<size_t>(state_)];
    info.tagHash = StringToHash(s.tag);
    // Not wrapped at 1, so on a looping state the whole part is the number of loops done and the
    // fraction is the place in the present loop.
    info.normalizedTime = time_;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// ---------------------------------------------------------------- parameters

const Animator::Value* Animator::Param(std::string_view name, AnimatorParameterType type,
                                       const char* what) const {
    if (!controller_) {
        Debug::LogWarning(std::string("Animator is not playing an AnimatorController: ") + what + " '" +
                          std::string(name) + "' on '" + std::string(this->name()) + "'");
        return nullptr;
    }
    // A parameter of another type counts as missing: SetBool on a trigger logs a warning and
    // changes nothing.
    int p = controller_->FindParameter(name);
    if (p < 0 || controller_->parameters[static_cast<size_t>(p)].type != type) {
        Debug::LogWarning("Parameter '" + std::string(name) + "' does not exist (" + what + " on '" +
                          std::string(this->name()) + "')");
        return nullptr;
    }
    return &values_[static_cast<size_t>(p)];
}

Animator::Value* Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Param(name, type, what));
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger stays set until a transition that lists it is taken or ResetTrigger clears it.
    // Setting it twice before then counts once.
    if (Value* v = Param(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Param(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Param(name, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Param(name, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Param(name, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Param(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Param(name, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}

// ---------------------------------------------------------------- stepping

void Animator::Update(float dt) {
    // One step of the machine. It can switch state twice: once before the time moves and once
    // after, and the state entered first already receives this step's dt.
    if (!controller_ || controller_->states.empty()) return;
    if (hasPending_) {
        hasPending_ = false;
        int current = state_;
        // kKeepTime lets a state that is already current run on undisturbed and starts any other
        // from 0. An explicit time restarts even the current state.
        if (pendingTime_ == kKeepTime) {
            if (pendingState_ != current) Enter(pendingState_, 0.0f);
        } else {
            Enter(pendingState_, pendingTime_);
        }
    }
    if (state_ < 0) return;
    // Conditions that already hold switch before the time moves on.
    TryTransition(time_, time_);

    const AnimatorStateDef& s = controller_->states[static_cast<size_t>(state_)];
    // The floor keeps a state of zero length from dividing by zero. With both speeds at 1, a dt of
    // 0.25 s on a state of 0.5 s adds 0.5.
    float length = std::fmax(s.length, 1e-4f);
    float previous = time_;
    time_ += dt * speed_ * s.speed / length;
    int entered = state_;
    Ref<Animator> self(this);
    FireEvents(previous, time_, fresh_);
    if (!self) return;  // an event destroyed it
    fresh_ = false;
    // The span from previous to time_ belongs to the state that was stepped, so it is not tested
    // against one an event has switched to.
    if (state_ == entered) TryTransition(previous, time_);
}

// All conditions must hold, and then the exit time, if there is one, must be reached. With no
// conditions the exit time alone decides.
bool Animator::Holds(const Transition& t, float previous, float now) const {
    for (const Condition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        AnimatorParameterType type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
        // Int values are compared as floats, and Equals is an exact comparison.
        float x = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = x > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = x < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = x == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = x != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    if (!t.hasExitTime) return true;
    const AnimatorStateDef& s = controller_->states[static_cast<size_t>(state_)];
    // On a looping state an exit time of 1 or more is passed once only: 2.0 is met by a step from
    // 1.9 to 2.1, and conditions that come true later no longer help.
    if (!s.loop || t.exitTime >= 1.0f) {
        // Once past the exit time, a held state leaves as soon as the conditions allow.
        return s.loop ? previous < t.exitTime && t.exitTime <= now : now >= t.exitTime;
    }
    // Below 1 on a looping state: at the exit time of every loop.
    if (now <= previous) return false;
    // k picks the first loop whose exit point lies after previous. With an exit time of 0.75, a
    // step from 1.7 to 1.8 gives k = 1 and the point 1.75, which is reached; from 0.5 to 0.6, k is
    // 0 and 0.75 is not.
    float k = std::floor(previous - t.exitTime) + 1.0f;
    return t.exitTime + k <= now;
}

bool Animator::TryTransition(float previous, float now) {
    // Any-state transitions first, then the current state's, each in the order given.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Transition& t : transitions_) {
            bool any = t.from < 0;
            if (pass == 0 ? !any : (any || t.from != state_)) continue;
            // Without this, an any-state transition whose condition stays true would restart its
            // own target on every update.
            if (any && t.to == state_ && !t.toSelf) continue;
            if (!Holds(t, previous, now)) continue;
            // Triggers are used up only by the transition that is taken; one that fails on another
            // condition leaves them set.
            for (const Condition& c : t.conditions)
                if (controller_->parameters[static_cast<size_t>(c.parameter)].type ==
                    AnimatorParameterType::Trigger)
                    values_[static_cast<size_t>(c.parameter)].b = false;
            Enter(t.to, 0.0f);
            return true;
        }
    }
    return false;
}

void Animator::FireEvents(float previous, float now, bool fromStart) {
    const AnimatorStateDef& s = controller_->states[static_cast<size_t>(state_)];
    // Nothing fires when the time runs backwards.
    if (s.events.empty() || now < previous) return;
    // The start of the span is left out except on the first step of a state, so an event exactly
    // on the border between two updates fires once.
    auto due = [&](float t) { return (fromStart ? previous <= t : previous < t) && t <= now; };
    int firstLoop = 0;
    int lastLoop = 0;
    if (s.loop) {
        // A step from 0.9 to 2.1 covers loops 0 to 2, so an event at 0.5 is tried at 0.5, 1.5 and
        // 2.5 and fires at 1.5 only. A state that does not loop tries loop 0 alone, so its events
        // do not repeat past 1.
        firstLoop = static_cast<int>(std::floor(previous));
        lastLoop = std::min(static_cast<int>(std::floor(now)), firstLoop + kMaxLoopsPerUpdate);
    }
    Ref<Animator> self(this);
    int state = state_;
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& e : s.events) {
            if (!due(static_cast<float>(loop) + e.time)) continue;
            GameObject* go = gameObject();
            bool received = false;
            // Receivers are gathered before any is called, since a handler may add or remove
            // components and upset the walk over them. The Ref then shows which ones an earlier
            // handler has destroyed.
            std::vector<Ref<Behaviour>> receivers;
            for (const auto& c : go->components())
                if (Behaviour* b = c->AsBehaviour(); b && b->HasMethod(e.functionName))
                    receivers.emplace_back(b);
            for (auto& r : receivers) {
                if (!r || r->IsPendingDestroy()) continue;
                received = true;
                r->CallMethod(e.functionName, e.parameter);
            }
            if (!received)
                Debug::LogError("'" + go->GetName() + "' AnimationEvent '" + e.functionName +
                                "' on animation '" + s.name +
                                "' has no receiver! Are you missing a component?");
            // An event may destroy the animator or move it to another state.
            if (!self || state_ != state) return;
        }
    }
}

}  // namespace engine
