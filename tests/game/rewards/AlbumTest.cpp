// The photo album from the garage on the real main scene: the newest photos in the unlocked frames,
// the next frame for sale, buying it through the wallet, wall flips, a photo opened and closed.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/core/Utility.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/rewards/CaptureAlbum.h"
#include "game/rewards/UIPhotoFrame.h"
#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"
#include "game/services/MorvaneSDK.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/java/SimulatedJava.h"
#include "engine/ui/EventSystem.h"
#include "tests/game/garage_shop/ShopFixture.h"

namespace zandrove {
namespace {

using testing::ShopScene;

// Adds to the shop scene a photo folder inside the test's own data directory and a garage that
// opens without its guide. The tests set the save data and write their photos before Open, then
// work on the album pointer Open returns. The frame on sale is 6 + AlbumUnlockLv: frame 6 at level
// 0, frame 7 at level 1, and none at level 6, since 12 is past the last index, 11.
struct Album : ShopScene {
    Album() {
        Utility::persistentDataPath.get() = tw.dataDir().string();
        platform::PlayerPrefs::SetInt("IsCarportGuide", 1);  // the garage's first-visit guide was done
    }
    // Photos as the capture writes them, oldest first; "broken" is not a picture.
    void Write(const std::vector<std::string>& names) {
        const std::filesystem::path folder = Utility::GetAlbumDir();
        ASSERT_TRUE(platform::FileSystem::MakeDirectory(folder).ok);
        // One picture is encoded once and shared by the good files, so the tests tell photos apart
        // by name and place, not by content.
        const auto png = platform::EncodePng(engine::Texture2D(8, 4, engine::TextureFormat::RGB24));
        for (const std::string& name : names) {
            if (name == "broken.hex")
                ASSERT_TRUE(platform::FileSystem::WriteAtomic(folder / name, std::string_view("nope")).ok);
            else
                ASSERT_TRUE(platform::FileSystem::WriteAtomic(folder / name, png.value).ok);
            // Past the file system clock's tick (up to 10 ms), so each photo is newer than the last.
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    // Takes the player's way in, through the hub to the garage and from there to the album, with
    // time between for each page to come up. The result is null when the garage did not appear, so
    // callers assert it before use.
    CaptureAlbum* Open() {
        hub().GoToCarport(data().CurrentUseRiderId);
        tw.Advance(1.0f);
        CarportUI* garage = CarportUI::Instance();
        if (!garage) return nullptr;
        garage->ShowAlbum();
        tw.Advance(0.2f);
        return CaptureAlbum::Instance.get().get();
    }
    // The index is not checked; the wall has twelve frames, so it must lie in 0 to 11.
    UIPhotoFrame& Frame(CaptureAlbum& album, int i) { return *album.photoFrames[static_cast<size_t>(i)]; }
};

TEST(PhotoAlbum, TheNewestPhotosFillTheUnlockedFramesAndFrameSixIsForSale) {
    Album a;
    a.data().AlbumUnlockLv = 0;
    a.data().Diamond = 50;
    a.Write({"old.hex", "broken.hex", "new.hex"});
    CaptureAlbum* album = a.Open();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->photoFrames.size(), 12u);
    // Files are picked before they prove to be pictures, so the unreadable one counts. Newest
    // first gives new, broken, old for frames 0, 1 and 2.
    ASSERT_EQ(album->pickedFiles.size(), 3u);
    EXPECT_EQ(album->pickedFiles[0].name, "new.hex");
    EXPECT_TRUE(a.Frame(*album, 0).photo->texture());
    EXPECT_FALSE(a.Frame(*album, 1).photo->texture());  // the broken file keeps its place, empty
    EXPECT_TRUE(a.Frame(*album, 2).photo->texture());
    EXPECT_TRUE(a.Frame(*album, 6).unlock->gameObject()->activeSelf());
    EXPECT_EQ(a.Frame(*album, 6).unlockPrice->text(), "100");
    EXPECT_FALSE(a.Frame(*album, 6).unlock->interactable());  // 50 diamonds do not pay 100
    EXPECT_TRUE(a.Frame(*album, 7).lockedIcon->gameObject()->activeSelf());
    EXPECT_FALSE(album->leftArrow->gameObject()->activeSelf());
    album->OnRight();
    // The flip is animated; 0.6 s lets the wall come to rest. The first wall rests at x = 375 and
    // the second at x = -375.
    a.tw.Advance(0.6f);
    EXPECT_NEAR(album->Wall->localPosition().x, -375.0f, 0.5f);
    EXPECT_TRUE(album->leftArrow->gameObject()->activeSelf());
    // A tap on the broken frame does nothing; on a photo it opens it.
    a.Frame(*album, 1).OnSelect();
    EXPECT_FALSE(album->frame->activeSelf());
    a.Frame(*album, 0).OnSelect();
    EXPECT_TRUE(album->frame->activeSelf());
    album->ClosePhoto();
    EXPECT_FALSE(album->frame->activeSelf());
}

// The price equals the balance, the edge where buying must still be allowed: 100 - 100 leaves 0,
// and the level goes from 0 to 1.
TEST(PhotoAlbum, BuyingFrameSixWithExactlyItsPriceLeavesNothingAndPutsFrameSevenOnSale) {
    Album a;
    a.data().AlbumUnlockLv = 0;
    a.data().Diamond = 100;
    CaptureAlbum* album = a.Open();
    ASSERT_NE(album, nullptr);
    ASSERT_TRUE(a.Frame(*album, 6).unlock->interactable());
    a.Frame(*album, 6).OnUnlock();
    a.tw.Step(2);
    EXPECT_EQ(a.data().Diamond, 0);
    EXPECT_EQ(a.data().AlbumUnlockLv, 1);
    EXPECT_FALSE(a.Frame(*album, 6).unlock->gameObject()->activeSelf());
    EXPECT_TRUE(a.Frame(*album, 7).unlock->gameObject()->activeSelf());
    EXPECT_EQ(a.Frame(*album, 7).unlockPrice->text(), "150");
    // The data is settled after two frames, while the label on screen gets two seconds to catch up
    // with it.
    a.tw.Advance(2.0f);
    EXPECT_EQ(a.hub().diamondText->text(), "0");
    // Only the data is read after the kill, so both the new level and the spent diamonds must have
    // been stored by then.
    a.Relaunch(/*kill=*/true);
    EXPECT_EQ(a.data().AlbumUnlockLv, 1);
    EXPECT_EQ(a.data().Diamond, 0);
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

// Climbs from the node to the root and puts each parent's name in front, so a node c under b under
// a gives "a/b/c". Siblings of one name give the same path.
std::string PathOf(engine::Transform* t) {
    std::string path(t->gameObject()->name());
    for (engine::Transform* p = t->parent(); p; p = p->parent()) path = std::string(p->gameObject()->name()) + "/" + path;
    return path;
}

// Both drags have the same length and start on the same frame, so the direction alone decides: to
// the right there is no wall to go to and the wall returns to 375, to the left it flips to -375.
TEST(PhotoAlbum, ADragHeldAtTheBoundDoesNotFlipAndADragLeftFlipsToTheSecondWall) {
    Album a;
    CaptureAlbum* album = a.Open();
    ASSERT_NE(album, nullptr);
    // A drag that starts on a frame moves the wall the frame hangs on.
    const std::string wall = PathOf(album->photoFrames[1]->transform()) + "/border";
    const engine::ClickResult right = a.tw.Drag(wall, engine::Vector2(200, 0));
    ASSERT_TRUE(right) << right.reason;
    a.tw.Advance(0.6f);
    EXPECT_NEAR(album->Wall->localPosition().x, 375.0f, 0.5f);
    ASSERT_TRUE(a.tw.Drag(wall, engine::Vector2(-200, 0)));
    a.tw.Advance(0.6f);
    EXPECT_NEAR(album->Wall->localPosition().x, -375.0f, 0.5f);
    EXPECT_TRUE(album->leftArrow->gameObject()->activeSelf());
}

// Starts at level 6, where every frame is open already, so the reward shows in the level alone, 6
// to 7, and can be followed after the album has closed.
TEST(PhotoAlbum, TheAdUnlockAddsOneFrameOnceEvenWhenTheAlbumClosedDuringTheAd) {
    Album a;
    a.data().AlbumUnlockLv = 6;
    CaptureAlbum* album = a.Open();
    ASSERT_NE(album, nullptr);
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(a.Frame(*album, i).IsLocked());
    // The ad must be ready before it is asked for; otherwise the test would be about a missing ad.
    ASSERT_TRUE(a.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    album->OnWatchAd();
    a.tw.Step(2);
    album->OnAlbumReturnToCarport();
    ASSERT_TRUE(a.tw.RunUntil([&] { return a.data().AlbumUnlockLv == 7; }, 60.0f));
    // The extra second gives a second credit time to show; the level must still be 7 after it.
    a.tw.Advance(1.0f);
    EXPECT_EQ(a.data().AlbumUnlockLv, 7);
    // The late reward must not load photos into an album that is already closed.
    EXPECT_TRUE(album->photoList.empty());
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

TEST(PhotoAlbum, AnOpenedPhotoZoomsToItsPlaceOffersSaveAndTheSaveExportsTheStoredFileWithTheNotice) {
    Album a;
    a.Write({"a.hex", "b.hex"});
    CaptureAlbum* album = a.Open();
    ASSERT_NE(album, nullptr);
    a.Frame(*album, 0).OnSelect();
    EXPECT_TRUE(album->frame->activeSelf());
    EXPECT_TRUE(album->bg->activeSelf());
    // No time has passed since the tap, so the scale is still near the zoom's start, 0.2; it ends
    // at 0.6.
    EXPECT_NEAR(album->frame->transform()->localScale().x, 0.2f, 0.05f);
    EXPECT_FALSE(album->savebtn->activeSelf());  // offered once the zoom is over
    a.tw.Advance(0.4f);
    EXPECT_NEAR(album->frame->transform()->localScale().x, 0.6f, 0.01f);
    EXPECT_TRUE(album->savebtn->activeSelf());
    // Clicks through the event system instead of calling the handler, so the button must really be
    // reachable on screen.
    const engine::ClickResult save = a.tw.Click(engine::EventSystem::PathOf(album->savebtn.get()));
    ASSERT_TRUE(save.delivered) << save.reason;
    const std::string plugin = platform::SimulatedDevice::Of(a.tw.world()).profile().java.pluginClass;
    EXPECT_EQ(platform::java::SimulatedJava::Of(a.tw.world()).calls().Count(plugin + ".SaveImage"), 1);
    EXPECT_TRUE(album->savetext->gameObject()->activeSelf());
    a.tw.Advance(0.4f);
    EXPECT_NEAR(album->savetext->alpha(), 1.0f, 0.01f);
    // The notice is opaque 0.4 s after the save and must be gone 1.9 s after it.
    a.tw.Advance(1.5f);
    EXPECT_FALSE(album->savetext->gameObject()->activeSelf());
    // Closed mid-zoom, the photo stays closed and offers no save.
    a.Frame(*album, 1).OnSelect();
    // Three frames are well inside the zoom. The 0.5 s after closing outlasts it, so a zoom left
    // running would have shown the save button by the time of the checks.
    a.tw.Step(3);
    album->ClosePhoto();
    a.tw.Advance(0.5f);
    EXPECT_FALSE(album->frame->activeSelf());
    EXPECT_FALSE(album->savebtn->activeSelf());
    EXPECT_FALSE(album->bg->activeSelf());
}

TEST(PhotoAlbum, BackToTheMenuFromTheGarageFreesTheAlbumsPhotos) {
    Album a;
    a.Write({"a.hex"});
    CaptureAlbum* album = a.Open();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->photoList.size(), 1u);
    album->OnAlbumReturnToCarport();
    a.tw.Step(2);
    EXPECT_TRUE(album->photoList.empty());
    EXPECT_TRUE(album->hexList.empty());
    // The list may keep its entries; what counts is that none of them still refers to a live
    // frame.
    for (const auto& frame : album->photoFrames) EXPECT_FALSE(frame);
}

}  // namespace
}  // namespace zandrove
