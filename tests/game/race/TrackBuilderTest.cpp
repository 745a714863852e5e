// The track builder on the packaged tables and content: every level builds, and what every track
// must hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/core/World.h"
#include "game/race/GameSysManager.h"
#include "game/race/SoundManager.h"
#include "game/race/roadItem.h"
#include "tests/game/race/TrackFixture.h"

namespace zandrove {
namespace {

using testing::Track;

// What holds on every built track: lanes, order, whole pieces, the finish past the end piece and
// the pooled names the item placement reads.
void ExpectSoundTrack(Track& t, int level) {
    SCOPED_TRACE("level " + std::to_string(level));
    LevelManager& lm = t.lm();
    const float length = LevelManager::totalLength.get();
    EXPECT_EQ(std::fmod(length, 100.0f), 0.0f);
    ASSERT_TRUE(lm.endResIns);
    EXPECT_EQ(lm.endResIns->transform()->localPosition().z, length - 100.0f);
    EXPECT_EQ(LevelManager::getStageTotalLength(),
              static_cast<int>(std::floor(length + LevelManager::fragmentHeight.get())));
    ASSERT_TRUE(lm.startResIns);
    EXPECT_EQ(lm.roadResList.size(), 4u);
    float lastZ = -1.0f;
    static const std::regex pooled(R"(land_\d+\(Clone\)\d{3,})");
    for (const auto& item : lm.roadItemList) {
        ASSERT_TRUE(item);
        const engine::Vector3 p = item->transform()->position();
        EXPECT_LE(std::abs(p.x), 3.5f) << item->GetName();
        EXPECT_GE(p.z, lastZ) << item->GetName();
        lastZ = p.z;
        EXPECT_NE(item->GetComponentInChildren<roadItem>(true), nullptr) << item->GetName();
        if (item->transform()->parent() &&
            item->transform()->parent()->gameObject()->GetName().starts_with("spawn")) {
            EXPECT_TRUE(std::regex_match(item->GetName(), pooled)) << item->GetName();
        }
    }
}

TEST(TrackBuilder, EveryPackagedLevelBuildsWithTwoSeedsWithoutAnErrorOrAMissingAsset) {
    for (uint32_t seed : {12345u, 2024u}) {
        Track t(seed);
        for (const LevelEntity& row : t.data().LevelDataBase.Entities) {
            t.Build(row.id);
            ExpectSoundTrack(t, row.id);
            EXPECT_FALSE(t.lm().roadItemList.empty());
        }
        EXPECT_EQ(t.missing(), 0) << ::testing::PrintToString(t.tw->Get<engine::MissingAssets>().Names());
    }
}

TEST(TrackBuilder, TheMainSceneHoldsTheTrackItsBootstrapBuiltAndASecondLoadDuplicatesNothing) {
    Track t;
    // A new player: the tutorial's guide track on "Highway 66".
    engine::GameObject* box = t.tw->Find("MapBox");
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->transform()->childCount(), 15);
    EXPECT_EQ(t.lm().oldLevelIndex, -1);
    EXPECT_EQ(LevelManager::totalLength.get(), 700.0f);  // 8 + 16 + 6 rows of 25, in whole pieces

    t.tw->scenes().LoadScene(GameScenes::kMainScene);
    t.tw.Step();
    EXPECT_EQ(t.tw->FindObjectsOfType<LevelManager>().size(), 1u);
    EXPECT_EQ(t.tw->FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(t.tw->FindObjectsOfType<GameSysManager>().size(), 1u);
    t.Build(3);
    EXPECT_EQ(t.tw->Find("MapBox"), t.lm().MapBox.get());
    ExpectSoundTrack(t, 3);
}

}  // namespace
}  // namespace zandrove
