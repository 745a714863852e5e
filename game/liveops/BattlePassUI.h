#pragma once
// The battle-pass page. For now it carries the open page and its award panel, which the award grant
// reaches for its fly effects; the rows, claims and tips land here with the battle pass.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/liveops/BPReceiveAwardPanel.h"

namespace zandrove {

class BattlePassUI : public engine::Behaviour {
  public:
    // The open page; set on creation when empty.
    static inline engine::WorldStatic<engine::Ref<BattlePassUI>> instance;

    engine::Ref<BPReceiveAwardPanel> BPReceiveAwardPanel_;

    void Awake() override {
        if (!instance.get()) instance = this;
    }
};

}  // namespace zandrove
