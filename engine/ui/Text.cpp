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

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    LayoutInputChanged();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    LayoutInputChanged();
}

void Text::SetSupportRichText(bool value) {
    if (value == richText_) return;
    richText_ = value;
    LayoutInputChanged();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    LayoutInputChanged();
}

void Text::SetHorizontalOverflow(HorizontalWrap mode) {
    if (mode == horizontalOverflow_) return;
    horizontalOverflow_ = mode;
    LayoutInputChanged();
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
        out.push_back(text_[i++]);
    }
    return out;
}

float Text::EstimateWidth(std::string_view line, int fontSize) {
    float units = 0.0f;
    size_t pos = 0;
    while (pos < line.size()) {
        char32_t c = Utf8::DecodeAt(line, pos);
        units += IsWide(c) ? 1.0f : 0.5f;
    }
    return units * static_cast<float>(fontSize);
}

float Text::preferredWidth() const {
    std::string shown = visibleText();
    std::string_view rest = shown;
    float widest = 0.0f;
    while (true) {
        size_t nl = rest.find('\n');
        widest = Mathf::Max(widest, EstimateWidth(rest.substr(0, nl), fontSize_));
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return widest;
}

float Text::preferredHeight() const {
    if (text_.empty()) return 0.0f;
    std::string shown = visibleText();
    std::string_view rest = shown;
    const RectTransform* rt = rectTransform();
    float wrapWidth = (horizontalOverflow_ == HorizontalWrap::Wrap && rt) ? rt->rect().width : 0.0f;
    int lines = 0;
    while (true) {
        size_t nl = rest.find('\n');
        float w = EstimateWidth(rest.substr(0, nl), fontSize_);
        lines += (wrapWidth > 0.0f && w > wrapWidth) ? static_cast<int>(std::ceil(w / wrapWidth)) : 1;
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return static_cast<float>(lines) * static_cast<float>(fontSize_) * lineSpacing_;
}

}  // namespace engine
