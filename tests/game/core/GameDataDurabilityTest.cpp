// A player's record survives the app being killed in the middle of a save: a child process saves in
// a loop and is killed at random moments; every restart loads a whole state, the last save or the
// one before it, never a mix of two.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/core/GameData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "testing/TestWorld.h"
#include "tests/game/core/GameDataTestSupport.h"

using namespace zandrove;

namespace {

// Every saved field follows from one counter n, so a mix of two saves shows.
void ApplyGeneration(GameData& data, int n) {
    data.coins = n;
    data.Diamond = 2 * n;
    data.keys = n % 7;
    data.GameCompletedTimes = n + 5;
    data.EludeAllItem = n % 2 == 0;
    data.LastSignTimeTicks = 630000000000000000LL + n;
    data.HaveCarports.Set(n % 13, n);
    data.HaveSkinList = {2, 11, 200, 300, 400, n};
    data.UsedSuitID.assign(static_cast<size_t>(n % 5), n);
}

void ExpectGeneration(const GameData& data, int n) {
    EXPECT_EQ(data.coins, n);
    EXPECT_EQ(data.Diamond, 2 * n);
    EXPECT_EQ(data.keys, n % 7);
    EXPECT_EQ(data.GameCompletedTimes, n + 5);
    EXPECT_EQ(data.EludeAllItem, n % 2 == 0);
    EXPECT_EQ(data.LastSignTimeTicks, 630000000000000000LL + n);
    EXPECT_EQ(data.HaveCarports.Find(n % 13) ? *data.HaveCarports.Find(n % 13) : -1, n);
    EXPECT_EQ(data.HaveSkinList, (std::vector<int>{2, 11, 200, 300, 400, n}));
    EXPECT_EQ(data.UsedSuitID, std::vector<int>(static_cast<size_t>(n % 5), n));
}

// The child: loads the record, then saves one generation after another, reporting each one made
// durable on the pipe. It never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int reportFd) {
    engine::Debug::SetEnabled(false);
    engine::World world;
    platform::PlayerPrefs::Attach(world, platform::PrefsStore::OpenFile(folder));
    GameData* data = zandrove::testing::MakeGameData(world);
    for (int n = data->coins + 1;; ++n) {
        ApplyGeneration(*data, n);
        data->SaveData();
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    }
}

TEST(GameDataDurability, AKilledSaveLeavesTheLastWholeRecord) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("zandrove-durability-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        engine::TestWorld first(engine::TestWorldOptions{.persistentPrefs = true, .dataDir = folder});
        GameData* data = zandrove::testing::MakeGameData(first.world());
        ApplyGeneration(*data, 1000);
        data->SaveData();
    }

    std::mt19937 random(20260101);
    int lastLoaded = 1000;
    int rounds = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (; rounds < 30 && std::chrono::steady_clock::now() < deadline; ++rounds) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(folder, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // The kill lands while saves go on: wait for the child's first save however slowly it
        // started (a sanitizer build on a busy machine), then let it save for a random while.
        int reported = lastLoaded, n = 0;
        if (::read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) reported = n;
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

        while (::read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) reported = n;
        ::close(pipeFds[0]);

        // The next start: the last save reported, or the one being made when the kill came.
        engine::TestWorld restart(engine::TestWorldOptions{.persistentPrefs = true, .dataDir = folder});
        GameData* data = zandrove::testing::MakeGameData(restart.world());
        const int loaded = data->coins;
        EXPECT_TRUE(loaded == reported || loaded == reported + 1)
            << "round " << rounds << ": loaded " << loaded << ", last reported " << reported;
        EXPECT_GE(loaded, lastLoaded);
        ExpectGeneration(*data, loaded);
        lastLoaded = loaded;
    }
    EXPECT_GE(rounds, 10);
    EXPECT_GT(lastLoaded, 1000);
    std::filesystem::remove_all(folder);
}

}  // namespace
