/*
 * Measures two kinds of input work: opening a packed table archive and reading one table from it,
 * and Base64 in both directions over 4096 bytes. Each benchmark builds its input before the timed
 * loop, so the cost of making the archive or the text stays out of the result.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/archive/TableArchive.h"
#include "platform/archive/TableArchiveWriter.h"
#include "platform/crypto/Crypto.h"

namespace {

// About the size of the shipped table set: twenty tables of a few hundred rows.
std::vector<uint8_t> SampleTableArchive() {
    platform::TableArchiveWriter writer;
    for (int table = 0; table < 20; ++table) {
        std::string json = R"({"Entities":[)";
        for (int row = 0; row < 300; ++row) {
            json += R"({"id":)" + std::to_string(row) + R"(,"name":"row )" + std::to_string(row) +
                    R"(","value":1.5},)";
        }
        // Every row ends in a comma, so the last comma is overwritten by the closing bracket. This
        // needs at least one row: with none, the opening bracket would be overwritten instead.
        json.back() = ']';
        json += '}';
        writer.Add("table" + std::to_string(table) + ".json", json);
    }
    return writer.Finish().value;
}

}  // namespace

static void BM_TableArchiveOpenAndLoadOne(benchmark::State& state) {
    const auto bytes = SampleTableArchive();
    for (auto _ : state) {
        // Opening is inside the loop on purpose: an iteration pays for the open plus one table.
        auto archive = platform::TableArchive::Open(bytes);
        auto text = archive.value->LoadText("table7");
        benchmark::DoNotOptimize(text.value.data());
    }
}
BENCHMARK(BM_TableArchiveOpenAndLoadOne);

static void BM_Base64Encode4K(benchmark::State& state) {
    std::vector<uint8_t> bytes(4096);
    // The cast keeps the low byte: i = 9 gives 279, stored as 23. As 31 is odd, all 256 byte
    // values occur before the pattern repeats.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31);
    for (auto _ : state) {
        auto text = platform::Base64Encode(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_Base64Encode4K);

static void BM_Base64Decode4K(benchmark::State& state) {
    std::vector<uint8_t> bytes(4096);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31);
    const std::string text = platform::Base64Encode(bytes);
    for (auto _ : state) {
        auto decoded = platform::Base64Decode(text);
        benchmark::DoNotOptimize(decoded.value.data());
    }
    // Counts the raw bytes, not the longer text, so the rate compares directly with the encoder's.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_Base64Decode4K);
