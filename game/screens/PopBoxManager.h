#pragma once
// The popup host. For now it carries the question the platform services ask of it: which kind of
// popup is on screen. The queue, the pages and the open and close listeners land here with the
// screens.

#include "engine/core/Behaviour.h"
#include "engine/core/WorldStatic.h"
#include "game/screens/EnumPopBoxType.h"

namespace zandrove {

class PopBoxManager : public engine::Behaviour {
  public:
    // The kind showing; none when idle.
    static inline engine::WorldStatic<EnumPopBoxType> curPopBoxType{EnumPopBoxType::none};

    // The tracking-permission pre-prompt is the popup on screen.
    static bool isIDFAOpened() { return curPopBoxType.get() == EnumPopBoxType::IDFA; }
};

}  // namespace zandrove
