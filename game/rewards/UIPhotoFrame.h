#pragma once
// One frame of the photo album: the photo it shows, a lock mark, or the buy button of the next
// frame for sale. Frames 0 .. AlbumUnlockLv + 5 are unlocked; frame AlbumUnlockLv + 6 is for sale
// at the `basics` price "相册解锁价格" + n (n = AlbumUnlockLv + 1, 199 when missing).

#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Text;
struct Texture2D;
}  // namespace engine

namespace zandrove {

class UIPhotoFrame : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "PhotoFrame";
    static constexpr int kFrames = 12;
    static constexpr int kFreeFrames = 6;

    engine::Ref<engine::RawImage> photo;
    engine::Ref<engine::Button> unlock;
    engine::Ref<engine::Text> unlockPrice;
    engine::Ref<engine::Image> lockedIcon;
    int index = 0;
    int price = 0;

    // "photo" (a tap opens it), "locked", "unlock" with its "Price".
    static engine::Template Template();
    // The diamonds the n-th bought frame costs.
    static int PriceOf(int n);

    // `photos`: how many photos the album shows; `picture`: this frame's, when it has one.
    void Init(int idx, int photos, const std::shared_ptr<const engine::Texture2D>& picture);
    bool IsLocked() const;
    bool IsNextUnlockLevel() const;
    void OnUnlock();
    void OnSelect();
};

}  // namespace zandrove
