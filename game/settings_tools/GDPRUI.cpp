/*
 * Collects three consents and lets the start-up go on once they are all given. Template builds the
 * page with its switches off and the play button disabled. Each switch tap runs through Flip,
 * which changes the flag, and SwitchState, which redraws the switch and re-evaluates the button.
 * GoToPlay then passes on and stores the consent, starts closing the page and tells LoadingManager
 * to continue. The partner and explanation panels are only shown and hidden; they don't touch the
 * consents.
 */
#include "game/settings_tools/GDPRUI.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/text/Strings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/LoadingManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/FEventSDK.h"
#include "game/settings_tools/LinkSettings.h"
#include "game/settings_tools/SwitchLook.h"
#include "platform/prefs/PlayerPrefs.h"
#include "game/services/AdsRewardManager.h"

namespace zandrove {

using engine::Vector2;

engine::Template GDPRUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        GDPRUI* page = root->AddComponent<GDPRUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(660, 1060));
        PageBuilder::Label(root, "Panel/Title", "GDPR_Title", Vector2(0, 460), Vector2(600, 80), 40);
        PageBuilder::Label(root, "Panel/Content", "GDPR_Content", Vector2(0, 300), Vector2(600, 220));

        const char* toggles[] = {"Toggle1", "Toggle2", "Toggle3"};
        // Same order as the names above: entry i handles the switch at index i, so the two arrays
        // must be reordered together.
        void (GDPRUI::*clicks[])(engine::GameObject*) = {&GDPRUI::ClickToggle1, &GDPRUI::ClickToggle2,
                                                         &GDPRUI::ClickToggle3};
        for (int i = 0; i < 3; ++i) {
            // Rows are 110 apart from the top: y is 120, 10 and -100 for i = 0, 1 and 2, with the
            // labels GDPR_Consent1 to GDPR_Consent3.
            float y = 120.0f - 110.0f * static_cast<float>(i);
            std::string path = std::string("Panel/") + toggles[i];
            PageBuilder::Label(root, path + "Label", "GDPR_Consent" + std::to_string(i + 1), Vector2(-90, y),
                               Vector2(400, 90), 24);
            auto click = clicks[i];
            // The callback holds page and click by value, because it runs long after this loop's
            // locals are gone.
            engine::Button* toggle =
                PageBuilder::ButtonAt(root, path, Vector2(210, y), Vector2(120, 60),
                                      [page, click](engine::GameObject* obj) { (page->*click)(obj); });
            // The off colour and the knob on the left match flags that start as false. Start
            // doesn't redraw the switches, so this drawn state has to agree with it.
            toggle->targetGraphic()->SetColor(SwitchLook::OffColor());
            // The knob lies on top of the button; without raycasts, a tap on it reaches the switch
            // instead of being caught by the circle.
            PageBuilder::ImageAt(root, path + "/circle", Vector2(-SwitchLook::kKnobX, 0), Vector2(50, 50))
                ->SetRaycastTarget(false);
        }

        PageBuilder::ButtonAt(root, "Panel/PartnersBtn", Vector2(-150, -200), Vector2(240, 70),
                              [page](engine::GameObject*) { page->showPartners(); });
        PageBuilder::Label(root, "Panel/PartnersBtn/Text", "GDPR_Partners", Vector2(0, 0), Vector2(240, 70),
                           24);
        PageBuilder::ButtonAt(root, "Panel/MoreBtn", Vector2(150, -200), Vector2(240, 70),
                              [page](engine::GameObject*) { page->showMore(); });
        PageBuilder::Label(root, "Panel/MoreBtn/Text", "GDPR_More", Vector2(0, 0), Vector2(240, 70), 24);
        PageBuilder::ButtonAt(root, "Panel/PrivacyBtn", Vector2(0, -300), Vector2(300, 60),
                              [page](engine::GameObject*) { page->showPrivacy(); });
        PageBuilder::Label(root, "Panel/PrivacyBtn/Text", "GDPR_Privacy", Vector2(0, 0), Vector2(300, 60),
                           24);

        engine::Button* play =
            PageBuilder::ButtonAt(root, "Panel/PlayBtn", Vector2(0, -420), Vector2(320, 100),
                                  [page](engine::GameObject*) { page->GoToPlay(); });
        // Starts disabled because no consent is given yet; SwitchState enables it.
        play->SetInteractable(false);
        PageBuilder::Label(root, "Panel/PlayBtn/Text", "GDPR_Play", Vector2(0, 0), Vector2(320, 100), 36);
        page->playBtnBg = engine::Ref<engine::Image>(play->gameObject()->GetComponent<engine::Image>());
        engine::Animator* animator = play->gameObject()->AddComponent<engine::Animator>();
        // Kept off here so that the animation doesn't run before SwitchState finds all three
        // consents on.
        animator->SetEnabled(false);
        page->btnAni = engine::Ref<engine::Animator>(animator);

        // Both panels share one layout and one back action: backMain hides both, so it needn't
        // know which one was open.
        for (const char* panel : {"PartnersPanel", "MorePanel"}) {
            std::string path = std::string("Panel/") + panel;
            PageBuilder::Blocker(root, path, engine::Color::white());
            PageBuilder::Label(root, path + "/Text", std::string("GDPR_") + panel, Vector2(0, 100),
                               Vector2(600, 700), 24);
            PageBuilder::ButtonAt(root, path + "/BackBtn", Vector2(0, -420), Vector2(300, 90),
                                  [page](engine::GameObject*) { page->backMain(); });
            PageBuilder::Label(root, path + "/BackBtn/Text", "GDPR_Back", Vector2(0, 0), Vector2(300, 90),
                               30);
            // Hidden until showPartners or showMore activates it.
            engine::Child(root, path)->SetActive(false);
        }
        page->partnersPanel = engine::Ref<engine::GameObject>(engine::Child(root, "Panel/PartnersPanel"));
        page->morePanel = engine::Ref<engine::GameObject>(engine::Child(root, "Panel/MorePanel"));
        PageBuilder::ButtonAt(root, "Panel/MorePanel/PrivacyBtn", Vector2(0, -320), Vector2(300, 60),
                              [page](engine::GameObject*) { page->showPrivacy(); });
        PageBuilder::Label(root, "Panel/MorePanel/PrivacyBtn/Text", "GDPR_Privacy", Vector2(0, 0),
                           Vector2(300, 60), 24);
    });
}

void GDPRUI::Start() {
    isAccepted1 = false;
    isAccepted2 = false;
    isAccepted3 = false;
    FEventSDK::LogEvent("GDPR_Open");
}

// The flag changes before SwitchState runs, since allAccepted reads the fields themselves: with
// two consents on, tapping the third must already count as three. A null obj still flips the
// consent and passes a null transform on.
void GDPRUI::Flip(bool& accepted, engine::GameObject* obj) {
    accepted = !accepted;
    SwitchState(obj ? obj->transform() : nullptr, accepted);
}

void GDPRUI::ClickToggle1(engine::GameObject* obj) { Flip(isAccepted1, obj); }

void GDPRUI::ClickToggle2(engine::GameObject* obj) { Flip(isAccepted2, obj); }

void GDPRUI::ClickToggle3(engine::GameObject* obj) { Flip(isAccepted3, obj); }

// The image and the button are on one object, so the button is looked up through playBtnBg and no
// second reference has to be kept.
engine::Button* GDPRUI::playButton() const {
    engine::Image* bg = playBtnBg.get();
    return bg ? bg->gameObject()->GetComponent<engine::Button>() : nullptr;
}

void GDPRUI::SwitchState(engine::Transform* tran, bool sw) {
    SwitchLook::Apply(tran, sw);
    engine::Image* bg = playBtnBg.get();
    // One consent off is enough to disable the button. Switching one on while another is still off
    // enters neither branch, so the button stays as it was.
    if (!sw) {
        if (bg) engine::Tweens::Color(bg, engine::Color::white(), SwitchLook::kDuration);
        if (engine::Button* play = playButton()) play->SetInteractable(false);
    }
    if (allAccepted()) {
        if (bg) engine::Tweens::Color(bg, engine::Color::blue(), SwitchLook::kDuration);
        if (engine::Button* play = playButton()) play->SetInteractable(true);
        if (engine::Animator* animator = btnAni.get()) animator->SetEnabled(true);
    }
}

void GDPRUI::GoToPlay() {
    // The consents are tested again here, so acceptance doesn't rest on the button's interactable
    // state alone. accepted_ is set before the rest because the page lives on for kDestroyDelay,
    // and a second tap would otherwise start the loading twice.
    if (!allAccepted() || accepted_) return;
    accepted_ = true;
    AdsRewardManager::Instance().setGDPRLevel(AdsRewardManager::PERSONALIZED);
    // Saved before the page closes and the start-up resumes, so the consent is already on record
    // if the app ends during loading.
    platform::PlayerPrefs::SetInt("GDPR_Accepted", 1);
    platform::PlayerPrefs::Save();
    OnCloseBtn();
    FEventSDK::LogEvent("GDPR_Ok");
    FEventSDK::LogEvent("GDPR", "GDPR_Level", "");
    // Comes last, after the ad level is set; loading starts while the page is still shrinking.
    if (LoadingManager* loading = LoadingManager::instance.get().get()) loading->StartLoadConfig();
}

void GDPRUI::OnCloseBtn() {
    engine::Tweens::Scale(transform(), 0.0f, kCloseSeconds).SetEase(engine::Ease::InBack);
    // The delay must be longer than the tween: the scaling ends at 0.3 s and the object goes at 1
    // s, leaving 0.7 s to spare.
    world().Destroy(gameObject(), kDestroyDelay);
}

void GDPRUI::showPartners() {
    if (engine::GameObject* panel = partnersPanel.get()) panel->SetActive(true);
}

void GDPRUI::showMore() {
    if (engine::GameObject* panel = morePanel.get()) panel->SetActive(true);
}

void GDPRUI::backMain() {
    if (engine::GameObject* panel = partnersPanel.get()) panel->SetActive(false);
    if (engine::GameObject* panel = morePanel.get()) panel->SetActive(false);
}

void GDPRUI::showPrivacy() { engine::Application::OpenURL(LinkSettings::Get().privacyPolicyUrl); }

void GDPRUI::showURL(const std::string& URL) {
    // Spaces around the address are trimmed before it is opened.
    engine::Application::OpenURL(std::string(engine::Strings::Trim(URL)));
}

}  // namespace zandrove
