#pragma once
// The app's device classes, answering from the device profile:
//   "com.utils.DeviceUtils": AppVersionName (String), AppVersionCode (long), GetCountry (String);
//   "com.game.gameConfig": ChannelName, TargetChannel (String), ConfigTestIsOpen, IsOpenGM,
//     IsDebug (boolean);
//   "com.DefaultCompany.HWInfo.CPUInfo" (an object): getCpuName, getMaxCpuFreq, getCurCpuFreq
//     (String), getNumCores (int); getMaxCpuFreq throws when the profile's cpuMaxFreq is empty
//     (the kernel file could not be read);
//   "com.DefaultCompany.HWInfo.MemoryInfo" (an object): getSDKVersion (int), getRomTotleMemSize,
//     getRomAvailableMemSize (long, bytes), isSDMounted (boolean).

namespace platform::java {

class SimulatedJava;

inline constexpr const char* kDeviceUtilsClass = "com.utils.DeviceUtils";
inline constexpr const char* kGameConfigClass = "com.game.gameConfig";
inline constexpr const char* kCpuInfoClass = "com.DefaultCompany.HWInfo.CPUInfo";
inline constexpr const char* kMemoryInfoClass = "com.DefaultCompany.HWInfo.MemoryInfo";

void RegisterDeviceClasses(SimulatedJava& java);

}  // namespace platform::java
