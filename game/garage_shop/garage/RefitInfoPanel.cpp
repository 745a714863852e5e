/*
 * Builds and fills the small panel that shows one refit stage. BuildParts creates the named texts
 * and stars, and Fill finds them again by those names, so both must agree on every path. Fill is
 * static and works on a plain transform, which lets a page without this component use the same
 * layout.
 */
#include "game/garage_shop/garage/RefitInfoPanel.h"
#include "engine/ui/Image.h"

#include <string>

#include "game/garage_shop/garage/GarageUi.h"
#include "game/garage_shop/garage/SuitObject.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

using engine::Vector2;

void RefitInfoPanel::BuildParts(engine::GameObject* root) {
    PageBuilder::TextAt(root, "StageText", Vector2(0, 80), Vector2(200, 30), 22);
    for (int i = 0; i < 3; ++i)
        PageBuilder::ImageAt(root, "Stars/" + std::to_string(i), Vector2(-30.0f + 30 * i, 50), Vector2(24, 24))
            ->SetRaycastTarget(false);
    PageBuilder::Element(root, "AddTypes", Vector2(0, -20), Vector2(220, 100));
    // The rows sit at y 30, 0 and -30. Each value text is a child of its row and so hides with it.
    float y = 30.0f;
    for (const char* kind : {"A", "B", "C"}) {
        const std::string row = std::string("AddTypes/addType") + kind;
        PageBuilder::TextAt(root, row, Vector2(-40, y), Vector2(140, 30), 20);
        PageBuilder::TextAt(root, row + "/addType" + kind + "Value", Vector2(100, 0), Vector2(80, 30), 20);
        y -= 30.0f;
    }
}

RefitInfoPanel* RefitInfoPanel::BuildInto(engine::GameObject* root) {
    BuildParts(root);
    auto* panel = root->AddComponent<RefitInfoPanel>();
    // Find is used unchecked here, so BuildParts has to run first.
    panel->AddTypes = engine::Ref<engine::GameObject>(root->transform()->Find("AddTypes")->gameObject());
    return panel;
}

void RefitInfoPanel::Fill(engine::Transform* root, engine::Transform* addTypes, const RefitEntity& row) {
    GarageUi::SetText(root, "StageText", std::to_string(row.RefitStage));
    const std::pair<SuitAddType, int> bonuses[] = {
        {row.addTypeA, row.addTypeAValue}, {row.addTypeB, row.addTypeBValue}, {row.addTypeC, row.addTypeCValue}};
    const char* names[] = {"A", "B", "C"};
    // The three slots are independent: with A and C set and B none, the middle row stays empty and
    // the others do not move up. A value of 5 reads "+5%".
    for (int i = 0; i < 3; ++i) {
        const std::string kind = std::string("addType") + names[i];
        const bool on = bonuses[i].first != SuitAddType::none;
        GarageUi::Show(addTypes, kind, on);
        if (!on) continue;
        GarageUi::SetTerm(addTypes, kind, SuitAddTypeName(bonuses[i].first));
        GarageUi::SetText(addTypes, kind + "/" + kind + "Value", "+" + std::to_string(bonuses[i].second) + "%");
    }
    // Stage 2 lights stars 0 and 1 and turns star 2 off; a stage above the number of stars lights
    // them all.
    if (engine::Transform* stars = GarageUi::At(root, "Stars"))
        for (int i = 0; i < stars->childCount(); ++i) stars->GetChild(i)->gameObject()->SetActive(i < row.RefitStage);
}

// A null stage hides the whole widget and leaves its old contents in place; the next real stage
// overwrites them before it is shown.
void RefitInfoPanel::SetRefitInfo(const RefitEntity* refitEntity) {
    if (refitEntity) Fill(transform(), AddTypes ? AddTypes->transform() : nullptr, *refitEntity);
    gameObject()->SetActive(refitEntity != nullptr);
}

}  // namespace zandrove
