/*
 * Runs the nine-chest page where each tap spends a key and pays gold, diamonds or a skin.
 * resetPage prepares a round: it fills and shuffles rewardList, picks the tap on which the skin
 * falls due and lays out the chests. clickChest then takes a key, draws an entry through
 * rewardRule, pays it, and has checkKeys decide shortly afterwards whether the ad and continue
 * buttons replace the key row. An ad refills the keys for the same round, and resumeGame hides the
 * page and continues the flow named by ContType. GameData holds the keys, so they outlast the
 * page.
 */
#include "game/rewards/KeyOpenChest.h"

#include <algorithm>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/Util.h"
#include "game/core/Utility.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/race/GameManager.h"
#include "game/rewards/UIKeyOpenChestSkin.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

using engine::Vector2;
using engine::Vector3;

// The kind given to the featured skin entry alone. SortName returns "skin" for ordinary table
// rows, so the two can't be confused when rewardRule searches the list.
constexpr const char* kSkinKind = "skin_id";
// This preference is absent until the first chest is opened. While it is absent, resetReward
// features the configured skin and rewardRule tries to hand it out on the very first tap.
constexpr const char* kFirstKey = "fistOpenKeyBox";
constexpr float kCellSize = 200.0f;
// Longer than the 0.3 seconds flashDecKey needs, so the last key finishes shrinking before
// checkKeys hides the key row.
constexpr float kCheckDelay = 0.6f;
constexpr float kSmokeSeconds = 1.0f;

const char* SortName(itemSort sort) {
    switch (sort) {
        case itemSort::gold:
            return "gold";
        case itemSort::diamond:
            return "diamond";
        case itemSort::prop:
            return "prop";
        case itemSort::skin:
            return "skin";
        case itemSort::box:
            return "box";
    }
    return "none";
}

// Maps an index to its place in the 3 by 3 grid, row by row from the top left: 0 gives (-200,
// 200), 4 gives (0, 0) and 8 gives (200, -200).
Vector2 Cell(int i) { return Vector2(kCellSize * static_cast<float>(i % 3 - 1), kCellSize * static_cast<float>(1 - i / 3)); }

using race_end::Record;

using liveops::Show;

// The three texts of the keys' ad button.
void KeysAdTexts(void (MorvaneSDK::*send)(std::string_view, std::string_view, std::string_view, std::string_view,
                                          std::string_view)) {
    // The reporting method is passed in so that showing the button and pressing it send the same
    // five strings. Nothing is sent while the SDK has no instance.
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) (sdk->*send)("结算钥匙宝箱弹窗", "钥匙领取", "道具", "钥匙", "3");
}

engine::Template LightTemplate() {
    return engine::Template("KeyChestLight", [](engine::GameObject* root) {
        PageBuilder::ImageAt(root, "", Vector2(0, 0), Vector2(260, 260))->SetRaycastTarget(false);
    });
}

engine::Template SmokeTemplate() {
    return engine::Template("KeyChestSmoke", [](engine::GameObject* root) {
        PageBuilder::ImageAt(root, "", Vector2(0, 0), Vector2(180, 180))->SetRaycastTarget(false);
    });
}

}  // namespace

// ---------------------------------------------------------------- the page

engine::GameObject* KeyOpenChest::BuildPage(engine::GameObject* hub) {
    // Builds the page hidden under the hub and registers it there. Other methods look parts up by
    // the names given here ("watch_btn", "key1", "coin", "text" and so on), so a rename has to be
    // made in both places.
    engine::GameObject* page = PageBuilder::Stretch(hub, "KeyOpenChest")->gameObject();
    page->SetActive(false);
    PageBuilder::Blocker(page, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.8f));
    auto* chest = page->AddComponent<KeyOpenChest>();
    // The button callbacks hold this reference and test it, so a press after the component is gone
    // does nothing.
    engine::Ref<KeyOpenChest> self(chest);
    chest->normalBG = engine::Sprite::Make("keychest_normal", 180, 180);
    chest->skinBG = engine::Sprite::Make("keychest_skin", 180, 180);
    chest->bgLight = LightTemplate();
    chest->smoke = SmokeTemplate();
    chest->revealPage = UIKeyOpenChestSkin::Template();
    chest->acuqirable = engine::Ref<engine::Image>(PageBuilder::ImageAt(page, "acuqirable", Vector2(0, 470), Vector2(120, 120)));
    chest->acuqirable->SetRaycastTarget(false);
    chest->award = PageBuilder::ImageAt(page, "award", Vector2(0, 470), Vector2(220, 160))->gameObject();
    chest->award->GetComponent<engine::Image>()->SetRaycastTarget(false);
    PageBuilder::ImageAt(chest->award.get(), "bg", Vector2(0, 0), Vector2(220, 160))->SetRaycastTarget(false);
    PageBuilder::TextAt(chest->award.get(), "NumText", Vector2(0, -60), Vector2(200, 40), 28);
    chest->keys = PageBuilder::Element(page, "keys", Vector2(0, -380), Vector2(400, 100))->gameObject();
    for (int k = 1; k <= 3; ++k)
        PageBuilder::ImageAt(chest->keys.get(), "key" + std::to_string(k), Vector2(-120.0f + 120.0f * (k - 1), 0),
                             Vector2(80, 80))
            ->SetRaycastTarget(false);
    chest->buttons = PageBuilder::Element(page, "buttons", Vector2(0, -400), Vector2(500, 300))->gameObject();
    PageBuilder::ButtonAt(chest->buttons.get(), "watch_btn", Vector2(0, 40), Vector2(320, 100), [self](engine::GameObject*) {
        if (self) self->addKeys();
    });
    PageBuilder::ButtonAt(chest->buttons.get(), "continue_btn", Vector2(0, -64), Vector2(320, 90), [self](engine::GameObject*) {
        if (self) self->resumeGame();
    });
    PageBuilder::Element(page, "grid", Vector2(0, 60), Vector2(600, 600));
    PageBuilder::Element(page, "chests", Vector2(0, 60), Vector2(600, 600));
    // Each chest is two objects at the same cell: a button under "grid" that takes the tap, and a
    // picture under "chests" that can fly about. The pictures ignore raycasts, otherwise they
    // would cover the buttons and swallow the taps.
    for (int i = 0; i < kChests; ++i) {
        const std::string name = "chest" + std::to_string(i);
        engine::Button* button = PageBuilder::ButtonAt(page, "grid/" + name, Cell(i), Vector2(180, 180),
                                                       [self, i](engine::GameObject*) {
                                                           if (self) self->clickChest(i);
                                                       });
        chest->grid[i] = engine::Ref<engine::Button>(button);
        engine::GameObject* visual = PageBuilder::Element(page, "chests/" + name, Cell(i), Vector2(180, 180))->gameObject();
        PageBuilder::ImageAt(visual, "box", Vector2(0, 0), Vector2(160, 160))->SetRaycastTarget(false);
        for (const char* kind : {"coin", "diamond"}) {
            PageBuilder::ImageAt(visual, kind, Vector2(0, 10), Vector2(90, 90))->SetRaycastTarget(false);
            PageBuilder::TextAt(visual, std::string(kind) + "/text", Vector2(0, -60), Vector2(160, 40), 28)->SetRaycastTarget(false);
        }
        PageBuilder::ImageAt(visual, "SkinIcon", Vector2(0, 0), Vector2(140, 140))->SetRaycastTarget(false);
        chest->chests[i] = visual;
    }
    if (UIManager* manager = hub->GetComponent<UIManager>()) manager->keyChestPage = page;
    return page;
}

void KeyOpenChest::Awake() {
    // The first page to wake keeps the shared instance, and OnDestroy clears it only if it still
    // points at that same page.
    if (!Instance.get()) Instance = engine::Ref<KeyOpenChest>(this);
}

void KeyOpenChest::OnDestroy() {
    if (Instance.get().get() == this) Instance = nullptr;
}

void KeyOpenChest::Start() {
    // This generator feeds both the weighted skin draw and the shuffle in resetReward.
    rng = engine::Random::NewSeededGenerator();
    checkKeys();
}

void KeyOpenChest::OnEnable() {
    // Allows the Back key once more for each showing.
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &KeyOpenChest::OnKeyEscapeClicked);
}

void KeyOpenChest::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &KeyOpenChest::OnKeyEscapeClicked);
    // The light hangs under a chest that outlives the showing, so it would still be there when the
    // page opens again.
    if (engine::GameObject* light = bglightTemp.get()) world().Destroy(light);
    bglightTemp = nullptr;
}

// Finds a named part of a chest's picture. It gives null for an index out of range, a missing
// chest or a missing child, so callers test the result.
engine::GameObject* KeyOpenChest::Part(int id, const char* child) const {
    engine::GameObject* chest = id >= 0 && id < kChests ? chests[id].get() : nullptr;
    engine::Transform* t = chest ? chest->transform()->Find(child) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// ---------------------------------------------------------------- the rewards

void KeyOpenChest::Shuffle(std::vector<Entry>& list, engine::SystemRandom& random) {
    // Fisher-Yates from the end: with nine entries the first step swaps index 8 with a random
    // place, the next step index 7, down to index 1. A list of none or one is left as it is.
    for (int k = static_cast<int>(list.size()); k >= 2; --k) std::swap(list[random.Next(k)], list[k - 1]);
}

// Fills rewardList with entries of three strings: kind, amount, and "1" for the featured reward or
// "0" for the others. The featured one is a skin when one can be found, otherwise table row 0. If
// the game data or the hub is missing, the list stays empty and the chests have nothing to pay.
void KeyOpenChest::resetReward() {
    pick_cnt = 0;
    skin_picked = false;
    rewardList.clear();
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !hub) return;
    const std::vector<KeysRewardEntity>& rows = data->KeysRewardDataBase.Entities;
    const KeysRewardEntity* skin = nullptr;
    if (platform::PlayerPrefs::HasKey(kFirstKey)) {
        // After the first chest ever, the skin is a weighted draw instead of the configured one. A
        // null result leads to the row 0 branch below.
        skin = Utility::WeightedRandomKeyBox([this](int a, int b) { return rng.Next(a, b); });
    } else if (config) {
        for (const KeysRewardEntity& row : rows)
            if (row.itemID == config->首次钥匙宝箱皮肤ID) {
                skin = &row;
                break;
            }
    }
    engine::GameObject* preview = award.get();
    if (preview)
        if (auto* bg = preview->transform()->Find("bg")) bg->gameObject()->GetComponent<engine::Image>()->SetSprite(skinBG);
    engine::Transform* num = preview ? preview->transform()->Find("NumText") : nullptr;
    if (skin) {
        reward_skin_id = skin->itemID;
        if (acuqirable) acuqirable->SetSprite(data->GetBikeRiderIconById(skin->itemID));
        Show(award, true);
        if (num) num->gameObject()->SetActive(false);
        // The amount is unused for a skin; PaySkin works from reward_skin_id.
        rewardList.push_back({kSkinKind, "0", "1"});
    } else {
        // A negative id tells Pay that this round has no skin to give.
        reward_skin_id = -1;
        const ItemEntity* item = rows.empty() ? nullptr : data->GetItemById(rows[0].itemID);
        if (item) {
            if (num) {
                num->gameObject()->SetActive(true);
                num->gameObject()->GetComponent<engine::Text>()->SetText("x" + std::to_string(rows[0].value));
            }
            const size_t sort = static_cast<size_t>(item->itemSort);
            // The sort's numeric value is the index into the hub's sprites, hence the bounds
            // check.
            if (acuqirable && sort < hub->CommonSprite.size()) acuqirable->SetSprite(hub->CommonSprite[sort]);
            rewardList.push_back({SortName(item->itemSort), std::to_string(rows[0].value), "1"});
        }
    }
    // A downloaded table shorter than the page still opens: the missing chests pay nothing.
    if (rows.size() < static_cast<size_t>(kChests))
        engine::Debug::LogWarning("KeyOpenChest: the KeysReward table has " + std::to_string(rows.size()) +
                                  " rows, fewer than the nine chests; the rest open empty");
    // Starts at 1 because the featured entry stands in for row 0. With nine rows or more, the list
    // is that entry plus rows 1 to 8, one for each chest.
    for (size_t p = 1; p < rows.size() && p < static_cast<size_t>(kChests); ++p) {
        const ItemEntity* item = data->GetItemById(rows[p].itemID);
        rewardList.push_back({item ? SortName(item->itemSort) : "none", std::to_string(rows[p].value), "0"});
    }
    // Shuffled last, once the list is complete, because rewardRule takes the first entry that fits
    // and relies on this order for its randomness.
    Shuffle(rewardList, rng);
}

void KeyOpenChest::resetPage() {
    // Keys bought with an ad belong to the page they were bought on.
    isLookReward = false;
    resetReward();
    const GameConfig* config = GameConfig::instance.get().get();
    const int rounds = config ? config->钥匙宝箱广告保底次数 : 0;
    // The lower bound holds the skin back for whole sets of three keys. With rounds at 1, pick_cnt
    // has to reach at least 3, so the fourth chest is the earliest that can hold it.
    skinIndex = platform::PlayerPrefs::HasKey(kFirstKey) ? engine::Random::Range(3 * rounds, kChests)
                                                         : engine::Random::Range(0, 3);
    Show(buttons, false);
    Show(keys, true);
    const GameData* data = GameData::Instance();
    engine::Transform* watch = buttons ? buttons->transform()->Find("watch_btn") : nullptr;
    engine::Transform* next = buttons ? buttons->transform()->Find("continue_btn") : nullptr;
    if (watch && next) {
        const bool ads = data && data->IsShowADBtn;
        Vector3 at = watch->localPosition();
        // Continue sits 104 below the ad button, or takes its place when ads are off. With the ad
        // button at y = 40, that gives -64 or 40.
        if (ads) at.y -= 104.0f;
        next->SetLocalPosition(at);
        watch->gameObject()->SetActive(ads);
    }
    resetGrid();
    // Has to follow resetGrid, which switches all three keys on; this then hides those the player
    // doesn't have.
    updateKeys();
}

// Closes every chest again and deals them out from the middle one's position to their cells. Only
// the pictures move; the buttons beneath stay in their cells.
void KeyOpenChest::resetGrid() {
    engine::GameObject* centre = chests[4].get();
    const Vector3 from = centre ? centre->transform()->localPosition() : Vector3::zero();
    for (int i = 0; i < kChests; ++i) {
        engine::GameObject* chest = chests[i].get();
        if (!chest) continue;
        if (engine::GameObject* box = Part(i, "box")) box->SetActive(true);
        if (engine::GameObject* coin = Part(i, "coin")) coin->SetActive(false);
        if (engine::GameObject* diamond = Part(i, "diamond")) diamond->SetActive(false);
        // The skin icon is hidden by disabling its image, not its object, and PaySkin enables that
        // image again.
        if (engine::GameObject* icon = Part(i, "SkinIcon"))
            if (auto* image = icon->GetComponent<engine::Image>()) image->SetEnabled(false);
        if (engine::Button* button = grid[i].get()) {
            button->SetInteractable(true);
            if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->SetSprite(normalBG);
        }
        // Read before the chest is moved to the middle, because the target keeps the chest's own
        // depth.
        const Vector3 home = chest->transform()->localPosition();
        const Vector3 target = i == 4 ? from : Vector3(Cell(i).x, Cell(i).y, home.z);
        chest->transform()->SetLocalPosition(from);
        // The random part spreads the flights over 0.6 to 1.1 seconds, so after the 0.4 second
        // delay the chests land between 1.0 and 1.5 seconds from now, not all together.
        engine::Tweens::LocalMove(chest->transform(), target, 0.6f + 0.5f * engine::Random::Range(0.0f, 1.0f))
            .SetDelay(0.4f)
            .SetEase(engine::Ease::OutBack, 2.0f)
            .SetTarget(this);
    }
    if (UIManager* hub = UIManager::Instance()) hub->PlaySound(hub->GetKeyBoxFlySound);
    for (int k = 1; k <= 3; ++k)
        if (keys)
            if (engine::Transform* key = keys->transform()->Find("key" + std::to_string(k))) key->gameObject()->SetActive(true);
}

// Takes the next reward out of the list, and returns false only when the list is empty. Ordinary
// entries come out in shuffled order and the skin waits for its turn: with skinIndex at 5, the
// first five taps skip over it and the sixth gets it.
bool KeyOpenChest::rewardRule(Entry& entry) {
    if (rewardList.empty()) return false;
    const bool first = !platform::PlayerPrefs::HasKey(kFirstKey);
    auto pick = rewardList.end();
    if ((pick_cnt == skinIndex && !skin_picked) || first) {
        pick = std::find_if(rewardList.begin(), rewardList.end(), [](const Entry& e) { return e[0] == kSkinKind; });
        // Written on the first tap even if the list held no skin, so the first-time rule applies
        // just once.
        if (first) platform::PlayerPrefs::SetInt(kFirstKey, 1);
    }
    if (pick == rewardList.end())
        pick = std::find_if(rewardList.begin(), rewardList.end(), [](const Entry& e) { return e[0] != kSkinKind; });
    // Reached when nothing but the skin is left; it is then given out even though its turn has not
    // come.
    if (pick == rewardList.end()) pick = rewardList.begin();
    entry = *pick;
    rewardList.erase(pick);
    ++pick_cnt;
    return true;
}

// ---------------------------------------------------------------- a tap

void KeyOpenChest::clickChest(int id) {
    GameData* data = GameData::Instance();
    engine::Button* button = id >= 0 && id < kChests ? grid[id].get() : nullptr;
    // A button that is no longer interactable marks a chest already opened, so a second tap costs
    // no key.
    if (!data || !button || !button->interactable()) return;
    // With no keys the chest stays shut, and the ad button bounces from 0.8 to full size to point
    // at the way to get more.
    if (data->keys <= 0) {
        if (engine::Transform* watch = buttons ? buttons->transform()->Find("watch_btn") : nullptr) {
            watch->SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
            engine::Tweens::Scale(watch, 1.0f, 0.3f).SetEase(engine::Ease::OutBack, 4.0f).SetTarget(this);
        }
        return;
    }
    --data->keys;
    // Lets checkKeys report the ad button again the next time the keys run out.
    isSendMsg = false;
    // The order matters: going from 3 keys to 2, updateKeys hides key3, then flashDecKey shows it
    // again to shrink it away. The other way round, the key would vanish at once.
    updateKeys();
    flashDecKey();
    Entry entry;
    const bool found = rewardRule(entry);
    Invoke("checkKeys", kCheckDelay);
    if (engine::GameObject* box = Part(id, "box")) box->SetActive(false);
    if (engine::GameObject* puff = engine::Instantiate(smoke, chests[id]->transform())) world().Destroy(puff, kSmokeSeconds);
    // The chest stays closed to taps until resetGrid opens the next round.
    button->SetInteractable(false);
    // Set before Pay, which swaps in the skin background for a featured reward; set afterwards, it
    // would wipe that out.
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->SetSprite(normalBG);
    if (found)
        Pay(id, entry);
    else
        engine::Debug::LogWarning("KeyOpenChest: no reward left for chest " + std::to_string(id) + "; it opens empty");
    GameData::SetClickChestTimes();
    // Saved once at the end, after the key is spent, the reward is paid and the tap is counted.
    data->SaveData();
}

// Sends an entry to the payment for its kind. Any other kind, such as "prop" or "none", matches no
// branch and pays nothing. The featured flag changes only how diamonds are shown.
void KeyOpenChest::Pay(int id, const Entry& entry) {
    const int value = std::atoi(entry[1].c_str());
    if (entry[0] == "gold")
        PayGold(id, value);
    else if (entry[0] == "diamond")
        PayDiamond(id, value, entry[2] == "1");
    else if (entry[0] == kSkinKind && reward_skin_id >= 0)
        PaySkin(id);
}

void KeyOpenChest::PayGold(int id, int value) {
    UIManager* hub = UIManager::Instance();
    const GameData* data = GameData::Instance();
    if (!hub || !data) return;
    // The table amount is scaled by the current coin effect and rounded: 100 with an effect of 1.5
    // pays 150. The label, the coin counter and the race record all use this one result.
    const int amount = engine::Mathf::RoundToInt(static_cast<float>(value) * data->CurrentCoinEffect());
    if (engine::GameObject* coin = Part(id, "coin")) {
        coin->SetActive(true);
        if (auto* text = coin->transform()->Find("text")->gameObject()->GetComponent<engine::Text>())
            text->SetText("+" + Util::ConvertLongToShowString(amount));
    }
    hub->CreateCoinEffect(chests[id]->transform(), nullptr);
    hub->UpdateCoinsUI(amount, false);
    if (CompetitionRecord* record = Record()) record->coins += amount;
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", hub->addCoinsCount},
                                                       {"currency_type", std::string("coins")},
                                                       {"currency_reason", std::string("钥匙宝箱金币收入")}});
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyObtainEvent("钥匙宝箱弹窗", "开启宝箱", isLookReward ? "ad" : "free", isLookReward ? "1" : "0",
                                 "coins", std::to_string(amount));
}

// Pays the table amount unscaled, since the coin effect applies to gold only. When diamonds are
// the featured reward, the chest gets the light and background otherwise kept for the skin.
void KeyOpenChest::PayDiamond(int id, int value, bool special) {
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    engine::GameObject* diamond = Part(id, "diamond");
    if (diamond) {
        diamond->SetActive(true);
        if (special) {
            Light(id);
            if (auto* image = grid[id]->gameObject()->GetComponent<engine::Image>()) image->SetSprite(skinBG);
            // Moved last among its siblings so that it draws over the light just added under the
            // same chest.
            diamond->transform()->SetAsLastSibling();
        }
        if (auto* text = diamond->transform()->Find("text")->gameObject()->GetComponent<engine::Text>())
            text->SetText("+" + Util::ConvertLongToShowString(value));
    }
    hub->CreateDiamondEffect(chests[id]->transform());
    hub->UpdateDiamondUI(value);
    if (CompetitionRecord* record = Record()) record->diamond += value;
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", value},
                                                       {"currency_type", std::string("diamond")},
                                                       {"currency_reason", std::string("钥匙宝箱钻石收入")}});
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyObtainEvent("钥匙宝箱弹窗", "开启宝箱", isLookReward ? "ad" : "free", isLookReward ? "1" : "0",
                                 "diamond", std::to_string(value));
}

void KeyOpenChest::PaySkin(int id) {
    GameData* data = GameData::Instance();
    if (!data) return;
    Light(id);
    if (engine::GameObject* icon = Part(id, "SkinIcon")) {
        icon->transform()->SetAsLastSibling();
        if (auto* image = icon->GetComponent<engine::Image>()) {
            image->SetEnabled(true);
            image->SetSprite(data->GetBikeRiderIconById(reward_skin_id));
        }
    }
    if (auto* image = grid[id]->gameObject()->GetComponent<engine::Image>()) image->SetSprite(skinBG);
    if (ItemManager* items = ItemManager::instance.get().get()) items->addSkinAndUse(reward_skin_id, true);
    // Stops rewardRule from looking for a skin again in this round.
    skin_picked = true;
    engine::GameObject* reveal = engine::Instantiate(revealPage, transform());
    // While the reveal page exists, this reference makes OnKeyEscapeClicked ignore the Back key,
    // so Back can't close the chests underneath it.
    openboxGO = reveal;
    if (reveal) {
        reveal->SetActive(true);
        if (auto* page = reveal->GetComponent<UIKeyOpenChestSkin>()) page->SetBoxRewards(reward_skin_id);
    }
}

void KeyOpenChest::Light(int id) {
    // Only one chest is lit at a time; the earlier light goes before a new one is made.
    if (engine::GameObject* old = bglightTemp.get()) world().Destroy(old);
    bglightTemp = engine::Instantiate(bgLight, chests[id]->transform());
}

// ---------------------------------------------------------------- keys and buttons

void KeyOpenChest::checkKeys() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    const int closed = ClosedChests();
    engine::Transform* watch = buttons ? buttons->transform()->Find("watch_btn") : nullptr;
    engine::Transform* next = buttons ? buttons->transform()->Find("continue_btn") : nullptr;
    if (data->keys <= 0 || closed == 0) {
        Show(keys, false);
        Show(buttons, true);
        // Several delayed checks can arrive while the keys are out, so the flag keeps the ad
        // button's showing from being reported more than once. With every chest open there is no
        // ad to offer, and nothing is reported.
        if (closed > 0 && !isSendMsg) {
            isSendMsg = true;
            KeysAdTexts(&MorvaneSDK::AdButtonExpose);
            FEventSDK::LogADExposeEvent("key");
        }
    }
    if (!watch || !next) return;
    if (closed == 0) {
        watch->gameObject()->SetActive(false);
        // With the ad button gone, continue moves into its place.
        next->SetLocalPosition(watch->localPosition());
    } else {
        watch->gameObject()->SetActive(data->IsShowADBtn);
    }
}

void KeyOpenChest::updateKeys() {
    const GameData* data = GameData::Instance();
    if (!data || !keys) return;
    for (int k = 1; k <= 3; ++k) {
        engine::Transform* key = keys->transform()->Find("key" + std::to_string(k));
        if (!key) continue;
        key->gameObject()->SetActive(k <= data->keys);
        // flashDecKey leaves a spent key at scale zero, so a key that comes back needs its size
        // restored or it would be active but invisible.
        if (k <= data->keys) key->SetLocalScale(Vector3::one());
    }
}

void KeyOpenChest::flashDecKey() {
    const GameData* data = GameData::Instance();
    if (!data || !keys) return;
    // The count has already been lowered, so the spent key is the next one up: with 2 left it is
    // key3. Above three there is no such picture, and nothing is animated.
    engine::Transform* key = keys->transform()->Find("key" + std::to_string(data->keys + 1));
    if (!key) return;
    key->gameObject()->SetActive(true);
    engine::Tweens::Scale(key, 0.0f, 0.3f).SetEase(engine::Ease::InBack, 4.0f).SetTarget(this);
}

void KeyOpenChest::addKeys() {
    FEventSDK::LogADEvent("key");
    KeysAdTexts(&MorvaneSDK::AdButtonClick);
    // The keys belong to this showing: a result after the page was left gives nothing.
    engine::Ref<KeyOpenChest> self(this);
    SDKTool::rewardVideo("key", [self](bool ok) {
        KeyOpenChest* page = self.get();
        if (!page || !page->gameObject()->activeInHierarchy()) {
            engine::Debug::Log("KeyOpenChest: a key ad result came after the page was left; no keys");
            return;
        }
        page->OnMoreKeys(ok);
    });
}

void KeyOpenChest::OnMoreKeys(bool ok) {
    GameData* data = GameData::Instance();
    if (!ok || !data) return;
    // Sets the count to a full row instead of adding to it. The round goes on with the chests
    // still closed and the rewards still in the list.
    data->keys = 3;
    updateKeys();
    isLookReward = true;
    Show(keys, true);
    Show(buttons, false);
    FEventSDK::LogADCompletedEvent("key");
    if (CompetitionRecord* record = Record()) ++record->video_cnt;
    data->SaveData();
}

// ---------------------------------------------------------------- leaving

void KeyOpenChest::OnKeyEscapeClicked() {
    // Back is ignored while a skin is being revealed, and also after the first press of this
    // showing.
    if (openboxGO || isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    resumeGame();
}

void KeyOpenChest::resumeGame() {
    const int closed = ClosedChests();
    if (closed <= 5)
        if (CompetitionRecord* record = Record()) record->video_name += "钥匙宝箱=" + std::to_string(2 - closed / 3) + "_";
    UIManager* hub = UIManager::Instance();
    // The page is hidden before the hub moves on, so its light and Back listener are gone by the
    // time the next screen shows.
    gameObject()->SetActive(false);
    if (!hub) return;
    if (ContType.get() == NextStage) {
        const GameData* data = GameData::Instance();
        const float effect = data ? data->CurrentCoinEffect() : 1.0f;
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->AdButtonExpose("结算奖励页面", "普通比赛三倍奖励", "货币", "金币",
                                std::to_string(static_cast<int>(hub->coinsAdditions * effect) * 3));
        hub->ShowResultUIAnima();
    } else if (ContType.get() == Revive) {
        hub->Nothx();
    }
}

}  // namespace zandrove
