#pragma once
// The popup host: every popup page of the game is shown through it, one at a time, in the order
// of the requests (`UIOpenPopBox`). Only the current kind can be closed (`UIClosePopBox`), and only
// the current page's closed notice moves the queue on. The host hides itself while idle; on the
// main menu it moves just above the diamond counter while it shows and back when it hides.
//
// A kind without a template (none, a value outside 1..18, a page not built yet) is dropped with a
// warning and never becomes current.

#include <array>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldStatic.h"
#include "game/screens/hub/PageQueue.h"
#include "game/types/EnumPopBoxType.h"

namespace zandrove {

class PopBoxManager : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "PopBox";
    static constexpr int kKinds = 18;

    // The kind showing; none when idle.
    static inline engine::WorldStatic<EnumPopBoxType> curPopBoxType{EnumPopBoxType::none};
    // The host's place among its siblings, taken each time it is shown.
    static inline engine::WorldStatic<int> initLayer{0};

    // The parent of the pages.
    engine::Ref<engine::Transform> box;
    // One template per kind 1..18 (entry kind - 1), set in the host's template.
    std::array<engine::Template, kKinds> prefabs;

    // The host with its `box` and the templates of the pages built so far.
    static engine::Template Template();

    static bool isQuestPageOpened() { return curPopBoxType.get() == EnumPopBoxType::quest; }
    static bool isSettingPageOpened() { return curPopBoxType.get() == EnumPopBoxType::setting; }
    static bool isNoADPageOpened() { return curPopBoxType.get() == EnumPopBoxType::noAD; }
    static bool isIDFAOpened() { return curPopBoxType.get() == EnumPopBoxType::IDFA; }

    // Registers the listeners and hides the host.
    void Awake() override;
    // The layer rule.
    void OnEnable() override;
    void OnDisable() override;

    void OpenPopBox(EnumPopBoxType kind);
    void ClosePopBox(EnumPopBoxType kind);
    void PopBoxOpened(EnumPopBoxType) {}
    void PopBoxClosed(EnumPopBoxType kind);
    // The template of the kind; empty for none and values outside 1..18.
    engine::Template GetPopBoxPrefab(EnumPopBoxType kind) const;

    engine::GameObject* curPopBoxObject() const { return queue_.curObject.get(); }
    const std::deque<EnumPopBoxType>& popList() const { return queue_.waiting; }

  private:
    PageQueue<EnumPopBoxType>::Host QueueHost();
    PageQueue<EnumPopBoxType> queue_;
    bool shown_ = false;
};

}  // namespace zandrove
