/*
 * Covers the file helpers on real files below the test world's data folder, and with them record
 * serialization and two components that should stay quiet. The pure string helpers use plain TEST,
 * while cases that touch the disk use the fixture, whose Write prepares the input and whose Path
 * turns a relative name into a full one. Many cases run several steps on the same files, so a
 * later expectation often depends on what an earlier call left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/DataUpload.h"
#include "game/core/PlayerData.h"
#include "game/core/SerializationUnit.h"
#include "game/core/TestVoid.h"
#include "game/core/UGFileUtil.h"
#include "game/core/Utility.h"
#include "testing/TestWorld.h"

namespace zandrove {
namespace {

namespace fs = std::filesystem;
using Game::UGFileUtil;

class FileUtilitiesTest : public ::testing::Test {
  protected:
    // An empty argument yields the data folder itself, which the directory checks below rely on.
    std::string Path(const std::string& relative) const { return (tw.dataDir() / relative).string(); }
    // Creates the parent folders first, because an ofstream does not. The stream is a temporary,
    // so the file is flushed and closed by the end of the statement, and binary mode keeps the
    // bytes exactly as given for the MD5 and read checks.
    void Write(const std::string& relative, const std::string& text = "x") {
        fs::create_directories(fs::path(Path(relative)).parent_path());
        std::ofstream(Path(relative), std::ios::binary) << text;
    }

    engine::TestWorld tw;
};

// Backslashes become slashes and the two sides are joined by a single slash, however many the left
// side ended with. An empty left side still gets the slash, so "" and "x" give "/x".
TEST(FilePaths, Combine) {
    EXPECT_EQ(UGFileUtil::Combine("res//", "x"), "res/x");
    EXPECT_EQ(UGFileUtil::Combine("a\\b\\", "c\\d.ab"), "a/b/c/d.ab");
    EXPECT_EQ(UGFileUtil::Combine("", "x"), "/x");
}

// Unlike Combine, an empty root adds no leading slash and an empty part in the middle disappears.
// A single empty part still leaves the root with its trailing slash.
TEST(FilePaths, PathCombine) {
    EXPECT_EQ(UGFileUtil::PathCombine("root", {"a", "b"}), "root/a/b");
    EXPECT_EQ(UGFileUtil::PathCombine("root/", {"a/", "b"}), "root/a/b");
    EXPECT_EQ(UGFileUtil::PathCombine("root", {"", "b"}), "root/b");
    EXPECT_EQ(UGFileUtil::PathCombine("", {"a", "b"}), "a/b");
    EXPECT_EQ(UGFileUtil::PathCombine("root", {""}), "root/");
}

// The limit counts width, not bytes or characters: code points up to 254 count 1, larger ones 2.
// Characters are taken until the sum reaches the limit. For two wide characters and limit 3 the
// sums are 2 and then 4, so both stay; with limit 2 the first already reaches it.
TEST(FileTexts, GetStringForLen) {
    const std::string twoCjk = "\xE4\xB8\xAD\xE6\x96\x87";
    EXPECT_EQ(UGFileUtil::GetStringForLen(twoCjk, 3), twoCjk);  // the one that passes the limit stays
    EXPECT_EQ(UGFileUtil::GetStringForLen(twoCjk, 2), "\xE4\xB8\xAD");
    EXPECT_EQ(UGFileUtil::GetStringForLen("abcdef", 3), "abc");
    EXPECT_EQ(UGFileUtil::GetStringForLen("ab", 10), "ab");
    EXPECT_EQ(UGFileUtil::GetStringForLen("ab", 0), "");
    EXPECT_EQ(UGFileUtil::GetStringForLen("\xC3\xBE"
                                          "\xC3\xBF"
                                          "a",
                                          2),
              "\xC3\xBE\xC3\xBF");  // 254 counts 1, 255 counts 2
}

// The flag selects upper-case hex. Empty text gives an empty result here, not the digest of zero
// bytes.
TEST(FileTexts, Md5) {
    EXPECT_EQ(UGFileUtil::MD5EncryptString("abc", false), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(UGFileUtil::MD5EncryptString("abc", true), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(UGFileUtil::MD5EncryptString("", true), "");
    const uint8_t bytes[] = {'a', 'b', 'c'};
    EXPECT_EQ(UGFileUtil::MD5EncryptBytes(bytes, false), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(FileUtilitiesTest, Md5OfFiles) {
    Write("abc.txt", "abc");
    EXPECT_EQ(UGFileUtil::MD5EncryptFile(Path("abc.txt"), true), "900150983CD24FB0D6963F7D28E17F72");
    // The expected error is announced before the call that logs it, so that the world does not
    // count it as unexpected.
    tw.ExpectError("md5file() fail, error:");
    EXPECT_EQ(UGFileUtil::MD5EncryptFile(Path("missing.txt"), true), std::nullopt);
    EXPECT_TRUE(tw.log().Contains("md5file() fail, error:"));
}

TEST_F(FileUtilitiesTest, Listings) {
    for (const char* file : {"b.txt", "a.ab", "a.txt", "sub/c.txt", "sub/deep/d.ab", "other/e.txt"})
        Write(std::string("tree/") + file);
    std::vector<std::string> dirs;
    UGFileUtil::GetAllDirs(Path("tree"), dirs, true);
    EXPECT_EQ(dirs, (std::vector<std::string>{"other", "sub", "sub/deep"}));
    dirs.clear();
    UGFileUtil::GetAllDirs(Path("tree"), dirs, false);
    EXPECT_EQ(dirs, (std::vector<std::string>{"other", "sub"}));

    std::vector<std::string> files;
    UGFileUtil::GetAllFiles(Path("tree"), false, "", files);
    EXPECT_EQ(files, (std::vector<std::string>{"a.ab", "a.txt", "b.txt"}));
    files.clear();
    // Patterns are separated by '|' and match the file name, not its folder. a.ab fits both
    // patterns and is therefore listed twice, and the result follows path order, not pattern
    // order.
    UGFileUtil::GetAllFiles(Path("tree"), true, "*.ab|a.*", files);
    EXPECT_EQ(files, (std::vector<std::string>{"a.ab", "a.ab", "a.txt", "sub/deep/d.ab"}));
    files.clear();
    UGFileUtil::GetAllFiles(Path("tree"), true, "?.txt", files);
    EXPECT_EQ(files, (std::vector<std::string>{"a.txt", "b.txt", "other/e.txt", "sub/c.txt"}));

    // A missing folder leaves the output list empty for both functions, so they can share one list
    // here.
    files.clear();
    UGFileUtil::GetAllFiles(Path("missing"), true, "", files);
    UGFileUtil::GetAllDirs(Path("missing"), files, true);
    EXPECT_TRUE(files.empty());
}

TEST_F(FileUtilitiesTest, DeleteFileRemovesAReadOnlyFile) {
    Write("locked.txt");
    fs::permissions(Path("locked.txt"), fs::perms::owner_read);
    EXPECT_TRUE(UGFileUtil::DeleteFile(Path("locked.txt")));
    EXPECT_FALSE(fs::exists(Path("locked.txt")));
    EXPECT_TRUE(UGFileUtil::DeleteFile(Path("locked.txt")));  // already gone
}

TEST_F(FileUtilitiesTest, WritesAndReads) {
    // WriteString replaces the old content and ends it with a newline. WriteLine appends instead,
    // and creates the file when there is none.
    UGFileUtil::WriteString(Path("s.txt"), "first");
    UGFileUtil::WriteString(Path("s.txt"), "second");
    EXPECT_EQ(UGFileUtil::ReadString(Path("s.txt")), "second\n");
    UGFileUtil::WriteLine(Path("s.txt"), "third");
    EXPECT_EQ(UGFileUtil::ReadString(Path("s.txt")), "second\nthird\n");
    UGFileUtil::WriteLine(Path("new.txt"), "line");
    EXPECT_EQ(UGFileUtil::ReadString(Path("new.txt")), "line\n");

    const uint8_t bytes[] = {0, 1, 2};
    UGFileUtil::WriteBytes(Path("b.bin"), bytes);
    EXPECT_EQ(UGFileUtil::ReadBytes(Path("b.bin")), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(UGFileUtil::FileSize(Path("b.bin")), 3);
    // A missing file reads as empty, so the result alone does not tell it from an empty file.
    EXPECT_EQ(UGFileUtil::ReadString(Path("missing")), "");
    EXPECT_TRUE(UGFileUtil::ReadBytes(Path("missing")).empty());

    EXPECT_TRUE(UGFileUtil::ExistsFile("file://" + Path("b.bin")));
    EXPECT_FALSE(UGFileUtil::ExitsFile(Path("")));
    EXPECT_TRUE(UGFileUtil::ExitsDir(Path("")));
}

TEST_F(FileUtilitiesTest, FoldersCopiesAndRenames) {
    Write("src/a.txt", "a");
    Write("src/inner/b.txt", "b");
    Write("dst/a.txt", "old");
    // The target already exists: the copy merges into it, overwrites a.txt and brings the nested
    // folder along.
    UGFileUtil::CopyDirectory(Path("src"), Path("dst"));
    EXPECT_EQ(UGFileUtil::ReadString(Path("dst/a.txt")), "a");
    EXPECT_EQ(UGFileUtil::ReadString(Path("dst/inner/b.txt")), "b");

    Write("other/a.txt", "other");
    UGFileUtil::CopyFile(Path("other"), Path("dst"), "a.txt");
    EXPECT_EQ(UGFileUtil::ReadString(Path("dst/a.txt")), "other");

    // With three arguments both names are relative to the given folder, and an existing target is
    // replaced: inner/b.txt held "b" and now holds "other". The two-argument form takes full
    // paths, and renaming a file to itself must not lose it.
    UGFileUtil::Rename(Path("dst"), "a.txt", "inner/b.txt");
    EXPECT_FALSE(fs::exists(Path("dst/a.txt")));
    EXPECT_EQ(UGFileUtil::ReadString(Path("dst/inner/b.txt")), "other");
    UGFileUtil::Rename(Path("dst/inner/b.txt"), Path("dst/inner/b.txt"));
    EXPECT_TRUE(fs::exists(Path("dst/inner/b.txt")));

    EXPECT_TRUE(UGFileUtil::CreateDir(Path("made/deep")));
    Write("made/deep/x.txt");
    // Clears the folder together with its nested content and leaves an empty one in place.
    // DeleteDir below also reports success for a folder that is already gone.
    EXPECT_TRUE(UGFileUtil::ReDreateDir(Path("made")));
    EXPECT_TRUE(fs::is_empty(Path("made")));
    EXPECT_TRUE(UGFileUtil::DeleteDir(Path("made")));
    EXPECT_FALSE(fs::exists(Path("made")));
    EXPECT_TRUE(UGFileUtil::DeleteDir(Path("made")));
}

TEST(SerializationUnitTest, RecordsRoundTrip) {
    PlayerData record;
    record.Name = "Kai";
    record.GemList = {{2, {4}}};
    const std::vector<uint8_t> bytes = SerializationUnit::SerializeObject(&record);
    EXPECT_EQ(SerializationUnit::DeserializeObject<PlayerData>(bytes), record);
    // A null record becomes no bytes, and no bytes read back as nullopt, so an absent record does
    // not return as a default one.
    EXPECT_TRUE(SerializationUnit::SerializeObject<PlayerData>(nullptr).empty());
    EXPECT_EQ(SerializationUnit::DeserializeObject<PlayerData>({}), std::nullopt);

    engine::LogCapture log;
    const uint8_t garbage[] = {0xFF, 0x00, 0x13};
    EXPECT_EQ(SerializationUnit::DeserializeObject<PlayerData>(garbage), std::nullopt);
}

TEST_F(FileUtilitiesTest, IdleComponentsDoNothing) {
    engine::GameObject* object = tw->CreateGameObject("Idle");
    object->AddComponent<DataUpload>();
    TestVoid* button = object->AddComponent<TestVoid>();
    // Stepping the world gives both components the chance to run their frame callbacks before the
    // button's method is called by name.
    tw.Step(2);
    button->CallMethod("VoidTest", {});
    EXPECT_TRUE(tw.UnexpectedErrors().empty());
}

}  // namespace
}  // namespace zandrove
