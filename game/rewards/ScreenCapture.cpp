/*
 * Photographs the screen after a race, stores the picture in an album folder and presents it in a
 * frame the player can reopen, export or close. TakePhotoOnArrive starts CapturePic2, which reads
 * the pixels into screencap, hands them to LogTexture, runs the timed presentation and then opens
 * the results. The flag isShowPhoto links the routine to the buttons: TakePhoto raises it, the
 * routine then leaves the results closed, and closeFrame opens them instead. BuildPage creates
 * children that the other methods look up by name, so the names must match on both sides.
 */
#include "game/rewards/ScreenCapture.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "engine/ui/Button.h"
#include "game/race/CameraController.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/SDKTool.h"
#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"

namespace zandrove {

namespace {
// As long as the ranking page waits before it opens the rewards.
constexpr float kReopenRewardsDelay = 5.0f;
}  // namespace

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kAlbumBaseSize = 6;

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void UseEndCam() {
    if (CameraController* cam = CameraController::instance.get().get()) cam->UseEndCam();
}

void ResultUIAppear() {
    if (UIManager* hub = UIManager::Instance()) hub->ResultUIAppear();
}

}  // namespace

void ScreenCapture::Awake() {
    Instance = engine::Ref<ScreenCapture>(this);
    cameraSound = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void ScreenCapture::Start() {
    // Has to be read before any tween moves the frame, since CapturePic2 and ShowPhoto both bring
    // the frame back to this position.
    if (frame) frame_old_pos = frame->transform()->localPosition();
    isShowPhoto = false;
    // Woken with the scene so that Instance is set; hidden until a finish.
    if (!capturing_) gameObject()->SetActive(false);
}

// Gives null when the page has no child of that name, so every caller tests the result before
// using it.
engine::GameObject* ScreenCapture::Child(const char* name) const {
    engine::Transform* t = transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

void ScreenCapture::SetCaptionAlpha(float alpha) {
    if (!photo) return;
    engine::Transform* caption = photo->transform()->Find("text");
    if (!caption) return;
    if (auto* group = caption->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void ScreenCapture::SetCaptionTerm(const std::string& term) {
    if (!photo) return;
    engine::Transform* caption = photo->transform()->Find("text");
    if (!caption) return;
    if (auto* localize = caption->gameObject()->GetComponent<engine::Localize>()) localize->SetTerm(term);
}

// ---------------------------------------------------------------- the capture

void ScreenCapture::TakePhotoOnArrive() {
    gameObject()->SetActive(true);
    if (engine::GameObject* bg = Child("bg")) bg->SetActive(false);
    SetShown(saveBtn, false);
    // Raised so that a Start still to come does not switch the page off again under the running
    // routine.
    capturing_ = true;
    StartCoroutine(CapturePic2());
    // Both branches of the routine wait before they touch a child of the page, so hiding the
    // button after the start is not undone at once.
    if (engine::GameObject* button = Child("photoBtn")) button->SetActive(false);
    SetCaptionAlpha(0.0f);
}

// With wf at 0.5 the presentation lasts about 3 seconds after the shot: 0.5 while the flash rises,
// 0.5 while it fades, 1.0 for the frame to shrink to 0.6 and rest, and 1.0 for it to fly off. Each
// wait covers the tweens started before it; a wf below 0.5 would start the shrinking while the
// flash is still fading.
engine::Routine ScreenCapture::CapturePic2() {
    GameManager* session = GameManager::instance.get().get();
    LevelManager* level = LevelManager::instance.get().get();
    // Without a session the rank counts as 1, so a photo is taken. Rank 3 still gets one, rank 4
    // does not.
    const int rank = session ? session->PlayerRank : 1;
    if (rank > 3 || (level && level->isRewardLevel())) {
        co_await engine::WaitForSeconds(wf);
        ResultUIAppear();
        UseEndCam();
        co_return;
    }
    // Lets the new shot be exported, because SavePhoto returns at once while this flag is set.
    saved = false;
    co_await engine::WaitForSeconds(0.01f);

    UIManager* hub = UIManager::Instance();
    if (hub) {
        SetShown(hub->CoinsUI, false);
        SetShown(hub->DiamondUI, false);
        SetShown(hub->DoubleCoinUI, false);
        hub->showSnapDeco();
    }
    if (session) session->hideAIInfo();
    // Hiding objects changes the picture only once a frame has been drawn without them, so the
    // pixels are read at the end of the frame.
    co_await engine::EndOfFrame();

    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    screencap = engine::Texture2D(width, height, engine::TextureFormat::RGB24);
    engine::ScreenCapture::ReadPixels(screencap, engine::Rect(0.0f, 0.0f, static_cast<float>(width),
                                                              static_cast<float>(height)),
                                      0, 0);
    // The hub and the session are looked up afresh after a wait, since either could have been
    // destroyed while the routine was suspended.
    if ((hub = UIManager::Instance())) hub->hideSnapDeco();
    const GameData* data = GameData::Instance();
    if (cameraSound && data && data->SoundSwitch == 1) cameraSound->Play();
    LogTexture(screencap);

    if ((session = GameManager::instance.get().get())) session->showAIInfo();
    SetShown(closebtn, false);
    if (engine::GameObject* bg = Child("bg")) bg->SetActive(true);
    if (engine::GameObject* button = Child("photoBtn")) button->SetActive(true);
    if (frame) {
        // An earlier flight leaves the frame at scale 0 and away from its place, so both are
        // restored before it is shown.
        frame->transform()->SetLocalScale(Vector3::one());
        frame->transform()->SetLocalPosition(frame_old_pos);
        frame->SetActive(true);
    }
    if (photo) photo->SetSprite(engine::Sprite::Make("screencap", width, height));
    if (whitemask) {
        whitemask->SetAlpha(0.0f);
        engine::Tweens::Fade(whitemask.get(), 1.0f, 0.3f);
    }
    co_await engine::WaitForSeconds(wf);
    if (whitemask) engine::Tweens::Fade(whitemask.get(), 0.0f, 0.5f);
    co_await engine::WaitForSeconds(wf);
    if (frame) engine::Tweens::Scale(frame->transform(), 0.6f, 0.5f);
    co_await engine::WaitForSeconds(1.0f);
    if (frame) {
        engine::Tweens::Scale(frame->transform(), 0.0f, 0.8f);
        hub = UIManager::Instance();
        // The flight aims at the button's world position because the frame and the button hang
        // under different parents. Without a result page or button the frame only shrinks where it
        // is.
        engine::Transform* target = hub && hub->ResultUI ? hub->ResultUI->transform()->Find("photoBtn") : nullptr;
        if (target) engine::Tweens::Move(frame->transform(), target->position(), 0.5f);
    }
    if (engine::GameObject* bg = Child("bg")) bg->SetActive(false);
    co_await engine::WaitForSeconds(1.0f);
    // A player who opened the photo meanwhile closes it first; the close button resumes the results.
    if (!isShowPhoto) ResultUIAppear();
    UseEndCam();
}

// ---------------------------------------------------------------- the album

std::string ScreenCapture::PhotoFileName() {
    // The fields run from year to second at a fixed width, so comparing names as text compares
    // times: a name ending in "08-59-59.hex" sorts before one of the same day ending in
    // "09-00-00.hex". The content LogTexture writes under this name is PNG data.
    return engine::Time::clock().Now().ToString("yyyy-MM-dd-HH-mm-ss") + ".hex";
}

std::vector<ScreenCapture::AlbumFile> ScreenCapture::NewestFirst(std::vector<AlbumFile> files) {
    // Photos written within one tick of the file system's clock tie on their time; their names
    // carry the game clock's second, so the later name is the newer photo.
    std::stable_sort(files.begin(), files.end(), [](const AlbumFile& a, const AlbumFile& b) {
        if (a.created != b.created) return a.created > b.created;
        return a.name > b.name;
    });
    return files;
}

std::vector<ScreenCapture::AlbumFile> ScreenCapture::ListAlbum(const std::string& folder) {
    std::vector<AlbumFile> files;
    auto listing = platform::FileSystem::List(folder);
    // A folder that cannot be listed gives the same empty result as an empty folder, which is why
    // TrimAlbum first lists it itself to tell the two apart.
    if (!listing.ok) return files;
    for (const std::string& name : listing.value) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code error;
        // Given an error_code, the check returns false instead of throwing, so a file that
        // vanished after the listing is skipped just like a subfolder.
        if (!std::filesystem::is_regular_file(path, error)) continue;
        const auto created = platform::FileSystem::CreationTime(path);
        if (created.ok) files.push_back({name, created.value});
    }
    return NewestFirst(std::move(files));
}

bool ScreenCapture::TrimAlbum(const std::string& folder, int keep) {
    if (!platform::FileSystem::List(folder).ok) return false;
    const std::vector<AlbumFile> files = ListAlbum(folder);
    bool ok = true;
    // From index keep onward come the oldest files: with keep 6 and 8 files, indexes 6 and 7 are
    // deleted. A negative keep is raised to 0 first, because as a size_t it would become huge and
    // nothing would be deleted. The delete stands to the left of "&& ok" so that one failure does
    // not stop the remaining files from being tried.
    for (size_t i = static_cast<size_t>(std::max(keep, 0)); i < files.size(); ++i)
        ok = platform::FileSystem::Delete(std::filesystem::path(folder) / files[i].name).ok && ok;
    return ok;
}

// Each step runs only while the ones before it succeeded, so a failed encode creates no folder and
// a failed write trims nothing. A failure at any step ends in the warning and the other caption
// term, and the caller carries on with its presentation.
void ScreenCapture::LogTexture(const engine::Texture2D& texture) {
    // Encoded for speed: the capture and every album opening run on the frame.
    platform::PngResult png = platform::EncodePng(texture, platform::PngEncoding::fast);
    const std::string folder = Utility::GetAlbumDir();
    // Without a data folder the album would land wherever the app was started from.
    bool ok = png.ok() && !Utility::GetDeviceInternalFilesDir().empty() &&
              platform::FileSystem::MakeDirectory(folder).ok;
    ok = ok && platform::FileSystem::WriteAtomic(std::filesystem::path(folder) / PhotoFileName(), png.value).ok;
    const GameData* data = GameData::Instance();
    // Trimming after the write makes the new photo count: an AlbumUnlockLv of 2 keeps 2 + 6 = 8
    // files, and a ninth pushes out the oldest.
    ok = ok && TrimAlbum(folder, (data ? data->AlbumUnlockLv : 0) + kAlbumBaseSize);
    if (ok) return;
    engine::Debug::LogWarning("ScreenCapture: the finish photo could not be kept in the album");
    SetCaptionTerm("unsavedSS");
}

// ---------------------------------------------------------------- the photo buttons

void ScreenCapture::TakePhoto() {
    // Otherwise the rewards page would open on its timer while the player is looking at the photo.
    // closeFrame schedules the call again.
    if (UIManager* hub = UIManager::Instance(); hub && hub->IsInvoking("OpenResultRewardsUI"))
        hub->CancelInvoke("OpenResultRewardsUI");
    isShowPhoto = true;
    ShowPhoto();
    if (engine::GameObject* bg = Child("bg")) bg->SetActive(true);
}

void ScreenCapture::ShowPhoto() {
    gameObject()->SetActive(true);
    if (frame) {
        frame->SetActive(true);
        // The routine's last tweens left the frame small and at the result button, so it travels
        // back and grows to the same 0.6 it had before the flight.
        engine::Tweens::LocalMove(frame->transform(), frame_old_pos, 0.8f);
        engine::Tweens::Scale(frame->transform(), 0.6f, 0.5f);
    }
    SetShown(closebtn, true);
    SetShown(saveBtn, true);
}

void ScreenCapture::SavePhoto() {
    if (saved) return;
    SaveTextureToFile(screencap);
    saved = true;
}

// Encodes the texture again with the encoder's default setting instead of reusing the album file
// from LogTexture. The counter in CompeRecord grows only on the branch that hands the image to
// SDKTool.
void ScreenCapture::SaveTextureToFile(const engine::Texture2D& texture) {
    platform::PngResult png = platform::EncodePng(texture);
    if (png.ok() && platform::FileSystem::MakeDirectory(Utility::GetAlbumDir()).ok) {
        SDKTool::SaveImage(png.value);
        if (GameManager* session = GameManager::instance.get().get(); session && session->CompeRecord)
            session->CompeRecord->saveArrivalPhoto += 1;
    } else {
        engine::Debug::LogWarning("ScreenCapture: the photo could not be exported");
        SetCaptionTerm("unsavedSS");
    }
    // The caption is built transparent and is revealed after either outcome; a failure has
    // switched its term just before.
    SetCaptionAlpha(1.0f);
}

void ScreenCapture::closeFrame(int closeType) {
    isShowPhoto = false;
    UIManager* hub = UIManager::Instance();
    // Both states are read before ResultUIAppear can run, so a result page opened by this very
    // call does not also get the delayed rewards call below. A true ranking implies a hub, which
    // is why hub is used there without another test.
    const bool ranking = hub && hub->ResultUI && hub->ResultUI->activeInHierarchy();
    const bool rewards = hub && hub->ResultRewardsUI && hub->ResultRewardsUI->activeInHierarchy();
    if (closeType == 1 && !ranking && !rewards) ResultUIAppear();
    // Opening the photo on the ranking page cancelled the rewards page's call; closing it gives the
    // results their way on again instead of stopping them there.
    if (closeType == 1 && ranking && !rewards && !hub->IsInvoking("OpenResultRewardsUI"))
        hub->Invoke("OpenResultRewardsUI", kReopenRewardsDelay);
    SetShown(frame, false);
    if (engine::GameObject* bg = Child("bg")) bg->SetActive(false);
    gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- the page

ScreenCapture* ScreenCapture::BuildPage(engine::GameObject* hub) {
    engine::GameObject* page = PageBuilder::Stretch(hub, "ScreenCapture")->gameObject();
    // Added before the ScreenCapture component, so the source is already present when Awake looks
    // for it.
    page->AddComponent<engine::AudioSource>();
    auto* capture = page->AddComponent<ScreenCapture>();
    PageBuilder::Blocker(page, "bg", engine::Color(0, 0, 0, 0.6f))->gameObject()->SetActive(false);
    engine::GameObject* frame = PageBuilder::ImageAt(page, "frame", Vector2(0, 60), Vector2(640, 1140))->gameObject();
    capture->frame = frame;
    capture->photo = PageBuilder::ImageAt(frame, "photo", Vector2(0, 0), Vector2(600, 1066));
    engine::Text* caption =
        PageBuilder::Label(capture->photo->gameObject(), "text", "savedSS", Vector2(0, -480), Vector2(560, 60), 30);
    // SetCaptionAlpha works through this CanvasGroup and does nothing without it, so the caption
    // would never respond to it.
    caption->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
    // The click handlers hold this Ref and test it on each click instead of keeping the raw
    // pointer.
    engine::Ref<ScreenCapture> self(capture);
    capture->closebtn = PageBuilder::ButtonAt(frame, "closebtn", Vector2(280, 540), Vector2(80, 80),
                                              [self](engine::GameObject*) {
                                                  if (self) self->closeFrame(1);
                                              })
                            ->gameObject();
    capture->saveBtn = PageBuilder::ButtonAt(frame, "saveBtn", Vector2(0, -600), Vector2(260, 90),
                                             [self](engine::GameObject*) {
                                                 if (self) self->SavePhoto();
                                             })
                           ->gameObject();
    PageBuilder::ButtonAt(page, "photoBtn", Vector2(280, 420), Vector2(120, 120), [self](engine::GameObject*) {
        if (self) self->TakePhoto();
    })->gameObject()->SetActive(false);
    auto* flash = PageBuilder::Blocker(page, "whitemask", engine::Color::white());
    // The flash stays active at alpha 0 for the life of the page, so it must not catch taps meant
    // for the buttons.
    flash->SetRaycastTarget(false);
    capture->whitemask = flash->gameObject()->AddComponent<engine::CanvasGroup>();
    capture->whitemask->SetAlpha(0.0f);
    frame->SetActive(false);
    // Recorded only when the hub object carries a UIManager; the page is built and returned either
    // way.
    if (auto* manager = hub->GetComponent<UIManager>()) manager->screenCapture = page;
    return capture;
}

}  // namespace zandrove
