// The suit offer in a play session: none before the tutorial; a returning player's first menu opens
// its five-day window, and the bot watches one ad for the suit's first piece once the other menu
// bots are done; the menu line names the pushes the menu opened by itself.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/play/ReturningPlayer.h"

namespace zandrove {
namespace {

TEST(PlaySuit, ANewPlayerSeesNoOfferAndAReturningOneTakesTheMarkByAnAdAfterTheMenusOwnPushes) {
    testing::PlayFolder play("suit");
    int code = 1;
    const std::string first = play.Play(3000, code);
    ASSERT_EQ(code, 0) << first;
    EXPECT_NE(first.find("Suit: no offer before the tutorial"), std::string::npos) << first;
    ASSERT_TRUE(play.MakeReturning());
    const std::string second = play.Play(9000, code);
    ASSERT_EQ(code, 0) << second;
    EXPECT_NE(second.find("Suit: ends in 119:59:"), std::string::npos) << second;
    EXPECT_NE(second.find("Suit: Mark_Neon by ad"), std::string::npos) << second;
    // The menu walked as a player does: what it pushed by itself, in order, each closed by its own button.
    EXPECT_NE(second.find("Main menu: Hawaii, level 12; pushes: announcement 2, announcement 1, quest popup; red points:"),
              std::string::npos)
        << second;
}

}  // namespace
}  // namespace zandrove
