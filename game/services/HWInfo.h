#pragma once
// The processor and storage facts only the app's Java hardware classes know. Two Java objects,
// "com.DefaultCompany.HWInfo.CPUInfo" and "com.DefaultCompany.HWInfo.MemoryInfo", are made on
// first use and kept for the run; the CPU answers are cached once they are known. Only the top
// frequency feeds the graphics tier; the rest is kept for diagnostics.
//
// A failed Java call never stops the caller: each read gives a plain default and a log line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WorldStatic.h"
#include "platform/java/JavaClass.h"

namespace zandrove {

class HWInfo {
  public:
    static constexpr const char* kCpuInfoClass = "com.DefaultCompany.HWInfo.CPUInfo";
    static constexpr const char* kMemoryInfoClass = "com.DefaultCompany.HWInfo.MemoryInfo";
    // The top frequency taken when the Java side cannot tell it: high enough that the processor
    // never holds a phone back from its tier on a missing answer.
    static constexpr int kFallbackMaxFre = 1008600000;

    static engine::WorldStatic<platform::java::JavaObject> joHWCPU;
    static engine::WorldStatic<platform::java::JavaObject> joHWMemory;
    static engine::WorldStatic<std::string> cpuName;
    // 0 means not asked yet (or not known).
    static engine::WorldStatic<int> cpuCoreNum;
    static engine::WorldStatic<int> maxFre;
    static engine::WorldStatic<int> curFre;

    // A method without arguments on one of the two objects, by name.
    template <class T>
    static platform::java::JavaResult<T> CallHWCPUFunc(std::string_view method) {
        return Call<T>(joHWCPU.get(), kCpuInfoClass, method);
    }
    template <class T>
    static platform::java::JavaResult<T> CallHWMemoryFunc(std::string_view method) {
        return Call<T>(joHWMemory.get(), kMemoryInfoClass, method);
    }

    static int getSDKVersion();
    // The processor's name; the empty text when Java has none.
    static std::string getCpuName();
    static int getCpuCoreNumber();
    // The top frequency as Java writes it (a whole number, in Java's own unit), kept within the
    // int range; kFallbackMaxFre when it cannot be read.
    static int getCpuMaxFre();
    // The current frequency, read like the top one; 0 when it cannot be read (not cached then).
    static int getCpuCurFre();
    // Storage in MB.
    static int64_t GetTotalRomSize();
    static int64_t GetFreeRomSize();
    static bool IsSDMounted();
    static int64_t GetTotalSDSize() { return 0; }
    static int64_t GetFreeSDSize() { return 5000; }
    static int64_t GetFreeMemory() { return 2000; }
    static void AddBatteryListener() {}

    // A frequency text read as an unsigned 64-bit decimal (blanks around it allowed) and kept
    // within 0..INT_MAX; nothing when it is not a number that fits 64 bits.
    static std::optional<int> ParseFrequency(std::string_view text);

  private:
    template <class T>
    static platform::java::JavaResult<T> Call(platform::java::JavaObject& object, const char* className,
                                              std::string_view method) {
        if (object.isNull()) {
            auto made = platform::java::JavaObject::New(className);
            if (!made || made.value.isNull()) {
                platform::java::JavaResult<T> failed;
                failed.error =
                    made.error.empty() ? std::string(className) + " could not be made" : made.error;
                return failed;
            }
            object = made.value;
        }
        return object.Call<T>(method);
    }

    // The text behind a method answering a Java String object ("toCharArray" of it).
    static platform::java::JavaResult<std::string> CpuText(std::string_view method);
};

}  // namespace zandrove
