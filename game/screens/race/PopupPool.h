#pragma once
// A pool of one template's copies that come again and again (a race's popups, the punch of a
// kill): each is made from its template the first time and, once done, hidden and kept for the
// next time instead of being destroyed and made again. A copy going back has its tweens killed
// (its own and its parts') and its routines stopped (it is hidden); taken again it is as it was
// made: every part where, as big, as opaque and as shown or hidden as it was, under the parent it
// was made under, after its siblings. A copy destroyed by someone else simply leaves its pool.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

namespace zandrove {

class PopupPool {
  public:
    void Init(engine::Template prefab, engine::Transform* parent);

    // A kept popup made new, or a fresh one from the template; null without a template or parent.
    engine::GameObject* Take();
    // Makes popups ahead, kept hidden, until the pool has `count`: the first showings of a race
    // then take kept ones instead of making them in the middle of the ride.
    void Warm(size_t count);
    // Back to the pool now, or after `delay` seconds of scaled time as a delayed destroy would go
    // (the earliest return asked for wins). False for a popup of another pool or already back.
    bool Give(engine::GameObject* popup, float delay = 0.0f);
    // Returns the popups whose time has come (`now`: the world's scaled time).
    void Tick(double now);

    bool Owns(const engine::GameObject* popup) const;
    // Popups alive that this pool made, and those of them waiting to be taken.
    size_t Made() const;
    size_t Kept() const;

  private:
    // One part of a popup as it was made.
    struct Part {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 localPosition;
        engine::Vector3 localScale;
        bool active = true;
        engine::Ref<engine::Graphic> graphic;
        engine::Color color;
    };
    struct Popup {
        engine::Ref<engine::GameObject> object;
        std::vector<Part> parts;  // the root first
        bool kept = false;
        double due = -1.0;  // a return asked for later; < 0: none
    };

    // A fresh popup from the template, shown, its parts as made recorded; null without a
    // template or parent.
    Popup* Make();
    Popup* Find(const engine::GameObject* popup);
    void Keep(Popup& popup);
    void Restore(Popup& popup);

    engine::Template prefab_;
    engine::Ref<engine::Transform> parent_;
    // Kept at fixed addresses: a tween killed while a popup goes back may take another.
    std::vector<std::unique_ptr<Popup>> popups_;
    bool ticking_ = false;
};

}  // namespace zandrove
