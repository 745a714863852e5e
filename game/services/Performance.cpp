/*
 * Scores a device as one number by adding its two memory sizes, a CPU figure and a GPU figure. The
 * GPU name is lower-cased, its family word picks a table, the number behind that word picks a row,
 * and rankWith turns the row's rates into a score. getRank keeps the result, with -1 meaning not
 * yet estimated, and a measured frame rate can replace it.
 */
#include "game/services/Performance.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/WorldStatic.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "game/core/Util.h"
#include "game/services/HWInfo.h"
#include "platform/device/Device.h"

namespace zandrove {

namespace {

// The known chips, (version, pixel fill rate, triangle rate), in the order they are searched.
const Performance::GpuTable kPowerVR = {
    {9446, 10000, 30}, {8322, 10000, 30}, {8320, 9000, 30}, {8300, 9000, 30}, {8100, 9000, 30},
    {8310, 9000, 30},  {7800, 8000, 30},  {7600, 8000, 30}, {7400, 7500, 30}, {7200, 7000, 30},
    {6450, 6400, 30},  {6650, 6400, 30},  {6430, 6400, 30}, {6400, 6400, 30}, {6250, 6000, 30},
    {6230, 6000, 30},  {6200, 6000, 30},  {6110, 5000, 30}, {554, 2000, 100}, {544, 1300, 55},
    {543, 1200, 55},   {545, 500, 40},    {540, 400, 30},   {535, 200, 20},   {531, 150, 15},
    {530, 120, 12},    {520, 100, 10}};

// The first row must be the newest chip and the last row the fallback for older ones, as the
// lookups rely on both. Version 5 lies above the first row and gets 6400 + 3000 = 9400; version 1
// lies below all rows and gets the last one, 1200.
const Performance::GpuTable kTegra = {{4, 6400, 0}, {3, 1600, 0}, {2, 1200, 0}};

const Performance::GpuTable kAdreno = {
    {685, 15000, 0}, {680, 15000, 0}, {650, 13000, 0}, {640, 13000, 0},  {630, 13000, 0},  {616, 13000, 0},
    {615, 13000, 0}, {612, 13000, 0}, {610, 13000, 0}, {605, 13000, 0},  {540, 13000, 0},  {530, 13000, 0},
    {512, 12000, 0}, {510, 12000, 0}, {509, 10000, 0}, {508, 10000, 0},  {506, 10000, 0},  {505, 10000, 0},
    {430, 10000, 0}, {420, 10000, 0}, {418, 8000, 0},  {405, 6000, 0},   {330, 6000, 0},   {320, 3200, 0},
    {308, 1500, 80}, {305, 800, 80},  {302, 600, 80},  {230, 2500, 125}, {225, 2400, 125}, {220, 1600, 88},
    {205, 540, 57},  {203, 600, 50},  {200, 245, 42}};

// Row 77 comes first although 880 is the larger number, because the first row marks the newest
// chip. An exact match is searched through the whole table before the newer-than-first test, so
// 880 gets its own 6000.
const Performance::GpuTable kMali = {
    {77, 18000, 0},  {76, 16000, 0},  {72, 15000, 0}, {71, 10000, 0}, {57, 10000, 0},
    {52, 10000, 0},  {51, 10000, 0},  {31, 10000, 0}, {880, 6000, 0}, {860, 6000, 0},
    {830, 6000, 0},  {820, 6000, 0},  {760, 6000, 0}, {720, 6000, 0}, {678, 6000, 0},
    {658, 6000, 0},  {628, 6000, 0},  {624, 6000, 0}, {622, 5000, 0}, {604, 5000, 0},
    {470, 1500, 50}, {450, 1100, 50}, {400, 400, 30}, {300, 300, 30}, {200, 275, 16}};

const Performance::GpuTable kVivante = {
    {8000, 10000, 0}, {7600, 10000, 0}, {7400, 8000, 0},   {7200, 7000, 0},   {7000, 6000, 0},
    {6000, 6000, 0},  {5000, 4000, 0},  {4000, 2500, 200}, {3000, 1800, 100}, {2000, 1250, 100},
    {1000, 650, 50},  {800, 325, 35},   {400, 150, 15}};

std::string Lower(const std::string& text) {
    std::string out = text;
    // The cast to unsigned char is required: tolower is undefined for negative values other than
    // EOF, which a plain char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool EndsWith(const std::string& text, const char* suffix) {
    const std::string_view s(suffix);
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

// The index just behind the first `word` of the name (the name contains it: the family rules
// are chosen by that word).
int After(const std::string& name, const char* word) {
    size_t at = name.find(word);
    if (at == std::string::npos) return static_cast<int>(name.size());
    return static_cast<int>(at + std::string_view(word).size());
}

int SaturatingInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

Performance& Performance::defaultPerformance() {
    static engine::WorldStatic<std::shared_ptr<Performance>> instance;
    std::shared_ptr<Performance>& shared = instance.get();
    if (!shared) shared = std::make_shared<Performance>();
    return *shared;
}

Performance::Performance()
    : powervrInfo(kPowerVR), nvidiaInfo(kTegra), adrenoInfo(kAdreno), maliInfo(kMali), gcInfo(kVivante) {}

int Performance::getRank() {
    if (_devicePerformanceRank == -1) _devicePerformanceRank = estimateRank();
    return _devicePerformanceRank;
}

int Performance::cpuRankOf(int processorCount) {
    // With 2097152 from HWInfo the frequency is 2048; seven cores then give 0.625 * 7 * 2048 =
    // 8960.
    int frequency = HWInfo::getCpuMaxFre() / 1024;
    return rankWith(processorCount, frequency, 0);
}

int Performance::estimateRank() {
    platform::Device& device = platform::Device::Current();
    // More than twelve cores add nothing a race can use.
    cpuRank = cpuRankOf(std::clamp(device.processorCount(), 1, 12));
    romRank = device.systemMemorySize();
    graphicsMemoryRank = device.graphicsMemorySize();
    randerRank = estimateRankForRenderer(device.graphicsDeviceName());
    // 0 means the GPU could not be rated, and a middle value stands in so that the sum still
    // counts a GPU.
    if (randerRank == 0) randerRank = 1000;
    deviceModel = device.deviceModel();
    // Added in 64 bits and clamped, since the CPU and GPU figures can each be as large as an int.
    return SaturatingInt(static_cast<int64_t>(romRank) + graphicsMemoryRank + cpuRank + randerRank);
}

int Performance::estimateRankForRenderer(const std::string& renderer) {
    const std::string name = Lower(renderer);
    if (name.find("powervr") != std::string::npos || name.find("power vr") != std::string::npos)
        return rankForPowerVRSeries(name);
    if (name.find("adreno") != std::string::npos) return rankForAdrenoSeries(name);
    if (name.find("geforce") != std::string::npos || name.find("tegra") != std::string::npos)
        return rankForGeforceSeries(name);
    if (name.find("mali") != std::string::npos) return rankForMaliSeries(name);
    // Tested last because two letters match easily; a name with a longer family word has been
    // taken by then.
    if (name.find("gc") != std::string::npos) return rankForVivanteGCSeries(name);
    int fillrate = platform::Device::Current().graphicsPixelFillrate();
    // An unknown family is rated by the device's own fill rate, which rankWith returns unchanged
    // for one core. -1 means there is no such figure.
    if (fillrate != -1) return rankWith(1, fillrate, 0);
    engine::Debug::LogError("Unknown GPU:" + renderer);
    return 0;
}

void Performance::LookUp(int version, const GpuTable& info, int& fillrate, int& triangelrate) {
    fillrate = 0;
    triangelrate = 0;
    if (!getDrawPerformance(version, info, fillrate, triangelrate))
        getClosedDrawPerformance(version, info, fillrate, triangelrate);
}

int Performance::rankWithCoreCount(const std::string& renderer, const char* word, const GpuTable& info) {
    int index = After(renderer, word);
    int version = Util::transferString2IntFrom(renderer, index);
    int cores = 1;
    // The core count follows two characters later ("MP12").
    if (index + 2 < static_cast<int>(renderer.size())) {
        index += 2;
        cores = Util::transferString2IntFrom(renderer, index);
        // A missing count is taken as one core, since rankWith multiplies by the count and 0 would
        // wipe out the score.
        if (cores == 0) cores = 1;
    }
    int fillrate = 0;
    int triangelrate = 0;
    LookUp(version, info, fillrate, triangelrate);
    return rankWith(cores, fillrate, triangelrate);
}

int Performance::rankForPowerVRSeries(const std::string& renderer) {
    // The search word is "vr" so that both spellings, "powervr" and "power vr", lead to the number
    // behind them.
    return rankWithCoreCount(renderer, "vr", powervrInfo);
}

int Performance::rankForMaliSeries(const std::string& renderer) {
    return rankWithCoreCount(renderer, "mali", maliInfo);
}

int Performance::rankForAdrenoSeries(const std::string& renderer) {
    int index = After(renderer, "adreno");
    int version = Util::transferString2IntFrom(renderer, index);
    int fillrate = 0;
    int triangelrate = 0;
    LookUp(version, adrenoInfo, fillrate, triangelrate);
    // Adreno scores are scaled to three fifths, multiplying before dividing to keep precision:
    // version 540 gives 13000 * 3 / 5 = 7800. The 64-bit product cannot overflow.
    return SaturatingInt(static_cast<int64_t>(rankWith(1, fillrate, triangelrate)) * 3 / 5);
}

int Performance::rankForGeforceSeries(const std::string& renderer) {
    int fillrate = 0;
    int triangelrate = 0;
    if (renderer.find("tegra") != std::string::npos) {
        int index = After(renderer, "tegra");
        LookUp(Util::transferString2IntFrom(renderer, index), nvidiaInfo, fillrate, triangelrate);
    } else {
        int index = After(renderer, "geforce");
        int version = Util::transferString2IntFrom(renderer, index);
        if (version >= 16) {
            fillrate = 1600;
            triangelrate = 120;
        } else if (version <= 12) {
            fillrate = 1200;
            triangelrate = 71;
        }
    }
    return rankWith(1, fillrate, triangelrate);
}

int Performance::rankForVivanteGCSeries(const std::string& renderer) {
    int index = After(renderer, "gc");
    int version = Util::transferString2IntFrom(renderer, index);
    int fillrate = 0;
    int triangelrate = 0;
    LookUp(version, gcInfo, fillrate, triangelrate);
    // The suffix adjusts the table row of version 800, which is 325 and 35: "g+" gives 575 + 60 =
    // 635, "lp" gives 315 + 5 = 320. For version 1000 a final "t" replaces the row altogether, for
    // 3000 instead of 700.
    if (version == 800) {
        if (EndsWith(renderer, "g+")) {
            fillrate += 250;
            triangelrate += 25;
        } else if (EndsWith(renderer, "lp")) {
            fillrate -= 10;
            triangelrate -= 30;
        }
    } else if (version == 1000 && EndsWith(renderer, "t")) {
        fillrate = 2800;
        triangelrate = 200;
    }
    return rankWith(1, fillrate, triangelrate);
}

int Performance::rankWith(int gpuCoreNum, int pixelFillrate, int triangleRate) {
    // Float arithmetic in the same order as the rank was tuned with; the product is formed in 64
    // bits so that a nonsensical core count in a GPU name cannot overflow.
    const int64_t c = gpuCoreNum;
    // Each further core counts for less. One core has share 1 and three have 0.75, so three cores
    // at a combined rate of 2000 score 0.75 * 6000 = 4500.
    const float share = static_cast<float>(c + 3) / static_cast<float>(c + 1) * 0.5f;
    const float rank = share * static_cast<float>(c * (static_cast<int64_t>(pixelFillrate) + triangleRate));
    // Written as a negated test so that NaN is caught here too. A core count of -1 divides by
    // zero, and converting NaN or an out-of-range float to int is undefined.
    if (!(rank < 2147483520.0f)) return std::numeric_limits<int>::max();  // the largest float below 2^31
    if (!(rank > -2147483648.0f)) return std::numeric_limits<int>::min();
    return static_cast<int>(rank);
}

bool Performance::getDrawPerformance(int version, const GpuTable& info, int& fillrate, int& triangelrate) {
    if (info.empty()) return false;
    for (const GpuRow& row : info) {
        if (row[0] == version) {
            fillrate = row[1];
            triangelrate = row[2];
            return true;
        }
    }
    // Newer than every chip we know: better than the best of them.
    if (version > info.front()[0]) {
        fillrate = info.front()[1] + 3000;
        triangelrate = info.front()[2];
        return true;
    }
    return false;
}

void Performance::getClosedDrawPerformance(int version, const GpuTable& info, int& fillrate,
                                           int& triangelrate) {
    if (info.empty()) return;
    // Starts with the last row, so a version below every row still gets rates. Otherwise the first
    // row not above the version wins: Adreno 600 passes the rows from 685 to 605 and takes 540.
    const GpuRow* chosen = &info.back();
    for (size_t i = 0; i + 1 < info.size(); ++i) {
        if (info[i][0] <= version) {
            chosen = &info[i];
            break;
        }
    }
    fillrate = (*chosen)[1];
    triangelrate = (*chosen)[2];
}

float Performance::discountForMultiCore(int coreNum) {
    return static_cast<float>(coreNum + 3) / static_cast<float>(coreNum + 1) * 0.5f;
}

bool Performance::getDrawPerformanceForPowerVRVersion(int version, int& fillrate, int& triangelrate) {
    return getDrawPerformance(version, powervrInfo, fillrate, triangelrate);
}

int Performance::estimateRankWithFpsInTestScence(int fps) {
    // Sixty frames per second give 1000 and thirty give 500. The value overwrites the stored rank,
    // so getRank returns it from then on without estimating.
    _devicePerformanceRank = static_cast<int>(static_cast<float>(fps) / 60.0f * 1000.0f);
    return _devicePerformanceRank;
}

std::string Performance::getRankInString() {
    platform::Device& device = platform::Device::Current();
    int cpu = cpuRankOf(device.processorCount());
    // Worked out afresh, leaving the stored rank untouched. The printed CPU figure is capped at
    // half the GPU's: a CPU of 8960 beside a GPU of 7800 is shown as 3900.
    int gpu = estimateRankForRenderer(device.graphicsDeviceName());
    if (gpu == 0) gpu = 1000;
    float storage = static_cast<float>(std::min<int64_t>(HWInfo::GetTotalRomSize(), 500));
    return "SM:" + engine::ToString(storage) + " GM:" + std::to_string(device.graphicsMemorySize()) +
           " CPU:" + std::to_string(std::min(cpu, gpu / 2)) + " GPU:" + std::to_string(gpu);
}

}  // namespace zandrove
