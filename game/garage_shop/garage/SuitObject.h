#pragma once
// The suit panel beside a selected item: the suit that item belongs to, its two pieces (in the worn
// colour when worn), "(n/2)" and its bonuses (in the bonus colour when both pieces are worn). Every
// change recomputes the race multipliers from what is worn.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/tables/ItemTables.h"
#include "game/garage_shop/garage/ItemType.h"

namespace engine {
class Text;
}

namespace zandrove {

// The term of a bonus kind, its own name ("N2OTime" ...).
std::string_view SuitAddTypeName(SuitAddType type);

class SuitObject : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> suitTitle;
    engine::Ref<engine::Text> suitAmount;
    engine::Ref<engine::Text> first;
    engine::Ref<engine::Text> second;
    engine::Ref<engine::Text> firstPrefix;
    engine::Ref<engine::Text> secondPrefix;
    engine::Ref<engine::Text> addTypePrefix;
    engine::Ref<engine::Text> addTypeA;
    engine::Ref<engine::Text> addTypeAValue;
    engine::Ref<engine::Text> addTypeB;
    engine::Ref<engine::Text> addTypeBValue;
    engine::Color normal{1, 1, 1, 1};
    engine::Color itemHave{0.0f, 0.9f, 0.3f, 1.0f};
    engine::Color addTypeColor{1.0f, 0.78f, 0.0f, 1.0f};

    // The panel's texts under `root`, with the component on it.
    static SuitObject* BuildInto(engine::GameObject* root);

    void OnShopSelectChange(ItemType type, int itemID);
    void OnShopSelectChange(const ItemEntity& itemEntity);
    const SuitDataEntity* GetSuitDataEntity(ItemType type, int itemID) const;
    void DisplaySuitInfo(const SuitDataEntity& suitDataEntity);
    static const char* GetItemSet(const ItemEntity* item);
    static bool IsValidItemID(int itemID) { return itemID > 0; }
    static std::string GetFirstItemTypeOfSuit(const SuitDataEntity& suitDataEntity);
    static std::string GetSecondItemTypeOfSuit(const SuitDataEntity& suitDataEntity);
};

}  // namespace zandrove
