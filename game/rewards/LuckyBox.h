#pragma once
// The lucky box page: the track box the player picked up, opened after the race. A tap opens the
// gift: the first lucky box ever gives a fixed number of diamonds, every later one a random coin
// amount. With ad buttons, a rewarded ad opens a second box of diamonds (first box only) and another
// doubles everything won; collect or "no thanks" credits it all once and the race result (or the
// reward-level end page) follows. The page lives under the hub, shown and hidden, never destroyed.
//
// The first box's diamonds are due from the tap on: the "luckyboxTaken" flag is set and stored with
// the payout, so a kill before it keeps them for the next box. Ad results after the payout credit
// nothing.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/routine/Routine.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace zandrove {

class LuckyBox : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<LuckyBox>> Instance;
    static constexpr const char* kTemplateName = "LuckyBox";

    engine::Ref<engine::GameObject> GiftPage;
    engine::Ref<engine::GameObject> ButtonPage;
    engine::Ref<engine::GameObject> AgainBtn, DoubleBtn, CollectBtn, Nothx;
    engine::Ref<engine::GameObject> Gold;
    engine::Ref<engine::GameObject> Diamond;
    engine::Ref<engine::GameObject> RewardPanel, TitleText;
    engine::Ref<engine::GameObject> text1, text2;
    engine::Ref<engine::Text> CoinAddition;
    engine::Template smoke;
    int goldAward = 0;
    int diamondAward = 0;
    int adCount = 0;
    int stg = 1;
    bool isKeyEscapeClicked = false;
    // The payout has been made on this opening: buttons and Back do nothing more.
    bool paid = false;

    // "GiftPage" (with "box"), "ButtonPage" with its four buttons, "Gold" and "Diamond" with their
    // texts, "RewardPanel", "TitleText", "text1", "text2", "CoinAddition".
    static engine::Template Template();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Back to the closed gift of the first box, nothing won yet; the page fades in.
    void ResetPage();
    // The results' own animation, which has nothing to play here.
    void PlayResultAnimation();
    void TapScreen();
    void SecondPage();
    void Double();
    void Collect() { NoTHX(); }
    void NoTHX();
    void OnKeyEscapeClicked();
    // Hides the page and carries on: the ranking after a normal race, the end page after a reward
    // level.
    void ClosePage();

  private:
    bool started_ = false;
    bool listening_ = false;
    engine::Routine ShowSmoke();
    engine::Routine CloseRoutine();
    void AwardNormal();
    void AwardByLookAD();
    void ShowAwards();
    void Expose();
    void OnSecondBox(bool ok);
    void OnDouble(bool ok);
    int ShownGold() const;
};

}  // namespace zandrove
