// The track box retires itself once the player is more than 15 units past it.

#include <gtest/gtest.h>

#include "game/rewards/BoxItem.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove::testing {
namespace {

TEST(TrackBox, ABoxFifteenUnitsBehindStaysAndOneFurtherBehindIsHidden) {
    // The rider stands still on the menu: only the boxes' own check runs.
    Race race;
    engine::GameObject* near = race.PlaceItem(16, 0.0f, -15.0f);
    engine::GameObject* far = race.PlaceItem(16, 0.0f, -15.01f);
    ASSERT_TRUE(near && far);
    // Enabled where the track puts it, as a spawned box is.
    for (engine::GameObject* box : {near, far}) {
        box->SetActive(false);
        box->SetActive(true);
    }
    ASSERT_NE(near->GetComponentInChildren<BoxItem>(true), nullptr);
    const float z = race.player()->transform()->position().z;
    race.Frames(2);
    ASSERT_NEAR(race.player()->transform()->position().z, z, 1e-4f);
    EXPECT_TRUE(near->activeSelf());
    EXPECT_FALSE(far->activeSelf());
    EXPECT_FALSE(far->GetComponent<BoxItem>()->isEnable);
}

}  // namespace
}  // namespace zandrove::testing
