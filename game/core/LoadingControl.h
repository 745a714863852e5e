#pragma once
// The loading scene's first component: it settles the app's version number, which outlives the
// scene in a static field (the configuration pipeline and the activities compare against it).

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class LoadingControl : public engine::Behaviour {
  public:
    // The app's version number: the float after the last "." of the version name.
    static engine::WorldStatic<float> LocalVersionValue;

    // "1.0.35" gives 35, a name without "." is read whole ("35" gives 35). A last part that is not
    // a number gives 0 with a log line, so a test build named "1.0.beta" still starts.
    static float ParseVersionValue(std::string_view versionName);
};

}  // namespace zandrove
