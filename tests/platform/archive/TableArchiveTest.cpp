/*
 * Builds zip archives in memory with the writer, opens them with the reader and compares what
 * loads with what went in. Further tests cut, alter or replace the bytes between those two steps.
 * Failures are expected at two stages: opening refuses a broken structure or too large a total,
 * while loading refuses a single damaged or oversized entry. In both cases the result has to carry
 * an error and no data. The random tests use fixed seeds, so a failing round can be repeated.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/archive/TableArchive.h"
#include "platform/archive/TableArchiveWriter.h"

using platform::TableArchive;
using platform::TableArchiveWriter;

namespace {

const std::string kBasics = R"({"Entities":[{"key":"最小版本号","value":"1.2"}]})";
const std::string kItem = R"({"Entities":[{"id":1,"name":"coin"},{"id":2,"name":"diamond"}]})";

// Three runs through 0 to 255, 768 bytes in all, so zero bytes and values that are not text are
// covered too.
std::vector<uint8_t> AllByteValues() {
    std::vector<uint8_t> bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<uint8_t>(b));
    return bytes;
}

// name -> content of the archive the tests take apart.
std::map<std::string, std::vector<uint8_t>> SampleEntries() {
    // The map hands its names out in sorted order, so basics.json is written first. The damage
    // test relies on that when it takes the first local header apart.
    return {
        {"basics.json", {kBasics.begin(), kBasics.end()}},
        {"item.json", {kItem.begin(), kItem.end()}},
        {"empty.json", {}},
        {"blob.bin", AllByteValues()},
    };
}

std::vector<uint8_t> SampleArchive() {
    TableArchiveWriter writer;
    for (auto& [name, bytes] : SampleEntries()) writer.Add(name, bytes);
    auto built = writer.Finish();
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(built) << built.error;
    return built.value;
}

// Opening never crashes; whatever opens either loads the original bytes or reports an error.
void ExpectErrorOrOriginalData(const std::vector<uint8_t>& bytes) {
    // Built once and kept, since the mutation test calls this function 2000 times.
    static const auto original = SampleEntries();
    auto opened = TableArchive::Open(bytes);
    if (!opened) {
        EXPECT_FALSE(opened.error.empty());
        EXPECT_EQ(opened.value, nullptr);
        return;
    }
    for (const std::string& name : opened.value->Names()) {
        auto loaded = opened.value->LoadBytes(name);
        auto it = original.find(name);
        // Damage can also hit a stored name. An entry whose name is not among the originals has
        // nothing to be compared with and is passed over.
        if (loaded && it != original.end()) {
            EXPECT_EQ(loaded.value, it->second) << name;
        }
        if (!loaded) {
            EXPECT_TRUE(loaded.value.empty());
        }
    }
}

}  // namespace

TEST(TableArchive, WriterOutputReadsBackByAssetOrStoredName) {
    TableArchiveWriter writer;
    writer.Add("basics.json", kBasics);
    writer.Add("item.json", kItem);
    writer.Add("中文表.json", std::string_view("{}"));
    writer.Add("empty.json", std::string_view());
    writer.Add("blob.bin", AllByteValues());
    auto built = writer.Finish();
    ASSERT_TRUE(built) << built.error;

    auto opened = TableArchive::Open(built.value);
    ASSERT_TRUE(opened) << opened.error;
    TableArchive& archive = *opened.value;
    // Names come back in the order they were added, not sorted.
    EXPECT_EQ(archive.Names(), (std::vector<std::string>{"basics.json", "item.json", "中文表.json",
                                                         "empty.json", "blob.bin"}));

    // A name matches as stored, or with its .json ending left off.
    for (const char* name : {"basics", "basics.json", "中文表", "blob.bin", "empty"})
        EXPECT_TRUE(archive.Contains(name)) << name;
    // Just .json may be omitted, so "blob" does not find blob.bin. Case counts, in the ending as
    // well, and a part of a name is no match.
    for (const char* name : {"", "basic", "Basics", "basics.JSON", "blob", "item.json.json"})
        EXPECT_FALSE(archive.Contains(name)) << name;

    auto basics = archive.LoadText("basics");
    ASSERT_TRUE(basics) << basics.error;
    EXPECT_EQ(basics.value, kBasics);
    EXPECT_EQ(archive.LoadText("item.json").value, kItem);
    // An entry without content loads successfully as empty text, which keeps it distinct from a
    // missing one, where the result is an error.
    auto empty = archive.LoadText("empty");
    EXPECT_TRUE(empty);
    EXPECT_TRUE(empty.value.empty());
    EXPECT_EQ(archive.LoadBytes("blob.bin").value, AllByteValues());

    auto missing = archive.LoadText("stage");
    EXPECT_FALSE(missing);
    // The error has to mention the name that was asked for.
    EXPECT_NE(missing.error.find("stage"), std::string::npos);
}

TEST(TableArchive, LargeEntriesReadWhole) {
    std::mt19937 rng(3);
    // One MiB of random bytes hardly compresses, while the three MiB of repeated text below shrink
    // a great deal. The two stress the reader in opposite ways.
    std::vector<uint8_t> noise(1 << 20);
    for (auto& b : noise) b = static_cast<uint8_t>(rng());
    std::string repetitive;
    while (repetitive.size() < (3u << 20)) repetitive += R"({"id":12,"name":"rainbow road"},)";
    TableArchiveWriter writer;
    writer.Add("noise.bin", noise);
    writer.Add("stage.json", repetitive);
    auto opened = TableArchive::Open(writer.Finish().value);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.value->LoadBytes("noise.bin").value, noise);
    EXPECT_EQ(opened.value->LoadText("stage").value, repetitive);
}

TEST(TableArchive, ClosingKeepsWhatWasLoadedAndFindsNothingAfter) {
    auto opened = TableArchive::Open(SampleArchive());
    ASSERT_TRUE(opened);
    auto archive = opened.value;
    // The loaded text is a string of its own, so it must stay intact when the archive is closed.
    std::string basics = archive->LoadText("basics").value;
    archive->Close();
    EXPECT_FALSE(archive->isOpen());
    EXPECT_EQ(basics, kBasics);
    EXPECT_FALSE(archive->Contains("basics"));
    EXPECT_TRUE(archive->Names().empty());
    EXPECT_FALSE(archive->LoadText("basics"));
    archive->Close();  // twice is harmless
}

TEST(TableArchiveWriter, SameEntriesGiveTheSameBytesWithAFixedTimestamp) {
    auto first = SampleArchive();
    auto second = SampleArchive();
    EXPECT_EQ(first, second);
    // The first local header's modification time and date (offsets 10 to 13) are the fixed
    // 2020-01-01 00:00, not the time of the build.
    ASSERT_GT(first.size(), 30u);
    EXPECT_EQ(first[0], 'P');
    EXPECT_EQ(first[1], 'K');
    EXPECT_EQ(first[10] | first[11] << 8, 0);
    // The zip date packs the years since 1980 from bit 9 up, the month from bit 5 and the day
    // below that. 2020 is 40 years on, so 1 January gives 20480 + 32 + 1 = 20513, stored low byte
    // first.
    EXPECT_EQ(first[12] | first[13] << 8, (40 << 9) | (1 << 5) | 1);
}

TEST(TableArchiveWriter, NoEntriesGiveAnEmptyArchiveAndBadNamesAnError) {
    auto empty = TableArchiveWriter().Finish();
    ASSERT_TRUE(empty) << empty.error;
    auto opened = TableArchive::Open(empty.value);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_TRUE(opened.value->Names().empty());

    TableArchiveWriter repeated;
    repeated.Add("basics.json", kBasics);
    // The repeated name is an error even though the contents differ. It is reported by Finish,
    // which then gives no bytes at all, not an archive with one of the two.
    repeated.Add("basics.json", kItem);
    auto twice = repeated.Finish();
    EXPECT_FALSE(twice);
    EXPECT_TRUE(twice.value.empty());

    TableArchiveWriter unnamed;
    unnamed.Add("", kBasics);
    EXPECT_FALSE(unnamed.Finish());
}

TEST(TableArchive, DamagedEntryDataIsAnErrorWhileOtherEntriesStillLoad) {
    auto bytes = SampleArchive();
    // The first entry's data follows its 30-byte local header, name and extra field.
    size_t nameLength = bytes[26] | bytes[27] << 8;
    size_t extraLength = bytes[28] | bytes[29] << 8;
    std::string firstName(bytes.begin() + 30, bytes.begin() + 30 + static_cast<long>(nameLength));
    // Makes sure the header was read at the right place before a byte behind it is changed.
    ASSERT_EQ(firstName, "basics.json");
    // Flips one bit in the sixth byte of the entry's stored data. XOR with a nonzero value is
    // certain to change the byte.
    bytes[30 + nameLength + extraLength + 5] ^= 0x40;

    auto opened = TableArchive::Open(bytes);
    // Opening still succeeds: damage inside the data is noticed when that entry is loaded, and so
    // the other entries remain usable.
    ASSERT_TRUE(opened) << opened.error;
    auto basics = opened.value->LoadText("basics");
    EXPECT_FALSE(basics);
    EXPECT_TRUE(basics.value.empty());
    EXPECT_EQ(opened.value->LoadText("item").value, kItem);
}

TEST(TableArchive, EmptyAndTruncatedBytesAreErrors) {
    EXPECT_FALSE(TableArchive::Open({}));
    auto bytes = SampleArchive();
    // Each length is shorter than the whole, so the end record, which a zip keeps at its very end,
    // is missing or cut. Steps of 7 keep the number of rounds low.
    for (size_t length = 0; length < bytes.size(); length += 7) {
        auto opened = TableArchive::Open(
            std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length)));
        EXPECT_FALSE(opened) << length;
    }
}

TEST(TableArchive, RandomBytesNeverCrashAndNeverPassAsData) {
    std::mt19937 rng(11);
    const uint8_t localHeader[] = {'P', 'K', 3, 4};
    const uint8_t endRecord[] = {'P', 'K', 5, 6};
    for (int i = 0; i < 3000; ++i) {
        std::vector<uint8_t> bytes(rng() % 400);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        // Some look like a zip at the front or carry an end record near the back.
        if (i % 3 == 1 && bytes.size() >= 4) std::copy(localHeader, localHeader + 4, bytes.begin());
        // An end record without a comment is 22 bytes long, so its signature goes exactly where a
        // reader looks first. The fields behind it stay random. Rounds with a remainder of 0 are
        // left as pure noise.
        if (i % 3 == 2 && bytes.size() >= 22) std::copy(endRecord, endRecord + 4, bytes.end() - 22);
        auto opened = TableArchive::Open(bytes);
        EXPECT_FALSE(opened) << i;
        EXPECT_FALSE(opened.error.empty());
    }
}

TEST(TableArchive, MutatedArchivesGiveAnErrorOrTheOriginalData) {
    std::mt19937 rng(5);
    const auto original = SampleArchive();
    int opened = 0;
    for (int i = 0; i < 2000; ++i) {
        auto bytes = original;
        int changes = 1 + static_cast<int>(rng() % 4);
        // The same place may be drawn twice or receive the value it had, so a round can leave the
        // archive unchanged. That is fine, because the original data is an accepted result.
        for (int k = 0; k < changes; ++k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        // Counts the archives that still open. Without the check at the end, a reader that refused
        // everything would pass this test.
        if (TableArchive::Open(bytes)) ++opened;
        ExpectErrorOrOriginalData(bytes);
    }
    // Most single-byte damage lands in entry data, which opens and then fails its checksum.
    EXPECT_GT(opened, 0);
}

namespace {

std::vector<uint8_t> Zeros(uint64_t size) { return std::vector<uint8_t>(static_cast<size_t>(size), 0); }

void PutLittleEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    // Low byte first, as zip headers store numbers: 100 becomes 64 00 00 00 in hex.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Rewrites the uncompressed size that the local and the central header of every entry declare.
void DeclareSize(std::vector<uint8_t>& zip, uint32_t size) {
    const uint8_t local[] = {'P', 'K', 3, 4};
    const uint8_t central[] = {'P', 'K', 1, 2};
    // The bound keeps the furthest write, at i + 27, inside the buffer.
    for (size_t i = 0; i + 30 < zip.size(); ++i) {
        // The uncompressed size lies 22 bytes into a local header and 24 bytes into a central one.
        if (std::equal(local, local + 4, zip.begin() + i)) PutLittleEndian32(zip, i + 22, size);
        if (std::equal(central, central + 4, zip.begin() + i)) PutLittleEndian32(zip, i + 24, size);
    }
}

}  // namespace

TEST(TableArchive, AnEntryUpToItsLimitLoadsAndOneByteMoreDoesNot) {
    TableArchiveWriter writer;
    writer.Add("at.bin", Zeros(TableArchive::kMaxEntryBytes));
    writer.Add("over.bin", Zeros(TableArchive::kMaxEntryBytes + 1));
    auto opened = TableArchive::Open(writer.Finish().value);
    // The oversized entry does not stop the archive from opening. The limit for one entry is
    // applied when it is loaded, so at.bin beside it still works.
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(TableArchive::kMaxEntryBytes, uint64_t{16} << 20);
    auto at = opened.value->LoadBytes("at.bin");
    ASSERT_TRUE(at) << at.error;
    EXPECT_EQ(at.value.size(), TableArchive::kMaxEntryBytes);
    auto over = opened.value->LoadBytes("over.bin");
    EXPECT_FALSE(over);
    EXPECT_NE(over.error.find("more than the limit of 16777216"), std::string::npos) << over.error;
    EXPECT_TRUE(over.value.empty());
}

TEST(TableArchive, AnArchiveUpToItsTotalOpensAndOneByteMoreDoesNot) {
    EXPECT_EQ(TableArchive::kMaxTotalBytes, uint64_t{64} << 20);
    // Four parts of 16 MiB come to exactly 64 MiB, and each is just within the limit for one
    // entry. That leaves the total as the one limit the extra byte can break.
    const auto quarter = Zeros(TableArchive::kMaxTotalBytes / 4);
    for (bool oneMore : {false, true}) {
        SCOPED_TRACE(oneMore);
        TableArchiveWriter writer;
        for (int i = 0; i < 4; ++i) writer.Add("part" + std::to_string(i) + ".bin", quarter);
        if (oneMore) writer.Add("extra.bin", std::string_view("x"));
        auto opened = TableArchive::Open(writer.Finish().value);
        // The total is checked on opening, before anything is loaded.
        EXPECT_EQ(static_cast<bool>(opened), !oneMore) << opened.error;
        if (oneMore) {
            EXPECT_NE(opened.error.find("more than the limit of 67108864"), std::string::npos);
        }
    }
}

TEST(TableArchive, AnEntryInflatingPastItsDeclaredSizeIsCutOffAndDoesNotLoad) {
    TableArchiveWriter writer;
    writer.Add("stage.json", std::string(200000, 'a'));
    auto zip = writer.Finish().value;
    // Both headers now agree on 100 bytes while the data still inflates to 200000, so the mismatch
    // shows up only during loading.
    DeclareSize(zip, 100);
    auto opened = TableArchive::Open(zip);
    ASSERT_TRUE(opened) << opened.error;
    auto lying = opened.value->LoadBytes("stage");
    EXPECT_FALSE(lying);
    // The part that was inflated before the cut must not be handed out.
    EXPECT_TRUE(lying.value.empty());
}
