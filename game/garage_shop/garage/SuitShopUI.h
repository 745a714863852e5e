#pragma once
// The shop's suit-pack section: the real-money packs of the store (rows of InAppPurchaseSet whose
// product id holds "gp"), one child per pack after the title (child i + 1 is pack i) with its
// "AlreadyBuyBtn", "BuyGoogleBtn", "OtherUI" and the diamonds in "OtherUI/Right/Text".
//
// A pack reads as bought when the int under its decimal suit id is 1 or "SuitPackBought" + id is 1:
// a dismissed announcement may later write its tick text under the same bare key. The section hides
// once the first two packs are bought (with a single pack, once it is bought).

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class SuitShopUI : public engine::Behaviour {
  public:
    static constexpr int kPacks = 2;
    static inline engine::WorldStatic<engine::Ref<SuitShopUI>> instance;

    std::vector<int> suitIdList;

    // The section's title and two pack rows under `section`.
    static void BuildPacks(engine::GameObject* root, std::string_view section);
    static bool IsPackBought(int suitId);

    void Awake() override;
    void refreshPageUI();
    void BuyPack(size_t index);
};

}  // namespace zandrove
