/*
 * Builds the ranking page and its two row templates in code, then lets the Back key leave the page
 * while it is enabled. BuildPage creates the page hidden and hands the hub the page object, the
 * list content and both templates; no rows are made here. The Back key and a tap on the prompt end
 * in the same hub call, which opens the rewards page. The child names are paths by which other
 * code finds the parts, so they have to stay as they are.
 */
#include "game/screens/race_end/UIResultPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/rewards/ScreenCapture.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

namespace {

using engine::Vector2;

// Number of places in the progress strip. The links between them are one fewer, so five places
// have four links.
constexpr int kProgressPlaces = 5;

// The children both row kinds share.
void RowParts(engine::GameObject* row) {
    // The positions are offsets inside the row, running from the rank at the left (-300) to the
    // kill count at the right (310).
    engine::Text* rank = PageBuilder::TextAt(row, "RankText", Vector2(-300, 0), Vector2(80, 60), 34);
    rank->gameObject()->AddComponent<engine::Shadow>();
    PageBuilder::TextAt(row, "NameText", Vector2(-120, 0), Vector2(260, 60), 28);
    PageBuilder::TextAt(row, "BikeLevleText", Vector2(90, 0), Vector2(180, 60), 24);
    // The icons give up raycasts so that they do not catch touches meant for what lies behind
    // them.
    PageBuilder::ImageAt(row, "bikeIcon", Vector2(210, 0), Vector2(64, 64))->SetRaycastTarget(false);
    PageBuilder::ImageAt(row, "kill/tou", Vector2(270, 0), Vector2(33, 33))->SetRaycastTarget(false);
    PageBuilder::TextAt(row, "kill/killNumText", Vector2(310, 0), Vector2(60, 60), 26);
}

engine::Template Row(const char* name, bool player) {
    // The flag is captured by value, so the builder does not depend on this call's variables when
    // the template is used later.
    return engine::Template(name, [player](engine::GameObject* root) {
        PageBuilder::Element(root, "", Vector2(0, 0), Vector2(700, UIResultPage::kRowHeight));
        // The backing is 68 high in a row of 72, which leaves a gap of 2 above and below. It is
        // made before the shared parts, so it comes ahead of them among the row's children.
        if (!player) PageBuilder::ImageAt(root, "bg", Vector2(0, 0), Vector2(700, 68))->SetRaycastTarget(false);
        RowParts(root);
        if (!player) return;
        // The double-coin mark and the new-record label start switched off, so a fresh player row
        // shows neither until they are turned on.
        PageBuilder::ImageAt(root, "MyInfo/doubleCoin", Vector2(-200, 20), Vector2(50, 30))->gameObject()->SetActive(false);
        // These small elements have no picture; they only mark positions inside the row.
        PageBuilder::Element(root, "MyInfo/PassRewardText/PassRewardCoins", Vector2(0, 0), Vector2(10, 10));
        PageBuilder::Element(root, "coin", Vector2(0, 0), Vector2(10, 10));
        PageBuilder::Element(root, "DiamondText/diamondS", Vector2(0, 0), Vector2(10, 10));
        PageBuilder::Label(root, "newRecordLabel", "result_newRecord", Vector2(90, 26), Vector2(160, 30), 20)
            ->gameObject()
            ->SetActive(false);
    });
}

void BuildLevelPanel(engine::GameObject* page) {
    PageBuilder::Element(page, "LevelPanel", Vector2(0, 470), Vector2(700, 120));
    PageBuilder::ImageAt(page, "LevelPanel/currLevel", Vector2(-280, 0), Vector2(90, 90))->SetRaycastTarget(false);
    PageBuilder::Element(page, "LevelPanel/LevleProgress", Vector2(40, 0), Vector2(500, 40));
    PageBuilder::Element(page, "LevelPanel/LevleNumProgress", Vector2(40, 0), Vector2(200, 30));
    for (int i = 0; i < kProgressPlaces; ++i) {
        const std::string place = "LevelPanel/LevleProgress/" + std::to_string(i);
        // Places stand 100 apart and centred: index 0 is at -200, index 2 at 0 and index 4 at 200.
        PageBuilder::Element(page, place, Vector2(-200.0f + 100.0f * i, 0), Vector2(80, 40));
        PageBuilder::ImageAt(page, place + "/fill", Vector2(0, 0), Vector2(80, 30))->SetRaycastTarget(false);
        // Links sit midway between neighbouring places, at -150, -50, 50 and 150. The test skips
        // the last place, which has no neighbour to its right.
        if (i + 1 < kProgressPlaces)
            PageBuilder::Element(page, "LevelPanel/LevleNumProgress/" + std::to_string(i),
                                 Vector2(-150.0f + 100.0f * i, 0), Vector2(25, 30));
    }
}

}  // namespace

engine::Template UIResultPage::PlayerRow() { return Row("MyRankItem", true); }
engine::Template UIResultPage::AIRow() { return Row("AIRankItem", false); }

engine::GameObject* UIResultPage::BuildPage(engine::GameObject* hub, UIManager* manager) {
    engine::GameObject* page = PageBuilder::Stretch(hub, "ResultUI")->gameObject();
    // Switched off before the component is added, so OnEnable, and with it the Back key listener,
    // waits until the page is really shown.
    page->SetActive(false);
    page->AddComponent<UIResultPage>();
    PageBuilder::Blocker(page, "Mask", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    BuildLevelPanel(page);
    PageBuilder::Label(page, "Rewards_TitleFailed", "result_failed", Vector2(0, 560), Vector2(600, 90), 50);
    engine::GameObject* scroll = PageBuilder::Element(page, kScrollView, Vector2(0, -60), Vector2(720, 834))->gameObject();
    PageBuilder::Stretch(scroll, "Viewport");
    // The content starts with height 0 and no rows, so whoever adds the rows has to give it its
    // height.
    auto* content = PageBuilder::Element(scroll, "Viewport/Content", Vector2(0, 0), Vector2(700, 0));
    PageBuilder::ButtonAt(page, "photoBtn", Vector2(280, 420), Vector2(120, 120), [](engine::GameObject*) {
        if (ScreenCapture* photo = ScreenCapture::Instance.get().get()) photo->TakePhoto();
    })->gameObject()->SetActive(false);
    // The prompt is hidden at first, but the Back key does not depend on it and works as soon as
    // the page is enabled.
    engine::Button* prompt =
        PageBuilder::ButtonAt(page, "ReturnSuccess", Vector2(0, -560), Vector2(700, 100), [](engine::GameObject*) {
            if (UIManager* ui = UIManager::Instance()) ui->OpenResultRewardsUI();
        });
    PageBuilder::Label(prompt->gameObject(), "Label2", "result_tapToContinue", Vector2(0, 0), Vector2(600, 60), 30);
    prompt->gameObject()->SetActive(false);
    // Without a manager the page is still built and returned, but nobody receives the list or the
    // templates.
    if (manager) {
        manager->ResultUI = page;
        manager->ScrollViewContent = engine::Ref<engine::Transform>(static_cast<engine::Transform*>(content));
        manager->MyRankItemPrefab = PlayerRow();
        manager->AIRankItemPrefab = AIRow();
    }
    return page;
}

// Adding here and removing in OnDisable keeps one listener per showing; without the removal a
// hidden page would still answer Back, and each new showing would add another call.
void UIResultPage::OnEnable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &UIResultPage::OnKeyEscape);
}

void UIResultPage::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UIResultPage::OnKeyEscape);
}

void UIResultPage::OnKeyEscape() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenResultRewardsUI();
}

}  // namespace zandrove
