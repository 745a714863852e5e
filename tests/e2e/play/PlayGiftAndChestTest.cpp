// The reward pages in a play session: a returning player holding three keys finishes a normal race,
// so the key chest opens before the ranking; back on the menu the way back offers the first gift,
// whose ad the bot watches. The same seed writes the same lines.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "tests/e2e/play/ReturningPlayer.h"

namespace zandrove {
namespace {

// The reward lines of a first race by a returning player with three keys and the speed level given.
std::string RewardLines(const std::string& name, std::string& transcript, int speedLevel = 2) {
    testing::PlayFolder play(name);
    int code = 1;
    play.Play(4000, code);
    if (code != 0 || !play.MakeReturning()) return {};
    {
        auto store = platform::PrefsStore::OpenFile(play.folder);
        store->SetInt("keys", 3);
        // Speed upgraded once: a podium's way back brings no first-upgrade guide over the gift.
        store->SetInt("CurrentSpeedLevel", speedLevel);
        if (!store->Save()) return {};
    }
    play.options.races = 1;
    play.options.bot = "skilled";
    transcript = play.Play(9000, code);
    if (code != 0) return {};
    std::string lines;
    const std::regex line(R"((Key chest|Lucky box|Gift|Supply box)[^\n]*\n)");
    for (auto it = std::sregex_iterator(transcript.begin(), transcript.end(), line);
         it != std::sregex_iterator(); ++it)
        lines += it->str();
    return lines;
}

TEST(PlayRewards, AReturningPlayerWithThreeKeysOpensTheChestAfterARaceAndTakesTheMenusFirstGift) {
    std::string transcript;
    const std::string lines = RewardLines("chest", transcript);
    ASSERT_FALSE(lines.empty()) << transcript;
    // The first chest ever pays the first-chest skin.
    EXPECT_TRUE(
        std::regex_search(lines, std::regex(R"(Key chest: Rider_Pirate \(skin\), \+\d+ (coins|diamonds), )")))
        << lines;
    EXPECT_TRUE(std::regex_search(lines, std::regex(R"(; keys 0 \[wallet \d+ coins, \d+ diamonds\])")))
        << lines;
    // A high-value player's first gift (the first-time item and amount of the class).
    EXPECT_NE(lines.find("Gift: Shield x2 (ad) [wallet "), std::string::npos) << transcript;

    std::string again;
    EXPECT_EQ(RewardLines("chest-again", again), lines);
}

// Nothing upgraded yet, a podium's way back lays the first-upgrade guide's dim over the gift: the
// guide is followed first, then the gift is taken, as a player does.
TEST(PlayRewards, AGiftUnderTheFirstUpgradeGuideIsTakenOnceTheGuideIsFollowed) {
    std::string transcript;
    const std::string lines = RewardLines("guided-gift", transcript, 1);
    ASSERT_FALSE(lines.empty()) << transcript;
    const size_t guide = transcript.find("Upgrades: the guide's speed 1→2");
    ASSERT_NE(guide, std::string::npos) << "pick a seed whose race ends on the podium\n" << transcript;
    const size_t gift = transcript.find("Gift: Shield x2 (ad) [wallet ");
    EXPECT_NE(gift, std::string::npos) << transcript;
    EXPECT_LT(guide, gift) << transcript;
    EXPECT_EQ(transcript.find("Gift: left on the menu"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace zandrove
