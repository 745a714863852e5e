/*
 * Keeps one stored value per layout property and hands it to the layout through ILayoutElement.
 * The size setters share Set, which calls Changed only on a difference.
 */
#pragma once
// Overrides the sizes an element reports to the layout (values below 0 leave them alone), or
// takes the element out of its parent's layout altogether.

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour, public ILayoutElement {
  public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool value);
    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    void SetMinWidth(float v) { Set(minWidth_, v); }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    void SetLayoutPriority(int v);
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }

  protected:
    // Enabling or disabling changes what IsLayoutActive reports, so the layout has to run again
    // even though no stored value changed.
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

  private:
    void Set(float& field, float value);
    void Changed();

    bool ignoreLayout_ = false;
    // Negative means no opinion, so a fresh component overrides no size.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    // Above the interface's default of 0, so a size set here beats an Image's: with a sprite 64
    // wide, preferredWidth 100 gives 100, and -1 leaves 64.
    int layoutPriority_ = 1;
};

}  // namespace engine
