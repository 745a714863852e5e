#pragma once
// The race camera rig on the main camera: the follow camera and the field of view, with the
// scene's values (the field-of-view range; the race preset and smoothing keep their defaults).

#include "engine/core/GameObject.h"

namespace zandrove {

class CameraController;

namespace RaceCameraRig {

// Adds the camera's components to the main camera object, following `rider`.
CameraController* Attach(engine::GameObject* mainCamera, engine::GameObject* rider);

}  // namespace RaceCameraRig
}  // namespace zandrove
