// The hub's commands: the pages and popups the main menu's buttons and other pages open, the
// player's name, and the small effects pages share.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/liveops/BattlePassProcess.h"
#include "game/race/GameManager.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/rewards/OpenBox.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/UIStaminaEffect.h"
#include "game/services/AnalyticsSettings.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

namespace {

// Counted in width units, not characters: LimitNameWidth gives a narrow character one unit and a
// wide one two, so twelve narrow or six wide characters fill a name.
constexpr int kMaxNameWidth = 12;

// The path is resolved from the main menu's root, not from the hub. Null comes back both when the
// menu is gone and when the path matches nothing, so callers treat the two alike.
engine::Transform* MainUIChild(const UIManager& hub, const char* path) {
    engine::GameObject* menu = hub.MainUI.get();
    return menu ? engine::FindChild(menu->transform(), path) : nullptr;
}

// Accepts null so that the result of MainUIChild can be passed straight in; a missing element is
// skipped.
void SetShown(engine::Transform* t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}

}  // namespace

// The new page becomes a child of the hub. An empty template gives a warning and null, so callers
// that go on to use the page must test the result; the field text serves only to name the template
// in that warning.
engine::GameObject* UIManager::MakePage(const engine::Template& page, const char* field) {
    if (!page) {
        engine::Debug::LogWarning(std::string("UIManager: ") + field +
                                  " is empty; the page is not built yet");
        return nullptr;
    }
    return engine::Instantiate(page, transform());
}

// ---------------------------------------------------------------- page and popup commands

void UIManager::OnSeting() {
    FEventSDK::LogClickEvent("setting");
    if (GameManager* session = GameManager::instance.get().get()) session->ShortVibration();
    RaisePopBox(EnumPopBoxType::setting);
}

void UIManager::OnVip() {
    OpenVipPage();
    FEventSDK::LogClickEvent("MainVipBtn");
}

void UIManager::OpenVipPage() { RaisePopBox(EnumPopBoxType::vip); }

void UIManager::OnGMBtn() { MakePage(GMUIPrefab, "GMUIPrefab"); }

void UIManager::OnUIHideBtn() {
    engine::Transform* panel = MainUIChild(*this, "Panel");
    // A missing panel counts as hidden, so show becomes true and the title is brought up even
    // though there is no panel to switch.
    const bool show = !(panel && panel->gameObject()->activeSelf());
    SetShown(panel, show);
    if (show)
        ShowTitle();
    else
        HideTitle();
}

void UIManager::OnCarport() {
    const GameData* data = GameData::Instance();
    // The garage opens on the rider currently in use, or on item 0 when there is no game data.
    GoToCarport(data ? data->CurrentUseRiderId : 0);
    FEventSDK::LogClickEvent("parkingGarage");
}

void UIManager::OnShopUI() {
    FEventSDK::LogClickEvent("shop");
    OnGoToShopUI(0);
}

// Each call builds a new shop page and points ShopUI at it; an existing page is not reused, unlike
// the garage in GoToCarport. The page number is handed over as ReturnPage.
void UIManager::OnGoToShopUI(int page) {
    engine::GameObject* shop = MakePage(ShopUIPrefab, "ShopUIPrefab");
    if (!shop) return;
    ShopUI = engine::Ref<engine::GameObject>(shop);
    // The member ShopUI hides the class of the same name inside this class, so the type needs its
    // namespace in front. The same holds for CarportUI below.
    if (auto* page_ = shop->GetComponent<zandrove::ShopUI>()) page_->ReturnPage = page;
    // A new child starts as the last sibling, drawn over everything else in the hub. Moving it to
    // just after the garage, or after the main menu when there is no garage, keeps later siblings
    // on top: with the garage at index 2 the shop goes to 3.
    engine::GameObject* below = CarportUI ? CarportUI.get() : MainUI.get();
    if (below) shop->transform()->SetSiblingIndex(below->transform()->GetSiblingIndex() + 1);
}

void UIManager::GoToCarport(int itemId) {
    // The opening item is set before the catalogue build starts: the first build runs on the page's
    // first frame, a later one when the page is shown again.
    if (engine::GameObject* garage = CarportUI.get()) {
        if (auto* page = garage->GetComponent<zandrove::CarportUI>()) page->LockItemId = itemId;
        garage->SetActive(true);
        return;
    }
    engine::GameObject* made = MakePage(CarportUIPrefab, "CarportUIPrefab");
    if (!made) return;
    CarportUI = engine::Ref<engine::GameObject>(made);
    if (auto* page = made->GetComponent<zandrove::CarportUI>()) page->LockItemId = itemId;
}

// Leads to the garage with the given item, not to the page OnGoToShopUI builds. The pending timed
// refresh of the upgrade button is cancelled first, so it does not fire while the garage is up.
void UIManager::OpenShopPage(int itemId) {
    if (IsInvoking("TimingRefreshUpgradeBtnState")) CancelInvoke("TimingRefreshUpgradeBtnState");
    GoToCarport(itemId);
}

void UIManager::ToggleSubUI(bool show) {
    for (const char* path : {"Panel/Bottom", "Panel/NameInputField", "Panel/UpgradeBg"})
        SetShown(MainUIChild(*this, path), show);
}

void UIManager::ShowGetStaminaPage() { RaisePopBox(EnumPopBoxType::getStamina); }
void UIManager::OpenNotifyPage() { RaisePopBox(EnumPopBoxType::notify); }

void UIManager::OpenDiamondShopUI() {
    const GameManager* session = GameManager::instance.get().get();
    // Ignored unless the main page is open and the shop page is not, so neither the event nor the
    // popup happens in other states.
    if (!session || !session->IsMainPageOpened || session->IsShopPageOpened) return;
    // Instantiated objects carry the "(Clone)" suffix, so this text must follow the template's
    // name. The result changes only the source reported in the event, not the popup.
    const bool fromCoinSite = transform()->Find("CoinSiteUI(Clone)") != nullptr;
    FEventSDK::LogEvent("diamondPageShow", fromCoinSite ? "mainUpgrade" : "main", 1);
    RaisePopBox(EnumPopBoxType::diamondShop);
}

void UIManager::OnClickExchangeGoldBtn() {
    FEventSDK::LogClickEvent("exchange");
    RaisePopBox(EnumPopBoxType::exchangeGold);
}

void UIManager::OpenBoxUI(int boxType) {
    if (boxType < 1 || boxType > 3) {
        engine::Debug::LogWarning("UIManager: no supply box of type " + std::to_string(boxType));
        return;
    }
    engine::GameObject* page = MakePage(OpenBoxPrefab, "OpenBoxPrefab");
    if (!page) return;
    // Reported only once the page exists, so a rejected box type or an empty template sends no
    // event.
    const AttributionTokenPair tokens = AnalyticsSettings::Get().ScreenTokens("open_box");
    SDKTool::AdJustEvent(tokens.ios, tokens.android);
    auto picture = [&](const char* path, size_t index) {
        engine::GameObject* at = engine::FindChildObject(page->transform(), path);
        engine::Image* image = at ? at->GetComponent<engine::Image>() : nullptr;
        if (image && index < BoxSprites.size()) image->SetSprite(BoxSprites[index]);
    };
    // BoxSprites holds the closed pictures for types 1 to 3 at indexes 0 to 2 and the open ones at
    // 3 to 5. Type 2, for example, takes 1 and 4. A shorter list leaves the template's own picture
    // in place.
    picture("Boxs/Box_close", static_cast<size_t>(boxType - 1));
    picture("Boxs/Box_Open", static_cast<size_t>(boxType + 2));
    if (OpenBox* box = page->GetComponent<OpenBox>()) box->SetBoxType(boxType);
    if (auto* animator = page->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    if (engine::GameObject* rewards = engine::FindChildObject(page->transform(), "Rewards"))
        rewards->SetActive(false);
}

void UIManager::OpenSuitActivityUI() {
    // Set before the page is made, so code that runs during instantiation already sees it.
    IsOpenSuitFromButton = true;
    MakePage(SuitActivityUIPrefab, "SuitActivityUIPrefab");
}

void UIManager::OpenVIPWelfareUI() {
    MakePage(VIPWelfareUIPrefab, "VIPWelfareUIPrefab");
    ClosePopBoxKind(EnumPopBoxType::vip);
}

void UIManager::OpenBattlePassPage(bool fromMain) {
    if (fromMain) FEventSDK::LogClickEvent("battlePassMain");
    // The progress bar's running sequence is stopped before the page is built over it. This
    // happens for every caller; fromMain decides only whether a click is logged.
    if (BattlePassProcess* bar = BattlePassProcess::Of(battlePassProcess.get())) bar->KillSequence();
    MakePage(BattlePassUIPref, "BattlePassUIPref");
}

void UIManager::PlayMinusStaminaEffect(int amount) {
    engine::GameObject* made = MakePage(UIStaminaEffectPrefab, "UIStaminaEffectPrefab");
    auto* effect = made ? made->GetComponent<UIStaminaEffect>() : nullptr;
    if (!effect) return;
    // Where the finger is, in the hub's own units.
    const engine::Vector3 touch = engine::Input::mousePosition();
    engine::Vector2 local;
    // If the hub has no RectTransform or the conversion fails, the effect stays where its template
    // places it and still plays.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform());
        rect && rect->ScreenPointToLocal(engine::Vector2(touch.x, touch.y), local))
        made->transform()->SetLocalPosition(engine::Vector3(local.x, local.y, 0.0f));
    effect->Play(amount);
}

void UIManager::OpenPopBox() {
    if (PopBox) PopBox->gameObject()->SetActive(true);
}

void UIManager::ClosePopBox() {
    if (PopBox) PopBox->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- player name

void UIManager::GeneratePlayerName() {
    FEventSDK::LogClickEvent("randomPlayerName");
    GameManager* session = GameManager::instance.get().get();
    GameData* data = GameData::Instance();
    // The empty check has to come before the row is picked, since indexing an empty list is
    // undefined.
    if (!session || !data || session->AINameList.empty()) {
        engine::Debug::LogWarning("UIManager: no AI name table; the player keeps the name");
        return;
    }
    const AINameEntity& row = session->AINameList[static_cast<size_t>(session->RandomAIID())];
    data->PlayerName = data->CurrentLanguage == "CN" ? row.nameCN : row.name;
    // The name is already stored by now, so a missing input field costs only the display. The text
    // is set without notifying, so the field's change callback does not run for it.
    if (engine::Transform* field = MainUIChild(*this, "Panel/NameInputField"))
        if (auto* input = field->gameObject()->GetComponent<engine::InputField>())
            input->SetTextWithoutNotify(data->PlayerName);
}

void UIManager::IsRename() {
    const GameManager* session = GameManager::instance.get().get();
    const GameData* data = GameData::Instance();
    if (!session || !data) return;
    for (const AINameEntity& row : session->AINameList) {
        // Both language columns are compared, so a name taken under one language is still
        // recognised after a switch to another. Returning at the first match means the name is
        // replaced once, even if several rows hold it.
        if (row.name == data->PlayerName || row.nameCN == data->PlayerName) {
            GeneratePlayerName();
            return;
        }
    }
}

int UIManager::StrLength(const std::string& text) {
    int width = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // DecodeAt moves pos past the character it reads; the loop has no other step.
        const char32_t c = engine::Utf8::DecodeAt(text, pos);
        // ASCII counts one and everything else two, with the question mark also counted as two:
        // "ab?" gives 4. These widths differ from those in LimitNameWidth, where a question mark
        // and half-width katakana count one, so the two results are not interchangeable.
        width += (c < 0x80 && c != U'?') ? 1 : 2;
    }
    return width;
}

std::string UIManager::LimitNameWidth(const std::string& text) {
    const std::u32string chars = engine::Utf8::Decode(text);
    auto widthOf = [](char32_t c) { return ((c >= 1 && c <= 126) || (c >= 0xFF60 && c <= 0xFF9F)) ? 1 : 2; };
    int total = 0;
    int wide = 0;
    for (char32_t c : chars) {
        const int w = widthOf(c);
        total += w;
        if (w == 2) ++wide;
    }
    if (total <= kMaxNameWidth) return text;
    // Among the first keep characters at most wide are double, so their width cannot pass keep +
    // wide, which is 12. Seven narrow and three wide characters total 13 and keep becomes 9: with
    // the wide ones in front that is 6 + 6 = 12, with them at the end 7 + 4 = 11.
    int keep = kMaxNameWidth - wide;
    if (keep < 1) {
        // More wide characters than the cut allows for: keep the longest prefix that fits.
        keep = 0;
        // Reached with twelve or more wide characters. With twelve wide ones in a row the seventh
        // brings the width to 14, so the loop stops with keep at 6.
        for (int width = 0; keep < static_cast<int>(chars.size()); ++keep) {
            width += widthOf(chars[static_cast<size_t>(keep)]);
            if (width > kMaxNameWidth) break;
        }
    }
    return engine::Utf8::Encode(std::u32string_view(chars).substr(0, static_cast<size_t>(keep)));
}

void UIManager::OnChangedName(engine::InputField* field) {
    if (!field) return;
    const std::string limited = LimitNameWidth(field->text());
    // Written back only when something was cut, and without notifying, so the correction does not
    // trigger another change callback. The next line then stores the shortened text.
    if (limited != field->text()) field->SetTextWithoutNotify(limited);
    if (GameData* data = GameData::Instance()) data->PlayerName = field->text();
}

// ---------------------------------------------------------------- shared effects

void UIManager::UIPopup(engine::Transform* element) {
    if (!element) return;
    // The element must start at zero for the growth to show; OutBack carries it slightly past full
    // size before it settles at 1.
    element->SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(element, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

// Starts an endless pulse: the element is hidden at zero scale, and after the delay UIScaleCycle1
// grows it to 1.1 and UIScaleCycle2 eases it back to 1.0, each starting the other on completion.
// The hub remembers a single element, so a later call redirects the pulse to the new one.
void UIManager::UIScaleCycle(engine::Transform* element, float delay) {
    if (!element) return;
    scaleCycleUI = engine::Ref<engine::Transform>(element);
    const engine::Vector3 s = element->localScale();
    element->SetLocalScale(engine::Vector3(0.0f, 0.0f, s.z));
    // The method is named by text, so the compiler will not notice if UIScaleCycle1 is renamed.
    Invoke("UIScaleCycle1", delay);
}

void UIManager::UIScaleCycle1() {
    engine::Transform* element = scaleCycleUI.get();
    // The element is looked up again in each half, so the pulse ends by itself once the element is
    // gone.
    if (!element) return;
    // The tween may finish after the hub is destroyed, so the callback holds a checked reference
    // instead of a bare this.
    engine::Ref<UIManager> self(this);
    currTweener1 = engine::Tweens::Scale(element, 1.1f, 0.3f).OnComplete([self] {
        if (UIManager* hub = self.get()) hub->UIScaleCycle2();
    });
}

void UIManager::UIScaleCycle2() {
    engine::Transform* element = scaleCycleUI.get();
    if (!element) return;
    engine::Ref<UIManager> self(this);
    currTweener2 = engine::Tweens::Scale(element, 1.0f, 1.0f).OnComplete([self] {
        if (UIManager* hub = self.get()) hub->UIScaleCycle1();
    });
}

void UIManager::LightEffect() {
    engine::Transform* light = LightSprete.get();
    if (!light) return;
    engine::Vector3 e = light->localEulerAngles();
    // One degree per call, so the turning speed follows how often this is called.
    e.z += 1.0f;
    light->SetLocalEulerAngles(e);
}

// Passing true enables the button and false disables it. BtnStateSprite is read in pairs: 0 and 1
// are the button's enabled and disabled faces, 2 and 3 those of its coin icon. A button without a
// coin child changes only its own face.
void UIManager::BtnDisabled(engine::Button* button, bool enabled) {
    if (!button) return;
    button->SetEnabled(enabled);
    auto face = [this](engine::GameObject* go, size_t index) {
        engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr;
        if (image && index < BtnStateSprite.size()) image->SetSprite(BtnStateSprite[index]);
    };
    face(button->gameObject(), enabled ? 0 : 1);
    engine::Transform* coin = button->transform()->Find("coin");
    face(coin ? coin->gameObject() : nullptr, enabled ? 2 : 3);
}

}  // namespace zandrove
