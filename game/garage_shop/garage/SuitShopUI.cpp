/*
 * Lays out the suit-pack section, shows either the buy button or the purchased mark for a pack,
 * and passes a tap on to the store. BuildPacks makes the title and the rows and then adds the
 * component; Awake gathers the suit ids from the purchase table, and refreshPageUI sets the rows
 * by the purchase records. The order of suitIdList ties these together: entry i belongs to the
 * button that calls BuyPack(i).
 */
#include "game/garage_shop/garage/SuitShopUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/IAPManager.h"
#include "game/services/PurchaseRecords.h"
#include "game/garage_shop/shop/ShopWidgets.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;

namespace {


// Null while there is no store; the callers then treat the section as having no packs to show or
// sell.
const std::vector<InAppPurchaseSetEntity>* Table() {
    const IAPManager* store = IAPManager::instance.get().get();
    return store ? &store->InAppPurchaseSet : nullptr;
}

// Takes the first currency row of the pack with a positive count; 0 means there is no amount to
// show, and the caller then leaves "OtherUI" alone.
int PackDiamonds(int suitId) {
    const std::vector<InAppPurchaseSetEntity>* table = Table();
    GameData* data = GameData::Instance();
    if (!table || !data) return 0;
    for (const InAppPurchaseSetEntity& row : PurchaseRecords::PackRows(*table, suitId)) {
        const ItemEntity* item = data->GetItemById(row.itemID);
        if (item && item->itemType == "currency" && row.count > 0) return row.count;
    }
    return 0;
}

}  // namespace

void SuitShopUI::BuildPacks(engine::GameObject* root, std::string_view section) {
    const std::string base(section);
    PageBuilder::Label(root, base + "/Title", "suitPack", Vector2(0, 270), Vector2(600, 60), 34);
    for (int i = 0; i < kPacks; ++i) {
        const std::string pack = base + "/Pack" + std::to_string(i + 1);
        // Pack 0 sits at y 110 and pack 1 at -160; with a height of 250 that leaves a gap of 20.
        PageBuilder::ImageAt(root, pack, Vector2(0, 110.0f - 270.0f * static_cast<float>(i)), Vector2(700, 250));
        PageBuilder::Element(root, pack + "/OtherUI", Vector2(-150, 0), Vector2(300, 200));
        PageBuilder::TextAt(root, pack + "/OtherUI/Right/Text", Vector2(0, 0), Vector2(200, 60), 30);
        // The handler keeps just the index and looks the section up at the tap, because the
        // component does not exist yet at this point.
        PageBuilder::ButtonAt(root, pack + "/BuyGoogleBtn", Vector2(220, -60), Vector2(200, 80),
                              [i](engine::GameObject* b) {
                                  if (auto* list = b->GetComponentInParent<SuitShopUI>()) list->BuyPack(i);
                              });
        PageBuilder::ImageAt(root, pack + "/AlreadyBuyBtn", Vector2(220, -60), Vector2(200, 80),
                             engine::Color(0.6f, 0.6f, 0.6f, 1));
        PageBuilder::Label(root, pack + "/AlreadyBuyBtn/Text", "purchased", Vector2(0, 0), Vector2(200, 80), 26);
        // All three parts start hidden, so a row shows nothing to buy until refreshPageUI has
        // matched it with a suit id.
        for (const char* child : {"/OtherUI", "/BuyGoogleBtn", "/AlreadyBuyBtn"})
            root->transform()->Find(pack + child)->gameObject()->SetActive(false);
    }
    // Added after the title and the packs, since Awake leads to a refresh that reaches the packs
    // by child index.
    root->transform()->Find(base)->gameObject()->AddComponent<SuitShopUI>();
}

bool SuitShopUI::IsPackBought(int suitId) {
    const std::string key = std::to_string(suitId);
    // Two different defaults both coming back means the key holds no int.
    if (platform::PlayerPrefs::HasKey(key) && platform::PlayerPrefs::GetInt(key, -1) == -1 &&
        platform::PlayerPrefs::GetInt(key, -2) == -2)
        engine::Debug::LogWarning("SuitShopUI: the pack key " + key + " holds no int; the pack's own mark decides");
    // The check above only logs; the answer comes from the purchase records in either case.
    return PurchaseRecords::IsSuitPackBought(suitId);
}

void SuitShopUI::Awake() {
    if (!instance.get()) instance = this;
    suitIdList.clear();
    // Keeps each suit id once, in table order: matching rows with suit ids 3, 3, 5 give 3, 5.
    // Reordering the table therefore changes which row shows which pack.
    if (const std::vector<InAppPurchaseSetEntity>* table = Table())
        for (const InAppPurchaseSetEntity& row : *table)
            if (row.goodsID.find("gp") != std::string::npos &&
                std::find(suitIdList.begin(), suitIdList.end(), row.suitID) == suitIdList.end())
                suitIdList.push_back(row.suitID);
    refreshPageUI();
}

void SuitShopUI::refreshPageUI() {
    if (suitIdList.empty()) return;
    // With one id the test covers that one alone; ids after the second do not keep the section
    // open.
    const size_t shownPacks = std::min<size_t>(suitIdList.size(), 2);
    bool allBought = true;
    for (size_t i = 0; i < shownPacks; ++i) allBought = allBought && IsPackBought(suitIdList[i]);
    if (allBought) {
        gameObject()->SetActive(false);
        return;
    }
    const GameConfig* config = GameConfig::instance.get().get();
    for (size_t i = 0; i < suitIdList.size(); ++i) {
        // Child 0 is the title. When there are more ids than rows, the first missing child ends
        // the loop.
        engine::Transform* pack = static_cast<int>(i) + 1 < transform()->childCount()
                                      ? transform()->GetChild(static_cast<int>(i) + 1)
                                      : nullptr;
        if (!pack) break;
        const bool bought = IsPackBought(suitIdList[i]);
        ShopWidgets::Show(pack, "AlreadyBuyBtn", bought);
        ShopWidgets::Show(pack, "BuyGoogleBtn", !bought);
        // A bought pack needs no diamond amount and leaves the visibility of the section to the
        // packs still for sale.
        if (bought) continue;
        if (const int diamonds = PackDiamonds(suitIdList[i]); diamonds > 0) {
            if (engine::Transform* text = pack->Find("OtherUI/Right/Text"))
                if (auto* label = text->gameObject()->GetComponent<engine::Text>())
                    label->SetText(std::to_string(diamonds));
            ShopWidgets::Show(pack, "OtherUI", true);
        }
        // Reached just for an unbought pack: the section shows while the config's switch is 1 and
        // hides when it is not or there is no config.
        gameObject()->SetActive(config && config->内购开关 == 1);
    }
}

void SuitShopUI::BuyPack(size_t index) {
    IAPManager* store = IAPManager::instance.get().get();
    const std::vector<InAppPurchaseSetEntity>* table = Table();
    // A row can exist without a suit id behind it, so the index is checked against the list rather
    // than against kPacks.
    if (!store || !table || index >= suitIdList.size()) return;
    // Returns after the first row, so a pack made of several item rows starts one purchase and not
    // one per item; a pack without rows starts none.
    for (const InAppPurchaseSetEntity& row : PurchaseRecords::PackRows(*table, suitIdList[index])) {
        store->ClickBuySuitBtn(row.goodsID);
        return;
    }
}

}  // namespace zandrove
