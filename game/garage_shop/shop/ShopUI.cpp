/*
 * Runs the shop page from creation to removal: it looks up sections by path, sizes the scroll
 * content, snaps the scroll, moves sections in and out of the guide masks and handles Back. Awake
 * finds Content, on which the section lookups depend; Start then caches references, measures the
 * full content height, shows or hides sections and calls ContentReset, which fills posInterval.
 * The scroll handler and the box guide read those intervals, so they go stale if a section's
 * visibility changes without another ContentReset. Leaving goes through OnShopReturnBtn, which
 * brings back the page below before destroying this one, and OnDestroy undoes what Start
 * registered.
 */
#include "game/garage_shop/shop/ShopUI.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "game/garage_shop/shop/ShopPropUI.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerAvatar.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/IAPManager.h"
#include "game/garage_shop/shop/ShopWidgets.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

// Design height that UIAdaptation scales the device's safe area to, so the result doesn't depend
// on the screen's pixel count.
constexpr float kReferenceHeight = 1334.0f;


// A null transform counts as inactive, so callers can pass a failed lookup straight in. The
// object's own flag is read; a hidden parent makes no difference.
bool ActiveSelf(const engine::Transform* t) { return t && t->gameObject()->activeSelf(); }

}  // namespace

// ---------------------------------------------------------------- lookups

engine::Transform* ShopUI::Section(const char* path) const {
    // Paths are relative to the scroll content, unlike PageChild, which starts at the page root.
    // The result is null before Awake has set Content, and also while a guide has moved the
    // section under a mask.
    engine::RectTransform* content = Content.get();
    return content ? content->Find(path) : nullptr;
}

engine::Transform* ShopUI::PageChild(const char* path) const { return transform()->Find(path); }

void ShopUI::SetShown(const char* sectionPath, bool shown) const {
    if (engine::Transform* t = Section(sectionPath)) t->gameObject()->SetActive(shown);
}

bool ShopUI::Shown(const char* sectionPath) const { return ActiveSelf(Section(sectionPath)); }

// ---------------------------------------------------------------- lifecycle

void ShopUI::Awake() {
    // The instance is published here rather than in Start, so other code can reach the page before
    // its first Start step has run.
    m_Instance = this;
    if (engine::Transform* content = PageChild("ContentPanel/ScrollView/Viewport/Content"))
        Content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(content));
}

// The Back listener is added on enable and removed on disable, so a hidden page doesn't react to
// the key. TryBackKey reads boxRulesGO, which is looked up again on each enable.
void ShopUI::OnEnable() {
    if (engine::Transform* rules = PageChild("BoxRulesPanel"))
        boxRulesGO = engine::Ref<engine::GameObject>(rules->gameObject());
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &ShopUI::TryBackKey);
}

void ShopUI::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &ShopUI::TryBackKey);
}

// The order matters: references first, then the full height, then section visibility, then
// ContentReset, and last the jump that needs posInterval. ReturnPage must be set before this runs,
// as it is read once here to choose the opening position.
void ShopUI::Start() {
    if (engine::Transform* stage = ShowModel.get()) {
        // The stage leaves the page's hierarchy so that the page's own scale and position no
        // longer affect the model. From then on it isn't destroyed along with the page's children,
        // which is why OnDestroy has to remove it.
        stage->SetParent(nullptr, false);
        stage->SetLocalScale(engine::Vector3::one());
        stage->SetPosition(engine::Vector3(kStageX, kStageY, 0.0f));
    }
    // These sections are kept as references because guides move some of them out of Content, where
    // a path lookup would no longer find them. A failed lookup leaves the field as it was.
    auto find = [this](engine::Ref<engine::Transform>& field, const char* path) {
        if (engine::Transform* t = Section(path)) field = engine::Ref<engine::Transform>(t);
    };
    find(LimitedTimeReward, "LimitedTimeReward");
    find(SubscribeReward, "SubscribeReward");
    find(ShopProp, "ShopProp");
    find(AmethystBox, "BoxReward/AmethystBox");
    UIAdaptation();
    // This listener lasts until OnDestroy, not OnDisable, so the buttons follow the balance even
    // while the page is hidden.
    if (EventManager* events = EventManager::Instance.get().get())
        events->DiamondChanged.AddListener(this, &ShopUI::RefreshBtnState);
    FirstRefillDate();
    // The full height has to be read before ContentReset changes the content's size, since each
    // later reset subtracts from this value.
    if (Content) ContentMaxHight = Content->rect().height;
    FillPointTexts();
    auto text = [this](engine::Ref<engine::Text>& field, const char* path) {
        engine::Transform* t = Section(path);
        if (engine::Text* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr)
            field = engine::Ref<engine::Text>(label);
    };
    text(SubscribeCountdownText, "SubscribeReward/SubscribeCountdownText");
    text(GoldCountdownText, "BoxReward/GoldBox/GoldCountdownText");
    text(AmethystCountdownText, "BoxReward/AmethystBox/AmethystCountdownText");
    text(limitedCountdownText, "LimitedTimeReward/limitedCountdownText");

    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    RefreshGoldBoxCount();
    if (engine::Transform* price = Section("BoxReward/GoldBox/DGoldBoxBtn/PriceText"))
        if (auto* label = price->gameObject()->GetComponent<engine::Text>())
            label->SetText(std::to_string(config ? config->大宝箱抽奖钻石数 : 0));
    // The sale is open while the current time is before its end date. Without game data it counts
    // as closed and the section is hidden.
    const bool sale = data && Utility::GetNowTime() < data->BuySkinEDate;
    SetShown("LimitedTimeReward", sale);
    // With one box or none left, the countdown ticks at once and then each second. The method name
    // is a string and has to match an entry in the header's ZANDROVE_METHODS list, as does
    // "scroll" below.
    if (data && data->AmethystBoxCount <= 1) InvokeRepeating("AmethystBoxCountdown", 0.0f, 1.0f);
    isShowVipUI();
    SetShown("DiamondShop", config && config->内购开关 == 1);
    RefreshAmethystBoxCount();
    if (sale) SetUpSale();
    ApplyPointsBar();
    RefreshMysticalBtn();
    InvokeRepeating("scroll", 0.0f, 1.0f);
    if (GameManager* session = GameManager::instance.get().get()) session->IsShopPageOpened = true;
    ContentReset();

    // The flag is read into a local before the key is deleted further down, so the red-tip jump
    // happens on one opening of the shop.
    const bool redTips = platform::PlayerPrefs::HasKey("IsRedTipsFlag");
    const float boxesEnd = posInterval.empty() ? 0.0f : posInterval[0].second;
    // The page glides to the boxes when it was opened for them, or when the red tip is set and no
    // sale is on show. An open sale therefore keeps the player at the top unless ReturnPage is 1.
    // ReturnPage 2 lights up the subscription section without scrolling.
    if ((redTips && !Shown("LimitedTimeReward")) || ReturnPage == 1) {
        MoveContentTo(boxesEnd, 0.7f);
        if (ReturnPage == 1)
            for (const char* light : {"BoxReward/GoldBox/LightEffects", "BoxReward/AmethystBox/LightEffects"})
                SetShown(light, true);
    } else if (ReturnPage == 2) {
        SetShown("SubscribeReward/LightEffects", true);
    }
    RefreshBtnState();
    platform::PlayerPrefs::DeleteKey("IsRedTipsFlag");
    engine::Debug::Log("GameConfig.instance.插屏动画开关: " + std::to_string(config ? config->插屏动画开关 : 0));
}

void ShopUI::OnDestroy() {
    // The avatar is put back only when it has a target set, with ChangeAvatar running before the
    // controller's reset.
    if (PlayerAvatar* avatar = PlayerAvatar::instance.get().get(); avatar && avatar->target) {
        avatar->ChangeAvatar();
        GameManager* session = GameManager::instance.get().get();
        engine::GameObject* player = session ? session->player.get() : nullptr;
        if (auto* controller = player ? player->GetComponent<PlayerController>() : nullptr)
            controller->ResetAvatar();
    }
    if (GameManager* session = GameManager::instance.get().get()) session->IsShopPageOpened = false;
    CancelInvoke();
    if (EventManager* events = EventManager::Instance.get().get())
        events->DiamondChanged.RemoveListener(this, &ShopUI::RefreshBtnState);
    seq.Kill();
    // The stage stands outside the page; it goes with it whichever way the page goes.
    if (engine::Transform* stage = ShowModel.get()) world().Destroy(stage->gameObject());
}

// ---------------------------------------------------------------- scroll view

void ShopUI::UIAdaptation() {
    engine::Transform* back = PageChild("ShopReturnBtn");
    engine::ScrollRect* view = ScrollView.get();
    if (!back || !view) return;
    float top = back->localPosition().y - 100.0f;
    const engine::Rect safe = engine::Screen::safeArea();
    const float screenH = static_cast<float>(engine::Screen::height());
    // True when the safe area is shorter than the screen. With a 2400 screen and a 2280 safe area,
    // the scaled height is about 1267, leaving about 33 on each side. If the coin bar is missing,
    // the button's value stays in use.
    if (screenH > 0.0f && (kReferenceHeight - safe.height * kReferenceHeight / screenH) * 0.5f > 0.0f) {
        UIManager* hub = UIManager::Instance();
        if (engine::GameObject* coins = hub ? hub->CoinsUI.get() : nullptr)
            top = coins->transform()->localPosition().y - 50.0f;
    }
    auto* rect = engine::RectTransform::Of(view->transform());
    if (rect) rect->SetSizeDelta(engine::Vector2(rect->sizeDelta().x, top + ShopWidgets::Height(PageChild("ContentPanel")) * 0.5f));
}

// Recomputes the content height and the snap intervals from the sections now active. It starts
// from ContentMaxHight each time, so repeated calls don't shrink the content further.
void ShopUI::ContentReset() {
    engine::RectTransform* content = Content.get();
    if (!content) return;
    float height = ContentMaxHight;
    // Only these four sections give back their height when hidden. A section that isn't found is
    // skipped and subtracts nothing.
    for (const char* section : {"LimitedTimeReward", "SuitShopUI", "SubscribeReward", "DiamondShop"})
        if (engine::Transform* t = Section(section); t && !ActiveSelf(t)) height -= ShopWidgets::Height(t);
    content->SetSizeDelta(engine::Vector2(kContentWidth, height));

    const float window = ShopWidgets::Height(content->parent());
    auto s = [this](const char* section) {
        engine::Transform* t = Section(section);
        return ActiveSelf(t) ? ShopWidgets::Height(t) + kSectionGap : 0.0f;
    };
    // Each p is the content y at which the bottom of a group meets the bottom of the window. With
    // a window of 1000, a sale of 400 and a VIP section of 300, p[0] is 410 + 310 - 1000 = -280;
    // boxes of 200 and 600 then give p[1] = 540.
    float p[6];
    p[0] = s("LimitedTimeReward") + s("SubscribeReward") - window;
    p[1] = p[0] + s("MysticalBoxReward") + s("BoxReward");
    p[2] = p[1] + s("ShopProp");
    p[3] = p[2] + s("SuitShopUI");
    p[4] = p[3] + s("GoldShop");
    p[5] = p[4] + s("DiamondShop");
    posInterval.clear();
    // An interval starts footpos_ratio of the way from one group's end to the next. With p[0] =
    // -280, p[1] = 540 and 0.6, it runs from 212 to 540, so a rest at 300 snaps to 540 and one at
    // 100 stays put.
    for (int k = 1; k <= 5; ++k) posInterval.emplace_back(p[k - 1] + (p[k] - p[k - 1]) * footpos_ratio, p[k]);
    // When the first groups fit in the window their end is negative; zero keeps the jump to the
    // boxes from pulling the content above its top.
    if (posInterval[0].second < 0.0f) posInterval[0].second = 0.0f;
}

float ShopUI::ContentY() const {
    const engine::RectTransform* content = Content.get();
    return content ? content->anchoredPosition().y : 0.0f;
}

void ShopUI::MoveContentTo(float y, float seconds) {
    if (engine::RectTransform* content = Content.get()) engine::Tweens::AnchorPosY(content, y, seconds);
}

// Runs once a second from Start, so OnScrollViewChanged compares against a position up to a second
// old.
void ShopUI::scroll() { beforePosY = ContentY(); }

void ShopUI::clickScroll() { isMove = true; }

// Snaps the content to the end of the interval it is in once the scroll has slowed. clickScroll
// arms it, and one pass through the intervals disarms it, whether or not one matched, so the
// snap's own movement doesn't trigger another.
void ShopUI::OnScrollViewChanged() {
    if (!isMove) return;
    const float y = ContentY();
    const float d = std::fabs(beforePosY - y);
    // Outside this band the method returns with isMove still set: a fast scroll is checked again
    // on later changes, and a nearly still one is left alone.
    if (!(d > 1.5f && d < 6.0f)) return;
    for (const auto& [start, end] : posInterval) {
        if (!(start < y && y < end)) continue;
        engine::ScrollRect* view = ScrollView.get();
        if (view) {
            // Inertia and remaining speed would pull against the tween, so both are stopped first.
            // Inertia comes back when the tween completes, through a Ref because the view may be
            // destroyed within that half second.
            view->SetInertia(false);
            view->StopMovement();
        }
        engine::Ref<engine::ScrollRect> keep(view);
        if (engine::RectTransform* content = Content.get())
            engine::Tweens::AnchorPosY(content, end, 0.5f).OnComplete([keep] {
                if (keep) keep->SetInertia(true);
            });
        break;
    }
    isMove = false;
}

// ---------------------------------------------------------------- small pop-ups and jumps

void ShopUI::UIPopupClose(engine::Transform* ui) {
    engine::Transform* panel = ui ? ui->Find("Panel") : nullptr;
    if (!panel) return;
    engine::Ref<engine::GameObject> target(ui->gameObject());
    engine::Tweens::Scale(panel, 0.0f, 0.3f).SetEase(engine::Ease::InBack).OnComplete([target] {
        if (target) target->SetActive(false);
    });
}

// Opens the activity page that matches the selected item's reward type. Other reward types, or an
// unknown item, do nothing.
void ShopUI::OnJumpActivityBtn() {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    const ItemEntity* item = data ? data->GetItemById(selectitemId) : nullptr;
    if (!item || !hub) return;
    if (item->itemRewardType == itemRewardType::fa_activity)
        hub->OnFestivaIActivityPush();
    else if (item->itemRewardType == itemRewardType::d_activity)
        hub->OnDiscountActivePush(true);
}

// ---------------------------------------------------------------- guides

void ShopUI::SetLayout(bool on) {
    if (auto* layout = Content ? Content->gameObject()->GetComponent<engine::VerticalLayoutGroup>() : nullptr)
        layout->SetEnabled(on);
}

// Puts the hand over the target and last among its siblings, so it draws above the mask. With a
// null target it still appears, at its previous position.
void ShopUI::PlaceHand(engine::Transform* target) {
    engine::Transform* hand = PageChild("FingerSprite");
    if (!hand) return;
    if (target) hand->SetPosition(target->position());
    hand->gameObject()->SetActive(true);
    hand->SetAsLastSibling();
}

// Lifts the sale section onto its mask. The layout goes off before the move, and the section keeps
// its world position, so nothing appears to shift. EndLimitedGuideBtn reverses this.
void ShopUI::DelayLayoutLimitedMask() {
    engine::Transform* mask = PageChild("LimitedMask");
    engine::Transform* sale = LimitedTimeReward.get();
    if (!mask || !sale) return;
    SetLayout(false);
    sale->SetParent(mask, true);
    mask->gameObject()->SetActive(true);
    PlaceHand(sale->Find("DBuySkinBtn"));
}

// Puts the sale back as the first section before the layout is switched on, so the layout arranges
// the sections in their proper order. The finished state goes to both GameData and the
// preferences, which have to agree.
void ShopUI::EndLimitedGuideBtn() {
    engine::Transform* mask = PageChild("LimitedMask");
    if (engine::Transform* sale = LimitedTimeReward.get(); sale && Content) {
        sale->SetParent(Content.get(), true);
        sale->SetSiblingIndex(0);
    }
    if (mask) mask->gameObject()->SetActive(false);
    if (engine::Transform* hand = PageChild("FingerSprite")) hand->gameObject()->SetActive(false);
    SetLayout(true);
    if (GameData* data = GameData::Instance()) {
        data->IsFirstResult = 2;
        platform::PlayerPrefs::SetInt("IsFirstResult", 2);
    }
}

void ShopUI::DelayLayoutVipGuideMask() {
    engine::Transform* mask = PageChild("VipGuideMask");
    engine::Transform* vip = SubscribeReward.get();
    if (!mask || !vip) return;
    SetLayout(false);
    vip->SetParent(mask, true);
    mask->gameObject()->SetActive(true);
    PlaceHand(vip->Find("GoToSubscibeBtn"));
}

void ShopUI::EndVipGuideBtn() {
    engine::Transform* mask = PageChild("VipGuideMask");
    // The box guide shares the mask; a tap on the mask around the box must not leave it stranded.
    if (engine::Transform* box = AmethystBox.get(); box && mask && box->parent() == mask) return;
    // The parent check leaves the order alone when the section was never lifted out. Otherwise it
    // returns to its place after a visible sale, or to the top when there is none.
    if (engine::Transform* vip = SubscribeReward.get(); vip && Content && vip->parent() != Content.get()) {
        vip->SetParent(Content.get(), true);
        vip->SetSiblingIndex(Shown("LimitedTimeReward") ? 1 : 0);
    }
    if (mask) mask->gameObject()->SetActive(false);
    if (engine::Transform* hand = PageChild("FingerSprite")) hand->gameObject()->SetActive(false);
    SetLayout(true);
    if (GameData* data = GameData::Instance()) {
        data->IsShopVipGuide = 0;
        platform::PlayerPrefs::SetInt("IsShopVipGuide", 0);
    }
}

// Scrolls to the boxes and then lifts the free box onto the mask it shares with the VIP guide.
// ContentReset runs first so that the scroll target matches the sections now visible.
void ShopUI::IsShopAmethystBoxGuide() {
    GameData* data = GameData::Instance();
    engine::Transform* mask = PageChild("VipGuideMask");
    if (!data || data->IsShopAmethystBoxGuide != 1 || !mask) return;
    ContentReset();
    // The mask is shown before the scroll starts, so it already covers the page during the 0.7 s
    // movement.
    mask->gameObject()->SetActive(true);
    engine::RectTransform* content = Content.get();
    if (!content) return;
    const float end = posInterval.empty() ? 0.0f : posInterval[0].second;
    engine::Ref<ShopUI> self(this);
    engine::Tweens::AnchorPosY(content, end, 0.7f).OnComplete([self] {
        ShopUI* page = self.get();
        engine::Transform* box = page ? page->AmethystBox.get() : nullptr;
        engine::Transform* at = page ? page->PageChild("VipGuideMask") : nullptr;
        // The guide may have been closed or the page destroyed during the scroll. A hidden mask
        // means it was closed, and the box then stays in its section.
        if (!box || !at || !at->gameObject()->activeSelf()) return;
        // The box moves only after the scroll, because it keeps the world position it has at this
        // moment. It leaves BoxReward rather than Content, so the content's layout isn't switched
        // off here.
        box->SetParent(at, true);
        page->PlaceHand(box->Find("FGoldBoxBtn"));
    });
}

// Returns the box as the first child of BoxReward, after which path lookups such as
// "BoxReward/AmethystBox" find it again.
void ShopUI::EndAmethystBoxGuideBtn() {
    if (engine::Transform* box = AmethystBox.get())
        if (engine::Transform* boxes = Section("BoxReward")) {
            box->SetParent(boxes, true);
            box->SetSiblingIndex(0);
        }
    if (engine::Transform* mask = PageChild("VipGuideMask")) mask->gameObject()->SetActive(false);
    if (engine::Transform* hand = PageChild("FingerSprite")) hand->gameObject()->SetActive(false);
    if (GameData* data = GameData::Instance()) {
        data->IsShopAmethystBoxGuide = 0;
        platform::PlayerPrefs::SetInt("IsShopAmethystBoxGuide", 0);
    }
}

// The VIP guide goes first when the player is a VIP and hasn't finished it. Otherwise the box
// guide is tried, which checks its own flag and does nothing once it is done.
void ShopUI::IsShopNextGuide() {
    const IAPManager* store = IAPManager::instance.get().get();
    const GameData* data = GameData::Instance();
    if (store && store->isVip && data && data->IsShopVipGuide == 1)
        Invoke("DelayLayoutVipGuideMask", 0.1f);
    else
        IsShopAmethystBoxGuide();
}

// ---------------------------------------------------------------- Back and leaving

void ShopUI::TryBackKey() {
    if (ShopPropUI* props = ShopProp ? ShopProp->gameObject()->GetComponent<ShopPropUI>() : nullptr)
        receiveAwardGO = props->receiveAwardPanel;
    auto shown = [](const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); };
    if (shown(openBoxGO) || shown(boxRulesGO) || shown(receiveAwardGO)) return;
    if (UIManager* hub = UIManager::Instance())
        for (const char* page : {"BoxTipsPanel(Clone)", "SubscribeCallBackUI(Clone)"})
            if (engine::Transform* t = hub->transform()->Find(page); t && t->gameObject()->activeInHierarchy())
                return;
    OnShopReturnBtn();
}

void ShopUI::OnShopReturnBtn() {
    // The latch keeps a second tap or Back press from running the leaving steps and the click
    // event twice before the page is gone.
    if (leaving_) return;
    leaving_ = true;
    FEventSDK::LogClickEvent("closeShop");
    UIManager* hub = UIManager::Instance();
    if (hub) hub->RefreshCarportIconStatus();
    // Opened from the menu, the page restores the menu; opened from the garage, it restarts the
    // garage. In both cases this happens before the page destroys itself.
    if (ReturnPage <= 0)
        LeaveToMenu();
    else if (engine::GameObject* garage = hub ? hub->CarportUI.get() : nullptr) {
        // The garage stayed open below; it runs its when-shown step again.
        garage->SetActive(false);
        garage->SetActive(true);
    }
    if (engine::Transform* stage = ShowModel.get()) world().Destroy(stage->gameObject());
    world().Destroy(gameObject());
}

// Shows the menu and coin bar before refreshing them, so the refresh works on active objects. The
// interstitial is requested last, when its config switch is 1, and is not requested on the way
// back to the garage.
void ShopUI::LeaveToMenu() {
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    if (engine::GameObject* menu = hub->MainUI.get()) menu->SetActive(true);
    if (engine::GameObject* coins = hub->CoinsUI.get()) coins->SetActive(true);
    if (CoinSiteUI* site = CoinSiteUI::instance.get().get()) {
        site->RefreshBtnState();
        site->gameObject()->SetActive(true);
    }
    hub->RefreshMainUI();
    if (IAPManager* store = IAPManager::instance.get().get()) store->isShowNoAdUI();
    const GameConfig* config = GameConfig::instance.get().get();
    if (config && config->额外插屏触发点开关 == 1) hub->isShowInterstitial("商店返回主界面", "插屏广告播放");
}

}  // namespace zandrove
