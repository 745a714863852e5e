// The garage's refit, the coin exchange and the start's item popup in a play session: a returning
// player back on the menu after a race buys the next refit stage of a bike it owns when its
// diamonds reach the price (none once every stage is bought), and in the evening only changes a
// few spare diamonds into coins. On the test build the GM panel puts the start's items in their popup,
// whose guided slot the bot takes for an ad before the race.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "tests/e2e/play/ReturningPlayer.h"

namespace zandrove {
namespace {

bool TranscriptSays(const std::string& transcript, const std::string& line) {
    return transcript.find(line) != std::string::npos;
}

std::map<std::string, int> ReadCensus(const std::string& path) {
    std::map<std::string, int> census;
    std::ifstream file(path);
    for (std::string name; file >> name;) file >> census[name];
    return census;
}

struct PurseCase {
    const char* name;
    const char* clock;
    int stagesBought;  // of the first bike, the one a new player owns
    bool refit;
    bool exchange;
};

TEST(PlayRefitAndExchange, AfterARaceTheBotRefitsWhatItCanAffordAndChangesSpareDiamondsOnlyInTheEvening) {
    const PurseCase cases[] = {
        {"evening", "2027-01-04T20:00", 0, true, true},
        {"morning", "2027-01-04T09:00", 0, true, false},
        {"evening, every stage bought", "2027-01-04T20:00", 3, false, true},
    };
    for (const PurseCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::PlayFolder play("refit-exchange");
        int code = 1;
        play.Play(2000, code);
        ASSERT_TRUE(play.MakeReturning());
        {
            auto store = platform::PrefsStore::OpenFile(play.folder);
            store->SetInt("Diamond", 400);
            store->SetString("refitIdStr", "1,");
            store->SetString("refitValueStr", std::to_string(c.stagesBought) + ",");
            ASSERT_TRUE(store->Save());
        }
        play.options.clock = c.clock;
        play.options.races = 1;
        play.options.census = (play.folder / "census.tsv").string();
        const std::string transcript = play.Play(7000, code);
        ASSERT_EQ(code, 0) << transcript;
        EXPECT_EQ(
            TranscriptSays(transcript,
                "Refit: Bike_Bolt stage 1 for 60 diamonds (price 60); riding Bike_Bolt_Refit1 [wallet "),
            c.refit)
            << transcript;
        EXPECT_EQ(TranscriptSays(transcript, "Exchange: 10 diamonds \u2192 +"), c.exchange) << transcript;
        const std::map<std::string, int> census = ReadCensus(*play.options.census);
        EXPECT_EQ(census.count("RefitBikeUIPrefab"), c.refit ? 1u : 0u);
        EXPECT_EQ(census.count("UIExchangeGoldPopbox"), c.exchange ? 1u : 0u);
    }
}

TEST(PlayRefitAndExchange, OnTheTestBuildTheItemsPopupsGuidedSlotIsTakenForAnAdAndTheRaceIsRun) {
    testing::PlayFolder play("item-popup");
    play.options.device =
        (std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "device" / "test-build.json").string();
    int code = 1;
    play.Play(2000, code);
    ASSERT_TRUE(play.MakeReturning());
    {
        // A shield used up: the popup's first slot, which its guide lifts, offers one for a video.
        auto store = platform::PrefsStore::OpenFile(play.folder);
        store->SetString("haveCarportsIdStr", "801,805,");
        store->SetString("haveCarportsValueStr", "0,0,");
        ASSERT_TRUE(store->Save());
    }
    play.options.races = 1;
    const std::string transcript = play.Play(7000, code);
    ASSERT_EQ(code, 0) << transcript;
    EXPECT_TRUE(TranscriptSays(transcript, "GM: UseItemUIType 1 \u2192 the items before a race in their popup"))
        << transcript;
    EXPECT_TRUE(TranscriptSays(transcript, "Race 1: props Shield (ad) (popup); HUD ")) << transcript;
    EXPECT_FALSE(TranscriptSays(transcript, "could not be tapped")) << transcript;
}

}  // namespace
}  // namespace zandrove
