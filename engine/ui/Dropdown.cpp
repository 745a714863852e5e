/*
 * Holds the options, the chosen index and the open flag of a dropdown, and pushes the chosen
 * option to the caption. Changes to options, value or caption targets go through
 * RefreshShownValue, so the caption follows. ChooseOption needs a list opened by Show; a click on
 * the control toggles that list.
 */
#include "engine/ui/Dropdown.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // The index is reset directly, so onValueChanged does not run.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool sendCallback) {
    if (options_.empty() || v == value_) return;
    value_ = Mathf::Clamp(v, 0, static_cast<int>(options_.size()) - 1);
    // The caption is refreshed before listeners run, so they find it in step with value_.
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* text) {
    captionText_ = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    captionImage_ = image;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // An index outside the list, as with no options at all, gives an empty caption and a disabled
    // image.
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options_.size())
                                  ? &options_[static_cast<size_t>(value_)]
                                  : nullptr;
    if (Text* t = captionText_.get()) t->SetText(shown ? shown->text : std::string());
    if (Image* i = captionImage_.get()) {
        i->SetSprite(shown ? shown->image : nullptr);
        i->SetEnabled(i->sprite() != nullptr);
    }
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    expanded_ = true;
}

void Dropdown::Hide() { expanded_ = false; }

void Dropdown::ChooseOption(int index) {
    if (!expanded_) {
        Debug::LogWarning("Dropdown '" + std::string(name()) + "': the list is not open");
        return;
    }
    if (index < 0 || index >= static_cast<int>(options_.size())) {
        Debug::LogWarning("Dropdown '" + std::string(name()) + "': no option " + std::to_string(index));
        return;
    }
    // Listeners run inside SetValue, while isExpanded() is still true.
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& /*eventData*/) {
    if (expanded_)
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // A disabled dropdown comes back closed.
    expanded_ = false;
}

}  // namespace engine
