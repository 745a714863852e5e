#pragma once
// The finish photo overlay. When the race camera's close orbit after the finish ends, a top-three
// finish of a normal level is photographed: the counters and the AI riders' name tags are hidden for
// the shot, the screen is read back, kept in the album folder (the newest AlbumUnlockLv + 6 files
// stay) and shown under a white flash in a frame that shrinks and flies to the result page's photo
// button. Any other finish goes straight on with the result flow. Either way the camera then
// orbits the rider (the end view).
//
// The overlay lives under the hub for the whole scene; `Instance` is the newest one. Its routine
// and tweens are owned by it and stop with it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace zandrove {

class ScreenCapture : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<ScreenCapture>> Instance;

    // ---------------------------------------------------------------- set in the page template
    engine::Ref<engine::Image> photo;  // its child "text" is the caption
    engine::Ref<engine::GameObject> frame;
    engine::Ref<engine::GameObject> closebtn;
    engine::Ref<engine::GameObject> saveBtn;
    engine::Ref<engine::CanvasGroup> whitemask;

    engine::Ref<engine::AudioSource> cameraSound;
    engine::Vector3 frame_old_pos;
    engine::Texture2D screencap;
    bool saved = false;
    bool isShowPhoto = false;
    // Every half-second wait of the routine.
    float wf = 0.5f;

    void Awake() override;
    void Start() override;

    // The race camera's close orbit has ended.
    void TakePhotoOnArrive();
    engine::Routine CapturePic2();
    // The photo button: opens the photo again.
    void TakePhoto();
    void ShowPhoto();
    // The save button: exports the current photo to the gallery, once per photo.
    void SavePhoto();
    void SaveTextureToFile(const engine::Texture2D& texture);
    // Writes the album file named after the local capture time and trims the folder.
    void LogTexture(const engine::Texture2D& texture);
    // 1 from the close button (the result flow goes on), 0 from the return to the menu.
    void closeFrame(int closeType);

    // The album's file name of a capture at this local time: "yyyy-MM-dd-HH-mm-ss.hex".
    static std::string PhotoFileName();
    // A photo of the album folder and when it was made.
    struct AlbumFile {
        std::string name;
        int64_t created = 0;  // nanoseconds since 1970
    };
    // Newest first; files made at the same instant go by name, the later name first (names carry
    // the game clock's second).
    static std::vector<AlbumFile> NewestFirst(std::vector<AlbumFile> files);
    // The folder's photos, newest first (the trim and the album read them this way).
    static std::vector<AlbumFile> ListAlbum(const std::string& folder);
    // Keeps the newest `keep` files of the folder (by creation time) and deletes the rest.
    static bool TrimAlbum(const std::string& folder, int keep);

    // Builds the overlay under the hub and wakes it; the hub's `screenCapture` is set to it.
    static ScreenCapture* BuildPage(engine::GameObject* hub);

  private:
    engine::GameObject* Child(const char* name) const;
    void SetCaptionAlpha(float alpha);
    void SetCaptionTerm(const std::string& term);
    // A capture was asked for before the overlay's first frame.
    bool capturing_ = false;
};

}  // namespace zandrove
