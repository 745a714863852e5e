/*
 * Chooses the device's graphics tier and applies it. Init records the display size and starts
 * CalculateRankLevel, which feeds Performance's ranks to LevelForRanks, stores the tier, sets the
 * engine's quality level and lets SetMiscGrapicLevel reduce the resolution if the tier calls for
 * it. The flags isInited and isResolutionChanged keep this path from looping or switching the
 * screen back when it runs again.
 */
#include "game/services/FSystemSetting.h"

#include "engine/log/Debug.h"
#include "engine/render/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/text/NumberFormat.h"
#include "game/services/Performance.h"
#include "platform/device/Device.h"

namespace zandrove {

namespace {

// GPUs too old for anything but the lowest tier, whatever their numbers say.
constexpr const char* kLowEndGpus[] = {"Immersion.16", "Imagination PowerVR SGX531", "PowerVR SGX 531",
                                       "PowerVR SGX 540"};

// The fraction is cut off, not rounded: 1334 at 0.6 is 800.4 and gives 800.
int Scaled(int size, float scale) { return static_cast<int>(static_cast<float>(size) * scale); }

}  // namespace

void FSystemSetting::Init() {
    // Must be set before the ranking: CalculateRankLevel ends in SetMiscGrapicLevel, which calls
    // Init while this flag is false, and the two would call each other without end.
    isInited = true;
    // The display's own size, once: a later start of the main scene scales from it again rather
    // than from whatever the screen runs at by then.
    if (defaultRes.get().width <= 0 || defaultRes.get().height <= 0)
        defaultRes = engine::Screen::currentResolution();
    CalculateRankLevel();
}

EGraphicLevel FSystemSetting::LevelForRanks(const std::string& gpuName, int cpuRank, int randerRank,
                                            int romRank, int total) {
    for (const char* name : kLowEndGpus)
        if (gpuName.find(name) != std::string::npos) return EGraphicLevel::LOW;
    // The lower floors have to be tested first, because a cpuRank of 2500 is also below 5000 and
    // would come out as MIDDLE. One weak part is enough: a romRank of 1200 gives MIDDLE however
    // high the other ranks are.
    if (cpuRank < 3000 || randerRank < 2000 || romRank < 1024) return EGraphicLevel::LOW;
    if (cpuRank < 5000 || randerRank < 4000 || romRank < 1500) return EGraphicLevel::MIDDLE;
    // Reached when all three parts pass both sets of floors. A total of 7500 is still LOW, 7501 is
    // MIDDLE and 22000 is HIGH.
    if (total <= 7500) return EGraphicLevel::LOW;
    if (total < 22000) return EGraphicLevel::MIDDLE;
    return EGraphicLevel::HIGH;
}

void FSystemSetting::CalculateRankLevel() {
    Performance& performance = Performance::defaultPerformance();
    // Fetched in a statement of its own, so the ranking runs before the part ranks are read below;
    // inside the argument list C++ would leave that order open.
    int total = performance.getRank();
    engine::Debug::Log("CalculateRankLevel:" + std::to_string(total));
    EGraphicLevel level = LevelForRanks(platform::Device::Current().graphicsDeviceName(), performance.cpuRank,
                                        performance.randerRank, performance.romRank, total);
    calcGraphicLevel_ = level;
    // A new ranking overwrites the tier in force, so one set through SetEGraphicLevel lasts until
    // the next Init.
    _graphicLevel = level;
    engine::QualitySettings::SetQualityLevel(static_cast<int>(level));
    SetMiscGrapicLevel(level);
}

void FSystemSetting::SetMiscGrapicLevel(EGraphicLevel lv) {
    // When Init runs from here, it may already have reduced the screen for the computed tier; the
    // isResolutionChanged test below then stops a second switch.
    if (!isInited.get()) Init();
    if (lv != EGraphicLevel::LOW && lv != EGraphicLevel::MIDDLE) return;
    // Already at the reduced size (an earlier start of the main scene): switching again would
    // undo it.
    if (isResolutionChanged.get()) return;
    SetResolution();
}

void FSystemSetting::SetResolution() {
    bool& changed = isResolutionChanged.get();
    changed = !changed;
    // Both directions scale from the recorded display size, so repeated switches do not add up:
    // 1080x2400 becomes 648x1440, then 864x1920 on a phone that is not an iPhone. Before Init has
    // recorded it, the size is 0x0.
    const engine::Resolution& native = defaultRes.get();
    if (changed) {
        engine::Debug::Log("SetResolution1:" + engine::ToString(changed));
        engine::Screen::SetResolution(Scaled(native.width, kReducedScale),
                                      Scaled(native.height, kReducedScale), true);
        return;
    }
    if (platform::Device::Current().deviceModel().find("iPhone") != std::string::npos)
        engine::Screen::SetResolution(native.width, native.height, true);
    else
        engine::Screen::SetResolution(Scaled(native.width, 0.8f), Scaled(native.height, 0.8f), true);
}

bool FSystemSetting::IsLowMemory() { return Performance::defaultPerformance().romRank <= 768; }

void FSystemSetting::SetTargetFrameRate(int frameRate) { engine::Application::SetTargetFrameRate(frameRate); }

}  // namespace zandrove
