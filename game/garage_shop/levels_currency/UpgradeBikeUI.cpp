/*
 * Presents an upgraded bike beside its rider, with the rank and top speed. The template lays out
 * the page, wires its two buttons and builds a separate showcase whose camera supplies the picture
 * in the middle panel. On start the showcase is opened first, then the text is written, the two
 * models are placed and the celebration runs. The bike's reference is kept so that it can be
 * turned afterwards.
 */
#include "game/garage_shop/levels_currency/UpgradeBikeUI.h"

#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/garage_shop/offers/TryOffer.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

using engine::GameObject;
using engine::Vector2;

namespace {

UpgradeBikeUI* PageOf(GameObject* child) { return child ? child->GetComponentInParent<UpgradeBikeUI>() : nullptr; }

}  // namespace

engine::Template UpgradeBikeUI::Template() {
    return engine::Template(kTemplateName, [](GameObject* root) {
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.7f));
        auto* page = root->AddComponent<UpgradeBikeUI>();
        GameObject* panel = PageBuilder::Stretch(root, "Panel")->gameObject();
        // Start finds the page's labels by paths relative to this panel, so renaming a child here
        // means changing the path there.
        page->Panel = engine::Ref<engine::Transform>(panel->transform());
        PageBuilder::Element(panel, "TopPanel", Vector2(0, 520), Vector2(600, 100));
        PageBuilder::Label(panel, "TopPanel/Text", "bikeUpgraded", Vector2(0, 0), Vector2(600, 100), 44);
        PageBuilder::Element(panel, "MiddlePanel", Vector2(0, 0), Vector2(700, 700));
        // The stage goes far from the track on the first frame; its camera draws the page's picture.
        TryOffer::BuildShowcase(panel, "ShowModel", "MiddlePanel/RawImage", page->PlayerCamera);
        PageBuilder::TextAt(panel, "MiddlePanel/BikeNameText", Vector2(0, -250), Vector2(600, 60), 34);
        engine::Image* light = PageBuilder::ImageAt(panel, "MiddlePanel/LightParent/Light", Vector2(0, 100), Vector2(500, 500));
        // Decoration only: with raycasts off the image takes no taps.
        light->SetRaycastTarget(false);
        page->LightSprete = engine::Ref<engine::Transform>(light->transform());
        PageBuilder::ButtonAt(panel, "GetDiamondBtn", Vector2(0, -450), Vector2(300, 100), [](GameObject* b) {
            if (UpgradeBikeUI* self = PageOf(b)) self->OnGetDiamondBtn();
        });
        PageBuilder::TextAt(panel, "GetDiamondBtn/diamondText", Vector2(30, 0), Vector2(150, 80), 34);
        // Despite its name this is the way to decline: it carries the NoThanks label and closes
        // the page.
        PageBuilder::ButtonAt(panel, "GetNow", Vector2(0, -560), Vector2(240, 70), [](GameObject* b) {
            if (UpgradeBikeUI* self = PageOf(b)) self->OnCloseBtn(0);
        });
        PageBuilder::Label(panel, "GetNow/Text", "NoThanks", Vector2(0, 0), Vector2(240, 70), 28);
        root->AddComponent<engine::AudioSource>();
    });
}

void UpgradeBikeUI::Start() {
    GameData* data = GameData::Instance();
    OpenShowcase();
    // The showcase is already open at this point; without game data the text, the models and the
    // celebration are skipped.
    if (!data) return;
    const engine::Localization& terms = world().Get<engine::LocalizationService>().terms();
    // The level row set on the page takes precedence; without one the player's current bike level
    // is shown.
    const std::string level = bikeLevelEntity ? std::to_string(bikeLevelEntity->level) : std::to_string(data->CurrentBikeLevel);
    // The speed loses its fraction in the cast, so 87.9 reads as 87.
    GarageUi::SetText(Panel.get(), "MiddlePanel/BikeNameText",
                      "<color=#FF922D>" + terms.Translate("rank") + level + "：</color>" + terms.Translate("maxSpeed") + " " +
                          std::to_string(static_cast<int>(data->GetMaxSpeed())) + " KM/H");
    // The bike stands left of centre and the rider right of it, so both fit in one picture.
    model = engine::Ref<GameObject>(PlaceModel(data->CurrentUseBikeId, engine::Vector3(-0.3f, 0, 0), 210.0f));
    GameObject* rider = PlaceModel(data->CurrentUseRiderId, engine::Vector3(0.5f, 0, 0), 210.0f);
    RiderModel = engine::Ref<GameObject>(rider);
    if (rider) {
        // A rider model without this node is left as it is.
        if (engine::Transform* crown = rider->transform()->Find("Model/Bip001/Head/DeathDetector/Crown_mesh_001"))
            crown->gameObject()->SetActive(false);
        // The rider's own weapon: a bike row names a tyre where a rider names its weapon.
        Utility::ShowWeapon(rider, data->CurrentUseRiderId);
    }
    Celebrate(GarageUi::At(Panel.get(), "MiddlePanel/BikeNameText"));
    if (RiderModel && UIManager::Instance()) UIManager::Instance()->UIScalingEffect(RiderModel->transform(), 0.8f, false);
}

// Adds the same small turn about the vertical axis on each call, not scaled by frame time, so the
// speed follows how often it is called. Before Start has placed a bike it does nothing.
void UpgradeBikeUI::RotateEffect() {
    if (GameObject* bike = model.get()) bike->transform()->Rotate(engine::Vector3(0, 1, 0));
}

}  // namespace zandrove
