/*
 * Builds the rate-us page in code and answers its two buttons. The template's function lays out
 * the objects, adds the RateUI component to the root and binds both buttons to it. Rating marks
 * the player, then asks Android through Java calls to open the store page; both handlers finish in
 * ShowResultsAndClose. A missing player state, intent, activity or hub is logged and does not stop
 * the page from closing.
 */
#include "game/services/RateUI.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/JavaRead.h"
#include "platform/device/Device.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaSystemClasses.h"

namespace zandrove {

using platform::java::JavaClass;
using platform::java::JavaObject;
using platform::java::JavaResult;
using platform::java::JavaSystemClasses;

namespace {

// Anchors on the parent's corners with a zero size delta make the rectangle exactly as large as
// the parent, and it follows when the parent is resized.
void Stretch(engine::GameObject* go) {
    engine::RectTransform* rect = engine::RectTransform::Ensure(go);
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
}

// Centred in the parent at `position`, of `size` (canvas units).
engine::GameObject* Place(engine::GameObject* go, engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform* rect = engine::RectTransform::Ensure(go);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

engine::Text* Label(engine::GameObject* go, std::string text, int fontSize) {
    engine::Text* label = go->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Labels lie over other graphics, and a caption that took raycasts would catch the touches
    // meant for the button beneath it.
    label->SetRaycastTarget(false);
    return label;
}

// The caption is a child named "Text" under the button's own path, stretched over it so that the
// centred text sits in the middle of the button.
engine::Button* MakeButton(engine::GameObject* root, const std::string& path, engine::Vector2 position,
                           std::string text) {
    engine::GameObject* go = Place(engine::Child(root, path), position, {420.0f, 110.0f});
    go->AddComponent<engine::Image>();
    engine::Button* button = go->AddComponent<engine::Button>();
    engine::GameObject* caption = engine::Child(root, path + "/Text");
    Stretch(caption);
    Label(caption, std::move(text), 40);
    return button;
}

}  // namespace

engine::Template RateUI::MakeTemplate() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        Stretch(root);
        // The component has to exist before the buttons are made, because their listeners are
        // bound to this pointer.
        RateUI* page = root->AddComponent<RateUI>();

        // The dim takes every touch outside the panel: only the two buttons lead on.
        root->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});

        // All positions are offsets from the panel's centre, and the panel reaches 280 units up
        // and down. The title covers 130 to 210, the content 0 to 120, the rate button -125 to -15
        // and the close button -255 to -145, so nothing overlaps and 20 units separate the
        // buttons.
        Place(engine::Child(root, "Panel"), {0.0f, 0.0f}, {620.0f, 560.0f})->AddComponent<engine::Image>();
        Label(Place(engine::Child(root, "Panel/TitleText"), {0.0f, 170.0f}, {560.0f, 80.0f}),
              "Enjoying the ride?", 48);
        Label(Place(engine::Child(root, "Panel/ContentText"), {0.0f, 60.0f}, {560.0f, 120.0f}),
              "Rate us 5 stars and tell us what you think!", 32);

        MakeButton(root, "Panel/RateBtn", {0.0f, -70.0f}, "Rate")
            ->onClick.AddPersistentListener(page, &RateUI::OnRate);
        MakeButton(root, "Panel/CloseBtn", {0.0f, -200.0f}, "Later")
            ->onClick.AddPersistentListener(page, &RateUI::OnCloseRate);
    });
}

std::string RateUI::StorePageLink(const std::string& packageName) {
    return "market://details?id=" + packageName;
}

void RateUI::OnRate() {
    // The mark is set before the store is tried, so it holds even when OpenStorePage gives up. The
    // "Later" button leaves the mark as it was.
    SetRated();
    if (!platform::Device::Current().isEditor()) OpenStorePage();
    ShowResultsAndClose();
}

void RateUI::OnCloseRate() { ShowResultsAndClose(); }

void RateUI::SetRated() {
    GameData* data = GameData::Instance();
    if (!data) {
        engine::Debug::LogWarning("RateUI: no player state; the rating is not kept");
        return;
    }
    data->IsRated = 1;
}

void RateUI::OpenStorePage() {
    JavaResult<JavaObject> intent = JavaObject::New(JavaSystemClasses::kIntent);
    // Creation can fail with an error or hand back a null object; both end the attempt before any
    // call is made on the intent.
    if (!intent || intent.value.isNull()) {
        engine::Debug::LogWarning("RateUI: no intent for the store page: " + intent.error);
        return;
    }
    std::string action = JavaRead(JavaClass(JavaSystemClasses::kIntent).GetStatic<std::string>("ACTION_VIEW"),
                                  "RateUI ACTION_VIEW", JavaSystemClasses::kActionView);
    intent.value.Call<JavaObject>("setAction", action);

    JavaObject activity =
        JavaClass(platform::java::kPlayerClass).GetStatic<JavaObject>("currentActivity").value;
    // The app's own package as the running activity knows it.
    std::string package = JavaRead(activity.Call<std::string>("getPackageName"), "RateUI getPackageName",
                                   engine::Application::identifier());
    JavaObject uri =
        JavaClass(JavaSystemClasses::kUri).CallStatic<JavaObject>("parse", StorePageLink(package)).value;
    intent.value.Call<JavaObject>("setData", uri);
    // Naming the package limits the intent to the store app, so Android offers no other app that
    // handles the same kind of link.
    intent.value.Call<JavaObject>("setPackage", std::string(kStorePackage));

    // An activity is needed to start another one, so without it the prepared intent is dropped.
    if (activity.isNull()) {
        engine::Debug::LogWarning("RateUI: no running activity; the store page is not opened");
        return;
    }
    activity.Call("startActivity", intent.value);
}

void RateUI::ShowResultsAndClose() {
    // The results are opened before this page goes away. With no hub the page is still destroyed,
    // as its full-screen dim would otherwise keep taking the player's touches.
    if (UIManager* hub = UIManager::m_Instance.get().get())
        hub->ShowResultUI();
    else
        engine::Debug::LogWarning("RateUI: no screen hub; the results are not shown");
    world().Destroy(gameObject());
}

}  // namespace zandrove
