#pragma once
// The refit panel of the garage: a paged strip of a base bike and its stages (three a page, 772 px
// wide), with one button for the selected item: start (worn), use (owned), go to the next stage
// (locked) or buy (the next stage). Stages are bought strictly in order for diamonds, the balance
// checked at the tap; the progress is stored at once ("refitIdStr"/"refitValueStr") and the bought
// stage is worn, then the garage's hammer plays and opens the result page.

#include <map>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/tables/ItemTables.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace zandrove {

class RefitManageUI : public engine::Behaviour {
  public:
    static constexpr int kPageWidth = 772;

    engine::Ref<engine::RectTransform> RefitPanel;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::ScrollRect> ScrollRect;
    engine::Template ItemPrefab;
    engine::Ref<engine::GameObject> Hammer_hitShow;
    int BikeId = 0;
    std::map<int, engine::Ref<engine::GameObject>> ItemTranList;
    const ItemEntity* currItemEntity = nullptr;
    int selectitemId = 0;
    engine::Ref<engine::GameObject> currenSelectItem;
    float rmy = -1.0f;
    int bikePages = 0;
    int itemCount = 3;
    int pageWidth = kPageWidth;
    engine::Ref<engine::RectTransform> currContent;
    int currPage = -1;
    int cbp = 0;

    // The panel's parts under the garage's "RefitManageUI", with the component on it.
    static RefitManageUI* BuildInto(engine::GameObject* root);

    void OnEnable() override;
    void OnDisable() override;
    void LoadBikeList();
    engine::GameObject* CreateItem(const RefitEntity& entity);
    void SetItemParameter(engine::GameObject* itemTran, const RefitEntity& entity);
    void SetPageTagsCount(engine::Transform* pageTags, int Count, int& pages);
    void OnSelectItemSkin(engine::GameObject* itemTran, int itemID);
    void RefreshButtons();
    void HideButtons();
    void OnBuyRefitBtn();
    void RefitSuccess();
    void OnUseBtn();
    void OnGoToBtn();
    void LoosenScroll(engine::RectTransform* content, bool isTurnRight, int page);
    void SaveRefitProgressDate();
    void OnCloseBtn();

  private:
    // The row of the stage after the bought ones, or null when every stage is bought.
    const RefitEntity* NextStage() const;
    engine::GameObject* ItemOf(int bikeId) const;
    void Close();
    bool closing_ = false;
};

}  // namespace zandrove
