/*
 * Shows saved finish photos in framed slots on a sliding wall, opens one enlarged and exports its
 * stored bytes. Each showing starts in OnEnable, which reads the folder, then builds the frames
 * from what was read; OnDisable drops both, so nothing decoded outlives a showing. Frames report
 * taps and unlocks through EventManager, and the page answers by index. That index is the shared
 * key: pickedFiles, photoList and hexList must keep the same length and order, because a frame
 * number is used directly in the last two.
 */
#include "game/rewards/CaptureAlbum.h"

#include <cmath>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/rewards/UIDragPanel.h"
#include "game/rewards/UIPhotoFrame.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/FEventSDK.h"
#include "game/services/SDKTool.h"
#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"

namespace zandrove {

using engine::Vector2;

namespace {

// A finish photo is the screen's size; anything far larger is not one of ours.
constexpr std::size_t kMaxPhotoBytes = 32u << 20;

}  // namespace

CaptureAlbum* CaptureAlbum::BuildInto(engine::GameObject* root) {
    PageBuilder::Blocker(root, "Background", engine::Color(0, 0, 0, 0.3f));
    auto* album = root->AddComponent<CaptureAlbum>();
    // Each button is handed its member function and looks up the album among its parents when
    // pressed, so the callback keeps no pointer to the album.
    auto bind = [root](const char* path, Vector2 at, Vector2 size, void (CaptureAlbum::*op)()) {
        return PageBuilder::ButtonAt(root, path, at, size, [op](engine::GameObject* b) {
            if (auto* self = b->GetComponentInParent<CaptureAlbum>()) (self->*op)();
        });
    };
    bind("ReturnBtn", Vector2(-320, 560), Vector2(90, 90), &CaptureAlbum::OnAlbumReturnToCarport);
    // The wall is two 750-wide pages side by side. With the wall at x = 375, wall1 (-375 within
    // it) lies at 0, in view, and wall2 (+375) at 750; with the wall at -375, wall2 lies at 0
    // instead. DefaultWallPosition must stay equal to this 375 for the arrows to line up.
    engine::RectTransform* wall = PageBuilder::Element(root, "Wall", Vector2(375, 0), Vector2(1500, 900));
    album->Wall = engine::Ref<engine::Transform>(wall);
    album->wall1 = engine::Ref<engine::Transform>(PageBuilder::Element(root, "Wall/wall1", Vector2(-375, 0), Vector2(750, 900)));
    album->wall2 = engine::Ref<engine::Transform>(PageBuilder::Element(root, "Wall/wall2", Vector2(375, 0), Vector2(750, 900)));
    album->leftArrow = engine::Ref<engine::Button>(bind("leftArrow", Vector2(-330, 0), Vector2(70, 120), &CaptureAlbum::OnLeft));
    album->rightArrow = engine::Ref<engine::Button>(bind("rightArrow", Vector2(330, 0), Vector2(70, 120), &CaptureAlbum::OnRight));
    // Start finds this dimmer again by its name "bg", so the two names must agree.
    PageBuilder::Blocker(root, "bg", engine::Color(0, 0, 0, 0.7f))->gameObject()->SetActive(false);
    engine::GameObject* big = bind("frame", Vector2(0, 0), Vector2(620, 1100), &CaptureAlbum::ClosePhoto)->gameObject();
    album->frame = engine::Ref<engine::GameObject>(big);
    engine::RectTransform* shot = PageBuilder::Element(root, "frame/photo", Vector2(0, 0), Vector2(580, 1060));
    auto* image = shot->gameObject()->AddComponent<engine::RawImage>();
    image->SetRaycastTarget(false);
    album->photo = engine::Ref<engine::RawImage>(image);
    big->SetActive(false);
    album->savebtn = engine::Ref<engine::GameObject>(
        bind("frame/savebtn", Vector2(0, -600), Vector2(240, 90), &CaptureAlbum::SaveSingle)->gameObject());
    album->savebtn->SetActive(false);
    engine::GameObject* notice = PageBuilder::Label(root, "savetext", "savedSS", Vector2(0, -420), Vector2(400, 70), 34)->gameObject();
    album->savetext = engine::Ref<engine::CanvasGroup>(notice->AddComponent<engine::CanvasGroup>());
    // The wall takes the drags that start on it or on its frames.
    wall->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.01f));
    wall->gameObject()->AddComponent<UIDragPanel>()->target = engine::Ref<engine::Transform>(wall);
    album->framePrefab = UIPhotoFrame::Template();
    return album;
}

void CaptureAlbum::Awake() { Instance = this; }

void CaptureAlbum::Start() {
    if (savetext) savetext->SetAlpha(0.0f);
    if (frame) frame->SetActive(false);
    if (engine::Transform* dim = transform()->Find("bg")) {
        bg = engine::Ref<engine::GameObject>(dim->gameObject());
        dim->gameObject()->SetActive(false);
    }
    if (frame) {
        frame->transform()->SetLocalScale(engine::Vector3(0.65f, 0.65f, 0.65f));
        // The resting place is read before the first zoom moves the frame; ZoomPhoto uses it as
        // the target of every later opening.
        frame_oldpos = frame->transform()->localPosition();
    }
    if (savebtn) savebtn->SetActive(false);
}

void CaptureAlbum::OnEnable() {
    // Over the garage's panels, which stay behind it while it shows.
    transform()->SetAsLastSibling();
    // The photos must be read before MakeFrames, since InitFrame takes each picture and the photo
    // count from photoList.
    RefreshPhotoList();
    if (engine::Transform* wall = Wall.get()) {
        const engine::Vector3 p = wall->localPosition();
        // Brings the wall back to its first page: a wall left at -375 returns to 375, while one
        // already at 375 stays. The arrow states set below match that page, with only the right
        // one showing.
        wall->SetLocalPosition(engine::Vector3(std::fabs(p.x), p.y, p.z));
    }
    MakeFrames();
    if (rightArrow) rightArrow->gameObject()->SetActive(true);
    if (leftArrow) leftArrow->gameObject()->SetActive(false);
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->selectPhotoFrame.AddListener(this, &CaptureAlbum::OnSelectPhotoFrame);
        events->unlockPhotoFrame.AddListener(this, &CaptureAlbum::OnUnlockPhotoFrame);
    }
}

void CaptureAlbum::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->selectPhotoFrame.RemoveListener(this, &CaptureAlbum::OnSelectPhotoFrame);
        events->unlockPhotoFrame.RemoveListener(this, &CaptureAlbum::OnUnlockPhotoFrame);
    }
    // Leaving the album frees its photos.
    photoList.clear();
    hexList.clear();
    pickedFiles.clear();
    // The enlarged view shares ownership of its texture, so clearing photoList alone would keep
    // the last opened photo in memory.
    if (photo) photo->SetTexture(nullptr);
    // The frames are destroyed as well as forgotten, because the next OnEnable makes a full new
    // set under the same walls.
    for (engine::Ref<UIPhotoFrame>& made : photoFrames)
        if (made) world().Destroy(made->gameObject());
    photoFrames.clear();
}

// Rebuilds the three parallel lists from the album folder, keeping at most as many files as there
// are unlocked frames. With AlbumUnlockLv at 2 that is kFreeFrames + 2; without game data it is
// kFreeFrames.
void CaptureAlbum::RefreshPhotoList() {
    const std::string folder = Utility::GetAlbumDir();
    platform::FileSystem::MakeDirectory(folder);
    const GameData* data = GameData::Instance();
    pickedFiles = ScreenCapture::ListAlbum(folder);
    const size_t keep = static_cast<size_t>((data ? data->AlbumUnlockLv : 0) + UIPhotoFrame::kFreeFrames);
    if (pickedFiles.size() > keep) pickedFiles.resize(keep);
    photoList.clear();
    hexList.clear();
    for (const ScreenCapture::AlbumFile& file : pickedFiles) {
        auto bytes = platform::FileSystem::ReadAll(std::filesystem::path(folder) / file.name, kMaxPhotoBytes);
        // A file that can't be read still takes a slot, with empty bytes here and a null picture
        // below. Skipping it would shift every later photo against its frame and its export.
        hexList.push_back(bytes.ok ? bytes.value : std::vector<uint8_t>{});
        platform::ImageResult decoded = bytes.ok ? platform::DecodeImage(bytes.value) : platform::ImageResult{{}, "unread"};
        if (!bytes.ok || !decoded.ok()) {
            engine::Debug::LogWarning("CaptureAlbum: " + file.name + " does not read as a picture; its frame stays empty");
            photoList.push_back(nullptr);
            continue;
        }
        photoList.push_back(std::make_shared<const engine::Texture2D>(std::move(decoded.value)));
    }
}

void CaptureAlbum::MakeFrames() {
    photoFrames.clear();
    for (int i = 0; i < UIPhotoFrame::kFrames; ++i) {
        // Frames 0 to 5 go on wall1 and the rest on wall2, three to a row. Frame 10, for example,
        // is slot 4 of wall2: column 1, row 1, so it sits at (0, -150).
        engine::Transform* parent = i < kPicAmountEachPage ? wall1.get() : wall2.get();
        engine::GameObject* made = engine::Instantiate(framePrefab, parent);
        const int slot = i % kPicAmountEachPage;
        if (auto* rect = engine::RectTransform::Of(made->transform()))
            rect->SetAnchoredPosition(Vector2(-230.0f + 230.0f * static_cast<float>(slot % 3), 150.0f - 300.0f * static_cast<float>(slot / 3)));
        photoFrames.emplace_back(made->GetComponent<UIPhotoFrame>());
        InitFrame(i);
    }
}

// Binds one frame to its photo, or to null when the index is past the loaded photos or the file
// did not decode. An index without a frame is ignored, which lets OnUnlockPhotoFrame ask for index
// + 1 even at the last frame.
void CaptureAlbum::InitFrame(int index) {
    if (index < 0 || index >= static_cast<int>(photoFrames.size()) || !photoFrames[static_cast<size_t>(index)]) return;
    const auto picture = index < static_cast<int>(photoList.size()) ? photoList[static_cast<size_t>(index)] : nullptr;
    photoFrames[static_cast<size_t>(index)]->Init(index, static_cast<int>(photoList.size()), picture);
}

void CaptureAlbum::OnSelectPhotoFrame(int index) { OpenPhoto(index); }

void CaptureAlbum::OpenPhoto(int index) {
    // The focus is kept for SaveSingle, which has no index of its own. A slot without a picture
    // stops at the next check, before any zoom starts.
    focusNum = index;
    if (index < 0 || index >= static_cast<int>(photoList.size()) || !photoList[static_cast<size_t>(index)]) return;
    if (photo) photo->SetTexture(photoList[static_cast<size_t>(index)]);
    // The handle is kept so that ClosePhoto can stop a zoom that is still waiting.
    ZoomSteps = StartCoroutine(ZoomPhoto());
}

engine::Routine CaptureAlbum::ZoomPhoto() {
    if (bg) bg->SetActive(true);
    if (engine::GameObject* big = frame.get()) {
        // The start point is the page's world position, while the move below ends at the stored
        // local position, so the photo grows from the centre into its place.
        big->transform()->SetPosition(transform()->position());
        big->transform()->SetLocalScale(engine::Vector3(0.2f, 0.2f, 0.2f));
        big->SetActive(true);
        engine::Tweens::Scale(big->transform(), 0.6f, 0.3f);
        engine::Tweens::LocalMove(big->transform(), frame_oldpos, 0.3f);
    }
    // Waits as long as the two tweens last, so the save button appears only once the photo has
    // settled.
    co_await engine::WaitForSeconds(0.3f);
    if (savebtn) savebtn->SetActive(true);
}

void CaptureAlbum::ClosePhoto() {
    if (frame) frame->SetActive(false);
    if (bg) bg->SetActive(false);
    if (savebtn) savebtn->SetActive(false);
    // Without this, a photo closed within 0.3 seconds would still have its save button switched on
    // by the waiting routine, and the next photo would open with the button already showing.
    StopCoroutine(ZoomSteps);
}

// Unlocking raises the number of files kept, so the lists are read again first. Then only the
// unlocked frame, which may now have a photo, and the one after it are set up anew.
void CaptureAlbum::OnUnlockPhotoFrame(int index) {
    RefreshPhotoList();
    InitFrame(index);
    InitFrame(index + 1);
}

void CaptureAlbum::SaveSingle() {
    ExportPhoto(focusNum);
    StartCoroutine(ShowSaveText());
    FEventSDK::LogEvent("exportOnePhoto");
}

engine::Routine CaptureAlbum::ShowSaveText() {
    engine::CanvasGroup* notice = savetext.get();
    if (!notice) co_return;
    // Ends a fade left from an earlier save, which would otherwise compete with this one over the
    // same alpha.
    engine::Tweens::Kill(notice);
    notice->gameObject()->SetActive(true);
    notice->SetAlpha(0.0f);
    engine::Tweens::Fade(notice, 1.0f, 0.3f);
    // The wait covers the 0.3 second fade-in and leaves the notice fully visible for 0.5 seconds.
    // The reference is checked again after each wait because the notice may be gone by then.
    co_await engine::WaitForSeconds(0.8f);
    if (!savetext) co_return;
    engine::Tweens::Fade(savetext.get(), 0.0f, 0.5f);
    co_await engine::WaitForSeconds(0.5f);
    if (savetext) savetext->gameObject()->SetActive(false);
}

void CaptureAlbum::ExportPhoto(int index) {
    // Empty bytes mark a file that could not be read, so there is nothing to hand over.
    if (index < 0 || index >= static_cast<int>(hexList.size()) || hexList[static_cast<size_t>(index)].empty()) return;
    SDKTool::SaveImage(hexList[static_cast<size_t>(index)]);
}

void CaptureAlbum::OnWatchAd() {
    // The reference serves only the log line below; the unlock itself is written to GameData, so
    // it does not depend on the page still being there.
    engine::Ref<CaptureAlbum> self(this);
    SDKTool::rewardVideo("albumUnlock", [self](bool earned) {
        GameData* data = GameData::Instance();
        if (!earned || !data) return;
        if (!self || !self->gameObject()->activeInHierarchy())
            engine::Debug::Log("CaptureAlbum: the album closed during its ad; the frame is still unlocked");
        data->AlbumUnlockLv += 1;
        data->IsSaveData = true;
        data->SaveData();
        FEventSDK::LogEvent("albumUnlock", "level", data->AlbumUnlockLv);
    });
}

void CaptureAlbum::MoveWall(float x) {
    if (engine::Transform* wall = Wall.get()) engine::Tweens::LocalMoveX(wall, x, moveAnimationTime);
}

void CaptureAlbum::OnLeft() {
    // Left returns the wall to +375, which shows wall1, and OnRight sends it to -375 for wall2.
    // With only two pages, each arrow hides itself and shows the other.
    MoveWall(static_cast<float>(DefaultWallPosition));
    if (leftArrow) leftArrow->gameObject()->SetActive(false);
    if (rightArrow) rightArrow->gameObject()->SetActive(true);
}

void CaptureAlbum::OnRight() {
    MoveWall(-static_cast<float>(DefaultWallPosition));
    if (rightArrow) rightArrow->gameObject()->SetActive(false);
    if (leftArrow) leftArrow->gameObject()->SetActive(true);
}

void CaptureAlbum::OnAlbumReturnToCarport() {
    // Hiding the page runs OnDisable, so the listeners and photos are released before the garage
    // takes over.
    gameObject()->SetActive(false);
    FEventSDK::LogClickEvent("albumReturnTocarport");
    if (CarportUI* garage = CarportUI::Instance()) garage->OnAlbumReturnToCarport();
}

}  // namespace zandrove
