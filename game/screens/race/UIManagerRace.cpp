/*
 * Runs the hub's race HUD. Pickups and flips add to running coin totals, show their amounts on
 * pooled labels and send those labels to the coin counter. Flip coins first gather in totalGet on
 * one label held in getTurnCoinUI; TouchdownHandle then moves them into coinsAdditions and
 * releases the label through CollectCoinUI. The totals are kept without the coin bonus, which is
 * applied when a text is written. The rest shows hints, rank and track progress and offers shared
 * tween effects.
 */
#include <cmath>
#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/race/KillHint.h"
#include "game/race/LevelManager.h"
#include "game/race/SpeedEnergy.h"
#include "game/core/EventManager.h"
#include "game/core/Util.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/HudPopups.h"

namespace zandrove {

// ---------------------------------------------------------------- race HUD

void UIManager::SetNOSValue(float nostValue) {
    nosValue = nostValue;
    if (SpeedEnergy* gauge = SpeedEnergyIns.get()) gauge->UpdateN2o(nostValue);
}

namespace {

constexpr float kCounterFadeDelay = 3.0f;

engine::Transform* ChildOf(engine::GameObject* object, std::string_view path) {
    return object ? engine::FindChild(object->transform(), path) : nullptr;
}

template <class T>
T* PartOf(engine::GameObject* object, std::string_view path) {
    engine::Transform* t = ChildOf(object, path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void SetLabel(engine::GameObject* label, std::string_view path, const std::string& text) {
    if (auto* t = PartOf<engine::Text>(label, path)) t->SetText(text);
}

// Missing game data counts as a visible HUD.
bool ShowGameUI() {
    const GameData* data = GameData::Instance();
    return !data || data->isShowGameUI;
}

void SetOpaque(engine::Graphic* graphic) {
    engine::Color c = graphic->color();
    c.a = 1.0f;
    graphic->SetColor(c);
}

// The fraction is cut off, not rounded: 12.9 is shown as 12.
std::string Coins(float amount) { return "+" + Util::ConvertLongToShowString(static_cast<int64_t>(amount)); }

}  // namespace

// The factor falls back to 1 in a repeated tutorial and when the bonus level has no row, so
// callers can multiply without a check.
float UIManager::RaceCoinBonus() const {
    GameManager* session = GameManager::instance.get().get();
    if (session && session->isReapeatTutorial) return 1.0f;
    const GameData* data = GameData::Instance();
    const LevelUpEntity* row = data ? data->GetLevelUpById(data->CurrentCoinBonusLevel) : nullptr;
    return row ? row->coinEffect : 1.0f;
}

// Reads the two flip values used by TurnCoinsAddition: zq is the pay of a jump's first turn, cut
// to a whole number, and jc the factor for each further turn. A missing row leaves the present
// value in place.
void UIManager::ReadFlipTuning() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    if (const BasicsEntity* row = data->GetBasicsByKey("转圈金币")) zq = static_cast<int>(row->value);
    if (const BasicsEntity* row = data->GetBasicsByKey("转圈金币加成")) jc = row->value;
}

void UIManager::GetCoinUI(int num, bool isKill, int /*turns*/) {
    // Counted before a label is taken, so the coins are kept even when no label can be had.
    coinsAdditions += static_cast<float>(num);
    pickupCoins += num;
    engine::GameObject* label = TakeCoinLabel();
    if (!label) return;
    label->SetActive(ShowGameUI());
    SetLabel(label, "Text", Coins(static_cast<float>(num) * RaceCoinBonus()));
    CollectCoinUI(label, isKill, true);
}

// Back as it was made, on top of the labels flying now.
engine::GameObject* UIManager::TakeCoinLabel() {
    HudPopups* pools = popups.get();
    return pools ? pools->coinLabel.Take() : nullptr;
}

// The flight is over: its fades stop with it and the label waits, hidden, for the next batch.
void UIManager::ReturnCoinLabel(engine::GameObject* label) {
    // The flight's tween can be killed while the hub itself is being destroyed; the label is then
    // left alone.
    if (!label || IsPendingDestroy()) return;
    if (HudPopups* pools = popups.get()) pools->coinLabel.Give(label);
}

// With isKill the flight starts at the last kill popup's image, otherwise where the label stands.
// A pooled label goes back to its pool when the shrink ends; other labels are destroyed after
// eTime.
void UIManager::CollectCoinUI(engine::GameObject* label, bool isKill, bool pooled) {
    if (!label) return;
    if (isKill)
        if (KillHint* hint = KillHint::last.get().get())
            if (engine::Transform* image = hint->icon ? hint->icon->Find("Image") : nullptr)
                label->transform()->SetPosition(image->position());
    engine::GameObject* counter = ChildOf(GameUI.get(), "GameCoinsUI") ? ChildOf(GameUI.get(), "GameCoinsUI")->gameObject() : nullptr;
    engine::Transform* icon = ChildOf(counter, "CoinIcon");
    if (icon) engine::Tweens::Move(label->transform(), icon->position(), eTime);
    // Made even when there is no icon to fly to, because the label's return hangs on this tween.
    engine::TweenHandle shrink = engine::Tweens::Scale(label->transform(), 0.5f, eTime);
    // The fades begin halfway through the flight and would last past its end: with eTime 0.8 they
    // run from 0.4 to 1.2, but the label leaves at 0.8.
    if (auto* text = PartOf<engine::Text>(label, "Text")) engine::Tweens::Fade(text, 0.5f, eTime).SetDelay(eTime * 0.5f);
    if (auto* coin = PartOf<engine::Image>(label, "coin")) engine::Tweens::Fade(coin, 0.5f, eTime).SetDelay(eTime * 0.5f);
    if (pooled) {
        // The shrink lasts the flight; however it ends, the label goes back.
        engine::Ref<UIManager> self(this);
        engine::Ref<engine::GameObject> flying(label);
        shrink.OnKill([self, flying] {
            if (UIManager* hub = self.get()) hub->ReturnCoinLabel(flying.get());
        });
    } else {
        world().Destroy(label, eTime);
    }

    // The counter's fade starts again from this batch. The pending one ends here: nothing ever
    // resumes it, and a paused tween lives as long as its target, so one was left behind per batch.
    if (TextfadeHide) TextfadeHide.Kill();
    if (CoinfadeHide) CoinfadeHide.Kill();
    if (!counter) return;
    counter->SetActive(ShowGameUI());
    auto* coinsText = PartOf<engine::Text>(counter, "CoinsText");
    auto* coinIcon = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (coinsText) {
        // Killing the old fade leaves the alpha where it was, so the counter is made opaque again
        // before the new fade is booked.
        SetOpaque(coinsText);
        // The bonus is applied to the whole sum, so the counter can run ahead of the labels: two
        // single coins at a bonus of 1.5 show as +1 each, but the counter gains 3.
        coinsText->SetText(Util::ConvertLongToShowString(static_cast<int64_t>(coinsAdditions * RaceCoinBonus())));
    }
    if (coinIcon) SetOpaque(coinIcon);
    UIScaleMagnifying(counter->transform(), engine::Vector3(1.2f, 1.2f, 1.2f));
    if (coinsText) TextfadeHide = engine::Tweens::Fade(coinsText, 0.0f, 1.0f).SetDelay(kCounterFadeDelay);
    if (coinIcon) CoinfadeHide = engine::Tweens::Fade(coinIcon, 0.0f, 1.0f).SetDelay(kCounterFadeDelay);
}

void UIManager::GetDiamondUI(int num) {
    diamondCollect += num;
    HudPopups* pools = popups.get();
    engine::GameObject* label = pools ? pools->diamondLabel.Take() : nullptr;
    if (!label) return;
    label->SetActive(ShowGameUI());
    SetLabel(label, "Text", "+" + std::to_string(num));
    if (auto* text = PartOf<engine::Text>(label, "Text")) engine::Tweens::Fade(text, 0.0f, 1.0f);
    if (auto* image = PartOf<engine::Image>(label, "Image")) engine::Tweens::Fade(image, 0.0f, 1.0f);
    engine::Tweens::LocalMoveY(label->transform(), label->transform()->localPosition().y + 150.0f, 0.5f);
    UIScaleMagnifying(label->transform(), engine::Vector3(1.2f, 1.2f, 1.2f));
    // Goes back after the 0.5 s rise but before the 1 s fades are through, so the label leaves
    // while still partly visible.
    pools->diamondLabel.Give(label, 0.6f);
}

// Called once per completed turn in the air. With zq 10, jc 1.5 and s 1, three turns pay 10, 15
// and 22.5, so totalGet reaches 47.5. The amounts wait in totalGet until TouchdownHandle adds them
// to the race's coins.
void UIManager::TurnCoinsAddition() {
    GameData* data = GameData::Instance();
    turns += 1;
    if (PlayerController* player = PlayerController::instance.get().get(); player && player->FlipFX) {
        if (auto* sound = player->FlipFX->GetComponent<engine::AudioSource>()) {
            // The pitch climbs within a jump: the first turn plays at normalPitch, the third at
            // normalPitch plus twice pitchIncre.
            sound->SetPitch(normalPitch + pitchIncre * static_cast<float>(turns - 1));
            if (data && data->SoundSwitch == 1) {
                sound->Play();
                engine::Debug::LogWarning("Playing Sound");
            }
        }
    }
    float s = 1.0f;
    if (data) {
        auto it = data->curSuitAdd.find(SuitAddType::rotGold);
        if (it != data->curSuitAdd.end()) s = it->second;
    }
    if (turns == 1) {
        currGet = s * static_cast<float>(zq);
        const LevelEntity* level = data ? data->GetCurrentLevelData() : nullptr;
        // A level can only come from data, so data needs no null check of its own here. The guide
        // shows on a jump's first turn, on maps up to 2 and outside the tutorial.
        if (level && level->mapID <= 2 && data->isNoviceGuide != 1) showGetJumpGuide();
    } else {
        // currGet still holds the last turn's pay with s in it, so s compounds: with zq 10, jc 1.5
        // and s 2, the first turn pays 20 and the second 60.
        currGet = currGet * jc * s;
    }
    totalGet += currGet;
    // The record takes whole coins per turn: a turn worth 22.5 adds 22 here, while totalGet keeps
    // the half.
    if (GameManager* session = GameManager::instance.get().get(); session && session->CompeRecord)
        session->CompeRecord->RotGold += static_cast<int>(currGet);

    // Looked up once and kept; the search runs again only while the reference is empty.
    if (!speedEnergyForFlips) speedEnergyForFlips = engine::Ref<engine::Transform>(ChildOf(GameUI.get(), "SpeedEnergy (1)"));
    // The jump's label is a coin label riding on the gauge until the touchdown sends it off.
    if (!getTurnCoinUI)
        if (engine::GameObject* made = TakeCoinLabel()) {
            // Without a gauge the label hangs on the hub itself.
            made->transform()->SetParent(speedEnergyForFlips ? speedEnergyForFlips.get() : transform(), false);
            getTurnCoinUI = made;
        }
    engine::GameObject* label = getTurnCoinUI.get();
    // The turn has been counted by now; without a label only its display is lost.
    if (!label) return;
    SetLabel(label, "Text", Coins(totalGet * RaceCoinBonus()));
    if (engine::Transform* flip = ChildOf(label, "FlipText")) {
        flip->gameObject()->SetActive(true);
        if (auto* text = flip->gameObject()->GetComponent<engine::Text>())
            text->SetText(world().Get<engine::LocalizationService>().terms().Translate("flip") + std::to_string(turns));
    }
    UIScaleMagnifying(label->transform(), engine::Vector3(1.5f, 1.5f, 1.5f));
}

// Banks the jump's coins in two places: coinsAdditions for the race and turnCoins as the part
// earned by flips, which ClearTurnCoins can take back. The per-jump values are then reset, so a
// landing without turns adds nothing.
void UIManager::TouchdownHandle() {
    coinsAdditions += totalGet;
    turnCoins += totalGet;
    if (engine::GameObject* label = getTurnCoinUI.get(); label && totalGet > 0.0f) {
        // Let go before the flight starts, so that the next jump takes a label of its own while
        // this one is still on its way.
        getTurnCoinUI = engine::Ref<engine::GameObject>();
        // Keeps the world position, so the label sets off from the spot where it was riding on the
        // gauge.
        label->transform()->SetParent(transform(), true);
        if (engine::Transform* flip = ChildOf(label, "FlipText")) flip->gameObject()->SetActive(false);
        CollectCoinUI(label, false, true);
    }
    turns = 0;
    currGet = 0.0f;
    totalGet = 0.0f;
}

// Takes back the flip coins banked since the last clear and leaves the pickups: with 50 picked up
// and 47.5 from flips, 50 remain. A second call in a row subtracts 0.
void UIManager::ClearTurnCoins() {
    coinsAdditions -= turnCoins;
    turnCoins = 0.0f;
}

// The caller names the pool by member pointer, so both landing hints share this code. The doubled
// scale is the start value for PopHint's shrink to 1.
engine::GameObject* UIManager::MakeHint(PopupPool HudPopups::*pool) {
    HudPopups* pools = popups.get();
    engine::GameObject* made = pools ? (pools->*pool).Take() : nullptr;
    if (made) made->transform()->SetLocalScale(engine::Vector3(2.0f, 2.0f, 1.0f));
    return made;
}

// A landing hint pops in from twice its size and replaces a kill popup still on screen.
static void PopHint(engine::GameObject* hint) {
    if (!hint) return;
    engine::Tweens::Scale(hint->transform(), 1.0f, 0.5f);
    if (KillHint* last = KillHint::last.get().get()) last->Retire();
}

void UIManager::SprintSpeedRemindUI() {
    perfect = MakeHint(&HudPopups::perfect);
    PopHint(perfect.get());
    // The return is booked at once: 0.5 s of pop-in, then 0.5 s at full size.
    DestroyPerfectUI(1.0f);
}

void UIManager::SpeedUpRemindUI() {
    nice = MakeHint(&HudPopups::nice);
    PopHint(nice.get());
    DestroyNiceUI(1.0f);
}

// The hint goes back to its pool after `time` (0: now), as a kill popup sends it at once.
void UIManager::DestroyPerfectUI(float time) {
    if (HudPopups* pools = popups.get(); pools && perfect) pools->perfect.Give(perfect.get(), time);
}

void UIManager::DestroyNiceUI(float time) {
    if (HudPopups* pools = popups.get(); pools && nice) pools->nice.Give(nice.get(), time);
}

void UIManager::hideJumpGuide() {
    if (!JumpGuide || !JumpGuide->activeSelf()) return;
    JumpGuide->SetActive(false);
    if (HudPopups* pools = popups.get()) pools->jumpGuide.Give(JumpGuide.get());
    // Cleared because the pool has the guide again; showGetJumpGuide then takes one from the pool
    // instead of switching this one back on.
    JumpGuide = nullptr;
}

void UIManager::showUserGuide02() {
    // Made at the first showing and reused after that; hiding it just switches it off.
    if (!userGuide02 && UserGuide02Prefab) userGuide02 = engine::Instantiate(UserGuide02Prefab, transform());
    if (userGuide02) userGuide02->SetActive(true);
}

void UIManager::hideUserGuide02() {
    if (userGuide02 && userGuide02->activeSelf()) userGuide02->SetActive(false);
}

void UIManager::HideShit() {
    if (ShitImage) ShitImage->SetActive(false);
}

void UIManager::showGetJumpGuide() {
    // A guide still held is shown again, so a second one is not taken from the pool.
    if (JumpGuide) {
        JumpGuide->SetActive(true);
        return;
    }
    if (HudPopups* pools = popups.get()) JumpGuide = pools->jumpGuide.Take();
}

// ---------------------------------------------------------------- rank and progress

void UIManager::RefreshRankingText() {
    engine::Localize* term = RankingText ? RankingText->GetComponent<engine::Localize>() : nullptr;
    const LevelManager* level = LevelManager::instance.get().get();
    if (level && level->isRewardLevel()) {
        // A reward level shows rank 1 whatever PlayerRank holds, and without the pulse.
        lastRank = 1;
        if (term) term->SetTerm("1");
        return;
    }
    GameManager* session = GameManager::instance.get().get();
    // An unchanged rank stops here, which keeps the pulse for real changes.
    if (!session || session->PlayerRank == lastRank) return;
    lastRank = session->PlayerRank;
    if (term) term->SetTerm(std::to_string(lastRank));
    if (RankingText) UIScaleMagnifying(RankingText->transform(), engine::Vector3(1.2f, 1.2f, 1.2f));
}

void UIManager::UpdateProgress(float myPos, engine::Transform* marker) {
    const float length = LevelManager::totalLength.get();
    // Guards the division below while the track has no length yet.
    if (length <= 0.0f) return;
    // The bar grows with the share of the track covered: at 250 of 1000 with a progressWidth of
    // 600 it is 150 wide. The share is not clamped.
    const float w = progressWidth * myPos / length;
    engine::RectTransform* bar = ProgressBar.get();
    if (bar) bar->SetSizeDelta(engine::Vector2(w, 30.0f));
    if (!marker) return;
    // Measured from the bar's local x, so the marker sits at the bar's end when both share a
    // parent; its own y is kept.
    const float x = w + (bar ? bar->localPosition().x : 0.0f);
    marker->SetLocalPosition(engine::Vector3(x, marker->localPosition().y, 0.0f));
}

// ---------------------------------------------------------------- effects

void UIManager::UIScaleMagnifying(engine::Transform* ui, const engine::Vector3& target) {
    if (!ui) return;
    // Starting from one keeps repeated pulses from building on a half-finished scale. The way back
    // begins at 0.2 s, just as the way up ends.
    ui->SetLocalScale(engine::Vector3::one());
    engine::Tweens::Scale(ui, target, 0.2f);
    engine::Tweens::Scale(ui, engine::Vector3::one(), 0.2f).SetDelay(0.2f);
}

// Pops the element in from nothing: it waits delayTime, grows to 1.2 in 0.3 s and settles at 1 in
// 0.2 s, so a delay of 1 s ends at 1.5 s. With callback set, its animator is switched on after
// that.
void UIManager::UIScalingEffect(engine::Transform* ui, float delayTime, bool callback) {
    if (!ui) return;
    ui->SetLocalScale(engine::Vector3::zero());
    engine::Sequence pop = engine::Tweens::Sequence(ui);
    pop.AppendInterval(delayTime)
        .Append(engine::Tweens::Scale(ui, 1.2f, 0.3f))
        .Append(engine::Tweens::Scale(ui, 1.0f, 0.2f));
    if (!callback) return;
    engine::Ref<engine::Transform> target(ui);
    pop.AppendCallback([target] {
        // The element may have been destroyed during the delay or the pop.
        if (!target) return;
        if (auto* animator = target->gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    });
}

void UIManager::UIJumpEffect(engine::Transform* ui, int loops) {
    if (!ui) return;
    // The tween and its element are remembered as a pair, and a later call replaces both; the
    // overload with a direction keeps neither.
    DOPunch = engine::Tweens::PunchPosition(ui, engine::Vector3(0.0f, 20.0f, 0.0f), 1.0f, 2, 0.0f)
                  .SetEase(engine::Ease::InExpo)
                  .SetLoops(loops);
    DOPunchUI = engine::Ref<engine::Transform>(ui);
}

void UIManager::UIJumpEffect(engine::Transform* ui, const engine::Vector3& dir, float duration, float delayTime) {
    if (!ui) return;
    engine::Tweens::PunchPosition(ui, dir, duration, 10, 1.0f).SetDelay(delayTime);
}

void UIManager::UIBubbleEffect(engine::Transform* ui) {
    if (!ui) return;
    struct Step {
        float dx, dy, delay;
    };
    // The steps start 0.15 s apart but last 0.25 s each, so neighbours overlap; being relative,
    // they add up instead of overriding each other. Their offsets cancel out on both axes, which
    // brings the scale back to where it began after 0.7 s.
    for (Step step : {Step{0.0f, -0.02f, 0.0f}, Step{0.02f, 0.0f, 0.15f}, Step{0.0f, 0.02f, 0.3f},
                      Step{-0.02f, 0.0f, 0.45f}})
        engine::Tweens::Scale(ui, engine::Vector3(step.dx, step.dy, 0.0f), 0.25f)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetDelay(step.delay);
    DOBubbleUI = engine::Ref<engine::Transform>(ui);
}

void UIManager::OnGameSeting() {
    if (EventManager* events = EventManager::Instance.get().get()) events->UIOpenPopBox.Invoke(EnumPopBoxType::setting);
}

// Passes straight on to the session's ResetAI; without a session nothing happens.
void UIManager::DynamicTranslate() {
    if (GameManager* session = GameManager::instance.get().get()) session->ResetAI();
}

// True once HaveCarports has an entry; missing game data counts as no.
bool UIManager::IsNeedToShowUseItemUI() const {
    const GameData* data = GameData::Instance();
    return data && !data->HaveCarports.empty();
}

// Setting 0 selects the item bar variant; without a config the answer is no, and UIGameController
// then hides its item list.
bool UIManager::IsUseItemUIUseRun() const {
    const GameConfig* config = GameConfig::instance.get().get();
    return config && config->使用道具界面类型 == 0;
}

}  // namespace zandrove
