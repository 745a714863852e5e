/*
 * Gives the simulated phone four Java classes that answer from the device profile. Each class is
 * defined before its methods, and each method is a small lambda that takes no arguments, ignores
 * its instance and reads a single profile field when called. The first two classes have static
 * methods, while the two hardware classes are used through an object. Such an object carries no
 * data of its own, so two of them answer alike.
 */
#include "platform/java/JavaDeviceClasses.h"

#include "platform/device/DeviceProfile.h"
#include "platform/java/SimulatedJava.h"

namespace platform::java {

namespace {
// Its 64-bit type also widens the products below: 4096 MB becomes 4294967296 bytes, more than a
// 32-bit int can hold.
constexpr int64_t kBytesPerMB = 1048576;
}

// Each lambda copies the profile helper, which holds java by reference, so java must outlive these
// methods.
void RegisterDeviceClasses(SimulatedJava& java) {
    using T = JavaType;
    // Every answer reads the profile at the moment of the call, so a test may change the phone.
    auto profile = [&java]() -> const DeviceProfile& { return java.profile(); };

    java.DefineClass(kDeviceUtilsClass, false);
    java.DefineStatic(
        kDeviceUtilsClass, "AppVersionName", T::String, {},
        [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().build.versionName); });
    // The caller has to ask for int64_t here: the return type is part of the signature, and asking
    // for int gives an error result.
    java.DefineStatic(
        kDeviceUtilsClass, "AppVersionCode", T::Long, {},
        [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().build.versionCode); });
    // Answers within the call itself, unlike the game plugin's method of the same name, which
    // returns nothing and sends a message later.
    java.DefineStatic(kDeviceUtilsClass, "GetCountry", T::String, {},
                      [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().countryCode); });

    java.DefineClass(kGameConfigClass, false);
    java.DefineStatic(kGameConfigClass, "ChannelName", T::String, {},
                      [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().build.channel); });
    java.DefineStatic(
        kGameConfigClass, "TargetChannel", T::String, {},
        [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().build.targetChannel); });
    java.DefineStatic(
        kGameConfigClass, "ConfigTestIsOpen", T::Bool, {},
        [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().build.configTest); });
    java.DefineStatic(kGameConfigClass, "IsOpenGM", T::Bool, {},
                      [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().build.gm); });
    java.DefineStatic(kGameConfigClass, "IsDebug", T::Bool, {},
                      [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().build.debug); });

    java.DefineClass(kCpuInfoClass, true);
    java.DefineMethod(kCpuInfoClass, "getCpuName", T::String, {}, [profile](JavaInstance*, const JavaArgs&) {
        return JavaOk(profile().hardware.cpuName);
    });
    // Read from the top level of the profile, not from its hardware part like the other CPU
    // values.
    java.DefineMethod(kCpuInfoClass, "getNumCores", T::Int, {},
                      [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().processorCount); });
    java.DefineMethod(kCpuInfoClass, "getMaxCpuFreq", T::String, {},
                      [profile](JavaInstance*, const JavaArgs&) {
                          const std::string& text = profile().hardware.cpuMaxFreq;
                          // The game then gets a failed call carrying this text, not a successful
                          // empty string. getCurCpuFreq has no such case and passes an empty text
                          // on.
                          if (text.empty())
                              return JavaThrow(
                                  "java.io.FileNotFoundException: "
                                  "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq: open failed: "
                                  "EACCES (Permission denied)");
                          return JavaOk(text);
                      });
    java.DefineMethod(
        kCpuInfoClass, "getCurCpuFreq", T::String, {},
        [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().hardware.cpuCurFreq); });

    java.DefineClass(kMemoryInfoClass, true);
    java.DefineMethod(
        kMemoryInfoClass, "getSDKVersion", T::Int, {},
        [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().hardware.sdkVersion); });
    java.DefineMethod(kMemoryInfoClass, "getRomTotleMemSize", T::Long, {},
                      [profile](JavaInstance*, const JavaArgs&) {
                          // The profile counts in megabytes and the Java method answers in bytes:
                          // 64000 MB is answered as 67108864000.
                          return JavaOk(profile().hardware.romTotalMB * kBytesPerMB);
                      });
    java.DefineMethod(kMemoryInfoClass, "getRomAvailableMemSize", T::Long, {},
                      [profile](JavaInstance*, const JavaArgs&) {
                          return JavaOk(profile().hardware.romFreeMB * kBytesPerMB);
                      });
    java.DefineMethod(
        kMemoryInfoClass, "isSDMounted", T::Bool, {},
        [profile](JavaInstance*, const JavaArgs&) { return JavaOk(profile().hardware.sdMounted); });
}

}  // namespace platform::java
