#pragma once
// The shop: one full-screen page made from its template each time it is opened and destroyed when
// it is left. A vertical scroll view stacks the sections (sale, VIP, points bar, supply boxes,
// props, suit packs, gold packs, diamond packs); hidden sections give their height back and the
// scroll snaps to the bottom of each group. Three one-time guides lead a new player through the
// sale, the VIP claim and the free supply box.
//
// Contract:
//  - From the first frame until it is destroyed, `GameManager.IsShopPageOpened` is true.
//  - Its repeating calls (the 1 s content sample, the box and sale countdowns) and the
//    `DiamondChanged` listener die with the page.
//  - Every grant (skin, prop, diamonds, a box's points) ends with `GameData.SaveData()` in the
//    same step.
//  - Ad results arrive 0.2 s after the ad; the page may be gone by then. The callbacks hold a Ref:
//    without the page an earned box ad spends nothing, the sale's skin is still granted while its
//    window is open and the skin is not owned; each such case logs one line and skips the visuals.
//
// The page's operations are spread by section: ShopUI.cpp (page, scroll, guides, Back, leaving),
// ShopUISale.cpp (the limited-time skin sale), ShopUIBoxes.cpp (supply boxes, points, VIP claim),
// ShopUIPrefab.cpp (the template).

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Camera;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

struct ItemEntity;

class ShopUI : public engine::Behaviour {
    ZANDROVE_METHODS(ShopUI, ZMETHOD(ShopUI, scroll), ZMETHOD(ShopUI, AmethystBoxCountdown),
                     ZMETHOD(ShopUI, GoldBoxCountdown), ZMETHOD(ShopUI, BuySkinCountdown),
                     ZMETHOD(ShopUI, DelayLayoutLimitedMask), ZMETHOD(ShopUI, DelayLayoutVipGuideMask))

  public:
    static constexpr const char* kTemplateName = "ShopUI";
    // Where the stage stands in the world, far from the track.
    static constexpr float kStageX = 1500.0f, kStageY = 1500.0f;
    // The gap the snap computation counts between sections.
    static constexpr float kSectionGap = 10.0f;
    static constexpr float kContentWidth = 750.0f;
    // The points bar's full width.
    static constexpr float kFillWidth = 519.0f;

    // The page while it exists; set when the page is created.
    static inline engine::WorldStatic<engine::Ref<ShopUI>> m_Instance;
    static ShopUI* Instance() { return m_Instance.get().get(); }

    // ---------------------------------------------------------------- template values
    // Index 1 and 3 are the VIP claim button's off and on sprites.
    std::vector<engine::SpritePtr> BtnStateSprite;
    int selectitemId = 0;
    engine::Ref<engine::Camera> PlayerCamera;
    engine::Ref<engine::Transform> ShowModel;
    engine::Ref<engine::ScrollRect> ScrollView;

    // ---------------------------------------------------------------- state
    // 0 main menu, 1 supply boxes from the garage, 2 subscription from the garage.
    int ReturnPage = 0;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::Text> SubscribeCountdownText;
    engine::Ref<engine::Text> limitedCountdownText;
    engine::Ref<engine::Text> AmethystCountdownText;
    engine::Ref<engine::Text> GoldCountdownText;
    engine::Ref<engine::Transform> LimitedTimeReward;
    engine::Ref<engine::Transform> SubscribeReward;
    engine::Ref<engine::Transform> AmethystBox;
    engine::Ref<engine::Transform> ShopProp;
    // Snap intervals {start, end} of the content's y.
    std::vector<std::pair<float, float>> posInterval;
    bool isMove = false;
    float beforePosY = 0.0f;
    engine::Ref<engine::GameObject> receiveAwardGO;
    engine::Ref<engine::GameObject> openBoxGO;
    engine::Ref<engine::GameObject> boxRulesGO;
    float footpos_ratio = 0.6f;
    float ContentMaxHight = 0.0f;
    engine::Sequence seq;
    // How the last supply box was paid: 0 diamonds, 1 rewarded ad, 2 free.
    int openGoldBoxType = 1;
    engine::Ref<engine::Transform> QuestionTran;
    engine::Ref<engine::GameObject> currenBikeModle;
    engine::Ref<engine::GameObject> currenRiderModle;
    engine::Ref<engine::GameObject> model;

    static engine::Template Template();

    // ---------------------------------------------------------------- page (ShopUI.cpp)
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void OnShopReturnBtn();
    void ContentReset();
    void UIAdaptation();
    void scroll();
    void clickScroll();
    void OnScrollViewChanged();
    // The content's y (0 at the top, growing as the player scrolls down).
    float ContentY() const;
    void MoveContentTo(float y, float seconds);
    void UIPopupClose(engine::Transform* ui);
    void OnJumpActivityBtn();

    // ---------------------------------------------------------------- guides (ShopUI.cpp)
    void DelayLayoutLimitedMask();
    void EndLimitedGuideBtn();
    void DelayLayoutVipGuideMask();
    void EndVipGuideBtn();
    void IsShopAmethystBoxGuide();
    void EndAmethystBoxGuideBtn();
    void IsShopNextGuide();

    // ---------------------------------------------------------------- sale (ShopUISale.cpp)
    void SetUpSale();
    void OnBuySkinBtn(int type);
    void BuySkinsucceed();
    void OnGetSkinRewardsBtn();
    void BuySkinCountdown();
    void Show3dModel(const ItemEntity& item);
    void DestroyModel();
    // The diamond buy button follows the balance.
    void RefreshSaleBtn();
    // Grants the sale's skin once, page or not; false when the window closed or the skin is owned.
    static bool GrantSaleSkin(int itemId);

    // ---------------------------------------------------------------- boxes (ShopUIBoxes.cpp)
    void OpenAmethystBoxBtn(int type);
    void OpenAmethystBoxSucceed();
    void OpenGoldBoxBtn(int type);
    void OpenQuestionBtn(int tipsType);
    void CloseQuestionBtn();
    void OnGetVipDiamondReward();
    void OnJumpSubscribeBtn();
    void SubscibeCallback();
    void RefreshAmethystBoxCount();
    void RefreshGoldBoxCount();
    void RefreshMysticalBtn();
    void RefreshBtnState();
    void isShowVipUI();
    void AmethystBoxCountdown();
    void GoldBoxCountdown();
    void OpenBoxUI(int boxType);
    void FirstRefillDate();
    void FillPointTexts();
    // The daily VIP claim is open: a claim before 01:00 opens again at 01:00 that day, a later one
    // at 01:00 the next day.
    static bool VipClaimOpen(const engine::DateTime& lastClaim, const engine::DateTime& now);
    // "shop_refreshTip" (hours, minutes) with an hour left, else "shop_refreshTip2" (minutes, seconds).
    std::string CountdownLabel(int64_t endDate) const;

  private:
    engine::Transform* Section(const char* path) const;
    engine::Transform* PageChild(const char* path) const;
    void SetShown(const char* sectionPath, bool shown) const;
    bool Shown(const char* sectionPath) const;
    void PlaceHand(engine::Transform* target);
    void SetLayout(bool on);
    void TryBackKey();
    void LeaveToMenu();
    void OnBoxRewardsTaken();
    void PulseGoldBoxBtn(bool affordable);
    void ClearLowValueMarks();
    void ApplyPointsBar();
    void ApplyFullBar();

    bool leaving_ = false;
    bool saleGuideShown_ = false;
};

}  // namespace zandrove
