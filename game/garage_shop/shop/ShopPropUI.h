#pragma once
// The shop's props section: one row per race prop (items of type "inGame" on sale), in table order.
// A locked prop shows the stage that unlocks it; an unlocked one sells one at a time for diamonds
// while the player can pay, else free for a rewarded ad. The buy route follows the balance.
//
// The ad's result arrives 0.2 s after the ad; the prop is granted once even when the shop is gone
// by then (the award panel is then skipped, with a log line).

#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace zandrove {

struct ItemEntity;

class ShopPropUI : public engine::Behaviour {
  public:
    static constexpr int kRows = 6;

    engine::Template receiveAwardPanelPrefab;
    engine::Ref<engine::Transform> PropContent;
    engine::Ref<engine::GameObject> receiveAwardPanel;

    // The section's rows under `section`/"PropContent", each with its lock, buy buttons and icon.
    static void BuildRows(engine::GameObject* root, std::string_view section);
    // The props for sale, in table order.
    static std::vector<const ItemEntity*> Props();
    // Grants one prop and saves; the page's part is separate.
    static void GrantProp(int id, int type);

    void Start() override;
    void OnDestroy() override;

    void LoadProps();
    void RefreshPropState();
    void OnBuyItemBtn(engine::Transform* itemTran, int Id, int type);

  private:
    void ChooseRoute(engine::Transform* row, const ItemEntity& prop);
    void BuyByAd(int id);
    void ShowAward(int id);
};

}  // namespace zandrove
