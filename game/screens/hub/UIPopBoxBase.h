#pragma once
// The base of every queued popup page: the page declares its kind when created, scales in when
// shown and out when closed, keeps input locked while it animates, and tells the popup host when
// it has opened and when it is gone, which is what moves the queue on.
//
// Every lock taken for an animation is held by the tween itself and released exactly once: as the
// tween completes (just before OnPopBoxOpened or DestroySelf), or when it is killed first (the page
// destroyed mid-scale).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "game/types/EnumPopBoxType.h"

namespace zandrove {

// A kind's name for the logs; a value outside the list prints as its number.
std::string PopBoxKindName(EnumPopBoxType kind);

class UIPopBoxBase : public engine::Behaviour {
  public:
    // The length of the scale-in and of the scale-out.
    static constexpr float defaultAnimeTime = 0.3f;

    // The kind the page declares.
    EnumPopBoxType selfPopBoxType = EnumPopBoxType::none;
    // Runs just before the page is destroyed by DestroySelf or DestroySelfDirect.
    std::function<void()> OnDestroyCallback;

    // On creation: the page declares its kind.
    void Awake() override;
    // On the first frame: nothing.
    void Start() override {}
    // Each time the page is shown: scales in from nothing with input locked, then opens.
    void OnEnable() override;
    // Reports the page open (input was unlocked as the scale-in ended).
    virtual void OnPopBoxOpened();
    // Locks input, scales out, then destroys the page.
    virtual void ClosePopBox();
    virtual void SetSelfPopBoxType() = 0;
    // When hidden, also when destroyed: reports the page closed.
    void OnDisable() override;
    // When destroyed: nothing.
    void OnDestroy() override {}

    // Runs the destroy callback and destroys the page (input was unlocked as the scale-out ended).
    void DestroySelf();
    // Runs the destroy callback and destroys the page at once: no animation, no unlock.
    void DestroySelfDirect();

    static void AccessInput(bool access);

  private:
    // Tweens the page's scale to `end` with input locked for the tween's life, then runs `then` (a
    // virtual runs the page's own step).
    void ScaleTo(float end, engine::Ease ease, void (UIPopBoxBase::*then)());
};

}  // namespace zandrove
