#pragma once
// The lucky box page: the track box the player picked up, opened after the race. It is a page of
// the hub, shown and hidden, never destroyed. For now it carries its parts and its reset (what
// both openers call); opening the gift, the second box and the buttons come with the page's own
// flow.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class LuckyBox : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<LuckyBox>> Instance;
    static constexpr const char* kTemplateName = "LuckyBox";

    engine::Ref<engine::GameObject> GiftPage;
    engine::Ref<engine::GameObject> ButtonPage;
    engine::Ref<engine::GameObject> Gold;
    engine::Ref<engine::GameObject> Diamond;
    int goldAward = 0;
    int diamondAward = 0;
    int adCount = 0;
    int stg = 1;
    bool isKeyEscapeClicked = false;

    // "GiftPage" (with "box"), "ButtonPage", "Gold" and "Diamond" with their texts.
    static engine::Template Template();

    void Awake() override;
    void OnDestroy() override;
    // Back to the closed gift of the first box, nothing won yet; the page fades in.
    void ResetPage();
    // Hides the page and carries on: the ranking after a normal race, the end page after a reward
    // level.
    void ClosePage();
};

}  // namespace zandrove
