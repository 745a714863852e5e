#pragma once
// The consent settings page: a player who consented reviews the two consents, asks for the GDPR
// page again, or sees what is needed to ask for the deletion of personal data. The settings popup's
// GDPR entry opens it.

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class InputField;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class GDPRUISetting : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "GDPRUISetting";
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kDestroyDelay = 1.0f;

    bool isAccepted1 = false;
    bool isAccepted2 = false;
    engine::Ref<engine::GameObject> confirm1Panel;
    engine::Ref<engine::GameObject> confirm2Panel;
    engine::Ref<engine::GameObject> delDataPanel;
    engine::Ref<engine::GameObject> toggle1;
    engine::Ref<engine::GameObject> toggle2;
    engine::Ref<engine::Text> IDFAtext;      // the advertising id, on the data-deletion panel
    engine::Ref<engine::InputField> inputf;  // the e-mail field of the data-deletion panel
    bool isKeyEscapeClicked = false;

    // "Panel/Toggle1", "Panel/Toggle2", "Panel/ConfirmBtn", "Panel/DelDataBtn", and the panels
    // "Confirm1Panel" (continue or back), "Confirm2Panel" (ask for the GDPR page again, the deletion
    // data, or back) and "DelDataPanel" (copy the address or the id, send).
    static engine::Template Template();

    // The first frame: both consents shown on, through the switches' own flip.
    void Start() override;
    // Listens to the Back key while shown.
    void OnEnable() override;
    void OnDisable() override;

    void ClickToggle1(engine::GameObject* obj);
    void ClickToggle2(engine::GameObject* obj);
    void SwitchState(engine::Transform* tran, bool sw);
    // Both on: stores the consent and closes; otherwise the first confirmation panel.
    void GoToPlay();
    // Once per opening.
    void OnKeyEscapeClicked();
    void OnCloseBtn();
    void showConfirm1();
    void showConfirm2();
    void backMain();
    // Withdraws the stored consent, closes, and opens the GDPR page on the canvas of this page.
    void showGDPRUI();
    void showURL(const std::string& URL);
    void showDelData();
    void CopyEmail();
    void CopyIDFA();
    void SaveEmail();

  private:
    // Flips one consent and gives its switch the new look.
    void Flip(bool& accepted, engine::GameObject* obj);
    void ShowOnly(engine::GameObject* shown);
};

}  // namespace zandrove
