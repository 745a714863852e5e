#pragma once
// The settings popup (kind setting): sound, music and vibration switches, the language list and
// the remove-ads purchase on the main menu, the tutorial replay when the tuning allows it, the
// return to the menu in a race, the two web pages, the version and the consent settings entry,
// and the steering-sensitivity slider. Every button calls OnClickBtn, which acts on its name.
//
// While the page is shown the race reads the touch as released (UIManager.isShowSetting). On the
// menu the page saves the player state when it goes, so what was changed survives a kill.

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace zandrove {

class LanguageOptionUI;

class OptionsUI : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "OptionsUI";
    static constexpr float kPanelSeconds = 0.3f;
    static constexpr float kTrainingExtraHeight = 130.0f;

    static inline engine::WorldStatic<engine::Ref<OptionsUI>> instance;

    bool isKeyEscapeClicked = false;
    engine::Ref<engine::GameObject> GDPRBtn;
    engine::Ref<engine::Transform> LanguageUI;
    std::vector<engine::Ref<LanguageOptionUI>> languageList;

    static engine::Template Template();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void SetSelfPopBoxType() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnClickBtn(engine::GameObject* obj);
    void OnKeyEscapeClicked();
    void settingGDPR();
    static void SwitchState(engine::Transform* tran, int sw);
    void WitchLanguage();
    void LatencyHiding();
    void InitLanguageOptions() {}

    ZANDROVE_METHODS(OptionsUI, ZMETHOD(OptionsUI, LatencyHiding))

  private:
    void Layout();
    void FlipSwitch(const char* button, int& value);
    void SwitchLanguage(LanguageOptionUI* row);
    void ReturnToMenu();
    engine::GameObject* Find(const char* path) const;
    bool onMenu_ = false;
};

}  // namespace zandrove
