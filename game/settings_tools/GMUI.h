#pragma once
// The GM panel of test builds: one input field, a hint text and a grid of buttons, each changing
// one piece of player state, tuning, configuration-load setting or debug switch. One handler acts
// on the clicked button's name. In the loading scene it is the loading manager's child "GMUI",
// shown when the build's configuration-test flag is on; closing it lets the configuration load go
// on. The buttons of the configuration load are built here; the rest of the panel comes with the
// screens it reaches.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace zandrove {

class GMUI : public engine::Behaviour {
  public:
    static constexpr float kTweenSeconds = 0.3f;
    static constexpr size_t kMaxParameterLength = 9;

    // The loading scene's panel under `root` (named "GMUI" by the caller): the input field "Input",
    // "HintText", and the buttons of the configuration load with "CloseBtn".
    static void BuildLoadingPanel(engine::GameObject* root);
    // The main scene's panel: the input field, "HintText", one button per name and "CloseBtn".
    static void BuildMainPanel(engine::GameObject* root);

    // The first frame: the panel grows from half size; the tuning record's configuration mark shows.
    void Start() override;
    // The handler of every button.
    void OnClickBtn(engine::GameObject* obj);
    // Lets the configuration load go on, shrinks the panel and destroys it.
    void Close();

    // The A/B value shape the panel accepts: lower-case letters, "-", one lower-case letter.
    static bool IsAbTestShape(std::string_view value);
    // The buttons that take a number.
    static bool IsNumericButton(std::string_view name);

  private:
    bool ActOnLoading(const std::string& name, const std::string& parameter, int n);
    bool ActOnWallet(const std::string& name, const std::string& parameter, int n, engine::GameObject* obj);
    bool ActOnQuestsAndPages(const std::string& name, int n);
    bool ActOnRace(const std::string& name, int n);
    bool ActOnServices(const std::string& name, const std::string& parameter);
    void ResetProps(int count);
    void ToggleSkins();
    // A number cut towards zero, refused when not finite, held within the int range.
    static bool ParseLoose(const std::string& parameter, int& n);
    void ShowHint(const std::string& text);
    std::string Parameter() const;
    bool closing_ = false;
};

}  // namespace zandrove
