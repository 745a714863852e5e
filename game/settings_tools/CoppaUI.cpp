/*
 * Builds the age notice and runs it from pop-in to answer. The template creates the dialog and
 * routes its four buttons to one handler, which tells them apart by object name. Accepting stores
 * the answer and closes the page, declining quits the app, and the two link buttons leave the page
 * open.
 */
#include "game/settings_tools/CoppaUI.h"

#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/FEventSDK.h"
#include "game/settings_tools/LinkSettings.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AdMediation.h"

namespace zandrove {

using engine::Vector2;

engine::Template CoppaUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        CoppaUI* page = root->AddComponent<CoppaUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        page->Content = engine::Ref<engine::Transform>(
            PageBuilder::ImageAt(root, "Content", Vector2(0, 0), Vector2(640, 760))->transform());
        PageBuilder::Label(root, "Content/Title", "Coppa_Title", Vector2(0, 300), Vector2(600, 80), 40);
        PageBuilder::Label(root, "Content/Text", "Coppa_Content", Vector2(0, 100), Vector2(600, 300));
        struct Row {
            const char* name;
            const char* term;
            Vector2 at;
        };
        // The names here are the ones `OnClick` compares against, so renaming a button in one
        // place only leaves it without effect. Each row gives a button such as "Content/OKBtn" and
        // its label "Content/OKBtn/Text".
        for (const Row& row : {Row{"OKBtn", "Coppa_OK", Vector2(150, -300)},
                               Row{"CancelBtn", "Coppa_Cancel", Vector2(-150, -300)},
                               Row{"PolicyBtn", "Coppa_Policy", Vector2(-150, -170)},
                               Row{"LicenseBtn", "Coppa_License", Vector2(150, -170)}}) {
            std::string path = std::string("Content/") + row.name;
            PageBuilder::ButtonAt(root, path, row.at, Vector2(260, 90),
                                  [page](engine::GameObject* obj) { page->OnClick(obj); });
            PageBuilder::Label(root, path + "/Text", row.term, Vector2(0, 0), Vector2(260, 90), 28);
        }
    });
}

void CoppaUI::OnEnable() {
    if (engine::Transform* content = Content.get()) {
        // The scale must be zero before the tween starts, or the dialog would already be at full
        // size and have nothing to grow from.
        content->SetLocalScale(engine::Vector3::zero());
        engine::Tweens::Scale(content, 1.0f, kTweenSeconds).SetEase(engine::Ease::OutBack);
    }
    FEventSDK::LogEvent("coppaexpose");
}

void CoppaUI::OnClick(engine::GameObject* obj) {
    if (!obj) return;
    std::string_view name = obj->name();
    if (name == "OKBtn") {
        // The answer goes to three places: the live game data if it exists, the ad SDK for this
        // session, and the saved preferences. Without game data the other two are still written.
        if (GameData* data = GameData::Instance()) data->AcceptGetPersonalData = 1;
        platform::sdk::AdMediation::Current().SetAgeRestrictedUser(true);
        platform::PlayerPrefs::SetInt("AcceptGetPersonalData", 1);
        platform::PlayerPrefs::Save();
        FEventSDK::LogEvent("coppaPage", "coppa", 1);
        Close();
    } else if (name == "CancelBtn") {
        FEventSDK::LogEvent("coppaPage", "coppa", 2);
        // Nothing is stored on this path.
        engine::Application::Quit();
    } else if (name == "PolicyBtn") {
        engine::Application::OpenURL(LinkSettings::Get().privacyPolicyUrl);
    } else if (name == "LicenseBtn") {
        engine::Application::OpenURL(LinkSettings::Get().userAgreementUrl);
    }
}

// Only the first call acts: `closing_` is never reset, so a second click during the 0.3 second
// tween starts no second one.
void CoppaUI::Close() {
    if (closing_) return;
    closing_ = true;
    engine::Transform* content = Content.get();
    if (!content) {
        // With no dialog to scale there is no tween whose end could destroy the page, so it goes
        // at once.
        world().Destroy(gameObject());
        return;
    }
    // The callback holds a reference and looks the object up again when the tween ends, since the
    // page may have been destroyed meanwhile, for example by a scene change.
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::Scale(content, 0.0f, kTweenSeconds).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (engine::GameObject* go = self.get()) go->world().Destroy(go);
    });
}

}  // namespace zandrove
