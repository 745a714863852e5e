/*
 * Carries out one exchange of diamonds for coins within a single call. AfterRace checks the player
 * state and the menu, then taps its way through the popup, and between taps StepUntil runs the
 * world's frames so that the popup can open, answer and close. The balances in GameData, read
 * before and after the exchange tap, give the figures for the transcript line.
 */
#include "app/PlayExchange.h"

#include <functional>
#include <string>

#include "app/PlayTap.h"
#include "app/PlayWallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/garage_shop/levels_currency/UIExchangeGoldPopbox.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"

namespace zandrove {

namespace {

constexpr float kExchangeFrame = 1.0f / 60.0f;
constexpr const char* kCoinCounterPlus = "Canvas/UIManager/CoinsUI/AddBtn";
// The popup's pop-in and its close are over well within this.
constexpr int kPopupFrames = 120;
// How long the bot reads the popup before it taps.
constexpr int kReadFrames = 30;

// Steps until `done` holds, at most `frames` frames; true when it held.
bool StepUntil(engine::World& world, int frames, const std::function<bool()>& done) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        world.Step(kExchangeFrame);
    }
    // One last look after the final step, so a condition met by that very frame still counts.
    return done();
}

}  // namespace

void PlayExchange::AfterRace(engine::World& world, std::ostream& out) {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    if (tried_ || !data || !hub || data->isNoviceGuide != 0 || !hub->MainUI ||
        !hub->MainUI->activeInHierarchy())
        return;
    // With 60 to keep and 10 to change, the bot starts at 70 diamonds; at 69 it leaves the menu
    // alone.
    if (world.clock().Now().Hour() < kEveningHour || data->Diamond < kSpareAbove + kChanged) return;
    // A guide or a popup on the menu comes first; the exchange waits for another evening.
    if (hub->FunctionGuidePanel || UITouchMask::maskCount.get() != 0 ||
        PopBoxManager::curPopBoxType.get() != EnumPopBoxType::none)
        return;
    // Set only once the checks above have passed, so an early return leaves the try open, while a
    // failed tap or a popup that stays shut uses it up.
    tried_ = true;
    if (!world.Get<engine::EventSystem>().Click(kCoinCounterPlus)) {
        out << "Exchange: the coin counter's + took no tap\n";
        return;
    }
    UIExchangeGoldPopbox* popup = nullptr;
    const bool shown = StepUntil(world, kPopupFrames, [&] {
        popup = world.FindObjectOfType<UIExchangeGoldPopbox>();
        return popup && UITouchMask::maskCount.get() == 0;
    });
    if (!shown || !popup->diamondInput) {
        out << "Exchange: the popup did not open\n";
        return;
    }
    // A condition that never holds turns StepUntil into a plain wait of 30 frames, half a second
    // at this frame length.
    StepUntil(world, kReadFrames, [] { return false; });
    popup->diamondInput->SetText(std::to_string(kChanged));
    const std::string offered = popup->goldText ? popup->goldText->text() : std::string("?");
    // Taken before the tap, so the line reports what really moved beside what the popup offered.
    const int coins = data->coins, diamonds = data->Diamond;
    const bool changed = TapBelow(world, popup->transform(), "Panel/ExchangeBtn");
    StepUntil(world, kReadFrames, [] { return false; });
    // The raw popup pointer would not show that its object is gone; this reference does, and it
    // guards the close tap and the wait below.
    engine::Ref<engine::GameObject> page(popup->gameObject());
    if (page) TapBelow(world, popup->transform(), "Panel/CloseBtn");
    StepUntil(world, kPopupFrames, [&] { return !page && UITouchMask::maskCount.get() == 0; });
    out << "Exchange: "
        << (changed ? std::to_string(diamonds - data->Diamond) + " diamonds \u2192 +" +
                          std::to_string(data->coins - coins) + " coins (offered " + offered + ")"
                    : std::string("the exchange button took no tap"))
        << (page ? "; the popup stayed open" : "") << WalletText() << "\n";
}

}  // namespace zandrove
