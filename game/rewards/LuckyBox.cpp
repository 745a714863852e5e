/*
 * Runs one opening of the box page from the closed gift to the screen that follows it. A tap
 * starts ShowSmoke, which adds this box's award to goldAward and diamondAward and brings in the
 * buttons that fit stg. A finished ad either returns to the closed gift with stg at 2 or doubles
 * both totals; nothing is credited until NoTHX, which Collect and the Back key also reach. NoTHX
 * sets paid, which stops later presses and ad results, and then CloseRoutine fades the page and
 * ClosePage picks the next screen. Since the page is reused, ResetPage must run before each new
 * opening.
 */
#include "game/rewards/LuckyBox.h"

#include <cmath>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

namespace {

using engine::Vector2;
using engine::Vector3;

// Fading works through an element's own canvas group. For an empty reference or an object without
// a group, SetAlpha and FadeIn do nothing.
engine::CanvasGroup* Group(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
}

using liveops::Show;

void SetAlpha(const engine::Ref<engine::GameObject>& go, float alpha) {
    if (engine::CanvasGroup* g = Group(go)) g->SetAlpha(alpha);
}

void FadeIn(const engine::Ref<engine::GameObject>& go, float seconds) {
    if (engine::CanvasGroup* g = Group(go)) engine::Tweens::Fade(g, 1.0f, seconds);
}

void SetAward(const engine::Ref<engine::GameObject>& display, int64_t amount) {
    if (!display) return;
    if (auto* text = display->GetComponentInChildren<engine::Text>(true))
        text->SetText(Util::ConvertLongToShowString(amount));
}

// An element of an amounts list at a uniform index; 0 (with a warning) for an empty list.
int Draw(const std::vector<int>& amounts, const char* what) {
    if (amounts.empty()) {
        engine::Debug::LogWarning(std::string("LuckyBox: no ") + what + " amounts; the box gives 0");
        return 0;
    }
    // Range excludes its upper bound, so the index stays inside the list. An amount that is listed
    // twice is twice as likely.
    return amounts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(amounts.size())))];
}

// The coin bonus as a factor, where 1 means no bonus, also when GameData is absent.
float CoinEffect() {
    const GameData* data = GameData::Instance();
    return data ? data->CurrentCoinEffect() : 1.0f;
}

using race_end::Record;

engine::GameObject* Button(engine::GameObject* root, const char* path, Vector2 at, const char* term,
                           void (LuckyBox::*press)()) {
    // The press looks up the page from the clicked object, because the template builds the page
    // anew for each instance and a pointer taken here would tie the button to one of them.
    engine::Button* button = PageBuilder::ButtonAt(root, path, at, Vector2(300, 100), [press](engine::GameObject* b) {
        if (auto* page = b->GetComponentInParent<LuckyBox>()) (page->*press)();
    });
    // Without this group the staged fade-in of ShowSmoke would skip the button, and Nothx could
    // not be held back on its own.
    button->gameObject()->AddComponent<engine::CanvasGroup>();
    PageBuilder::Label(button->gameObject(), "Label", term, Vector2(0, 0), Vector2(280, 60), 30);
    return button->gameObject();
}

}  // namespace

// Builds the element tree and stores each part that the page later shows, fades or fills in a
// field of the LuckyBox component. Paths with a slash place an element under one made earlier, so
// parents come first.
engine::Template LuckyBox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        root->AddComponent<engine::CanvasGroup>();
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        auto* page = root->AddComponent<LuckyBox>();
        page->TitleText = PageBuilder::Label(root, "TitleText", "luckyBox_title", Vector2(0, 460), Vector2(600, 90), 48)
                              ->gameObject();
        page->TitleText->AddComponent<engine::CanvasGroup>();
        page->text1 = PageBuilder::Label(root, "TitleText/text1", "luckyBox_first", Vector2(0, -70), Vector2(600, 50), 28)
                          ->gameObject();
        // Stands in the same place as text1, so only one of the two may be shown at a time;
        // ShowSmoke switches them by stg.
        page->text2 = PageBuilder::Label(root, "TitleText/text2", "luckyBox_second", Vector2(0, -70), Vector2(600, 50), 28)
                          ->gameObject();
        page->RewardPanel = PageBuilder::Element(root, "RewardPanel", Vector2(0, 200), Vector2(600, 200))->gameObject();
        page->RewardPanel->AddComponent<engine::CanvasGroup>();
        page->Gold = PageBuilder::ImageAt(root, "RewardPanel/Gold", Vector2(-150, 0), Vector2(120, 120))->gameObject();
        PageBuilder::TextAt(page->Gold.get(), "Text", Vector2(0, -90), Vector2(200, 60), 40);
        page->Diamond = PageBuilder::ImageAt(root, "RewardPanel/Diamond", Vector2(150, 0), Vector2(120, 120))->gameObject();
        PageBuilder::TextAt(page->Diamond.get(), "Text", Vector2(0, -90), Vector2(200, 60), 40);
        page->CoinAddition = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "RewardPanel/CoinAddition", Vector2(0, -160), Vector2(300, 50), 28));
        engine::GameObject* gift = PageBuilder::Stretch(root, "GiftPage")->gameObject();
        page->GiftPage = gift;
        PageBuilder::ButtonAt(gift, "box", Vector2(0, 0), Vector2(300, 300), [](engine::GameObject* b) {
            if (auto* self = b->GetComponentInParent<LuckyBox>()) self->TapScreen();
        });
        engine::GameObject* buttons = PageBuilder::Stretch(root, "ButtonPage")->gameObject();
        page->ButtonPage = buttons;
        page->AgainBtn = Button(buttons, "AgainBtn", Vector2(-170, -300), "luckyBox_again", &LuckyBox::SecondPage);
        page->DoubleBtn = Button(buttons, "DoubleBtn", Vector2(170, -300), "luckyBox_double", &LuckyBox::Double);
        page->CollectBtn = Button(buttons, "CollectBtn", Vector2(0, -430), "result_collect", &LuckyBox::Collect);
        page->Nothx = Button(buttons, "Nothx", Vector2(0, -540), "noThanks", &LuckyBox::NoTHX);
        // The puff is a template of its own, since each box opened creates one and destroys it a
        // second later. It takes no raycasts, so it cannot swallow a tap.
        page->smoke = engine::Template("LuckyBoxSmoke", [](engine::GameObject* puff) {
            PageBuilder::ImageAt(puff, "", Vector2(0, 0), Vector2(200, 200))->SetRaycastTarget(false);
        });
    });
}

void LuckyBox::Awake() {
    // The first page to wake stays the instance, and a later one does not replace it. OnDestroy
    // clears the reference only when it still points to the page being destroyed.
    if (!Instance.get()) Instance = engine::Ref<LuckyBox>(this);
}

void LuckyBox::Start() {
    // The page's first frame after its first showing resets it once more.
    if (!started_) {
        started_ = true;
        ResetPage();
    }
}

// Undoes the Back key registration made at the end of ShowSmoke. listening_ pairs the two, so a
// page hidden before it ever registered removes nothing.
void LuckyBox::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &LuckyBox::OnKeyEscapeClicked);
}

void LuckyBox::OnDestroy() {
    if (Instance.get().get() == this) Instance = nullptr;
}

void LuckyBox::PlayResultAnimation() {
    if (UIManager* hub = UIManager::Instance()) hub->PlayResultAnimation();
}

// Makes the page ready for another payout: totals, ad count and stage start over, and paid is
// lifted. Input has to be switched on again here because NoTHX turned it off. Calling this in the
// middle of an opening discards what has been won so far.
void LuckyBox::ResetPage() {
    goldAward = diamondAward = 0;
    SetAward(Gold, 0);
    SetAward(Diamond, 0);
    adCount = 0;
    stg = 1;
    paid = false;
    Show(GiftPage, true);
    Show(ButtonPage, false);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetInteractable(true);
        group->SetAlpha(0.0f);
        engine::Tweens::Fade(group, 1.0f, 0.5f);
    }
}

// ---------------------------------------------------------------- opening a box

void LuckyBox::TapScreen() {
    if (paid) return;
    Show(GiftPage, false);
    // The gift is hidden before the routine starts, so the box cannot be tapped a second time for
    // another award.
    StartCoroutine(ShowSmoke());
}

// Opens one box in timed steps: puff, award, then title, rewards and buttons one after another. It
// runs once per box, so a second box passes through it again with stg at 2 and the earlier totals
// kept.
engine::Routine LuckyBox::ShowSmoke() {
    auto* page = GetComponent<engine::CanvasGroup>();
    // Input stays off while the parts fade in, so no button can be pressed before it is visible.
    // It returns 0.8 seconds after the tap without ad buttons and 1.4 seconds after it with them.
    if (page) page->SetInteractable(false);
    if (engine::GameObject* puff = engine::Instantiate(smoke, transform())) {
        engine::Transform* box = GiftPage ? GiftPage->transform()->Find("box") : nullptr;
        if (box) puff->transform()->SetPosition(box->position());
        puff->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
        world().Destroy(puff, 1.0f);
    }
    // An effect of 1.2 shows as 120%. Rounding instead of truncating keeps a float product just
    // under a whole number from showing one percent too little.
    if (CoinAddition) CoinAddition->SetText(std::to_string(static_cast<int>(std::lround(CoinEffect() * 100.0f))) + "%");
    co_await engine::WaitForSeconds(0.4f);

    Show(ButtonPage, true);
    const GameData* data = GameData::Instance();
    const bool ads = data && data->IsShowADBtn;
    // The second box offers only collecting or doubling. AgainBtn goes away, so an opening has at
    // most two boxes.
    if (stg == 2) {
        Show(text2, true);
        Show(text1, false);
        Show(Nothx, false);
        Show(CollectBtn, true);
        Show(DoubleBtn, true);
        Show(AgainBtn, false);
        AwardByLookAD();
    } else {
        Show(text1, true);
        Show(text2, false);
        Show(Nothx, ads);
        if (CollectBtn && AgainBtn && DoubleBtn) {
            const Vector3 again = AgainBtn->transform()->localPosition();
            const Vector3 twin = DoubleBtn->transform()->localPosition();
            // With ads, CollectBtn takes AgainBtn's place, so that it pairs with DoubleBtn once
            // AgainBtn is hidden. Without ads it is the only button and goes midway between the
            // two: (-170, -300) and (170, -300) give (0, -300).
            CollectBtn->transform()->SetLocalPosition(ads ? again : (again + twin) * 0.5f);
        }
        Show(CollectBtn, !ads);
        Show(DoubleBtn, ads);
        Show(AgainBtn, ads);
        AwardNormal();
    }
    // Has to follow the award, because the reported amounts are read from the totals.
    Expose();
    // The parts were made active above, so they are set to transparent before the next wait;
    // otherwise they would show at full strength and then have nothing to fade.
    for (const engine::Ref<engine::GameObject>& part : {TitleText, RewardPanel, DoubleBtn, CollectBtn, AgainBtn, Nothx})
        SetAlpha(part, 0.0f);
    FadeIn(TitleText, 0.4f);
    co_await engine::WaitForSeconds(0.2f);
    FadeIn(RewardPanel, 0.4f);
    co_await engine::WaitForSeconds(0.2f);
    // Without ads only CollectBtn is left to bring in, so the routine ends here and does not
    // register for the Back key.
    if (!ads) {
        if (page) page->SetInteractable(true);
        FadeIn(CollectBtn, 0.4f);
        co_return;
    }
    FadeIn(DoubleBtn, 0.4f);
    co_await engine::WaitForSeconds(0.2f);
    FadeIn(CollectBtn, 0.4f);
    FadeIn(AgainBtn, 0.4f);
    co_await engine::WaitForSeconds(0.4f);
    if (page) page->SetInteractable(true);
    // The page accepts input now, but Nothx stays off for another 0.8 seconds until its own fade
    // begins, about 2.2 seconds after the tap.
    if (engine::CanvasGroup* no = Group(Nothx)) no->SetInteractable(false);
    co_await engine::WaitForSeconds(0.8f);
    FadeIn(Nothx, 0.4f);
    if (engine::CanvasGroup* no = Group(Nothx)) no->SetInteractable(true);
    // The second box reaches this point with the listener already in place; the flag keeps one
    // press from being delivered twice.
    if (!listening_)
        if (EventManager* events = EventManager::Instance.get().get()) {
            events->KeyEscapeClicked.AddListener(this, &LuckyBox::OnKeyEscapeClicked);
            listening_ = true;
        }
    isKeyEscapeClicked = false;
}

// Chooses the first box's award by luckyboxTaken, which is only read here and set by NoTHX. The
// amount is added to the totals. If GameData or GameConfig is absent nothing is added, and the
// texts keep the zeros from ResetPage.
void LuckyBox::AwardNormal() {
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config) return;
    if (data->luckyboxTaken <= 0) {
        Show(Diamond, true);
        Show(Gold, false);
        diamondAward += config->地图宝箱首次钻石奖励;
    } else {
        Show(Diamond, false);
        Show(Gold, true);
        goldAward += Draw(config->地图宝箱随机金币奖励, "coin");
    }
    ShowAwards();
}

// Adds diamonds on top of the first box: 20 diamonds and then 10 make 30, while 100 coins and then
// 10 diamonds leave both amounts showing. Gold is not touched, so it stays as the first box left
// it.
void LuckyBox::AwardByLookAD() {
    const GameConfig* config = GameConfig::instance.get().get();
    Show(Diamond, true);
    if (config) diamondAward += Draw(config->地图宝箱随机钻石奖励, "diamond");
    ShowAwards();
}

// goldAward stays the amount before the bonus, and the bonus enters only here, truncated: 25 at an
// effect of 1.5 shows as 37. Storing this result back into goldAward would apply the bonus again
// at the next showing.
int LuckyBox::ShownGold() const { return static_cast<int>(CoinEffect() * static_cast<float>(goldAward)); }

void LuckyBox::ShowAwards() {
    SetAward(Gold, ShownGold());
    SetAward(Diamond, diamondAward);
}

void LuckyBox::Expose() {
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    // The amounts reported are those the doubling offer promises, hence twice the current totals.
    const std::string g = std::to_string(ShownGold() * 2);
    const std::string d = std::to_string(diamondAward * 2);
    const GameData* data = GameData::Instance();
    if (stg == 1) {
        if (sdk) {
            sdk->AdButtonExpose("结算幸运宝箱弹窗1", "幸运宝箱领取钻石", "道具", "宝箱", "1");
            // The first box holds a single currency, so a positive diamond total is enough to tell
            // which one to report.
            const bool diamonds = diamondAward > 0;
            sdk->AdButtonExpose("结算幸运宝箱弹窗1", "双倍领取赛道宝箱", "货币", diamonds ? "钻石" : "金币", diamonds ? d : g);
        }
        if (data && data->luckyboxTaken <= 0) FEventSDK::LogADExposeEvent("moreLuckyBox");
        FEventSDK::LogADExposeEvent("doubleLuckyBoxReward");
        return;
    }
    if (sdk) {
        if (goldAward > 0 && diamondAward > 0)
            sdk->AdButtonExpose("结算幸运宝箱弹窗2", "双倍领取赛道宝箱", "货币", "金币_钻石", g + "_" + d);
        else if (goldAward > 0)
            sdk->AdButtonExpose("结算幸运宝箱弹窗2", "双倍领取赛道宝箱", "货币", "金币", g);
        else
            sdk->AdButtonExpose("结算幸运宝箱弹窗2", "双倍领取赛道宝箱", "货币", "钻石", d);
    }
    FEventSDK::LogADExposeEvent("moreLuckyBox");
    FEventSDK::LogADExposeEvent("doubleLuckyBoxReward");
}

// ---------------------------------------------------------------- the ad offers

void LuckyBox::SecondPage() {
    // The same check is repeated in the callback, since the payout can happen between the press
    // and the ad's result. The callback holds a Ref and tests it before touching the page.
    if (paid) return;
    FEventSDK::LogADEvent("moreLuckyBox");
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("结算幸运宝箱弹窗1", "幸运宝箱领取钻石", "道具", "宝箱", "1");
    engine::Ref<LuckyBox> self(this);
    SDKTool::rewardVideo("moreLuckyBox", [self](bool ok) {
        LuckyBox* page = self.get();
        if (!page || page->paid) {
            engine::Debug::Log("LuckyBox: a moreLuckyBox result came after the payout; nothing opens");
            return;
        }
        page->OnSecondBox(ok);
    });
}

// An unsuccessful ad changes nothing, and the offers stay open. A successful one brings back the
// closed gift; the award itself waits for the next tap, which ShowSmoke handles as the second box.
void LuckyBox::OnSecondBox(bool ok) {
    if (!ok) return;
    ++adCount;
    stg = 2;
    Show(GiftPage, true);
    Show(ButtonPage, false);
    FEventSDK::LogADCompletedEvent("moreLuckyBox");
}

void LuckyBox::Double() {
    if (paid) return;
    FEventSDK::LogADEvent("doubleLuckyBoxReward");
    const std::string g = std::to_string(ShownGold() * 2);
    const std::string d = std::to_string(diamondAward * 2);
    // The scene name must follow stg in the same way as in Expose, so that a click is reported
    // under the scene that announced the button.
    const char* scene = stg == 1 ? "结算幸运宝箱弹窗1" : "结算幸运宝箱弹窗2";
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) {
        if (goldAward > 0 && diamondAward > 0)
            sdk->AdButtonClick(scene, "双倍领取赛道宝箱", "货币", "金币_钻石", g + "_" + d);
        else if (goldAward > 0)
            sdk->AdButtonClick(scene, "双倍领取赛道宝箱", "货币", "金币", g);
        else
            sdk->AdButtonClick(scene, "双倍领取赛道宝箱", "货币", "钻石", d);
    }
    engine::Ref<LuckyBox> self(this);
    SDKTool::rewardVideo("doubleLuckyBoxReward", [self](bool ok) {
        LuckyBox* page = self.get();
        if (!page || page->paid) {
            engine::Debug::Log("LuckyBox: a doubleLuckyBoxReward result came after the payout; nothing doubles");
            return;
        }
        page->OnDouble(ok);
    });
}

// Doubles everything won so far and withdraws the other offers, leaving only CollectBtn, so
// doubling happens once. For example, 100 coins and 5 diamonds from two boxes become 200 and 10,
// with adCount at 2.
void LuckyBox::OnDouble(bool ok) {
    if (!ok) return;
    ++adCount;
    Show(Nothx, false);
    Show(DoubleBtn, false);
    Show(AgainBtn, false);
    Show(CollectBtn, true);
    // Set directly, so the button is visible at once whatever its earlier fade left behind.
    SetAlpha(CollectBtn, 1.0f);
    goldAward *= 2;
    diamondAward *= 2;
    ShowAwards();
    FEventSDK::LogADCompletedEvent("doubleLuckyBoxReward");
}

// ---------------------------------------------------------------- the payout

void LuckyBox::OnKeyEscapeClicked() {
    // Lets a single Back press through. ShowSmoke clears the flag when its last step is done, and
    // NoTHX sets it for every way of paying out.
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    NoTHX();
}

// The one place where winnings are credited, used by Collect, Nothx and Back alike. paid is set
// before anything else, so a second call returns at once.
void LuckyBox::NoTHX() {
    if (paid) return;
    paid = true;
    isKeyEscapeClicked = true;
    FEventSDK::LogEvent("luckyBoxNoTHX", "page", stg);
    UIManager* hub = UIManager::Instance();
    GameData* data = GameData::Instance();
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    // Any finished ad makes the whole payout count as paid by ads, with the number of ads as its
    // value: "free" and "0", or "ad" and "2" after a second box and a doubling.
    const std::string payType = adCount == 0 ? "free" : "ad";
    const std::string payValue = adCount == 0 ? "0" : std::to_string(adCount);
    int credited = 0;
    if (hub && diamondAward != 0) {
        if (Diamond) hub->CreateDiamondEffect(Diamond->transform());
        hub->UpdateDiamondUI(diamondAward);
        FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", diamondAward},
                                                           {"currency_type", std::string("diamond")},
                                                           {"currency_reason", std::string("赛道宝箱钻石收入")}});
        if (sdk) sdk->currencyObtainEvent("赛道宝箱弹窗", "开启宝箱", payType, payValue, "diamond", std::to_string(diamondAward));
    }
    if (hub && goldAward != 0) {
        if (Gold) hub->CreateCoinEffect(Gold->transform(), nullptr);
        hub->UpdateCoinsUI(goldAward, true);
        // The logs and the race record use the amount the hub reports after the update, not
        // goldAward. It must therefore be read after UpdateCoinsUI, and it stays 0 if no gold was
        // paid.
        credited = hub->addCoinsCount;
        FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", credited},
                                                           {"currency_type", std::string("conis")},
                                                           {"currency_reason", std::string("赛道宝箱金币收入")}});
        if (sdk) sdk->currencyObtainEvent("赛道宝箱弹窗", "开启宝箱", payType, payValue, "coins", std::to_string(credited));
    }
    if (CompetitionRecord* record = Record()) {
        // Adds to the race's totals instead of replacing them. Two ads add 2 to video_cnt and
        // append one entry ending in "=2_" to video_name.
        record->diamond += diamondAward;
        record->coins += credited;
        if (adCount > 0) {
            record->video_cnt += adCount;
            record->video_name += "幸运宝箱=" + std::to_string(adCount) + "_";
        }
    }
    // The first box's diamonds are paid now: the flag goes with them, stored in the same step.
    if (data) {
        // Only a payout that contains diamonds uses up the first-box award. The save comes after
        // the hub updates and runs for coin payouts too.
        if (diamondAward > 0 && data->luckyboxTaken <= 0) data->luckyboxTaken = 1;
        data->SaveData();
    }
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetInteractable(false);
    StartCoroutine(CloseRoutine());
}

// Holds the page for 0.6 seconds after the payout, fades it for 0.5, and hides it once the fade is
// over, 1.1 seconds in all.
engine::Routine LuckyBox::CloseRoutine() {
    co_await engine::WaitForSeconds(0.6f);
    if (auto* group = GetComponent<engine::CanvasGroup>()) engine::Tweens::Fade(group, 0.0f, 0.5f);
    co_await engine::WaitForSeconds(0.5f);
    ClosePage();
}

void LuckyBox::ClosePage() {
    if (UIManager* hub = UIManager::Instance()) hub->IsShowLuckyBox = false;
    const CompetitionRecord* record = Record();
    const LevelManager* track = LevelManager::instance.get().get();
    // The race's own record knows its level; the track's reading follows the player's current
    // level, which a podium has already moved on (to a reward level after level 3).
    const bool rewardLevel = record ? record->levelType == LevelType::reward : track && track->isRewardLevel();
    gameObject()->SetActive(false);
    // A reward level goes to its own end page and returns, so neither the triple-reward exposure
    // nor the hub's result animation runs for it.
    if (rewardLevel) {
        if (GameManager* session = GameManager::instance.get().get()) session->showRewardLevelEnd();
        return;
    }
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    // The coin bonus is applied and truncated before the tripling: 101 coins at 1.25 give 126 and
    // are reported as 378.
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonExpose("结算奖励页面", "普通比赛三倍奖励", "货币", "金币",
                            std::to_string(static_cast<int>(hub->coinsAdditions * CoinEffect()) * 3));
    hub->ShowResultUIAnima();
}

}  // namespace zandrove
