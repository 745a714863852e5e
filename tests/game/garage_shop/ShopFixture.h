#pragma once
// The shop on the real main scene: a returning player on the main menu opens it through the event
// system, by the menu's shop button or the hub's command for the garage's routes.

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/race/GameManager.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/services/StoreFixture.h"

namespace zandrove::testing {

inline constexpr const char* kShop = "ShopUI(Clone)";
inline constexpr const char* kShopContent = "ShopUI(Clone)/ContentPanel/ScrollView/Viewport/Content/";

struct ShopScene : StoreScene {
    engine::Ref<ShopUI> page;

    // The guides are done unless a test asks for them.
    ShopScene() {
        data().IsShopAmethystBoxGuide = 0;
        data().IsShopVipGuide = 0;
        data().IsFirstResult = 2;
        // Past the level that opens the shop.
        platform::PlayerPrefs::SetInt("IsFistTryActivate", 1);
        data().CurrentLevel = 12;
        hub().RefreshMainUI();
    }

    ShopUI* OpenFromMenu() {
        if (!Click("MainUI/Panel/Bottom/ShopBtn")) return nullptr;
        return Settle();
    }
    ShopUI* OpenFor(int returnPage) {
        hub().OnGoToShopUI(returnPage);
        return Settle();
    }
    ShopUI* Settle() {
        tw.Step(2);
        page = engine::Ref<ShopUI>(ShopUI::Instance());
        tw.Advance(1.0f);
        return page.get();
    }
    std::string Section(const std::string& below) const { return std::string(kShopContent) + below; }
    engine::Transform* InShop(const std::string& below) { return Find(Section(below)); }
    bool ShownInShop(const std::string& below) {
        engine::Transform* t = InShop(below);
        return t && t->gameObject()->activeInHierarchy();
    }
    std::string ShopText(const std::string& below) { return TextAt(Section(below)); }
    // Scrolls the content so the element sits in the middle of the window, as a player's drag would.
    void ScrollTo(const std::string& below) {
        auto* target = engine::RectTransform::Of(InShop(below));
        engine::RectTransform* content = page ? page->Content.get() : nullptr;
        if (!target || !content) return;
        auto* window = engine::RectTransform::Of(content->parent());
        tw.Step(1);
        const float dy = window->CanvasCenter().y - target->CanvasCenter().y;
        content->SetAnchoredPosition(engine::Vector2(content->anchoredPosition().x, content->anchoredPosition().y + dy));
        tw.Step(1);
    }
    engine::ClickResult ClickInShop(const std::string& below) {
        ScrollTo(below);
        return Click(Section(below));
    }
    bool Interactable(const std::string& below) {
        engine::Transform* t = InShop(below);
        auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable();
    }
    // Waits for the rewarded video to be ready, taps, and waits for its result.
    void WatchAd(const std::string& button, const std::function<bool()>& granted) {
        ASSERT_TRUE(tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
        ASSERT_TRUE(ClickInShop(button));
        ASSERT_TRUE(tw.RunUntil(granted, 60.0f));
        tw.Step(2);
    }
    int64_t Now() { return Utility::GetNowTime(); }
};

}  // namespace zandrove::testing
