#pragma once
// The post-race quest page: shown on the way back from a race while a quest can be claimed. Its
// rows animate the race's progress and claim the finished quests; the page then counts the claimed
// quests and closes, or, when the set is done, brings the quest box to the centre and offers it for
// an ad. The box is granted the moment its ad returns; the opening that follows is its show. The
// page is shown and hidden, not made anew; its rows are made on the first showing.

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/core/tables/LiveOpsTables.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RawImage;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class UIQuestObject;

class QuestPageUI : public engine::Behaviour {
    ZANDROVE_METHODS(QuestPageUI, ZMETHOD(QuestPageUI, RefreshText), ZMETHOD(QuestPageUI, CheckCanGetBox),
                     ZMETHOD(QuestPageUI, MoveOutQuestList), ZMETHOD(QuestPageUI, ShowNoThanksButton),
                     ZMETHOD(QuestPageUI, ClosePage), ZMETHOD(QuestPageUI, TurnModel))

  public:
    static constexpr const char* kTemplateName = "QuestPage";
    static constexpr float kMaskSeconds = 0.6f;

    engine::Ref<engine::GameObject> questBox;
    engine::Template uiQuestObjectPrefab;
    engine::Ref<engine::Button> freeGet, confirm, getRewardByAD, noThanks;
    engine::Template smokePrefab;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Transform> reward;
    engine::Ref<engine::Image> rewardBG;
    engine::Ref<engine::GameObject> boxIcon;
    engine::Ref<engine::RawImage> itemIcon;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::GameObject> goldIcon;
    engine::Ref<engine::Text> goldAmount;
    engine::Ref<engine::GameObject> diamondIcon;
    engine::Ref<engine::Text> diamondAmount;
    engine::Ref<engine::GameObject> boxDescription;
    engine::Ref<engine::Text> processText, missionProcessText, rewardText, questBoxText;
    float ProcessAnimeTime = 1.0f;
    float setBoxCenterAnimeTime = 0.5f;
    engine::Vector3 rewardMinScale{1, 1, 1};
    engine::Vector3 rewardMaxScale{1.428f, 1.428f, 1.428f};
    engine::Vector3 rewardDefaultPosition{0, -262, 0};
    engine::Vector3 rewardCenterPosition{0, 32, 0};
    engine::Vector3 questBoxDefaultPosition{0, 174, 0};
    engine::Vector3 questBoxMoveOutPosition{950, 174, 0};
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::Camera> playerCamera;
    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<engine::Transform> showModel;
    std::vector<engine::Ref<UIQuestObject>> rows;
    // The box currently on show, once granted (the model stage's subject).
    QuestRewardBoxEntity shownBox;

    static engine::Template Template();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void ClosePage();
    void ResetObject();
    void RefreshText();
    void CheckCanGetBox();
    void MoveOutQuestList();
    void SetBoxCenter();
    void ShowGetButton();
    void ShowNoThanksButton();
    void ShowQuestBox();
    void OnClickGetRewardByAD();
    void OnClickFree();
    void OnClickNoThanks();
    void OnClickConfirm();
    void getFailedCallBack();
    void UIGetQuestBox(const QuestRewardBoxEntity& row);
    engine::Routine ShowOpenBoxEffect(QuestRewardBoxEntity row);
    void TurnModel();

  private:
    void FadeMaskAndClose();
    void ListenBox(bool on);
    bool started_ = false;
};

}  // namespace zandrove
