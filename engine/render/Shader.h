#pragma once
// Global shader values of the active world (the curved world's "_BendAmount", "_BendOrigin",
// "_BendFalloff"), by name or by property id. A value never set reads as zero.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Shader {
  public:
    // The same id for the same name for the whole run of the program.
    static int PropertyToID(std::string_view name);

    static void SetGlobalVector(std::string_view name, const Vector4& v) {
        SetGlobalVector(PropertyToID(name), v);
    }
    static void SetGlobalVector(int id, const Vector4& v);
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static Vector4 GetGlobalVector(int id);

    static void SetGlobalColor(std::string_view name, const Color& c) {
        SetGlobalColor(PropertyToID(name), c);
    }
    static void SetGlobalColor(int id, const Color& c) { SetGlobalVector(id, Vector4(c)); }
    static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
    static Color GetGlobalColor(int id) { return Color(GetGlobalVector(id)); }

    static void SetGlobalFloat(std::string_view name, float f) { SetGlobalFloat(PropertyToID(name), f); }
    static void SetGlobalFloat(int id, float f);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static float GetGlobalFloat(int id);

    static void SetGlobalInt(std::string_view name, int i) { SetGlobalFloat(name, static_cast<float>(i)); }
    static int GetGlobalInt(std::string_view name) { return static_cast<int>(GetGlobalFloat(name)); }
};

}  // namespace engine
