/*
 * Copies the camera's enabled state onto both lights in each Update; without a camera component
 * the lights keep their last state.
 */
#include "game/race/MaindirlightOnOrOff.h"

#include "engine/render/Camera.h"

namespace zandrove {

void MaindirlightOnOrOff::SetLights(bool on) {
    if (MainDirLight) MainDirLight->SetActive(on);
    if (AssistLight) AssistLight->SetActive(on);
}

void MaindirlightOnOrOff::Update() {
    const engine::Camera* camera = MainCamera ? MainCamera->GetComponent<engine::Camera>() : nullptr;
    if (camera) SetLights(camera->enabled());
}

void MaindirlightOnOrOff::OtherlightOff() { SetLights(false); }

}  // namespace zandrove
