#pragma once
// The garage: one page over the main menu where the player looks at and equips bikes, riders, tyre
// marks, turbo effects and victory actions, buys props, refits bikes and enters the photo album.
//
// Contract:
//  - Made once by UIManager::GoToCarport from its template, afterwards hidden and shown again; the
//    call sets `LockItemId` (the item it opens on) before the catalogue build starts.
//  - The first frame moves the showroom "ShowModel" to the scene root at (-1500, 1500, 0) and builds
//    the catalogue: every active item row but currencies and boxes, one tile and one 3D model each,
//    made once for the page's life. Later showings only re-apply the tiles' states.
//  - The build runs in two steps: the tiles at once, the pages, dots and the opening tab one frame
//    later. The opening tab is the opening item's, else a tab with new items, else the tab of the
//    equipped item; with none of them, the rider tab.
//  - While shown: the race camera is off, the main menu, coin bar and banner are hidden and the
//    showroom look applies. Hiding reverses each, rebuilds the avatar from what is worn and restarts
//    the upgrade panel's refresh.
//  - Every grant (the guide skin, a prop, a lack-panel credit) is saved in the same step. An id with no
//    tile or model is skipped with a warning; a purchase checks the balance at the tap.
//
// The page's operations are split by concern: CarportUI.cpp (template, life, leaving),
// CarportUICatalogue.cpp (build, dots, paging), CarportUITabs.cpp (tabs, selection, hints, guide),
// CarportUIEquip.cpp (equip, shop route, skin ad, props, lack panel), CarportUIRefit.cpp and
// CarportUIShowroom.cpp.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/core/tables/ItemTables.h"
#include "game/garage_shop/garage/ItemType.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace zandrove {

class CameraChangeMoving;
class CaptureAlbum;
class SuitObject;

class CarportUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "CarportUIPrefab";
    static constexpr int kTabs = 6;
    static constexpr float kPageWidth = 600.0f;
    static constexpr float kShowroomX = -1500.0f;
    static constexpr float kShowroomY = 1500.0f;

    static inline engine::WorldStatic<engine::Ref<CarportUI>> m_Instance;
    static CarportUI* Instance() { return m_Instance.get().get(); }

    // ---------------------------------------------------------------- template parts
    std::array<engine::Ref<engine::GameObject>, kTabs> Panels;  // Bike, Rider, Mark, Turbo, Action, Prop
    std::array<engine::Ref<engine::RectTransform>, kTabs> Contents;
    engine::Ref<engine::GameObject> CoinLackPanel;
    engine::Ref<SuitObject> SuitInfo;
    engine::Template ItemPrefab;
    engine::Template ItemPropPrefab;
    engine::Template PartsPrefab;
    engine::Ref<engine::GameObject> PropDesc;
    engine::Ref<engine::RectTransform> ShoopWatchBtn_light;
    std::vector<engine::SpritePtr> BtnStateSprite;
    std::vector<engine::SpritePtr> Coin_DimSprite;
    engine::Ref<engine::GameObject> ItemsPartsObj;
    engine::Ref<engine::GameObject> SkinTest;
    engine::Ref<engine::GameObject> SkinTestMask;
    bool IsLockItem = false;
    engine::Ref<engine::RectTransform> BottomPanel;
    engine::Ref<engine::RectTransform> Btns;
    engine::Template RefitBikeUIPrefab;
    engine::Ref<engine::GameObject> albumBtn;
    engine::Ref<CaptureAlbum> album;

    // ---------------------------------------------------------------- catalogue
    std::array<engine::Ref<engine::GameObject>, 5> PartsObjs;  // the last page of each skin tab
    std::map<int, engine::Ref<engine::GameObject>> ItemObjList;
    std::map<int, engine::Ref<engine::GameObject>> ItemModelList;
    std::array<int, 5> counts{};  // tiles per skin tab (bCount, rCount, mCount, tCount, aCount)
    std::array<int, 5> pages{};   // pages per skin tab
    std::array<std::vector<int>, 5> havePages;  // pages of a skin tab holding an owned item
    std::array<int, 5> rememberedPage{};        // cbp, crp, cmp, ctp, cap
    std::vector<ItemEntity> ItemEntityList;
    int itemCount = 6;
    bool isInitialize = true;
    bool isFistProp = true;
    int fistItemId = 0;
    int LockItemId = 0;

    // ---------------------------------------------------------------- selection and showroom
    int selectitemId = 0;
    int selectitemBikeId = 0;
    int selectitemRiderId = 0;
    int selectitemMarkId = 0;
    int selectitemTurboId = 0;
    int selectitemActionId = 0;
    int selectitemPropId = 0;
    engine::Ref<engine::GameObject> currenSelectItem;
    // The tile carrying the check mark, per kind (bike, rider, mark, turbo, action).
    std::array<engine::Ref<engine::GameObject>, 5> currenGou;
    engine::Ref<engine::GameObject> currenBikeModle;
    engine::Ref<engine::GameObject> currenRiderModle;
    engine::Ref<engine::GameObject> currenTurboModle;
    engine::Ref<engine::GameObject> currenMarkModle;
    engine::Ref<engine::GameObject> currenPropModle;
    engine::Ref<engine::GameObject> ShoopWatchBtn;
    int beforUseRefitBikeId = 0;
    engine::Ref<engine::GameObject> ShowModel;
    engine::Ref<CameraChangeMoving> cameraRig;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::GameObject> allWeapon;
    int oldSelectId = 0;
    int guideItemId = 0;
    engine::Ref<engine::GameObject> HighlightingItem;
    const ItemEntity* itemEntity = nullptr;

    // ---------------------------------------------------------------- tabs and paging
    float bmy = 0.0f;
    float btnmy = 0.0f;
    engine::Ref<engine::RectTransform> content;
    std::array<bool, kTabs> isHints{};
    bool isDefaultMove = false;
    int currSelectType = 1;
    int page_ = -1;
    int tabs = -1;
    bool isOriginalHints = false;
    int rewardsType = 0;
    engine::Ref<engine::RectTransform> currContent;
    int currPage = -1;

    // ---------------------------------------------------------------- page (CarportUI.cpp)
    static engine::Template Template();
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShopReturnBtn();
    void OnKeyEscapeClicked();
    void OnGameStartBtn();
    // The tab index of an item-type text (bike 0 .. inGame 5), -1 for none.
    static int TabOf(std::string_view itemType);
    // The tile strip and panel of a tab.
    engine::RectTransform* Strip(int tab) const;
    engine::GameObject* Panel(int tab) const;
    bool Owns(int id) const;
    bool IsTrialSkin(int id) const;
    bool IsVipSkin(int id) const;

    // ---------------------------------------------------------------- catalogue (CarportUICatalogue.cpp)
    void LoadBikeList();
    engine::Routine LoadBikeListRoutine();
    void SetPageTagsCount(engine::Transform* pageTags, int Count, int& pageCounter);
    void LoosenScroll(engine::RectTransform* strip, bool isTurnRight, int page);
    // The buy buttons of an owned prop tile by the diamonds now held (ad button when unaffordable).
    void ApplyPropButtons(engine::GameObject* tile, const ItemEntity& row, bool reportExposure);

    // ---------------------------------------------------------------- tabs (CarportUITabs.cpp)
    void OnSelectBtnState(int selectType);
    void OnItemSkin(engine::GameObject* itmeBtn, int id, bool isRefresh);
    void HideButtons();
    void OnClickVibration();
    void setItemTips(std::string_view type);
    void RefreshHintBikeList();
    // Each tab button's dot by its hint flag.
    void ShowTabHints();
    void RefreshItemObjState(engine::GameObject* itemTran, int itemId, bool isSign);
    void RefreshItemObjState();
    int ResetHintsState(const ItemEntity& item);
    void RefreshItemUnknownBar(int id);
    void ShowTitle(int id);
    void ShowSkinTest();
    void OnSkinTestFirstStep();
    void SetHighlightingItem();
    void ShowItem();
    void SetSkinTestOver();
    static bool IsNew(int id);

    // ---------------------------------------------------------------- equip and buy (CarportUIEquip.cpp)
    void OnUseBtnBtn();
    void OnGoToGetBtn();
    void OnSkinWatchVideoBtn();
    void OnBuyItemBtn(engine::GameObject* itemTran, int Id, int type);
    void OnPropDiamondTap(engine::GameObject* itemTran, int Id);
    void OnPropAdTap(engine::GameObject* itemTran, int Id);
    void RefreshPropTiles();
    void ShowLackPanel(int type);
    void Shop_mask_lightEffect();
    void OnCloseBtn();
    void closeCoinLackPanel();
    void OnShoopWatchBtn();
    void RewardVideoComplete();
    void OnJumpSignBtn();
    void OnJumpActivityBtn();
    // The skin ad route's credit: the entry (created at 0 when missing) grows by one; at the price the
    // skin is granted once. Works without the page (the ad may outlive it).
    static void CreditSkinAd(int id);

    // ---------------------------------------------------------------- refit (CarportUIRefit.cpp)
    std::vector<const RefitEntity*> GetRefitBascBikeID(int bikeID) const;
    void LoadRefitBikeList(int bikeID);
    void OnRefitBtn();
    void RefreshRefitInfo();
    void ShowRefitBikeInfo(int itemID);
    void ShowRefitBikeItemInfo();
    void OpenRefitBikeUI();
    void ApplyRefitBadge(engine::GameObject* tile, const ItemEntity& row);

    // ---------------------------------------------------------------- showroom (CarportUIShowroom.cpp)
    void SetRiderTransform();
    void SetTurboTransform();
    void SetActionTransform();
    void OnCarportToAlbum();
    void ShowAlbum();
    void OnAlbumReturnToCarport();
    void HideOtherUIItemInCarport();
    void ShowOtherUIItemInCarport();
    void MoveCameraTo(int tab);
    // A model of the showroom placed at a local position and Euler angles.
    static void Place(engine::GameObject* model, float x, float y, float z, float ex, float ey, float ez);
    static void PlayRider(engine::GameObject* rider, std::string_view state);
    static void TriggerRider(engine::GameObject* rider, std::string_view trigger);

    ZANDROVE_METHODS(CarportUI, ZMETHOD(CarportUI, Shop_mask_lightEffect), ZMETHOD(CarportUI, closeCoinLackPanel),
                     ZMETHOD(CarportUI, ShowItem), ZMETHOD(CarportUI, LoadBikeList))

  private:
    void OnDiamondChanged();
    // The catalogue build's two steps: one tile (made on the first build) and its state; then pages,
    // dots and the opening tab.
    void BuildTile(const ItemEntity& row, bool first);
    void FinishBuild(bool first);
    void SelectModel(int kind, int id);
    bool shownOnce_ = false;
};

}  // namespace zandrove
