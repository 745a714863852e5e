// The garage in a play session: locked for a new player; a returning player past its level visits
// every tab, equips a rider, buys a prop with the diamonds the shop left, looks into the album and
// leaves.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/play/ReturningPlayer.h"

namespace zandrove {
namespace {

TEST(PlayGarage, LockedForANewPlayerThenVisitedWholeByAReturningOne) {
    testing::PlayFolder play("garage");
    int code = 1;
    const std::string first = play.Play(3000, code);
    ASSERT_EQ(code, 0) << first;
    EXPECT_NE(first.find("Garage: locked until level 6"), std::string::npos) << first;
    ASSERT_TRUE(play.MakeReturning());
    const std::string second = play.Play(7000, code);
    ASSERT_EQ(code, 0) << second;
    // The shop's magnet left 30 of the store bot's 60 diamonds: the garage's magnet costs them all.
    EXPECT_NE(second.find("Garage: 6 tabs, 80 tiles; equipped Rider_Rookie; bought Magnet (\u221230 diamonds)"),
              std::string::npos)
        << second;
    // No race yet, no photo: the album is empty and sells its first frame for the table's price.
    EXPECT_NE(second.find("Album: 0 photos; frame 6 for sale at 100"), std::string::npos) << second;
}

}  // namespace
}  // namespace zandrove
