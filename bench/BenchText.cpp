#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/Format.h"
#include "engine/text/Localization.h"

// A countdown text, rebuilt every second by many pages at once.
static void BM_FormatThreeArgs(benchmark::State& state) {
    int seconds = 0;
    for (auto _ : state) {
        std::string text =
            engine::Format("{0:d2}:{1:d2}:{2:d2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
        benchmark::DoNotOptimize(text);
        ++seconds;
    }
}
BENCHMARK(BM_FormatThreeArgs);

static void BM_FormatFloatAndText(benchmark::State& state) {
    float speed = 123.456f;
    for (auto _ : state) {
        std::string text = engine::Format("{0} {1:F1}KM/H", "Top speed", speed);
        benchmark::DoNotOptimize(text);
        speed += 0.25f;
    }
}
BENCHMARK(BM_FormatFloatAndText);

// Re-applying every text of a page after a language change looks up each term once.
static void BM_TranslateLookup(benchmark::State& state) {
    engine::Localization loc;
    std::string csv = "term,EN,CN\n";
    for (int i = 0; i < 500; ++i) csv += "term" + std::to_string(i) + ",Text " + std::to_string(i) + ",\n";
    loc.LoadFromString(csv);
    loc.SetLanguage("CN");  // every lookup falls back to English
    int i = 0;
    const std::string terms[] = {"term7", "term250", "term499", "missing"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(loc.Find(terms[i++ & 3]));
    }
}
BENCHMARK(BM_TranslateLookup);
