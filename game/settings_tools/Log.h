#pragma once
// Four replaceable logging functions, bound to the engine's info, error and warning log and its
// debugger break. A replacement lasts for the world it was made in; a new world starts with the
// engine's again.

#include <functional>
#include <string_view>

#include "engine/core/WorldStatic.h"

namespace zandrove {

namespace log_defaults {
void Info(std::string_view text);
void Error(std::string_view text);
void Warning(std::string_view text);
void Break();
}  // namespace log_defaults

class Log {
  public:
    using LogFunc = std::function<void(std::string_view)>;
    using BreakFunc = std::function<void()>;

    static inline engine::WorldStatic<LogFunc> Debug{LogFunc(&log_defaults::Info)};
    static inline engine::WorldStatic<LogFunc> Error{LogFunc(&log_defaults::Error)};
    static inline engine::WorldStatic<LogFunc> Warn{LogFunc(&log_defaults::Warning)};
    static inline engine::WorldStatic<BreakFunc> Break{BreakFunc(&log_defaults::Break)};
};

}  // namespace zandrove
