#pragma once
// The GDPR consent page: three switches that must all be on before the play button acts. The
// loading scene's consent gate places it when the player has not consented and the ad network's
// region check puts the request in the European economic area (or cannot tell, or fails); the
// start-up waits until the player accepts. Accepting hands the personalised-ads consent to the ad
// SDK, stores "GDPR_Accepted" and resumes the start-up.

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Button;
class Image;
class Transform;
}  // namespace engine

namespace zandrove {

class GDPRUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "GDPRPrefab";
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kDestroyDelay = 1.0f;

    bool isAccepted1 = false;
    bool isAccepted2 = false;
    bool isAccepted3 = false;
    engine::Ref<engine::Image> playBtnBg;  // the play button sits on the same object
    engine::Ref<engine::GameObject> partnersPanel;
    engine::Ref<engine::GameObject> morePanel;
    engine::Ref<engine::Animator> btnAni;  // the play button's animation, on once all three are on

    // The page template: the switches "Panel/Toggle1" .. "Panel/Toggle3" (each with its knob
    // "circle"), "Panel/PlayBtn", the partner and explanation panels and their links.
    static engine::Template Template();

    // The first frame: all three consents off, and the page reports that it opened.
    void Start() override;

    void ClickToggle1(engine::GameObject* obj);
    void ClickToggle2(engine::GameObject* obj);
    void ClickToggle3(engine::GameObject* obj);
    // The switch's look, then the play button: taking clicks only with all three on.
    void SwitchState(engine::Transform* tran, bool sw);
    // The play button: with all three on, accepts and resumes the start-up; otherwise nothing.
    void GoToPlay();
    // Scales the page away and destroys it 1 s later; it stores nothing by itself.
    void OnCloseBtn();
    void showPartners();
    void showMore();
    void backMain();
    void showPrivacy();
    void showURL(const std::string& URL);

    bool allAccepted() const { return isAccepted1 && isAccepted2 && isAccepted3; }

  private:
    // Flips one consent and gives its switch the new look.
    void Flip(bool& accepted, engine::GameObject* obj);
    engine::Button* playButton() const;
    bool accepted_ = false;  // a second tap while the page closes does nothing
};

}  // namespace zandrove
