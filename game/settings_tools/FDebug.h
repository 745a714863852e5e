#pragma once
// A logging facade whose operations do nothing: the release build's silent logger. Nothing
// calls it.

#include <initializer_list>
#include <string_view>

#include "engine/math/Color.h"

namespace zandrove {

class FDebug {
  public:
    static void Log(std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogError(std::string_view) {}
    static void LogForDebug(std::string_view) {}
    static void Trace(std::string_view /*RTXName*/, engine::Color, std::string_view) {}
    static void Trace(std::string_view /*RTXName*/, engine::Color, std::string_view /*format*/,
                      std::initializer_list<std::string_view> /*args*/) {}
    static void KelvaroTrace(std::initializer_list<std::string_view> /*content*/, engine::Color /*color1*/) {}
    static void Assert(bool) {}
};

}  // namespace zandrove
