#pragma once
// The spin wheel popup of a level with a spin entry, popup kind lottery. It shows the wheel that
// LotterySystem builds for the race's level: three skin arcs and three prize arcs. Each spin costs
// a rewarded ad ("spin"): the wheel spins up, runs at full speed and slows onto the chosen arc (the
// pointer within 20 degrees of its centre), with input locked throughout; the prize then lands on a
// reward card. Collecting an item credits it and turns its arc into a skin arc; collecting the skin
// credits and wears it and closes the popup. "No thanks", shown 2 s after each offer, closes it too.
//
// A level that yields no wheel closes the popup at once, so whatever waits for it goes on. The spin
// routine's lock is held by the routine and released when the popup goes mid-spin; an ad's late
// outcome after the popup has gone or begun closing does nothing.

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class Text;
}

namespace zandrove {

class UISpinArc;
class UISpinReward;
struct LotteryReward;

class UILotteryPopbox : public UIPopBoxBase {
    ZANDROVE_METHODS(UILotteryPopbox, ZMETHOD(UILotteryPopbox, ShowNoThanks), ZMETHOD(UILotteryPopbox, HideTitle),
                     ZMETHOD(UILotteryPopbox, SpinAnimation))

  public:
    static constexpr const char* kTemplateName = "UILotteryPopbox";
    static constexpr int kArcDegrees = 60;

    // ---------------------------------------------------------------- set in the page template
    engine::Ref<engine::GameObject> super, normal, superPoint, normalPoint;
    engine::Ref<engine::GameObject> allSpin, spin, arcs, spinBase, starEffect;
    engine::Template arcPrefab;
    engine::Template rewardPrefab;
    engine::Ref<engine::GameObject> getBtn, freeDrawBtn, adDrawBtn, nothanksBtn;
    engine::SpritePtr yellowArc, orangeArc, redArc;

    float spinOutTime = 0.5f;
    float showNoThanksDelayTime = 2.0f;
    float NoThanksFadeOutTime = 1.0f;
    float hideTitleDelayTime = 2.0f;
    float maxRotateSpeedPerSecond = 1080.0f;
    float inTime = 1.0f;
    float RotateTime = 3.0f;
    float minRotateSpeedOutScale = 0.01f;
    float spinStopTime = 0.5f;
    float rewardIconScale = 1.8f;

    // ---------------------------------------------------------------- one opening
    int type = 0;
    std::vector<engine::Ref<UISpinArc>> uISpinArcsList;
    int targetIndex = 0;
    float targetAngel = 0.0f;
    engine::Ref<UISpinReward> reward;
    int getRewardByAdCount = 0;
    bool isKeyEscapeClicked = false;

    // "bg", "allSpin" with the two faces and pointers, "spin/arcs", "starEffect"; "spinBase"; the
    // four buttons.
    static engine::Template Template();

    void SetSelfPopBoxType() override { selfPopBoxType = EnumPopBoxType::lottery; }
    void OnEnable() override;
    void OnPopBoxOpened() override;
    void OnDisable() override;

    void OnADDraw();
    void OnGet();
    void OnNothank();
    void OnFreeDraw();
    void OnKeyEscapeClicked();
    void ShowFreeDrawBtn();
    void ShowNoThanks();
    void HideTitle();
    engine::Routine SpinAnimation();

  private:
    bool closing_ = false;
    bool listening_ = false;
    float clickCounter_ = 0.0f;

    void BuildArcs();
    UISpinArc* MakeArc(int index, float rotationZ);
    void HideBtn();
    void ShowADDrawBtn();
    void ShowReward();
    void OnAdSpin();
    void StartSpin(bool isWatechAD);
    void Turn(float degrees);
    void Listen();
    void StopListening();
    void Close();
    void Expose(bool click) const;
};

}  // namespace zandrove
