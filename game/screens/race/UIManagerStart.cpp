// The hub's race start: the start button, the race-start bookkeeping, the item bar's phase with its
// countdown and props guide, the props applied at the start, the start try offer bar, and the
// in-race refresh of the rank and the progress markers.

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/Utility.h"
#include "game/race/AI.h"
#include "game/race/CameraController.h"
#include "game/race/GameManager.h"
#include "game/race/KillHint.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceQueries.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UIPopBoxBase.h"
#include "game/screens/race/SkipComponent.h"
#include "game/screens/race/UIUseItemPopbox.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/types/CompetitionRecord.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

using platform::PlayerPrefs;

// Runs a race start from the button tap to the in-race refresh. OnStart either raises the item
// popup or goes straight to GameStart, which opens the item bar's phase when that variant is on.
// The phase ends in two steps: ReturnToNormalCamera closes the bar and schedules HideStartItem,
// which applies the chosen items, brings the HUD back and hands the view to the game camera. The
// props guide may freeze time meanwhile, and FinishPropsGuide sets it running again. From
// GameStart on, RefreshUIInfo redraws rank and progress five times a second.
constexpr const char* kGuideKey = "IsItemUseGuide";
// A shield for the whole race when trials have no time limit.
constexpr int kEndlessShieldFrames = 999999999;
constexpr int kShieldFrames = 900;
constexpr int kMagnetSeconds = 15;

GameManager* Session() { return GameManager::instance.get().get(); }
PlayerController* Player() { return PlayerController::instance.get().get(); }
CameraController* Camera() { return CameraController::instance.get().get(); }
const GameConfig* Config() { return GameConfig::instance.get().get(); }

engine::Transform* Child(const engine::Ref<engine::GameObject>& page, std::string_view path) {
    return page ? page->transform()->Find(path) : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& page, std::string_view path, bool shown) {
    if (engine::Transform* child = Child(page, path)) child->gameObject()->SetActive(shown);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool EndlessTrials() {
    const GameConfig* config = Config();
    return config && config->试用功能无限时间 != 0;
}

// The start items by their `itemName`: the effect, its entry in the race's start buffs.
struct StartItem {
    // Compared whole with the row's itemName; a name that is not in the table applies nothing.
    const char* name;
    // Appended to the record's front_buff as it stands. The closing $ keeps entries apart, so a
    // new entry must end with one too.
    const char* buff;
    // A plain function pointer: the lambdas below cannot capture, so whatever an effect needs
    // comes in through data and hub or the singleton getters.
    void (*apply)(GameData& data, UIManager& hub);
};

// The N2O entry only raises a flag; HideStartItem reads it once the items are applied and calls
// SetStartN2O.
constexpr StartItem kStartItems[] = {
    {"N2O", "无限氮气=1$", [](GameData& data, UIManager&) { data.IsStartUseN2O = 1; }},
    {"Magnet", "无限磁铁=1$",
     [](GameData& data, UIManager&) {
         data.IsUseMagnet = 1;
         GameManager* session = Session();
         if (!session) return;
         if (!EndlessTrials()) {
             session->EnableMagnet(kMagnetSeconds);
             return;
         }
         // No clock: the magnet stays until the race ends it.
         if (PlayerController* player = Player()) player->MagnetClock = 0;
         session->EnableMagnet(true);
     }},
    {"Shield", "无限护盾=1$",
     [](GameData& data, UIManager&) {
         data.IsUseShield = 1;
         if (PlayerController* player = Player()) player->SetShield(EndlessTrials() ? kEndlessShieldFrames : kShieldFrames, false);
     }},
    {"Rainbows", "必出彩虹关=1$",
     [](GameData&, UIManager&) {
         if (LevelManager* level = LevelManager::instance.get().get()) level->UseRainBowItem();
     }},
    {"DoubleCoin", "双倍金币=1$",
     [](GameData&, UIManager& hub) {
         if (GameManager* session = Session()) session->useDoubleCoin = true;
         Show(hub.DoubleCoinUI, true);
     }},
    {"Oil", "航天燃油=1$",
     [](GameData& data, UIManager&) {
         data.IsUseOil = 1;
         if (PlayerController* player = Player()) player->UseFuelOil();
     }},
};

}  // namespace

// ---------------------------------------------------------------- the variants

bool UIManager::IsUseItemUIUseStay() const {
    // Type 1 is the popup shown before the race. Without a config this is false, and OnStart
    // starts the race directly.
    const GameConfig* config = Config();
    return config && config->使用道具界面类型 == 1;
}

// Only the key's presence counts, not its value; FinishPropsGuide writes it.
bool UIManager::IsHadUseItemGuide() const { return PlayerPrefs::HasKey(kGuideKey); }

void UIManager::OnStart() {
    SDKTool::isOpenNotification();
    if (IsInvoking("TimingRefreshUpgradeBtnState")) CancelInvoke("TimingRefreshUpgradeBtnState");
    if (IsNeedToShowUseItemUI() && IsUseItemUIUseStay()) {
        RaisePopBox(EnumPopBoxType::useItem);
        Show(MainUI, false);
        Show(CoinsUI, false);
        Show(DiamondUI, false);
        return;
    }
    GameStart();
}

// ---------------------------------------------------------------- the race start

void UIManager::GameStart() {
    GameData* data = GameData::Instance();
    GameManager* session = Session();
    const bool tutorial = data && data->isNoviceGuide == 1;
    startGameTime = world().clock().Now();
    // One id goes to both the race record and the stage_start event, so the two can be matched
    // later.
    const std::string raceId = MorvaneSDK::NewSessionId();
    if (session && session->CompeRecord) session->CompeRecord->playid = raceId;
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) {
        DcData extra;
        extra.Set("category", "stage");
        extra.Set("sub_category", "stage_start");
        // The tutorial reports stage 0 whatever CurrentLevel holds, and so does a start with no
        // GameData.
        extra.Set("current_stage", tutorial || !data ? std::string("0") : std::to_string(data->CurrentLevel));
        extra.Set("playid", raceId);
        sdk->initDcData("useraction_unknown_category", {}, {}, extra);
    }
    isShowedAdInThisRound = false;
    isCompleteQuest = false;
    isCanShowADInThisRound = curADType == EnumUpgradeType::none;
    const bool reward = RaceQueries::RewardLevel();
    if (reward) FEventSDK::LogAddUserInfo("rewardStage", 1);
    if (IsInvoking("TimingRefreshUpgradeBtnState")) CancelInvoke("TimingRefreshUpgradeBtnState");

    const bool bar = IsNeedToShowUseItemUI() && IsUseItemUIUseRun() && !tutorial;
    if (bar) {
        ShowStartItem();
        if (CameraController* camera = Camera()) camera->UseToolsCam();
    } else {
        Show(GameUI, "Skip", false);
        if (CameraController* camera = Camera()) camera->UseGameCam();
    }
    SDKTool::TrackingSetEvent("event_1");
    FEventSDK::LogClickEvent("start");
    if (PlayerController* player = Player()) player->EnterGame();

    const bool hud = !data || data->isShowGameUI;
    Show(MainUI, "StartBtn", false);
    Show(MainUI, false);
    Show(CoinsUI, false);
    Show(DiamondUI, false);
    Show(GameUI, true);
    Show(GameUI, "keys", hud);
    Show(GameUI, "FlipRing", false);
    StartUI(hud);
    if (KillHint* last = KillHint::last.get().get()) last->Retire();
    if (LevelIdText && data) LevelIdText->SetText(std::to_string(data->CurrentLevel));
    RefreshRankingText();

    if (session) session->GameStart();
    SDKTool::PlayedInDays(std::to_string(SDKTool::getRegisteredDays()) + "_" + std::to_string(GameData::GetPlayTimes()));
    if (const LevelManager* level = LevelManager::instance.get().get())
        UpdateProgress(level->rainbowPosZ, RainbowPos ? RainbowPos->transform() : nullptr);
    // One refresh per race: a second start never stacks a second one.
    CancelInvoke("RefreshUIInfo");
    InvokeRepeating("RefreshUIInfo", 0.0f, 0.2f);
    Show(GameUI, "GameSetingBtn", false);
    // The bar takes the place of the gauges for now, and HideStartItem calls StartUI(true) when
    // the phase ends. This has to come after the StartUI(hud) above, which would show them again.
    if (bar) StartUI(false);

    isRewardLevel = reward;
    if (!reward) StartTrialWindow();
    if (data && data->IsTryRewardUseN2O == 1) data->IsTryRewardUseN2O = 0;
    isNextSmallLevel = false;
    if (data) {
        beforBikeID = data->CurrentUseBikeId;
        beforHumanID = data->CurrentUseRiderId;
    }
}

// Uses up the trial flags at a race start. When a skin trial is active it also opens a purchase
// window, unless one is still running.
void UIManager::StartTrialWindow() {
    GameData* data = GameData::Instance();
    if (!data) return;
    if (data->IsCanCurrentTrySkinId == 1) {
        const int64_t now = Utility::GetNowTime();
        if (now >= data->BuySkinEDate) {
            const GameConfig* config = Config();
            // With a length of 600, a start at 1000 sets the end to 1600; a start at 1300 keeps it
            // and one at 1600 opens a new window. Without a config the length is 0, so the window
            // has ended as soon as it opens.
            data->BuySkinEDate = static_cast<int>(now + (config ? config->试用皮肤限时购买时间 : 0));
            data->WriteStored("BuySkinEDate");
            PlayerPrefs::SetInt("IsRedTipsFlag", 1);
            if (!PlayerPrefs::HasKey("IsFistTryActivate")) PlayerPrefs::SetInt("IsFistTryActivate", 1);
        }
        // Once the trial skin is in use the flag drops, so later starts skip this block until it
        // is raised again.
        if (data->IsUseTrySkin(data->CurrentTrySkinId)) data->IsCanCurrentTrySkinId = 0;
    }
    if (data->IsTrySuiSkin == 1) {
        data->IsTrySuiSkin = 0;
        data->WriteStored("IsTrySuiSkin");
    }
}

// ---------------------------------------------------------------- the item bar's phase

void UIManager::ShowStartItem() {
    const GameData* data = GameData::Instance();
    if (!data || data->HaveCarports.empty()) return;
    if (GameManager* session = Session()) {
        // The two flags end at different times: isInUseToolsStraight when the camera starts back,
        // isInUseTools only once HideStartItem has applied the items.
        session->isInUseTools = true;
        session->isInUseToolsStraight = true;
    }
    if (engine::Transform* skip = Child(GameUI, "Skip")) {
        skipComponent = engine::Ref<SkipComponent>(skip->gameObject()->GetComponent<SkipComponent>());
        skip->gameObject()->SetActive(true);
    }
    if (engine::Transform* props = Child(GameUI, "Props")) {
        if (auto* layout = props->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(true);
        // Shown afresh, so the list fills its slots for this race.
        props->gameObject()->SetActive(false);
        props->gameObject()->SetActive(true);
    }
}

void UIManager::ReturnToNormalCamera() {
    // The phase ends once: the countdown, the Back key and the guided tap may all ask.
    if (IsInvoking("HideStartItem")) return;
    if (PlayerController* player = Player()) player->ResetStartPosition();
    if (skipComponent) skipComponent->gameObject()->SetActive(false);
    showUserGuide02();
    if (CameraController* camera = Camera()) camera->UseToolLastCam();
    GameManager* session = Session();
    if (session) session->isInUseToolsStraight = false;
    Show(GameUI, "Props", false);
    if (session) session->ResetAIPositionAfterUseItem();
    // Gives the camera time to come back before the items take effect. The pending call is also
    // what the check at the top looks for, so a second request in that time changes nothing.
    Invoke("HideStartItem", recoverCameraBeforeHideStartItemItem);
}

void UIManager::HideStartItem() {
    // Items come first: applying N2O sets IsStartUseN2O, which is tested at the end of this
    // method.
    UseItem();
    if (GameManager* session = Session()) session->isInUseTools = false;
    StartUI(true);
    if (CameraController* camera = Camera()) camera->UseGameCam();
    hideUserGuide02();
    Show(GameUI, "Props", false);
    const GameData* data = GameData::Instance();
    if (data && data->IsStartUseN2O == 1)
        if (PlayerController* player = Player()) player->SetStartN2O();
}

// ---------------------------------------------------------------- applying the props

void UIManager::UseItem() {
    GameManager* session = Session();
    if (session && session->CompeRecord) {
        // Works on a copy, so the loop stays valid if applying an item alters the record's list.
        const std::vector<int> chosen = session->CompeRecord->selectUseItem;
        for (int id : chosen) OnStartFreeTryItem(id);
    }
    // A guide still open at this point is finished with the phase, which restores the time scale
    // and records the guide as seen.
    if (FunctionGuidePanel) FinishPropsGuide();
}

void UIManager::ApplyStartItem(const ItemEntity& row) {
    GameData* data = GameData::Instance();
    GameManager* session = Session();
    if (!data) return;
    for (const StartItem& item : kStartItems) {
        if (row.itemName != item.name) continue;
        item.apply(*data, *this);
        if (session && session->CompeRecord) session->CompeRecord->front_buff += item.buff;
        return;
    }
}

void UIManager::OnStartFreeTryItem(int itemId) {
    GameData* data = GameData::Instance();
    if (!data) return;
    const ItemEntity* row = data->GetItemById(itemId);
    // An unknown id carries on with an empty name: no effect is applied, but the take and the
    // report still run.
    const std::string name = row ? row->itemName : std::string();
    if (row) ApplyStartItem(*row);
    // Taken whatever the name: a failed take only logs the inventory's line, the effect stays.
    if (ItemManager* items = ItemManager::instance.get().get()) items->UseItem(itemId, 1);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->ItemsConsumeEvent("开局", "关卡开局消耗", itemId, name, 1);
    data->IsSaveData = true;
    // Adds a name once: after Magnet and Shield the record reads "Magnet|Shield|", and a second
    // Magnet leaves it alone. An empty name adds nothing, since find reports it at position 0 in
    // any string.
    if (data->UseCarportRecord.find(name) == std::string::npos) {
        data->UseCarportRecord += name + "|";
        data->WriteStored("UseCarportRecord");
    }
}

// ---------------------------------------------------------------- the props guide

void UIManager::PropsGuide() {
    // Leaves the game running for 1.5 seconds before the freeze. FinishPropsGuide has to cancel
    // this call when the player is quicker.
    Invoke("DelaySuspend", 1.5f);
    engine::Transform* props = Child(GameUI, "Props");
    if (props && props->childCount() > 0) FunctionGuide(props->GetChild(0), false);
}

void UIManager::DelaySuspend() { engine::Time::setTimeScale(0.0f); }

void UIManager::CheckGuide() {
    if (!FunctionGuidePanel) return;
    // In the bar variant the guided tap ends both the guide and the phase; otherwise the popup's
    // own start handler takes it.
    if (IsUseItemUIUseRun()) {
        FinishPropsGuide();
        return;
    }
    if (UIUseItemPopbox* popup = UIUseItemPopbox::instance.get().get()) popup->OnClickStart();
}

void UIManager::FinishPropsGuide() {
    // Cancelled before time is set running: a freeze still pending would otherwise stop the race
    // after the guide has gone.
    CancelInvoke("DelaySuspend");
    engine::Time::setTimeScale(1.0f);
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIShowStartItemAnimationCompleted.RemoveListener(this, &UIManager::PropsGuide);
    PlayerPrefs::SetInt(kGuideKey, 1);
    if (IsUseItemUIUseRun()) ReturnToNormalCamera();
    OnFunctionGuideCall.Invoke();
}

// ---------------------------------------------------------------- a slot's ad during the phase

void UIManager::PauseStartUseItemBecauseLookAD(const ItemEntity& item) {
    // The session, the AI racers and the skip component are stopped separately, so
    // RestartFromStartUseItemBecauseLookAD has to start each of them again.
    if (GameManager* session = Session()) {
        session->gameState = GameState::pause;
        session->SetAllAIState(AIState::pause);
    }
    if (skipComponent) skipComponent->Pause();
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("关卡", "赛道道具使用", "道具", item.itemName, "1");
}

void UIManager::RestartFromStartUseItemBecauseLookAD() {
    // Only a race this pause stopped runs again (an outcome after the race ended leaves it ended).
    GameManager* session = Session();
    if (session && session->gameState == GameState::pause) {
        session->gameState = GameState::playing;
        session->SetAllAIState(AIState::cancelPause);
    }
    // Stands outside the check above, so the skip component restarts whatever state the race is
    // in.
    if (skipComponent) skipComponent->Restart();
}

// ---------------------------------------------------------------- shared pieces

engine::Sequence UIManager::Flash(engine::Image* image, int loops, float fadeTime, float showTime, float hideTime) {
    // One pass takes twice fadeTime plus showTime and hideTime: with 0.2, 0.5 and 0.3 that is 1.2
    // seconds. A null image gives an empty sequence.
    if (!image) return {};
    engine::Color c = image->color();
    c.a = 0.0f;
    image->SetColor(c);
    engine::Sequence flash = engine::Tweens::Sequence(image);
    flash.Append(engine::Tweens::Fade(image, 1.0f, fadeTime))
        .AppendInterval(showTime)
        .Append(engine::Tweens::Fade(image, 0.0f, fadeTime))
        .AppendInterval(hideTime);
    flash.SetLoops(loops);
    return flash;
}

void UIManager::ShowRainbowTut() {
    if (!RainbowTutPf) return;
    engine::Instantiate(RainbowTutPf, transform());
}

// ---------------------------------------------------------------- the start try offer bar

void UIManager::tryMenuUIShow(engine::Transform* tran, const std::string& btnName) {
    const GameData* data = GameData::Instance();
    const GameConfig* config = Config();
    if (!tran || !data) return;
    // The offer turns free once enough refusals have piled up: with a limit of 3, a count of 2
    // still shows the offer button and 3 shows Free. Without a config the limit is 0, so a count
    // from 0 up is free.
    const bool free = !(data->tryMenuCount < (config ? config->试用弹出次数 : 0));
    if (engine::Transform* offer = tran->Find(btnName)) offer->gameObject()->SetActive(!free);
    if (engine::Transform* gift = tran->Find("Free")) gift->gameObject()->SetActive(free);
    if (engine::Transform* text = tran->Find("Text"))
        if (auto* term = text->gameObject()->GetComponent<engine::Localize>())
            term->SetTerm(free ? "item_menuTip2" : "item_menuTip1");
}

void UIManager::StartTryNOTHANKSBtn() {
    if (engine::Transform* no = Child(StartTryItem, "NOTHANKSBtn"))
        if (auto* button = no->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(true);
}

void UIManager::CloseStartTryItem(bool isClickNO) {
    if (GameData* data = GameData::Instance()) {
        // Refusals add up from one start to the next; closing the bar any other way sets the count
        // back to 0. tryMenuUIShow compares this count with the limit.
        data->tryMenuCount = isClickNO ? data->tryMenuCount + 1 : 0;
        data->WriteStored("tryMenuCount");
    }
    GameStart();
    Show(StartTryItem, false);
}

// ---------------------------------------------------------------- the in-race refresh

void UIManager::RefreshUIInfo() {
    RefreshRankingText();
    RefreshPosIndicator();
}

void UIManager::RefreshPosIndicator() {
    const float length = LevelManager::totalLength.get();
    // Without a track length there is no scale to draw on, and the divisions below need a length
    // above 0.
    if (length <= 0.0f) return;
    const GameManager* session = Session();
    const float x0 = ProgressBar ? ProgressBar->localPosition().x : 0.0f;
    engine::Transform* crown = MyPos ? MyPos->transform()->Find("crown") : nullptr;
    // The first entry of AIList stands for the leading rival. A leader found here also proves that
    // session is not null, which the branches below rely on.
    const AI* leader = session && !session->AIList.empty() ? session->AIList.front().get() : nullptr;
    if (!leader || RaceQueries::RewardLevel()) {
        Show(FirstPos, false);
    } else if (FirstPos && session->PlayerRank != 1) {
        // Marker and crown swap only on a change of lead: the rival's marker shows while the
        // player is not first, the crown when the player is.
        if (!FirstPos->activeSelf()) {
            FirstPos->SetActive(true);
            if (crown) crown->gameObject()->SetActive(false);
        }
        const float lead = leader->transform()->position().z;
        // Past the finish the marker stays at its last place instead of running off the bar.
        if (lead < length) {
            engine::Transform* marker = FirstPos->transform();
            marker->SetLocalPosition(engine::Vector3(lead * progressWidth / length + x0, marker->localPosition().y, 0.0f));
        }
    } else if (FirstPos && FirstPos->activeSelf()) {
        FirstPos->SetActive(false);
        if (crown) crown->gameObject()->SetActive(true);
    }
    const PlayerController* player = Player();
    if (!player) return;
    // Scales distance to bar width: at half of totalLength the bar is half of progressWidth, and
    // the player's marker sits at that same distance from x0.
    const float width = player->getPlayerZ() * progressWidth / length;
    if (ProgressBar) ProgressBar->SetSizeDelta(engine::Vector2(width, 30.0f));
    if (MyPos) {
        engine::Transform* mine = MyPos->transform();
        mine->SetLocalPosition(engine::Vector3(width + x0, mine->localPosition().y, 0.0f));
    }
}

}  // namespace zandrove
