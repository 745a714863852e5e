#pragma once
// One quest row, on the quest tab and on the post-race page: the description, the reward, the
// progress bar animated from what the row showed last, and the skip-for-an-ad button. A row that
// shows a finished quest claims it ProcessAnimeTime later, without a tap; a row destroyed first
// claims nothing. Every slot of the set has its row.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "game/liveops/QuestObject.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class UICompProcess;

class UIQuestObject : public engine::Behaviour {
    ZANDROVE_METHODS(UIQuestObject, ZMETHOD(UIQuestObject, GetReward))

  public:
    static constexpr const char* kTemplateName = "UIQuestObject";

    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> reward;
    engine::Ref<UICompProcess> uiCompProcess;
    engine::Ref<engine::Transform> diamondIcon;
    engine::Ref<engine::Button> getRewardByLookAD;
    engine::Ref<engine::GameObject> alreadyGet;
    float ProcessAnimeTime = 1.0f;
    int index = -1;
    QuestObject questObject;
    bool isInPage = false;
    bool showADAndNeverSubmit = true;
    bool showADButton = true;

    // "Description", "Reward", "Process" (with "Fill" and "Text"), "DiamondIcon", "GetRewardByLookAD",
    // "AlreadyGet".
    static engine::Template Template();

    void OnEnable() override;
    void OnDisable() override;

    void UpdateDisplay();
    void UIRefresh() { UpdateDisplay(); }
    void GetReward();
    void GetRewardByLookAD();
    void SetIndex(int value) { index = value; }
    void SetInPage() { isInPage = true; }
    void SetShowADButton(bool value) { showADButton = value; }

  private:
    void DrawDescription(const QuestDataEntity& row);
    void ShowSkip(bool shown);
};

}  // namespace zandrove
