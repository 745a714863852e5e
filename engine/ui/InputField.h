#pragma once
// A text the player types. A tap focuses it (the keyboard comes up); typed characters are
// checked against the content type and stop at the character limit, counted in characters
// (code points: a Chinese character counts one). Setting the text checks it the same way.
// onValueChanged runs when the text changes, onEndEdit when the field loses the focus (a tap
// elsewhere, Return on a single-line field, or DeactivateInputField).

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
  public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    // 0 is no limit. A new limit cuts the text at once.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType type) { lineType_ = type; }

    // The label that shows the text, and the hint shown while the text is empty.
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typing on the keyboard while focused: false (with a warning) when the field is not focused.
    // Characters the field refuses are dropped.
    bool TypeText(std::string_view typed);
    bool DeleteBackward();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override { DeactivateInputField(); }

  protected:
    void OnEnable() override { UpdateLabel(); }
    void OnDisable() override;
    void Update() override;

  private:
    void Set(std::string_view text, bool sendCallback);
    bool Accepts(char32_t c, std::string_view current) const;
    // `text` with the typed characters the field takes, up to the limit.
    std::string Appended(std::string text, std::string_view typed) const;
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace engine
