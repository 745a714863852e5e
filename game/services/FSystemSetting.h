#pragma once
// The device's graphics tier. The main scene's bootstrap calls Init before it makes the managers:
// the device rank (Performance) becomes the tier, the tier selects the engine's quality level of
// the same number, and a LOW or MIDDLE phone renders at 0.6 of its display's resolution. The race,
// the vibration default and the user properties read the tier; the GM panel sets it to LOW.
//
// The tier is INVALID until Init runs. Init may run again on every start of the main scene: the
// rank is cached for the run and the display's size is recorded once, so a second start gives the
// same tier and the same screen instead of shrinking it again.

#include <string>
#include <string_view>

#include "engine/core/WorldStatic.h"
#include "engine/render/RenderState.h"

namespace zandrove {

enum class EGraphicLevel { LOW = 0, MIDDLE = 1, HIGH = 2, INVALID = 3 };

constexpr std::string_view ToString(EGraphicLevel level) {
    switch (level) {
        case EGraphicLevel::LOW:
            return "LOW";
        case EGraphicLevel::MIDDLE:
            return "MIDDLE";
        case EGraphicLevel::HIGH:
            return "HIGH";
        case EGraphicLevel::INVALID:
            return "INVALID";
    }
    return "";
}

class FSystemSetting {
  public:
    // The share of the display's size a LOW or MIDDLE phone renders at.
    static constexpr float kReducedScale = 0.6f;

    static inline engine::WorldStatic<bool> isInited{false};
    // The tier in force; other code reads it through GetGraphicLevel, the GM panel writes it.
    static inline engine::WorldStatic<EGraphicLevel> _graphicLevel{EGraphicLevel::INVALID};
    // The display's resolution, recorded by the first Init of the run (width 0 until then).
    static inline engine::WorldStatic<engine::Resolution> defaultRes{engine::Resolution{0, 0, 0}};
    // The screen runs at the reduced size.
    static inline engine::WorldStatic<bool> isResolutionChanged{false};

    // The tier as computed, kept apart from the one in force.
    static EGraphicLevel CalcGraphicLevel() { return calcGraphicLevel_.get(); }

    static void Init();
    // Rank -> tier -> quality level and resolution.
    static void CalculateRankLevel();
    // LOW and MIDDLE reduce the resolution (once); HIGH and INVALID change nothing.
    static void SetMiscGrapicLevel(EGraphicLevel lv);
    // Switches between the reduced size (0.6 of the display) and back: the display's size on an
    // iPhone, 0.8 of it elsewhere.
    static void SetResolution();

    static EGraphicLevel GetGraphicLevel() { return _graphicLevel.get(); }
    static bool IsLowLevelMachine() { return GetGraphicLevel() == EGraphicLevel::LOW; }
    static bool IsMiddleLevelMachine() { return GetGraphicLevel() == EGraphicLevel::MIDDLE; }
    // System memory of at most 768 MB (as last ranked).
    static bool IsLowMemory();
    static void SetEGraphicLevel(EGraphicLevel level) { _graphicLevel = level; }
    static void SetTargetFrameRate(int frameRate);

    // The tier of a ranked device: a few old GPUs by name, then the processor, GPU and memory
    // floors, then the total.
    static EGraphicLevel LevelForRanks(const std::string& gpuName, int cpuRank, int randerRank, int romRank,
                                       int total);

  private:
    static inline engine::WorldStatic<EGraphicLevel> calcGraphicLevel_{EGraphicLevel::INVALID};
};

}  // namespace zandrove
