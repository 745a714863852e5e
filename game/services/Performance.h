#pragma once
// The device's performance rank: processor, system memory, graphics memory and a GPU rank read
// from the GPU's name against the known chips of five families. Computed once per run and kept
// in the one shared instance; FSystemSetting turns it into the graphics tier.
//
//   Performance::defaultPerformance().getRank()

#include <array>
#include <string>
#include <vector>

namespace zandrove {

class Performance {
  public:
    // One known chip: (version number, pixel fill rate, triangle rate).
    using GpuRow = std::array<int, 3>;
    using GpuTable = std::vector<GpuRow>;

    // The run's shared instance, made on first use.
    static Performance& defaultPerformance();

    Performance();

    // The chip tables; rows are searched in this order, which the nearest-chip rule depends on.
    GpuTable powervrInfo;
    GpuTable nvidiaInfo;  // Tegra
    GpuTable adrenoInfo;
    GpuTable maliInfo;
    GpuTable gcInfo;  // Vivante

    int _devicePerformanceRank = -1;  // -1 until computed
    int romRank = 0;                  // system memory, MB
    int graphicsMemoryRank = 0;       // MB
    int cpuRank = 0;
    int randerRank = 0;  // the GPU's rank (1000 when the GPU is not known)
    std::string deviceModel;

    // The cached total, computed on the first call.
    int getRank();
    // memory + graphics memory + processor rank + GPU rank, from the device and the Java side.
    int estimateRank();
    // The GPU's rank from its name; 0 for a name no rule knows and no fill rate.
    int estimateRankForRenderer(const std::string& renderer);

    // The family rules, each given the lower-cased name.
    int rankForPowerVRSeries(const std::string& renderer);
    int rankForAdrenoSeries(const std::string& renderer);
    int rankForGeforceSeries(const std::string& renderer);
    int rankForMaliSeries(const std::string& renderer);
    int rankForVivanteGCSeries(const std::string& renderer);

    // (c + 3) / (c + 1) x 0.5 x c x (fill + tri) in floats, truncated: the later cores count less.
    static int rankWith(int gpuCoreNum, int pixelFillrate, int triangleRate);
    // The exact chip, or the newest chip plus 3000 of fill rate for a version past it; false when
    // neither (nothing is set then).
    static bool getDrawPerformance(int version, const GpuTable& info, int& fillrate, int& triangelrate);
    // The first chip in table order whose version is at most `version`, else the last one.
    static void getClosedDrawPerformance(int version, const GpuTable& info, int& fillrate, int& triangelrate);

    static float discountForMultiCore(int coreNum);
    bool getDrawPerformanceForPowerVRVersion(int version, int& fillrate, int& triangelrate);
    // A rank from a measured frame rate: fps / 60 x 1000.
    int estimateRankWithFpsInTestScence(int fps);
    // "SM:<storage, at most 500> GM:<graphics memory> CPU:<...> GPU:<...>" for diagnostics.
    std::string getRankInString();

  private:
    // The chip of `version` in `info` (exact, newer, or nearest).
    static void LookUp(int version, const GpuTable& info, int& fillrate, int& triangelrate);
    // PowerVR and Mali names: the version after `word`, then an optional core count ("MP12").
    int rankWithCoreCount(const std::string& renderer, const char* word, const GpuTable& info);
    int cpuRankOf(int processorCount);
};

}  // namespace zandrove
