/*
 * Puts two controllers on one camera object: the first is given the rider and returned, the second
 * gets only its range.
 */
#include "game/race/RaceCameraRig.h"

#include "game/race/CameraController.h"
#include "game/race/FovController.h"

namespace zandrove::RaceCameraRig {

CameraController* Attach(engine::GameObject* mainCamera, engine::GameObject* rider) {
    // Without a camera nothing is added, and callers must expect null.
    if (!mainCamera) return nullptr;
    auto* cam = mainCamera->AddComponent<CameraController>();
    cam->player = rider;
    auto* fov = mainCamera->AddComponent<FovController>();
    fov->Fov_MinParam = 60.0f;
    fov->Fov_MaxParam = 105.0f;
    return cam;
}

}  // namespace zandrove::RaceCameraRig
