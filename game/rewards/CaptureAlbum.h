#pragma once
// The photo album page as the garage enters it: shown over the garage's showroom, and its return
// hides it, reports "albumReturnTocarport" and gives the garage its own controls back. The photos
// and frames the album shows come with the album's own screens.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace zandrove {

class CaptureAlbum : public engine::Behaviour {
  public:
    // The page's parts under `root` ("ReturnBtn"), with the component on it.
    static CaptureAlbum* BuildInto(engine::GameObject* root);

    void OnAlbumReturnToCarport();
};

}  // namespace zandrove
