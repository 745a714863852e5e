/*
 * Builds a dialog with a single button over a dimmed blocker and animates it in whenever the page
 * is enabled. Template creates the objects and fills Content, which OnEnable scales up; the button
 * passes its own object to OnClickBtn, which recognises it by name. The click leaves a flag in
 * PlayerPrefs.
 */
#include "game/settings_tools/ForceUpdateUI.h"

#include "engine/render/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/FEventSDK.h"
#include "game/settings_tools/LinkSettings.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;

engine::Template ForceUpdateUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        ForceUpdateUI* page = root->AddComponent<ForceUpdateUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        page->Content = engine::Ref<engine::Transform>(
            PageBuilder::ImageAt(root, "Content", Vector2(0, 0), Vector2(620, 520))->transform());
        PageBuilder::Label(root, "Content/Title", "ForceUpdate_Title", Vector2(0, 180), Vector2(560, 80), 40);
        PageBuilder::Label(root, "Content/Text", "updateVersionTip", Vector2(0, 40), Vector2(560, 180));
        // OnClickBtn compares the object's name with "UpdateBtn", so the last part of this path
        // and that check must change together.
        PageBuilder::ButtonAt(root, "Content/UpdateBtn", Vector2(0, -170), Vector2(300, 100),
                              [page](engine::GameObject* obj) { page->OnClickBtn(obj); });
        PageBuilder::Label(root, "Content/UpdateBtn/Text", "ForceUpdate_Button", Vector2(0, 0),
                           Vector2(300, 100), 36);
    });
}

void ForceUpdateUI::OnEnable() {
    if (engine::Transform* content = Content.get()) {
        // Starting from zero makes each enable replay the whole entrance; OutBack goes slightly
        // past full size before it settles at 1.
        content->SetLocalScale(engine::Vector3::zero());
        engine::Tweens::Scale(content, 1.0f, kShowSeconds).SetEase(engine::Ease::OutBack);
    }
}

void ForceUpdateUI::OnClickBtn(engine::GameObject* obj) {
    if (!obj || obj->name() != "UpdateBtn") return;
    engine::Application::OpenURL(LinkSettings::Get().storePageUrl);
    FEventSDK::LogClickEvent("update");
    platform::PlayerPrefs::SetInt("IsClickUpdateBtn", 1);
    // Save writes the flag out now, as the player has just been sent out of the app and may not
    // come back to it.
    platform::PlayerPrefs::Save();
}

}  // namespace zandrove
