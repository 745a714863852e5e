#include "engine/core/World.h"

#include <algorithm>
#include <string>

#include "engine/core/GUI.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
World* gActive = nullptr;
uint64_t gEpoch = 0;
}  // namespace

World::World(WorldOptions options) : random_(options.seed), scenes_(*this) {
    previousActive_ = gActive;
    ++gEpoch;
    invokes_.reserve(kStartingInvokes);
    MakeActive();
}

World::~World() {
    // Routines first: their frames may hold handles to objects.
    routines_.Clear();
    invokes_.clear();
    hooks_.clear();
    // Children before parents, newest first; no callbacks run at teardown.
    while (!objects_.empty()) objects_.pop_back();
    roots_.clear();
    services_.clear();
    serviceByKey_.clear();
    if (gActive == this) {
        gActive = previousActive_;
        if (gActive)
            Time::Bind(&gActive->time_, &gActive->clock_);
        else
            Time::Bind(nullptr, nullptr);
    }
}

World* World::Active() { return gActive; }

uint32_t detail::NextServiceKey() {
    static uint32_t last = 0;
    return ++last;
}
uint64_t World::Epoch() { return gEpoch; }

void World::MakeActive() {
    gActive = this;
    Time::Bind(&time_, &clock_);
}

RoutineClock World::routineClock() const {
    return RoutineClock{time_.time, time_.realtimeSinceStartup, time_.frameCount};
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = go.get();
    auto t = std::make_unique<Transform>();
    t->gameObject_ = raw;
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        AddRoot(raw->transform_);
    }
    return raw;
}

void World::AddRoot(Transform* t, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(t);
    else
        roots_.insert(roots_.begin() + index, t);
}

void World::RemoveRoot(Transform* t) { std::erase(roots_, t); }

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        delayedDestroy_.push_back({Ref<Object>(object), time_.time + static_cast<double>(delay)});
        return;
    }
    if (object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    pendingDestroy_.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    DestroyNow(object);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + object->GetName() + "'");
        return;
    }
    object->keptAcrossLoads_ = true;
}

namespace {
GameObject* FindIn(Transform* t, std::string_view name, bool includeInactive) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (Transform* c : t->children())
        if (GameObject* found = FindIn(c, name, includeInactive)) return found;
    return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view name) const {
    // A path ("Canvas/Panel") searches from a root, as the engine's global find does.
    if (name.find('/') != std::string_view::npos) {
        std::string_view rootName = name.substr(0, name.find('/'));
        bool fromTop = rootName.empty();
        if (fromTop) {
            name.remove_prefix(1);
            rootName = name.substr(0, name.find('/'));
        }
        for (Transform* r : roots_) {
            if (r->gameObject()->name() != rootName) continue;
            Transform* t = r->Find(name.substr(rootName.size()));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    for (Transform* r : roots_)
        if (GameObject* go = FindIn(r, name, false)) return go;
    return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view name) const {
    for (Transform* r : roots_)
        if (GameObject* go = FindIn(r, name, true)) return go;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go->activeInHierarchy() && go->CompareTag(tag) && !go->IsPendingDestroy())
            out.push_back(go.get());
    return out;
}

// ---------------------------------------------------------------- lifecycle

void World::RegisterBehaviour(Behaviour* b) {
    // A class's method table is built on its first use; asking for it here builds it when the
    // class's first object joins a world rather than at its first delayed call, mid-race.
    (void)b->Methods();
    b->updateIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
}

void World::EnableBehaviour(Behaviour* b) {
    if (b->live_) return;
    b->live_ = true;
    if (b->started_) Enlist(b);
    b->OnEnable();
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        pendingStart_.push_back(b);
    }
}

void World::DisableBehaviour(Behaviour* b) {
    if (!b->live_) return;
    b->live_ = false;
    Unlist(b);
    b->OnDisable();
}

void World::Wake(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (!b || b->IsPendingDestroy()) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        if (!go->activeInHierarchy_) return;  // Awake deactivated its own object
        if (b->enabled_ && !b->live_) EnableBehaviour(b);
        if (!go->activeInHierarchy_) return;
    }
}

// A borrowed list of the world's activation lists, handed back (emptied) when it goes.
class SubtreeList {
  public:
    explicit SubtreeList(World& world) : world_(world) {
        if (world_.subtreeDepth_ == world_.subtreeLists_.size())
            world_.subtreeLists_.push_back(std::make_unique<std::vector<Ref<GameObject>>>());
        list_ = world_.subtreeLists_[world_.subtreeDepth_++].get();
    }
    ~SubtreeList() {
        list_->clear();
        --world_.subtreeDepth_;
    }
    SubtreeList(const SubtreeList&) = delete;
    SubtreeList& operator=(const SubtreeList&) = delete;
    std::vector<Ref<GameObject>>& get() { return *list_; }

  private:
    World& world_;
    std::vector<Ref<GameObject>>* list_;
};

void World::ActivateSubtree(GameObject* root) {
    // Flags first, for the whole subtree: a callback sees the final state of the hierarchy.
    SubtreeList borrowed(*this);
    std::vector<Ref<GameObject>>& changed = borrowed.get();
    auto mark = [&](auto&& self, GameObject* go) -> void {
        if (!go->activeSelf_ || go->activeInHierarchy_) return;
        go->activeInHierarchy_ = true;
        changed.emplace_back(go);
        for (Transform* c : go->transform_->children_) self(self, c->gameObject());
    };
    root->activeInHierarchy_ = false;  // ensure the root is visited
    mark(mark, root);
    if (root->transform_->watchedBelow_) root->transform_->NotifyWatchers();
    for (auto& ref : changed) {
        GameObject* go = ref.get();
        if (go && go->activeInHierarchy_ && !go->IsPendingDestroy()) Wake(go);
    }
}

void World::DeactivateSubtree(GameObject* root) {
    SubtreeList borrowed(*this);
    std::vector<Ref<GameObject>>& changed = borrowed.get();
    auto mark = [&](auto&& self, GameObject* go) -> void {
        if (!go->activeInHierarchy_) return;
        go->activeInHierarchy_ = false;
        changed.emplace_back(go);
        for (Transform* c : go->transform_->children_) self(self, c->gameObject());
    };
    root->activeInHierarchy_ = true;
    mark(mark, root);
    if (root->transform_->watchedBelow_) root->transform_->NotifyWatchers();
    for (auto& ref : changed) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
            if (!b) continue;
            DisableBehaviour(b);
            // A deactivated object's routines stop, as they do in the engine the game targets.
            routines_.StopAll(b);
            b->namedRoutines_.clear();
        }
    }
}

void World::ForgetBehaviour(Behaviour* b) {
    if (b->updateIndex_ >= 0 && b->updateIndex_ < static_cast<int>(behaviours_.size()) &&
        behaviours_[static_cast<size_t>(b->updateIndex_)] == b) {
        behaviours_[static_cast<size_t>(b->updateIndex_)] = nullptr;
        behavioursDirty_ = true;
        Unlist(b);
    }
    for (auto& p : pendingStart_)
        if (p == b) p = nullptr;
    routines_.StopAll(b);
    CancelInvokes(b);
}

void World::NotifyDestroyed(Object& object) {
    for (size_t i = 0, n = serviceOrder_.size(); i < n && i < serviceOrder_.size(); ++i)
        serviceOrder_[i]->OnObjectDestroyed(object);
}

void World::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (!go) return;
    if (c == go->transform_) {
        Debug::LogError("Can't destroy the Transform of '" + go->GetName() + "'; destroy the object instead");
        return;
    }
    c->pendingDestroy_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        DisableBehaviour(b);
        if (b->awoken_) b->OnDestroy();
        ForgetBehaviour(b);
    }
    NotifyDestroyed(*c);
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            std::unique_ptr<Component> doomed = std::move(*it);
            comps.erase(it);
            break;
        }
    }
}

void World::DestroyGameObjectNow(GameObject* root) {
    // Collect the subtree (pre-order) by handle: callbacks may destroy parts of it themselves.
    // The list is a kept buffer, given back on every way out.
    std::vector<Ref<GameObject>> subtree;
    if (!subtreeSpares_.empty()) {
        subtree = std::move(subtreeSpares_.back());
        subtreeSpares_.pop_back();
        subtree.clear();
    }
    struct GiveBack {
        World& world;
        std::vector<Ref<GameObject>>& list;
        ~GiveBack() {
            list.clear();
            world.subtreeSpares_.push_back(std::move(list));
        }
    } giveBack{*this, subtree};
    auto collect = [&](auto&& self, GameObject* go) -> void {
        subtree.emplace_back(go);
        for (Transform* c : go->transform_->children_) self(self, c->gameObject());
    };
    collect(collect, root);
    for (auto& ref : subtree)
        if (ref) ref->pendingDestroy_ = true;

    for (auto& ref : subtree) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
            if (!b) continue;
            DisableBehaviour(b);
        }
    }
    for (auto& ref : subtree) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
            if (!b) continue;
            if (b->awoken_) b->OnDestroy();
        }
    }
    GameObject* doomedRoot = Ref<GameObject>(root).get();
    if (!doomedRoot) return;  // destroyed by its own callbacks

    for (auto& ref : subtree) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (auto& c : go->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) ForgetBehaviour(b);
            NotifyDestroyed(*c);
        }
        NotifyDestroyed(*go);
    }
    // Unlink the root from its parent; the rest of the subtree goes with it.
    Transform* t = doomedRoot->transform_;
    if (t->parent_)
        std::erase(t->parent_->children_, t);
    else
        RemoveRoot(t);
    t->parent_ = nullptr;
    t->MarkWorldStale(true);

    // Free children before parents (reverse pre-order).
    std::vector<std::unique_ptr<GameObject>> doomed = std::move(objectsSpare_);
    doomed.clear();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = it->get();
        if (!go) continue;
        auto pos = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == go; });
        if (pos != objects_.end()) {
            doomed.push_back(std::move(*pos));
            objects_.erase(pos);
        }
    }
    for (auto& go : doomed) {
        go->transform_->children_.clear();
        go->transform_->parent_ = nullptr;
    }
    doomed.clear();
    objectsSpare_ = std::move(doomed);
}

void World::DestroyAllNotKept() {
    std::vector<Ref<GameObject>> doomed;
    for (Transform* r : roots_)
        if (!r->gameObject()->keptAcrossLoads_) doomed.emplace_back(r->gameObject());
    for (auto& ref : doomed)
        if (ref) DestroyGameObjectNow(ref.get());
}

void World::FlushDestroys() {
    if (!delayedDestroy_.empty()) {
        // The due ones are queued in their order; the rest keep theirs (Destroy without a delay
        // never adds to this list).
        size_t kept = 0;
        for (size_t i = 0; i < delayedDestroy_.size(); ++i) {
            DelayedDestroy& d = delayedDestroy_[i];
            if (d.due > time_.time && d.object) {
                if (kept != i) delayedDestroy_[kept] = std::move(d);
                ++kept;
            } else if (Object* o = d.object.get()) {
                Destroy(o);
            }
        }
        delayedDestroy_.resize(kept);
    }
    // OnDestroy may destroy more: loop until the queue is empty.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch = std::move(destroySpare_);
        batch.clear();
        batch.swap(pendingDestroy_);
        for (auto& ref : batch)
            if (Object* o = ref.get()) DestroyNow(o);
        batch.clear();
        destroySpare_ = std::move(batch);
    }
}

void World::Compact() {
    if (behavioursDirty_) {
        // The order is kept, so the passes' lists follow the moved indices instead of being built
        // again (a race destroys something most frames).
        compactMap_.assign(behaviours_.size(), UINT32_MAX);
        size_t w = 0;
        for (size_t r = 0; r < behaviours_.size(); ++r) {
            if (Behaviour* b = behaviours_[r]) {
                b->updateIndex_ = static_cast<int>(w);
                compactMap_[r] = static_cast<uint32_t>(w);
                behaviours_[w++] = b;
            }
        }
        behaviours_.resize(w);
        behavioursDirty_ = false;
        for (PassList& pass : passes_) {
            size_t kept = 0;
            for (uint32_t slot : pass.indices)
                if (compactMap_[slot] != UINT32_MAX) pass.indices[kept++] = compactMap_[slot];
            pass.indices.resize(kept);
        }
    }
    if (!invokes_.empty()) std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

// ---------------------------------------------------------------- calls by name

void World::InvokeLater(Behaviour* owner, std::string_view method, float delay, float rate) {
    const MethodEntry* entry = owner->Methods().Find(method);
    if (!entry) {
        Debug::LogError("Trying to Invoke method: " + std::string(owner->name()) + "." + std::string(method) +
                        " couldn't be called.");
        return;
    }
    // The table's own name, not a copy: a delayed call costs no storage of its own.
    InvokeEntry e{owner, Ref<Behaviour>(owner), std::string_view(entry->name),
                  time_.time + std::max(0.0, double(delay)), rate};
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(const Behaviour* owner, std::string_view method) {
    for (auto& e : invokes_)
        if (e.owner == owner && (method.empty() || e.method == method)) e.dead = true;
}

bool World::IsInvoking(const Behaviour* owner, std::string_view method) const {
    for (auto& e : invokes_)
        if (!e.dead && e.owner == owner && (method.empty() || e.method == method)) return true;
    return false;
}

void World::TickInvokes() {
    size_t count = invokes_.size();  // calls added now wait for the next frame's turn
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.dead) continue;
        if (!e.ref) {
            e.dead = true;
            continue;
        }
        if (time_.time < e.due || e.lastFrame == time_.frameCount) continue;
        e.lastFrame = time_.frameCount;
        Behaviour* owner = e.owner;
        // A view of the method table's name stays good when the call adds entries and moves them.
        const std::string_view method = e.method;
        if (e.rate < 0) {
            e.dead = true;
        } else {
            // At most one call per frame: a rate below the frame time does not pile up calls.
            e.due += e.rate;
            if (e.due < time_.time) e.due = time_.time;
        }
        owner->CallMethod(method);
    }
}

bool World::SendMessage(std::string_view objectName, std::string_view method, const MessageArg& arg) {
    GameObject* go = Find(objectName);
    if (!go) {
        Debug::LogError("SendMessage: no object named '" + std::string(objectName) + "' for " +
                        std::string(method));
        return false;
    }
    go->SendMessage(method, arg);
    return true;
}

// ---------------------------------------------------------------- hooks

void World::AddPhaseHook(Phase phase, const void* key, std::function<void()> hook) {
    hooks_.push_back(std::make_unique<Hook>(Hook{phase, key, std::move(hook)}));
}

void World::RemovePhaseHooks(const void* key) {
    for (auto& h : hooks_)
        if (h->key == key) h->removed = true;
    if (runningHooks_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

void World::RunHooks(Phase phase) {
    ++runningHooks_;
    size_t count = hooks_.size();  // hooks added now run from the next frame
    for (size_t i = 0; i < count; ++i) {
        Hook* h = hooks_[i].get();
        if (h->phase == phase && !h->removed) h->fn();
    }
    --runningHooks_;
    if (runningHooks_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

// ---------------------------------------------------------------- application

void World::SetApplicationPause(bool paused) {
    std::vector<Ref<Behaviour>> live;
    for (Behaviour* b : behaviours_)
        if (b && b->live_) live.emplace_back(b);
    for (auto& r : live)
        if (r) r->OnApplicationPause(paused);
    for (size_t i = 0, n = serviceOrder_.size(); i < n && i < serviceOrder_.size(); ++i)
        serviceOrder_[i]->OnApplicationPause(paused);
}

void World::SetApplicationFocus(bool focused) {
    std::vector<Ref<Behaviour>> live;
    for (Behaviour* b : behaviours_)
        if (b && b->live_) live.emplace_back(b);
    for (auto& r : live)
        if (r) r->OnApplicationFocus(focused);
}

void World::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    std::vector<Ref<Behaviour>> live;
    for (Behaviour* b : behaviours_)
        if (b && b->live_) live.emplace_back(b);
    for (auto& r : live)
        if (r) r->OnApplicationQuit();
    for (size_t i = 0, n = serviceOrder_.size(); i < n && i < serviceOrder_.size(); ++i)
        serviceOrder_[i]->OnApplicationQuit();
}

// ---------------------------------------------------------------- the frame

void World::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Behaviour*> batch = std::move(startSpare_);
    batch.clear();
    batch.swap(pendingStart_);
    for (Behaviour* b : batch) {
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_) continue;
        if (!b->live_) continue;  // disabled again before its first frame: Start waits for the next enable
        b->started_ = true;
        Enlist(b);  // before Start, which may destroy it
        b->Start();
    }
    batch.clear();
    startSpare_ = std::move(batch);
}

// The idle bit of each pass, in the order of passes_.
const unsigned char World::kPassBits[4] = {Behaviour::kNoFixedUpdate, Behaviour::kNoUpdate,
                                           Behaviour::kNoLateUpdate, Behaviour::kNoGUI};

void World::Enlist(Behaviour* b) {
    const auto slot = static_cast<uint32_t>(b->updateIndex_);
    for (size_t k = 0; k < 4; ++k) {
        const unsigned char bit = kPassBits[k];
        if ((b->idle_ | b->listed_) & bit) continue;
        b->listed_ |= bit;
        PassList& pass = passes_[k];
        auto at = std::lower_bound(pass.indices.begin(), pass.indices.end(), slot);
        // Joining before the one being called shifts it: the pass goes on from the same one.
        if (pass.running && static_cast<size_t>(at - pass.indices.begin()) <= pass.cursor) ++pass.cursor;
        pass.indices.insert(at, slot);
    }
}

void World::Unlist(const Behaviour* b) {
    for (size_t k = 0; k < 4; ++k)
        if (b->listed_ & kPassBits[k]) passes_[k].prune = true;
}

void World::Prune(PassList& pass, unsigned char idleBit) {
    pass.prune = false;
    size_t kept = 0;
    for (uint32_t slot : pass.indices) {
        Behaviour* b = behaviours_[slot];
        if (!b) continue;
        if (b->live_ && b->started_ && !(b->idle_ & idleBit)) {
            pass.indices[kept++] = slot;
        } else {
            b->listed_ &= static_cast<unsigned char>(~idleBit);
        }
    }
    pass.indices.resize(kept);
}

// A behaviour destroyed during the pass leaves its slot empty, so it is never reached (nor read
// after its call); one disabled is skipped, one that starts waits for the next pass (Starts run
// between passes).
template <class Call>
void World::RunPass(PassList& pass, unsigned char idleBit, Call call) {
    if (pass.prune) Prune(pass, idleBit);
    pass.running = true;
    for (pass.cursor = 0; pass.cursor < pass.indices.size(); ++pass.cursor) {
        const uint32_t slot = pass.indices[pass.cursor];
        Behaviour* b = behaviours_[slot];
        if (!b || !b->live_ || !b->started_ || (b->idle_ & idleBit)) continue;
        call(b);
        // Its empty default ran: leave it out from now on.
        if (behaviours_[slot] == b && (b->idle_ & idleBit)) pass.prune = true;
    }
    pass.running = false;
}

// The immediate-mode labels of this frame replace the last frame's.
void World::RunGuiPass() {
    if (GuiRecord* record = Find<GuiRecord>()) record->labels_.clear();
    inGuiPass_ = true;
    RunPass(passes_[3], Behaviour::kNoGUI, [](Behaviour* b) { b->OnGUI(); });
    inGuiPass_ = false;
}

void World::Step(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    MakeActive();
    inFrame_ = true;

    // 1. time
    FrameTime& t = time_;
    float scaledDt = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.unscaledDeltaTime = dt;
    t.deltaTime = scaledDt;
    t.time += scaledDt;
    t.unscaledTime += dt;
    t.realtimeSinceStartup += dt;
    t.timeSinceLevelLoad = t.time - t.levelLoadTime;
    ++t.frameCount;
    clock_.Advance(dt);

    // 2. input edges
    RunHooks(Phase::Input);

    // 3. pending Starts: an object that exists when the frame begins gets its first fixed step
    // in this frame, as in the engine the game targets.
    RunPendingStarts();

    // 4. fixed steps
    if (t.fixedDeltaTime < 0.0001f) t.fixedDeltaTime = 0.0001f;
    fixedAccumulator_ += scaledDt;
    int maxSteps = std::max(1, static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime + 0.5f));
    int steps = 0;
    while (fixedAccumulator_ + 1e-6f >= t.fixedDeltaTime && steps < maxSteps) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedTimeStep = true;
        float frameDelta = t.deltaTime;
        t.deltaTime = t.fixedDeltaTime;
        RunPass(passes_[0], Behaviour::kNoFixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
        RunHooks(Phase::FixedStep);
        t.deltaTime = frameDelta;
        t.inFixedTimeStep = false;
    }
    if (steps == maxSteps && fixedAccumulator_ > t.fixedDeltaTime) fixedAccumulator_ = 0.0f;

    // 5. Starts of behaviours enabled during the fixed steps, then Update
    RunPendingStarts();
    RunPass(passes_[1], Behaviour::kNoUpdate, [](Behaviour* b) { b->Update(); });  // made now: next frame

    // 6. delayed calls, routines
    if (!invokes_.empty()) TickInvokes();
    routines_.Tick(routineClock());

    // 7. tweens, animators, particles
    RunHooks(Phase::Animate);

    // 8. LateUpdate
    RunPass(passes_[2], Behaviour::kNoLateUpdate, [](Behaviour* b) { b->LateUpdate(); });
    RunGuiPass();

    // 9. layout, end of frame
    RunHooks(Phase::Layout);
    routines_.TickEndOfFrame(routineClock());

    // 10. destroys, async completions
    FlushDestroys();
    scenes_.Tick();
    RunHooks(Phase::FrameEnd);
    FlushDestroys();
    Compact();
    inFrame_ = false;
}

}  // namespace engine
