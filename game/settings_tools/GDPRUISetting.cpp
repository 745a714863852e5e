/*
 * Lets the player confirm two consents, withdraw them or reach the data-deletion panel. Start
 * turns both switches on; ConfirmBtn and the Back key both end in GoToPlay, which closes the page
 * or, with a consent off, leads to Confirm1Panel. From there the way goes through Confirm2Panel to
 * either a fresh GDPRUI page or DelDataPanel. ShowOnly keeps at most one of these three panels
 * visible over the main one. The stored answer is the "GDPR_Accepted" key, which GDPRUI writes as
 * well.
 */
#include "game/settings_tools/GDPRUISetting.h"

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/AndroidSDK.h"
#include "game/settings_tools/GDPRUI.h"
#include "game/settings_tools/LinkSettings.h"
#include "game/settings_tools/SwitchLook.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Attribution.h"

namespace zandrove {

using engine::Vector2;

engine::Template GDPRUISetting::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        GDPRUISetting* page = root->AddComponent<GDPRUISetting>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(660, 900));
        PageBuilder::Label(root, "Panel/Title", "GDPRSetting_Title", Vector2(0, 380), Vector2(600, 80), 40);
        // The helper captures by reference because it is used only during the build; the click
        // callback inside it copies page and click, as it outlives the build.
        auto toggle = [&](const char* name, float y, void (GDPRUISetting::*click)(engine::GameObject*)) {
            std::string path = std::string("Panel/") + name;
            PageBuilder::Label(root, path + "Label", std::string("GDPRSetting_") + name, Vector2(-90, y),
                               Vector2(400, 90), 24);
            engine::Button* button =
                PageBuilder::ButtonAt(root, path, Vector2(210, y), Vector2(120, 60),
                                      [page, click](engine::GameObject* obj) { (page->*click)(obj); });
            button->targetGraphic()->SetColor(SwitchLook::OffColor());
            PageBuilder::ImageAt(root, path + "/circle", Vector2(-SwitchLook::kKnobX, 0), Vector2(50, 50))
                ->SetRaycastTarget(false);
            // The switch's object is returned so that Start can send it through the same click
            // path as a tap.
            return engine::Ref<engine::GameObject>(button->gameObject());
        };
        page->toggle1 = toggle("Toggle1", 150, &GDPRUISetting::ClickToggle1);
        page->toggle2 = toggle("Toggle2", 40, &GDPRUISetting::ClickToggle2);
        auto button = [&](const std::string& path, Vector2 at, const char* term,
                          void (GDPRUISetting::*op)()) {
            PageBuilder::ButtonAt(root, path, at, Vector2(300, 80),
                                  [page, op](engine::GameObject*) { (page->*op)(); });
            PageBuilder::Label(root, path + "/Text", term, Vector2(0, 0), Vector2(300, 80), 28);
        };
        button("Panel/ConfirmBtn", Vector2(0, -250), "GDPRSetting_Confirm", &GDPRUISetting::GoToPlay);
        // Goes straight to the second confirmation; Confirm1Panel is for confirming with a consent
        // switched off.
        button("Panel/DelDataBtn", Vector2(0, -350), "GDPRSetting_DelData", &GDPRUISetting::showConfirm2);

        // The three panels are children of the root and not of "Panel", so hiding them all
        // uncovers the main panel, which stays active throughout.
        PageBuilder::Blocker(root, "Confirm1Panel", engine::Color::white());
        PageBuilder::Label(root, "Confirm1Panel/Text", "GDPRSetting_Confirm1", Vector2(0, 150),
                           Vector2(600, 400));
        button("Confirm1Panel/ContinueBtn", Vector2(0, -200), "GDPRSetting_Continue",
               &GDPRUISetting::showConfirm2);
        button("Confirm1Panel/BackBtn", Vector2(0, -320), "GDPR_Back", &GDPRUISetting::backMain);

        PageBuilder::Blocker(root, "Confirm2Panel", engine::Color::white());
        PageBuilder::Label(root, "Confirm2Panel/Text", "GDPRSetting_Confirm2", Vector2(0, 200),
                           Vector2(600, 400));
        button("Confirm2Panel/AgainBtn", Vector2(0, -100), "GDPRSetting_Again", &GDPRUISetting::showGDPRUI);
        button("Confirm2Panel/DelDataBtn", Vector2(0, -210), "GDPRSetting_DelData",
               &GDPRUISetting::showDelData);
        button("Confirm2Panel/BackBtn", Vector2(0, -320), "GDPR_Back", &GDPRUISetting::backMain);

        PageBuilder::Blocker(root, "DelDataPanel", engine::Color::white());
        PageBuilder::Label(root, "DelDataPanel/Text", "GDPRSetting_DelDataText", Vector2(0, 300),
                           Vector2(600, 300));
        page->IDFAtext = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "DelDataPanel/IDFAText", Vector2(0, 100), Vector2(600, 60), 24));
        engine::Image* field =
            PageBuilder::ImageAt(root, "DelDataPanel/EmailInput", Vector2(0, 0), Vector2(600, 70));
        engine::InputField* input = field->gameObject()->AddComponent<engine::InputField>();
        input->SetTextComponent(
            PageBuilder::TextAt(root, "DelDataPanel/EmailInput/Text", Vector2(0, 0), Vector2(580, 60)));
        input->SetContentType(engine::InputField::ContentType::EmailAddress);
        page->inputf = engine::Ref<engine::InputField>(input);
        button("DelDataPanel/CopyEmailBtn", Vector2(-160, -120), "GDPRSetting_CopyEmail",
               &GDPRUISetting::CopyEmail);
        button("DelDataPanel/CopyIDFABtn", Vector2(160, -120), "GDPRSetting_CopyIDFA",
               &GDPRUISetting::CopyIDFA);
        button("DelDataPanel/SaveBtn", Vector2(0, -240), "GDPRSetting_Save", &GDPRUISetting::SaveEmail);
        button("DelDataPanel/BackBtn", Vector2(0, -350), "GDPR_Back", &GDPRUISetting::backMain);

        // Hidden once their contents are built; ShowOnly switches them from then on.
        for (const char* name : {"Confirm1Panel", "Confirm2Panel", "DelDataPanel"})
            engine::Child(root, name)->SetActive(false);
        page->confirm1Panel = engine::Ref<engine::GameObject>(engine::Child(root, "Confirm1Panel"));
        page->confirm2Panel = engine::Ref<engine::GameObject>(engine::Child(root, "Confirm2Panel"));
        page->delDataPanel = engine::Ref<engine::GameObject>(engine::Child(root, "DelDataPanel"));
    });
}

void GDPRUISetting::Start() {
    // Both flags must be false before the clicks below, because a click inverts: false becomes
    // true and the switch, drawn off by Template, moves to on. Setting the flags to true directly
    // would leave the switches looking off.
    isAccepted1 = false;
    isAccepted2 = false;
    ClickToggle1(toggle1.get());
    ClickToggle2(toggle2.get());
}

void GDPRUISetting::OnEnable() {
    isKeyEscapeClicked = false;
    // Paired with the removal in OnDisable, so that a hidden page doesn't answer the Back key.
    // Without an EventManager the page works by its buttons alone.
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &GDPRUISetting::OnKeyEscapeClicked);
}

void GDPRUISetting::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &GDPRUISetting::OnKeyEscapeClicked);
}

void GDPRUISetting::Flip(bool& accepted, engine::GameObject* obj) {
    accepted = !accepted;
    SwitchState(obj ? obj->transform() : nullptr, accepted);
}

void GDPRUISetting::ClickToggle1(engine::GameObject* obj) { Flip(isAccepted1, obj); }

void GDPRUISetting::ClickToggle2(engine::GameObject* obj) { Flip(isAccepted2, obj); }

// Changes the look only. No button depends on the consents here; GoToPlay reads them at the moment
// of confirming.
void GDPRUISetting::SwitchState(engine::Transform* tran, bool sw) { SwitchLook::Apply(tran, sw); }

void GDPRUISetting::GoToPlay() {
    // With either consent off nothing is written: the stored value stays as it is until showGDPRUI
    // deletes it.
    if (isAccepted1 && isAccepted2) {
        platform::PlayerPrefs::SetInt("GDPR_Accepted", 1);
        platform::PlayerPrefs::Save();
        OnCloseBtn();
        return;
    }
    showConfirm1();
}

void GDPRUISetting::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked) return;
    // Set before GoToPlay, so repeated presses during the closing second don't close the page
    // again. A press that leads to Confirm1Panel uses up the key too, until OnEnable clears the
    // flag.
    isKeyEscapeClicked = true;
    GoToPlay();
}

void GDPRUISetting::OnCloseBtn() {
    engine::Tweens::Scale(transform(), 0.0f, kCloseSeconds).SetEase(engine::Ease::InBack);
    // Destroyed 0.7 s after the 0.3 s scaling has ended, so the animation isn't cut off.
    world().Destroy(gameObject(), kDestroyDelay);
}

void GDPRUISetting::ShowOnly(engine::GameObject* shown) {
    // An inactive panel isn't destroyed, so its texts and input are kept between visits. Passing
    // null matches no panel and hides all three, which is how backMain returns to the main panel.
    for (const auto& panel : {confirm1Panel, confirm2Panel, delDataPanel})
        if (engine::GameObject* go = panel.get()) go->SetActive(go == shown);
}

void GDPRUISetting::showConfirm1() { ShowOnly(confirm1Panel.get()); }

void GDPRUISetting::showConfirm2() { ShowOnly(confirm2Panel.get()); }

void GDPRUISetting::backMain() { ShowOnly(nullptr); }

void GDPRUISetting::showGDPRUI() {
    // Deleted and saved before the new page appears: if the player leaves without accepting there,
    // no consent remains stored. GDPRUI::GoToPlay writes the key again on acceptance.
    platform::PlayerPrefs::DeleteKey("GDPR_Accepted");
    platform::PlayerPrefs::Save();
    OnCloseBtn();
    engine::RectTransform* rect = engine::RectTransform::Of(transform());
    engine::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    // The new page goes under the root canvas, or failing that beside this page, but not under it:
    // as a child it would shrink with this page and be destroyed with it a second later.
    engine::Instantiate(GDPRUI::Template(), canvas ? canvas->transform() : transform()->parent());
}

void GDPRUISetting::showURL(const std::string& URL) { engine::Application::OpenURL(URL); }

void GDPRUISetting::showDelData() {
    // The callback holds its own reference to the text instead of the page, and resolves it only
    // when the id arrives; if the text can't be resolved by then, the id is dropped.
    engine::Ref<engine::Text> idText = IDFAtext;
    platform::sdk::Attribution::Current().GetAdvertisingId([idText](const std::string& id) {
        if (engine::Text* text = idText.get()) text->SetText(id);
    });
    // The field is filled only from an address stored earlier; without the key it keeps its
    // present content.
    if (platform::PlayerPrefs::HasKey("GDPR_EMAIL"))
        if (engine::InputField* field = inputf.get())
            field->SetText(platform::PlayerPrefs::GetString("GDPR_EMAIL"));
    ShowOnly(delDataPanel.get());
}

// Copies the support address from LinkSettings, not what the player typed into the input field.
void GDPRUISetting::CopyEmail() { AndroidSDK::CopyTextToClipboard(LinkSettings::Get().supportEmail); }

void GDPRUISetting::CopyIDFA() {
    // Takes the id from the label, so it copies exactly what the panel shows at that moment.
    if (engine::Text* text = IDFAtext.get()) AndroidSDK::CopyTextToClipboard(text->text());
}

void GDPRUISetting::SaveEmail() { GoToPlay(); }

}  // namespace zandrove
