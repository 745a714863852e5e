/*
 * Lays out the gold pack rows, fills them in price order and handles a purchase. The row index
 * ties it together: BuildRows creates row i with a button that passes i, Start writes the sorted
 * list[i] into child i, and BuyGold reads list[i] again. The child order and the sorted list must
 * therefore stay in step. RefreshBtnUI follows the diamond balance between purchases.
 */
#include "game/garage_shop/levels_currency/CoinItemListInit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/IAPManager.h"
#include "game/services/MorvaneSDK.h"
#include "game/garage_shop/shop/ShopWidgets.h"

namespace zandrove {

using engine::Vector2;


std::vector<InAppPurchaseGoldEntity> CoinItemListInit::Rows(const std::vector<InAppPurchaseGoldEntity>& table) {
    std::vector<InAppPurchaseGoldEntity> rows = table;
    // A stable sort keeps table order among equal prices: 30, 10a, 10b becomes 10a, 10b, 30.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Price < b.Price; });
    return rows;
}

int CoinItemListInit::Coins(const InAppPurchaseGoldEntity& row) {
    const GameData* data = GameData::Instance();
    const float effect = data ? data->CurrentCoinEffect() : 1.0f;
    // The fraction is dropped, not rounded: 25 coins at an effect of 1.5 make 37.5, and the pack
    // gives 37. Without game data the effect is 1.
    return static_cast<int>(std::trunc(effect * static_cast<float>(row.GoldCount)));
}

void CoinItemListInit::BuildRows(engine::GameObject* root, std::string_view path) {
    const GameData* data = GameData::Instance();
    // Only the number of rows is used here; prices and amounts are filled in by Start. With no
    // data the container is still made, just without rows.
    const size_t n = data ? data->InAppPurchaseGold.Entities.size() : 0;
    PageBuilder::Element(root, path, Vector2(0, -30), Vector2(700, kRowHeight * static_cast<float>(n)))
        ->gameObject()
        ->AddComponent<CoinItemListInit>();
    for (size_t i = 0; i < n; ++i) {
        const std::string row = std::string(path) + "/GoldItem" + std::to_string(i);
        // Centres the stack on the container, first row on top: with 3 rows of 110 the centres lie
        // at 110, 0 and -110.
        const float y = (static_cast<float>(n) - 1.0f) * kRowHeight / 2.0f - static_cast<float>(i) * kRowHeight;
        PageBuilder::ImageAt(root, row, Vector2(0, y), Vector2(680, kRowHeight - 10));
        PageBuilder::TextAt(root, row + "/TopUI/Line2", Vector2(-150, 0), Vector2(300, 80), 34);
        // The button captures the index alone and looks up its list when pressed, so it reaches
        // the component of the instance it sits in.
        PageBuilder::ButtonAt(root, row + "/BuyBtn", Vector2(200, 0), Vector2(200, 80), [i](engine::GameObject* b) {
            if (auto* list = b->GetComponentInParent<CoinItemListInit>()) list->BuyGold(static_cast<int>(i));
        });
        PageBuilder::TextAt(root, row + "/BuyBtn/Combination/Text", Vector2(15, 0), Vector2(160, 80), 32);
    }
}

void CoinItemListInit::Start() {
    if (const GameData* data = GameData::Instance()) list = Rows(data->InAppPurchaseGold.Entities);
    // Stops at the shorter of the list and the children, so a mismatch between them leaves rows
    // unfilled instead of reading past the end.
    for (size_t i = 0; i < list.size() && static_cast<int>(i) < transform()->childCount(); ++i) {
        engine::Transform* row = transform()->GetChild(static_cast<int>(i));
        if (engine::Text* price = ShopWidgets::TextOf(row, "BuyBtn/Combination/Text")) price->SetText(std::to_string(list[i].Price));
        if (engine::Text* coins = ShopWidgets::TextOf(row, "TopUI/Line2"))
            coins->SetText(Util::ConvertLongToShowString(Coins(list[i])));
    }
    if (EventManager* events = EventManager::Instance.get().get())
        events->DiamondChanged.AddListener(this, &CoinItemListInit::RefreshBtnUI);
    // The event reports later changes, so the first state has to be set by hand.
    RefreshBtnUI();
}

// Takes the listener off again, so the event does not call into a destroyed list.
void CoinItemListInit::OnDestroy() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->DiamondChanged.RemoveListener(this, &CoinItemListInit::RefreshBtnUI);
}

void CoinItemListInit::RefreshBtnUI() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    for (size_t i = 0; i < list.size() && static_cast<int>(i) < transform()->childCount(); ++i) {
        engine::Transform* row = transform()->GetChild(static_cast<int>(i));
        // A balance equal to the price is enough. The same result drives both the button and the
        // price colour, white or red.
        const bool affordable = data->Diamond >= list[i].Price;
        if (engine::Transform* buy = row->Find("BuyBtn"))
            if (auto* button = buy->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(affordable);
        if (engine::Text* price = ShopWidgets::TextOf(row, "BuyBtn/Combination/Text"))
            price->SetColor(affordable ? engine::Color::white() : engine::Color(1, 0, 0, 1));
    }
}

void CoinItemListInit::BuyGold(int index) {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    if (!data || index < 0 || static_cast<size_t>(index) >= list.size()) return;
    const InAppPurchaseGoldEntity& row = list[static_cast<size_t>(index)];
    const int coins = Coins(row);
    // This is the pack's base size before the coin bonus; GetGoldAdded below holds what really
    // reached the wallet.
    IAPManager::GetGoldCounts = row.GoldCount;
    if (hub) hub->UpdateDiamondUI(-row.Price);
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    const std::string price = std::to_string(row.Price);
    if (sdk)
        sdk->currencyConsumeEvent("商店", "金币补给站", "diamond", "1000", "coins", "货币", std::to_string(coins), price,
                                  price);
    // The pack's coins land at once, inside the wallet's bounds; the result page's OK takes back
    // exactly this much before its own credit.
    const int before = data->coins;
    // The sum is made in 64 bits because a full wallet plus a large pack can exceed an int. With
    // 999,999,500 coins, a pack of 1,000 is cut to the limit and GetGoldAdded becomes 500, not
    // 1,000.
    data->coins = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(before) + coins, 0, UIManager::kMaxCoins));
    IAPManager::GetGoldAdded = data->coins - before;
    // The coins were written straight into the data, so the change has to be announced here.
    if (EventManager* events = EventManager::Instance.get().get()) events->GoldChanged.Invoke();
    if (sdk) sdk->currencyObtainEvent("商店", "金币补给站", "diamond", price, "coins", std::to_string(coins));
    // The numbering differs between the events: for index 2 this one sends shop 3, while the click
    // label below is "shopBuyGold21".
    FEventSDK::LogEvent("buyGoldModule", EventProperties{{"shop", index + 1},
                                                         {"currentLevel", data->CurrentLevel},
                                                         {"speedLevel", data->CurrentSpeedLevel},
                                                         {"remainGold", data->coins}});
    FEventSDK::LogClickEvent("shopBuyGold" + std::to_string(index) + "1");
    // Logged without truncation, so it can differ from the coins credited: 37.5 here against 37 in
    // the wallet.
    const float exact = data->CurrentCoinEffect() * static_cast<float>(row.GoldCount);
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", exact},
                                                       {"currency_type", "coins"},
                                                       {"currency_reason", "金币模块金币购买"}});
    FEventSDK::LogEvent("currency_out", EventProperties{{"currency_num", row.Price},
                                                        {"currency_type", "diamond"},
                                                        {"currency_reason", "金币模块钻石购买金币"}});
    FEventSDK::LogAddUserInfo("goldPurchaseTime", 1);
    data->IsSaveData = true;
    // Saved before the result page opens, so the first credit is stored even if the player leaves
    // that page without OK.
    data->SaveData();
    if (hub) hub->OpenPurchaseResult(SubscribeCallBackPageType::PurchaseCoins);
}

}  // namespace zandrove
