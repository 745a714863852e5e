/*
 * Offers the coins the player is short of, either for diamonds or for a rewarded video. needCoin
 * must be set before Start, which derives the diamond price from it and sets up the buttons. Both
 * purchases go through ObtainCoin, which credits the coins and then fires OnUpgradeFunction, and
 * both save before they close the page. If the page is gone when the video's result arrives,
 * CreditVideoCoins does the credit, the counting and the saving without it.
 */
#include "game/garage_shop/levels_currency/CoinSiteUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

using engine::Vector2;

namespace {

constexpr const char* kLabel = "adExchange";

// The template's buttons hold no page pointer; the page is found from the pressed button, so the
// handler acts on the instance it belongs to.
CoinSiteUI* SitePage(engine::GameObject* child) {
    return child ? child->GetComponentInParent<CoinSiteUI>() : nullptr;
}

engine::Text* TextAt(engine::Transform* panel, const char* path) {
    engine::Transform* t = panel ? panel->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void Save() {
    if (GameData* data = GameData::Instance()) {
        data->IsSaveData = true;
        data->SaveData();
    }
}

// Counts one rewarded video. Both video routes call this before Save, and ADGetCountJudge reads
// the new count to decide whether the button stays.
void CountVideoTopUp() {
    if (GameData* data = GameData::Instance()) {
        data->CoinSiteADGetCount += 1;
        data->WriteStored("CoinSiteADGetCount");
    }
}

}  // namespace

engine::Template CoinSiteUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<CoinSiteUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        page->Panel = engine::Ref<engine::Transform>(
            PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(640, 700))->transform());
        PageBuilder::Label(root, "Panel/Title", "coinSite_Title", Vector2(0, 280), Vector2(560, 80), 40);
        PageBuilder::TextAt(root, "Panel/AwardText", Vector2(0, 140), Vector2(400, 90), 48);
        // Makes a button that runs a member function of its page. The function pointer is captured
        // by value, as bind itself is gone by the time of a press.
        auto bind = [root](const char* path, Vector2 at, void (CoinSiteUI::*op)()) {
            PageBuilder::ButtonAt(root, path, at, Vector2(260, 100), [op](engine::GameObject* b) {
                if (CoinSiteUI* self = SitePage(b)) (self->*op)();
            });
        };
        bind("Panel/ExchangeCoinBtn", Vector2(-150, -80), &CoinSiteUI::ExchangeCoinBtn);
        PageBuilder::TextAt(root, "Panel/ExchangeCoinBtn/PriceText", Vector2(20, 0), Vector2(200, 90), 36);
        bind("Panel/ADGetBtn", Vector2(150, -80), &CoinSiteUI::ADGetBtn);
        PageBuilder::Label(root, "Panel/ADGetBtn/Text", "coinSite_Video", Vector2(0, 0), Vector2(260, 100),
                           30);
        // A parent for the count text, so that ADGetCountJudge can hide it by switching off one
        // object.
        PageBuilder::Element(root, "Panel/Residue", Vector2(150, -170), Vector2(260, 50));
        PageBuilder::TextAt(root, "Panel/Residue/CountText", Vector2(0, 0), Vector2(260, 50), 26);
        PageBuilder::ButtonAt(root, "Panel/CloseBtn", Vector2(270, 300), Vector2(80, 80),
                              [](engine::GameObject* b) {
                                  if (CoinSiteUI* self = SitePage(b)) self->OnCloseBtn();
                              });
    });
}

// The bonus is divided out before the price is set at 25 base coins a diamond: 1000 coins at an
// effect of 2 are 500 base coins and cost 20. The fraction is dropped, so 60 coins at an effect of
// 1 cost 2, not 2.4, and the lower bound makes 10 coins cost 1 instead of nothing. coinEffect must
// not be zero.
int CoinSiteUI::NeedDiamond(int needCoin, float coinEffect) {
    const float price = (static_cast<float>(needCoin) / coinEffect) / 25.0f;
    return std::max(1, static_cast<int>(std::trunc(price)));
}

void CoinSiteUI::Awake() {
    // A page that already holds the slot keeps it; a second one does not replace it.
    if (!instance.get()) instance = this;
    if (!Panel)
        if (engine::Transform* panel = transform()->Find("Panel"))
            Panel = engine::Ref<engine::Transform>(panel);
}

void CoinSiteUI::OnEnable() {
    if (engine::Transform* panel = Panel.get()) {
        // Starting from zero on each enabling makes the pop-in play again when a hidden page is
        // shown once more.
        panel->SetLocalScale(engine::Vector3::zero());
        engine::Tweens::Scale(panel, 1.0f, kAnimeSeconds).SetEase(engine::Ease::OutBack);
    }
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &CoinSiteUI::OnKeyEscapeClicked);
}

void CoinSiteUI::OnDisable() {
    // Also runs when the page hides itself for the diamond shop, so Back no longer reaches it
    // there.
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &CoinSiteUI::OnKeyEscapeClicked);
}

void CoinSiteUI::Start() {
    if (engine::Text* award = TextAt(Panel.get(), "AwardText"))
        award->SetText("+" + std::to_string(needCoin));
    const GameData* data = GameData::Instance();
    // The price is worked out once, before RefreshBtnState, which compares the diamonds with it.
    needDiamond = NeedDiamond(needCoin, data ? data->CurrentCoinEffect() : 1.0f);
    if (engine::Text* price = TextAt(Panel.get(), "ExchangeCoinBtn/PriceText"))
        price->SetText(std::to_string(needDiamond));
    FEventSDK::LogEvent("exchangePageShow");
    RefreshBtnState();
    ADGetCountJudge();
    // The counterpart of the count > 2 test in ADGetCountJudge: the exposure is logged only while
    // the video button is offered.
    if (data && data->CoinSiteADGetCount <= 2) {
        FEventSDK::LogADExposeEvent(kLabel);
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->AdButtonExpose("金币补给弹窗", "广告领取金币", "货币", "金币", std::to_string(needCoin));
    }
}

// Changes just the colour. The button keeps taking input without enough diamonds, because that
// press can lead to the diamond shop.
void CoinSiteUI::RefreshBtnState() {
    const GameData* data = GameData::Instance();
    if (engine::Text* price = TextAt(Panel.get(), "ExchangeCoinBtn/PriceText"))
        price->SetColor(data && data->Diamond >= needDiamond ? engine::Color::white()
                                                             : engine::Color(1, 0, 0, 1));
}

void CoinSiteUI::ADGetCountJudge() {
    const GameData* data = GameData::Instance();
    const int count = data ? data->CoinSiteADGetCount : 0;
    engine::Transform* panel = Panel.get();
    if (!panel) return;
    // Counts 0, 1 and 2 leave the video on offer; from 3 on it is hidden with its counter, and the
    // exchange button moves to x = 0 at its old height to fill the gap.
    if (count > 2) {
        if (engine::Transform* exchange = panel->Find("ExchangeCoinBtn"))
            exchange->SetLocalPosition(engine::Vector3(0.0f, exchange->localPosition().y, 0.0f));
        for (const char* path : {"ADGetBtn", "Residue"})
            if (engine::Transform* t = panel->Find(path)) t->gameObject()->SetActive(false);
    }
    if (engine::Text* left = TextAt(panel, "Residue/CountText"))
        left->SetText(std::to_string(kVideoTopUpsPerDay - count) +
                      world().Get<engine::LocalizationService>().terms().Translate("Times"));
}

void CoinSiteUI::ExchangeCoinBtn() {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    if (!data || !hub) return;
    // Too few diamonds: nothing is spent or credited. The page gives way to the diamond shop if
    // the config switch is 1, and otherwise stays open after the vibration.
    if (data->Diamond < needDiamond) {
        if (GameManager* session = GameManager::instance.get().get()) session->ShortVibration();
        const GameConfig* config = GameConfig::instance.get().get();
        if (config && config->内购开关 == 1) {
            // Hidden, not closed: closing_ stays false, no close event is logged and the object is
            // kept.
            gameObject()->SetActive(false);
            hub->OpenDiamondShopUI();
        }
        return;
    }
    // The coins come first, so OnUpgradeFunction's listeners run before the diamonds are taken.
    // The single Save below then stores both changes together.
    ObtainCoin(false);
    hub->UpdateDiamondUI(-needDiamond);
    FEventSDK::LogEvent("diamondExchange");
    FEventSDK::LogEvent("currency_out", EventProperties{{"currency_num", needDiamond},
                                                        {"currency_type", "diamond"},
                                                        {"currency_reason", "金币兑换钻石消耗"}});
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", needCoin},
                                                       {"currency_type", "coins"},
                                                       {"currency_reason", "钻石兑换金币收入"}});
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyConsumeEvent("金币补给弹窗", "钻石领取金币", "diamond", "1000", "coins", "货币",
                                  std::to_string(needCoin), std::to_string(needDiamond),
                                  std::to_string(needDiamond));
    Save();
    OnCloseBtn();
}

void CoinSiteUI::ADGetBtn() {
    FEventSDK::LogADEvent(kLabel);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("金币补给弹窗", "广告领取金币", "货币", "金币", std::to_string(needCoin));
    engine::Ref<CoinSiteUI> self(this);
    // Copied now because needCoin cannot be read once the page is gone.
    const int coins = needCoin;
    SDKTool::rewardVideo(kLabel, [self, coins](bool earned) {
        if (!earned) return;
        // A page that is still shrinking counts as present: it takes the full route, and its
        // OnCloseBtn call then does nothing.
        if (CoinSiteUI* page = self.get()) return page->OnVideoEarned();
        engine::Debug::Log("CoinSiteUI: closed during the video; its " + std::to_string(coins) +
                           " coins are credited without the page");
        CreditVideoCoins(coins);
    });
}

// Works from its parameter alone and touches no panel. Unlike ObtainCoin it does not fire
// OnUpgradeFunction, so the coins simply stay in the wallet.
void CoinSiteUI::CreditVideoCoins(int needCoin) {
    if (UIManager* hub = UIManager::Instance()) hub->UpdateCoinsUI(needCoin, false);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyObtainEvent("金币补给弹窗", "广告金币领取", "ad", "1", "coins",
                                 std::to_string(needCoin));
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", needCoin},
                                                       {"currency_type", "coins"},
                                                       {"currency_reason", "广告金币补给收入"}});
    FEventSDK::LogADCompletedEvent(kLabel);
    CountVideoTopUp();
    Save();
}

void CoinSiteUI::OnVideoEarned() {
    ObtainCoin(true);
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", needCoin},
                                                       {"currency_type", "coins"},
                                                       {"currency_reason", "广告金币补给收入"}});
    // The page remains visible while it shrinks, and this keeps a second video from being started
    // in that time.
    if (engine::Transform* ad = Panel ? Panel->Find("ADGetBtn") : nullptr)
        if (auto* button = ad->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(false);
    FEventSDK::LogADCompletedEvent(kLabel);
    CountVideoTopUp();
    Save();
    // Must follow CountVideoTopUp, or the label would show the number left before this video.
    ADGetCountJudge();
    OnCloseBtn();
}

// Credits needCoin whichever way it was paid for; isGetByAd only selects the source and cost that
// are logged. Taking the diamonds is left to ExchangeCoinBtn.
void CoinSiteUI::ObtainCoin(bool isGetByAd) {
    if (UIManager* hub = UIManager::Instance()) hub->UpdateCoinsUI(needCoin, false);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyObtainEvent("金币补给弹窗", isGetByAd ? "广告金币领取" : "钻石金币领取",
                                 isGetByAd ? "ad" : "diamond", isGetByAd ? "1" : std::to_string(needDiamond),
                                 "coins", std::to_string(needCoin));
    // Fired after the wallet call, so whatever waits for the coins runs once they have been
    // credited.
    OnUpgradeFunction.Invoke();
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", needCoin},
                                                       {"currency_type", "coin"},
                                                       {"currency_reason", "金币兑换收入"}});
}

void CoinSiteUI::OnKeyEscapeClicked() {
    // Ignores a second Back press in the same opening, and any press while the page is hidden.
    if (isKeyEscapeClicked || !gameObject()->activeInHierarchy()) return;
    isKeyEscapeClicked = true;
    OnCloseBtn();
}

void CoinSiteUI::OnCloseBtn() {
    // The video, the exchange, Back and the close button can all arrive here; the first call wins
    // and the close event is logged once.
    if (closing_) return;
    closing_ = true;
    FEventSDK::LogEvent("exchangePageClose");
    if (engine::Transform* panel = Panel.get())
        engine::Tweens::Scale(panel, 0.0f, kAnimeSeconds).SetEase(engine::Ease::InBack);
    // The removal waits as long as the tween takes, and it happens even when there is no panel to
    // shrink.
    world().Destroy(gameObject(), kAnimeSeconds);
}

}  // namespace zandrove
