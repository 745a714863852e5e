// The store under the faults a phone really meets: a full disk, too few file descriptors, a read-only
// folder, damaged pages, two sessions starting at once. Each runs on a real file, and after each the
// next session is the same returning player.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "engine/log/Debug.h"
#include "platform/files/FileSystem.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/platform/files/FolderFaults.h"
#include "tests/platform/files/TempFolder.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using platform::FileSystem;
using platform::PrefsStore;

namespace {

constexpr const char* kPlayer = "player-7f3a";

// A returning player: an id, some progress, and the consent given at the first start.
void MakePlayer(const fs::path& folder) {
    auto store = PrefsStore::OpenFile(folder);
    store->SetString("userId", kPlayer);
    store->SetInt("coins", 100);
    store->SetInt("GDPR_Accepted", 1);
    ASSERT_TRUE(store->Save());
}

std::vector<std::string> AsideFiles(const fs::path& folder) {
    std::vector<std::string> aside;
    for (const std::string& name : FileSystem::List(folder).value)
        if (name.find(".corrupt-") != std::string::npos) aside.push_back(name);
    return aside;
}

// The lowest file descriptor not in use: with the limit set to it, no file can be opened at all.
int LowestFreeDescriptor() {
    int fd = ::dup(0);
    ::close(fd);
    return fd;
}

// Sets a resource limit for the lifetime of the object.
class ScopedLimit {
  public:
    ScopedLimit(int resource, rlim_t soft) : resource_(resource) {
        ::getrlimit(resource_, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = soft;
        ok_ = ::setrlimit(resource_, &lowered) == 0;
    }
    ~ScopedLimit() { Lift(); }
    void Lift() {
        if (ok_) ::setrlimit(resource_, &saved_);
        ok_ = false;
    }
    bool ok() const { return ok_; }

  private:
    int resource_;
    rlimit saved_{};
    bool ok_ = false;
};

// One fault: made after the player's store exists, removed while the faulty session still runs.
struct Fault {
    const char* name;
    // Whether the session under the fault can read the player.
    bool readsPlayer;
    // False when this machine cannot make the fault (not root, no mount rights).
    std::function<bool(const fs::path& folder)> make;
    std::function<void(const fs::path& folder)> remove;
};

class PrefsStoreFaults : public TempFolderTest {
  protected:
    void TearDown() override {
        readOnly_.reset();
        TempFolderTest::TearDown();
    }

    std::unique_ptr<ScopedLimit> limit_;
    std::unique_ptr<ReadOnlyFolder> readOnly_;
};

TEST_F(PrefsStoreFaults, FaultsThatSayNothingAboutTheDataNeverCostThePlayer) {
    const Fault faults[] = {
        {"write error: no file may grow", true,
         [this](const fs::path&) {
             ::signal(SIGXFSZ, SIG_IGN);
             limit_ = std::make_unique<ScopedLimit>(RLIMIT_FSIZE, 1);
             return limit_->ok();
         },
         [this](const fs::path&) { limit_.reset(); }},
        {"no file descriptor left", false,
         [this](const fs::path&) {
             limit_ = std::make_unique<ScopedLimit>(RLIMIT_NOFILE, LowestFreeDescriptor());
             return limit_->ok();
         },
         [this](const fs::path&) { limit_.reset(); }},
        {"one file descriptor left", true,
         [this](const fs::path&) {
             limit_ = std::make_unique<ScopedLimit>(RLIMIT_NOFILE, LowestFreeDescriptor() + 1);
             return limit_->ok();
         },
         [this](const fs::path&) { limit_.reset(); }},
        {"read-only folder", true,
         [this](const fs::path& folder) {
             readOnly_ = std::make_unique<ReadOnlyFolder>(folder);
             return readOnly_->made();
         },
         [this](const fs::path&) { readOnly_.reset(); }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const fs::path folder = dir_ / fault.name;
        ASSERT_TRUE(FileSystem::MakeDirectory(folder));
        MakePlayer(folder);
        const fs::path file = folder / PrefsStore::kFileName;
        const auto before = FileSystem::ReadAll(file).value;
        if (!fault.make(folder)) {
            fault.remove(folder);
            std::cout << "[ skipped  ] " << fault.name << ": this machine cannot make the fault\n";
            continue;
        }

        LogCapture capture;
        auto store = PrefsStore::OpenFile(folder);
        const std::string userId = store->GetString("userId");
        const bool consent = store->HasKey("GDPR_Accepted");
        store->SetInt("coins", 150);
        const bool savedUnderFault = store->Save();
        fault.remove(folder);

        EXPECT_EQ(userId, fault.readsPlayer ? kPlayer : "");
        EXPECT_EQ(consent, fault.readsPlayer) << "the consent page would show again";
        EXPECT_EQ(store->persistent(), fault.readsPlayer);
        EXPECT_FALSE(savedUnderFault);
        EXPECT_GE(capture.Errors().size(), 1u);
        EXPECT_EQ(FileSystem::ReadAll(file).value, before) << "the store was touched";
        EXPECT_TRUE(AsideFiles(folder).empty()) << "a healthy store was moved aside";

        // Once the fault is gone, the session's changes are saved; a session that could not read the
        // player never writes over it.
        EXPECT_EQ(store->Save(), fault.readsPlayer);
        store.reset();
        auto next = PrefsStore::OpenFile(folder);
        EXPECT_EQ(next->GetString("userId"), kPlayer);
        EXPECT_EQ(next->GetInt("coins"), fault.readsPlayer ? 150 : 100);
        EXPECT_TRUE(next->HasKey("GDPR_Accepted"));
    }
}

// A real full disk: a small tmpfs filled to the last byte while the player's store is on it.
TEST_F(PrefsStoreFaults, FullDiskKeepsThePlayerAndSavesOnceThereIsRoom) {
    const fs::path disk = dir_ / "disk";
    ASSERT_TRUE(FileSystem::MakeDirectory(disk));
    SmallDisk small(disk, 512 * 1024);
    if (!small.made()) GTEST_SKIP() << "cannot mount a tmpfs here";
    MakePlayer(disk);
    small.Fill();
    const auto before = FileSystem::ReadAll(disk / PrefsStore::kFileName).value;

    LogCapture capture;
    auto store = PrefsStore::OpenFile(disk);
    EXPECT_EQ(store->GetString("userId"), kPlayer);
    store->SetString("bigChange", std::string(64 * 1024, 'x'));
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "kept for the next save"));
    EXPECT_EQ(FileSystem::ReadAll(disk / PrefsStore::kFileName).value, before);
    EXPECT_TRUE(AsideFiles(disk).empty());

    small.Free();
    EXPECT_TRUE(store->Save());
    store.reset();
    auto next = PrefsStore::OpenFile(disk);
    EXPECT_EQ(next->GetString("userId"), kPlayer);
    EXPECT_EQ(next->GetString("bigChange").size(), 64u * 1024);
}

// A few damaged pages cost only the rows stored on them.
TEST_F(PrefsStoreFaults, DamagedPagesAreSalvagedIntoTheFreshStore) {
    constexpr int kKeys = 3000;
    std::map<std::string, std::string> original;
    {
        auto store = PrefsStore::OpenFile(dir_);
        store->SetString("userId", kPlayer);
        original["userId"] = kPlayer;
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = "quest." + std::to_string(i);
            original[key] = std::string(90, static_cast<char>('a' + i % 26)) + std::to_string(i);
            store->SetString(key, original[key]);
        }
        ASSERT_TRUE(store->Save());
    }
    const fs::path file = dir_ / PrefsStore::kFileName;
    auto bytes = FileSystem::ReadAll(file).value;
    constexpr size_t kPage = 4096;
    ASSERT_GT(bytes.size(), 40 * kPage);
    // Two pages in the middle and one near the end, overwritten with noise.
    std::mt19937 rng(11);
    for (size_t page : {bytes.size() / kPage / 2, bytes.size() / kPage / 2 + 1, bytes.size() / kPage - 3})
        for (size_t i = 0; i < kPage; ++i) bytes[page * kPage + i] = static_cast<uint8_t>(rng());
    ASSERT_TRUE(FileSystem::WriteAtomic(file, bytes));

    LogCapture capture;
    auto store = PrefsStore::OpenFile(dir_);
    const std::vector<std::string> aside = AsideFiles(dir_);
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(FileSystem::ReadAll(dir_ / aside[0]).value, bytes) << "kept as it was";
    const std::vector<std::string> keys = store->Keys();
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "fresh store with the " + std::to_string(keys.size()) + " keys that could"))
        << ::testing::PrintToString(capture.Errors());
    // At most the rows of the damaged pages (about 35 a page) are lost, and nothing read is wrong.
    EXPECT_GT(keys.size(), original.size() - 200);
    for (const std::string& key : keys) {
        ASSERT_TRUE(original.count(key)) << key;
        EXPECT_EQ(store->GetString(key), original[key]) << key;
    }
    EXPECT_EQ(store->GetString("userId"), kPlayer);
    EXPECT_EQ(store->DirtyCount(), 0u) << "the kept rows are in the fresh file already";

    store.reset();
    LogCapture again;
    auto next = PrefsStore::OpenFile(dir_);
    EXPECT_TRUE(again.Errors().empty());
    EXPECT_EQ(next->Keys(), keys);
    EXPECT_EQ(next->GetString("userId"), kPlayer);
}

// Several sessions start on one new data folder at the same moment: they take turns, none fails.
TEST_F(PrefsStoreFaults, SessionsStartingTogetherOnANewFolderAllSave) {
    constexpr int kWriters = 4;
    for (int round = 0; round < 8; ++round) {
        const fs::path folder = dir_ / ("round" + std::to_string(round));
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (int w = 0; w < kWriters; ++w) {
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(gate[1]);
                char byte;
                (void)::read(gate[0], &byte, 1);  // returns when the parent closes its end
                LogCapture capture;
                auto store = PrefsStore::OpenFile(folder);
                store->SetInt("writer." + std::to_string(w), w);
                const bool ok = store->Save() && store->writable() && capture.Errors().empty();
                ::_exit(ok ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        auto store = PrefsStore::OpenFile(folder);
        for (int w = 0; w < kWriters; ++w) EXPECT_EQ(store->GetInt("writer." + std::to_string(w), -1), w);
    }
}

}  // namespace
