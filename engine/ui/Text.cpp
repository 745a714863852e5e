/*
 * Estimates the size of a text for layout without font metrics: a character counts as a full or
 * half font size wide. ForEachLine walks the text once, skipping known tags, and hands each line's
 * width to preferredWidth or preferredHeight, which cache their results. A setter that changes an
 * input calls Invalidate, which drops both caches and signals the layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool IsWide(char32_t c) {
    if (c >= 0xFF61 && c <= 0xFF9F) return false;  // half-width katakana and punctuation
    return c >= 0x1100;
}

// A tag the text renderer understands, starting at text[pos] == '<'; its length, or 0.
size_t RichTagLength(std::string_view text, size_t pos) {
    // The name ends at '=' or a space, so "<color=red>" matches color and returns 11. The match is
    // exact: "<bold>" returns 0 and stays as ordinary text.
    size_t close = text.find('>', pos);
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(pos + 1, close - pos - 1);
    if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
    size_t nameEnd = inner.find_first_of("= ");
    std::string_view name = inner.substr(0, nameEnd);
    static constexpr std::string_view kTags[] = {"b", "i", "color", "size", "material", "quad"};
    for (std::string_view t : kTags)
        if (name == t) return close - pos + 1;
    return 0;
}

}  // namespace

Text::Text() { SetColor(Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f)); }

void Text::Invalidate() {
    // Negative means not computed, since a real size can be 0.
    cachedWidth_ = -1.0f;
    cachedHeight_ = -1.0f;
    LayoutInputChanged();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Invalidate();
}

void Text::AssignText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    Invalidate();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Invalidate();
}

void Text::SetSupportRichText(bool value) {
    if (value == richText_) return;
    richText_ = value;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalWrap mode) {
    if (mode == horizontalOverflow_) return;
    horizontalOverflow_ = mode;
    Invalidate();
}

std::string Text::visibleText() const {
    if (!richText_ || text_.find('<') == std::string::npos) return text_;
    std::string out;
    out.reserve(text_.size());
    for (size_t i = 0; i < text_.size();) {
        if (text_[i] == '<') {
            if (size_t n = RichTagLength(text_, i)) {
                i += n;
                continue;
            }
        }
        // Copying byte by byte keeps multi-byte characters whole, because '<' never occurs inside
        // a UTF-8 sequence.
        out.push_back(text_[i++]);
    }
    return out;
}

template <class F>
void Text::ForEachLine(F&& lineWidth) const {
    std::string_view s = text_;
    float units = 0.0f;
    size_t pos = 0;
    while (pos < s.size()) {
        if (s[pos] == '\n') {
            lineWidth(units * static_cast<float>(fontSize_));
            units = 0.0f;
            ++pos;
            continue;
        }
        if (richText_ && s[pos] == '<') {
            if (size_t n = RichTagLength(s, pos)) {
                pos += n;
                continue;
            }
        }
        // DecodeAt also moves pos past the character, which is what advances the loop.
        char32_t c = Utf8::DecodeAt(s, pos);
        units += IsWide(c) ? 1.0f : 0.5f;
    }
    // The last line has no newline to end it, so it is reported here; a text ending in a newline
    // therefore counts one more, empty line.
    lineWidth(units * static_cast<float>(fontSize_));
}

float Text::preferredWidth() const {
    if (cachedWidth_ < 0.0f) {
        float widest = 0.0f;
        ForEachLine([&widest](float w) { widest = Mathf::Max(widest, w); });
        cachedWidth_ = widest;
    }
    return cachedWidth_;
}

float Text::preferredHeight() const {
    if (text_.empty()) return 0.0f;
    const RectTransform* rt = rectTransform();
    // A width of 0 stands for no wrapping.
    float wrapWidth = (horizontalOverflow_ == HorizontalWrap::Wrap && rt) ? rt->rect().width : 0.0f;
    // The rect can be resized without Invalidate, so the cached height holds only for the wrap
    // width it was computed with.
    if (cachedHeight_ >= 0.0f && cachedHeightWrap_ == wrapWidth) return cachedHeight_;
    int lines = 0;
    ForEachLine([&](float w) {
        lines += (wrapWidth > 0.0f && w > wrapWidth) ? static_cast<int>(std::ceil(w / wrapWidth)) : 1;
    });
    cachedHeightWrap_ = wrapWidth;
    cachedHeight_ = static_cast<float>(lines) * static_cast<float>(fontSize_) * lineSpacing_;
    return cachedHeight_;
}

}  // namespace engine
