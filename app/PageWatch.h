#pragma once
// A bot's eye on one kind of page. A page found stays watched (no search) while it lives and
// shows; while none is there the world is searched only every few frames, as a player glances at
// the screen. A whole-world search looks at every component of every object, and the bots ask
// for their pages every frame: searching each time cost more than the game's own frames.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace zandrove {

template <class T>
class PageWatch {
  public:
    // Frames between two searches while no page is there: a page that opens is seen within a
    // tenth of a second.
    static constexpr int kLookFrames = 6;

    // The page shown now, or null.
    T* Find(engine::World& world) {
        if (T* page = page_.get(); page && page->gameObject()->activeInHierarchy()) return page;
        page_ = nullptr;
        const int frame = world.time().frameCount;
        if (lookedAt_ >= 0 && frame >= lookedAt_ && frame - lookedAt_ < kLookFrames) return nullptr;
        lookedAt_ = frame;
        page_ = world.FindObjectOfType<T>();
        return page_.get();
    }

  private:
    engine::Ref<T> page_;
    int lookedAt_ = -1;
};

}  // namespace zandrove
