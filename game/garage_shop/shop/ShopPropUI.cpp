/*
 * Sells the in-game props in a grid of rows, for diamonds or for a rewarded video. BuildRows lays
 * out blank rows, LoadProps assigns a prop to each, and ChooseRoute picks the button by comparing
 * price and balance, again whenever the diamonds change. Both routes meet in GrantProp, where type
 * 0 means diamonds and 1 means a video. A row's object name holds its item id, which is how a
 * refresh finds the prop again.
 */
#include "game/garage_shop/shop/ShopPropUI.h"

#include <cmath>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/rewards/ReceiveAwardPanel.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/garage_shop/shop/ShopWidgets.h"

namespace zandrove {

using engine::Vector2;

namespace {

// Names the video placement and its exposure, click and completion events, so these stay matched.
constexpr const char* kAdLabel = "shopBuyInGame";






// The price as the game writes a float: 30 as "30", 9.9 as "9.9".
std::string PriceText(float price) { return engine::ToString(price); }

}  // namespace

// Builds the rows with empty click handlers, since the props are not known yet; LoadProps and
// ChooseRoute put in the real ones. The component goes on the section element, which must exist
// under `root` by then.
void ShopPropUI::BuildRows(engine::GameObject* root, std::string_view section) {
    const std::string base = std::string(section) + "/PropContent";
    PageBuilder::Element(root, base, Vector2(0, -20), Vector2(720, 660));
    for (int i = 0; i < kRows; ++i) {
        const std::string row = base + "/Row" + std::to_string(i);
        const Vector2 at(-240.0f + 240.0f * static_cast<float>(i % 3), 160.0f - 320.0f * static_cast<float>(i / 3));
        PageBuilder::ButtonAt(root, row, at, Vector2(220, 300), [](engine::GameObject*) {});
        PageBuilder::Element(root, row + "/Lock", Vector2(0, 0), Vector2(220, 300));
        PageBuilder::TextAt(root, row + "/Lock/UnlockLevelsText", Vector2(0, -100), Vector2(200, 50), 24);
        PageBuilder::Element(root, row + "/unlock", Vector2(0, 0), Vector2(220, 300));
        PageBuilder::ImageAt(root, row + "/unlock/Icon", Vector2(0, 40), Vector2(140, 140));
        PageBuilder::TextAt(root, row + "/unlock/Num", Vector2(60, 100), Vector2(80, 40), 24);
        PageBuilder::ButtonAt(root, row + "/unlock/QuestionBtn", Vector2(80, 120), Vector2(50, 50),
                              [](engine::GameObject*) {});
        PageBuilder::ButtonAt(root, row + "/unlock/DBuyItemBtn", Vector2(0, -100), Vector2(180, 70),
                              [](engine::GameObject*) {});
        PageBuilder::TextAt(root, row + "/unlock/DBuyItemBtn/PriceText", Vector2(15, 0), Vector2(150, 70), 28);
        // Shares its place with DBuyItemBtn; ChooseRoute shows one and hides the other.
        PageBuilder::ButtonAt(root, row + "/unlock/AdBuyItemBtn", Vector2(0, -100), Vector2(180, 70),
                              [](engine::GameObject*) {});
        PageBuilder::Label(root, row + "/unlock/AdBuyItemBtn/Text", "free", Vector2(15, 0), Vector2(150, 70), 28);
    }
    engine::Transform* at = root->transform()->Find(section);
    auto* props = at->gameObject()->AddComponent<ShopPropUI>();
    props->PropContent = engine::Ref<engine::Transform>(root->transform()->Find(base));
    props->receiveAwardPanelPrefab = ReceiveAwardPanel::Template();
}

// Returns pointers into the item table in table order, so they hold only while its rows stay where
// they are. Empty without GameData.
std::vector<const ItemEntity*> ShopPropUI::Props() {
    std::vector<const ItemEntity*> props;
    const GameData* data = GameData::Instance();
    if (!data) return props;
    for (const ItemEntity& row : data->ItemDataBase.Entities)
        if (row.isActive == 1 && row.itemType == "inGame") props.push_back(&row);
    return props;
}

// The rows are filled before the listener is added, because RefreshPropState reads the ids that
// LoadProps writes into their names.
void ShopPropUI::Start() {
    LoadProps();
    if (EventManager* events = EventManager::Instance.get().get())
        events->DiamondChanged.AddListener(this, &ShopPropUI::RefreshPropState);
}

void ShopPropUI::OnDestroy() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->DiamondChanged.RemoveListener(this, &ShopPropUI::RefreshPropState);
}

// Pairs prop i with row i. Surplus props are reported and left out; surplus rows keep their
// template look.
void ShopPropUI::LoadProps() {
    engine::Transform* content = PropContent.get();
    const GameData* data = GameData::Instance();
    if (!content || !data) return;
    const std::vector<const ItemEntity*> props = Props();
    if (static_cast<int>(props.size()) > content->childCount())
        engine::Debug::LogWarning("ShopPropUI: " + std::to_string(props.size()) + " props for " +
                                  std::to_string(content->childCount()) + " rows; the rest are not sold here");
    for (size_t i = 0; i < props.size() && static_cast<int>(i) < content->childCount(); ++i) {
        const ItemEntity& prop = *props[i];
        engine::Transform* row = content->GetChild(static_cast<int>(i));
        // The name is the row's only link to its prop; RefreshPropState turns it back into the id.
        row->gameObject()->SetName(std::to_string(prop.itemID));
        if (auto* button = row->gameObject()->GetComponent<engine::Button>()) button->onClick.RemoveAllListeners();
        // Having the key is what unlocks a prop, so one with a count of 0 is still on sale.
        const bool unlocked = data->HaveCarports.ContainsKey(prop.itemID);
        ShopWidgets::Show(row, "unlock", unlocked);
        ShopWidgets::Show(row, "Lock", !unlocked);
        if (!unlocked) {
            // The first level that unlocks this prop gives the number. If none does, the label
            // keeps its text.
            for (const LevelEntity& level : data->LevelDataBase.Entities) {
                if (level.unlockItemID != prop.itemID) continue;
                if (engine::Text* stage = ShopWidgets::TextOf(row, "Lock/UnlockLevelsText"))
                    stage->SetText(engine::Format(ShopWidgets::Term(world(), "StageX"), level.id));
                break;
            }
            continue;
        }
        ShopWidgets::Show(row, "unlock/QuestionBtn", true);
        if (engine::Button* question = ShopWidgets::ButtonOf(row, "unlock/QuestionBtn")) {
            question->onClick.RemoveAllListeners();
            const int id = prop.itemID;
            // Captures the id and looks everything up at the click, so the tip shows the count
            // held then, not the one from when the shop opened. A missing count reads as 0.
            question->onClick.AddListener(this, [this, id] {
                const GameData* now = GameData::Instance();
                const ItemEntity* item = now ? const_cast<GameData*>(now)->GetItemById(id) : nullptr;
                UIManager* hub = UIManager::Instance();
                if (!item || !hub) return;
                const int* count = now->HaveCarports.Find(id);
                hub->ShowTips(engine::Format("{0}x{1}\n{2}", ShopWidgets::Term(world(), item->itemName), count ? *count : 0,
                                             ShopWidgets::Term(world(), "info_" + item->itemName)));
            });
        }
        ChooseRoute(row, prop);
        ShopWidgets::Show(row, "unlock/Num", false);
        if (engine::Transform* icon = ShopWidgets::Under(row, "unlock/Icon"))
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
                image->SetSprite(const_cast<GameData*>(data)->GetBikeRiderIconById(prop.itemID));
    }
}

// Runs again on each refresh, so the old listeners are removed before one is added; otherwise one
// tap would buy several times. Both buttons are set each time, since a row can change route in
// either direction.
void ShopPropUI::ChooseRoute(engine::Transform* row, const ItemEntity& prop) {
    const GameData* data = GameData::Instance();
    if (!data) return;
    const int id = prop.itemID;
    engine::Button* ad = ShopWidgets::ButtonOf(row, "unlock/AdBuyItemBtn");
    engine::Button* buy = ShopWidgets::ButtonOf(row, "unlock/DBuyItemBtn");
    // A balance equal to the price is enough: at a price of 30, 29 diamonds lead to the video and
    // 30 to the purchase.
    if (prop.itemBuyPrice > static_cast<float>(data->Diamond)) {
        FEventSDK::LogADExposeEvent(kAdLabel);
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->AdButtonExpose("商店", "道具模块", "道具", prop.itemName, "1");
        if (ad) {
            ad->onClick.RemoveAllListeners();
            ad->onClick.AddListener(this, [this, id] { BuyByAd(id); });
        }
        ShopWidgets::Show(row, "unlock/AdBuyItemBtn", true);
        ShopWidgets::Show(row, "unlock/DBuyItemBtn", false);
        return;
    }
    ShopWidgets::Show(row, "unlock/AdBuyItemBtn", false);
    ShopWidgets::Show(row, "unlock/DBuyItemBtn", true);
    if (buy) {
        buy->onClick.RemoveAllListeners();
        // The row is held through a Ref, so the listener does not keep a bare pointer to it.
        engine::Ref<engine::Transform> at(row);
        buy->onClick.AddListener(this, [this, at, id] { OnBuyItemBtn(at.get(), id, 0); });
        buy->SetInteractable(true);
    }
    if (engine::Text* price = ShopWidgets::TextOf(row, "unlock/DBuyItemBtn/PriceText")) {
        price->SetText(PriceText(prop.itemBuyPrice));
        price->SetColor(engine::Color::white());
    }
}

// Updates only the route of unlocked props; names, icons and lock state stay as LoadProps left
// them.
void ShopPropUI::RefreshPropState() {
    engine::Transform* content = PropContent.get();
    GameData* data = GameData::Instance();
    if (!content || !data) return;
    for (int i = 0; i < content->childCount(); ++i) {
        engine::Transform* row = content->GetChild(i);
        // A row that was never filled still has a name such as "Row5", which atoi reads as 0. The
        // test below passes only ids that lead to an unlocked in-game prop.
        const ItemEntity* prop = data->GetItemById(std::atoi(std::string(row->gameObject()->name()).c_str()));
        if (!prop || prop->itemType != "inGame" || !data->HaveCarports.ContainsKey(prop->itemID)) continue;
        ChooseRoute(row, *prop);
    }
}

// Nothing is granted until the video reports that it was earned. The callback keeps the id and a
// Ref to the shop, not the item pointer, and GrantProp looks the item up again.
void ShopPropUI::BuyByAd(int id) {
    GameData* data = GameData::Instance();
    const ItemEntity* prop = data ? data->GetItemById(id) : nullptr;
    if (!prop) return;
    FEventSDK::LogADEvent(kAdLabel);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("商店", "道具模块", "道具", prop->itemName, "1");
    engine::Ref<ShopPropUI> self(this);
    SDKTool::rewardVideo(kAdLabel, [self, id](bool earned) {
        if (!earned) return;
        engine::Debug::Log(" 购买道具类型 成功回调");
        FEventSDK::LogClickEvent("freeGetInGame_shop" + std::to_string(id));
        FEventSDK::LogADCompletedEvent(kAdLabel, std::to_string(id));
        // An earned prop is owed even if the shop is gone. With the page there, OnBuyItemBtn
        // grants it and shows the award; without it, GrantProp does the work alone.
        if (ShopPropUI* page = self.get()) return page->OnBuyItemBtn(nullptr, id, 1);
        engine::Debug::Log("ShopPropUI: the shop closed during the prop's ad; prop " + std::to_string(id) +
                           " is granted without the award panel");
        GrantProp(id, 1);
    });
}

// Needs no page, which lets the video callback use it after the shop has closed. Adds one piece,
// announces it, then charges and logs according to `type`. An unknown id changes nothing.
void ShopPropUI::GrantProp(int id, int type) {
    GameData* data = GameData::Instance();
    const ItemEntity* prop = data ? data->GetItemById(id) : nullptr;
    if (!prop) return;
    if (ItemManager* items = ItemManager::instance.get().get()) items->AddItem(id, 1);
    if (EventManager* events = EventManager::Instance.get().get()) events->BuyToolsInCarport.Invoke();
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    const std::string idText = std::to_string(id);
    if (type == 1 && sdk) sdk->ItemsObtainEvent("商店", "开局前_道具购买", "ad", "1", id, prop->itemName, 1);
    if (type == 0) {
        const int price = static_cast<int>(prop->itemBuyPrice);
        const std::string priceText = PriceText(prop->itemBuyPrice);
        FEventSDK::LogClickEvent("buyInGame_shop" + idText);
        // The hub takes a change, not a new balance: a price of 30 is passed as -30.
        if (UIManager* hub = UIManager::Instance()) hub->UpdateDiamondUI(-price);
        FEventSDK::LogEvent("currency_out", EventProperties{{"currency_num", prop->itemBuyPrice},
                                                            {"currency_type", "diamond"},
                                                            {"currency_reason", "商店钻石购买道具"}});
        if (sdk) {
            sdk->currencyConsumeEvent("商店", "开局前_道具购买", "diamond", idText, prop->itemName, "道具", "1",
                                      priceText, priceText);
            sdk->ItemsObtainEvent("商店", "开局前_道具购买", "diamond", priceText, id, prop->itemName, 1);
        }
    }
    // Saving comes last, after the item and the charge, and is shared by both routes.
    data->IsSaveData = true;
    data->SaveData();
}

// Refreshes after a diamond purchase because the lower balance may move other rows to the video.
// With 50 diamonds, buying at 30 leaves 20, so a second prop at 30 now shows the ad button. A
// video costs no diamonds, so that route skips it.
void ShopPropUI::OnBuyItemBtn(engine::Transform* itemTran, int Id, int type) {
    (void)itemTran;
    GrantProp(Id, type);
    if (type == 0) RefreshPropState();
    ShowAward(Id);
}

// The panel is placed under the hub, not under the shop page. Without a hub or a template the
// award is simply not shown; the grant has already been made.
void ShopPropUI::ShowAward(int id) {
    UIManager* hub = UIManager::Instance();
    if (!hub || !receiveAwardPanelPrefab) return;
    engine::GameObject* panel = engine::Instantiate(receiveAwardPanelPrefab, hub->transform());
    receiveAwardPanel = engine::Ref<engine::GameObject>(panel);
    if (auto* award = panel->GetComponent<ReceiveAwardPanel>()) award->SetAwardInfo(id);
}

}  // namespace zandrove
