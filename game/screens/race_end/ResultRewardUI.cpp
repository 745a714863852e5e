/*
 * Builds the rewards page in code and runs its showing. BuildPage creates the parts, keeps the
 * ones that change later in the component's fields and gives the hub its own references. Each
 * OnEnable puts the parts back to their starting state, and ShowButtonUI later brings up the
 * buttons. Button clicks and the Back key both end in UIManager, which does the actual collecting.
 */
#include "game/screens/race_end/ResultRewardUI.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/rewards/UILevelProgressReward.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/PageParts.h"
#include "game/screens/race_end/RaceSessionOf.h"

namespace zandrove {

namespace {

using engine::Vector2;
using engine::Vector3;

// Changes x alone, so the height given in BuildPage or just set by the caller is kept. A null part
// is skipped.
void SetX(engine::GameObject* part, float x) {
    if (!part) return;
    Vector3 p = part->transform()->localPosition();
    p.x = x;
    part->transform()->SetLocalPosition(p);
}

// A row of the middle income block: its label and its amount.
void IncomeRow(engine::GameObject* page, const std::string& row, const char* term, float y) {
    // The row element is made first, as the label and amount are placed beneath its path. The
    // amount gets no text here, unlike the totals, which start at "0".
    const std::string path = "IncomeMiddle/" + row;
    PageBuilder::Element(page, path, Vector2(0, y), Vector2(600, 60));
    PageBuilder::Label(page, path + "/Label", term, Vector2(-150, 0), Vector2(300, 60), 28);
    PageBuilder::TextAt(page, path + "/CoinsText", Vector2(180, 0), Vector2(200, 60), 30);
}

void Total(engine::GameObject* page, const char* name, float x) {
    const std::string path = std::string("IncomeBottom/") + name;
    PageBuilder::Element(page, path, Vector2(x, 0), Vector2(280, 80));
    PageBuilder::ImageAt(page, path + "/icon", Vector2(-100, 0), Vector2(60, 60))->SetRaycastTarget(false);
    PageBuilder::TextAt(page, path + "/CoinsText", Vector2(30, 0), Vector2(180, 70), 40)->SetText("0");
}

}  // namespace

// Works without a manager too: the page is still built and returned, but the hub gets no
// references to it. ShowButtonUI takes the collect button from the hub, so that button would then
// stay hidden.
engine::GameObject* ResultRewardUI::BuildPage(engine::GameObject* hub, UIManager* manager) {
    engine::GameObject* page = PageBuilder::Stretch(hub, "ResultRewardsUI")->gameObject();
    // Hidden before the component is added, because OnEnable works on fields that are filled in
    // only further down.
    page->SetActive(false);
    PageBuilder::Blocker(page, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    auto* self = page->AddComponent<ResultRewardUI>();
    page->AddComponent<UILevelProgressReward>();

    PageBuilder::Element(page, "Rewards_TitleSucess", Vector2(0, 520), Vector2(700, 160));
    engine::Image* light = PageBuilder::ImageAt(page, "Rewards_TitleSucess/bg", Vector2(0, 0), Vector2(500, 500));
    light->SetRaycastTarget(false);
    PageBuilder::Label(page, "Rewards_TitleSucess/title", "result_success", Vector2(0, 20), Vector2(600, 80), 50);
    PageBuilder::TextAt(page, "Rewards_TitleSucess/levelLabel", Vector2(0, -50), Vector2(500, 50), 30);
    PageBuilder::Label(page, "Rewards_TitleFailed", "result_failed", Vector2(0, 520), Vector2(600, 90), 50);
    UILevelProgressReward::BuildBar(page);

    self->MotorUI = PageBuilder::ImageAt(page, "MotorUI", Vector2(-540, 155), Vector2(300, 200))->gameObject();
    self->LineUI = PageBuilder::ImageAt(page, "LineUI", Vector2(0, 60), Vector2(650, 6))->gameObject();
    self->IncomeMiddleUI = PageBuilder::Element(page, "IncomeMiddle", Vector2(0, -60), Vector2(650, 320))->gameObject();
    PageBuilder::TextAt(page, "IncomeMiddle/CoinBonusText", Vector2(220, 140), Vector2(160, 50), 28);
    self->CoinsBounsEffect =
        PageBuilder::ImageAt(page, "IncomeMiddle/CoinsBounsEffect", Vector2(220, 140), Vector2(160, 50))->gameObject();
    self->CoinsBounsEffect->GetComponent<engine::Image>()->SetRaycastTarget(false);
    IncomeRow(page, "Rewards_level", "result_passReward", 80);
    IncomeRow(page, "Rewards_turn", "result_flipCoins", 20);
    IncomeRow(page, "Rewards_pickup", "result_pickupCoins", -40);
    IncomeRow(page, "Rewards_kill", "result_killCoins", -100);
    self->IncomeBottomUI = PageBuilder::Element(page, "IncomeBottom", Vector2(0, -300), Vector2(650, 100))->gameObject();
    Total(page, "totalCoin", -150);
    Total(page, "totalDiamond", 150);
    Total(page, "totalCoin1", 0);

    // Both click handlers ask for the current UIManager when pressed instead of capturing
    // `manager`, so a click with no hub present does nothing.
    engine::Button* collect =
        PageBuilder::ButtonAt(page, "ReturnMainBtn", Vector2(-170, -480), Vector2(300, 110), [](engine::GameObject*) {
            if (UIManager* ui = UIManager::Instance()) ui->OnReturnMainBtn();
        });
    PageBuilder::Label(collect->gameObject(), "Label", "result_collect", Vector2(0, 0), Vector2(280, 60), 32);
    engine::Button* triple =
        PageBuilder::ButtonAt(page, "DoubleCoinsBtn", Vector2(170, -480), Vector2(300, 110), [](engine::GameObject*) {
            if (UIManager* ui = UIManager::Instance()) ui->OnDoubleCoinsBtn();
        });
    PageBuilder::Label(triple->gameObject(), "Label", "result_triple", Vector2(30, 0), Vector2(220, 60), 32)
        ->gameObject()
        ->AddComponent<engine::Shadow>();
    PageBuilder::ImageAt(triple->gameObject(), "coin", Vector2(-110, 0), Vector2(60, 60))->SetRaycastTarget(false);
    // Both buttons start hidden. A hidden collect button also blocks the Back key, as OnKeyEscape
    // checks that it is showing.
    collect->gameObject()->SetActive(false);
    triple->gameObject()->SetActive(false);
    self->DoubleCoinsBtn = triple->gameObject();
    if (manager) {
        manager->ResultRewardsUI = page;
        manager->ReturnMainBtn = engine::Ref<engine::Button>(collect);
        manager->DoubleCoinsBtn = engine::Ref<engine::Button>(triple);
        manager->LightSprete = engine::Ref<engine::Transform>(light->transform());
    }
    return page;
}

void ResultRewardUI::Awake() {
    // The first page to wake keeps the static reference; a later one does not replace it.
    if (!instance.get()) instance = engine::Ref<ResultRewardUI>(this);
}

void ResultRewardUI::OnDestroy() {
    // Only the registered page clears the reference, so destroying a second page leaves the first
    // one reachable.
    if (instance.get().get() == this) instance = nullptr;
}

void ResultRewardUI::OnEnable() {
    SetStartPositions();
    // Reset at each showing, so the Back key can collect again for the next race.
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &ResultRewardUI::OnKeyEscape);
}

void ResultRewardUI::OnDisable() {
    // Mirrors OnEnable, so a hidden page does not react to the Back key and repeated showings do
    // not pile up listeners.
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &ResultRewardUI::OnKeyEscape);
}

void ResultRewardUI::SetStartPositions() {
    for (const engine::Ref<engine::GameObject>& part : {LineUI, IncomeMiddleUI, IncomeBottomUI})
        if (part) part->SetActive(false);
    const CompetitionRecord* record = race_end::Record();
    if (engine::GameObject* motor = MotorUI.get()) {
        // Ranks up to 3 place the motor image at y -64 and enlarge it; rank 4, or no race record,
        // places it at y 155.
        const bool podium = record && record->playerRank <= 3;
        motor->transform()->SetLocalPosition(podium ? Vector3(-540.0f, -64.0f, 0.0f) : Vector3(-540.0f, 155.0f, 0.0f));
        if (podium) motor->transform()->SetLocalScale(Vector3(1.2f, 1.2f, 1.2f));
    }
    // The three parts hidden above are moved sideways while out of sight, the line to the left and
    // the income blocks to the right. Their heights stay as built.
    SetX(LineUI.get(), -700.0f);
    SetX(IncomeMiddleUI.get(), 540.0f);
    SetX(IncomeBottomUI.get(), 460.0f);
}

// Does nothing without a hub, which owns the effect interval and the collect button. The bonus
// effect also needs a race session, and the other effects run without one.
void ResultRewardUI::ShowButtonUI() {
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    const float interval = hub->UIEffectInterval;
    GameManager* session = race_end::Session();
    if (engine::GameObject* triple = DoubleCoinsBtn.get()) hub->UIScaleCycle(triple->transform(), interval);
    if (session && CoinsBounsEffect) session->ScaleUIEffect(CoinsBounsEffect->transform(), interval);
    if (engine::Button* collect = hub->ReturnMainBtn.get()) {
        // The collect button gets the shared interval plus 1.0, and it is made interactable again
        // before it is shown.
        hub->UIScalingEffect(collect->transform(), interval + 1.0f, false);
        collect->SetInteractable(true);
        collect->gameObject()->SetActive(true);
    }
    const GameData* data = GameData::Instance();
    // The advert button appears only if GameData exists and its IsShowADBtn flag is set; otherwise
    // it is switched off, even though its scale cycle was started above.
    if (engine::GameObject* triple = DoubleCoinsBtn.get()) triple->SetActive(data && data->IsShowADBtn);
}

void ResultRewardUI::OnKeyEscape() {
    UIManager* hub = UIManager::Instance();
    if (!hub || isKeyEscapeClicked || hub->rewardsSettled) return;
    // Before ShowButtonUI has shown the collect button, the key is ignored without using up the
    // one press allowed per showing.
    if (!race_end::PartShown(gameObject(), "ReturnMainBtn")) return;
    // Set before the hub is called, so a further press during the same showing stops at the check
    // above.
    isKeyEscapeClicked = true;
    hub->OnReturnMainBtn();
}

}  // namespace zandrove
