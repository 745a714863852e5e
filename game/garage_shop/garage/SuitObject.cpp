/*
 * Finds the suit a selected item belongs to and fills a text panel with it. A selection is looked
 * up in the suit table by the column of its item type; a match goes to DisplaySuitInfo, which
 * resolves the two pieces, asks the inventory whether each is worn and colours the lines to suit,
 * while an item without a suit hides the panel. BuildInto makes the texts that the other methods
 * write to, and the small helpers skip a text that is missing.
 */
#include "game/garage_shop/garage/SuitObject.h"

#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

namespace {

// Adds the Localize component on first use, so a text built plain can still take a term.
void Term(const engine::Ref<engine::Text>& text, std::string_view term) {
    engine::Text* t = text.get();
    if (!t) return;
    auto* localize = t->gameObject()->GetComponent<engine::Localize>();
    if (!localize) localize = t->gameObject()->AddComponent<engine::Localize>();
    localize->SetTerm(term);
}

void Paint(const engine::Ref<engine::Text>& text, const engine::Color& color) {
    if (engine::Text* t = text.get()) t->SetColor(color);
}

void Show(const engine::Ref<engine::Text>& text, bool on) {
    if (engine::Text* t = text.get()) t->gameObject()->SetActive(on);
}

engine::Ref<engine::Text> Line(engine::GameObject* root, const char* path, float y) {
    return engine::Ref<engine::Text>(PageBuilder::TextAt(root, path, engine::Vector2(0, y), engine::Vector2(240, 30), 20));
}

}  // namespace

// DisplaySuitInfo uses these names as localization terms, so a changed spelling here,
// "perfactLandAngel" included, changes the term that is looked up.
std::string_view SuitAddTypeName(SuitAddType type) {
    switch (type) {
        case SuitAddType::N2OTime: return "N2OTime";
        case SuitAddType::chargeSpeed: return "chargeSpeed";
        case SuitAddType::N2OSpeed: return "N2OSpeed";
        case SuitAddType::normalSpeed: return "normalSpeed";
        case SuitAddType::rotGold: return "rotGold";
        case SuitAddType::landAngel: return "landAngel";
        case SuitAddType::perfactLandAngel: return "perfactLandAngel";
        default: return "none";
    }
}

SuitObject* SuitObject::BuildInto(engine::GameObject* root) {
    auto* suit = root->AddComponent<SuitObject>();
    suit->suitTitle = Line(root, "suitTitle", 90);
    suit->suitAmount = Line(root, "suitAmount", 60);
    suit->firstPrefix = Line(root, "firstPrefix", 30);
    suit->first = Line(root, "first", 5);
    suit->secondPrefix = Line(root, "secondPrefix", -20);
    suit->second = Line(root, "second", -45);
    suit->addTypePrefix = Line(root, "addTypePrefix", -70);
    suit->addTypeA = Line(root, "addTypeA", -95);
    // The value hangs under its kind's text, so its y of 0 is relative to that line and it moves
    // along with it.
    suit->addTypeAValue = Line(root, "addTypeA/addTypeAValue", 0);
    suit->addTypeB = Line(root, "addTypeB", -120);
    suit->addTypeBValue = Line(root, "addTypeB/addTypeBValue", 0);
    Term(suit->addTypePrefix, "suitBonus");
    return suit;
}

const SuitDataEntity* SuitObject::GetSuitDataEntity(ItemType type, int itemID) const {
    const GameData* data = GameData::Instance();
    if (!data) return nullptr;
    // The item type picks a column and one search then serves all four kinds: a turbo with id 7
    // matches the first row whose turboID is 7.
    int SuitDataEntity::*column = nullptr;
    switch (type) {
        case ItemType::bike: column = &SuitDataEntity::bikeID; break;
        case ItemType::rider: column = &SuitDataEntity::riderID; break;
        case ItemType::turbo: column = &SuitDataEntity::turboID; break;
        case ItemType::mark: column = &SuitDataEntity::markID; break;
        default: return nullptr;
    }
    return data->SuitDataBase.FindFirst([&](const SuitDataEntity& row) { return row.*column == itemID; });
}

void SuitObject::OnShopSelectChange(ItemType type, int itemID) {
    if (const SuitDataEntity* suit = GetSuitDataEntity(type, itemID))
        DisplaySuitInfo(*suit);
    else
        gameObject()->SetActive(false);
    // Stands outside the branch, so selecting an item that has no suit resets the bonuses too.
    if (GameData* data = GameData::Instance()) data->ResetSuitAdd();
}

void SuitObject::OnShopSelectChange(const ItemEntity& itemEntity) {
    const ItemType type = ItemTypeOf(itemEntity.itemType);
    // An unknown type returns before anything changes: the panel stays as it was and no bonus
    // reset is made.
    if (type == ItemType::none) return;
    OnShopSelectChange(type, itemEntity.itemID);
}

const char* SuitObject::GetItemSet(const ItemEntity* item) {
    if (!item) return "none";
    if (item->itemType == "rider") return "riderset";
    if (item->itemType == "mark") return "markset";
    if (item->itemType == "turbo") return "turboset";
    return "none";
}

// The rider comes before the turbo; an empty string means the suit has neither.
std::string SuitObject::GetFirstItemTypeOfSuit(const SuitDataEntity& suit) {
    if (IsValidItemID(suit.riderID)) return "rider";
    if (IsValidItemID(suit.turboID)) return "turbo";
    return "";
}

// The mark comes before the turbo, so a suit of turbo 5 and mark 7 gives "turbo" as its first type
// and "mark" as its second.
std::string SuitObject::GetSecondItemTypeOfSuit(const SuitDataEntity& suit) {
    if (IsValidItemID(suit.markID)) return "mark";
    if (IsValidItemID(suit.turboID)) return "turbo";
    return "";
}

void SuitObject::DisplaySuitInfo(const SuitDataEntity& suit) {
    GameData* data = GameData::Instance();
    const ItemManager* items = ItemManager::instance.get().get();
    if (!data) return;
    gameObject()->SetActive(true);
    Term(suitTitle, suit.name);
    int firstId = 0;
    int secondId = 0;
    // Ids of zero or less mean an empty slot. Rider 12, turbo 0 and mark 30 show 12 and 30;
    // without a rider the pair is turbo and mark.
    if (IsValidItemID(suit.riderID)) {
        firstId = suit.riderID;
        secondId = IsValidItemID(suit.turboID) ? suit.turboID : suit.markID;
    } else {
        firstId = suit.turboID;
        secondId = suit.markID;
    }
    const ItemEntity* one = data->GetItemById(firstId);
    const ItemEntity* two = data->GetItemById(secondId);
    Term(firstPrefix, GetItemSet(one));
    Term(secondPrefix, GetItemSet(two));
    if (one) Term(first, one->itemName);
    if (two) Term(second, two->itemName);
    // A piece missing from the item table, or a missing inventory, counts as not worn, so the
    // count below stays within 0 to 2.
    const bool firstWorn = one && items && items->IsCurrentUse(*one);
    const bool secondWorn = two && items && items->IsCurrentUse(*two);
    Paint(first, firstWorn ? itemHave : normal);
    Paint(firstPrefix, firstWorn ? itemHave : normal);
    Paint(second, secondWorn ? itemHave : normal);
    Paint(secondPrefix, secondWorn ? itemHave : normal);
    const int worn = (firstWorn ? 1 : 0) + (secondWorn ? 1 : 0);
    if (engine::Text* amount = suitAmount.get()) amount->SetText("(" + std::to_string(worn) + "/2)");
    const engine::Color bonus = worn == 2 ? addTypeColor : normal;
    // Fills one bonus line, or hides both its texts when the kind is none; a value of 15 reads
    // "+15%".
    auto line = [&](SuitAddType type, int value, const engine::Ref<engine::Text>& kind, const engine::Ref<engine::Text>& text) {
        const bool on = type != SuitAddType::none;
        Show(kind, on);
        Show(text, on);
        if (!on) return;
        Term(kind, SuitAddTypeName(type));
        if (engine::Text* t = text.get()) t->SetText("+" + std::to_string(value) + "%");
        Paint(kind, bonus);
        Paint(text, bonus);
    };
    line(suit.addTypeA, suit.addTypeAValue, addTypeA, addTypeAValue);
    if (suit.addTypeA != SuitAddType::none) Paint(addTypePrefix, bonus);
    line(suit.addTypeB, suit.addTypeBValue, addTypeB, addTypeBValue);
}

}  // namespace zandrove
