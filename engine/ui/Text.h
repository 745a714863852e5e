#pragma once
// A label. The text keeps its rich-text tags ("<color=#FF922D>Rank</color>") as the game wrote
// them; visibleText() is what the player reads. There are no font files: the preferred size is an
// estimate from the text (a wide CJK character is one font size across, anything else half of
// it; a line is one font size times the line spacing high), good enough for layouts and fitters.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
  public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The same from a view, into the text's own storage: no allocation once it has grown, for
    // texts rewritten every frame.
    void AssignText(std::string_view text);
    // Room for a text of this many bytes, the shown text unchanged.
    void ReserveText(size_t bytes) { text_.reserve(bytes); }
    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    HorizontalWrap horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrap mode);
    VerticalWrap verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrap mode) { verticalOverflow_ = mode; }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value) { bestFit_ = value; }

    // The text without its rich-text tags (unchanged when rich text is off).
    std::string visibleText() const;
    // Estimated width of the longest line, and height of all lines (wrapped at the rect's width
    // when wrapping is on), in canvas units.
    float preferredWidth() const override;
    float preferredHeight() const override;
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }

  private:
    // Calls lineWidth(width) for each line of the shown text, without copying it.
    template <class F>
    void ForEachLine(F&& lineWidth) const;
    void Invalidate();

    std::string text_;
    std::string font_ = "Arial";
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    HorizontalWrap horizontalOverflow_ = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow_ = VerticalWrap::Truncate;
    bool bestFit_ = false;
    // Measured sizes, kept until the text or its font changes (layout asks several times a pass).
    mutable float cachedWidth_ = -1.0f;
    mutable float cachedHeight_ = -1.0f;
    mutable float cachedHeightWrap_ = -1.0f;
};

}  // namespace engine
