// `zandrove play` as a player meets it: the first session on a fresh data folder, then a second
// one on the same folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlaySession.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/platform/files/FolderFaults.h"

namespace zandrove {
namespace {

// Each test gives RunPlaySession a temporary data folder of its own and judges the session by its
// exit code and by phrases in the transcript. Running another session on the same folder is how a
// test makes the player come back, since the folder is what the runs share. Some tests change that
// folder between two runs, through the preferences store or a disk fault. The folder is emptied
// when a Folder is made and removed when it goes out of scope, so each loop pass starts with a new
// player.
struct Folder {
    // The name holds just the process id, so two Folder objects alive at once would share one
    // path, and the second constructor would delete the first one's files. Keep one per scope.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zandrove-e2e-" + std::to_string(::getpid()));
    Folder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the whole test program.
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Gives the first group of the first match, or an empty string when nothing matches. Two failed
// captures therefore compare equal, so a caller has to check that one of them is not empty before
// comparing ids.
std::string Capture(const std::string& transcript, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(transcript, m, std::regex(pattern))) return {};
    return m[1].str();
}

TEST(PlaySession, ASecondSessionOnTheSameDataFolderIsTheSamePlayerComingBack) {
    Folder folder;
    PlayOptions options;
    options.dataDir = folder.path.string();

    std::ostringstream first;
    ASSERT_EQ(RunPlaySession(options, first), 0) << first.str();
    const std::string one = first.str();
    EXPECT_NE(one.find("Player: new"), std::string::npos) << one;
    EXPECT_NE(one.find("Country: US"), std::string::npos) << one;
    EXPECT_NE(one.find("the bot turned on the three switches"), std::string::npos) << one;
    EXPECT_NE(one.find("Scene: MainScene active"), std::string::npos) << one;
    EXPECT_NE(one.find("the game saved the player state"), std::string::npos) << one;
    EXPECT_NE(one.find("Hub: popup host idle, input free; coins "), std::string::npos) << one;
    EXPECT_NE(one.find("Main menu: tutorial due"), std::string::npos) << one;
    const std::string userId = Capture(one, "user id (\\S+),");
    // Without this check a transcript that lost its user id line would make the comparison below
    // pass as empty against empty.
    ASSERT_FALSE(userId.empty()) << one;

    std::ostringstream second;
    ASSERT_EQ(RunPlaySession(options, second), 0) << second.str();
    const std::string two = second.str();
    EXPECT_NE(two.find("Player: returning"), std::string::npos) << two;
    EXPECT_EQ(Capture(two, "user id (\\S+),"), userId);
    EXPECT_NE(two.find("Consent: given at an earlier start"), std::string::npos) << two;
    EXPECT_NE(two.find("the game saved the player state"), std::string::npos) << two;
}

// A session on a faulty data folder is the returning player it was; once the fault is gone, the next
// session is that player again and saves.
TEST(PlaySession, ASessionOnAReadOnlyOrFullFolderIsStillTheReturningPlayer) {
    for (const char* fault : {"read-only folder", "full disk"}) {
        SCOPED_TRACE(fault);
        Folder folder;
        const bool fullDisk = std::string(fault) == "full disk";
        // Declared after the folder, so it is destroyed before it, also when an ASSERT returns
        // early: the disk is gone by the time the folder is removed.
        std::unique_ptr<SmallDisk> disk;
        if (fullDisk) {
            // The small disk has to be there before the first session, because a tmpfs mounted
            // later would hide the files that session wrote. It holds 4 MiB, which must be enough
            // for a whole first session.
            disk = std::make_unique<SmallDisk>(folder.path, 4 * 1024 * 1024);
            if (!disk->made()) {
                std::cout << "[ skipped  ] " << fault << ": cannot mount a tmpfs here\n";
                // Leaves out this fault alone and goes on with the loop; the test itself is still
                // reported as passed, not as skipped.
                continue;
            }
        }
        PlayOptions options;
        options.dataDir = folder.path.string();
        std::ostringstream first;
        ASSERT_EQ(RunPlaySession(options, first), 0) << first.str();
        const std::string userId = Capture(first.str(), "user id (\\S+),");
        ASSERT_FALSE(userId.empty()) << first.str();

        // The fault starts after the first session, which needs a working folder to store the
        // player that the second one must recognise.
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (fullDisk) {
            disk->Fill();
        } else {
            readOnly = std::make_unique<ReadOnlyFolder>(folder.path);
            if (!readOnly->made()) {
                std::cout << "[ skipped  ] " << fault << ": cannot make the folder read-only here\n";
                continue;
            }
        }
        std::ostringstream second;
        // The exit code is not checked while the fault lasts; the transcript alone shows whether
        // the player was recognised and the main scene reached.
        RunPlaySession(options, second);
        const std::string two = second.str();
        EXPECT_NE(two.find("Player: returning"), std::string::npos) << two;
        EXPECT_EQ(Capture(two, "user id (\\S+),"), userId) << two;
        EXPECT_NE(two.find("Consent: given at an earlier start"), std::string::npos) << two;
        EXPECT_NE(two.find("Scene: MainScene active"), std::string::npos) << two;
        // The game saves as the app leaves the screen, and the transcript says the file kept none of it.
        EXPECT_NE(two.find("Background: the app went to the background; the game saved, but the store could not "
                           "write its file"),
                  std::string::npos)
            << two;
        // This line is expected for the read-only folder alone; for the full disk the test asks
        // just for the failed write reported above.
        if (!fullDisk) {
            EXPECT_NE(two.find("Preferences: the store can only be read; this session cannot save"),
                      std::string::npos)
                << two;
        }

        // The fault is lifted before the third session, which must be able to write again. One of
        // the two pointers is set in each pass, hence the null checks.
        if (disk) disk->Free();
        if (readOnly) readOnly->Lift();
        std::ostringstream third;
        ASSERT_EQ(RunPlaySession(options, third), 0) << third.str();
        EXPECT_NE(third.str().find("Player: returning"), std::string::npos) << third.str();
        EXPECT_EQ(Capture(third.str(), "user id (\\S+),"), userId) << third.str();
        // Not one line about the store may remain: the search is for the bare prefix, so any other
        // preferences message fails it too.
        EXPECT_EQ(third.str().find("Preferences:"), std::string::npos) << third.str();
        EXPECT_NE(third.str().find("the game saved the player state"), std::string::npos) << third.str();
        readOnly.reset();
        disk.reset();
    }
}

// The --device phone is what the game runs on: its platform, network, display and notch reach the
// engine, and the start-up reaches the main scene on each.
TEST(PlaySession, TheStartUpRunsOnTheDefaultAnIPhoneAndAnOfflinePhone) {
    struct Case {
        const char* file;
        const char* deviceLine;
    };
    // The safe areas differ in where the cut lies. The default phone loses 2340 - 2250 = 90 pixels
    // on one side; the iPhone's area starts at 102 and ends at 102 + 2289 = 2391, which leaves 141
    // of its 2532 pixels on the other side. The offline entry starts at a comma because the lines
    // are searched as substrings, so its model name is not checked.
    const Case cases[] = {
        {"default.json",
         "Device: Generic Android M20, Android, ReachableViaLocalAreaNetwork, display 1080 x 2340, safe area "
         "1080 x 2250 from (0, 0)"},
        {"iphone.json",
         "Device: iPhone13,2, IPhonePlayer, ReachableViaCarrierDataNetwork, display 1170 x 2532, safe area "
         "1170 x 2289 from (0, 102)"},
        {"offline.json", ", Android, NotReachable, display 720 x 1600, safe area 720 x 1544 from (0, 0)"},
    };
    for (const Case& c : cases) {
        Folder folder;
        PlayOptions options;
        options.dataDir = folder.path.string();
        options.device = (std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "device" / c.file).string();
        std::ostringstream out;
        // EXPECT lets the loop go on to the remaining phones after one fails.
        EXPECT_EQ(RunPlaySession(options, out), 0) << out.str();
        EXPECT_NE(out.str().find(c.deviceLine), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("Scene: MainScene active"), std::string::npos) << out.str();
    }
}

TEST(PlaySession, APlayerOfAGroupPlaysOnItsDownloadedArchiveAndTheTranscriptCountsItsTables) {
    Folder folder;
    PlayOptions options;
    options.dataDir = folder.path.string();
    std::ostringstream first;
    ASSERT_EQ(RunPlaySession(options, first), 0) << first.str();
    {
        // The first session has created the player by now, so this changes an existing store. The
        // block drops the store before the second session opens the same folder.
        auto store = platform::PrefsStore::OpenFile(folder.path);
        store->SetString("abTest", "en-b");  // group b carries `basics` alone
        ASSERT_TRUE(store->Save());
    }
    std::ostringstream second;
    ASSERT_EQ(RunPlaySession(options, second), 0) << second.str();
    EXPECT_NE(second.str().find("Tables: downloaded archive of group en-b"), std::string::npos) << second.str();
    EXPECT_NE(second.str().find("Archive: 1 tables read from it"), std::string::npos) << second.str();
}

// A content server whose version file is past its limit is as good as no answer: the start-up
// goes on with the packaged tables.
TEST(PlaySession, AnOversizedVersionFileIsRefusedAndThePackagedTablesServe) {
    Folder folder;
    // The server's files and the player's data sit in separate subfolders of one temporary folder,
    // so both are removed together.
    const std::filesystem::path server = folder.path / "server";
    std::filesystem::create_directories(server / "ArraignedVersion");
    std::string config = R"({"ArraignedVersion_aos": 13, "forceUpdateVersion": 10})";
    // Padding with spaces keeps the JSON valid, so its size is what sets it apart from a good
    // answer: 1,048,576 + 1 = 1,048,577 bytes, one past 1 MiB.
    config.resize((size_t{1} << 20) + 1, ' ');
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the session reads it.
    std::ofstream(server / "ArraignedVersion" / "config.txt") << config;
    PlayOptions options;
    options.dataDir = (folder.path / "player").string();
    options.server = "file://" + server.string() + "/";
    std::ostringstream out;
    ASSERT_EQ(RunPlaySession(options, out), 0) << out.str();
    EXPECT_NE(out.str().find("Tables: packaged (the version file did not answer"), std::string::npos)
        << out.str();
}

TEST(PlaySession, TheBotsRewardedVideoComesBackTrueOnBothAdRoads) {
    struct Case {
        const char* file;
        std::vector<std::string> lines;
    };
    // The times are matched to the tenth of a second, so a change to either road's ad timing needs
    // new lines here. On the Java road the app is paused for 15.5 of the 15.7 seconds.
    const Case cases[] = {
        {"default.json",
         {"Ads: SDK initialised (app id 24617); rewarded ready after 1.0 s; interstitial requested at 15.0 s",
          "Ads: rewarded → true after 15.9 s (maker's SDK)"}},
        {"other-channel.json", {"Ads: rewarded → true after 15.7 s (Java plugin; app paused 15.5 s)"}},
    };
    for (const Case& c : cases) {
        Folder folder;
        PlayOptions options;
        options.dataDir = folder.path.string();
        options.device = (std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "device" / c.file).string();
        std::ostringstream out;
        EXPECT_EQ(RunPlaySession(options, out), 0) << out.str();
        for (const std::string& line : c.lines) EXPECT_NE(out.str().find(line), std::string::npos) << out.str();
    }
}

// A player cannot tap the game while a rewarded video covers the screen: the sign-in by ad waits
// for the bot's own video to end, so each request gets its own outcome.
TEST(PlaySession, TheBotsRewardedVideoAndTheSignInsAdEachComeBackOnTheMakersRoad) {
    Folder folder;
    PlayOptions options;
    options.dataDir = folder.path.string();
    options.races = 1;
    // Both sessions share the options, so the second is the returning player's, and its transcript
    // is the one examined for the two ads.
    std::ostringstream first, second;
    ASSERT_EQ(RunPlaySession(options, first), 0) << first.str();  // the tutorial's start
    ASSERT_EQ(RunPlaySession(options, second), 0) << second.str();
    const std::string t = second.str();
    EXPECT_NE(t.find("Ads: rewarded → true after 15.9 s (maker's SDK)"), std::string::npos) << t;
    EXPECT_EQ(t.find("had no outcome"), std::string::npos) << t;
    EXPECT_NE(t.find("Sign-in: day 1, Bike_Mustang (ad)"), std::string::npos) << t;
}

TEST(PlaySession, APlayerStillToPlayTheTutorialHasNoTopUpButtonSoBuysNothing) {
    Folder folder;
    PlayOptions options;
    options.dataDir = folder.path.string();
    // The second pass runs on the same folder and expects the same lines, so coming back does not
    // by itself open the shop.
    for (int session = 0; session < 2; ++session) {
        std::ostringstream out;
        EXPECT_EQ(RunPlaySession(options, out), 0) << out.str();
        EXPECT_NE(out.str().find("Store: ready, 10 products; the diamond shop opens after the tutorial"),
                  std::string::npos)
            << out.str();
        // The space before the 0 and the comma after it make this match exactly zero; a balance of
        // 10 would not pass.
        EXPECT_NE(out.str().find("diamonds 0, keys"), std::string::npos) << out.str();
    }
}

TEST(PlaySession, TheFrameCapEndsASessionThatIsNotDoneYet) {
    Folder folder;
    PlayOptions options;
    options.dataDir = folder.path.string();
    options.frames = 30;  // half a second: the country has not even been asked
    std::ostringstream out;
    // A session cut short by the cap returns 1, not 0, which lets a caller tell it from a finished
    // one.
    EXPECT_EQ(RunPlaySession(options, out), 1);
    EXPECT_NE(out.str().find("The frame cap came before the main scene was ready"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Stepped 30 frames"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace zandrove
