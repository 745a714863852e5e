/*
 * Moves the garage showroom between its views by firing an animator trigger on the camera rig and
 * then arranging the rider, the bike and their shadows to match. Start records the starting poses,
 * which the action view uses later, so it has to run before that view. The album view differs from
 * the rest: it arranges nothing and keeps a callback that runs when the animation event arrives.
 */
#include "game/garage_shop/garage/CameraChangeMoving.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "game/garage_shop/garage/CarportUI.h"

namespace zandrove {

// The controller is built on the first call and shared by every later caller, so a change made to
// it through one rig would reach the others.
engine::AnimatorControllerPtr CameraChangeMoving::RigAnimator() {
    static const engine::AnimatorControllerPtr c = [] {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->name = "ShowroomCamera";
        controller->states.push_back({.name = "Default", .length = 1.0f, .loop = true});
        for (const char* view : {"Rider", "Bike", "TurboFX", "Item", "TyreFX", "Action", "Album"}) {
            engine::AnimatorStateDef state{.name = std::string("Camera_") + view, .length = 0.6f};
            // The event finds its method by name, so this string must match the PhotoShowUp entry
            // in ZANDROVE_METHODS.
            if (std::string_view(view) == "Album") state.events.push_back({1.0f, "PhotoShowUp", {}});
            controller->states.push_back(state);
            controller->parameters.push_back({.name = view, .type = engine::AnimatorParameterType::Trigger});
            engine::AnimatorTransition t;
            t.to = state.name;
            // The trigger carries the bare view name and the state a prefix: firing "Bike" leads
            // to the state "Camera_Bike".
            t.conditions.push_back({view, engine::AnimatorConditionMode::If, 0.0f});
            controller->transitions.push_back(t);
        }
        return controller;
    }();
    return c;
}

// Poses are read once. A rider or bike assigned after this point leaves the recorded defaults as
// they were.
void CameraChangeMoving::Start() {
    if (engine::GameObject* rider = Rider.get()) {
        DefaultPos_Rider = rider->transform()->position();
        DefaultRot_Rider = rider->transform()->eulerAngles();
    }
    if (engine::GameObject* bike = MotorBike.get()) {
        DefaultPos_MotorBike = bike->transform()->position();
        DefaultRot_MotorBike = bike->transform()->eulerAngles();
    }
    // An animator assigned beforehand is kept; otherwise the one on the rig's own object is used.
    if (!CameraAni) CameraAni = engine::Ref<engine::Animator>(gameObject()->GetComponent<engine::Animator>());
    if (engine::GameObject* shadow = shadow_Bike_ChangePosObj.get()) shadow->SetActive(false);
}

void CameraChangeMoving::SetBikePosAndRot(const engine::Vector3& Pos, const engine::Vector3& Rot) {
    if (engine::GameObject* bike = MotorBike.get()) {
        bike->transform()->SetPosition(Pos);
        bike->transform()->SetEulerAngles(Rot);
    }
}

void CameraChangeMoving::Trigger(const char* name) {
    if (engine::Animator* animator = CameraAni.get()) animator->SetTrigger(name);
}

// Also undoes the shadow that the action view switches on, so the views that call this can follow
// that one directly.
void CameraChangeMoving::BikeHome() {
    // The bike's place under the showroom is the same for every bike model.
    CarportUI::Place(MotorBike.get(), 2.63f, -0.374f, -1.05f, 0, 219, 0);
    if (engine::GameObject* shadow = shadow_Bike_ChangePosObj.get()) shadow->SetActive(false);
}

void CameraChangeMoving::CameraMoving_Rider() {
    Trigger("Rider");
    if (engine::GameObject* rider = Rider.get()) {
        rider->SetActive(true);
        CarportUI::PlayRider(rider, "Shop_waveHands_001");
    }
    BikeHome();
    for (engine::GameObject* shadow : {Shadow_Bike.get(), Shadow_Rider.get()})
        if (shadow) shadow->SetActive(true);
}

void CameraChangeMoving::CameraMoving_Bike() {
    Trigger("Bike");
    if (engine::GameObject* rider = Rider.get()) rider->SetActive(false);
    BikeHome();
    if (engine::GameObject* shadow = Shadow_Rider.get()) shadow->SetActive(false);
    if (engine::GameObject* shadow = Shadow_Bike.get()) shadow->SetActive(true);
}

// Rider, Shadow_Rider and Shadow_Bike stay as the previous view left them; the item and tyre views
// do the same.
void CameraChangeMoving::CameraMoving_TurboFX() {
    Trigger("TurboFX");
    BikeHome();
}

void CameraChangeMoving::CameraMoving_Item() {
    Trigger("Item");
    BikeHome();
}

void CameraChangeMoving::CameraMoving_TyreFX() {
    Trigger("TyreFX");
    BikeHome();
}

void CameraChangeMoving::CameraMoving_Action() {
    Trigger("Action");
    if (engine::GameObject* rider = Rider.get()) rider->SetActive(true);
    // The bike is put where the rider stood at Start, and its usual shadow is exchanged for the
    // one made for that place.
    SetBikePosAndRot(DefaultPos_Rider, DefaultRot_Rider);
    if (engine::GameObject* shadow = shadow_Bike_ChangePosObj.get()) shadow->SetActive(true);
    if (engine::GameObject* shadow = Shadow_Bike.get()) shadow->SetActive(false);
}

void CameraChangeMoving::CameraMoving_Album(std::function<void()> callback) {
    // Stored before the trigger fires, so the event finds the new callback. It stays stored after
    // it has run, until the next album move replaces it.
    albumCallback = std::move(callback);
    Trigger("Album");
}

void CameraChangeMoving::PhotoShowUp() {
    if (albumCallback) albumCallback();
}

}  // namespace zandrove
