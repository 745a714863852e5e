#pragma once
// An on/off switch. A tap flips it (when interactable) and raises onValueChanged with the new
// state. In a toggle group, turning one on turns the others off, and unless the group allows
// switching off, the last one on stays on.

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<bool> onValueChanged;

    ~Toggle() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Joins the group (null leaves it); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* group);
    // The check mark, shown while on.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);
    // Whether the check mark shows (it has no effect without one).
    bool graphicShown() const { return isOn_; }

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void JoinGroup(ToggleGroup* group, bool updateGroup);

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

}  // namespace engine
