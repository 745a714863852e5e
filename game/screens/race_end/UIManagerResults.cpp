// The finish of a normal race up to the rewards page: the race reported, the ranking list built
// (one row per rider in the race), the finish camera and its photo, then the lucky box, the key
// chest or the ranking itself, which scrolls to the player's row and leads to the rewards page.

#include <algorithm>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/race/AI.h"
#include "game/race/CameraController.h"
#include "game/race/PlayerController.h"
#include "game/rewards/KeyOpenChest.h"
#include "game/rewards/LuckyBox.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/PageParts.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/screens/race_end/UIResultPage.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

using race_end::ChildOf;
using race_end::PartOf;
using race_end::Record;
using race_end::Session;
using race_end::ShowPart;

// The two colours of one rank: number tints the RankText digits, shadow the Shadow effect on the
// same object.
struct RankColours {
    engine::Color number;
    engine::Color shadow;
};

// Turns 0 to 255 channels into the engine's 0 to 1 range, so 255 becomes 1.0 and 51 becomes 0.2.
// Alpha is fixed at opaque.
engine::Color Rgb(int r, int g, int b) { return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

// Ranks 1 to 3 have their own pair; any other number falls to the grey one, so a longer field
// needs no change here.
RankColours ColoursOf(int rank) {
    switch (rank) {
        case 1:
            return {Rgb(255, 220, 0), Rgb(255, 135, 0)};
        case 2:
            return {Rgb(173, 178, 238), Rgb(105, 108, 143)};
        case 3:
            return {Rgb(234, 156, 131), Rgb(149, 103, 88)};
        default:
            return {Rgb(191, 191, 191), Rgb(124, 121, 121)};
    }
}

// A row without that label is left as it is, so the player's and the riders' prefabs need not hold
// the same parts.
void SetText(engine::GameObject* row, const char* path, const std::string& text) {
    if (auto* label = PartOf<engine::Text>(row, path)) label->SetText(text);
}

constexpr float kTitleLightDelay = 0.5f;
// Seconds between two LightEffect calls, so 0.02 asks for about 50 a second.
constexpr float kTitleLightRate = 0.02f;
constexpr float kResultHandleDelay = 3.5f;
// Counted from ShowResultUIAnima. It must stay above kScrollDelay plus kScrollSeconds, 2 seconds
// here, or the rewards page opens before the list has reached the player's row and the prompt has
// appeared.
constexpr float kOpenRewardsDelay = 5.0f;
// Equal to the time the list takes to slide in, so the scroll to the player's row starts as the
// slide ends. Change one and the two movements overlap or leave a gap.
constexpr float kScrollDelay = 1.0f;
constexpr float kScrollSeconds = 1.0f;
constexpr float kSlideDistance = 900.0f;
constexpr float kTopThreeListHeight = 420.0f;
constexpr float kListHeight = 834.0f;
// The list scrolls once the player's row is below the first six.
constexpr int kFirstScrolledRank = 7;
// Taken off the row's distance down the list, so the content moves less than rank times the row
// height and the rows above the player's stay in view.
constexpr float kVisibleRowsOffset = 432.0f;

// One row of the ranking: what a rider shows on it.
struct RowInfo {
    int rank = 0;
    std::string name;
    int kills = 0;
    engine::SpritePtr icon;
};

}  // namespace

// ---------------------------------------------------------------- the finish

void UIManager::ShowResultUI() {
    for (const char* event : {"event_8", "event_9", "event_10", "event_11", "event_12"})
        SDKTool::TrackingSetEvent(event);
    FEventSDK::LogADViewEvent("tribleCoinPage");
    // The record of the race just finished; its listeners run while CurrentLevel is still this level.
    GameManager* session = Session();
    GameData* data = GameData::Instance();
    // The tallies counted now and the level settled below are stored together.
    if (data) data->resultPending = true;
    if (session) {
        CompetitionRecord& record = *session->CompeRecord;
        // Both fields are written before CompleteGame fires, so its listeners get a record that
        // already says finished and carries the final rank.
        record.isCompleted = true;
        record.playerRank = session->PlayerRank;
        if (EventManager* events = EventManager::Instance.get().get()) events->CompleteGame.Invoke(record);
    }
    BuildRanking();
    // Starts the repeating timer once per flag: without the check, a second showing would set
    // another LightEffect timer running beside the first.
    if (!isShowed) {
        isShowed = true;
        InvokeRepeating("LightEffect", kTitleLightDelay, kTitleLightRate);
    }
    Invoke("ResultHandle", kResultHandleDelay);
    // The race HUD goes and the finish camera flies up close; its orbit hands over to the photo.
    if (engine::GameObject* hud = GameUI.get()) hud->SetActive(false);
    if (CameraController* cam = CameraController::instance.get().get()) cam->UseUpcloseCam();
    if (engine::GameObject* label = getTurnCoinUI.get()) world().Destroy(label);
}

// Rebuilds the list from nothing: old rows are destroyed at once, because the loop that clears
// them waits for childCount to fall, then one row is made for each rank from 1 up. Without
// content, session or data the old list stays untouched.
void UIManager::BuildRanking() {
    engine::Transform* content = ScrollViewContent.get();
    GameManager* session = Session();
    GameData* data = GameData::Instance();
    if (!content || !session || !data) return;
    const std::vector<engine::Ref<AI>>& field = session->AIList;
    // Starts from the player's own kills, so the highest count covers the whole race and not just
    // the field.
    int topKills = killCount;
    for (const engine::Ref<AI>& ai : field)
        if (ai) topKills = std::max(topKills, ai->killNumber);
    while (content->childCount() > 0) world().DestroyImmediate(content->GetChild(content->childCount() - 1)->gameObject());

    // The stored speed is scaled by 200 and rounded for display: 0.9 becomes 180 km/h.
    const int mySpeed = engine::Mathf::RoundToInt(data->playerSingleGameMaxSpeed * 200.0f);
    // One row per rider that raced: the field and the player.
    const int riders = static_cast<int>(field.size()) + 1;
    const engine::Localization& terms = world().Get<engine::LocalizationService>().terms();
    const std::string topSpeedTerm = terms.Translate("result_topSpeed");
    // Index of the next rider in AIList. It moves only on a rider's row, so the player's row takes
    // a rank without using up a rider.
    size_t next = 0;
    for (int i = 0; i < riders; ++i) {
        const int rank = i + 1;
        // The second test gives the last row to the player when PlayerRank matched no earlier one,
        // and keeps next inside the field. With 5 riders and PlayerRank 3, rows 1 and 2 take
        // riders 0 and 1, row 3 is the player's, and rows 4 to 6 take riders 2 to 4.
        const bool mine = rank == session->PlayerRank || (next >= field.size());
        engine::GameObject* row = engine::Instantiate(mine ? MyRankItemPrefab : AIRankItemPrefab, content);
        if (!row) continue;
        if (auto* rect = row->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(engine::Vector2(0.0f, -UIResultPage::kRowHeight * (0.5f + i)));
        RowInfo info{rank, {}, 0, {}};
        int speed = mySpeed;
        if (mine) {
            if (DoubleCoinUI) DoubleCoinUI->SetActive(false);
            ShowPart(row, "MyInfo/doubleCoin", session->useDoubleCoin);
            // The old best is read before the new one is stored, as the label depends on the
            // comparison. Only a higher speed counts: 180 against a stored 180 shows no label and
            // writes nothing. A first race compares with 0.
            const int best = platform::PlayerPrefs::GetInt("MaxSpeed", 0);
            ShowPart(row, "newRecordLabel", best < mySpeed);
            if (best < mySpeed) platform::PlayerPrefs::SetInt("MaxSpeed", mySpeed);
            info.name = data->PlayerName;
            info.kills = killCount;
            info.icon = data->GetBikeRiderIconById(data->CurrentUseBikeId);
            SetText(row, "NameText", info.name);
            if (auto* name = PartOf<engine::Text>(row, "NameText")) name->SetColor(Rgb(0, 255, 0));
        } else {
            // Riders are ranked by their order in AIList; nothing is sorted here. A rider whose
            // reference is gone keeps its row, with an empty name, no kills and no icon.
            const AI* ai = field[next++].get();
            // A rider's top speed is not measured but drawn around the player's: at 180 the bounds
            // are 170 and 190. Rebuilding the list draws new values.
            speed = engine::Random::Range(mySpeed - 10, mySpeed + 10);
            info.name = ai ? ai->aiName : std::string();
            info.kills = ai ? ai->killNumber : 0;
            // MotorLevel leads to the bike level entry, and its bikeID to the icon; when no entry
            // is found the icon stays empty.
            const bikeLevelEntity* bike = ai ? data->GetbikeLevelById(ai->MotorLevel) : nullptr;
            if (bike) info.icon = data->GetBikeRiderIconById(bike->bikeID);
            SetText(row, "NameText", info.name);
            if (auto* name = PartOf<engine::Text>(row, "NameText")) name->SetColor(engine::Color::white());
            if (auto* bg = PartOf<engine::Image>(row, "bg")) bg->SetColor(engine::Color::white());
        }
        SetText(row, "BikeLevleText", topSpeedTerm + std::to_string(speed) + "km/h");
        if (auto* icon = PartOf<engine::Image>(row, "bikeIcon")) icon->SetSprite(info.icon);
        SetText(row, "RankText", std::to_string(rank));
        const RankColours colours = ColoursOf(rank);
        if (auto* number = PartOf<engine::Text>(row, "RankText")) number->SetColor(colours.number);
        if (auto* shadow = PartOf<engine::Shadow>(row, "RankText")) shadow->SetEffectColor(colours.shadow);
        SetText(row, "kill/killNumText", std::to_string(info.kills));
        if (auto* tou = PartOf<engine::Image>(row, "kill/tou")) {
            // Riders tied for the most kills all get the top mark, the first sprite at the larger
            // size. With kills of 4, 4 and 1, two rows have it.
            const bool top = info.kills >= topKills;
            if (SkilSprite.size() >= 2) tou->SetSprite(SkilSprite[top ? 0 : 1]);
            if (auto* rect = tou->gameObject()->GetComponent<engine::RectTransform>())
                rect->SetSizeDelta(top ? engine::Vector2(45.0f, 45.0f) : engine::Vector2(33.0f, 33.0f));
        }
    }
    // The content is as tall as its rows, which matches their positions: row centres sit at half a
    // row, one and a half and so on, so the last row ends at the bottom edge. The width is kept.
    if (auto* rect = content->gameObject()->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(engine::Vector2(rect->sizeDelta().x, UIResultPage::kRowHeight * riders));
}

// ---------------------------------------------------------------- after the photo

void UIManager::ResultUIAppear() {
    // One event however many keys the race gave.
    if (keyAdditions > 0)
        if (EventManager* events = EventManager::Instance.get().get()) events->GetKey.Invoke();
    GameManager* session = Session();
    // A top-three finish gets the photo button and the photo; both are hidden for other ranks,
    // which also clears them after an earlier race.
    const bool photo = session && session->PlayerRank < 4;
    ShowPart(ResultUI.get(), "photoBtn", photo);
    if (engine::GameObject* page = screenCapture.get()) page->SetActive(photo);
    const PlayerController* player = PlayerController::instance.get().get();
    CompetitionRecord* record = Record();
    GameData* data = GameData::Instance();
    // The lucky box comes before the key chest, and only one of them opens per call. Both return
    // before ShowResultUIAnima, so the ranking does not start from here while either page is up.
    if (player && (player->luckyBox || player->debugLuckyBox)) {
        if (record) record->isGetLuckyBox = true;
        if (EventManager* events = EventManager::Instance.get().get()) events->GetLuckyBox.Invoke();
        if (engine::GameObject* box = luckyBox.get()) box->SetActive(true);
        IsShowLuckyBox = true;
        if (LuckyBox* box = LuckyBox::Instance.get().get()) box->ResetPage();
        FEventSDK::LogADViewEvent("luckyBoxPage");
        FEventSDK::LogResultProcess("LuckyBox", 1);
        FEventSDK::LogResultProcess("keyBox", 0);
        return;
    }
    // Three keys open the chest, but only after a normal level and with a race record; otherwise
    // the keys are kept and the ranking follows.
    if (data && data->keys >= 3 && record && record->IsNormalLevel()) {
        showKeyChestPage(KeyOpenChest::NextStage);
        FEventSDK::LogResultProcess("keyBox", 1);
        FEventSDK::LogResultProcess("LuckyBox", 0);
        return;
    }
    // Each way out reports both steps, 1 for the page that opened and 0 for the other. Here
    // neither did.
    FEventSDK::LogResultProcess("keyBox", 0);
    FEventSDK::LogResultProcess("LuckyBox", 0);
    FEventSDK::LogADExposeEvent("completeDoubleGold");
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) {
        // The amount shown on the offer is cut to a whole number before it is tripled: 33 coins at
        // an effect of 1.5 make 49.5, then 49, and 147 in the report.
        const float effect = data ? data->CurrentCoinEffect() : 1.0f;
        sdk->AdButtonExpose("结算奖励页面", "普通比赛三倍奖励", "货币", "金币",
                            std::to_string(static_cast<int>(coinsAdditions * effect) * 3));
    }
    ShowResultUIAnima();
}

void UIManager::showKeyChestPage(int type) {
    // Sets the count to exactly three, so 4 keys become 3, and a caller with fewer is filled up to
    // three.
    if (GameData* data = GameData::Instance()) data->keys = 3;
    if (engine::GameObject* chest = keyChestPage.get()) chest->SetActive(true);
    FEventSDK::LogADViewEvent("KeyPage");
    if (engine::GameObject* page = ResultUI.get()) page->SetActive(false);
    if (GameManager* session = Session(); session && session->TutEnd) session->TutEnd->SetActive(false);
    // Set before resetPage, so the page is reset with this showing's type already in place.
    KeyOpenChest::ContType = type;
    if (KeyOpenChest* chest = KeyOpenChest::Instance.get().get()) chest->resetPage();
    if (CompetitionRecord* record = Record()) ++record->openKeyPage;
}

// ---------------------------------------------------------------- the ranking

void UIManager::ShowResultUIAnima() {
    engine::GameObject* page = ResultUI.get();
    GameManager* session = Session();
    if (!page || !session) return;
    // The prompt stays hidden until the scroll's completion callback shows it.
    ShowPart(page, "ReturnSuccess", false);
    engine::GameObject* scroll = ChildOf(page, UIResultPage::kScrollView);
    auto* scrollRect = scroll ? scroll->GetComponent<engine::RectTransform>() : nullptr;
    const int rank = session->PlayerRank;
    CompetitionRecord* record = Record();
    const bool podium = rank < 4;
    if (podium) {
        if (session->MedalsPodium) session->MedalsPodium->SetActive(true);
        ShowModelRanking();
    }
    ShowPart(page, "Rewards_TitleFailed", !podium);
    if (scrollRect)
        scrollRect->SetSizeDelta(engine::Vector2(scrollRect->sizeDelta().x, podium ? kTopThreeListHeight : kListHeight));
    // The record keeps 0 for a top-three finish and 1 for the rest.
    if (record) record->stage_result = podium ? 0 : 1;
    if (engine::Button* x3 = DoubleCoinsBtn.get()) x3->gameObject()->SetActive(true);
    // Starts the label at no size, so nothing of it is seen when ReturnSuccess appears until
    // ScaleUIEffect takes it over.
    if (engine::Transform* label = race_end::TransformOf(page, "ReturnSuccess/Label2"))
        label->SetLocalScale(engine::Vector3::zero());
    page->SetActive(true);

    // The list scrolls to the player's row, then the prompt pulses.
    if (engine::Transform* content = ScrollViewContent.get()) {
        // Ranks 1 to 6 leave the list at its top. From rank 7 the content moves up by rank times
        // the row height less 432, so each further rank scrolls exactly one row more.
        const float y = rank >= kFirstScrolledRank ? rank * UIResultPage::kRowHeight - kVisibleRowsOffset : 0.0f;
        // The callback runs about two seconds later, so it holds a Ref and looks the hub and the
        // session up again instead of keeping raw pointers that may no longer be valid.
        engine::Ref<UIManager> self(this);
        engine::Tweens::LocalMoveY(content, y, kScrollSeconds)
            .SetDelay(kScrollDelay)
            .SetTarget(this)
            .OnComplete([self] {
                UIManager* hub = self.get();
                if (!hub) return;
                ShowPart(hub->ResultUI.get(), "ReturnSuccess", true);
                if (GameManager* owner = Session())
                    owner->ScaleUIEffect(race_end::TransformOf(hub->ResultUI.get(), "ReturnSuccess/Label2"), 0.0f);
            });
    }
    if (scroll) {
        engine::Transform* t = scroll->transform();
        // The resting height is read before the list is dropped 900 units below it, and the tween
        // ends on that value. Read after the drop, the list would stay at the bottom.
        const float homeY = t->localPosition().y;
        engine::Vector3 p = t->localPosition();
        p.y = homeY - kSlideDistance;
        t->SetLocalPosition(p);
        engine::Tweens::LocalMoveY(t, homeY, kScrollSeconds).SetTarget(this);
    }
    Invoke("OpenResultRewardsUI", kOpenRewardsDelay);
}

}  // namespace zandrove
