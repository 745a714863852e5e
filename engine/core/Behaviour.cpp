/*
 * Implements the enabled flag, calls by method name, and routines for game components. Names are
 * resolved through the class's method table, while the World does the timing, the enabling and the
 * running of routines. Many calls check gameObject() first, so they do nothing on a behaviour
 * without an object.
 */
#include "engine/core/Behaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject();
    if (!go || IsPendingDestroy()) return;
    if (enabled) {
        // Before Awake, or on an inactive object, only the flag changes.
        if (go->activeInHierarchy() && awoken_) go->world().EnableBehaviour(this);
    } else if (live_) {
        go->world().DisableBehaviour(this);
    }
}

bool Behaviour::CallMethod(std::string_view method, const MessageArg& arg) {
    const MethodEntry* entry = Methods().Find(method);
    if (!entry) {
        Debug::LogError("Method '" + std::string(method) + "' not found on object '" + std::string(name()) +
                        "'");
        return false;
    }
    // A routine method hands its routine back through r, which is then started. The call returns
    // true even if the start is refused on an inactive object.
    if (entry->returnsRoutine) {
        Routine r;
        entry->call(*this, arg, &r);
        StartCoroutine(std::move(r));
    } else {
        entry->call(*this, arg, nullptr);
    }
    return true;
}

void Behaviour::Invoke(std::string_view method, float delay) {
    // The negative rate marks a single call; InvokeRepeating refuses such rates, so the two cannot
    // be confused.
    world().InvokeLater(this, method, delay, -1.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
    if (rate <= 0.0f) {
        // A non-positive rate would call every frame forever; the engine refuses it too.
        Debug::LogError("InvokeRepeating: rate must be above zero for '" + std::string(method) + "'");
        return;
    }
    world().InvokeLater(this, method, delay, rate);
}

void Behaviour::CancelInvoke() { world().CancelInvokes(this); }
void Behaviour::CancelInvoke(std::string_view method) { world().CancelInvokes(this, method); }
bool Behaviour::IsInvoking() const { return gameObject() && world().IsInvoking(this); }
bool Behaviour::IsInvoking(std::string_view method) const {
    return gameObject() && world().IsInvoking(this, method);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + std::string(name()) +
                        "' is inactive!");
        return {};
    }
    World& w = go->world();
    return w.routines().Start(std::move(routine), this, w.routineClock());
}

Coroutine Behaviour::StartCoroutine(std::string_view method, const MessageArg& arg) {
    const MethodEntry* entry = Methods().Find(method);
    if (!entry || !entry->returnsRoutine) {
        Debug::LogError("Coroutine '" + std::string(method) + "' couldn't be started: no such routine on '" +
                        std::string(name()) + "'");
        return {};
    }
    Routine r;
    entry->call(*this, arg, &r);
    Coroutine c = StartCoroutine(std::move(r));
    if (c) {
        // Drops finished entries on each successful start, so the list does not grow with every
        // routine ever run. Only starts made through this overload are listed by name.
        std::erase_if(namedRoutines_, [&](auto& p) { return !world().routines().IsRunning(p.second); });
        namedRoutines_.emplace_back(std::string(method), c);
    }
    return c;
}

void Behaviour::StopCoroutine(Coroutine routine) {
    if (gameObject()) world().routines().Stop(routine);
}

void Behaviour::StopCoroutine(std::string_view method) {
    if (!gameObject()) return;
    // The same method may have been started several times; each of those routines is stopped
    // before its entries are removed.
    for (auto& [name, c] : namedRoutines_)
        if (name == method) world().routines().Stop(c);
    std::erase_if(namedRoutines_, [&](auto& p) { return p.first == method; });
}

void Behaviour::StopAllCoroutines() {
    // Covers routines started without a name as well, since the scheduler finds them by owner.
    if (gameObject()) world().routines().StopAll(this);
    namedRoutines_.clear();
}

}  // namespace engine
