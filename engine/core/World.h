#pragma once
// The World owns every object and steps frames in one fixed order:
//
//   Step(dt):
//     1. time advances (deltaTime = dt x timeScale, unscaled and real time, frame count, clock)
//     2. input edges                                   (Phase::Input hooks)
//     3. pending Starts (an object alive when the frame begins starts before its first FixedUpdate)
//     4. fixed steps from accumulated scaled time: FixedUpdate, then contacts (Phase::FixedStep)
//     5. Starts of behaviours enabled during the fixed steps, then Update in creation order
//     6. due delayed/repeating calls, then routine resumes
//     7. tweens, animators, particles                  (Phase::Animate hooks)
//     8. LateUpdate, then the immediate-mode GUI pass (OnGUI, labels recorded in GuiRecord)
//     9. layout (Phase::Layout hooks), then end-of-frame routines
//    10. deferred destroys, then completed async operations: scene activation, HTTP results
//        (Phase::FrameEnd hooks)
//
// The passes (FixedUpdate, Update, LateUpdate, OnGUI) call live behaviours only: enabled, on an
// object active in the hierarchy, and started. Each pass keeps the list of them in creation order:
// a behaviour joins when it starts or is enabled again after its start, and leaves once it is
// disabled, deactivated or destroyed, or its callback turned out to be the empty default. One that
// joins during its own pass is called in that pass when it comes after the one being called (as a
// behaviour further down the order would be); one that leaves is not called again. Behaviours of
// hidden pages and pooled objects that never started cost a frame nothing.
//
// Time, the clock and the due times of delayed calls are kept in double, so a session that runs
// for weeks still moves them by a 60 fps frame; the float views (Time::time()) are read from them.
//
// A steady frame takes no storage: the lists a frame fills (delayed calls, destroys, the passes,
// routines, tweens) keep their room between frames and start with room for a race's worth, and a
// delayed call keeps its method's name as a view of the method table's own.
//
// Everything runs on one thread. One World is the active world at a time; the engine's static
// facades (Time, Random, GameObject::Find) read the active world.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Xorshift128.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/time/Time.h"
#include "engine/time/VirtualClock.h"

namespace engine {

enum class Phase { Input, FixedStep, Animate, Layout, FrameEnd };

// A per-world service (tween runner, physics, HTTP client ...). Created on demand by World::Get.
class WorldService {
  public:
    virtual ~WorldService() = default;
    // Every object the world destroys passes here first (tweens die with their targets).
    virtual void OnObjectDestroyed(Object& /*object*/) {}
    // After the behaviours heard it (the preferences store flushes here).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
};

struct WorldOptions {
    uint32_t seed = 20261226;
};

namespace detail {
// A small number per service class (1, 2, ...), the same in every World, given on first use.
uint32_t NextServiceKey();
template <class T>
uint32_t ServiceKey() {
    static const uint32_t key = NextServiceKey();
    return key;
}
}  // namespace detail

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The active world (the newest one alive), or null.
    static World* Active();
    // Counts worlds created in this process; game statics reset when it changes.
    static uint64_t Epoch();
    // Makes this the active world (for tests juggling two worlds).
    void MakeActive();

    // ---- objects
    GameObject* CreateGameObject(std::string name = "New Game Object", Transform* parent = nullptr);
    // Destroys at the end of the frame (after `delay` seconds of scaled time when given).
    void Destroy(Object* object, float delay = 0.0f);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    // First active object with that name (roots in order, then depth first).
    GameObject* Find(std::string_view name) const;
    // Any object with that name, inactive ones included.
    GameObject* FindIncludingInactive(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Root objects in hierarchy order (draw order: roots in order, children in order).
    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& go : objects_) {
            if (!go->activeInHierarchy()) continue;
            if (auto* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& go : objects_) {
            if (!go->activeInHierarchy()) continue;
            for (auto* c : go->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }

    // ---- frames
    void Step(float dt);
    FrameTime& time() { return time_; }
    const FrameTime& time() const { return time_; }
    VirtualClock& clock() { return clock_; }
    Xorshift128& random() { return random_; }
    RoutineRunner& routines() { return routines_; }
    RoutineClock routineClock() const;

    // ---- application events
    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    // Runs OnApplicationQuit and raises the quit flag; the session loop stops on it.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // ---- scenes
    SceneManager& scenes() { return scenes_; }

    // ---- calls by name
    // Java-side messages: the method on every behaviour of the first object of that name.
    bool SendMessage(std::string_view objectName, std::string_view method, const MessageArg& arg = {});

    // ---- services and phase hooks
    // A service is found by its class's small number (detail::ServiceKey), not by hashing the
    // class's name: the game asks for its services many times a frame.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        auto made = std::make_unique<T>(*this);
        T* p = made.get();
        AddService<T>(std::move(made));
        return *p;
    }
    template <class T>
    T* Find() const {
        const uint32_t key = detail::ServiceKey<std::remove_cv_t<T>>();
        return key < serviceByKey_.size() ? static_cast<T*>(serviceByKey_[key]) : nullptr;
    }
    template <class T>
    T& Set(std::unique_ptr<T> service) {
        T* p = service.get();
        Remove<T>();
        AddService<T>(std::move(service));
        return *p;
    }
    template <class T>
    void Remove() {
        auto it = services_.find(typeid(T));
        if (it == services_.end()) return;
        std::erase(serviceOrder_, it->second.get());
        serviceByKey_[detail::ServiceKey<std::remove_cv_t<T>>()] = nullptr;
        services_.erase(it);
    }
    // Hooks run in the order they were added; `key` identifies them for removal.
    void AddPhaseHook(Phase phase, const void* key, std::function<void()> hook);
    void RemovePhaseHooks(const void* key);

    // ---- engine internals used by components
    void InvokeLater(Behaviour* owner, std::string_view method, float delay, float rate);
    void CancelInvokes(const Behaviour* owner, std::string_view method = {});
    bool IsInvoking(const Behaviour* owner, std::string_view method = {}) const;
    bool inFrame() const { return inFrame_; }
    bool inGuiPass() const { return inGuiPass_; }

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class SceneManager;
    friend class Transform;

    template <class T>
    void AddService(std::unique_ptr<T> service) {
        const uint32_t key = detail::ServiceKey<std::remove_cv_t<T>>();
        if (serviceByKey_.size() <= key) serviceByKey_.resize(key + 1, nullptr);
        serviceByKey_[key] = service.get();
        serviceOrder_.push_back(service.get());
        services_.emplace(typeid(T), std::move(service));
    }

    struct InvokeEntry {
        Behaviour* owner;
        Ref<Behaviour> ref;
        std::string_view method;  // the name in the owner's method table, which outlives worlds
        double due;
        float rate;  // < 0: once
        int lastFrame = -1;
        bool dead = false;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };
    struct Hook {
        Phase phase;
        const void* key;
        std::function<void()> fn;
        bool removed = false;
    };

    void RunHooks(Phase phase);
    void RunGuiPass();
    void TickInvokes();
    void RunPendingStarts();
    void FlushDestroys();
    void Compact();

    // Lifecycle dispatch.
    void RegisterBehaviour(Behaviour* b);
    void Wake(GameObject* go);  // Awake/OnEnable for behaviours of go that are due
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void ActivateSubtree(GameObject* go);
    void DeactivateSubtree(GameObject* go);
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void ForgetBehaviour(Behaviour* b);
    void NotifyDestroyed(Object& object);
    void AddRoot(Transform* t, int index = -1);
    void RemoveRoot(Transform* t);
    void DestroyAllNotKept();

    FrameTime time_;
    VirtualClock clock_;
    Xorshift128 random_;
    RoutineRunner routines_;
    SceneManager scenes_;
    float fixedAccumulator_ = 0.0f;
    bool inFrame_ = false;
    bool inGuiPass_ = false;
    bool quitRequested_ = false;
    World* previousActive_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order; null where destroyed, compacted at frame end
    // Lists of the objects an activation changes, one per nesting level (a callback may activate
    // others), kept so that showing and hiding pooled objects allocates nothing once warm.
    std::vector<std::unique_ptr<std::vector<Ref<GameObject>>>> subtreeLists_;
    size_t subtreeDepth_ = 0;
    friend class SubtreeList;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    // Emptied buffers kept for the next batch, so a steady frame of starts and destroys
    // allocates nothing (one per nesting level of destroys).
    std::vector<Behaviour*> startSpare_;
    std::vector<Ref<Object>> destroySpare_;
    std::vector<std::vector<Ref<GameObject>>> subtreeSpares_;
    std::vector<std::unique_ptr<GameObject>> objectsSpare_;
    static constexpr size_t kStartingInvokes = 64;
    std::vector<InvokeEntry> invokes_;
    bool behavioursDirty_ = false;
    // The behaviours a pass calls, as indices into behaviours_ in creation order: every live,
    // started behaviour whose callback is not the empty default, and, until the next prune, some
    // that stopped being so (a visit checks again). `cursor` is the place of the one being called
    // while the pass runs, so one that joins in its course lands before or after it correctly.
    struct PassList {
        std::vector<uint32_t> indices;
        size_t cursor = 0;
        bool running = false;
        bool prune = false;  // a member left: drop the ones no longer callable before the next pass
    };
    PassList passes_[4];
    static const unsigned char kPassBits[4];
    std::vector<uint32_t> compactMap_;  // old index -> new, for one compaction
    template <class Call>
    void RunPass(PassList& pass, unsigned char idleBit, Call call);
    // A behaviour that became live and started joins the lists of the passes it has a callback for.
    void Enlist(Behaviour* b);
    // A behaviour that stopped being live (or went): the lists it is on drop it before their next pass.
    void Unlist(const Behaviour* b);
    void Prune(PassList& pass, unsigned char idleBit);

    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<WorldService*> serviceByKey_;  // by detail::ServiceKey, null where none
    std::vector<WorldService*> serviceOrder_;
    // Hooks live on the heap: a hook may add or remove hooks (a service created on demand inside
    // another hook) while it runs, and must not be moved or freed under itself.
    std::vector<std::unique_ptr<Hook>> hooks_;
    int runningHooks_ = 0;
};

}  // namespace engine
