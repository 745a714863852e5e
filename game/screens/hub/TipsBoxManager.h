#pragma once
// The tips-box host: the popup host's queue for the short tips boxes (an unlocked item), run on
// its own: a tips box and a popup may show at the same time. No layer rule.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldStatic.h"
#include "game/screens/hub/PageQueue.h"
#include "game/types/EnumTipsBoxType.h"

namespace zandrove {

class TipsBoxManager : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "TipsBox";

    static inline engine::WorldStatic<EnumTipsBoxType> curTipsBoxType{EnumTipsBoxType::none};

    engine::Ref<engine::Transform> box;
    // An empty one drops the request with a warning.
    engine::Template unlockItemTipboxPrefab;
    engine::Template gainItemTipsBoxPrefab;

    static engine::Template Template();

    void Awake() override;

    void OpenTipsBox(EnumTipsBoxType kind);
    void CloseTipsBox(EnumTipsBoxType kind);
    void TipsBoxOpened(EnumTipsBoxType) {}
    void TipsBoxClosed(EnumTipsBoxType kind);
    engine::Template GetTipsBoxPrefab(EnumTipsBoxType kind) const;

    engine::GameObject* curTipsBoxObject() const { return queue_.curObject.get(); }
    const std::deque<EnumTipsBoxType>& popList() const { return queue_.waiting; }

  private:
    PageQueue<EnumTipsBoxType>::Host QueueHost();
    PageQueue<EnumTipsBoxType> queue_;
};

}  // namespace zandrove
