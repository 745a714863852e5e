#include "game/rewards/UILevelProgressReward.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/TipsBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/PageParts.h"
#include "game/screens/race_end/ResultRewardUI.h"

namespace zandrove {

namespace {

constexpr const char* kFill = "LevelProgress/Slider/fill";
constexpr const char* kTotals[] = {"IncomeBottom/totalCoin/CoinsText", "IncomeBottom/totalCoin1/CoinsText"};
constexpr const char* kDiamondTotal = "IncomeBottom/totalDiamond/CoinsText";
constexpr float kSlideSeconds = 0.3f;

// The level's own popup (the unlock tips box or the spin wheel) is up or waiting to show.
bool LevelPopupUp() {
    if (TipsBoxManager::curTipsBoxType.get() == EnumTipsBoxType::unlockItem) return true;
    return PopBoxManager::curPopBoxType.get() == EnumPopBoxType::lottery;
}

float MapProgress() {
    const GameData* data = GameData::Instance();
    if (!data) return 0.0f;
    const StageEntity* stage = data->GetStageById(data->CurrentStageLevel);
    if (!stage || stage->mapWinCount <= 0) return 0.0f;
    return std::fmin(1.0f, static_cast<float>(data->CurrentMapWinCount) / static_cast<float>(stage->mapWinCount));
}

}  // namespace

void UILevelProgressReward::BuildBar(engine::GameObject* page) {
    PageBuilder::ImageAt(page, "LevelProgress/Slider", engine::Vector2(0, 380), engine::Vector2(560, 30))
        ->SetRaycastTarget(false);
    engine::Image* fill = PageBuilder::ImageAt(page, kFill, engine::Vector2(0, 0), engine::Vector2(560, 30));
    fill->SetRaycastTarget(false);
    fill->SetType(engine::Image::Type::Filled);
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

void UILevelProgressReward::OnEnable() { StartCoroutine(Play()); }

engine::Routine UILevelProgressReward::Play() {
    if (auto* fill = race_end::PartOf<engine::Image>(gameObject(), kFill)) {
        const float to = MapProgress();
        engine::Ref<engine::Image> bar(fill);
        fill->SetFillAmount(0.0f);
        engine::Tweens::Float(this, 0.0f, to, kBarSeconds, [bar](float v) {
            if (bar) bar->SetFillAmount(v);
        });
    }
    // The rewards page opens its level's popup right after it is shown.
    co_await engine::NextFrame();
    co_await engine::WaitForSeconds(kBarSeconds);
    co_await engine::WaitWhile(LevelPopupUp);
    SlideIn();
    co_await engine::WaitForSeconds(kSlideSeconds);
    CountUp();
    co_await engine::WaitForSeconds(kCountSeconds);
    if (ResultRewardUI* page = gameObject()->GetComponent<ResultRewardUI>()) page->ShowButtonUI();
}

void UILevelProgressReward::SlideIn() {
    const ResultRewardUI* page = gameObject()->GetComponent<ResultRewardUI>();
    if (!page) return;
    for (const engine::Ref<engine::GameObject>& part : {page->LineUI, page->IncomeMiddleUI, page->IncomeBottomUI}) {
        if (!part) continue;
        part->SetActive(true);
        engine::Tweens::LocalMoveX(part->transform(), 0.0f, kSlideSeconds).SetTarget(this);
    }
}

void UILevelProgressReward::CountUp() {
    const UIManager* hub = UIManager::Instance();
    const int coins = CoinTotal();
    const int diamonds = hub ? hub->diamondCollect : 0;
    auto count = [this](const char* path, int to) {
        engine::Text* text = race_end::PartOf<engine::Text>(gameObject(), path);
        if (!text) return;
        engine::Ref<engine::Text> label(text);
        text->SetText("0");
        engine::Tweens::Float(this, 0.0f, static_cast<float>(to), kCountSeconds, [label](float v) {
            if (label) label->SetText(std::to_string(static_cast<int>(v)));
        });
    };
    for (const char* path : kTotals) count(path, coins);
    count(kDiamondTotal, diamonds);
}

}  // namespace zandrove
