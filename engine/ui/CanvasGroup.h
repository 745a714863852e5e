#pragma once
// Settings shared by a whole subtree: its alpha (multiplied into everything under it), whether
// its controls are interactable and whether its graphics take pointer events. Groups combine
// down the hierarchy unless one ignores the groups above it.

#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // Whether the enabled groups on and above `t` let its controls be used.
    static bool AllowsInteraction(const Transform* t);
    // The product of the alphas of the enabled groups on and above `t`.
    static float CombinedAlpha(const Transform* t);

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
