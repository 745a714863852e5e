#pragma once
// The daily-quest tab of the quest-and-sign popup: a row per quest of the set, the quest box (locked
// until every quest is claimed, then opened for an ad), the done panel counting down to the next
// daily refresh with its ad re-deal, and three skin offers that unlock by ads or lead to the garage.
// The box is granted the moment its ad returns; the opening that follows is only its show.

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class ScaleBigSmall;
class UIItemLabel;
class UIQuestObject;
struct ItemEntity;
struct QuestRewardBoxEntity;

class QuestUI : public engine::Behaviour {
    ZANDROVE_METHODS(QuestUI, ZMETHOD(QuestUI, RefreshCoolDown), ZMETHOD(QuestUI, EndGetBox),
                     ZMETHOD(QuestUI, RestartListenClosePage))

  public:
    static constexpr const char* kTemplateName = "QuestUI";
    static constexpr int kFadeSteps = 12;
    static constexpr float kFadeStepSeconds = 0.041f;
    static inline engine::WorldStatic<engine::Ref<QuestUI>> instance;

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> refreshTips;
    engine::Ref<engine::Text> refreshTimes;
    engine::Ref<engine::GameObject> questBox;
    engine::Ref<engine::GameObject> refreshBox;
    engine::Ref<engine::Text> refreshCoolDown;
    engine::Template uiQuestObjectPrefab;
    engine::Ref<engine::Button> refreshByAD;
    engine::Ref<engine::Button> getRewardByAD;
    engine::Ref<engine::Button> freeGetRewardFirst;
    engine::Ref<engine::GameObject> boxIcon;
    engine::Template smokePrefab;
    engine::Ref<engine::GameObject> boxDescription;
    engine::Ref<engine::GameObject> openBoxDescription;
    engine::Ref<engine::GameObject> labelCompleteQuest;
    engine::Ref<engine::Text> processText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::GameObject> rewardIcon;
    engine::Ref<UIItemLabel> boxItemLabel;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::GameObject> goldIcon;
    engine::Ref<engine::Text> goldAmount;
    engine::Ref<engine::GameObject> diamondIcon;
    engine::Ref<engine::Text> diamondAmount;
    engine::Ref<UIItemLabel> showItem1, showItem2, showItem3;
    engine::Ref<engine::Button> showButton1, showButton2, showButton3;
    bool isSubmitShowButton = true;
    bool isInGetBoxReward = false;
    std::vector<const ItemEntity*> ShowItemList;
    int lockID = -1;
    int idx = 0;
    // The rows made on the first frame, one per slot.
    std::vector<engine::Ref<UIQuestObject>> rows;

    static engine::Template Template();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnClickClose();
    void OnClickRefreshByAD();
    void OnClickGetRewardByAD();
    void OnClickfreeGetRewardFirst();
    void OnGotoShop(int index);
    void RefreshPage();
    void RefreshShowItem();
    void ShowQuestBox();
    void ShowBoxCannotOpen();
    void ShowBoxCanOpen();
    void HideBox();
    void ShowRefreshCoolDown();
    void ShowRefreshShipButton();
    void RefreshCoolDown();
    void getFailedCallBack();
    void UIGetQuestBox(const QuestRewardBoxEntity& row);
    engine::Routine ShowOpenBoxEffect(QuestRewardBoxEntity row);
    void EndGetBox();
    void PauseListenClosePage(float time);
    void RestartListenClosePage();

    // The countdown text of a span of seconds: hours, then minutes and seconds in two digits.
    static std::string CoolDownText(int64_t seconds);
    // An ad offer's ad returned: progress, and the unlock once the price is reached.
    // True when this ad unlocked it.
    static bool OnOfferAdEarned(int itemID);

  private:
    void BoxFades(float box, float reward);
    void BoxPulse(bool on);
    void ListenBox(bool on);
    void FillOffers();
};

}  // namespace zandrove
