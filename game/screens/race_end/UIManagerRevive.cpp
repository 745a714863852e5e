// The revive offer, the hub's side: which revive the page offers (the first ever and the first
// jump death are free; one ad revive a race unless the switch allows more), the revive itself,
// and the decline, which settles the race without results and leads back to the menu.
//
// A showing of the page declines once. Once it has declined, or the page is hidden, a revive
// that arrives late (an ad's result comes 0.2 s after its outcome) does nothing: the race is
// already settled and its return may have started.

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/CameraController.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/screens/race_end/UIRevivePopbox.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

using race_end::Record;
using race_end::Session;

// Delays in seconds: the button's pop-in, the wait before the decline control appears, and the
// pause between a settled decline and the return to the menu.
constexpr float kPopInDelay = 0.5f;
constexpr float kNoThanksDelay = 2.0f;
constexpr float kDeclineWait = 2.0f;

// A missing page or a path that isn't found gives nullptr, and ShowChild and ButtonOf build on
// that, so a page without one of the named buttons skips that step rather than failing.
engine::GameObject* Child(const engine::Ref<engine::GameObject>& page, const char* path) {
    if (!page) return nullptr;
    engine::Transform* t = page->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}
void ShowChild(const engine::Ref<engine::GameObject>& page, const char* path, bool shown) {
    if (engine::GameObject* child = Child(page, path)) child->SetActive(shown);
}
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& page, const char* path) {
    engine::GameObject* child = Child(page, path);
    return child ? child->GetComponent<engine::Button>() : nullptr;
}

// With no session, player or component the answer is none, so OfferRevive treats the death as not
// being a jump and leaves the free jump revive unspent.
EnumDeathType DeathType() {
    const GameManager* session = Session();
    const PlayerController* player =
        session && session->player ? session->player->GetComponent<PlayerController>() : nullptr;
    return player ? player->DeathType : EnumDeathType::none;
}

void ExposeAdRevive() {
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->AdButtonExpose("复活弹窗", "复活按钮", "功能", "复活", "1");
    FEventSDK::LogADExposeEvent("revive");
}

}  // namespace

UIRevivePopbox* UIManager::RevivePopbox() const { return ReviveUI ? ReviveUI->GetComponent<UIRevivePopbox>() : nullptr; }

// The rainbow flag wins over the recorded stage result. Without a record and without that flag the
// code is 0.
int UIManager::DeathCode() const {
    const GameManager* session = Session();
    const CompetitionRecord* record = Record();
    if (session && session->isDeathByRainBow) return 1;
    return record ? record->stage_result : 0;
}

void UIManager::ShowReviveUI() {
    // Runs before the early returns below, so the label is removed even when the page doesn't
    // open.
    if (engine::GameObject* label = getTurnCoinUI.get()) world().Destroy(label);
    // The main menu is back: the race was left meanwhile.
    if (MainUI && MainUI->activeSelf()) return;
    if (!ReviveUI) return;
    ReviveUI->SetActive(true);
    FEventSDK::LogADViewEvent("revivePage");
    // Counted once the page is really shown. The rewards page later reads this count in DeathText
    // to report whether the race had a death.
    if (CompetitionRecord* record = Record()) ++record->DeathTimes;
    if (engine::GameObject* middle = Child(ReviveUI, "Middle")) {
        // The middle block grows from 0.3 to full size in 0.3 s.
        middle->transform()->SetLocalScale({0.3f, 0.3f, 0.0f});
        engine::Tweens::Scale(middle->transform(), 1.0f, 0.3f).SetTarget(this);
    }
    engine::Text* noThanks = nullptr;
    if (engine::GameObject* text = Child(ReviveUI, "NOTHANKSBtn/Text")) {
        noThanks = text->GetComponent<engine::Text>();
        // Starts fully transparent. OfferRevive fades it in on the ad offer alone; with a free
        // revive or the return button it stays invisible, in step with the button disabled below.
        if (noThanks) noThanks->SetColor(engine::Color(183.0f / 255.0f, 183.0f / 255.0f, 183.0f / 255.0f, 0.0f));
    }
    if (CoinsUI) CoinsUI->SetActive(true);
    if (DiamondUI) DiamondUI->SetActive(true);
    OfferRevive(noThanks);
    // A missing SDK counts as no video. The button may still be shown by OfferRevive, but it can't
    // be pressed and takes the second sprite.
    const bool available = SDKTool::Instance.get() && SDKTool::Instance.get()->IsRewardedVideoAvailable;
    if (engine::Button* revive = ButtonOf(ReviveUI, "ReviveBtn")) {
        revive->SetInteractable(available);
        if (auto* image = revive->gameObject()->GetComponent<engine::Image>(); image && BtnStateSprite.size() > 1)
            image->SetSprite(BtnStateSprite[available ? 0 : 1]);
    }
    // Switched back on by WaitingNOTHANKSBtn, which OfferRevive schedules for an ad offer.
    if (engine::Button* button = ButtonOf(ReviveUI, "NOTHANKSBtn")) button->SetInteractable(false);
}

// Works down a fixed order: first revive ever, first jump death, then the ad button or the return
// button. The free cases return early, so they report no ad exposure and schedule no decline
// button.
void UIManager::OfferRevive(engine::Text* noThanks) {
    GameData* data = GameData::Instance();
    if (!data) return;
    const bool jump = DeathType() == EnumDeathType::jump;
    engine::GameObject* free = Child(ReviveUI, "FreeReviveBtn");
    // Hides both other buttons first, so the free one stands alone whatever an earlier showing
    // left active.
    auto showFree = [&] {
        ShowChild(ReviveUI, "ReviveBtn", false);
        ShowChild(ReviveUI, "ReturnBtn", false);
        if (free) {
            free->SetActive(true);
            UIScalingEffect(free->transform(), kPopInDelay, false);
        }
    };
    // The free revive is spent when it is offered, not when it is pressed: the flag goes to memory
    // and to the preferences here, so leaving the page without using it doesn't bring it back.
    if (data->IsFirstRevive == 0) {
        showFree();
        data->IsFirstRevive = 1;
        platform::PlayerPrefs::SetInt("IsFirstRevive", 1);
        FEventSDK::LogEvent("firstFreeRevive", EventProperties{{"stageLevel", data->CurrentStageLevel},
                                                               {"stageWinCount", data->CurrentMapWinCount}});
        // If the very first death is also a jump, both free revives are spent together. Otherwise
        // the next jump death would be free as well.
        if (jump && !data->IsHasFirstJumpDead) StoreFirstJumpDead(*data);
        return;
    }
    if (jump && !data->IsHasFirstJumpDead) {
        showFree();
        StoreFirstJumpDead(*data);
        return;
    }
    if (free) free->SetActive(false);
    const GameConfig* config = GameConfig::instance.get().get();
    // Needs ads switched on, plus either the config switch or no revive yet in this race.
    // OnRevival sets reviveCout to 1, so with the switch at 0, or without a config, the next death
    // gets ReturnBtn.
    const bool offered = data->IsShowADBtn && ((config && config->单局无限看广告复活 != 0) || reviveCout != 1);
    // Holds ReturnBtn when no ad is offered, despite the variable's name. The line below hides the
    // other of the two, so one choice is visible at a time.
    engine::GameObject* adRevive = Child(ReviveUI, offered ? "ReviveBtn" : "ReturnBtn");
    ShowChild(ReviveUI, offered ? "ReturnBtn" : "ReviveBtn", false);
    if (adRevive) {
        adRevive->SetActive(true);
        UIScalingEffect(adRevive->transform(), kPopInDelay, false);
    }
    if (!offered) {
        // The last two arguments follow the outcome: 0, 0 here with nothing offered, 1, 1 in
        // OnRevival, and 1, 0 when an offer is declined in OnNOTHANKSBtn.
        FEventSDK::LogDeathEvent(DeathCode(), 0, 0);
        return;
    }
    ExposeAdRevive();
    // The fade and the Invoke below share one delay, so the text starts to appear at the moment
    // the button begins to accept presses.
    if (noThanks) engine::Tweens::Fade(noThanks, 0.8f, 1.0f).SetDelay(kNoThanksDelay).SetTarget(this);
    Invoke("WaitingNOTHANKSBtn", kNoThanksDelay);
}

// Memory and preferences are written together. The preference is the text "True", not a number, so
// a reader must compare it as a string.
void UIManager::StoreFirstJumpDead(GameData& data) {
    data.IsHasFirstJumpDead = true;
    platform::PlayerPrefs::SetString("IsHasFirstJumpDead", "True");
}

void UIManager::WaitingNOTHANKSBtn() {
    if (engine::Button* button = ButtonOf(ReviveUI, "NOTHANKSBtn")) button->SetInteractable(true);
}

void UIManager::OnReviveBtn() {
    revivalComplete();
    SDKTool::TrackingSetEvent("event_5");
}

// Despite its name this only starts the ad and reports the click. The revive happens in the
// callback, and only for an earned reward; an unearned one leaves the page as it was.
void UIManager::revivalComplete() {
    FEventSDK::LogADEvent("revive");
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->AdButtonClick("复活弹窗", "复活按钮", "功能", "复活", "1");
    engine::Ref<UIManager> self(this);
    SDKTool::rewardVideo("revive", [self](bool earned) {
        UIManager* hub = self.get();
        if (!earned) return;
        // Checked before anything is counted, so a late reward adds neither to the video count nor
        // to the completed-ad events. Without this check those would be logged even though
        // OnRevival itself refuses.
        if (!hub || !hub->CanStillRevive()) {
            engine::Debug::Log("revive: the ad's reward came after the race was declined; no revive");
            return;
        }
        if (CompetitionRecord* record = Record()) {
            ++record->video_cnt;
            record->video_name += "复活按钮=1_";
        }
        hub->OnRevival();
        FEventSDK::LogADCompletedEvent("revive");
        GameData* data = GameData::Instance();
        // Reported once per player: the flag is kept in memory and in the preferences.
        if (data && data->IsFirstAdRevive == 0) {
            FEventSDK::LogEvent("firstAdRevive", "Level", data->CurrentLevel);
            data->IsFirstAdRevive = 1;
            platform::PlayerPrefs::SetInt("IsFirstAdRevive", 1);
        }
    });
}

// The page must exist, be visible with all its parents, and not have declined. A page without the
// popbox component has no decline flag, so visibility alone decides there.
bool UIManager::CanStillRevive() const {
    const UIRevivePopbox* box = RevivePopbox();
    return ReviveUI && ReviveUI->activeInHierarchy() && !(box && box->isKeyEscapeClicked);
}

// Repeats the check for callers other than the ad callback. Hiding the page further down makes
// CanStillRevive false, so a second call for the same death does nothing.
void UIManager::OnRevival() {
    if (!CanStillRevive()) {
        engine::Debug::Log("revive: the page has declined or is gone; no revive");
        return;
    }
    FEventSDK::LogDeathEvent(DeathCode(), 1, 1);
    if (CompetitionRecord* record = Record()) {
        // CreditDeclinedCoins halves the coins while this flag is set. Left on, it would also
        // halve them for a later death in the same race with another cause.
        record->hitPandaDeath = false;
        ++record->RevivedTimes;
    }
    if (CoinsUI) CoinsUI->SetActive(false);
    if (DiamondUI) DiamondUI->SetActive(false);
    ReviveUI->SetActive(false);
    if (GameManager* session = Session()) session->ForRevive();
    // Closes the ad offer for the rest of the race unless the config switch is on; OfferRevive
    // reads it.
    reviveCout = 1;
    if (CameraController* camera = CameraController::instance.get().get()) camera->UseGameCam();
}

// Settles the record and announces the end of the race, then leaves the coins, the keys and the
// return to NothxCoin.
void UIManager::OnNOTHANKSBtn() {
    UIRevivePopbox* box = RevivePopbox();
    if (box) {
        // The flag makes a second decline return here, before any event or credit is repeated. It
        // also turns CanStillRevive false at once, although the page stays visible for another two
        // seconds.
        if (box->isKeyEscapeClicked) return;
        box->isKeyEscapeClicked = true;
    }
    engine::Button* noThanks = ButtonOf(ReviveUI, "NOTHANKSBtn");
    // The button is interactable only after an ad offer's delay. On the page without an offer
    // OfferRevive has already logged the death, so this test keeps it from being logged twice.
    if (noThanks && noThanks->interactable() && noThanks->gameObject()->activeInHierarchy())
        FEventSDK::LogDeathEvent(DeathCode(), 1, 0);
    GameManager* session = Session();
    CompetitionRecord* record = Record();
    if (record && session) {
        // Completion and rank are set before CompleteGame goes out, because its listeners are
        // handed this record.
        record->isCompleted = false;
        record->playerRank = session->PlayerRank;
        if (EventManager* events = EventManager::Instance.get().get()) events->CompleteGame.Invoke(*record);
        const LevelManager* levels = LevelManager::instance.get().get();
        // A reward level takes precedence: a race that is both a reward level and on the rainbow
        // is recorded as "2".
        record->current_type = levels && levels->isRewardLevel() ? "2" : record->isOnRainbowed ? "1" : "0";
        if (const GameData* data = GameData::Instance()) record->level = data->CurrentLevel;
    }
    StartCoroutine(NothxCoin());
}

// Credits the coins, hides the buttons, puts back the keys, then waits so the coin effect can be
// seen before the return starts.
engine::Routine UIManager::NothxCoin() {
    for (const char* event : {"event_7", "event_10", "event_11", "event_12"}) SDKTool::TrackingSetEvent(event);
    CompetitionRecord* record = Record();
    if (GameManager* session = Session(); record && session) {
        record->clickNoThank = true;
        record->isCompleted = false;
        record->playerRank = session->PlayerRank;
    }
    if (coinsAdditions > 0.0f) CreditDeclinedCoins();
    for (const char* button : {"NOTHANKSBtn", "ReviveBtn", "ReturnBtn", "TrainingBtn", "FreeReviveBtn"})
        ShowChild(ReviveUI, button, false);
    // Only this race's keys go back: the HUD caps what it adds, so taking back every key picked up
    // could take one the player owned before the race, or leave a negative count.
    if (GameData* data = GameData::Instance()) data->keys = std::max(0, std::min(data->keys, keysAtRaceStart));
    co_await engine::WaitForSeconds(kDeclineWait);
    Invoke("WaitingReturn", 0.0f);
}

void UIManager::CreditDeclinedCoins() {
    if (engine::GameObject* icon = Child(ReviveUI, "Middle/RewardLayout/GoldReward/GetReward/GetCoinIcon"))
        CreateCoinEffect(icon->transform(), nullptr);
    const CompetitionRecord* record = Record();
    const GameData* data = GameData::Instance();
    // The panda death keeps half, rounded up, after the level bonus: 25 coins at a bonus of 1.5
    // give 37 after the cut to a whole number, and (37 + 1) / 2 = 19 are credited.
    if (record && record->hitPandaDeath) {
        const LevelUpEntity* bonus = data ? data->GetLevelUpById(data->CurrentCoinBonusLevel) : nullptr;
        const int n = static_cast<int>(coinsAdditions * (bonus ? bonus->coinEffect : 1.0f));
        const int kept = (n + 1) / 2;
        // The bonus is already in this number, so the flag is false. The other branch passes the
        // raw coins with true and leaves the bonus to UpdateCoinsUI.
        UpdateCoinsUI(kept, false);
        coinsAdditions = static_cast<float>(kept);
    } else {
        UpdateCoinsUI(static_cast<int>(coinsAdditions), true);
    }
    // Reads addCoinsCount after UpdateCoinsUI has run. The two reports and the race record below
    // must use this same number to agree with each other.
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", addCoinsCount},
                                                       {"currency_type", std::string("coins")},
                                                       {"currency_reason", std::string("结算金币收入")}});
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyObtainEvent("结算奖励弹窗", "领取奖励", "free", "0", "coins", std::to_string(addCoinsCount));
    if (CompetitionRecord* r = Record()) r->coins += addCoinsCount;
}

// Slides an element in: it is placed at its resting position plus vec and moved back over t
// seconds. With rest x = 100 and vec x = -500 it starts at -400 and ends at 100. The coroutine
// finishes with the move, so a caller can wait for it.
engine::Routine UIManager::AnimateEl(engine::Ref<engine::Transform> el, engine::Vector3 vec, float t) {
    engine::Transform* element = el.get();
    if (!element) co_return;
    const engine::Vector3 rest = element->localPosition();
    element->SetLocalPosition(rest + vec);
    engine::Tweens::LocalMove(element, rest, t).SetTarget(this);
    co_await engine::WaitForSeconds(t);
}

void UIManager::Nothx() { Invoke("WaitingReturn", 0.0f); }

// The common end of both ways out, NothxCoin and Nothx. The result is set to 0 before the
// transition away from the revive page begins.
void UIManager::WaitingReturn() {
    if (CompetitionRecord* record = Record()) record->result = 0;
    StartCoroutine(ExcessiveInterface(ReviveUI));
}

}  // namespace zandrove
