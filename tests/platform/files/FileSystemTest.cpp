/*
 * Tests the file operations that the rest of the platform code builds on. Results carry ok, an
 * error code and a text, and the tests hold NotFound apart from Failed. The main promise is that
 * WriteAtomic either replaces a file completely or leaves the old content, with no temporary file
 * behind. The failure tests therefore provoke a failed rename, a write cut short and a read-only
 * folder, then compare both the content and the complete list of names.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/FileSystem.h"
#include "tests/platform/files/TempFolder.h"

namespace fs = std::filesystem;
using platform::Bytes;
using platform::FileError;
using platform::FileSystem;

namespace {

class FileSystemTest : public TempFolderTest {
  protected:
    // EXPECT does not stop the test, so after a failed read the comparison in the caller still
    // runs and reports as well.
    std::string ReadText(const fs::path& path) {
        auto read = FileSystem::ReadAll(path);
        EXPECT_TRUE(read.ok) << read.error;
        return std::string(read.value.begin(), read.value.end());
    }
    // Lists the whole temporary folder, so comparing it with the expected names also reveals a
    // forgotten temporary file.
    std::vector<std::string> Names() { return FileSystem::List(dir_).value; }
};

TEST_F(FileSystemTest, WriteAtomicCreatesAndReplacesLeavingNoTemporaryFile) {
    const fs::path file = dir_ / "tablebundle";
    ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string_view("a long first version of the file")));
    EXPECT_EQ(ReadText(file), "a long first version of the file");

    // The second text is shorter on purpose: if the old bytes were only written over, the tail of
    // the first version would remain.
    ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string_view("short")));
    EXPECT_EQ(ReadText(file), "short");

    // Empty content is a valid write and must leave an empty file, not remove it or keep "short".
    ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string_view()));
    EXPECT_EQ(ReadText(file), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"tablebundle"});
}

TEST_F(FileSystemTest, BinaryBytesRoundTrip) {
    Bytes bytes;
    // Since 7 is odd, i * 7 cut to a byte runs through all 256 values, including NUL and line
    // ends, which a text conversion would damage.
    for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    bytes[10] = 0;
    const fs::path file = dir_ / "shot.png";
    ASSERT_TRUE(FileSystem::WriteAtomic(file, bytes));
    auto read = FileSystem::ReadAll(file);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.value, bytes);
}

TEST_F(FileSystemTest, ReplacedFileKeepsItsPermissionsNewFileIsPrivate) {
    const fs::path file = dir_ / "f";
    ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string_view("1")));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The new content arrives by a rename, so the mode has to be carried over to the new file.
    // Without that step 0640 would fall back to the 0600 of a fresh file.
    ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string_view("2")));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileSystemTest, FailedWriteLeavesTheOldStateAndNoTemporaryFile) {
    // The target is a folder with something in it: the rename at the end must fail.
    const fs::path target = dir_ / "ABData";
    ASSERT_TRUE(FileSystem::MakeDirectory(target));
    ASSERT_TRUE(FileSystem::WriteAtomic(target / "tablebundle", std::string_view("old")));
    auto result = FileSystem::WriteAtomic(target, std::string_view("new"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, FileError::Failed);
    EXPECT_NE(result.error.find("ABData"), std::string::npos) << result.error;
    EXPECT_EQ(ReadText(target / "tablebundle"), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"ABData"});
    // The inside of the target is listed as well, since a stray file could have been left there.
    EXPECT_EQ(FileSystem::List(target).value, std::vector<std::string>{"tablebundle"});

    // A missing folder is an error too, not a silent success.
    EXPECT_FALSE(FileSystem::WriteAtomic(dir_ / "missing" / "f", std::string_view("x")).ok);
    // A path that ends in a slash has no file name to write to.
    EXPECT_FALSE(FileSystem::WriteAtomic(dir_ / "trailing/", std::string_view("x")).ok);
}

TEST_F(FileSystemTest, WriteBrokenOffHalfwayLeavesOldContent) {
    // A file size limit makes the write itself fail part way, as a full disk would. It runs in a
    // child so the limit cannot touch anything else.
    const fs::path file = dir_ / "f";
    ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string_view("old")));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills the process when the limit is passed. Ignored, it lets the
        // write return an error, which is the case under test.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 4096 bytes, so writing 100000 bytes gets through its first
        // part and then fails.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child reports through its exit code alone. It leaves with _exit, so the teardown of
        // the fixture runs only in the parent, which still needs the folder.
        auto result = FileSystem::WriteAtomic(file, std::string(100000, 'n'));
        ::_exit(!result.ok && result.code == FileError::Failed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this has to hold before the status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the broken write was not reported";
    EXPECT_EQ(ReadText(file), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"f"});
}

TEST_F(FileSystemTest, FailedWriteInReadOnlyFolderLeavesOldContent) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const fs::path file = dir_ / "f";
    ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string_view("old")));
    // The file itself stays writable; only the folder refuses new entries. Writing in place would
    // succeed here, so the expected failure shows that the replacement goes through the folder.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(FileSystem::WriteAtomic(file, std::string_view("new")).ok);
    // Access is given back before the checks, and so that the folder can be cleaned up afterwards.
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(ReadText(file), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"f"});
}

TEST_F(FileSystemTest, ReadTellsMissingApartFromOtherFailures) {
    auto missing = FileSystem::ReadAll(dir_ / "nothing");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.IsNotFound());
    // A missing parent folder counts as not found too, the same as a missing file.
    EXPECT_TRUE(FileSystem::ReadAll(dir_ / "no-folder" / "nothing").IsNotFound());

    // The path exists but cannot be read as a file. Reporting NotFound would let a caller take it
    // for absent.
    auto folder = FileSystem::ReadAll(dir_);
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(folder.code, FileError::Failed);
}

TEST_F(FileSystemTest, ReadHonoursItsLimitToTheByte) {
    const fs::path file = dir_ / "tablebundle";
    ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string_view("0123456789")));
    // The limit is inclusive: 10 bytes pass with a limit of 10 and fail with 9. After the failure
    // no partial content may be handed out.
    EXPECT_EQ(FileSystem::ReadAll(file, 10).value.size(), 10u);
    auto over = FileSystem::ReadAll(file, 9);
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.code, FileError::Failed);
    EXPECT_NE(over.error.find("larger than its limit of 9 bytes"), std::string::npos) << over.error;
    EXPECT_TRUE(over.value.empty());
}

TEST_F(FileSystemTest, ListIsSortedAndMissingFolderIsNotFound) {
    for (const char* name : {"b", "a", "c.txt", "B", "中文"}) {
        ASSERT_TRUE(FileSystem::WriteAtomic(dir_ / name, std::string_view("x")));
    }
    ASSERT_TRUE(FileSystem::MakeDirectory(dir_ / "ab"));
    // The order is by bytes, not by language: "B" (0x42) comes before "a" (0x61), and the UTF-8
    // name, whose first byte is above ASCII, comes last. The folder "ab" is listed among the files
    // without a mark.
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "a", "ab", "b", "c.txt", "中文"}));
    EXPECT_TRUE(FileSystem::List(dir_ / "missing").IsNotFound());
    EXPECT_FALSE(FileSystem::List(dir_ / "a").ok);
}

TEST_F(FileSystemTest, MakeDirectoryDeleteMoveAndExists) {
    const fs::path deep = dir_ / "a" / "b" / "c";
    ASSERT_TRUE(FileSystem::MakeDirectory(deep, fs::perms::owner_all));
    // The requested mode also applies to the parents created on the way, not just to the last
    // folder.
    EXPECT_EQ(fs::status(dir_ / "a").permissions(), fs::perms::owner_all);
    EXPECT_TRUE(FileSystem::MakeDirectory(deep).ok);  // already there
    ASSERT_TRUE(FileSystem::WriteAtomic(deep / "f", std::string_view("x")));
    // A file stands in the way, first as the last component and then as a parent; neither may pass
    // as "already there".
    EXPECT_FALSE(FileSystem::MakeDirectory(deep / "f").ok);
    EXPECT_FALSE(FileSystem::MakeDirectory(deep / "f" / "g").ok);

    ASSERT_TRUE(FileSystem::Move(deep / "f", dir_ / "moved"));
    EXPECT_FALSE(FileSystem::Exists(deep / "f"));
    EXPECT_EQ(ReadText(dir_ / "moved"), "x");
    // The missing source is reported as NotFound, so a caller can tell it from a move that failed.
    EXPECT_TRUE(FileSystem::Move(dir_ / "gone", dir_ / "x").IsNotFound());

    // "a" still contains b/c, so Delete must remove a folder together with its contents.
    ASSERT_TRUE(FileSystem::Delete(dir_ / "a"));
    EXPECT_FALSE(FileSystem::Exists(dir_ / "a"));
    EXPECT_TRUE(FileSystem::Delete(dir_ / "a").ok);  // nothing left to delete
    ASSERT_TRUE(FileSystem::Delete(dir_ / "moved"));
    EXPECT_TRUE(Names().empty());
}

}  // namespace
