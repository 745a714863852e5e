/*
 * Filters, stores and shows the text of an input field. New text, typed characters, a new limit
 * and a new content type go through Appended, which asks Accepts about a character before adding
 * it. Only a result that differs from text_ is stored, shown by UpdateLabel and, unless the caller
 * opted out, announced. Typing and deleting need the focus, which ActivateInputField gives and
 * DeactivateInputField takes away.
 */
#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/log/Debug.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

// The answer depends on what was accepted before: for DecimalNumber, "1-2.5.3" becomes "12.53",
// since the minus comes after a digit and the second dot finds the first.
bool InputField::Accepts(char32_t c, std::string_view current) const {
    if (c == 0) return false;
    bool singleLine = lineType_ == LineType::SingleLine;
    if (singleLine && (c == '\n' || c == '\r' || c == '\t')) return false;
    switch (contentType_) {
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string_view::npos);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            return c != '\n' && (c >= 0x80 || IsAsciiLetter(c) || c == ' ' || c == '\'' || c == '-');
        case ContentType::EmailAddress:
            return IsDigit(c) || IsAsciiLetter(c) ||
                   std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u32string_view::npos;
        default:
            return true;
    }
}

std::string InputField::Appended(std::string text, std::string_view typed) const {
    size_t count = Utf8::Length(text);
    size_t pos = 0;
    while (pos < typed.size()) {
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        // The loop has no other step, so DecodeAt has to move pos on, for refused characters too.
        // Those don't count towards the limit.
        char32_t c = Utf8::DecodeAt(typed, pos);
        if (!Accepts(c, text)) continue;
        Utf8::Append(text, c);
        ++count;
    }
    return text;
}

void InputField::Set(std::string_view text, bool sendCallback) {
    // Starting from an empty string rechecks old characters as well. The result is a separate
    // string because `text` may be a view of text_ itself, as in SetCharacterLimit.
    std::string v = Appended({}, text);
    if (v == text_) return;
    text_ = std::move(v);
    UpdateLabel();
    if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.get()) {
        // One star per code point; text_ and the events keep the real characters.
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
            t->SetText(std::string(Utf8::Length(text_), '*'));
        else
            t->SetText(text_);
    }
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable() || focused_) return;
    focused_ = true;
    if (!isSelected()) Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so Return followed by a deselect, or a handler calling back in,
    // ends the edit once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

bool InputField::TypeText(std::string_view typed) {
    if (!focused_) {
        Debug::LogWarning("InputField '" + std::string(name()) + "' is not focused; typing ignored");
        return false;
    }
    std::string v = Appended(text_, typed);
    if (v != text_) {
        text_ = std::move(v);
        UpdateLabel();
        onValueChanged.Invoke(text_);
    }
    return true;
}

bool InputField::DeleteBackward() {
    if (!focused_ || text_.empty()) return false;
    size_t n = Utf8::Length(text_);
    // Removes a whole code point, however many bytes it takes in UTF-8.
    text_ = Utf8::Substring(text_, 0, n - 1);
    UpdateLabel();
    onValueChanged.Invoke(text_);
    return true;
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) { ActivateInputField(); }

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    // With MultiLineNewline, Return does not end the edit; the other two line types lose the focus
    // on it.
    if (!focused_ || lineType_ == LineType::MultiLineNewline) return;
    const InputState* input = world().Find<InputState>();
    if (input && (input->GetKeyDown(KeyCode::Return) || input->GetKeyDown(KeyCode::KeypadEnter)))
        DeactivateInputField();
}

}  // namespace engine
