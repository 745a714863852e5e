#pragma once
// The garage showroom's camera rig. Its animator moves the camera to one of seven views by trigger
// ("Rider", "Bike", "TurboFX", "Item", "TyreFX", "Action", "Album"); each view also places the bike
// and switches the shadows. The album move ends in the animation event PhotoShowUp, which runs the
// kept callback. The rig records where the rider and the bike stood on its first frame.

#include <functional>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}

namespace zandrove {

class CameraChangeMoving : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> CameraAni;
    engine::Vector3 DefaultPos_Rider;
    engine::Vector3 DefaultPos_MotorBike;
    engine::Vector3 DefaultRot_Rider;
    engine::Vector3 DefaultRot_MotorBike;
    engine::Ref<engine::GameObject> Rider;
    engine::Ref<engine::GameObject> MotorBike;
    engine::Ref<engine::GameObject> Shadow_Rider;
    engine::Ref<engine::GameObject> Shadow_Bike;
    engine::Ref<engine::GameObject> shadow_Bike_ChangePosObj;
    std::function<void()> albumCallback;

    // The rig's views as animator states, the album move ending in PhotoShowUp.
    static engine::AnimatorControllerPtr RigAnimator();

    void Start() override;
    void SetBikePosAndRot(const engine::Vector3& Pos, const engine::Vector3& Rot);
    void CameraMoving_Rider();
    void CameraMoving_Bike();
    void CameraMoving_TurboFX();
    void CameraMoving_Item();
    void CameraMoving_TyreFX();
    void CameraMoving_Action();
    void CameraMoving_Album(std::function<void()> callback);
    void PhotoShowUp();

    ZANDROVE_METHODS(CameraChangeMoving, ZMETHOD(CameraChangeMoving, PhotoShowUp))

  private:
    void Trigger(const char* name);
    void BikeHome();
};

}  // namespace zandrove
