#pragma once
// The stamina feature's pages: the counter widget on the main menu's top group (a tap opens the
// get-stamina popup), the get-stamina popup (kind getStamina: diamonds or an ad for points) and the
// notification popup (kind notify) that the get-stamina popup offers once per run.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class StaminaUI : public engine::Behaviour {
    ZANDROVE_METHODS(StaminaUI, ZMETHOD(StaminaUI, UpdateDisplayInfo))

  public:
    engine::Ref<engine::Text> StaminaInfo;
    engine::Ref<engine::Text> RecoverRefreshTime;
    engine::Ref<engine::Transform> Process;

    // The widget at `path` under the main menu: "StaminaInfo", "RecoverRefreshTime", "Process".
    static StaminaUI* Build(engine::GameObject* menu, const char* path);
    // "4:05" for 245 s.
    static std::string CountdownText(int seconds);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void UpdateDisplayInfo();
    void OnStaminaChanged();
};

class UIGetStaminaPage : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "UIGetStaminaPage";
    static inline engine::WorldStatic<bool> isClickLookADBtn{false};
    static inline engine::WorldStatic<bool> isClickUseDiamond{false};

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> lookAD;
    engine::Ref<engine::Button> useDiamond;
    engine::Ref<engine::GameObject> cannotUseDiamond;
    engine::Ref<engine::Text> diamondAmonut1;
    engine::Ref<engine::Text> diamondAmonut2;
    engine::Ref<engine::GameObject> StaminaAmountText;

    // "Panel" with "CloseBtn", "LookAD", "UseDiamond/Amount", "CannotUseDiamond/Amount",
    // "StaminaAmountText/Text" and "StaminaVipBtn".
    static engine::Template Template();

    void Awake() override;
    void Start() override;
    void SetSelfPopBoxType() override;
    void OnDisable() override;

    void UpdateButtons();
    void OnLookAD();
    void OnUseDiamond();
    void OnClickClose();
    void OnClickBtn(engine::GameObject* obj);
};

class StaminaPushUI : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "StaminaPushUI";

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> openBtn;

    // "Panel" with "CloseBtn" and "OpenBtn".
    static engine::Template Template();

    void Awake() override;
    void SetSelfPopBoxType() override;
    void OnClickClose();
    void OnClickOpen();
};

}  // namespace zandrove
