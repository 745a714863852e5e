// The shop page's template: the scroll view with every section, the page's own panels (box rules,
// the sale's reward panel, the free-box alert), the guide masks and hand, and the 3D stage whose
// camera draws the layer "rawImage" into the sale's picture.

#include <functional>
#include <string>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/garage_shop/levels_currency/CoinItemListInit.h"
#include "game/garage_shop/levels_currency/DiamondShopUI.h"
#include "game/garage_shop/shop/ShopPropUI.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/garage_shop/garage/SuitShopUI.h"
#include "game/rewards/ReceiveAwardPanel.h"
#include "game/rewards/UIBoxRulesComponent.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/IAPManager.h"

namespace zandrove {

using engine::Vector2;

namespace {

// Builds the shop page's object tree in code and connects its buttons to ShopUI methods.
// Template() puts the ShopUI component on the root and then runs the builders one after another;
// the sections go into the scroll content, while panels, masks and the 3D stage hang directly on
// the root. Elements are created and found again by path, so a name used here has to match the one
// the ShopUI methods look up. Along the way the builders hand the page its scroll view, stage,
// camera and button sprites.
constexpr const char* kContent = "ContentPanel/ScrollView/Viewport/Content";

// Section heights of the template (the content stacks them 10 apart).
constexpr float kSaleH = 520, kVipH = 300, kPointsH = 200, kBoxesH = 560, kPropsH = 720, kSuitsH = 620,
                kGoldH = 520;

// The page is searched upward from the pressed object at the moment of the tap, so a button needs
// no stored pointer to it. Without a ShopUI above it the tap does nothing.
ShopUI* Page(engine::GameObject* go) { return go ? go->GetComponentInParent<ShopUI>() : nullptr; }

// A thin wrapper round PageBuilder that shares one root, which it does not own. Its methods take
// full paths from the root, except Section and In, which put the scroll content's path in front.
struct Builder {
    engine::GameObject* root;

    // In("BoxReward/GoldBox", "Title") gives
    // "ContentPanel/ScrollView/Viewport/Content/BoxReward/GoldBox/Title". A section may itself be
    // a path, which is how the parts inside a box are reached.
    std::string In(const std::string& section, const char* child = nullptr) const {
        std::string path = std::string(kContent) + "/" + section;
        if (child) path += std::string("/") + child;
        return path;
    }
    // The position is left at zero because the content's layout group stacks the sections; only
    // the height given here matters.
    engine::RectTransform* Section(const char* name, float height) const {
        engine::RectTransform* rect = PageBuilder::Element(root, In(name), Vector2(0, 0),
                                                           Vector2(ShopUI::kContentWidth, height));
        rect->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.15f));
        return rect;
    }
    void Button(const std::string& path, Vector2 at, Vector2 size, std::function<void(ShopUI&)> op) const {
        PageBuilder::ButtonAt(root, path, at, size, [op = std::move(op)](engine::GameObject* b) {
            if (ShopUI* page = Page(b)) op(*page);
        });
    }
    void Text(const std::string& path, Vector2 at, Vector2 size, int font = 28) const {
        PageBuilder::TextAt(root, path, at, size, font);
    }
    void Label(const std::string& path, const char* term, Vector2 at, Vector2 size, int font = 28) const {
        PageBuilder::Label(root, path, term, at, size, font);
    }
    // Works only on what already exists: a path that isn't there is passed over silently, so call
    // it after the element has been built.
    void Hidden(const std::string& path) const {
        if (engine::Transform* t = root->transform()->Find(path)) t->gameObject()->SetActive(false);
    }
};

void BuildScroll(const Builder& b) {
    engine::GameObject* root = b.root;
    PageBuilder::Stretch(root, "ContentPanel");
    engine::RectTransform* view = PageBuilder::Stretch(root, "ContentPanel/ScrollView");
    // Anchored to the frame's bottom: the adaptation sets its height from there up.
    view->SetAnchors(Vector2(0, 0), Vector2(1, 0));
    view->SetPivot(Vector2(0.5f, 0.0f));
    view->SetSizeDelta(Vector2(0, 1100));
    view->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.01f));
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    engine::RectTransform* viewport = PageBuilder::Stretch(root, "ContentPanel/ScrollView/Viewport");
    viewport->SetPivot(Vector2(0.5f, 1.0f));
    engine::RectTransform* content = PageBuilder::Element(root, kContent, Vector2(0, 0), Vector2(750, 4000));
    // Anchor and pivot both lie at the top middle, so a change of height moves the bottom edge and
    // leaves the first section where it is.
    content->SetAnchors(Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f));
    content->SetPivot(Vector2(0.5f, 1.0f));
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(ShopUI::kSectionGap);
    // With height control and expansion off, the group only positions the sections and each keeps
    // the size it got from Section().
    layout->SetChildControlHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildForceExpandWidth(false);
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    auto* trigger = view->gameObject()->AddComponent<engine::EventTrigger>();
    // The handlers hold a Ref to the root and fetch ShopUI anew on each event, so an event that
    // arrives after the page is gone is ignored.
    engine::Ref<engine::GameObject> self(root);
    trigger->AddEntry(engine::EventTriggerType::PointerDown, root, [self](engine::PointerEventData&) {
        if (ShopUI* page = self ? self->GetComponent<ShopUI>() : nullptr) page->clickScroll();
    });
    scroll->onValueChanged.AddPersistentListener(root, [self](engine::Vector2) {
        if (ShopUI* page = self ? self->GetComponent<ShopUI>() : nullptr) page->OnScrollViewChanged();
    });
    // Works only because Template() adds ShopUI to the root before it calls this builder.
    if (auto* page = root->GetComponent<ShopUI>()) page->ScrollView = engine::Ref<engine::ScrollRect>(scroll);
}

void BuildSale(const Builder& b) {
    b.Section("LimitedTimeReward", kSaleH);
    b.Text(b.In("LimitedTimeReward", "TitlePanel/TypeText"), Vector2(-200, 220), Vector2(300, 50));
    b.Text(b.In("LimitedTimeReward", "TitlePanel/SkinNameText"), Vector2(100, 220), Vector2(300, 50));
    PageBuilder::ImageAt(b.root, b.In("LimitedTimeReward", "Quality"), Vector2(250, 220), Vector2(120, 44));
    b.Text(b.In("LimitedTimeReward", "Quality/QualityText"), Vector2(0, 0), Vector2(120, 44), 24);
    // The same 420 by 320 as the render texture made in BuildStage, so the model is shown without
    // stretching. It takes no raycasts, so it does not catch touches itself.
    PageBuilder::Element(b.root, b.In("LimitedTimeReward", "RawImage"), Vector2(0, 20), Vector2(420, 320))
        ->gameObject()
        ->AddComponent<engine::RawImage>()
        ->SetRaycastTarget(false);
    b.Text(b.In("LimitedTimeReward", "limitedCountdownText"), Vector2(0, -160), Vector2(400, 40), 26);
    b.Button(b.In("LimitedTimeReward", "DBuySkinBtn"), Vector2(0, -215), Vector2(260, 80),
             [](ShopUI& p) { p.OnBuySkinBtn(0); });
    b.Text(b.In("LimitedTimeReward", "DBuySkinBtn/PriceText"), Vector2(20, 0), Vector2(200, 80), 32);
    // Lies exactly on top of DBuySkinBtn, so only one of the two is meant to be visible. The
    // argument of OnBuySkinBtn tells them apart: 0 for DBuySkinBtn, 1 for this one.
    b.Button(b.In("LimitedTimeReward", "AdBuySkinBtn"), Vector2(0, -215), Vector2(260, 80),
             [](ShopUI& p) { p.OnBuySkinBtn(1); });
    b.Label(b.In("LimitedTimeReward", "AdBuySkinBtn/Text"), "free", Vector2(20, 0), Vector2(200, 80), 32);
}

void BuildVip(const Builder& b) {
    b.Section("SubscribeReward", kVipH);
    PageBuilder::Element(b.root, b.In("SubscribeReward", "Description"), Vector2(-100, 40), Vector2(480, 160));
    // Has to be created before Reward: isShowVipUI takes Description's children by index, 0 for
    // this tip and 1 for the reward line.
    b.Label(b.In("SubscribeReward", "Description/NoAdTip"), "vip_tip1", Vector2(0, 50), Vector2(480, 50), 24);
    PageBuilder::Element(b.root, b.In("SubscribeReward", "Description/Reward"), Vector2(0, -20),
                         Vector2(480, 60));
    b.Text(b.In("SubscribeReward", "Description/Reward/Text"), Vector2(0, 0), Vector2(480, 60), 24);
    PageBuilder::Element(b.root, b.In("SubscribeReward", "DiamondGet"), Vector2(-100, 40), Vector2(400, 80));
    b.Text(b.In("SubscribeReward", "DiamondGet/Text"), Vector2(0, 0), Vector2(400, 80), 32);
    b.Button(b.In("SubscribeReward", "GetRewardBtn"), Vector2(220, -60), Vector2(220, 80),
             [](ShopUI& p) { p.OnGetVipDiamondReward(); });
    b.Text(b.In("SubscribeReward", "GetRewardBtn/PriceText"), Vector2(0, 0), Vector2(220, 80), 28);
    // Shares its place with GetRewardBtn; isShowVipUI shows one or the other depending on the
    // subscription.
    b.Button(b.In("SubscribeReward", "GoToSubscibeBtn"), Vector2(220, -60), Vector2(220, 80),
             [](ShopUI& p) { p.OnJumpSubscribeBtn(); });
    b.Label(b.In("SubscribeReward", "GoToSubscibeBtn/Text"), "subscribe", Vector2(0, 0), Vector2(220, 80), 28);
    b.Text(b.In("SubscribeReward", "SubscribeCountdownText"), Vector2(0, -125), Vector2(500, 40), 22);
    PageBuilder::Stretch(b.root, b.In("SubscribeReward", "LightEffects"));
    // Starts hidden because isShowVipUI only ever switches it on, for a cancelled subscription
    // that is still running, and has no step that switches it off.
    b.Hidden(b.In("SubscribeReward", "SubscribeCountdownText"));
    b.Hidden(b.In("SubscribeReward", "LightEffects"));
}

void BuildPoints(const Builder& b) {
    b.Section("MysticalBoxReward", kPointsH);
    b.Text(b.In("MysticalBoxReward", "LabelText"), Vector2(0, 60), Vector2(600, 50), 26);
    // As wide as kFillWidth, the width FillSize gives for a full bar, so the fill meets the
    // frame's right end exactly at the threshold.
    PageBuilder::ImageAt(b.root, b.In("MysticalBoxReward", "Slider"), Vector2(0, -10), Vector2(ShopUI::kFillWidth, 40),
                         engine::Color(0.2f, 0.2f, 0.2f, 1));
    engine::RectTransform* fill = PageBuilder::ImageAt(b.root, b.In("MysticalBoxReward", "Slider/Fill"),
                                                       Vector2(0, 0), Vector2(0, 40))
                                      ->rectTransform();
    // Grows from the bar's left end.
    fill->SetAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
    fill->SetPivot(Vector2(0, 0.5f));
    b.Text(b.In("MysticalBoxReward", "progressText"), Vector2(0, -60), Vector2(200, 40), 24);
    // The 3 selects IntegralTips in OpenQuestionBtn; the boxes pass 1 and 2.
    b.Button(b.In("MysticalBoxReward", "QuestionBtn"), Vector2(320, 60), Vector2(60, 60),
             [](ShopUI& p) { p.OpenQuestionBtn(3); });
}

// Builds the frame, title and rules button that both boxes share, then branches by name. The
// normal box returns early, and the rest belongs to the luxury box. x is the box's horizontal
// place within the section.
void BuildBox(const Builder& b, const char* box, float x) {
    const std::string at = std::string("BoxReward/") + box;
    PageBuilder::ImageAt(b.root, b.In(at), Vector2(x, 0), Vector2(360, 540), engine::Color(1, 1, 1, 0.3f));
    PageBuilder::Stretch(b.root, b.In(at, "LightEffects"));
    b.Hidden(b.In(at, "LightEffects"));
    const bool normal = std::string(box) == "AmethystBox";
    b.Button(b.In(at, "QuestionBtn"), Vector2(140, 230), Vector2(60, 60),
             [normal](ShopUI& p) { p.OpenQuestionBtn(normal ? 1 : 2); });
    b.Label(b.In(at, "Title"), normal ? "normalBox" : "luxuryBox", Vector2(0, 230), Vector2(240, 50), 28);
    if (normal) {
        // Both boxes have a child called FGoldBoxBtn with different handlers. Under the normal box
        // it is the guide's free opening, so look it up through its own box.
        b.Button(b.In(at, "FGoldBoxBtn"), Vector2(0, -220), Vector2(240, 80),
                 [](ShopUI& p) { p.OpenAmethystBoxBtn(0); });
        b.Label(b.In(at, "FGoldBoxBtn/Text"), "free", Vector2(0, 0), Vector2(240, 80), 30);
        b.Button(b.In(at, "OpenAmethystBoxBtn"), Vector2(0, -220), Vector2(240, 80),
                 [](ShopUI& p) { p.OpenAmethystBoxBtn(1); });
        // Takes the same place as the two buttons above it. RefreshAmethystBoxCount shows it once
        // the stock is empty.
        PageBuilder::ImageAt(b.root, b.In(at, "NoBtn"), Vector2(0, -220), Vector2(240, 80),
                             engine::Color(0.5f, 0.5f, 0.5f, 1));
        PageBuilder::Element(b.root, b.In(at, "Num"), Vector2(120, 120), Vector2(80, 50));
        b.Text(b.In(at, "Num/NumText"), Vector2(0, 0), Vector2(80, 50), 28);
        // Measured from the centres, the label covers -170 to -130 and a button at -220 covers
        // -260 to -180, which leaves 10 between them. A button raised to -170 would cover the
        // label, so RefreshAmethystBoxCount raises it only while the label is hidden.
        b.Text(b.In(at, "AmethystCountdownText"), Vector2(0, -150), Vector2(320, 40), 24);
        return;
    }
    b.Button(b.In(at, "DGoldBoxBtn"), Vector2(0, -220), Vector2(240, 80), [](ShopUI& p) { p.OpenGoldBoxBtn(0); });
    b.Text(b.In(at, "DGoldBoxBtn/PriceText"), Vector2(20, 0), Vector2(200, 80), 30);
    // Shares its place with GoldCountdownText below; RefreshGoldBoxCount shows the button or the
    // countdown. The arguments of OpenGoldBoxBtn are 0 for diamonds, 1 for the ad and 2 for the
    // free box.
    b.Button(b.In(at, "AdGoldBoxBtn"), Vector2(0, -120), Vector2(240, 80), [](ShopUI& p) { p.OpenGoldBoxBtn(1); });
    b.Button(b.In(at, "FGoldBoxBtn"), Vector2(0, -220), Vector2(240, 80), [](ShopUI& p) { p.OpenGoldBoxBtn(2); });
    b.Label(b.In(at, "FGoldBoxBtn/Text"), "free", Vector2(0, 0), Vector2(240, 80), 30);
    // Hidden from the start, since it lies exactly on DGoldBoxBtn. ApplyFullBar swaps the two when
    // the free box is latched.
    b.Hidden(b.In(at, "FGoldBoxBtn"));
    b.Text(b.In(at, "GoldCountdownText"), Vector2(0, -120), Vector2(320, 40), 24);
}

void BuildBoxes(const Builder& b) {
    // The layout group stacks sections in the order they are created, so the points bar comes out
    // above the boxes. Reordering the build calls reorders the page.
    BuildPoints(b);
    b.Section("BoxReward", kBoxesH);
    // Each box is 360 wide, so centres at -185 and 185 put them at -365 to -5 and 5 to 365, with a
    // gap of 10 in the middle.
    BuildBox(b, "AmethystBox", -185);
    BuildBox(b, "GoldBox", 185);
}

void BuildLists(const Builder& b) {
    // Each section is created before its rows, which are built under the section's path.
    b.Section("ShopProp", kPropsH);
    ShopPropUI::BuildRows(b.root, b.In("ShopProp"));
    b.Section("SuitShopUI", kSuitsH);
    SuitShopUI::BuildPacks(b.root, b.In("SuitShopUI"));
    b.Section("GoldShop", kGoldH);
    CoinItemListInit::BuildRows(b.root, b.In("GoldShop", "List"));
    const IAPManager* store = IAPManager::instance.get().get();
    // The section's height follows the number of diamond rows, 150 each plus 100: four rows give
    // 700. Without a store it counts 0 rows and only the 100 remain. The count is taken while the
    // page is being built, so packs added later do not change the height.
    const float packs = store ? static_cast<float>(DiamondItemListInit::Rows(store->InAppPurchaseDiamond).size()) : 0;
    b.Section("DiamondShop", 150.0f * packs + 100.0f);
    DiamondItemListInit::BuildRows(b.root, b.In("DiamondShop", "List"));
}

void BuildPanels(const Builder& b) {
    engine::GameObject* root = b.root;
    // This button and the panels below sit on the root and not in the content, so they stay put
    // while the page scrolls. They are built after the scroll view so that they lie over it.
    b.Button("ShopReturnBtn", Vector2(-300, 597), Vector2(100, 100), [](ShopUI& p) { p.OnShopReturnBtn(); });
    // A guide's mask lies over the return button; a tap on the mask ends its guide, so a player who
    // will not (or cannot) pay is never held in the shop.
    const std::pair<const char*, void (ShopUI::*)()> masks[] = {{"LimitedMask", &ShopUI::EndLimitedGuideBtn},
                                                                {"VipGuideMask", &ShopUI::EndVipGuideBtn}};
    for (const auto& [mask, end] : masks) {
        engine::GameObject* go = PageBuilder::Blocker(root, mask, engine::Color(0, 0, 0, 0.7f))->gameObject();
        engine::Ref<engine::GameObject> self(go);
        // The whole mask is the button. The handler is copied with end = end because a lambda in
        // C++17 cannot capture a structured binding directly.
        go->AddComponent<engine::Button>()->onClick.AddPersistentListener(go, [self, end = end] {
            if (ShopUI* page = self ? Page(self.get()) : nullptr) (page->*end)();
        });
        b.Hidden(mask);
    }
    // Takes no raycasts, so the hand can point at a button without blocking the tap meant for it.
    PageBuilder::ImageAt(root, "FingerSprite", Vector2(0, 0), Vector2(90, 90))->SetRaycastTarget(false);
    b.Hidden("FingerSprite");

    PageBuilder::Blocker(root, "BoxRulesPanel", engine::Color(0, 0, 0, 0.6f));
    root->transform()->Find("BoxRulesPanel")->gameObject()->AddComponent<UIBoxRulesComponent>();
    for (const char* tips : {"CommonTips", "HighTips", "IntegralTips"}) {
        const std::string at = std::string("BoxRulesPanel/") + tips;
        PageBuilder::ImageAt(root, at, Vector2(0, 0), Vector2(600, 600));
        // The comparison goes through std::string because tips is a bare pointer; comparing two
        // const char* would compare addresses and not the text. HighTips and IntegralTips both get
        // shop_highTip here.
        b.Label(at + "/Text", tips == std::string("CommonTips") ? "shop_commonTip" : "shop_highTip",
                Vector2(0, 40), Vector2(540, 400), 26);
        b.Button(at + "/CloseBtn", Vector2(260, 260), Vector2(70, 70), [](ShopUI& p) { p.CloseQuestionBtn(); });
    }
    b.Text("BoxRulesPanel/IntegralTips/LabelText", Vector2(0, 40), Vector2(540, 400), 26);
    // The points text contains numbers from the config, so FillPointTexts writes it into
    // LabelText. The fixed label from the loop would lie right over it and is hidden.
    b.Hidden("BoxRulesPanel/IntegralTips/Text");
    b.Hidden("BoxRulesPanel");

    PageBuilder::Blocker(root, "GetSkinRewards", engine::Color(0, 0, 0, 0.7f));
    PageBuilder::ImageAt(root, "GetSkinRewards/Rewards", Vector2(0, 0), Vector2(560, 560));
    b.Text("GetSkinRewards/Rewards/NameText", Vector2(0, 120), Vector2(500, 60), 34);
    b.Button("GetSkinRewards/Rewards/OKBtn", Vector2(0, -200), Vector2(240, 90),
             [](ShopUI& p) { p.OnGetSkinRewardsBtn(); });
    // Hidden last, like the other panels, so the page opens with none of them showing.
    b.Hidden("GetSkinRewards");

    PageBuilder::Blocker(root, "MessageAlertUI", engine::Color(0, 0, 0, 0.6f));
    PageBuilder::ImageAt(root, "MessageAlertUI/Panel", Vector2(0, 0), Vector2(520, 360));
    b.Label("MessageAlertUI/Panel/Text", "shop_freeBoxTip", Vector2(0, 40), Vector2(480, 160), 28);
    // The alert that ApplyFullBar brings up. Its object is looked up at the tap, from whichever
    // page the button belongs to.
    b.Button("MessageAlertUI/Panel/CloseBtn", Vector2(0, -120), Vector2(200, 80), [](ShopUI& p) {
        p.UIPopupClose(p.transform()->Find("MessageAlertUI"));
    });
    b.Hidden("MessageAlertUI");
}

// Needs BuildSale to have run, because it looks up the sale's picture by path and would leave it
// without a texture if it were not there yet.
void BuildStage(engine::GameObject* root, ShopUI* page) {
    engine::GameObject* stage = engine::Child(root, "ShowModel");
    page->ShowModel = engine::Ref<engine::Transform>(stage->transform());
    engine::GameObject* eye = engine::Child(root, "ShowModel/PlayerCamera");
    eye->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.9f, -1.6f));
    auto* camera = eye->AddComponent<engine::Camera>();
    int layer = engine::LayerMask::NameToLayer("rawImage");
    // NameToLayer gives -1 for an unknown name, and shifting by a negative number is undefined, so
    // the camera then keeps its default mask. A layer of 8 gives the mask 256, that layer alone.
    if (layer >= 0) camera->SetCullingMask(1 << layer);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // Shared ownership: the camera draws into the texture and the sale's picture shows it, so it
    // lives as long as either of them holds it.
    auto target = std::make_shared<engine::RenderTexture>(engine::RenderTexture{420, 320, 24});
    camera->SetTargetTexture(target);
    page->PlayerCamera = engine::Ref<engine::Camera>(camera);
    // The sale's picture shows what the stage camera draws.
    if (engine::Transform* picture = root->transform()->Find(Builder{root}.In("LimitedTimeReward", "RawImage")))
        if (auto* raw = picture->GetComponent<engine::RawImage>()) raw->SetRenderTexture(target);
}

}  // namespace

engine::Template ShopUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        // Comes before the builders, since BuildScroll fetches this component from the root and
        // BuildStage fills in its fields.
        auto* page = root->AddComponent<ShopUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.16f, 0.1f, 0.3f, 1.0f));
        const Builder b{root};
        BuildScroll(b);
        BuildSale(b);
        BuildVip(b);
        BuildBoxes(b);
        BuildLists(b);
        BuildPanels(b);
        BuildStage(root, page);
        // The order matters, as the sprites are picked by index: isShowVipUI uses 3 for an open
        // claim and 1 for a closed one. Put new sprites at the end.
        page->BtnStateSprite = {engine::Resources::Load<engine::Sprite>("UI/btn_enabled"),
                                engine::Resources::Load<engine::Sprite>("UI/btn_disabled"),
                                engine::Resources::Load<engine::Sprite>("UI/coin_enabled"),
                                engine::Resources::Load<engine::Sprite>("UI/btn_enabled")};
    });
}

}  // namespace zandrove
