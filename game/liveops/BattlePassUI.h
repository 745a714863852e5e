#pragma once
// The battle-pass page: one row per level of the table plus a last row that pays diamonds for the
// levels beyond it, the page's level bar, claim-all, and the buttons of the advance offer and of
// the experience help. Opening it applies the stored experience at once; claims go through the
// award panel and are stored as they are made.
//
// While the award panel or a tips page shows, the Back key is theirs. A claim-all run lives with
// the page, and a second press during a run does nothing. Closing the page while a box award shows
// opens that box first.

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/routine/Routine.h"
#include "game/liveops/BPReceiveAwardPanel.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace zandrove {

class BattlePassTips;
class BattlePassUIItem;

class BattlePassUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "BattlePassUIPref";
    static constexpr float kRowHeight = 200.0f;
    static constexpr float kLastRowHeight = 240.0f;
    static constexpr int kDiamondItem = 1001;
    // Past this level the last row takes the reached colour, whatever the table's length.
    static constexpr int kLastRowColourLevel = 60;

    enum class BattlePassTipsType { none = 0, BuyHighRewardTips = 1, ExpDescTips = 2, BuySuccessTips = 3 };

    // One entry of a claim-all run. A box entry keeps the one row it came from.
    struct BattlePassAward {
        BattlePassAward(int itemID, int num);
        int itemID = 0;
        int num = 0;
        int sort = -1;
        int level = 0;       // a box entry's row
        bool left = true;    // a box entry's track
    };

    // The open page; set on creation when empty, cleared as it closes.
    static inline engine::WorldStatic<engine::Ref<BattlePassUI>> instance;

    engine::Ref<engine::Transform> ProcessBar;
    engine::Template BattlePassTipsPref;
    engine::Ref<BattlePassTips> battlePassTips;
    engine::Ref<engine::RectTransform> Content;
    engine::Template battlePassItem;
    engine::Template battlePassItemLast;
    engine::Ref<BPReceiveAwardPanel> BPReceiveAwardPanel_;
    engine::Ref<engine::GameObject> PickUpAllBtn;
    engine::Ref<engine::GameObject> UnlockHighReward;
    int itemCount = 0;
    std::vector<engine::Ref<BattlePassUIItem>> itemList;
    bool isAKeyGet = false;
    int myLevel = 1;
    BattlePassTipsType battlePassTipsType = BattlePassTipsType::none;
    int receivedLevel = 0;
    bool isKeyEscapeClicked = false;
    int currentLevelMaxExp = 0;
    engine::Ref<engine::Transform> lastItemTran;

    // "TopUI" (return, help, "UnlockHighReward"), "ProcessBar", "Scroll/Viewport/Content",
    // "PickUpAllBtn" and the hidden award panel.
    static engine::Template Template();
    // The store reports the advance bought: with the page open on the menu, the thanks panel.
    static void OnAdvanceBought();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnReturnMain();
    void OnAKeyGet();
    void OnClickUnlockHighReward();
    void OnClickTips();
    void RefreshUI();
    void SaveDate(bool isLeft);
    void SetCurrentLevelMaxExp();
    void initItemList();
    void SetLastItemInfo();
    void OnKeyEscapeClicked();
    // Claim-all's button follows whether anything is left to claim.
    void RefreshPickUpAll();
    // The claim-all list, as the run would take it.
    std::vector<BattlePassAward> AwardList() const;
    bool IsAKeyGetRunning() const { return aKeyRunning_; }
    // The diamonds the last row pays now.
    int LastRowDiamonds() const;
    // A tap on a claimable reward of `row`.
    void ClaimOne(BattlePassUIItem& row, bool isLeft);
    // Counts a box reward as claimed as its box page opens, with or without the page.
    static void CountBoxClaimed(int level, bool isLeft);

  private:
    engine::Routine AKeyGet(std::vector<BattlePassAward> list);
    void TakeEntry(const BattlePassAward& award);
    void ClaimLastRow();
    void OpenTips(BattlePassTipsType kind);
    void ApplyExperience();
    bool aKeyRunning_ = false;
};

}  // namespace zandrove
