/*
 * Builds the sign-in cells and their page, and carries a sign-in from the button tap to the saved
 * reward. Start works out whether today is open, creates the seven cells, then fills them and
 * chooses which buttons show. `weekends` and `weekendsSignedDays` are derived from the player's
 * `CurrentSignedDays` together with `isCanSign`, so a finished week reads differently once the
 * next day opens. A tap passes through SignReward to the static SignIn, which counts, stamps,
 * rewards and saves; the page is then redrawn from the new data. The ad path can reach SignIn
 * without any page.
 */
#include "game/liveops/SignManager.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/liveops/QuestAndSignUI.h"
#include "game/liveops/QuestManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/AnalyticsSettings.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/settings_tools/DebugConfig.h"

namespace zandrove {

using engine::Vector2;
using liveops::Events;
using liveops::Show;

namespace {

// Button handlers find their page by walking up from the clicked object, so they hold no page
// pointer that could outlive it. The result is null outside a page.
SignManager* SignPage(engine::GameObject* child) {
    return child ? child->GetComponentInParent<SignManager>() : nullptr;
}

// Without an active world there is no localization service, and the raw term is shown instead.
std::string Term(std::string_view term) {
    engine::World* world = engine::World::Active();
    return world ? world->Get<engine::LocalizationService>().terms().Translate(term) : std::string(term);
}

// Battle-pass experience for one sign-in, taken from the first row of type 1. With no game data or
// no such row it is 0, and the sign-in still goes through.
int SignExp() {
    if (const GameData* data = GameData::Instance())
        for (const GettingExpEntity& row : data->GettingExp.Entities)
            if (row.type == 1) return row.expCount;
    return 0;
}

// Null for an unknown item as well as for an item of another sort, so SignIn needs only one test
// before it gives a skin.
const ItemEntity* SkinOf(const SignDataEntity& row) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(row.itemID) : nullptr;
    return item && item->itemSort == itemSort::skin ? item : nullptr;
}

engine::Button* PageButton(engine::GameObject* root, const char* path, Vector2 at, const char* term,
                           void (SignManager::*action)()) {
    // The handler captures only the member pointer. The page is looked up at the moment of the
    // click, so one helper serves any SignManager method that takes no arguments.
    engine::Button* button = PageBuilder::ButtonAt(root, path, at, Vector2(240, 80), [action](engine::GameObject* b) {
        if (SignManager* page = SignPage(b)) (page->*action)();
    });
    PageBuilder::Label(button->gameObject(), "Text", term, Vector2(0, 0), Vector2(240, 80), 26);
    return button;
}

}  // namespace

// ---------------------------------------------------------------- one cell

engine::Template SignObject::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Element(root, "", Vector2(0, 0), Vector2(150, 190));
        auto* cell = root->AddComponent<SignObject>();
        cell->bg = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "BG", Vector2(0, 0), Vector2(150, 190)));
        cell->day = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "Day", Vector2(0, 75), Vector2(150, 30), 22));
        cell->diamondIcon = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "DiamondIcon", Vector2(0, 10), Vector2(70, 70)));
        cell->amount = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "Amount", Vector2(0, -55), Vector2(150, 30), 24));
        cell->itemTypeBG = engine::Ref<engine::GameObject>(
            PageBuilder::ImageAt(root, "ItemTypeBG", Vector2(0, 10), Vector2(100, 100))->gameObject());
        cell->itemIcon = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "ItemIcon", Vector2(0, 10), Vector2(90, 90)));
        cell->itemName = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "ItemName", Vector2(0, -55), Vector2(150, 30), 20));
        cell->tips = engine::Ref<engine::GameObject>(PageBuilder::ImageAt(root, "Tips", Vector2(55, 75), Vector2(30, 30))->gameObject());
        cell->flag = engine::Ref<engine::GameObject>(PageBuilder::ImageAt(root, "Flag", Vector2(0, 0), Vector2(80, 80))->gameObject());
        // Both marks lie over the cell, so they are told not to take touches. They are looked up
        // by the names given just above and used without a null test, so a renamed mark must be
        // renamed here too.
        for (engine::GameObject* part : {root->transform()->Find("Tips")->gameObject(), root->transform()->Find("Flag")->gameObject()})
            if (auto* image = part->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
    });
}

// `days` is the place in the week, 1 to 7, and only picks the "day1" to "day7" label; the reward
// comes from `row`. An item row wins if both flags are set, and a row with neither flag changes
// nothing but the label.
void SignObject::SetData(const SignDataEntity& row, int days) {
    if (engine::Text* text = day.get()) text->SetText(Term("day" + std::to_string(days)));
    if (row.isItem) {
        Show(diamondIcon, false);
        Show(amount, false);
        Show(itemIcon, true);
        Show(itemName, true);
        GameData* data = GameData::Instance();
        const ItemEntity* item = data ? data->GetItemById(row.itemID) : nullptr;
        if (engine::Image* icon = itemIcon.get()) {
            // When no icon is found the image keeps the sprite it had.
            if (engine::SpritePtr sprite = data ? data->GetBikeRiderIconById(row.itemID) : nullptr) icon->SetSprite(sprite);
        }
        // An unknown item blanks the name, so a reused cell can't keep the name of an earlier row.
        if (engine::Text* name = itemName.get()) name->SetText(item ? Term(item->itemName) : std::string());
    } else if (row.isDiamond) {
        Show(diamondIcon, true);
        Show(amount, true);
        Show(itemIcon, false);
        Show(itemName, false);
        Show(itemTypeBG, false);
        if (engine::Text* text = amount.get()) text->SetText(std::to_string(row.diamondAmount));
    }
}

// At most one mark shows: tips for the day that can be taken now, flag for a day already taken.
// `unsign` hides both.
void SignObject::SetSignState(SignObjectState signObjectState) {
    state = signObjectState;
    Show(tips, signObjectState == SignObjectState::canSign);
    Show(flag, signObjectState == SignObjectState::signed_);
}

// Start point for the diamond effect in SignIn; null when the cell has no diamond icon.
engine::Transform* SignObject::DiamondTransform() const { return diamondIcon.get() ? diamondIcon->transform() : nullptr; }

// ---------------------------------------------------------------- the page

engine::Template SignManager::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        auto* page = root->AddComponent<SignManager>();
        // ResetSignObject makes the cells from this template in Start, so the page itself is built
        // with empty boxes.
        page->SignObjectPrefab = SignObject::Template();
        PageBuilder::Label(root, "Title", "sign_title", Vector2(0, 420), Vector2(600, 60), 34);
        page->normalSignBox = engine::Ref<engine::Transform>(
            PageBuilder::Element(root, "NormalSignBox", Vector2(0, 160), Vector2(640, 420)));
        page->sevenSign = engine::Ref<engine::Transform>(PageBuilder::Element(root, "SevenSign", Vector2(0, -150), Vector2(200, 220)));
        page->purpleBg = engine::Ref<engine::GameObject>(PageBuilder::Element(root, "PurpleBg", Vector2(0, 0), Vector2(1, 1))->gameObject());
        page->yellowBg = engine::Ref<engine::GameObject>(PageBuilder::Element(root, "YellowBg", Vector2(0, 0), Vector2(1, 1))->gameObject());
        page->purpleBg->SetActive(false);
        page->yellowBg->SetActive(false);
        engine::Button* free = PageBuilder::ButtonAt(root, "NormalSignBtn", Vector2(-140, -330), Vector2(240, 80),
                                                     [](engine::GameObject* b) {
                                                         // Scale 1 is the free claim; the ad path passes 3.
                                                         if (SignManager* self = SignPage(b)) self->SignReward(1);
                                                     });
        PageBuilder::Label(free->gameObject(), "Text", "sign_free", Vector2(0, 0), Vector2(240, 80), 26);
        page->normalSignBtn = engine::Ref<engine::Button>(free);
        // Stands on the same spot as NormalSignBtn. RefreshSignPage shows one of the two on an
        // open day and neither on a closed one, so they never overlap on screen once it has run.
        page->noThxBtn = engine::Ref<engine::Button>(PageButton(root, "NoThxBtn", Vector2(-140, -330), "quest_no_thanks", &SignManager::NoThx));
        // Built with an empty handler because Awake attaches SignRewardByAD to it. The close
        // button below is wired the same way.
        page->signRewardBtn = engine::Ref<engine::Button>(PageBuilder::ButtonAt(root, "SignRewardBtn", Vector2(140, -330), Vector2(240, 80),
                                                                                [](engine::GameObject*) {}));
        page->adText = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "SignRewardBtn/Text", Vector2(0, 0), Vector2(240, 80), 26));
        page->tip1 = engine::Ref<engine::Text>(PageBuilder::Label(root, "Tip1", "sign_tip1", Vector2(0, -310), Vector2(600, 40), 24));
        page->tip2 = engine::Ref<engine::Text>(PageBuilder::Label(root, "Tip2", "sign_tip2", Vector2(0, -350), Vector2(600, 40), 22));
        page->closeBtn = engine::Ref<engine::Button>(PageBuilder::ButtonAt(root, "CloseBtn", Vector2(300, 440), Vector2(70, 70),
                                                                           [](engine::GameObject*) {}));
    });
}

// Takes the stamp by reference because it may rewrite it. The test is strict: at 10:00 a sign-in
// made at 00:30 today leaves the day open, while one made at 01:00 sharp closes it.
bool SignManager::DayRule(int64_t& lastTicks) {
    const engine::DateTime now = engine::Time::clock().Now();
    // An instant later than now (the clock set back) counts as now.
    if (lastTicks > now.Ticks()) lastTicks = now.Ticks();
    const engine::DateTime boundary = now.Date().AddHours(kDayHour);
    // Before 01:00 today's boundary still lies ahead, so the edge is taken from the day before. At
    // 00:30 a sign-in made at 10:00 yesterday therefore still closes the day.
    const int64_t edge = now < boundary ? now.Ticks() - engine::kTicksPerDay : boundary.Ticks();
    return lastTicks < edge;
}

// The 无限签到 flag opens the day before any player data is read. Otherwise missing data means closed.
// Although the method is const, DayRule may pull the player's stored stamp back to now.
bool SignManager::IsCanSign() const {
    const DebugConfig* debug = DebugConfig::instance.get().get();
    if (debug && debug->无限签到) return true;
    GameData* data = GameData::Instance();
    return data && DayRule(data->LastSignTimeTicks);
}

// The page listens for the daily refresh from Awake until OnDestroy. The close and ad buttons get
// their real actions here, since the template gave them empty ones.
void SignManager::Awake() {
    if (EventManager* events = Events()) events->DailyRefresh.AddListener(this, &SignManager::DialyRefresh);
    if (engine::Button* close = closeBtn.get()) close->onClick.AddListener(this, &SignManager::OnClickClose);
    if (engine::Button* ad = signRewardBtn.get()) ad->onClick.AddListener(this, &SignManager::SignRewardByAD);
}

void SignManager::OnDestroy() {
    // Must name the same object and method as the listener added in Awake, so that a later refresh
    // does not call a destroyed page.
    if (EventManager* events = Events()) events->DailyRefresh.RemoveListener(this, &SignManager::DialyRefresh);
}

// The order matters. The count is zeroed before anything reads it, `isCanSign` is set before the
// week is derived from it, the cells exist before they are filled, and the buttons come last
// because they need the current day's row.
void SignManager::Start() {
    const DebugConfig* debug = DebugConfig::instance.get().get();
    // Restarts the count each time a page starts. The last sign-in time is left alone, so this
    // flag by itself does not open a closed day.
    if (debug && debug->从零开始签到)
        if (GameData* data = GameData::Instance()) data->CurrentSignedDays = 0;
    isCanSign = IsCanSign();
    ResetSignObject();
    ResetSignObjectData();
    RefreshSignPage();
}

// Adds cells without removing old ones, so it is meant to run once per page; Cell finds them by
// child index and would not see a second set.
void SignManager::ResetSignObject() {
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* cell = engine::Instantiate(SignObjectPrefab, normalSignBox.get());
        // Fills three columns by two rows, left to right from the top. For i = 4 the column is 1
        // and the row is 1, which gives x = 0 and y = -105.
        if (cell) cell->transform()->SetLocalPosition(engine::Vector3(-210.0f + 210.0f * (i % 3), 105.0f - 210.0f * (i / 3), 0));
    }
    engine::Instantiate(SignObjectPrefab, sevenSign.get());
}

// Days 1 to 6 map to children 0 to 5 of the normal box, and anything above 6 maps to the single
// child of the seventh-day box. Day 0 or below, or a box not yet filled, gives null.
SignObject* SignManager::Cell(int day) const {
    engine::Transform* box = day > 6 ? sevenSign.get() : normalSignBox.get();
    const int index = day > 6 ? 0 : day - 1;
    if (!box || index < 0 || index >= box->childCount()) return nullptr;
    return box->GetChild(index)->gameObject()->GetComponent<SignObject>();
}

// Looks up a running day number, not a place in the week. A "fixed" row for that exact day wins
// over the weekly cycle. The returned pointer points into the game data's own table, so callers
// must not keep it past a change of that table.
const SignDataEntity* SignManager::RowFor(int days) {
    const GameData* data = GameData::Instance();
    if (!data) return nullptr;
    for (const SignDataEntity& row : data->SignDataBase.Entities)
        if (row.type == "fixed" && row.date == days) return &row;
    // Shifting by one before and after the remainder keeps the result in 1 to 7: day 9 becomes 2,
    // and day 14 becomes 7 rather than 0.
    const int weekDay = (days - 1) % 7 + 1;
    for (const SignDataEntity& row : data->SignDataBase.Entities)
        if (row.date == weekDay) return &row;
    return nullptr;
}

// The sum is the running number of the next day to sign. After seven sign-ins it is 8 whether the
// week is held as 0 and 7 or as 1 and 0, so it stays right on both sides of a week's end.
const SignDataEntity* SignManager::GetCurDaySignEntity() const {
    return GetSignData(weekends * 7 + weekendsSignedDays + 1);
}

// With two days signed, days 1 and 2 are signed, day 3 can be signed if today is open, and days 4
// to 7 wait. Once today is used, day 3 waits as well.
SignObjectState SignManager::GetSignObjectState(int days) const {
    if (days <= weekendsSignedDays) return SignObjectState::signed_;
    if (days == weekendsSignedDays + 1 && isCanSign) return SignObjectState::canSign;
    return SignObjectState::unsign;
}

// Derives the week from the running count, then refills all seven cells. `isCanSign` must be up to
// date first.
void SignManager::ResetSignObjectData() {
    const GameData* data = GameData::Instance();
    const int n = data ? data->CurrentSignedDays : 0;
    // With n = 9 this gives week 1 and two days signed. With n = 7 and today open it gives week 1
    // with none signed, a fresh week. Zero is let in here because the other branch would turn it
    // into week -1.
    if (n % 7 != 0 || isCanSign || n == 0) {
        weekends = n / 7;
        weekendsSignedDays = n % 7;
    } else {
        // A week finished today stays on show, all signed, until the next game day.
        weekends = n / 7 - 1;
        weekendsSignedDays = 7;
    }
    for (int day = 1; day <= 7; ++day) {
        SignObject* cell = Cell(day);
        const SignDataEntity* row = GetSignData(weekends * 7 + day);
        if (!cell) continue;
        // A gap in the table is logged and its cell left as it was, while the remaining days are
        // still filled.
        if (!row) {
            engine::Debug::LogError("SignManager: no sign-in row for day " + std::to_string(weekends * 7 + day));
            continue;
        }
        // The scale is set outright, not multiplied, so repeated refreshes don't make the seventh
        // cell grow.
        if (day == 7) cell->transform()->SetLocalScale(engine::Vector3(1.1f, 1.1f, 1));
        cell->SetData(*row, day);
        cell->SetSignState(GetSignObjectState(day));
    }
}

// A closed day shows the two tips and hides all three action buttons. Returning there also keeps
// the ad-exposure events for days that can be signed.
void SignManager::RefreshSignPage() {
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    if (!isCanSign) {
        Show(tip1, true);
        Show(tip2, true);
        Show(noThxBtn, false);
        Show(signRewardBtn, false);
        Show(normalSignBtn, false);
        return;
    }
    Show(tip1, false);
    Show(tip2, false);
    const SignDataEntity* row = GetCurDaySignEntity();
    // A skin day offers the ad or a refusal, a diamond day the ad or the free claim. A missing row
    // is treated as a diamond day for the buttons, but sends no exposure through the SDK.
    const bool skinDay = row && row->isItem;
    Show(noThxBtn, skinDay);
    Show(normalSignBtn, !skinDay);
    if (engine::Text* text = adText.get()) text->SetText(Term(skinDay ? "RECEIVE" : "TRIPLECOINS"));
    if (sdk && row) {
        const GameData* data = GameData::Instance();
        const ItemEntity* item = skinDay && data ? const_cast<GameData*>(data)->GetItemById(row->itemID) : nullptr;
        if (skinDay)
            sdk->AdButtonExpose("签到弹窗", "签到领取", "皮肤", item ? item->itemName : std::string(), "1");
        else
            sdk->AdButtonExpose("签到弹窗", "签到领取", "货币", "钻石", std::to_string(3 * row->diamondAmount));
    }
    const GameData* data = GameData::Instance();
    Show(signRewardBtn, data && data->IsShowADBtn);
    FEventSDK::LogADExposeEvent("signReward");
}

// Returns false before anything is counted or given when there is no player data or the day is
// closed. Past that test every path counts the day, adds experience and saves, even when the row
// is missing or gives nothing.
bool SignManager::SignIn(int scale, engine::Transform* at, engine::Transform* trophyFrom) {
    GameData* data = GameData::Instance();
    const DebugConfig* debug = DebugConfig::instance.get().get();
    if (!data || !(DayRule(data->LastSignTimeTicks) || (debug && debug->无限签到))) return false;
    const int n = data->CurrentSignedDays;
    data->CurrentSignedDays = n + 1;
    // Only the player's first and second sign-ins send an attribution event. `n` is the count
    // before this sign-in, so 0 means the first.
    if (n == 0 || n == 1) {
        const AttributionTokenPair tokens = AnalyticsSettings::Get().ScreenTokens(n == 0 ? "sign_in_1" : "sign_in_2");
        SDKTool::AdJustEvent(tokens.ios, tokens.android);
    }
    FEventSDK::LogAddUserInfo("totalSign", data->CurrentSignedDays);
    // This stamp closes the day: the next DayRule test fails until the following boundary.
    data->LastSignTimeTicks = engine::Time::clock().Now().Ticks();
    // `n + 1` is the day now being signed. The count was raised above, so reading it again here
    // and adding one would skip a day.
    const SignDataEntity* row = RowFor(n + 1);
    UIManager* hub = UIManager::Instance();
    if (row && row->isItem) {
        // Worn in its own slot; a row naming something that is no bike or rider skin gives nothing.
        if (SkinOf(*row)) {
            if (ItemManager* items = ItemManager::instance.get().get()) items->addSkinAndUse(row->itemID, true);
        } else {
            engine::Debug::LogError("SignManager: sign-in day " + std::to_string(n + 1) + " names item " +
                                    std::to_string(row->itemID) + ", which is no skin; nothing is given for it");
        }
    } else if (row && row->isDiamond) {
        // Scale touches diamonds only: 50 at scale 3 becomes 150, while a skin is given once at
        // any scale.
        const int amount = scale * row->diamondAmount;
        if (hub) {
            hub->CreateDiamondEffect(at);
            hub->UpdateDiamondUI(amount);
        }
        FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", amount},
                                                           {"currency_type", "diamond"},
                                                           {"currency_reason", "签到钻石收入"}});
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) {
            // Scale 1 is reported as a free gain; any other scale is reported as the tripled ad
            // reward.
            if (scale == 1)
                sdk->currencyObtainEvent("签到弹窗", "签到领取", "free", "0", "diamond", std::to_string(amount));
            else
                sdk->currencyObtainEvent("签到弹窗", "三倍领取", "ad", "1", "diamond", std::to_string(amount));
        }
    }
    QuestAndSignUI* popup = QuestAndSignUI::instance.get().get();
    // The trophies need a start and an end on screen, so a sign-in made without the page or
    // without the popup skips the effect and still gets the experience.
    if (hub && popup && trophyFrom) hub->CreateTrophyEffect(trophyFrom, popup->battlePassProcess.get());
    const int exp = SignExp();
    data->BattlePass_CurrentLevelExp += exp;
    FEventSDK::LogEvent("battlePassBExp", "exp", exp);
    data->setBattlePassCurrentLevelExp();
    // Without the quest-and-sign popup (the sign popup alone) there is no bar to refresh.
    if (popup) popup->RefreshBattlePassLater(1.0f);
    // Saving comes last so that one save holds the count, the stamp, the reward and the experience
    // together.
    QuestManager::SaveNow();
    return true;
}

// Redraws the page around one sign-in. The day, row and cell are fixed before SignIn runs, because
// SignIn raises the count they are derived from.
void SignManager::SignReward(int scale) {
    if (!isCanSign) return;
    const int d = weekendsSignedDays + 1;
    const SignDataEntity* row = GetSignData(weekends * 7 + d);
    SignObject* cell = Cell(d);
    // Trophies fly from the button that was used: the free button for a single diamond claim, the
    // ad button for a tripled claim or a skin.
    engine::Transform* start = row && row->isDiamond && scale == 1 ? (normalSignBtn ? normalSignBtn->transform() : nullptr)
                                                                   : (signRewardBtn ? signRewardBtn->transform() : nullptr);
    if (!SignIn(scale, cell ? cell->DiamondTransform() : nullptr, start)) return;
    if (cell) cell->SetSignState(SignObjectState::signed_);
    // Must precede ResetSignObjectData. After the seventh sign-in it turns false, so the full week
    // stays on show; a stale true would jump straight to an empty new week.
    isCanSign = IsCanSign();
    ResetSignObjectData();
    RefreshSignPage();
    if (UIManager* hub = UIManager::Instance()) {
        auto& news = hub->QuestAndSignList;
        auto it = std::find(news.begin(), news.end(), "SelectSignBtn");
        // The hub's list is trimmed, and the popup's sign button refreshed, only if the entry was
        // still there.
        if (it != news.end()) {
            news.erase(it);
            if (QuestAndSignUI* popup = QuestAndSignUI::instance.get().get()) popup->RefreshSignBtn();
        }
    }
}

// Reports the click at once, but gives the reward only from the ad's callback. A video that isn't
// earned changes nothing, and the page stays as it was.
void SignManager::SignRewardByAD() {
    FEventSDK::LogADEvent("signReward");
    if (EventManager* events = Events()) events->UISignDoubleReward.Invoke();
    const SignDataEntity* row = GetSignData(weekends * 7 + weekendsSignedDays + 1);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get(); sdk && row) {
        GameData* data = GameData::Instance();
        const ItemEntity* item = row->isItem && data ? data->GetItemById(row->itemID) : nullptr;
        if (row->isItem)
            sdk->AdButtonClick("签到弹窗", "签到领取", "皮肤", item ? item->itemName : std::string(), "1");
        else
            sdk->AdButtonClick("签到弹窗", "签到领取", "货币", "钻石", std::to_string(3 * row->diamondAmount));
    }
    // The callback may run after the page is destroyed, so it holds a Ref and asks for the page
    // again instead of capturing `this`.
    engine::Ref<SignManager> self(this);
    SDKTool::rewardVideo("sign", [self](bool earned) {
        if (!earned) return;
        if (SignManager* page = self.get()) {
            // The day may have changed or been used while the ad ran, and SignReward trusts this
            // flag, so it is worked out afresh first.
            page->isCanSign = page->IsCanSign();
            page->SignReward(3);
        } else if (SignIn(3, nullptr, nullptr)) {
            engine::Debug::Log("SignManager: the page closed during the ad; the sign-in is made without it");
        }
        FEventSDK::LogADCompletedEvent("signReward");
    });
}

// Does not destroy the page; it announces the close and has the hub update its sign icon. NoThx
// takes this path too, so refusing a skin leaves the day unsigned.
void SignManager::OnClickClose() {
    if (EventManager* events = Events()) events->UISignClosePage.Invoke();
    if (UIManager* hub = UIManager::Instance()) hub->RefreshSignIconStatus();
}

// `isCanSign` comes first, since both refreshes read it. The buttons may be refreshed before the
// week: the current day's running number is the same in the old and new form, 0 * 7 + 7 + 1 and 1
// * 7 + 0 + 1 both being 8.
void SignManager::DialyRefresh() {
    isCanSign = IsCanSign();
    RefreshSignPage();
    ResetSignObjectData();
    if (UIManager* hub = UIManager::Instance()) hub->RefreshSignIconStatus();
}

// ---------------------------------------------------------------- the popup of kind sign

engine::Template SignPopBox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        root->AddComponent<SignPopBox>();
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.6f));
        engine::GameObject* panel = PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(700, 1000))->gameObject();
        // The page is a full SignManager with its own Awake and Start; the popup adds only the dim
        // background and the panel around it.
        engine::GameObject* page = engine::Instantiate(SignManager::Template(), panel->transform());
        page->SetName("SignPref");
    });
}

void SignPopBox::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::sign; }

}  // namespace zandrove
