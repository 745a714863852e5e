// The shop in a play session: a returning player past the shop's level (the garage guide done, the
// magnet unlocked) visits it once the menu is at rest.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/play/ReturningPlayer.h"

namespace zandrove {
namespace {

TEST(PlayShop, AReturningPlayerOpensTwoBoxesReadsAPropsTipBuysItAndLeavesTheShop) {
    testing::PlayFolder play("shop");
    int code = 1;
    const std::string first = play.Play(4000, code);
    ASSERT_EQ(code, 0) << first;
    EXPECT_NE(first.find("Shop: the tutorial's menu shows no shop button"), std::string::npos) << first;
    ASSERT_TRUE(play.MakeReturning());
    const std::string second = play.Play(4000, code);
    ASSERT_EQ(code, 0) << second;
    // The first normal box ever is the type's fixed skin, worn at once.
    EXPECT_NE(second.find("Supply box (normal, free): Rider_Ninja (new, equipped) [wallet "), std::string::npos)
        << second;
    EXPECT_NE(second.find("Supply box (normal, ad): "), std::string::npos) << second;
    // The magnet's "?" is read first; the store bot's 60 diamonds then buy it (30) for diamonds.
    EXPECT_NE(second.find("Shop: normal boxes 2→0 (free, ad); tip Magnet; prop Magnet (diamonds); sale: none; VIP: no"),
              std::string::npos)
        << second;
}

}  // namespace
}  // namespace zandrove
