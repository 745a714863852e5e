#include "game/rewards/UILevelProgressReward.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/race/CompetitionRecord.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/screens/race_end/PageParts.h"
#include "game/screens/race_end/ResultRewardUI.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

namespace {

using engine::Vector2;

constexpr const char* kBar = "LevelProgress";
constexpr const char* kCoinTotals[] = {"IncomeBottom/totalCoin/CoinsText", "IncomeBottom/totalCoin1/CoinsText"};
constexpr const char* kDiamondTotal = "IncomeBottom/totalDiamond/CoinsText";
constexpr float kFillAfterClose = 0.5f;

float Interval() {
    const UIManager* hub = UIManager::Instance();
    return hub ? hub->UIEffectInterval : 0.3f;
}

ResultRewardUI* Page(engine::GameObject* go) { return go->GetComponent<ResultRewardUI>(); }

engine::Transform* Of(const engine::Ref<engine::GameObject>& part) { return part ? part->transform() : nullptr; }

std::string Percent(int value) { return std::to_string(value) + "%"; }

}  // namespace

void UILevelProgressReward::BuildBar(engine::GameObject* page) {
    engine::Button* bar = PageBuilder::ButtonAt(page, kBar, Vector2(320, 150), Vector2(60, 300), [](engine::GameObject* b) {
        if (auto* self = b->GetComponentInParent<UILevelProgressReward>()) self->OnClick();
    });
    bar->gameObject()->GetComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.01f));
    auto* self = page->GetComponent<UILevelProgressReward>();
    engine::Image* back = PageBuilder::ImageAt(page, "LevelProgress/bg", Vector2(0, 0), Vector2(40, 280));
    back->SetRaycastTarget(false);
    // The fill grows upwards from the bar's foot.
    engine::Image* fill = PageBuilder::ImageAt(page, "LevelProgress/bg/progress", Vector2(0, 0), Vector2(40, 0));
    fill->SetRaycastTarget(false);
    auto* fillRect = engine::RectTransform::Of(fill->transform());
    fillRect->SetAnchorMin(Vector2(0.5f, 0.0f));
    fillRect->SetAnchorMax(Vector2(0.5f, 0.0f));
    fillRect->SetPivot(Vector2(0.5f, 0.0f));
    fillRect->SetAnchoredPosition(Vector2(0, 0));
    engine::Text* label = PageBuilder::TextAt(page, "LevelProgress/progressPercent", Vector2(0, -170), Vector2(120, 40), 26);
    if (!self) return;
    self->bg = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(back->transform()));
    self->progress = engine::Ref<engine::RectTransform>(fillRect);
    self->progressPercent = engine::Ref<engine::Text>(label);
}

int UILevelProgressReward::CoinTotal() {
    const UIManager* hub = UIManager::Instance();
    const GameData* data = GameData::Instance();
    const GameManager* session = GameManager::instance.get().get();
    if (!hub || !data) return 0;
    const float effect = data->CurrentCoinEffect();
    const int total = static_cast<int>((hub->turnCoins + static_cast<float>(hub->pickupCoins)) * effect +
                                       static_cast<float>(hub->PassRewardCoins));
    return session && session->useDoubleCoin ? total * 2 : total;
}

void UILevelProgressReward::Awake() {
    if (!instance.get()) instance = engine::Ref<UILevelProgressReward>(this);
}

void UILevelProgressReward::OnDestroy() {
    if (instance.get().get() == this) instance = nullptr;
}

// ---------------------------------------------------------------- shown and hidden

void UILevelProgressReward::Listen(bool on) {
    EventManager* events = EventManager::Instance.get().get();
    if (!events) return;
    if (on) {
        events->UITipsBoxClosed.AddListener(this, &UILevelProgressReward::OnUnlockTipsboxClosed);
        events->UIPopBoxClosed.AddListener(this, &UILevelProgressReward::OnLotteryPopboxClosed);
    } else {
        events->UITipsBoxClosed.RemoveListener(this, &UILevelProgressReward::OnUnlockTipsboxClosed);
        events->UIPopBoxClosed.RemoveListener(this, &UILevelProgressReward::OnLotteryPopboxClosed);
    }
}

void UILevelProgressReward::OnEnable() {
    SetButton(false);
    Listen(true);
    const GameData* data = GameData::Instance();
    const int level = race_end::RaceLevel();
    const auto found = data ? data->LevelProgressRewardDict.find(level) : decltype(data->LevelProgressRewardDict.end()){};
    hasRecord_ = data && found != data->LevelProgressRewardDict.end();
    if (!hasRecord_) {
        engine::Debug::LogError("velkor: cannot find level key in level progress reward dict!");
        // Without a record the bar has nothing to show, but the page still needs its way out.
        UIEffect();
        return;
    }
    levelProgress = found->second;
    const int current = data->CurrentLevel;
    const bool movedOn = current != level;
    const bool moves = movedOn || current == static_cast<int>(data->LevelDataBase.Entities.size());
    const int lastIndex = levelProgress.lastIndex > 0 ? levelProgress.lastIndex : 1;
    SetFill(BarHeight() * static_cast<float>(levelProgress.index - 1) / static_cast<float>(lastIndex));
    if (progressPercent) progressPercent->SetText(Percent((levelProgress.index * 100 - 100) / lastIndex));
    if (!moves) {
        NoProgress();
        return;
    }
    // The level's own tips box or spin wheel comes first; the fill starts when it closes.
    if (movedOn && data->IsUnlockItemOrSpinLevel(level)) return;
    StartFill(animeDelayTime);
}

void UILevelProgressReward::OnDisable() {
    Listen(false);
    CancelInvoke();
    if (const ResultRewardUI* page = Page(gameObject()))
        for (const engine::Ref<engine::GameObject>& part : {page->MotorUI, page->LineUI, page->IncomeMiddleUI, page->IncomeBottomUI})
            if (engine::Transform* t = Of(part)) engine::Tweens::Kill(t);
    if (progress) engine::Tweens::Kill(progress.get());
    // A fill cut short by the page going still gives its lock back.
    fillLock_.Release();
}

// ---------------------------------------------------------------- the fill

void UILevelProgressReward::OnUnlockTipsboxClosed(EnumTipsBoxType kind) {
    if (kind == EnumTipsBoxType::unlockItem && hasRecord_) StartFill(kFillAfterClose);
}

void UILevelProgressReward::OnLotteryPopboxClosed(EnumPopBoxType kind) {
    if (kind == EnumPopBoxType::lottery && hasRecord_) StartFill(kFillAfterClose);
}

void UILevelProgressReward::StartFill(float delay) {
    if (fillLock_.held()) return;
    fillLock_ = InputLock::Take();
    ResultRewardUI* page = Page(gameObject());
    engine::Transform* motor = page ? Of(page->MotorUI) : nullptr;
    engine::Ref<UILevelProgressReward> self(this);
    auto play = [self, delay] {
        if (self && self->isActiveAndEnabled()) self->Invoke("PlayAnimation", delay);
    };
    if (!motor) {
        play();
        return;
    }
    engine::Tweens::LocalMoveX(motor, 0.0f, Interval()).OnComplete(play);
}

void UILevelProgressReward::PlayAnimation() {
    if (UIManager* hub = UIManager::Instance()) hub->PlaySound(hub->soundOfProgressNumber);
    const int lastIndex = levelProgress.lastIndex > 0 ? levelProgress.lastIndex : 1;
    const float full = BarHeight();
    const float to = full * static_cast<float>(levelProgress.index) / static_cast<float>(lastIndex);
    engine::Ref<UILevelProgressReward> self(this);
    auto finish = [self, lastIndex] {
        UILevelProgressReward* bar = self.get();
        if (!bar) return;
        if (bar->progressPercent) bar->progressPercent->SetText(Percent(bar->levelProgress.index * 100 / lastIndex));
        bar->TryOpenReward();
        bar->fillLock_.Release();
    };
    engine::RectTransform* fill = progress.get();
    if (!fill || full <= 0.0f) {
        finish();
        return;
    }
    engine::Ref<engine::RectTransform> fillRef(fill);
    engine::Ref<engine::Text> label = progressPercent;
    engine::Tweens::Size(fill, Vector2(fill->sizeDelta().x, to), animeTime)
        .OnUpdate([fillRef, label, full] {
            if (fillRef && label)
                label->SetText(Percent(static_cast<int>(std::floor(fillRef->sizeDelta().y * 100.0f / full))));
        })
        .OnComplete(finish);
}

void UILevelProgressReward::TryOpenReward() {
    if (!hasRecord_ || levelProgress.index != levelProgress.lastIndex) {
        UIEffect();
        return;
    }
    if (progressPercent) progressPercent->SetText("100%");
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIOpenPopBox.Invoke(EnumPopBoxType::levelProgressReward);
    FEventSDK::LogADExposeEvent("getLevelProgressReward");
    SetButton(true);
}

void UILevelProgressReward::OnClick() { TryOpenReward(); }

// ---------------------------------------------------------------- the income step

void UILevelProgressReward::UIEffect() {
    ResultRewardUI* page = Page(gameObject());
    // A reward taken hides the page on its way to the menu: no income step then.
    if (!page || !isActiveAndEnabled()) return;
    const float interval = Interval();
    for (const engine::Ref<engine::GameObject>& part : {page->LineUI, page->IncomeMiddleUI, page->IncomeBottomUI})
        if (part) part->SetActive(true);
    if (engine::Transform* motor = Of(page->MotorUI)) {
        engine::Tweens::LocalMoveX(motor, -150.0f, interval);
        engine::Tweens::LocalMoveY(motor, 155.0f, interval);
        engine::Tweens::Scale(motor, 1.0f, interval);
    }
    if (engine::Transform* line = Of(page->LineUI)) engine::Tweens::LocalMoveX(line, 0.0f, interval);
    if (engine::Transform* middle = Of(page->IncomeMiddleUI)) engine::Tweens::LocalMoveX(middle, 200.0f, interval);
    engine::Ref<UILevelProgressReward> self(this);
    if (engine::Transform* bottom = Of(page->IncomeBottomUI))
        engine::Tweens::LocalMoveX(bottom, 0.0f, interval).OnComplete([self] {
            if (self) self->RollTotals();
        });
    else
        RollTotals();
}

void UILevelProgressReward::NoProgress() {
    ResultRewardUI* page = Page(gameObject());
    if (!page) return;
    const float interval = Interval();
    for (const engine::Ref<engine::GameObject>& part : {page->LineUI, page->IncomeMiddleUI, page->IncomeBottomUI})
        if (part) part->SetActive(true);
    if (engine::Transform* line = Of(page->LineUI)) engine::Tweens::LocalMoveX(line, 0.0f, interval);
    engine::Ref<ResultRewardUI> pageRef(page);
    engine::Ref<UILevelProgressReward> self(this);
    auto income = [pageRef, self, interval] {
        if (!pageRef || !self) return;
        if (engine::Transform* middle = Of(pageRef->IncomeMiddleUI)) engine::Tweens::LocalMoveX(middle, 200.0f, interval);
        if (engine::Transform* bottom = Of(pageRef->IncomeBottomUI))
            engine::Tweens::LocalMoveX(bottom, 0.0f, interval).OnComplete([self] {
                if (self) self->RollTotals();
            });
        else
            self->RollTotals();
    };
    if (engine::Transform* motor = Of(page->MotorUI))
        engine::Tweens::LocalMoveX(motor, -150.0f, interval).OnComplete(income);
    else
        income();
}

void UILevelProgressReward::RollTotals() {
    GameManager* session = GameManager::instance.get().get();
    const UIManager* hub = UIManager::Instance();
    const int coins = CoinTotal();
    const int diamonds = hub ? hub->diamondCollect : 0;
    if (session) {
        for (const char* path : kCoinTotals) session->NumScroll(coins, race_end::TransformOf(gameObject(), path), 0);
        session->NumScroll(diamonds, race_end::TransformOf(gameObject(), kDiamondTotal), 0);
    }
    if (ResultRewardUI* page = Page(gameObject())) page->ShowButtonUI();
}

// ---------------------------------------------------------------- the bar

void UILevelProgressReward::SetButton(bool interactable) {
    if (auto* button = race_end::PartOf<engine::Button>(gameObject(), kBar)) button->SetInteractable(interactable);
}

float UILevelProgressReward::BarHeight() const { return bg ? bg->sizeDelta().y : 0.0f; }

void UILevelProgressReward::SetFill(float height) {
    if (engine::RectTransform* fill = progress.get()) {
        engine::Tweens::Kill(fill);
        fill->SetSizeDelta(Vector2(fill->sizeDelta().x, height));
    }
}

}  // namespace zandrove
