#pragma once
// The photo album page, shown by the garage over its showroom: the newest finish photos on two walls
// of six frames (frames past AlbumUnlockLv + 5 are locked, the next one is for sale), a photo opened
// enlarged (it zooms out of the page's centre to its place, then offers its save button), the saved
// notice after an export, and wall flips by the arrows and by drags. Its return hides it, reports
// "albumReturnTocarport" and gives the garage its own controls back. The zoom and the notice are
// the page's own routines and stop when it is hidden.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"
#include "game/rewards/ScreenCapture.h"

namespace engine {
class Button;
class CanvasGroup;
class RawImage;
class Transform;
}  // namespace engine

namespace zandrove {

class UIPhotoFrame;

class CaptureAlbum : public engine::Behaviour {
  public:
    static constexpr int kPicAmountEachPage = 6;
    static inline engine::WorldStatic<engine::Ref<CaptureAlbum>> Instance;

    float moveAnimationTime = 0.5f;
    int DefaultWallPosition = 375;
    engine::Ref<engine::Transform> Wall;
    engine::Ref<engine::Transform> wall1;
    engine::Ref<engine::Transform> wall2;
    engine::Template framePrefab;
    std::vector<engine::Ref<UIPhotoFrame>> photoFrames;
    engine::Ref<engine::Button> leftArrow;
    engine::Ref<engine::Button> rightArrow;
    std::vector<ScreenCapture::AlbumFile> pickedFiles;
    // The decoded photos in the order of `pickedFiles`; a file that does not decode holds none.
    std::vector<std::shared_ptr<const engine::Texture2D>> photoList;
    // The files' bytes as stored, in the same order (the export hands them over as they are).
    std::vector<std::vector<uint8_t>> hexList;
    engine::Ref<engine::GameObject> savebtn;
    engine::Ref<engine::CanvasGroup> savetext;
    engine::Ref<engine::RawImage> photo;
    engine::Ref<engine::GameObject> frame;
    engine::Ref<engine::GameObject> bg;
    engine::Vector3 frame_oldpos;
    int focusNum = -1;
    engine::Coroutine ZoomSteps;

    // The page's parts under `root` ("ReturnBtn", the walls, arrows and the enlarged photo), with
    // the component on it.
    static CaptureAlbum* BuildInto(engine::GameObject* root);

    void Awake() override;
    // The first showing's first frame: the enlarged photo, its background, its save button and the
    // notice start hidden, and the photo's resting place is kept.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshPhotoList();
    void OnSelectPhotoFrame(int index);
    void OpenPhoto(int index);
    void ClosePhoto();
    void OnUnlockPhotoFrame(int index);
    void SaveSingle();
    void ExportPhoto(int index);
    // A frame more for a rewarded ad ("albumUnlock"); granted once even when the album has gone.
    void OnWatchAd();
    void OnLeft();
    void OnRight();
    void OnAlbumReturnToCarport();
    engine::Routine ZoomPhoto();
    engine::Routine ShowSaveText();

  private:
    void MakeFrames();
    void InitFrame(int index);
    void MoveWall(float x);
};

}  // namespace zandrove
