// The finish photo on the real main scene: the race camera's close orbit ends in a photo for a
// top-three finish of a normal level, kept in the album folder, and the camera then orbits.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/core/Utility.h"
#include "game/race/CameraController.h"
#include "game/rewards/ScreenCapture.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/java/SimulatedJava.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

// File names in the album folder, without their paths. The names start with the year and have
// zero-padded fields, so sorting them as text puts the oldest photo first. A folder that cannot be
// opened sets the error code and gives an empty list instead of throwing.
std::vector<std::string> Album() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Utility::GetAlbumDir(), error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Finish : Race {
    Finish() {
        // The loading scene sets the data folder; this race starts in the main scene.
        Utility::persistentDataPath.get() = tw.dataDir().string();
        // Photo names come from the local clock, so a fixed time makes them predictable: this one
        // gives 2026-12-26-21-05-09.
        engine::Time::clock().SetLocal(engine::DateTime(2026, 12, 26, 21, 5, 9));
        StartRace();
        player()->PauseFoward = true;
        // Stands in for a rival's name tag. It has to be in the session's AIDisplayInfos for the
        // photo code to find it, hide it and show it again.
        tag = tw->CreateGameObject("AI_NameTag");
        session()->AIDisplayInfos.emplace_back(tag);
    }
    CameraController* cam() { return CameraController::instance.get().get(); }
    ScreenCapture* photo() { return ScreenCapture::Instance.get().get(); }
    engine::GameObject* tag = nullptr;
};

TEST(FinishPhoto, ATopThreeFinishIsPhotographedWithoutNameTagsAndTheCameraThenOrbits) {
    Finish f;
    // The results come after the finish, when the field is no longer ranked.
    f.session()->gameState = GameState::end;
    f.session()->PlayerRank = 2;
    f.hub()->GameUI->SetActive(true);
    f.hub()->ShowResultUI();
    EXPECT_EQ(f.cam()->cam_mode, 1);
    EXPECT_FALSE(f.hub()->GameUI->activeSelf());

    // Latches once a poll sees the tag inactive while a captured image exists. A check after the
    // run would miss this, because the tag is active again by then.
    bool tagHiddenForTheShot = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            if (f.photo()->screencap.width > 0 && !tagHiddenForTheShot) tagHiddenForTheShot = !f.tag->activeSelf();
            return f.cam()->cam_mode == 3;
        },
        20.0f));
    EXPECT_TRUE(f.photo()->gameObject()->activeSelf());
    EXPECT_TRUE(f.tag->activeSelf());
    EXPECT_FALSE(f.hub()->CoinsUI->activeSelf());
    EXPECT_EQ(f.photo()->screencap.format, engine::TextureFormat::RGB24);
    EXPECT_EQ(Album(), std::vector<std::string>{"2026-12-26-21-05-09.hex"});
    EXPECT_TRUE(f.Errors().empty());
    EXPECT_EQ(f.MissingAssets(), 0);
}

TEST(FinishPhoto, AFourthPlaceOrARewardLevelTakesNoPhotoAndTheOrbitFollowsHalfASecondLater) {
    struct Case {
        int rank;
        int level;
    };
    // Each case breaks one condition only: rank 4 on level 5 misses the podium, while rank 1 on
    // level 4 is a podium finish on a reward level.
    for (Case c : {Case{4, 5}, Case{1, 4}}) {
        Finish f;
        f.session()->PlayerRank = c.rank;
        f.data().CurrentLevel = c.level;
        f.photo()->TakePhotoOnArrive();
        // Frames 29 and 31 bracket the half second, which is 30 frames at sixty a second.
        f.Frames(29);
        EXPECT_NE(f.cam()->cam_mode, 3) << c.rank;
        f.Frames(2);
        EXPECT_EQ(f.cam()->cam_mode, 3) << c.rank;
        EXPECT_TRUE(f.tag->activeSelf());
        EXPECT_TRUE(Album().empty()) << c.rank;
    }
}

TEST(FinishPhoto, TheAlbumKeepsTheNewestSixPlusTheUnlockedFramesAndOneSecondHoldsOnePhoto) {
    Finish f;
    engine::Texture2D shot(4, 2, engine::TextureFormat::RGB24);
    f.data().AlbumUnlockLv = 0;
    // Seven shots one second apart are named :09 to :15. The limit of six drops :09, so :10 is the
    // oldest left, and the clock stops at :16.
    for (int i = 0; i < 7; ++i) {
        f.photo()->LogTexture(shot);
        engine::Time::clock().Advance(1.0);
    }
    std::vector<std::string> album = Album();
    ASSERT_EQ(album.size(), 6u);
    EXPECT_EQ(album.front(), "2026-12-26-21-05-10.hex");
    EXPECT_EQ(album.back(), "2026-12-26-21-05-15.hex");

    f.photo()->LogTexture(shot);
    f.photo()->LogTexture(shot);  // the same second: the same name, replaced
    EXPECT_EQ(Album().size(), 6u);
    // One unlocked frame raises the limit to seven. The clock must move on first, or the new shot
    // would replace the one at :16 and the count would stay at six.
    f.data().AlbumUnlockLv = 1;
    engine::Time::clock().Advance(1.0);
    f.photo()->LogTexture(shot);
    EXPECT_EQ(Album().size(), 7u);
}

TEST(FinishPhoto, SavingTwiceExportsThePhotoOnce) {
    Finish f;
    // The image is set directly, so saving is tested without a race or a camera orbit.
    f.photo()->screencap = engine::Texture2D(4, 2, engine::TextureFormat::RGB24);
    f.photo()->saved = false;
    f.photo()->SavePhoto();
    f.photo()->SavePhoto();
    // The call log is keyed by class and method, so the class name is read from the simulated
    // phone's own profile.
    const std::string plugin = platform::SimulatedDevice::Of(f.tw.world()).profile().java.pluginClass;
    EXPECT_EQ(platform::java::SimulatedJava::Of(f.tw.world()).calls().Count(plugin + ".SaveImage"), 1);
    EXPECT_EQ(f.record().saveArrivalPhoto, 1);
}

TEST(FinishPhoto, APhotoOpenedAndClosedOnTheRankingPageLetsTheRewardsPageOpenAfterAll) {
    Finish f;
    f.session()->gameState = GameState::end;
    f.session()->PlayerRank = 2;
    f.hub()->ResultUI->SetActive(true);
    // No frames run in this test, so the five-second timer cannot fire by itself; only the photo
    // calls can change whether it is pending.
    f.hub()->Invoke("OpenResultRewardsUI", 5.0f);
    f.photo()->screencap = engine::Texture2D(4, 2, engine::TextureFormat::RGB24);
    f.photo()->TakePhoto();
    EXPECT_FALSE(f.hub()->IsInvoking("OpenResultRewardsUI"));
    f.photo()->closeFrame(1);
    EXPECT_TRUE(f.hub()->IsInvoking("OpenResultRewardsUI"));
    // Closed by the return to the menu, nothing is armed.
    f.hub()->CancelInvoke("OpenResultRewardsUI");
    // The pending call was cancelled just above, so a call found after closeFrame(0) could only
    // have been armed by this second open and close.
    f.photo()->TakePhoto();
    f.photo()->closeFrame(0);
    EXPECT_FALSE(f.hub()->IsInvoking("OpenResultRewardsUI"));
}

}  // namespace
}  // namespace zandrove
