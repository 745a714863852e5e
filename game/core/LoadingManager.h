#pragma once
// The loading scene's manager. For now it carries the values that outlive the loading scene and
// that the analytics header reads: the user id and the level of the next race. The scene's own
// work lands here with the loading scene.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class LoadingManager : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<std::string> userId;
    static inline engine::WorldStatic<int> CurrentLevel{1};
};

}  // namespace zandrove
