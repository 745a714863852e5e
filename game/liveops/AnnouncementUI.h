#pragma once
// The compensation notice for a player whose stored data came from an older build: a fixed
// payment of coins and diamonds, by stage, taken once with its button; then it never shows again.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zandrove {

class AnnouncementUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "AnnouncementUI";

    int c = 0;
    int d = 0;
    engine::Ref<engine::GameObject> Panel;

    // "Panel" with "CoinText", "DimaText", the icons "cicon" and "dicon" and the claim button "GetBtn".
    static engine::Template Template();

    void Start() override;
    // Pays once per showing: a second tap while the panel shrinks does nothing.
    void GetReward();

  private:
    bool claimed_ = false;
};

}  // namespace zandrove
