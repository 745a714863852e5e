#pragma once
// Runs the tweens of one world in the tween phase of every frame (after routines, before
// LateUpdate). Each tween moves with the scaled frame time, or the unscaled one when it asks.
// Tweens are kept in creation order, so when two write the same value the newer one wins.
// A tween whose target or owner is destroyed is killed at once: its OnKill runs, OnComplete
// never does.
//
// Records are pooled: a frame of running tweens allocates nothing. The objects being tweened are
// counted in a map whose entries come from a stock made with the system and go back to it when
// an object's last tween ends, so tweening new objects (a popup's parts) allocates nothing either
// while fewer than about kStartingTargets objects are tweened at once. Game code reaches this
// through the Tweens facade and TweenHandle; the world creates it on first use.

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public WorldService {
  public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    World& world() const { return world_; }

    // A new playing tweener or sequence, at the end of the update order. A punch says so, so it
    // gets an ended record that already has the room for its swings.
    detail::Tween* Create(bool sequence, bool punch = false);

    // Kills a tween that is not inside a sequence (with complete: jumps to its end first).
    void Kill(detail::Tween* tween, bool complete);
    // Ends a tween and everything inside it at once: OnKill runs, handles turn false.
    void Despawn(detail::Tween* tween);
    void SetTarget(detail::Tween* tween, Object* target);
    // The owner of a value tween or sequence: its destruction kills the tween.
    void SetOwner(detail::Tween* tween, Object* owner);
    // A tween went into a sequence: it leaves the update list.
    void Adopted() { dirty_ = true; }

    // Tweens (not inside a sequence) whose target is exactly this object.
    int KillTarget(const Object* target, bool complete);
    int KillById(std::string_view id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    // Alive tweens that are not inside a sequence.
    int ActiveCount() const;
    // Records made so far: the live ones and those waiting to be reused.
    size_t RecordCount() const { return storage_.size(); }

    // One tween phase (the world calls it every frame).
    void Step();

    void OnObjectDestroyed(Object& object) override;

  private:
    using Targets = std::unordered_map<const Object*, int>;
    template <class Pred>
    int KillWhere(Pred pred, bool complete);
    void Recycle();
    // Points a tween's target or owner at `object`, keeping the count of tracked objects.
    void Bind(Ref<Object>& ref, const Object*& key, Object* object);
    void Track(const Object* target);
    void Untrack(const Object* target);
    // Takes an entry out of the map, into the stock while it has room.
    void Forget(Targets::iterator entry);
    // A live tween has it as target or owner.
    bool Tracked(const Object* target) const;

    World& world_;
    std::vector<detail::Tween*> active_;  // top-level, creation order
    std::vector<std::unique_ptr<detail::Tween>> storage_;
    // Ended records by the room they kept: none, a punch's swings, a sequence's items. A record
    // is taken from its own kind's list first, so once every kind has been used enough at once,
    // no new tween of any kind allocates.
    enum Room { kNoRoom, kPunchRoom, kSequenceRoom, kRooms };
    detail::Tween* TakeFree(Room room);
    std::vector<detail::Tween*> free_[kRooms];
    std::vector<detail::Tween*> dead_;
    std::vector<detail::Tween*> doomedSpare_;
    Targets targets_;  // targets and owners of live tweens, each with its count of them
    // Entries of objects no longer tweened, kept for the next objects tweened.
    static constexpr size_t kStartingTargets = 128;
    static constexpr size_t kSpareTargets = 256;
    std::vector<Targets::node_type> spareTargets_;
    void WarmTargets();
    static constexpr size_t kStartingRecords = 64;
    static constexpr size_t kStartingPunches = 8;
    static constexpr size_t kPunchSwingsRoom = 16;
    bool dirty_ = false;
};

}  // namespace engine
