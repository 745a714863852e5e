#include "game/core/LoadingControl.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"

namespace zandrove {

engine::WorldStatic<float> LoadingControl::LocalVersionValue{0.0f};

float LoadingControl::ParseVersionValue(std::string_view versionName) {
    size_t dot = versionName.rfind('.');
    std::string_view last = dot == std::string_view::npos ? versionName : versionName.substr(dot + 1);
    float value = 0.0f;
    if (!engine::TryParseFloat(last, value)) {
        engine::Debug::LogWarning("LoadingControl: version name \"" + std::string(versionName) +
                                  "\" does not end in a number; version number 0");
        return 0.0f;
    }
    return value;
}

}  // namespace zandrove
