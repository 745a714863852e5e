#pragma once
// Binds the Text (or, without one, the TextMesh) of its object to a term: the text shows the term's
// translation (formatted with the format arguments when there are any) from the moment the
// component is enabled, and again each time the language changes while it is enabled. Setting the
// term or the arguments it already shows does nothing (riders set their rank every frame). A term
// given while hidden (a pooled popup built ahead) makes the text's room for its translation then,
// the text unchanged, so the first showing mid-race takes no storage.

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Localization.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Localize : public UIBehaviour {
  public:
    ~Localize() override;

    const std::string& term() const { return term_; }
    // Sets the term and shows it at once (when enabled).
    void SetTerm(std::string_view term);
    // Arguments for a term whose text is a format string ("Stage {0}").
    void SetFormatArgs(std::vector<std::string> args);
    const std::vector<std::string>& formatArgs() const { return args_; }
    // Shows the term's translation now.
    void OnLocalize();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void StopListening();
    void MakeRoomForTranslation();

    std::string term_;
    std::vector<std::string> args_;
    Localization::ListenerHandle listener_ = 0;
    bool warnedNoText_ = false;
    // The text shows term_ with args_ in the current language.
    bool shown_ = false;
};

}  // namespace engine
