// The menu pages a session's bot looks at once the races' bots are done: the stamina counter's
// page and the notification question after it, the VIP page left by its return, and on a test
// build the no-ads offer pushed from the GM panel and declined.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "app/PlayWeek.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/e2e/play/ReturningPlayer.h"
#include "tests/e2e/play/TranscriptCount.h"

namespace zandrove {
namespace {

struct Day {
    int code = -1;
    std::string transcript;
    std::map<std::string, int> census;
};

// One day (three sessions, one race each) of a new player on the phone of `profile`.
Day LiveADay(const std::string& profile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("zandrove-menu-pages-" + profile + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    PlayOptions options;
    options.dataDir = folder.string();
    options.device =
        (std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "device" / (profile + ".json")).string();
    options.races = 1;
    options.census = (folder / "census.tsv").string();
    std::ostringstream out;
    Day day;
    day.code = RunPlayDays(options, 1, out);
    day.transcript = out.str();
    std::ifstream census(*options.census);
    for (std::string name; census >> name;) census >> day.census[name];
    std::filesystem::remove_all(folder);
    return day;
}

using testing::Count;

TEST(PlayMenuPages, ATesterPushesTheNoAdsOfferFromTheGmPanelAndDeclinesIt) {
    const Day day = LiveADay("test-build");
    ASSERT_EQ(day.code, 0) << day.transcript;
    const std::string& t = day.transcript;
    EXPECT_EQ(Count(t, "No-ads offer: pushed from the GM panel at \\$\\d+\\.\\d\\d; declined"), 3) << t;
    EXPECT_EQ(day.census.count("NoADUI") ? day.census.at("NoADUI") : 0, 3);
    EXPECT_EQ(day.census.count("PurchasSuccess"), 0u);
}

TEST(PlayMenuPages, APlayerLooksAtStaminaAndVipAndTheWalletComesBackAfterTheVipPage) {
    const Day day = LiveADay("default");
    ASSERT_EQ(day.code, 0) << day.transcript;
    const std::string& t = day.transcript;
    // The tutorial's menu shows neither button. The notification question follows the stamina
    // page only before a start's first race (which asks the Java side whether notifications are
    // on); this day's one start was the tutorial's, and its later sessions woke the app.
    EXPECT_EQ(Count(t, "Stamina page: \\d+/\\d+; [^\n]*; closed; no notification question"), 2) << t;
    EXPECT_EQ(Count(t, "VIP page: subscribe and restore offered; [^\n]*; returned, wallet shown"), 2) << t;
    // A player's phone shows no no-ads button before the third interstitial, so nothing is bought.
    EXPECT_EQ(Count(t, "No-ads offer: no no-ads button"), 3) << t;
    EXPECT_EQ(day.census.count("PurchasSuccess"), 0u);
}

TEST(PlayMenuPages, AfterTheThirdInterstitialTheMenusNoAdsButtonIsLeftAloneSinceItsTapBuys) {
    testing::PlayFolder play("no-ads-button");
    int code = 1;
    const std::string first = play.Play(2000, code);
    ASSERT_EQ(code, 0) << first;
    ASSERT_TRUE(play.MakeReturning());
    {
        auto store = platform::PrefsStore::OpenFile(play.folder);
        store->SetInt("interstitalShowTimes", 3);
        ASSERT_TRUE(store->Save());
    }
    PlaySummary summary;
    play.options.summary = &summary;
    const std::string t = play.Play(9000, code);
    ASSERT_EQ(code, 0) << t;
    EXPECT_EQ(Count(t, "No-ads offer: the menu's no-ads button buys at once; not tapped"), 1) << t;
    // The session's one purchase is the diamond pack of a player who never bought one.
    EXPECT_EQ(summary.book.purchasesStarted, 1) << t;
    EXPECT_EQ(summary.census.count("PurchasSuccess"), 0u) << t;
    EXPECT_EQ(platform::PrefsStore::OpenFile(play.folder)->GetInt("isBuyNoAdDiscount"), 0);
}

}  // namespace
}  // namespace zandrove
