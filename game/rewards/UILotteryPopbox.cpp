/*
 * Runs the spin wheel from the popup's opening to its closing. OnEnable asks LotterySystem for a
 * wheel and builds its arcs, and OnPopBoxOpened scales it in and then offers the ad draw. A paid
 * ad leads through OnAdSpin and StartSpin, where the prize is drawn first, to SpinAnimation, which
 * only turns the wheel to that result and ends in ShowReward. OnGet credits the prize and either
 * offers the next draw or, for the skin, closes. Which button is active serves as the state:
 * handlers test it to refuse a repeated tap or outcome, while closing_ ends everything.
 */
#include "game/rewards/UILotteryPopbox.h"

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/race/CompetitionRecord.h"
#include "game/race/GameManager.h"
#include "game/rewards/LotterySystem.h"
#include "game/rewards/UISpinArc.h"
#include "game/rewards/UISpinReward.h"
#include "game/screens/hub/InputLock.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

namespace {

using engine::Vector2;
using engine::Vector3;

// These names must match the button paths in Template(), because the buttons are looked up by path
// through Part. A name that is not found is skipped without an error, so a renamed button would no
// longer be hidden or shown with the rest.
constexpr const char* kButtons[] = {"getBtn", "freeDrawBtn", "adDrawBtn", "nothanksBtn"};

// Null when no LotterySystem exists; the callers test for it before use.
LotterySystem* Lottery() { return LotterySystem::Instance.get().get(); }

// Every value other than super counts as the normal wheel here, so callers that must tell an
// unknown type apart compare against both values themselves.
bool IsSuper(int type) { return type == static_cast<int>(EnumSpinType::super); }

// Gives null rather than failing when the path does not exist under root.
engine::GameObject* Part(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// The builder works on the template's root, and the tree it lays out matters to the spin: "arcs"
// sits inside "spin", so turning "spin" carries every arc along, while the pointers and "spinBase"
// are its siblings and stay still. The reward card, made under "spinBase", is therefore upright at
// whatever angle the wheel stops.
engine::Template UILotteryPopbox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        auto* page = root->AddComponent<UILotteryPopbox>();
        // Raycasts are off for these pictures so that wheel art cannot take a tap; only the
        // blocker and the buttons are meant to.
        auto go = [root](const char* path, Vector2 at, Vector2 size) {
            engine::Image* image = PageBuilder::ImageAt(root, path, at, size);
            image->SetRaycastTarget(false);
            return engine::Ref<engine::GameObject>(image->gameObject());
        };
        page->allSpin = engine::Ref<engine::GameObject>(
            PageBuilder::Element(root, "allSpin", Vector2(0, 120), Vector2(640, 640))->gameObject());
        page->super = go("allSpin/super", Vector2(0, 0), Vector2(640, 640));
        page->normal = go("allSpin/normal", Vector2(0, 0), Vector2(640, 640));
        page->spin = engine::Ref<engine::GameObject>(
            PageBuilder::Element(root, "allSpin/spin", Vector2(0, 0), Vector2(580, 580))->gameObject());
        page->arcs = engine::Ref<engine::GameObject>(
            PageBuilder::Element(root, "allSpin/spin/arcs", Vector2(0, 0), Vector2(580, 580))->gameObject());
        page->superPoint = go("allSpin/superPoint", Vector2(0, 320), Vector2(80, 110));
        page->normalPoint = go("allSpin/normalPoint", Vector2(0, 320), Vector2(80, 110));
        page->starEffect = go("allSpin/starEffect", Vector2(0, 0), Vector2(700, 700));
        page->spinBase = engine::Ref<engine::GameObject>(
            PageBuilder::Element(root, "allSpin/spinBase", Vector2(0, 0), Vector2(460, 520))->gameObject());
        // The click handler looks up its page from the clicked button at the time of the tap
        // instead of capturing a page pointer, so each instance made from the template calls its
        // own popup.
        auto button = [root](const char* path, Vector2 at, const char* term, void (UILotteryPopbox::*op)()) {
            engine::GameObject* b = PageBuilder::ButtonAt(root, path, at, Vector2(320, 110), [op](engine::GameObject* o) {
                if (auto* self = o->GetComponentInParent<UILotteryPopbox>()) (self->*op)();
            })->gameObject();
            PageBuilder::Label(b, "Text", term, Vector2(0, 0), Vector2(300, 70), 32);
            return engine::Ref<engine::GameObject>(b);
        };
        // The ad, free and get buttons share one spot, (0, -360), so at most one of them may be
        // active at a time. The show methods keep to this by walking kButtons and activating a
        // single match.
        page->adDrawBtn = button("adDrawBtn", Vector2(0, -360), "lottery_adDraw", &UILotteryPopbox::OnADDraw);
        page->freeDrawBtn = button("freeDrawBtn", Vector2(0, -360), "lottery_freeDraw", &UILotteryPopbox::OnFreeDraw);
        page->getBtn = button("getBtn", Vector2(0, -360), "lottery_get", &UILotteryPopbox::OnGet);
        page->nothanksBtn = button("nothanksBtn", Vector2(0, -500), "lottery_noThanks", &UILotteryPopbox::OnNothank);
        page->arcPrefab = UISpinArc::Template();
        page->rewardPrefab = UISpinReward::Template();
        page->yellowArc = engine::Resources::Load<engine::Sprite>("SpinArc/arc_yellow");
        page->orangeArc = engine::Resources::Load<engine::Sprite>("SpinArc/arc_orange");
        page->redArc = engine::Resources::Load<engine::Sprite>("SpinArc/arc_red");
    });
}

// ---------------------------------------------------------------- opening

void UILotteryPopbox::OnEnable() {
    getRewardByAdCount = 0;
    LotterySystem* lottery = Lottery();
    // StartSpin must come before anything reads curSpin or spinArcList, since it sets up the wheel
    // that the rest of this method shows.
    if (!lottery || !lottery->StartSpin()) {
        // No wheel to show: leave at once, so the page waiting for this popup goes on.
        engine::Debug::LogError("UILotteryPopbox: no wheel for this race; the popup closes");
        // Set before the popup goes, so that the handlers testing closing_ do nothing from here
        // on. The base's OnEnable is skipped on this path.
        closing_ = true;
        DestroySelfDirect();
        return;
    }
    UIPopBoxBase::OnEnable();
    // The type has to be known before BuildArcs, because MakeArc picks the skin arc's colour from
    // it.
    type = static_cast<int>(lottery->curSpin.type);
    // An unknown type leaves both faces and pointers as the template set them.
    if (type == static_cast<int>(EnumSpinType::super) || type == static_cast<int>(EnumSpinType::normal)) {
        for (const auto& part : {super, superPoint})
            if (part) part->SetActive(IsSuper(type));
        for (const auto& part : {normal, normalPoint})
            if (part) part->SetActive(!IsSuper(type));
    }
    BuildArcs();
    if (starEffect) starEffect->SetActive(false);
    isKeyEscapeClicked = false;
    HideBtn();
    // Starts at zero size because OnPopBoxOpened scales the wheel up to 1; until that tween
    // completes no button is shown.
    if (allSpin) allSpin->transform()->SetLocalScale(Vector3::zero());
}

// Arc i is placed at -60 * i degrees: arc 0 at 0, arc 1 at -60, arc 5 at -300. StartSpin's target
// angle relies on this layout. A null from MakeArc still takes its place in the list, so list
// positions always equal LotterySystem's arc indices.
void UILotteryPopbox::BuildArcs() {
    for (const engine::Ref<UISpinArc>& made : uISpinArcsList)
        if (made) world().Destroy(made->gameObject());
    uISpinArcsList.clear();
    for (int i = 0; i < LotterySystem::kArcs; ++i)
        uISpinArcsList.emplace_back(MakeArc(i, -static_cast<float>(kArcDegrees * i)));
}

// An arc shows its item only while the record has a config and has not been drawn; otherwise it
// shows the current skin. That is how a collected prize becomes a skin arc: OnGet marks the record
// as drawn and calls this again for the same index. Returns null when the lottery, the game data
// or the arcs parent is missing.
UISpinArc* UILotteryPopbox::MakeArc(int index, float rotationZ) {
    LotterySystem* lottery = Lottery();
    GameData* data = GameData::Instance();
    if (!lottery || !data || !arcs) return nullptr;
    engine::GameObject* made = engine::Instantiate(arcPrefab, arcs->transform());
    made->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, rotationZ));
    auto* arc = made->GetComponent<UISpinArc>();
    const LotteryReward& record = lottery->spinArcList[static_cast<size_t>(index)];
    if (record.hasConfig && !record.isDrawed) {
        const int colour = static_cast<int>(record.config.itemColor);
        // Colours 1, 2 and 3 pick yellow, orange and red; any other value passes a null background
        // to ShowItem.
        const engine::SpritePtr bg = colour == 1 ? yellowArc : colour == 2 ? orangeArc : colour == 3 ? redArc : nullptr;
        arc->ShowItem(record.config, data->GetSpinItemIconById(record.config.itemID), bg);
    } else {
        arc->ShowSkin(data->GetBikeRiderIconById(lottery->curSkin.itemID), IsSuper(type) ? orangeArc : yellowArc);
    }
    return arc;
}

void UILotteryPopbox::OnPopBoxOpened() {
    UIPopBoxBase::OnPopBoxOpened();
    // The callback holds a Ref and tests it, because the popup may be destroyed before the scale
    // tween completes.
    engine::Ref<UILotteryPopbox> self(this);
    if (engine::GameObject* group = allSpin.get())
        engine::Tweens::Scale(group->transform(), 1.0f, spinOutTime)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self] {
                if (self) self->ShowADDrawBtn();
            });
    if (UIManager* hub = UIManager::Instance()) hub->PlaySound(hub->soundOfLotteryCarnival);
}

void UILotteryPopbox::OnDisable() {
    UIPopBoxBase::OnDisable();
    // The ads watched in this opening are added to the race record once, on the way out: two
    // completed spins append "转盘=2_" and raise video_cnt by 2. Zeroing the counter afterwards
    // keeps a second disable from counting them again.
    if (getRewardByAdCount > 0) {
        const GameManager* session = GameManager::instance.get().get();
        if (CompetitionRecord* record = session ? session->CompeRecord.get() : nullptr) {
            record->video_name += "转盘=" + std::to_string(getRewardByAdCount) + "_";
            record->video_cnt += getRewardByAdCount;
        }
        getRewardByAdCount = 0;
    }
    // Without this the event would keep a listener on a popup that is no longer enabled.
    StopListening();
}

// ---------------------------------------------------------------- buttons and the Back key

void UILotteryPopbox::HideBtn() {
    for (const char* name : kButtons)
        if (engine::GameObject* b = Part(gameObject(), name)) b->SetActive(false);
    // A pending ShowNoThanks would otherwise bring the button back, and the Back key with it, in
    // the middle of a spin or after closing.
    CancelInvoke("ShowNoThanks");
    StopListening();
}

// Both ShowNoThanks and ShowReward call this, so the flag keeps the handler from being added
// twice. It is set only once an EventManager was found, which lets a later call try again.
void UILotteryPopbox::Listen() {
    if (listening_) return;
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->KeyEscapeClicked.AddListener(this, &UILotteryPopbox::OnKeyEscapeClicked);
        listening_ = true;
    }
}

// The flag is cleared even when the EventManager is already gone, as can happen at shutdown; there
// is then nothing to unregister from.
void UILotteryPopbox::StopListening() {
    if (!listening_) return;
    listening_ = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UILotteryPopbox::OnKeyEscapeClicked);
}

// Showing and tapping the ad button report the same arguments, so the two events can be matched.
// ShowADDrawBtn sends the first for each offer, OnADDraw the second for each tap.
void UILotteryPopbox::Expose(bool click) const {
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    if (!sdk) return;
    const char* wheel = IsSuper(type) ? "超级转盘" : "幸运轮盘";
    if (click)
        sdk->AdButtonClick("结算结束界面", wheel, "随机奖励", "随机奖励", "1");
    else
        sdk->AdButtonExpose("结算结束界面", wheel, "随机奖励", "随机奖励", "1");
}

void UILotteryPopbox::ShowADDrawBtn() {
    FEventSDK::LogADExposeEvent("lotteryDraw");
    Expose(false);
    for (const char* name : kButtons)
        if (engine::GameObject* b = Part(gameObject(), name)) b->SetActive(b == adDrawBtn.get());
    // The label is faded out while its button is still inactive, so that ShowNoThanks can fade it
    // in from nothing.
    if (engine::GameObject* b = nothanksBtn.get())
        if (auto* text = Part(b, "Text") ? Part(b, "Text")->GetComponent<engine::Text>() : nullptr)
            engine::Tweens::Fade(text, 0.0f, 0.1f);
    // Cancelling first restarts the delay, so an earlier pending call cannot show the button too
    // soon. Invoke finds the method by name, so it must stay listed in ZANDROVE_METHODS in the
    // header.
    CancelInvoke("ShowNoThanks");
    Invoke("ShowNoThanks", showNoThanksDelayTime);
}

void UILotteryPopbox::ShowNoThanks() {
    engine::GameObject* b = nothanksBtn.get();
    if (!b) return;
    b->SetActive(true);
    if (auto* text = Part(b, "Text") ? Part(b, "Text")->GetComponent<engine::Text>() : nullptr)
        engine::Tweens::Fade(text, 1.0f, NoThanksFadeOutTime);
    Listen();
}

void UILotteryPopbox::ShowFreeDrawBtn() {
    for (const char* name : kButtons)
        if (engine::GameObject* b = Part(gameObject(), name)) b->SetActive(b == freeDrawBtn.get());
}

// Back acts for the button on show, declining before collecting. It never starts a draw, so an ad
// cannot be opened with it.
void UILotteryPopbox::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    if (nothanksBtn && nothanksBtn->activeSelf())
        OnNothank();
    else if (getBtn && getBtn->activeSelf())
        OnGet();
}

// closing_ is set before the event goes out, so a listener that calls back in, or an ad ending
// later, finds the popup already closing. The popup does not destroy itself here; it announces its
// kind through UIClosePopBox.
void UILotteryPopbox::Close() {
    if (closing_) return;
    closing_ = true;
    HideBtn();
    if (EventManager* events = EventManager::Instance.get().get()) events->UIClosePopBox.Invoke(selfPopBoxType);
}

void UILotteryPopbox::OnNothank() {
    if (closing_) return;
    FEventSDK::LogClickEvent(std::string("lotteryNoThanks") + LotterySystem::SpinTypeName(static_cast<EnumSpinType>(type)));
    Close();
}

void UILotteryPopbox::HideTitle() {
    if (UIManager* hub = UIManager::Instance()) hub->HideTitle();
}

// ---------------------------------------------------------------- spins

void UILotteryPopbox::OnADDraw() {
    if (closing_) return;
    const std::string adType = std::string("lotteryDraw") + LotterySystem::SpinTypeName(static_cast<EnumSpinType>(type));
    const LotterySystem* lottery = Lottery();
    FEventSDK::LogADEvent(adType, std::to_string(lottery ? lottery->watchADTimes : 0));
    Expose(true);
    // The ad may outlast the popup, so the callback holds a Ref and checks it together with
    // closing_. A failed ad changes nothing: the draw button is still there and can be tapped
    // again.
    engine::Ref<UILotteryPopbox> self(this);
    SDKTool::rewardVideo("spin", [self](bool ok) {
        UILotteryPopbox* page = self.get();
        if (!page || page->closing_) {
            engine::Debug::Log("UILotteryPopbox: a spin ad ended after the wheel closed; nothing spins");
            return;
        }
        if (ok) page->OnAdSpin();
    });
}

void UILotteryPopbox::OnAdSpin() {
    // A second outcome while the wheel already turns (the button is hidden by then) spins nothing.
    if (!adDrawBtn || !adDrawBtn->activeSelf()) return;
    // Counted only for an ad that really starts a spin; OnDisable passes the total to the race
    // record.
    getRewardByAdCount += 1;
    const LotterySystem* lottery = Lottery();
    FEventSDK::LogADCompletedEvent(std::string("lotteryDraw") + LotterySystem::SpinTypeName(static_cast<EnumSpinType>(type)),
                                   std::to_string(lottery ? lottery->watchADTimes : 0));
    StartSpin(true);
}

void UILotteryPopbox::OnFreeDraw() {
    if (closing_) return;
    FEventSDK::LogClickEvent(std::string("lotteryFreeDraw") + LotterySystem::SpinTypeName(static_cast<EnumSpinType>(type)));
    StartSpin(false);
}

// Hiding the buttons comes first, since an inactive ad button is what makes OnAdSpin refuse a
// second outcome. The prize is fixed by Draw before the wheel moves. As arc i sits at -60 * i, the
// wheel must stand at +60 * i to bring it under the pointer: index 2 gives 120. The coroutine is
// started by name and needs its entry in ZANDROVE_METHODS.
void UILotteryPopbox::StartSpin(bool isWatechAD) {
    LotterySystem* lottery = Lottery();
    if (!lottery) return;
    HideBtn();
    targetIndex = lottery->Draw(isWatechAD);
    targetAngel = static_cast<float>(kArcDegrees * targetIndex);
    StartCoroutine("SpinAnimation");
}

// Positive degrees lower z. The counter clicks once per 60 degrees turned and carries the rest
// over: at 50, a turn of 18 gives 68, one click, and 8 left. A single call plays at most one
// click.
void UILotteryPopbox::Turn(float degrees) {
    if (engine::GameObject* wheel = spin.get()) {
        const Vector3 e = wheel->transform()->localEulerAngles();
        wheel->transform()->SetLocalEulerAngles(Vector3(e.x, e.y, e.z - degrees));
    }
    clickCounter_ += degrees;
    if (clickCounter_ >= kArcDegrees) {
        clickCounter_ -= kArcDegrees;
        if (UIManager* hub = UIManager::Instance()) hub->PlaySound(hub->soundOfLotterySpinClick);
    }
}

engine::Routine UILotteryPopbox::SpinAnimation() {
    // Held from the first turn until the prize shows, or until the popup goes mid-spin.
    ScopedInputLock held;
    // Starting half an arc ahead puts the first click after 30 degrees, where the edge between two
    // arcs passes the pointer if an arc was centred under it.
    clickCounter_ = 30.0f;
    const float full = maxRotateSpeedPerSecond;
    float t = 0.0f;
    // Speed grows in line with t, from 0 to full over inTime; with the header's 1 s and 1080
    // degrees per second the wheel covers about 540 degrees.
    while (t < inTime) {
        const float dt = engine::Time::deltaTime();
        t += dt;
        Turn(full * t * dt);
        co_await engine::NextFrame();
    }
    t = 0.0f;
    if (starEffect) starEffect->SetActive(true);
    while (t < RotateTime) {
        const float dt = engine::Time::deltaTime();
        t += dt;
        Turn(full * dt);
        co_await engine::NextFrame();
    }
    // Frame times leave the wheel at an arbitrary angle, so the distance to the target is measured
    // here. With z 100, target 120 and an offset of 10, remaining is 100 + 720 - 130 = 690, and
    // the wheel ends at -590, the same as 130: arc 2 stands 10 degrees off the pointer. The 720
    // keeps the distance positive, as z stays above -360 and the target with its offset reaches
    // 320 at most. The offset must stay under 30, or the pointer would show a neighbouring arc.
    const float z = spin ? std::fmod(spin->transform()->localEulerAngles().z, 360.0f) : 0.0f;
    float remaining = z + 720.0f - (targetAngel + static_cast<float>(engine::Random::Range(-20, 20)));
    while (remaining > 0.0f) {
        // The last step is cut to what remains, so the wheel does not overshoot the angle just
        // worked out.
        const float step = std::fmin(remaining, full * engine::Time::deltaTime());
        Turn(step);
        remaining -= step;
        co_await engine::NextFrame();
    }
    if (starEffect) starEffect->SetActive(false);
    // Slows down over exactly two turns, which leaves the landing angle unchanged. The scale falls
    // with the distance turned: 1 at the start, 0.505 at 360 degrees, towards 0.01 at the end.
    // That floor is needed, because a speed falling to zero with the distance left would only
    // creep towards 720.
    float turned = 0.0f;
    while (turned < 720.0f) {
        const float scale = minRotateSpeedOutScale + (1.0f - turned / 720.0f) * (1.0f - minRotateSpeedOutScale);
        const float step = std::fmin(engine::Time::deltaTime() * full * scale, 720.0f - turned);
        turned += step;
        Turn(step);
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(spinStopTime);
    ShowReward();
}

// ---------------------------------------------------------------- the prize

void UILotteryPopbox::ShowReward() {
    LotterySystem* lottery = Lottery();
    UISpinArc* arc = targetIndex >= 0 && targetIndex < static_cast<int>(uISpinArcsList.size())
                         ? uISpinArcsList[static_cast<size_t>(targetIndex)].get()
                         : nullptr;
    if (!lottery || !arc || !spinBase) return;
    if (UIManager* hub = UIManager::Instance()) hub->PlaySound(hub->soundOfLotteryRewardGet);
    if (arcs) arcs->SetActive(false);
    engine::GameObject* card = engine::Instantiate(rewardPrefab, spinBase->transform());
    reward = engine::Ref<UISpinReward>(card->GetComponent<UISpinReward>());
    // The amount label is hidden because the icon is about to leave this arc for the card.
    if (arc->amount) arc->amount->gameObject()->SetActive(false);
    const LotteryReward& prize = lottery->GetCurrentLotteryReward(targetIndex);
    const bool isItem = prize.hasConfig;
    engine::Transform* icon = isItem ? (arc->item ? arc->item->transform() : nullptr)
                                     : (arc->skin ? arc->skin->transform() : nullptr);
    engine::Ref<UISpinReward> filled = reward;
    if (icon) {
        // The arc's own icon is reused instead of a copy. Moving it to the card takes it out of
        // "arcs", which was just hidden, so it stays visible. The arc is left without its icon,
        // which is why OnGet rebuilds it.
        icon->SetParent(card->transform(), true);
        // The card's own animation waits until the icon has arrived, and is skipped if the card
        // has been destroyed by then.
        engine::Tweens::LocalMove(icon, Vector3::zero(), 0.5f).OnComplete([filled, isItem] {
            if (!filled) return;
            isItem ? filled->DelayItemAnimation() : filled->DelaySkinAnimation();
        });
        engine::Tweens::LocalRotate(icon, Vector3::zero(), 0.5f);
        engine::Tweens::Scale(icon, Vector3(rewardIconScale, rewardIconScale, 1.0f), 0.5f);
    }
    isItem ? reward->SetItem(prize.config) : reward->SetSkin(prize.item);
    for (const char* name : kButtons)
        if (engine::GameObject* b = Part(gameObject(), name)) b->SetActive(b == getBtn.get());
    Listen();
}

void UILotteryPopbox::OnGet() {
    LotterySystem* lottery = Lottery();
    GameData* data = GameData::Instance();
    // The active get button is what allows one collection per prize: both ways out of this method
    // hide it, so a second tap or Back press credits nothing.
    if (closing_ || !lottery || !data || !getBtn || !getBtn->activeSelf()) return;
    const char* wheel = LotterySystem::SpinTypeName(static_cast<EnumSpinType>(type));
    FEventSDK::LogClickEvent(std::string("lotteryGet") + wheel);
    // Copied before SetIsDrawed changes the lottery's state, so everything below works from the
    // prize as it was won.
    const LotteryReward prize = lottery->GetCurrentLotteryReward(targetIndex);
    lottery->SetIsDrawed(targetIndex);
    ItemManager* items = ItemManager::instance.get().get();
    // A prize without a config is the skin. It is added and put on, saved, and ends the popup,
    // with no further draw offered.
    if (!prize.hasConfig) {
        FEventSDK::LogEvent("lotteryGetSkin", EventProperties{{"skinID", prize.item.itemID}, {"lotteryType", type}});
        if (items) items->addSkinAndUse(prize.item.itemID, true);
        data->IsSaveData = true;
        data->SaveData();
        Close();
        return;
    }
    const SpinConfigEntity& config = prize.config;
    // The gold or diamond update starts from the reward card, or from the popup itself when there
    // is no card.
    engine::Transform* from = reward ? reward->transform() : transform();
    if (config.itemID == ItemManager::gold_id || config.itemID == ItemManager::diamond_id) {
        UIManager* hub = UIManager::Instance();
        const bool known = type == static_cast<int>(EnumSpinType::super) || type == static_cast<int>(EnumSpinType::normal);
        const char* reason = IsSuper(type) ? "超级转盘" : "幸运转盘";
        if (hub && known) {
            if (config.itemID == ItemManager::gold_id)
                hub->VelkorUpdateGoldUI(from, config.itemCount, "结算界面", reason, "ad");
            else
                hub->VelkorUpdateDiamondUI(from, config.itemCount, "结算界面", reason, "ad");
        }
        Invoke("HideTitle", hideTitleDelayTime);
    } else {
        FEventSDK::LogEvent("lotteryGetItem", EventProperties{{"itemID", config.itemID},
                                                              {"itemAmount", config.itemCount},
                                                              {"lotteryType", type}});
        if (items) items->AddItem(config.itemID, config.itemCount);
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->ItemsObtainEvent("结算", IsSuper(type) ? "关卡结算_超级转盘" : "关卡结算_普通转盘", "ad", "1",
                                  config.itemID, prize.item.itemName, config.itemCount);
    }
    // Saving follows the crediting above, so the saved data includes the prize.
    data->IsSaveData = true;
    data->SaveData();
    if (arcs) arcs->SetActive(true);
    // The replacement takes over the old arc's angle and its place in the list, so later spins
    // still find index and angle in agreement. As the record is now marked as drawn, MakeArc is to
    // show the skin here.
    if (UISpinArc* old = uISpinArcsList[static_cast<size_t>(targetIndex)].get()) {
        const float z = old->transform()->localEulerAngles().z;
        world().Destroy(old->gameObject());
        uISpinArcsList[static_cast<size_t>(targetIndex)] = engine::Ref<UISpinArc>(MakeArc(targetIndex, z));
    }
    for (const char* name : kButtons)
        if (engine::GameObject* b = Part(gameObject(), name)) b->SetActive(false);
    // Offers the next draw and starts the "no thanks" delay afresh.
    ShowADDrawBtn();
    // The card goes together with the icon that was moved onto it; ShowReward makes a new card for
    // the next prize.
    if (reward) world().Destroy(reward->gameObject());
    reward = nullptr;
}

}  // namespace zandrove
