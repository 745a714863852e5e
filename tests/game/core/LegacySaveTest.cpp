/*
 * Checks the two ways player state is stored: the encrypted save file and the field-by-field
 * recorder in the preferences. A saved PlayerData becomes JSON, is encrypted with the save key and
 * is written as Base64 text; loading runs the same steps backwards and falls back to a default
 * record when a step fails. The recorder instead writes each listed field under a prefix plus the
 * field's name, in a form chosen by its type. The cipher is also tested on its own against a known
 * AES result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/DataRecoder.h"
#include "game/core/IOHelper.h"
#include "game/core/PlayerData.h"
#include "game/core/Utility.h"
#include "platform/crypto/Crypto.h"
#include "platform/prefs/PlayerPrefs.h"
#include "testing/TestWorld.h"

namespace zandrove {
namespace {

namespace fs = std::filesystem;

class LegacySaveTest : public ::testing::Test {
  protected:
    // The save path is static state shared by Utility's functions, so it is pointed at the test
    // world's folder before a test body can read or write a file.
    LegacySaveTest() { Utility::persistentDataPath = tw.dataDir().string(); }

    void WriteSaveFile(const std::string& content) {
        // Tests call this without saving first, so the folder may not exist yet and opening the
        // file would fail.
        fs::create_directories(Utility::dirpath());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller loads the file. Binary mode keeps line ends as given.
        std::ofstream(Utility::PlayerDataPath(), std::ios::binary) << content;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void ExpectDefaults(const PlayerData& record) {
        EXPECT_EQ(record.Name, "Orvidal");
        EXPECT_EQ(record.Level, 1);
        EXPECT_EQ(record.Coin, 100000);
        EXPECT_EQ(record.Diamond, 10000);
        EXPECT_TRUE(record.GemList.empty());
    }

    engine::TestWorld tw;
};

TEST_F(LegacySaveTest, NoFileGivesTheDefaultRecord) {
    ASSERT_FALSE(fs::exists(tw.dataDir() / "Save"));
    ExpectDefaults(Utility::LoadPlayerData());
    // A missing file is the normal first start and is not logged, while a file that exists but
    // cannot be read is.
    EXPECT_FALSE(tw.log().Contains("LoadPlayerData"));
}

TEST_F(LegacySaveTest, SavedRecordReadsBack) {
    PlayerData record;
    record.Name = "\xE6\x96\xB0\xE7\x8E\xA9\xE5\xAE\xB6";  // 新玩家
    record.Level = 7;
    record.Coin = 123;
    // Zero differs from the default of 10000, so a loader that took 0 for a missing value would
    // fail the comparison below.
    record.Diamond = 0;
    // The second entry has an empty inner list, which must come back as an entry and not be
    // dropped.
    record.GemList = {{1, {2, 3}}, {5, {}}};

    Utility::SavePlayerData(&record);  // creates the Save folder
    const fs::path file = tw.dataDir() / "Save" / "KXGameData.sav";
    ASSERT_TRUE(fs::exists(file));

    // One line of Base64 and nothing in the clear.
    const std::string content = ReadFile(file);
    EXPECT_EQ(content.find('\n'), std::string::npos);
    EXPECT_TRUE(platform::Base64Decode(content).ok());
    EXPECT_EQ(content.find("GemList"), std::string::npos);

    EXPECT_EQ(Utility::LoadPlayerData(), record);
}

TEST_F(LegacySaveTest, SavingWithoutARecordOnlyMakesTheFolder) {
    Utility::SavePlayerData(nullptr);
    EXPECT_TRUE(fs::is_directory(tw.dataDir() / "Save"));
    EXPECT_FALSE(fs::exists(Utility::PlayerDataPath()));
}

TEST_F(LegacySaveTest, UnreadableFilesGiveTheDefaultRecord) {
    // It is 16 characters long so that the cipher accepts it. A key of a wrong length would give
    // nullopt, and the dereference in the table below would be undefined.
    const std::string otherKey = "0123456789abcdef";
    struct Case {
        const char* what;
        std::string content;
    };
    // The cases fail at successive stages: decoding, decryption, JSON parsing and the check for an
    // object at the top. The cut one keeps 12 Base64 characters, which decode to 9 bytes and
    // cannot be a whole 16-byte block. Where the hidden JSON says Level 9, a partly loaded record
    // would show 9 instead of the default 1.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"not Base64", "this is not base64!"},
        {"Base64 with a line end", *IOHelper::RijndaelEncrypt(R"({"Level":9})", IOHelper::Key()) + "\n"},
        {"cut short", IOHelper::RijndaelEncrypt(R"({"Level":9})", IOHelper::Key())->substr(0, 12)},
        {"another key", *IOHelper::RijndaelEncrypt(R"({"Name":"x","Level":9})", otherKey)},
        {"not JSON", *IOHelper::RijndaelEncrypt("Level=9", IOHelper::Key())},
        {"a JSON list", *IOHelper::RijndaelEncrypt("[1, 2, 3]", IOHelper::Key())},
    };
    for (const Case& c : cases) {
        WriteSaveFile(c.content);
        tw.log().Clear();
        ExpectDefaults(Utility::LoadPlayerData());
        EXPECT_TRUE(tw.log().Contains("cannot be read; using a new record")) << c.what;
    }
}

TEST_F(LegacySaveTest, AWrongFieldKeepsItsDefault) {
    tw.ExpectError("field 'Level'");
    tw.ExpectError("field 'GemList'");
    // The file decrypts and parses, but Level is a text and the GemList element is a bare number.
    // Those two fields fall back one by one, while Name and Coin are still taken from the file.
    WriteSaveFile(*IOHelper::RijndaelEncrypt(R"({"Name":"Kai","Level":"high","Coin":5,"GemList":[1]})",
                                             IOHelper::Key()));
    PlayerData record = Utility::LoadPlayerData();
    EXPECT_EQ(record.Name, "Kai");
    EXPECT_EQ(record.Level, 1);
    EXPECT_EQ(record.Coin, 5);
    EXPECT_TRUE(record.GemList.empty());
}

TEST(LegacySaveCipher, KnownAnswerThroughTheSaveCipher) {
    // AES-128 test vector: key 00..0f, plaintext 00112233..ff, first cipher block 69c4e0d8..c55a.
    std::string key, plain;
    for (int i = 0; i < 16; ++i) key += static_cast<char>(i);
    // Multiplying by 0x11 repeats the hex digit, so i = 10 gives 0xaa.
    for (int i = 0; i < 16; ++i) plain += static_cast<char>(i * 0x11);
    const std::optional<std::string> cipher = IOHelper::RijndaelEncrypt(plain, key);
    ASSERT_TRUE(cipher);
    const platform::CryptoResult bytes = platform::Base64Decode(*cipher);
    ASSERT_TRUE(bytes.ok());
    ASSERT_EQ(bytes.value.size(), 32u);  // one block of PKCS7 padding follows a whole block
    const std::vector<uint8_t> expected = {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30,
                                           0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
    // The second block holds just the encrypted padding, so the comparison stops after 16 bytes.
    EXPECT_EQ(std::vector<uint8_t>(bytes.value.begin(), bytes.value.begin() + 16), expected);
    EXPECT_EQ(IOHelper::RijndaelDecrypt(*cipher, key), plain);
}

TEST(LegacySaveCipher, TheKeyComesFromTheSettings) {
    EXPECT_EQ(IOHelper::Key(), IOHelper::kDefaultKey);
    // Sixteen bytes select AES-128; RijndaelEncrypt refuses a length that AES does not know.
    EXPECT_EQ(IOHelper::Key().size(), 16u);
}

TEST(LegacySaveCipher, AKeyAesDoesNotTakeIsRefused) {
    engine::LogCapture log;
    // Five bytes is no AES key length. Both directions answer with nullopt instead of throwing, so
    // callers must check before they dereference.
    EXPECT_EQ(IOHelper::RijndaelEncrypt("text", "short"), std::nullopt);
    EXPECT_EQ(IOHelper::RijndaelDecrypt("AAAA", "short"), std::nullopt);
}

// A record as the daily clock and the activities store it.
struct RecordedFields {
    float OnlineSeconds = 1.5f;
    int Count = 3;
    bool Claimed = true;
    std::string Label = "day";
    double Ratio = 0.25;
    engine::DateTime LastSeen = engine::DateTime(2026, 1, 2, 3, 4, 5);
    // The recorder has no stored form for a list. It logs an error, writes no key and goes on with
    // the other fields.
    std::vector<int> Unsupported = {1};
    // The recorder sees just the fields listed here, and their names become part of the stored
    // keys. Renaming one would orphan the value players already have.
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(RecordedFields, OnlineSeconds), ZFIELD(RecordedFields, Count),
                               ZFIELD(RecordedFields, Claimed), ZFIELD(RecordedFields, Label),
                               ZFIELD(RecordedFields, Ratio), ZFIELD(RecordedFields, LastSeen),
                               ZFIELD(RecordedFields, Unsupported));
    }
};

TEST_F(LegacySaveTest, FieldRecorderStoresEachFieldByType) {
    tw.ExpectError("unsupported propertyType.");
    RecordedFields saved;
    DataRecoder::SaveData(saved, "EventData_");

    platform::PrefsStore& prefs = tw.prefs();
    // The fallback of -1 differs from the stored value, so a missing key cannot pass for a written
    // one.
    EXPECT_FLOAT_EQ(prefs.GetFloat("EventData_OnlineSeconds", -1.0f), 1.5f);
    EXPECT_EQ(prefs.GetInt("EventData_Count", -1), 3);
    EXPECT_EQ(prefs.GetString("EventData_Claimed"), "True");
    EXPECT_EQ(prefs.GetString("EventData_Label"), "day");
    EXPECT_EQ(prefs.GetString("EventData_Ratio"), "0.25");
    // The date is kept as its tick count in text form, so it comes back exactly.
    EXPECT_EQ(prefs.GetString("EventData_LastSeen"), std::to_string(saved.LastSeen.Ticks()));
    EXPECT_FALSE(prefs.HasKey("EventData_Unsupported"));
    EXPECT_EQ(tw.log().Count("unsupported propertyType."), 1);

    RecordedFields loaded;
    // These fields are wiped first because a new RecordedFields already holds the saved values,
    // and a load that did nothing would otherwise pass.
    loaded.OnlineSeconds = 0.0f;
    loaded.Count = 0;
    loaded.Claimed = false;
    loaded.Label = "";
    loaded.Ratio = 0.0;
    loaded.LastSeen = engine::DateTime();
    DataRecoder::LoadData(loaded, "EventData_");
    EXPECT_FLOAT_EQ(loaded.OnlineSeconds, 1.5f);
    EXPECT_EQ(loaded.Count, 3);
    EXPECT_TRUE(loaded.Claimed);
    EXPECT_EQ(loaded.Label, "day");
    EXPECT_DOUBLE_EQ(loaded.Ratio, 0.25);
    EXPECT_EQ(loaded.LastSeen, saved.LastSeen);
}

TEST_F(LegacySaveTest, FieldRecorderLeavesFieldsWithoutKeys) {
    tw.ExpectError("unsupported propertyType.");
    // The recorder adds no separator of its own: the prefix "TLA_Spring" and the name "Count" join
    // directly into this key.
    tw.prefs().SetInt("TLA_SpringCount", 8);
    tw.prefs().SetString("TLA_SpringClaimed", "maybe");

    RecordedFields record;
    record.OnlineSeconds = 42.0f;
    DataRecoder::LoadData(record, "TLA_Spring");
    EXPECT_FLOAT_EQ(record.OnlineSeconds, 42.0f);  // no key: unchanged
    EXPECT_EQ(record.Count, 8);
    EXPECT_TRUE(record.Claimed);  // a text that is no bool keeps the value
    EXPECT_TRUE(tw.log().Contains("is not a bool"));
}

TEST_F(LegacySaveTest, FieldRecorderKeysAreThePrefixAndNameWhateverTheirLength) {
    tw.ExpectError("unsupported propertyType.");
    // "Count" is 5 characters: prefixes that make keys just inside the short-key room, at its
    // edge and past it.
    for (size_t prefixLength : {1u, 90u, 91u, 92u, 300u}) {
        const std::string prefix(prefixLength, 'p');
        SCOPED_TRACE(prefixLength);
        RecordedFields saved;
        saved.Count = static_cast<int>(prefixLength);
        DataRecoder::SaveData(saved, prefix);
        EXPECT_EQ(tw.prefs().GetInt(prefix + "Count", -1), saved.Count);
        RecordedFields loaded;
        loaded.Count = 0;
        DataRecoder::LoadData(loaded, prefix);
        EXPECT_EQ(loaded.Count, saved.Count);
    }
}

}  // namespace
}  // namespace zandrove
