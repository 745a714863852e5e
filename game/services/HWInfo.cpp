#include "game/services/HWInfo.h"

#include <limits>

#include "engine/log/Debug.h"
#include "game/services/JavaRead.h"

namespace zandrove {

using platform::java::JavaObject;
using platform::java::JavaResult;

engine::WorldStatic<JavaObject> HWInfo::joHWCPU;
engine::WorldStatic<JavaObject> HWInfo::joHWMemory;
engine::WorldStatic<std::string> HWInfo::cpuName;
engine::WorldStatic<int> HWInfo::cpuCoreNum{0};
engine::WorldStatic<int> HWInfo::maxFre{0};
engine::WorldStatic<int> HWInfo::curFre{0};

namespace {

constexpr int64_t kBytesPerMB = 1048576;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<int> HWInfo::ParseFrequency(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (begin < end && text[begin] == '+') ++begin;
    if (begin == end) return std::nullopt;
    uint64_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    // Kept in an int like every other rank input; a frequency past its range (a phone answering in
    // Hz above 2.1 GHz) stays the fastest value instead of wrapping negative.
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int>::max());
    return static_cast<int>(value > kMax ? kMax : value);
}

JavaResult<std::string> HWInfo::CpuText(std::string_view method) {
    JavaResult<JavaObject> answer = CallHWCPUFunc<JavaObject>(method);
    if (!answer) return {false, {}, answer.error};
    if (answer.value.isNull()) return {true, {}, {}};
    return answer.value.Call<std::string>("toCharArray");
}

int HWInfo::getSDKVersion() {
    return JavaRead(CallHWMemoryFunc<int>("getSDKVersion"), "HWInfo getSDKVersion", 0);
}

std::string HWInfo::getCpuName() {
    std::string& cached = cpuName.get();
    if (cached.empty()) cached = JavaRead(CpuText("getCpuName"), "HWInfo getCpuName", "");
    return cached;
}

int HWInfo::getCpuCoreNumber() {
    int& cached = cpuCoreNum.get();
    if (cached == 0) cached = JavaRead(CallHWCPUFunc<int>("getNumCores"), "HWInfo getNumCores", 0);
    return cached;
}

int HWInfo::getCpuMaxFre() {
    int& cached = maxFre.get();
    if (cached != 0) return cached;
    JavaResult<std::string> answer = CpuText("getMaxCpuFreq");
    if (!answer) {
        engine::Debug::LogError(answer.error);
        cached = kFallbackMaxFre;
        return cached;
    }
    engine::Debug::Log("getMaxCpuFreq:" + answer.value);
    std::optional<int> value = ParseFrequency(answer.value);
    if (!value) {
        engine::Debug::LogError("Input string was not in a correct format: \"" + answer.value + "\"");
        cached = kFallbackMaxFre;
        return cached;
    }
    cached = *value;
    return cached;
}

int HWInfo::getCpuCurFre() {
    int& cached = curFre.get();
    if (cached != 0) return cached;
    JavaResult<std::string> answer = CpuText("getCurCpuFreq");
    std::optional<int> value;
    if (answer) value = ParseFrequency(answer.value);
    if (!value) {
        engine::Debug::LogWarning("HWInfo getCurCpuFreq failed: " +
                                  (answer ? "\"" + answer.value + "\" is not a number" : answer.error) +
                                  "; using 0");
        return 0;
    }
    cached = *value;
    return cached;
}

int64_t HWInfo::GetTotalRomSize() {
    return JavaRead(CallHWMemoryFunc<int64_t>("getRomTotleMemSize"), "HWInfo getRomTotleMemSize", 0) /
           kBytesPerMB;
}

int64_t HWInfo::GetFreeRomSize() {
    return JavaRead(CallHWMemoryFunc<int64_t>("getRomAvailableMemSize"), "HWInfo getRomAvailableMemSize", 0) /
           kBytesPerMB;
}

bool HWInfo::IsSDMounted() {
    return JavaRead(CallHWMemoryFunc<bool>("isSDMounted"), "HWInfo isSDMounted", false);
}

}  // namespace zandrove
