#pragma once
// A choice among a list of options: the caption shows the chosen option, a tap opens the list
// and a tap on an option (ChooseOption) picks it and closes the list. The value is clamped to
// the options; onValueChanged runs only when it changes.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };

    UIEvent<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }

    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* text);
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* image);
    // Shows the chosen option on the caption.
    void RefreshShownValue();

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // A tap on the row of an option in the open list.
    void ChooseOption(int index);

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void OnDisable() override;

  private:
    void Set(int v, bool sendCallback);

    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
};

}  // namespace engine
