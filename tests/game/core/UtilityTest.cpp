/*
 * Checks the general helpers of Util, Utility and LoadingControl: number and version parsing,
 * display text, times, object search, byte and file handling. Most checks run a table of inputs
 * through one helper and print the input when a case fails. Tests that need a clock, a scene, a
 * data folder or a per-world value use the fixture with its own TestWorld; the pure conversions
 * are plain tests. Helpers that report bad input are also checked for their log line, through the
 * world's log or a LogCapture made before the call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/LoadingControl.h"
#include "game/core/Util.h"
#include "game/core/Utility.h"
#include "testing/TestWorld.h"

namespace zandrove {
namespace {

namespace fs = std::filesystem;

// Supplies a fresh world per test. GoogleTest does not allow TEST and TEST_F under one suite name,
// so the tests without a world use other names, such as UtilityText.
class UtilityTest : public ::testing::Test {
  protected:
    // Binary mode keeps the byte count equal to the text's length, which the size and digest
    // checks need. The temporary stream closes at the end of the statement, so the file is
    // complete on return.
    void WriteFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    engine::TestWorld tw;
};

// Numbers below 100000 get thousands commas, larger ones a unit. Decimals are cut after two
// places, not rounded, and trailing zeros dropped: 999999 gives 999.99K, never 1000K. Negative
// numbers stay plain digits.
TEST(UtilNumbers, ConvertLongToShowString) {
    struct Case {
        int64_t number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {99999, "99,999"},
        {100000, "100K"},
        {123456, "123.45K"},
        {150000, "150K"},
        {999999, "999.99K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {999999999, "999.99M"},
        {1000000000, "1B"},
        {2345678901, "2.34B"},
        {-5, "-5"},
        {-123456, "-123456"},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::ConvertLongToShowString(c.number), c.text) << c.number;
}

// Skips to the first digit at or after the index, reads that run of digits and leaves the index
// just behind it. In "Mali-G76 MP12" the first call ends at 8, and a second from 8 finds 12.
// Without digits the index ends at the text's length. A run too large for an int gives INT_MAX but
// is still consumed to its end.
TEST(UtilNumbers, TransferString2IntFromReadsGpuModelNumbers) {
    struct Case {
        const char* text;
        int start;
        int value;
        int end;
    };
    const Case cases[] = {
        {"Adreno (TM) 640", 0, 640, 15},
        {"Mali-G76 MP12", 0, 76, 8},
        {"Mali-G76 MP12", 8, 12, 13},
        {"PowerVR Rogue", 0, 0, 13},
        {"", 0, 0, 0},
        {"Adreno 640", 40, 0, 40},  // past the end: nothing read, the index stays
        {"2147483647", 0, INT_MAX, 10},
        {"2147483648", 0, INT_MAX, 10},
        {"GPU 123456789012345678901234567890 x", 0, INT_MAX, 34},
    };
    for (const Case& c : cases) {
        int index = c.start;
        EXPECT_EQ(Util::transferString2IntFrom(c.text, index), c.value) << c.text;
        EXPECT_EQ(index, c.end) << c.text;
    }
}

// A negative index is logged and treated as 0, so the index ends at 10, the length of the text.
TEST(UtilNumbers, TransferString2IntFromReadsANegativeStartFromTheBeginning) {
    engine::LogCapture log;
    int index = -3;
    EXPECT_EQ(Util::transferString2IntFrom("Adreno 530", index), 530);
    EXPECT_EQ(index, 10);
    EXPECT_TRUE(log.Contains("negative search index"));
}

// The number starts at a digit, so the point in ".5 and 7" does not count and the result is 5. A
// second point ends the number: "v1.2.3" gives 1.2.
TEST(UtilNumbers, TransferString2DoubleFromTakesOnePoint) {
    struct Case {
        const char* text;
        int start;
        double value;
    };
    const Case cases[] = {
        {"OpenGL ES 3.2 v1", 0, 3.2}, {"v1.2.3", 0, 1.2},  {"no digits", 0, 0.0},
        {".5 and 7", 0, 5.0},         {"7. then", 0, 7.0}, {"3.2 and 4.5", 4, 4.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Util::transferString2DoubleFrom(c.text, c.start), c.value) << c.text;
}

// The literal is split because a and b are hex digits: written together, they would become part of
// the \xAD escape. Empty and integer values give an empty string.
TEST(UtilJava, AStringToCStringTakesTheStringOfABridgeValue) {
    EXPECT_EQ(Util::AStringToCString(platform::java::JavaValue(std::string("\xE4\xB8\xAD"
                                                                           "ab"))),
              "\xE4\xB8\xAD"
              "ab");
    EXPECT_EQ(Util::AStringToCString(platform::java::JavaValue()), "");
    EXPECT_EQ(Util::AStringToCString(platform::java::JavaValue(5)), "");
}

// A unit is used above 1000, not at it: 1000 stays plain and 1001 becomes 1.0K. One decimal is
// kept and rounded, so 1250 gives 1.3K. The size without its sign picks the unit, as -2500 shows.
TEST_F(UtilityTest, ConvertNumber) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.4f, "0"},       {999.5f, "1000"},    {1000.0f, "1000"}, {1001.0f, "1.0K"},
        {1250.0f, "1.3K"}, {-2500.0f, "-2.5K"}, {2.5e6f, "2.5M"},  {2.5e9f, "2.5B"},
        {4e12f, "4.0T"},   {5e15f, "5.0Q"},     {6e18f, "6.0MT"},  {1e22f, "10.0BT"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::ConvertNumber(c.value), c.text) << c.value;
}

// The check passes when the local version is at least the asked one: 12 passes for 11 and 12 but
// not for 12.5.
TEST_F(UtilityTest, VersionCheckComparesWithTheAppVersion) {
    LoadingControl::LocalVersionValue = LoadingControl::ParseVersionValue("1.0.12");
    EXPECT_TRUE(Utility::VersionCheck(12.0f));
    EXPECT_TRUE(Utility::VersionCheck(11.0f));
    EXPECT_FALSE(Utility::VersionCheck(12.5f));
}

// The text after the last point is the version value. If it is empty or no number, the result is 0
// and a message is logged.
TEST_F(UtilityTest, ParseVersionValue) {
    EXPECT_FLOAT_EQ(LoadingControl::ParseVersionValue("1.0.35"), 35.0f);
    EXPECT_FLOAT_EQ(LoadingControl::ParseVersionValue("35"), 35.0f);
    for (const char* bad : {"1.0.beta", "2.3.", ""}) {
        // Without clearing, the message of the previous bad text would satisfy the check for this
        // one.
        tw.log().Clear();
        EXPECT_FLOAT_EQ(LoadingControl::ParseVersionValue(bad), 0.0f) << bad;
        EXPECT_TRUE(tw.log().Contains("does not end in a number")) << bad;
    }
}

// The value looks static but belongs to the running world, so a restart must not carry 20 over.
TEST_F(UtilityTest, TheVersionNumberStartsAtZeroInEachWorld) {
    LoadingControl::LocalVersionValue = 20.0f;
    tw.Restart();
    EXPECT_FLOAT_EQ(LoadingControl::LocalVersionValue.get(), 0.0f);
}

TEST_F(UtilityTest, GetNowTimeIsUnixSecondsWhateverTheTimeZone) {
    tw.clock().SetUnixSeconds(1767225600);
    // Eight hours of offset would add 28800 seconds if local time leaked into the result.
    tw.clock().SetTimeZoneOffsetMinutes(8 * 60);
    EXPECT_EQ(Utility::GetNowTime(), 1767225600);
    tw.Advance(2.0f);
    EXPECT_EQ(Utility::GetNowTime(), 1767225602);
}

// Server seconds count from 08:00 on 1 January 1970, the Unix epoch on a UTC+8 clock. So 86400 +
// 61 is one day, one minute and one second later, and 08:00 on 1 January 2026 gives the Unix time
// of that midnight in UTC.
TEST(UtilityTimes, ServerTimeCountsFromEightInTheMorningOf1970) {
    EXPECT_EQ(Utility::ServerTimeToLocalTime(0), engine::DateTime(1970, 1, 1, 8, 0, 0));
    EXPECT_EQ(Utility::ServerTimeToLocalTime(86400 + 61), engine::DateTime(1970, 1, 2, 8, 1, 1));
    EXPECT_EQ(Utility::LocalTimeToServerTime(engine::DateTime(2026, 1, 1, 8, 0, 0)), 1767225600u);
    EXPECT_EQ(Utility::LocalTimeToServerTime(Utility::ServerTimeToLocalTime(123456789)), 123456789u);
    // Before the start there is no unsigned count: it stays at 0.
    EXPECT_EQ(Utility::LocalTimeToServerTime(engine::DateTime(1970, 1, 1, 7, 0, 0)), 0u);
}

TEST_F(UtilityTest, FindHideChildGameObject) {
    engine::GameObject* rider = tw->CreateGameObject("Rider");
    engine::GameObject* body = tw->CreateGameObject("Body", rider->transform());
    engine::GameObject* helmet = tw->CreateGameObject("Helmet", body->transform());
    engine::GameObject* laterHelmet = tw->CreateGameObject("Helmet", rider->transform());
    engine::GameObject* weapon = tw->CreateGameObject("Weapon", body->transform());
    // Deactivating Body hides Helmet and Weapon below it as well; the search has to find them all
    // the same. The root itself is also a candidate, and a null root gives null.
    body->SetActive(false);

    EXPECT_EQ(Utility::FindHideChildGameObject(rider, "Rider"), rider);
    EXPECT_EQ(Utility::FindHideChildGameObject(rider, "Weapon"), weapon);  // under a deactivated parent
    EXPECT_EQ(Utility::FindHideChildGameObject(rider, "Helmet"), helmet);  // depth first: before its uncle
    EXPECT_EQ(Utility::FindHideChildGameObject(laterHelmet, "Helmet"), laterHelmet);
    EXPECT_EQ(Utility::FindHideChildGameObject(rider, "Wheel"), nullptr);
    EXPECT_EQ(Utility::FindHideChildGameObject(nullptr, "Rider"), nullptr);
}

// Each UTF-16 unit counts 1 below 256 and 2 from there on, so "ab" and two CJK characters make 2 +
// 4 = 6.
TEST(UtilityText, GetStringVisualLength) {
    EXPECT_EQ(Utility::GetStringVisualLength("ab\xE4\xB8\xAD\xE6\x96\x87"), 6);  // "ab" and two CJK
    EXPECT_EQ(Utility::GetStringVisualLength(""), 0);
    EXPECT_EQ(Utility::GetStringVisualLength("\xC3\xA9"), 1);          // U+00E9 is below 256
    EXPECT_EQ(Utility::GetStringVisualLength("\xF0\x9F\x8F\x8D"), 4);  // two UTF-16 units
    // The explicit length keeps the NUL inside the view; counting stops there, which leaves just
    // the a.
    EXPECT_EQ(Utility::GetStringVisualLength(std::string_view("a\0bc", 4)), 1);
}

TEST(UtilityText, TdrBytesRoundTripStopsAtNul) {
    uint8_t buffer[16] = {};
    Utility::StringToTdrBytes(buffer,
                              "\xE4\xB8\xAD"
                              "ab");
    EXPECT_EQ(Utility::TdrBytesToString(buffer),
              "\xE4\xB8\xAD"
              "ab");

    engine::LogCapture log;
    // Three bytes cannot go into two, so nothing is written, not even a shortened text, and the
    // refusal is logged.
    uint8_t small[2] = {'x', 'y'};
    Utility::StringToTdrBytes(small, "abc");
    EXPECT_EQ(small[0], 'x');
    EXPECT_TRUE(log.Contains("do not fit"));

    // 0xFF is never valid in UTF-8 and is replaced by U+FFFD, the bytes EF BF BD. The c behind the
    // NUL is not read.
    const uint8_t broken[] = {'a', 0xFF, 'b', 0, 'c'};
    EXPECT_EQ(Utility::TdrBytesToString(broken),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(UtilityText, ToHexColorIgnoresAlpha) {
    EXPECT_EQ(Utility::ToHexColor(engine::Color(1.0f, 0.5f, 0.0f, 0.2f)), "#ff7f00");
    EXPECT_EQ(Utility::ToHexColor(engine::Color(0.1f, 0.2f, 0.3f)), "#19334c");
}

// Both the single components and the length of the difference must fit the tolerance. Three times
// 0.1 has length 0.173 and passes; three times 0.15 has 0.26 and fails although each component is
// below 0.2.
TEST(UtilityVectors, IsSameVector3) {
    const engine::Vector3 zero(0, 0, 0);
    EXPECT_TRUE(Utility::IsSameVector3({0.1f, 0.1f, 0.1f}, zero, 0.2f));
    EXPECT_FALSE(Utility::IsSameVector3({0.3f, 0.0f, 0.0f}, zero, 0.2f));     // one component
    EXPECT_FALSE(Utility::IsSameVector3({0.15f, 0.15f, 0.15f}, zero, 0.2f));  // the length only
    EXPECT_TRUE(Utility::IsSameVector3({5, 5, 5}, {5, 5, 5}, 0.0f));
    EXPECT_EQ(Utility::GetHashCode({1.0f, -2.0f, 0.5f}), 350u);
}

TEST_F(UtilityTest, FilesByDigest) {
    const fs::path file = tw.dataDir() / "abc.txt";
    WriteFile(file, "abc");
    EXPECT_EQ(Utility::GetFileSize(file), 3);
    EXPECT_EQ(Utility::SpawnMD5(file), "900150983cd24fb0d6963f7d28e17f72");
    // The digest is compared without regard to letter case, since SpawnMD5 itself gives lower
    // case.
    EXPECT_TRUE(Utility::CheckHasFile(file, "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(Utility::CheckHasFile(file, "00000000000000000000000000000000"));

    // A missing file has size 0, so the size alone does not tell that it is absent; the digest
    // does, by having no value.
    const fs::path missing = tw.dataDir() / "missing.txt";
    EXPECT_EQ(Utility::GetFileSize(missing), 0);
    EXPECT_EQ(Utility::SpawnMD5(missing), std::nullopt);
    EXPECT_FALSE(Utility::CheckHasFile(missing, "900150983cd24fb0d6963f7d28e17f72"));
}

TEST(UtilityBytes, ReadInt32IsLittleEndian) {
    const uint8_t bytes[] = {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    BinaryReader reader(bytes);
    EXPECT_EQ(Utility::ReadInt32(reader), 0x12345678);
    EXPECT_EQ(Utility::ReadInt32(reader), -1);
    // With one byte left the read gives 0, logs and leaves that byte unread. A caller cannot tell
    // this 0 from a stored one by the result.
    engine::LogCapture log;
    EXPECT_EQ(Utility::ReadInt32(reader), 0);
    EXPECT_EQ(reader.remaining(), 1u);
    EXPECT_TRUE(log.Contains("only 1 bytes left"));
}

// Levels outside 0 to 2 get the same limit as level 1.
TEST(UtilityShaders, MaximumLodPerLevel) {
    EXPECT_EQ(Utility::ShaderMaximumLod(0), 100);
    EXPECT_EQ(Utility::ShaderMaximumLod(1), 200);
    EXPECT_EQ(Utility::ShaderMaximumLod(2), 300);
    EXPECT_EQ(Utility::ShaderMaximumLod(3), 200);
    EXPECT_EQ(Utility::ShaderMaximumLod(-1), 200);
}

}  // namespace
}  // namespace zandrove
