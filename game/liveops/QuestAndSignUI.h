#pragma once
// The quest-and-sign popup (kind quest): the daily-quest tab and the sign-in tab, the battle-pass
// bar and a close button. The first frame picks the tab from how the popup was opened and which
// tabs have news (UIManager.QuestAndSignList). The Back key closes it once per opening.

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace zandrove {

class QuestAndSignUI : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "QuestAndSignUI";
    static inline engine::WorldStatic<engine::Ref<QuestAndSignUI>> instance;
    // The battle pass off: the body and tabs rise and the close button drops by this.
    static constexpr float kNoBattlePassShift = 100.0f;

    engine::Ref<engine::GameObject> QuestPref;
    engine::Ref<engine::GameObject> SignPref;
    engine::Ref<engine::GameObject> SelectQuestBtn;
    engine::Ref<engine::GameObject> SelectSignBtn;
    engine::Ref<engine::Transform> battlePassProcess;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::Transform> content;
    bool isKeyEscapeClicked = false;

    // "Panel" with the tabs "SelectQuestBtn"/"SelectSignBtn" (each with "Label" and "icon_tips"),
    // "Content" holding the quest tab and the sign-in page, the bar "BattlePassBar/Process" with
    // its "BattlePass" button, and "Close".
    static engine::Template Template();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void SetSelfPopBoxType() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnClickBtn(engine::GameObject* obj);
    void RefreshSignBtn();
    // The popup's bar animates to the stored experience `seconds` from now.
    void RefreshBattlePassLater(float seconds);
    void OnKeyEscapeClicked();

  private:
    void DrawTab(engine::GameObject* tab, bool selected);
    void TabTips(engine::GameObject* tab, bool show);
};

}  // namespace zandrove
