// A player's game day as `zandrove play --days 1 --races 3` lives it on the default phone: three
// whole sessions (start-up, menu, races, save) on one data folder, in-process.
//   BM_HeadlessDay  seconds of processing per game day: at most 2 s; the peak resident size is
//                   reported beside it (what a balance run of many players would scale by)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/PlayWeek.h"

namespace day_bench {

// The process's peak resident size in MB, from /proc (0 where it cannot be read).
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void BM_HeadlessDay(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zandrove-bench-day-" + std::to_string(::getpid()));
    int failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        zandrove::PlayOptions options;
        options.dataDir = folder.string();
        options.races = 3;
        std::ostringstream transcript;
        state.ResumeTiming();
        failed += zandrove::RunPlayDays(options, 1, transcript) != 0;
    }
    std::filesystem::remove_all(folder);
    state.counters["failed days"] = failed;
    state.counters["peak resident MB"] = PeakResidentMb();
}
BENCHMARK(BM_HeadlessDay)->Unit(benchmark::kSecond);

}  // namespace day_bench
