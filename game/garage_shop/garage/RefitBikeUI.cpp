/*
 * Builds the refit result page and fills it from the game data when it starts. Template lays out
 * the named parts and stores references to those that the page and its base class use; Start then
 * finds the other parts by the same paths, so a renamed part must change in both places. The bike
 * that is worn at that moment drives everything shown: the model, the name, the quality and the
 * stage's bonuses. The new bike must therefore already be worn when the page opens. RestoreLook
 * picks the lighting by whether the garage is still visible.
 */
#include "game/garage_shop/garage/RefitBikeUI.h"

#include "engine/anim/AudioSource.h"
#include "engine/assets/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/core/GameData.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/garage_shop/garage/RefitInfoPanel.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

using engine::GameObject;
using engine::Vector2;

namespace {

// Finds the page from one of its buttons by walking up the parents. The handlers in Template
// capture nothing, so each built copy of the page answers its own buttons.
RefitBikeUI* PageOf(GameObject* child) { return child ? child->GetComponentInParent<RefitBikeUI>() : nullptr; }

}  // namespace

engine::Template RefitBikeUI::Template() {
    return engine::Template(kTemplateName, [](GameObject* root) {
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.7f));
        auto* page = root->AddComponent<RefitBikeUI>();
        GameObject* panel = PageBuilder::Stretch(root, "Panel")->gameObject();
        page->Panel = engine::Ref<engine::Transform>(panel->transform());
        GameObject* room = engine::Child(panel, "ShowModel");
        page->PlayerCamera = engine::Ref<engine::Camera>(engine::Add<engine::Camera>(room, "PlayerCamera"));
        PageBuilder::Element(panel, "RawImage", Vector2(0, 100), Vector2(600, 500))->gameObject()->AddComponent<engine::RawImage>();
        PageBuilder::Element(panel, "TopPanel", Vector2(0, 520), Vector2(600, 100));
        PageBuilder::Label(panel, "TopPanel/Text", "RefitSuccess", Vector2(0, 0), Vector2(600, 100), 44);
        PageBuilder::Element(panel, "MiddlePanel", Vector2(0, 0), Vector2(700, 700));
        PageBuilder::TextAt(panel, "MiddlePanel/TitlePanel/SkinNameText", Vector2(0, 300), Vector2(400, 60), 36);
        PageBuilder::ImageAt(panel, "MiddlePanel/TitlePanel/Quality", Vector2(0, 250), Vector2(120, 36))->SetRaycastTarget(false);
        PageBuilder::TextAt(panel, "MiddlePanel/TitlePanel/Quality/QualityText", Vector2(0, 0), Vector2(120, 36), 24);
        GameObject* info = PageBuilder::Element(panel, "MiddlePanel/RefitInfo", Vector2(0, -250), Vector2(300, 200))->gameObject();
        // The same parts as in the garage's widget, so that RefitInfoPanel::Fill can serve both.
        // They must exist before the "AddTypes" lookup below.
        RefitInfoPanel::BuildParts(info);
        page->RefitInfo = engine::Ref<engine::Transform>(info->transform());
        page->AddTypes = engine::Ref<engine::Transform>(info->transform()->Find("AddTypes"));
        engine::Image* light = PageBuilder::ImageAt(panel, "MiddlePanel/LightParent/Light", Vector2(0, 100), Vector2(500, 500));
        // The light covers 500 by 500 in the middle of the page and must not catch taps itself.
        light->SetRaycastTarget(false);
        page->LightSprete = engine::Ref<engine::Transform>(light->transform());
        PageBuilder::ButtonAt(panel, "GetDiamondBtn", Vector2(0, -450), Vector2(300, 100), [](GameObject* b) {
            if (RefitBikeUI* self = PageOf(b)) self->OnGetDiamondBtn();
        });
        PageBuilder::TextAt(panel, "GetDiamondBtn/diamondText", Vector2(30, 0), Vector2(150, 80), 34);
        PageBuilder::ButtonAt(panel, "GetNow", Vector2(0, -560), Vector2(240, 70), [](GameObject* b) {
            if (RefitBikeUI* self = PageOf(b)) self->OnCloseBtn(false);
        });
        PageBuilder::Label(panel, "GetNow/Text", "NoThanks", Vector2(0, 0), Vector2(240, 70), 28);
        root->AddComponent<engine::AudioSource>();
    });
}

// The showcase opens and the bonuses are attempted before the data check, so without game data the
// page still appears, with its texts left as built.
void RefitBikeUI::Start() {
    GameData* data = GameData::Instance();
    OpenShowcase();
    SetRefitInfo();
    if (!data) return;
    model = engine::Ref<GameObject>(PlaceModel(data->CurrentUseBikeId, engine::Vector3::zero(), -220.0f));
    if (engine::Camera* camera = PlayerCamera.get()) {
        // The page's picture is what this camera draws.
        auto target = std::make_shared<engine::RenderTexture>(engine::RenderTexture{600, 500, 24});
        // Camera and picture share one texture. Its 600 by 500 size equals that of "RawImage", so
        // the bike is not stretched; change both together.
        camera->SetTargetTexture(target);
        if (engine::Transform* panel = Panel.get(); engine::Transform* picture = panel ? panel->Find("RawImage") : nullptr)
            if (auto* raw = picture->GetComponent<engine::RawImage>()) raw->SetRenderTexture(target);
    }
    engine::Transform* panel = Panel.get();
    if (const ItemEntity* row = data->GetItemById(data->CurrentUseBikeId)) {
        GarageUi::SetTerm(panel, "MiddlePanel/TitlePanel/SkinNameText", row->itemName);
        const int quality = static_cast<int>(row->itemQuality);
        GarageUi::SetTerm(panel, "MiddlePanel/TitlePanel/Quality/QualityText", GarageUi::QualityTerm(quality));
        // The quality is an index from 0 into QualityColors. With five colours, quality 4 gets the
        // last one, while 5 keeps the colour the label was built with.
        if (quality < static_cast<int>(data->QualityColors.size()))
            GarageUi::SetColor(panel, "MiddlePanel/TitlePanel/Quality", data->QualityColors[static_cast<size_t>(quality)]);
    }
    Celebrate(GarageUi::At(panel, "MiddlePanel/RefitInfo"));
}

// Looks for the stage whose result is the worn bike, not for a stage of that bike. If no row
// matches, the panel keeps what it had.
void RefitBikeUI::SetRefitInfo() {
    const GameData* data = GameData::Instance();
    if (!data || !RefitInfo) return;
    const int worn = data->CurrentUseBikeId;
    if (const RefitEntity* row = data->Refit.FindFirst([worn](const RefitEntity& r) { return r.RefitBikeId == worn; }))
        RefitInfoPanel::Fill(RefitInfo.get(), AddTypes.get(), *row);
}

void RefitBikeUI::RestoreLook() {
    ArtEnvironmentController* art = ArtEnvironmentController::instance.get().get();
    if (!art) return;
    // Over a garage still shown, the showroom keeps its own look.
    CarportUI* garage = CarportUI::Instance();
    // A garage that exists but is hidden, itself or through a parent, counts as gone, and the
    // normal colours come back.
    if (garage && garage->gameObject()->activeInHierarchy())
        art->ShopColorSet();
    else
        art->setColor();
}

}  // namespace zandrove
