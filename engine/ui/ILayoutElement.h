#pragma once
// What a component tells the layout about the size its element wants. A negative value means
// "no opinion"; among the elements of one object the highest layoutPriority with an opinion wins,
// and at equal priority the largest value.

namespace engine {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return 0.0f; }
    virtual float preferredWidth() const { return 0.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
    // The layout pass asks the elements that compute their sizes (layout groups) to do so, children
    // first, horizontal before vertical.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // Only active and enabled components count.
    virtual bool IsLayoutActive() const = 0;
};

}  // namespace engine
