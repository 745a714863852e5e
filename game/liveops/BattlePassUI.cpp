/*
 * Runs the battle-pass page: a scrolling list with one row per table level, a last row that pays
 * diamonds for levels beyond the table, and claiming one by one or all together. OnEnable climbs
 * the stored experience; Start builds the rows and scrolls to the one of interest. Awards go out
 * through BPReceiveAwardPanel: ordinary ones are marked before they are credited, boxes once their
 * page has opened. AKeyGet hands out the list from AwardList entry by entry, with isAKeyGet as the
 * signal between run and panel. The static instance lets the panel and the tips find the page.
 */
#include "game/liveops/BattlePassUI.h"

#include <algorithm>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/liveops/BattlePassProcess.h"
#include "game/liveops/BattlePassTips.h"
#include "game/liveops/BattlePassUIItem.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/liveops/QuestManager.h"
#include "game/race/GameManager.h"
#include "game/rewards/OpenBox.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;
using liveops::Events;
using liveops::Show;

namespace {

// PlayerPrefs key for the level up to which the last row has paid out.
constexpr const char* kReceivedLevelKey = "receivedLevel";

BattlePassUI* Page(engine::GameObject* child) { return child ? child->GetComponentInParent<BattlePassUI>() : nullptr; }

void Bind(engine::GameObject* root, const char* path, Vector2 at, Vector2 size, void (BattlePassUI::*op)()) {
    PageBuilder::ButtonAt(root, path, at, size, [op](engine::GameObject* b) {
        if (BattlePassUI* page = Page(b)) (page->*op)();
    });
}

bool IsBox(int itemID) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(itemID) : nullptr;
    return item && item->itemSort == itemSort::box;
}

engine::Text* TextUnder(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Button* ButtonOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Button>() : nullptr; }

int TableLevels() {
    const GameData* data = GameData::Instance();
    return data ? static_cast<int>(data->battlePass.size()) : 0;
}

}  // namespace

BattlePassUI::BattlePassAward::BattlePassAward(int itemID_, int num_) : itemID(itemID_), num(num_) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(itemID) : nullptr;
    // -1 stands for an item not in the table; such an award takes the ordinary path in TakeEntry.
    sort = item ? static_cast<int>(item->itemSort) : -1;
}

engine::Template BattlePassUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        auto* page = root->AddComponent<BattlePassUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.1f, 0.12f, 0.2f, 1.0f));
        PageBuilder::Element(root, "TopUI", Vector2(0, 500), Vector2(750, 300));
        Bind(root, "TopUI/ReturnBtn", Vector2(-320, 100), Vector2(90, 90), &BattlePassUI::OnReturnMain);
        Bind(root, "TopUI/TipsBtn", Vector2(320, 100), Vector2(70, 70), &BattlePassUI::OnClickTips);
        Bind(root, "TopUI/UnlockHighReward", Vector2(0, -60), Vector2(420, 90), &BattlePassUI::OnClickUnlockHighReward);
        PageBuilder::Label(root, "TopUI/UnlockHighReward/Text", "bp_unlock", Vector2(0, 0), Vector2(420, 90), 30);
        page->UnlockHighReward = engine::Ref<engine::GameObject>(engine::Child(root, "TopUI/UnlockHighReward"));
        engine::GameObject* bar = PageBuilder::Element(root, "TopUI/ProcessBar", Vector2(0, -160), Vector2(640, 70))->gameObject();
        page->ProcessBar = engine::Ref<engine::Transform>(bar->transform());
        PageBuilder::TextAt(bar, "LeftLevel/Text", Vector2(-290, 0), Vector2(60, 60), 30);
        PageBuilder::TextAt(bar, "RightLevel/Text", Vector2(290, 0), Vector2(60, 60), 30);
        PageBuilder::ImageAt(bar, "Bar", Vector2(0, 0), Vector2(480, 36))->SetRaycastTarget(false);
        PageBuilder::ImageAt(bar, "Bar/Fill", Vector2(0, 0), Vector2(480, 36))->SetRaycastTarget(false);
        PageBuilder::TextAt(bar, "Bar/Text", Vector2(0, 0), Vector2(480, 36), 24);
        engine::GameObject* scroll = PageBuilder::Element(root, "Scroll", Vector2(0, -140), Vector2(700, 900))->gameObject();
        engine::RectTransform* viewport = PageBuilder::Stretch(scroll, "Viewport");
        engine::RectTransform* content = PageBuilder::Element(scroll, "Viewport/Content", Vector2(0, 0), Vector2(700, 0));
        // Rows hang from the top of the list; scrolling raises the content.
        content->SetAnchors(Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f));
        content->SetPivot(Vector2(0.5f, 1.0f));
        content->SetAnchoredPosition(Vector2(0, 0));
        auto* scrolling = scroll->AddComponent<engine::ScrollRect>();
        scrolling->SetContent(content);
        scrolling->SetViewport(viewport);
        scrolling->SetHorizontal(false);
        scrolling->SetMovementType(engine::ScrollRect::MovementType::Clamped);
        page->Content = engine::Ref<engine::RectTransform>(content);
        Bind(root, "PickUpAllBtn", Vector2(0, -610), Vector2(320, 90), &BattlePassUI::OnAKeyGet);
        PageBuilder::Label(root, "PickUpAllBtn/Text", "bp_claim_all", Vector2(0, 0), Vector2(320, 90), 30);
        page->PickUpAllBtn = engine::Ref<engine::GameObject>(engine::Child(root, "PickUpAllBtn"));
        page->BPReceiveAwardPanel_ = engine::Ref<BPReceiveAwardPanel>(BPReceiveAwardPanel::Build(root));
        page->battlePassItem = BattlePassUIItem::Template();
        page->battlePassItemLast = BattlePassUIItem::LastTemplate();
        page->BattlePassTipsPref = BattlePassTips::Template();
    });
}

// ---------------------------------------------------------------- opening

void BattlePassUI::Awake() {
    if (!instance.get()) instance = this;
}

void BattlePassUI::OnDestroy() {
    // By now another page may have registered, because OnReturnMain gives up the instance before
    // the object is destroyed; that one must not be cleared.
    if (instance.get().get() == this) instance = engine::Ref<BattlePassUI>();
}

void BattlePassUI::SetCurrentLevelMaxExp() {
    const GameData* data = GameData::Instance();
    currentLevelMaxExp = BattlePassProcess::NeedAfter(data ? data->BattlePass_CurrentLevel : 0);
}

void BattlePassUI::ApplyExperience() {
    currentLevelMaxExp = BattlePassProcess::ApplyStoredExperience();
    const GameData* data = GameData::Instance();
    if (!data) return;
    engine::Transform* bar = ProcessBar.get();
    const int level = data->BattlePass_CurrentLevel, exp = data->BattlePass_CurrentLevelExp;
    // With stored level 4 and 12 of 30 experience the bar reads 4 on the left, 5 on the right and
    // 12/30, filled to 0.4.
    if (engine::Text* t = TextUnder(bar, "LeftLevel/Text")) t->SetText(std::to_string(level));
    if (engine::Text* t = TextUnder(bar, "RightLevel/Text")) t->SetText(std::to_string(level + 1));
    if (engine::Text* t = TextUnder(bar, "Bar/Text")) t->SetText(std::to_string(exp) + "/" + std::to_string(currentLevelMaxExp));
    if (engine::Transform* fill = bar ? bar->Find("Bar/Fill") : nullptr)
        if (auto* image = fill->gameObject()->GetComponent<engine::Image>())
            image->SetFillAmount(static_cast<float>(exp) / static_cast<float>(currentLevelMaxExp));
}

void BattlePassUI::OnEnable() {
    ApplyExperience();
    isKeyEscapeClicked = false;
    if (EventManager* events = Events()) events->KeyEscapeClicked.AddListener(this, &BattlePassUI::OnKeyEscapeClicked);
}

void BattlePassUI::OnDisable() {
    if (EventManager* events = Events()) events->KeyEscapeClicked.RemoveListener(this, &BattlePassUI::OnKeyEscapeClicked);
}

void BattlePassUI::Start() {
    FEventSDK::LogEvent("battlePassPage");
    itemCount = TableLevels();
    // On a first visit the last row counts as paid up to the table's end. With a table of 50
    // levels, level 50 owes nothing and level 52 owes two levels of diamonds.
    if (!platform::PlayerPrefs::HasKey(kReceivedLevelKey)) platform::PlayerPrefs::SetInt(kReceivedLevelKey, itemCount);
    receivedLevel = platform::PlayerPrefs::GetInt(kReceivedLevelKey);
    if (engine::RectTransform* content = Content.get())
        content->SetSizeDelta(Vector2(content->sizeDelta().x, kLastRowHeight + static_cast<float>(itemCount) * kRowHeight));
    itemList.clear();
    // Hidden until the opening scroll is over; the callback in initItemList shows it again.
    Show(PickUpAllBtn, false);
    RefreshUI();
    const GameData* data = GameData::Instance();
    // Copied once here; rows, last row and scroll position are worked out from this copy, not from
    // GameData.
    myLevel = data ? data->BattlePass_CurrentLevel : 0;
    initItemList();
}

// Fills the list from level 1 upwards and then glides to a target row: the first one SetInfo
// reports, otherwise the player's own level, or the bottom when the table is done and nothing is
// left to claim.
void BattlePassUI::initItemList() {
    engine::RectTransform* content = Content.get();
    int scrollIndex = -1;
    for (int level = 1; level <= itemCount; ++level) {
        engine::GameObject* made = engine::Instantiate(battlePassItem, content);
        auto* row = made ? made->GetComponent<BattlePassUIItem>() : nullptr;
        if (!row) continue;
        if (auto* rect = engine::RectTransform::Of(made->transform())) {
            rect->SetAnchors(Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f));
            // Level 1 goes half a row height below the top of the content, level 3 two and a half.
            rect->SetAnchoredPosition(Vector2(0, -kRowHeight * (static_cast<float>(level) - 0.5f)));
        }
        // Levels go in ascending order because CountBoxClaimed finds a row at index level - 1.
        itemList.emplace_back(row);
        const int s = row->SetInfo(myLevel, level);
        // A negative result names no row to scroll to; the first row that answers 0 or more wins.
        if (scrollIndex < 0 && s >= 0) scrollIndex = s;
    }
    SetLastItemInfo();
    // Level 10 gives index 9, the player's own row; up to level 3 the list stays at the top.
    if (scrollIndex < 0) scrollIndex = myLevel > 3 ? myLevel - 1 : 0;
    float y = static_cast<float>(scrollIndex) * kRowHeight;
    const GameData* data = GameData::Instance();
    if (content && myLevel >= itemCount && !(data && data->IsUnclaimedBPAward())) {
        const auto* viewport = engine::RectTransform::Of(content->parent());
        // Content height less view height is the furthest the list scrolls, which shows the last
        // row.
        y = content->sizeDelta().y - (viewport ? viewport->rect().height : 0.0f);
    }
    if (!content) return;
    engine::Ref<BattlePassUI> self(this);
    engine::Tweens::AnchorPosY(content, y, 1.0f).OnComplete([self] {
        if (BattlePassUI* page = self.get()) {
            Show(page->PickUpAllBtn, true);
            page->RefreshPickUpAll();
        }
    });
}

void BattlePassUI::RefreshUI() {
    const GameData* data = GameData::Instance();
    // Despite its name, BattlePassAdvanceIslock is true once the advance has been bought;
    // AwardList reads it the same way. Before that the unlock button stays and the bar keeps its
    // place.
    if (!data || !data->BattlePassAdvanceIslock()) return;
    if (engine::Transform* bar = ProcessBar.get()) bar->SetLocalPosition(engine::Vector3(0, -60, 0));
    Show(UnlockHighReward, false);
}

void BattlePassUI::RefreshPickUpAll() {
    const GameData* data = GameData::Instance();
    if (engine::Button* button = ButtonOf(PickUpAllBtn.get())) button->SetInteractable(data && data->IsUnclaimedBPAward());
}

// ---------------------------------------------------------------- the last row

int BattlePassUI::LastRowDiamonds() const {
    // Paid up to level 50, now on 53 and with 20 diamonds a level, the row owes 60. Without a
    // GameConfig the amount is 0.
    const GameConfig* config = GameConfig::instance.get().get();
    const int perLevel = config ? config->BattlePass满级后钻石奖励数量 : 0;
    return receivedLevel < myLevel ? perLevel * (myLevel - receivedLevel) : 0;
}

void BattlePassUI::SetLastItemInfo() {
    engine::GameObject* last = engine::Instantiate(battlePassItemLast, Content.get());
    if (!last) return;
    lastItemTran = engine::Ref<engine::Transform>(last->transform());
    if (auto* rect = engine::RectTransform::Of(last->transform())) {
        rect->SetAnchors(Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f));
        rect->SetAnchoredPosition(Vector2(0, -kRowHeight * static_cast<float>(itemCount) - kLastRowHeight / 2));
    }
    const bool due = receivedLevel < myLevel;
    engine::Button* claim = ButtonOf(engine::Child(last, "DiamondIcon"));
    if (claim && due) claim->onClick.AddListener(this, &BattlePassUI::ClaimLastRow);
    if (claim) claim->SetInteractable(due);
    if (engine::Text* text = TextUnder(last->transform(), "AwardText")) text->SetText("X" + std::to_string(LastRowDiamonds()));
    if (auto* image = last->GetComponent<engine::Image>())
        image->SetColor(myLevel > kLastRowColourLevel ? engine::Color(86 / 255.0f, 98 / 255.0f, 131 / 255.0f, 1)
                                                      : engine::Color(70 / 255.0f, 80 / 255.0f, 109 / 255.0f, 1));
}

void BattlePassUI::ClaimLastRow() {
    if (receivedLevel >= myLevel) return;
    // Worked out before receivedLevel moves, because LastRowDiamonds counts the gap between the
    // two levels and would then return 0.
    const int diamonds = LastRowDiamonds();
    receivedLevel = myLevel;
    // The payment is recorded before the panel credits it, and SaveNow comes after both.
    platform::PlayerPrefs::SetInt(kReceivedLevelKey, receivedLevel);
    if (BPReceiveAwardPanel* panel = BPReceiveAwardPanel_.get()) panel->SetAwardInfo(kDiamondItem, diamonds);
    QuestManager::SaveNow();
    engine::Transform* last = lastItemTran.get();
    if (engine::Text* text = TextUnder(last, "AwardText")) text->SetText("X0");
    if (engine::Button* claim = ButtonOf(last ? engine::Child(last->gameObject(), "DiamondIcon") : nullptr))
        claim->SetInteractable(false);
    RefreshPickUpAll();
}

// ---------------------------------------------------------------- claims

void BattlePassUI::SaveDate(bool isLeft) {
    // The left column is stored under "bpnIdStr", the right, bought one under "bpsIdStr";
    // CountBoxClaimed uses the same pair.
    if (GameData* data = GameData::Instance()) data->WriteStored(isLeft ? "bpnIdStr" : "bpsIdStr");
}

// Static and given the level instead of a row, because it runs later from the award panel's
// callback, when page or row may be gone. With a row it marks through the row; otherwise it sets
// the level in the stored state directly, so the claim counts either way.
void BattlePassUI::CountBoxClaimed(int level, bool isLeft) {
    BattlePassUI* page = instance.get().get();
    BattlePassUIItem* row = page && level >= 1 && level <= static_cast<int>(page->itemList.size())
                                ? page->itemList[static_cast<size_t>(level - 1)].get()
                                : nullptr;
    if (row) {
        row->MarkClaimed(isLeft);
    } else if (GameData* data = GameData::Instance()) {
        (isLeft ? data->BattlePassNormalAwardState : data->BattlePassSuperAwardState).Set(level, 1);
    }
    if (GameData* data = GameData::Instance()) data->WriteStored(isLeft ? "bpnIdStr" : "bpsIdStr");
    QuestManager::SaveNow();
    if (page) page->RefreshPickUpAll();
}

void BattlePassUI::ClaimOne(BattlePassUIItem& row, bool isLeft) {
    BPReceiveAwardPanel* panel = BPReceiveAwardPanel_.get();
    // Nothing is marked without a panel, since the panel is what credits the award.
    if (!panel) return;
    const int item = row.Item(isLeft), num = row.Count(isLeft);
    if (IsBox(item)) {
        // Counted once its box page opens, so a box is never claimed without being opened.
        const int level = row.currLevel;
        panel->SetAwardInfo(item, num, [level, isLeft] { CountBoxClaimed(level, isLeft); });
        return;
    }
    // Marked and written first, then credited, then saved: once the credit is given the row no
    // longer offers the award.
    row.MarkClaimed(isLeft);
    SaveDate(isLeft);
    panel->SetAwardInfo(item, num);
    QuestManager::SaveNow();
}

// Collects what can be claimed into one entry per item, so 50 of an item on level 2 and 100 on
// level 5 become one entry of 150. Boxes are left out of the merging because each opens its own
// page: two equal boxes stay two entries.
std::vector<BattlePassUI::BattlePassAward> BattlePassUI::AwardList() const {
    std::vector<BattlePassAward> list;
    const GameData* data = GameData::Instance();
    const bool bought = data && data->BattlePassAdvanceIslock();
    for (const engine::Ref<BattlePassUIItem>& ref : itemList) {
        const BattlePassUIItem* row = ref.get();
        if (!row) continue;
        for (bool isLeft : {true, false}) {
            if ((!isLeft && !bought) || !row->Claimable(isLeft)) continue;
            const int item = row->Item(isLeft), num = row->Count(isLeft);
            auto same = std::find_if(list.begin(), list.end(), [&](const BattlePassAward& a) {
                return a.itemID == item && a.sort != static_cast<int>(itemSort::box);
            });
            if (same != list.end()) {
                same->num += num;
                continue;
            }
            BattlePassAward award(item, num);
            // TakeEntry reads level and side for boxes alone; in a merged entry they name the
            // first row found.
            award.level = row->currLevel;
            award.left = isLeft;
            list.push_back(award);
        }
    }
    if (const int diamonds = LastRowDiamonds(); diamonds > 0) {
        // The last row's diamonds join an existing diamond entry, so they are shown together;
        // TakeEntry relies on that when it moves receivedLevel.
        auto entry = std::find_if(list.begin(), list.end(), [](const BattlePassAward& a) { return a.itemID == kDiamondItem; });
        if (entry != list.end())
            entry->num += diamonds;
        else
            list.emplace_back(kDiamondItem, diamonds);
    }
    // Stable, so equal boxes stay in the order of their levels.
    std::stable_sort(list.begin(), list.end(), [](const BattlePassAward& a, const BattlePassAward& b) { return a.itemID < b.itemID; });
    return list;
}

void BattlePassUI::OnAKeyGet() {
    // One run at a time: a second run would grant again what both lists hold.
    if (aKeyRunning_ || isAKeyGet) return;
    std::vector<BattlePassAward> list = AwardList();
    if (list.empty()) return;
    StartCoroutine(AKeyGet(std::move(list)));
}

// Takes the list by value, so it lives in the coroutine's own frame across the waits. isAKeyGet is
// the gate: set here before each award, cleared by the award panel on dismissal or, for a box,
// when its page closes. While it is set the loop waits a frame without moving `next`.
engine::Routine BattlePassUI::AKeyGet(std::vector<BattlePassAward> list) {
    // Bars a second OnAKeyGet until the last award has been dismissed, covering the frames between
    // two awards when isAKeyGet is false.
    aKeyRunning_ = true;
    for (size_t next = 0; next < list.size();) {
        if (isAKeyGet) {
            co_await engine::NextFrame();
            continue;
        }
        isAKeyGet = true;
        TakeEntry(list[next++]);
    }
    // All entries are handed out, so the button goes dead while the last one is still on show.
    if (engine::Button* button = ButtonOf(PickUpAllBtn.get())) button->SetInteractable(false);
    // The last award is still on show: the run ends when it is dismissed.
    while (isAKeyGet) co_await engine::NextFrame();
    aKeyRunning_ = false;
    RefreshPickUpAll();
}

void BattlePassUI::TakeEntry(const BattlePassAward& award) {
    BPReceiveAwardPanel* panel = BPReceiveAwardPanel_.get();
    if (award.sort == static_cast<int>(itemSort::box)) {
        const int level = award.level;
        const bool left = award.left;
        if (panel) panel->SetAwardInfo(award.itemID, award.num, [level, left] { CountBoxClaimed(level, left); });
        return;
    }
    // A merged entry stands for several rows, so rows are matched by item and not by the entry's
    // level.
    for (const engine::Ref<BattlePassUIItem>& ref : itemList) {
        BattlePassUIItem* row = ref.get();
        if (!row) continue;
        for (bool isLeft : {true, false})
            if (row->Claimable(isLeft) && row->Item(isLeft) == award.itemID) row->MarkClaimed(isLeft);
    }
    SaveDate(true);
    SaveDate(false);
    // AwardList already added the last row's diamonds to this entry, so here the payment is just
    // recorded and the row set to zero.
    if (receivedLevel < myLevel && award.itemID == kDiamondItem) {
        receivedLevel = myLevel;
        platform::PlayerPrefs::SetInt(kReceivedLevelKey, receivedLevel);
        engine::Transform* last = lastItemTran.get();
        if (engine::Text* text = TextUnder(last, "AwardText")) text->SetText("X0");
        if (engine::Button* claim = ButtonOf(last ? engine::Child(last->gameObject(), "DiamondIcon") : nullptr))
            claim->SetInteractable(false);
    }
    if (panel) panel->SetAwardInfo(award.itemID, award.num);
    QuestManager::SaveNow();
}

// ---------------------------------------------------------------- tips and closing

void BattlePassUI::OpenTips(BattlePassTipsType kind) {
    // Set before Instantiate, as BattlePassTips::OnEnable picks its panel by it.
    battlePassTipsType = kind;
    UIManager* hub = UIManager::Instance();
    engine::GameObject* made = hub ? engine::Instantiate(BattlePassTipsPref, hub->transform()) : nullptr;
    battlePassTips = engine::Ref<BattlePassTips>(made ? made->GetComponent<BattlePassTips>() : nullptr);
}

void BattlePassUI::OnClickUnlockHighReward() { OpenTips(BattlePassTipsType::BuyHighRewardTips); }

void BattlePassUI::OnClickTips() { OpenTips(BattlePassTipsType::ExpDescTips); }

void BattlePassUI::OnAdvanceBought() {
    const GameManager* session = GameManager::instance.get().get();
    const GameData* data = GameData::Instance();
    BattlePassUI* page = instance.get().get();
    // The thanks appear just with this page open, the main page opened and isNoviceGuide not 1;
    // otherwise nothing is shown.
    if (!page || !session || !session->IsMainPageOpened || !data || data->isNoviceGuide == 1) return;
    // A popup already shrinking has reset the kind to none and needs no second close. The new
    // popup opens without waiting for the old one to vanish.
    if (BattlePassTips* tips = page->battlePassTips.get(); tips && page->battlePassTipsType != BattlePassTipsType::none)
        tips->OnClose();
    page->OpenTips(BattlePassTipsType::BuySuccessTips);
}

void BattlePassUI::OnKeyEscapeClicked() {
    // The award panel, a tips page and a box page over the page take the key themselves.
    const BPReceiveAwardPanel* panel = BPReceiveAwardPanel_.get();
    // These checks come before the flag is set, so a press meant for something on top does not use
    // up the page's own.
    if ((panel && panel->gameObject()->activeSelf()) || battlePassTips.get() || OpenBox::instance.get().get()) return;
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnReturnMain();
}

void BattlePassUI::OnReturnMain() {
    // A box award on show is opened before the page goes, so the box is not lost with it.
    if (BPReceiveAwardPanel* panel = BPReceiveAwardPanel_.get(); panel && panel->ShowsUnopenedBox()) panel->OpenShownBox();
    if (BattlePassTips* tips = battlePassTips.get()) tips->OnClose();
    if (UIManager* hub = UIManager::Instance()) {
        // The page may have gained levels, so the hub's bar is redrawn from the stored values
        // without animation.
        if (BattlePassProcess* bar = BattlePassProcess::Of(hub->battlePassProcess.get())) bar->initData();
        hub->RefreshBattlePassRedStatus();
    }
    // Given up at once, so code that asks for the page before the object is really gone finds
    // none.
    if (instance.get().get() == this) instance = engine::Ref<BattlePassUI>();
    world().Destroy(gameObject());
}

}  // namespace zandrove
