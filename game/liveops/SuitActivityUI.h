#pragma once
// The suit offer: the pieces of the `SuitActivity` table (row 0 the tyre mark named in the title,
// row 1 the turbo) on a stage far from the track, over the player's own bike turning on it.
//
// Two variants from one builder:
//  - the ad offer ("SuitActivityUIPrefab", what the menu's suit entrance opens): one rewarded ad
//    grants the chosen piece for good and the page stays (switch 限时套装奖励类型开关 not 1), or
//    grants every piece and the page closes (switch 1). A countdown to `SuiActivityEDate` runs on
//    it and closes it at the end, or at once when the skin-discount skin is owned;
//  - the free try ("SuitActivityTryUIPrefab", nothing opens it): one ad wears the mark and the
//    turbo for the next race without owning them.
//
// The offer's window opens once, the first time a player past the tutorial reaches the menu
// without the whole suit: `SuiActivity_E_Date` days from then ("SuitActivityStartTime" keeps the
// start, so the window never restarts). The time left is `SuiActivityEDate` minus the Unix now.
//
// An ad's result arrives after the ad; the page may be gone by then (its countdown closed it).
// What the ad earned is granted and saved all the same; only the page's visuals are skipped.

#include <string>
#include <string_view>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class GameData;
struct ItemEntity;

class SuitActivityUI : public engine::Behaviour {
    ZANDROVE_METHODS(SuitActivityUI, ZMETHOD(SuitActivityUI, WaitingNOTHANKSBtn),
                     ZMETHOD(SuitActivityUI, WaitingBuyNOTHANKSBtn), ZMETHOD(SuitActivityUI, ActivityCountdown),
                     ZMETHOD(SuitActivityUI, RotateEffect))

  public:
    static constexpr const char* kTemplateName = "SuitActivityUIPrefab";
    static constexpr const char* kTryTemplateName = "SuitActivityTryUIPrefab";
    static constexpr std::string_view kStartTimeKey = "SuitActivityStartTime";
    static constexpr int kSecondsPerDay = 86400;
    // The ad labels of the offer and of the free try.
    static constexpr const char* kOfferAd = "suit";
    static constexpr const char* kTryAd = "Suit_mfsy";

    bool IsTrySuiSkin = false;
    engine::Ref<engine::Camera> PlayerCamera;
    int index = 0;
    engine::Ref<engine::Transform> ShowModelTran;
    engine::Ref<engine::Text> desunoDiscountText;
    engine::Ref<engine::Transform> BuyNoThanks;
    engine::Ref<engine::GameObject> model;

    // The page of either variant, with its stage "ShowModel" and the pieces' controls.
    static engine::Template Template(bool tryVariant);
    // Opens the offer's window when it never opened: now, and its end `SuiActivity_E_Date` days
    // later, both stored at once. True when it opened now.
    static bool StartWindowOnce(GameData& data);
    // The time left as "hh:mm:ss", the days counted in the hours; "00:00:00" once over.
    static std::string CountdownText(int64_t secondsLeft);

    void Start() override;
    void OnDestroy() override;

    void OnAdGetBtn(int row);
    void OnTryWatchVideoBtn();
    void OnReturnBtn();
    void WaitingNOTHANKSBtn();
    void WaitingBuyNOTHANKSBtn();
    void ActivityCountdown();
    void RotateEffect();

  private:
    void StartFreeTry();
    void StartAdOffer();
    void LoadModel(int itemId);
    void ShiftForSafeArea();
    void ShowGetPanel(const ItemEntity& item);
    // The ad's outcomes; `page` may be gone.
    static void OnOfferAd(engine::Ref<SuitActivityUI> page, int row, bool earned);
    static void OnTryAd(engine::Ref<SuitActivityUI> page, bool earned);
    // Owns and wears the row's piece, then saves; false without such a row.
    static const ItemEntity* ReceiveAward(int row);
    // Wears row 0 as the mark and row 1 as the turbo for the next race; false (nothing changed)
    // without both rows.
    static bool TryReward();

    engine::Ref<engine::Transform> turning_;
    bool closing_ = false;
};

}  // namespace zandrove
