/*
 * Trades diamonds for coins at a bonus read when the popup is enabled. The selected amount is the
 * state everything shares: typing, taps and holds each change it, keep it in range and then
 * refresh the field and the coin preview together. Pointer events only set flags, and the
 * per-frame update turns a long press into repeated steps. The exchange checks the amount against
 * the balance once more, then spends, credits, reports and saves in that order, and leaves the
 * popup open with whatever amount is still affordable.
 */
#include "game/garage_shop/levels_currency/UIExchangeGoldPopbox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

using engine::Vector2;

namespace {

// Climbs from the control to its page when the event fires, so the template's callbacks need not
// hold a page pointer.
UIExchangeGoldPopbox* ExchangePage(engine::GameObject* child) {
    return child ? child->GetComponentInParent<UIExchangeGoldPopbox>() : nullptr;
}

// A plus or minus button: a tap steps once, a hold repeats.
void StepButton(engine::GameObject* root, const char* path, Vector2 offset,
                void (UIExchangeGoldPopbox::*tap)(), void (UIExchangeGoldPopbox::*down)(),
                void (UIExchangeGoldPopbox::*up)()) {
    engine::Button* button =
        PageBuilder::ButtonAt(root, path, offset, Vector2(90, 90), [tap](engine::GameObject* b) {
            if (auto* page = ExchangePage(b)) (page->*tap)();
        });
    engine::GameObject* go = button->gameObject();
    auto* trigger = go->AddComponent<engine::EventTrigger>();
    // Pressing and releasing only switch the hold state; the waiting and stepping happen in
    // Update.
    trigger->AddEntry(engine::EventTriggerType::PointerDown, go, [go, down](engine::PointerEventData&) {
        if (auto* page = ExchangePage(go)) (page->*down)();
    });
    trigger->AddEntry(engine::EventTriggerType::PointerUp, go, [go, up](engine::PointerEventData&) {
        if (auto* page = ExchangePage(go)) (page->*up)();
    });
}

// Read afresh on each use, since the balance can change while the popup is open. Missing data or a
// negative balance counts as 0, which also keeps the upper bound of the clamp in
// OnDiamondAmountChanged from falling below its lower bound.
int Diamonds() {
    const GameData* data = GameData::Instance();
    return data ? std::max(0, data->Diamond) : 0;
}

}  // namespace

engine::Template UIExchangeGoldPopbox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<UIExchangeGoldPopbox>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(640, 720));
        PageBuilder::Label(root, "Panel/Title", "exchange_Title", Vector2(0, 300), Vector2(560, 80), 40);
        PageBuilder::ButtonAt(root, "Panel/CloseBtn", Vector2(270, 300), Vector2(80, 80),
                              [](engine::GameObject* b) {
                                  if (auto* self = ExchangePage(b)) self->OnCloseBtn();
                              });
        engine::Image* field =
            PageBuilder::ImageAt(root, "Panel/DiamondInput", Vector2(0, 120), Vector2(260, 90));
        auto* input = field->gameObject()->AddComponent<engine::InputField>();
        input->SetTextComponent(
            PageBuilder::TextAt(root, "Panel/DiamondInput/Text", Vector2(0, 0), Vector2(240, 80), 36));
        engine::GameObject* fieldObject = field->gameObject();
        // Runs on edits to the field; the page's own writes use SetTextWithoutNotify and so do not
        // come back through here.
        input->onValueChanged.AddPersistentListener(fieldObject, [fieldObject](const std::string& text) {
            if (auto* self = ExchangePage(fieldObject)) self->OnDiamondAmountChanged(text);
        });
        input->onEndEdit.AddPersistentListener(fieldObject, [fieldObject](const std::string& text) {
            if (auto* self = ExchangePage(fieldObject)) self->OnDiamondAmountEndEdit(text);
        });
        page->diamondInput = engine::Ref<engine::InputField>(input);
        StepButton(root, "Panel/AddBtn", Vector2(190, 120), &UIExchangeGoldPopbox::OnClickAddBtn,
                   &UIExchangeGoldPopbox::OnAddPointerDown, &UIExchangeGoldPopbox::OnAddPointerUp);
        StepButton(root, "Panel/MinusBtn", Vector2(-190, 120), &UIExchangeGoldPopbox::OnClickMinusBtn,
                   &UIExchangeGoldPopbox::OnMinusPointerDown, &UIExchangeGoldPopbox::OnMinusPointerUp);
        page->goldIcon = engine::Ref<engine::Transform>(
            PageBuilder::ImageAt(root, "Panel/GoldIcon", Vector2(-150, -20), Vector2(80, 80))->transform());
        page->goldText = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "Panel/GoldText", Vector2(40, -20), Vector2(300, 80), 40));
        page->CoinBounsEffect = engine::Ref<engine::Transform>(
            PageBuilder::ImageAt(root, "Panel/CoinBounsEffect", Vector2(0, -110), Vector2(300, 60))
                ->transform());
        page->goldAdditionText = engine::Ref<engine::Text>(PageBuilder::TextAt(
            root, "Panel/CoinBounsEffect/GoldAdditionText", Vector2(0, 0), Vector2(300, 60), 30));
        PageBuilder::ButtonAt(root, "Panel/ExchangeBtn", Vector2(0, -250), Vector2(320, 100),
                              [](engine::GameObject* b) {
                                  if (auto* self = ExchangePage(b)) self->OnClickExchangeBtn();
                              });
        PageBuilder::Label(root, "Panel/ExchangeBtn/Text", "exchange_Btn", Vector2(0, 0), Vector2(320, 100),
                           36);
    });
}

int64_t UIExchangeGoldPopbox::Coins(float addition, int diamonds, int base) {
    // The first factor is widened, so the whole product is computed in double and cannot overflow
    // an int. Fractions are dropped: 3 diamonds at a bonus of 1.5 and base 25 make 112.5, which
    // gives 112. The clamp comes before the cast, so the cast never sees a value above the cap.
    const double coins = std::trunc(static_cast<double>(addition) * diamonds * base);
    return static_cast<int64_t>(std::clamp(coins, 0.0, static_cast<double>(UIManager::kMaxCoins)));
}

void UIExchangeGoldPopbox::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::exchangeGold; }

void UIExchangeGoldPopbox::OnEnable() {
    UIPopBoxBase::OnEnable();
    if (GameManager* session = GameManager::instance.get().get())
        session->ScaleUIEffect(CoinBounsEffect.get(), 0.0f);
    // A player who holds at least one diamond starts each showing with one selected.
    if (Diamonds() >= 1) curDiamond = 1;
    // Read once per showing, so the preview and the exchange use the same bonus even if it changes
    // meanwhile.
    if (const GameData* data = GameData::Instance()) goldAddition = data->CurrentCoinEffect();
    if (engine::InputField* input = diamondInput.get())
        input->SetTextWithoutNotify(std::to_string(curDiamond));
    // The factor is shown as a percentage of the base rate: 1.5 becomes 150 percent.
    if (engine::Text* addition = goldAdditionText.get())
        addition->SetText(engine::ToString(goldAddition * 100.0f) + "%");
    if (engine::Text* gold = goldText.get())
        gold->SetText(std::to_string(Coins(goldAddition, curDiamond, baseExchangeAddition)));
    FEventSDK::LogEvent("openPopbox", "type", "exchangeGold");
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &UIExchangeGoldPopbox::OnKeyEscapeClicked);
}

void UIExchangeGoldPopbox::OnDisable() {
    UIPopBoxBase::OnDisable();
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UIExchangeGoldPopbox::OnKeyEscapeClicked);
}

void UIExchangeGoldPopbox::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    ClosePopBox();
}

// Writes the selected amount and its coins together. The field is set without notifying because
// its change event leads to OnDiamondAmountChanged, which calls this method again.
void UIExchangeGoldPopbox::RefreshShowInfo() {
    if (engine::InputField* input = diamondInput.get())
        input->SetTextWithoutNotify(std::to_string(curDiamond));
    if (engine::Text* gold = goldText.get())
        gold->SetText(Util::ConvertLongToShowString(Coins(goldAddition, curDiamond, baseExchangeAddition)));
}

int UIExchangeGoldPopbox::ParseAmount(const std::string& text) const {
    if (text.empty()) return 0;
    int value = 0;
    // A failed parse returns the present selection; the caller then refreshes, so the field goes
    // back to the last valid number.
    return engine::TryParseInt(text, value) ? value : curDiamond;
}

void UIExchangeGoldPopbox::OnDiamondAmountChanged(const std::string& text) {
    // With 40 diamonds held, a typed 75 becomes 40 and -3 becomes 0, and the refresh replaces the
    // typed text with the corrected number.
    curDiamond = std::clamp(ParseAmount(text), 0, Diamonds());
    RefreshShowInfo();
}

// Repeats the check when editing ends, which catches a balance that dropped since the last
// keystroke.
void UIExchangeGoldPopbox::OnDiamondAmountEndEdit(const std::string& text) { OnDiamondAmountChanged(text); }

void UIExchangeGoldPopbox::OnClickAddBtn() {
    // kPlusLimit applies to taps on plus; typed and held amounts are bounded by the balance alone.
    curDiamond = std::min({curDiamond + 1, Diamonds(), kPlusLimit});
    RefreshShowInfo();
}

void UIExchangeGoldPopbox::OnClickMinusBtn() {
    curDiamond = std::max(curDiamond - 1, 0);
    RefreshShowInfo();
}

// The step used while a button is held, with val of either sign. The floor of 0 is applied first
// and the balance last; the balance is never below 0 here, so the result stays in range.
void UIExchangeGoldPopbox::ChangeCurDiamond(int val) {
    curDiamond = std::min(Diamonds(), std::max(curDiamond + val, 0));
    RefreshShowInfo();
}

// Clearing the held time makes the next press wait out the full delay again. The repeat countdown
// in interval is not reset and carries over.
void UIExchangeGoldPopbox::OnAddPointerUp() {
    addMouseDown = false;
    addTimeMouseDown = 0.0f;
}

void UIExchangeGoldPopbox::OnMinusPointerUp() {
    minuseMouseDown = false;
    minusTimeMouseDown = 0.0f;
}

// Called each frame for each button; held refers to that button's own timer. Nothing repeats until
// the timer passes kHoldSeconds. After that interval falls from 5 to 0 over five frames and the
// sixth frame steps and reloads it, which at 60 frames a second is about ten steps a second.
void UIExchangeGoldPopbox::Hold(bool down, float& held, int step) {
    if (!down) return;
    held += world().time().deltaTime;
    if (held <= kHoldSeconds) return;
    if (interval <= 0) {
        interval = kRepeatFrames;
        ChangeCurDiamond(step);
    } else {
        --interval;
    }
}

void UIExchangeGoldPopbox::Update() {
    Hold(addMouseDown, addTimeMouseDown, 1);
    Hold(minuseMouseDown, minusTimeMouseDown, -1);
}

void UIExchangeGoldPopbox::OnClickExchangeBtn() {
    if (curDiamond <= 0) return;
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    // The diamonds may have gone meanwhile (another page spent them).
    curDiamond = std::min(curDiamond, Diamonds());
    // If the balance ran out, nothing is spent and the refresh shows the amount as 0.
    if (curDiamond <= 0) return RefreshShowInfo();
    // Fixed before the balance changes, so the coins, the deduction and the reports all rest on
    // one number.
    const int spent = curDiamond;
    const int64_t coins = Coins(goldAddition, spent, baseExchangeAddition);
    FEventSDK::LogAddUserInfo("diamondExchange", spent);
    hub->UpdateDiamondUI(-spent);
    hub->CreateCoinEffect(goldIcon.get(), nullptr);
    hub->UpdateCoinsUI(static_cast<int>(coins), false);
    // The reports to the SDK round half to even, while the credit above drops the fraction: one
    // diamond at a bonus of 1.5 is worth 37.5, credited as 37 and reported as 38.
    const double exact = static_cast<double>(goldAddition) * spent * baseExchangeAddition;
    const int64_t rounded = static_cast<int64_t>(
        std::min(engine::Mathf::RoundHalfEven(exact), static_cast<double>(UIManager::kMaxCoins)));
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) {
        sdk->currencyConsumeEvent("金币兑换弹窗", "兑换金币", "diamond", "1000", "coins", "货币",
                                  std::to_string(rounded), std::to_string(spent), std::to_string(spent));
        sdk->currencyObtainEvent("金币兑换弹窗", "兑换金币", "diamond", std::to_string(spent), "coins",
                                 std::to_string(rounded));
    }
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", hub->addCoinsCount},
                                                       {"currency_type", "coins"},
                                                       {"currency_reason", "钻石兑换金币收入"}});
    FEventSDK::LogEvent("currency_out", EventProperties{{"currency_num", spent},
                                                        {"currency_type", "diamond"},
                                                        {"currency_reason", "兑换金币钻石消耗"}});
    // Saving comes after both the deduction and the credit, so one save follows the whole
    // exchange.
    if (GameData* data = GameData::Instance()) {
        data->IsSaveData = true;
        data->SaveData();
    }
    // The popup stays open, so the selection must fit what is left: after 7 of 10 diamonds are
    // spent, 3 stay selected.
    curDiamond = std::min(curDiamond, Diamonds());
    RefreshShowInfo();
}

}  // namespace zandrove
