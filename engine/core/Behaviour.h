#pragma once
// The base of game components: an enabled flag, the lifecycle callbacks, calls by method
// name and routines.
//
// Lifecycle (relied on everywhere, tested once in the engine):
//  - Awake runs once, when the object is first active in the hierarchy (even if disabled).
//  - OnEnable runs each time the behaviour becomes active and enabled; OnDisable when it stops being so.
//  - Start runs once, before the first Update, at the start of the next update phase.
//  - Deactivating the object stops its routines. Destroy (end of frame): OnDisable, then OnDestroy.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider;
class Collision;

class Behaviour : public Component {
  public:
    Behaviour* AsBehaviour() final { return this; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override one of these four reaches the empty default once, which
    // marks it, and the frame's pass leaves it out from then on (most components have none).
    virtual void Update() { idle_ |= kNoUpdate; }
    virtual void FixedUpdate() { idle_ |= kNoFixedUpdate; }
    virtual void LateUpdate() { idle_ |= kNoLateUpdate; }
    // The immediate-mode GUI pass, after LateUpdate (see engine/core/GUI.h).
    virtual void OnGUI() { idle_ |= kNoGUI; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts, sent by the physics step to the behaviours of both objects.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    // The empty default marks the behaviour, as the passes' defaults do: stays are sent every step
    // of a contact, and the physics step leaves out the behaviours that have no use for them.
    virtual void OnTriggerStay(Collider* /*other*/) { idle_ |= kNoTriggerStay; }
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}

    bool hearsTriggerStay() const { return !(idle_ & kNoTriggerStay); }

    // The class's methods callable by name (see ZANDROVE_METHODS).
    virtual const MethodTable& Methods() const { return ClassMethods(); }
    static const MethodTable& ClassMethods() { return MethodTable::Empty(); }

    // Calls a method by name now. An unknown name logs an error and returns false.
    bool CallMethod(std::string_view method, const MessageArg& arg = {});
    bool HasMethod(std::string_view method) const { return Methods().Find(method) != nullptr; }

    // Delayed and repeating calls by method name, in scaled time. A repeating call runs at
    // most once per frame. They stop when the behaviour is destroyed.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Routines run up to their first wait at once. Starting one on an inactive object is refused
    // with an error line, as the engine the game was made for does.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::string_view method, const MessageArg& arg = {});
    void StopCoroutine(Coroutine routine);
    // Stops the routines started by that method name.
    void StopCoroutine(std::string_view method);
    void StopAllCoroutines();

  private:
    friend class World;
    friend class GameObject;
    static constexpr unsigned char kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4, kNoGUI = 8,
                                   kNoTriggerStay = 16;
    unsigned char idle_ = 0;
    unsigned char listed_ = 0;  // the passes whose lists hold it (the same bits)
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    int updateIndex_ = -1;
    std::vector<std::pair<std::string, Coroutine>> namedRoutines_;
};

}  // namespace engine
