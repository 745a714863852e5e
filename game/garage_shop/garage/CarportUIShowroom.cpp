// The garage's showroom: where the rider, its weapon and the turbo stand, the rider's poses, and the
// entry into the photo album and back.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameData.h"
#include "game/garage_shop/garage/CameraChangeMoving.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/rewards/CaptureAlbum.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

using engine::GameObject;

namespace {

// Depth-first search in child order: a child is tested before its own subtree, and the first match
// ends the walk. The root's own tag isn't looked at, and the root must not be null.
engine::Transform* FirstTagged(engine::Transform* root, std::string_view tag) {
    for (engine::Transform* child : root->children()) {
        if (child->gameObject()->tag() == tag) return child;
        if (engine::Transform* found = FirstTagged(child, tag)) return found;
    }
    return nullptr;
}

// Passes a null rider through as a null animator, which is why PlayRider and TriggerRider need no
// test of their own.
engine::Animator* RiderAnimator(GameObject* rider) {
    return rider ? rider->GetComponentInChildren<engine::Animator>() : nullptr;
}

}  // namespace

// The position and angles are local, so what they mean depends on the parent the model has at that
// moment. Any reparenting has to come first, as in SetTurboTransform.
void CarportUI::Place(GameObject* model, float x, float y, float z, float ex, float ey, float ez) {
    if (!model) return;
    model->transform()->SetLocalPosition(engine::Vector3(x, y, z));
    model->transform()->SetLocalEulerAngles(engine::Vector3(ex, ey, ez));
}

void CarportUI::PlayRider(GameObject* rider, std::string_view state) {
    if (engine::Animator* animator = RiderAnimator(rider)) animator->Play(state);
}

void CarportUI::TriggerRider(GameObject* rider, std::string_view trigger) {
    if (engine::Animator* animator = RiderAnimator(rider)) animator->SetTrigger(trigger);
}

// Also decides what the rider holds. The weapon is looked up by selectitemRiderId, so SelectModel
// stores the new id before it calls this.
void CarportUI::SetRiderTransform() {
    if (GameObject* bike = currenBikeModle.get()) Place(bike, 2.63f, -0.374f, -1.05f, 0, 219, 0);
    GameObject* rider = currenRiderModle.get();
    if (!rider) return;
    Place(rider, 3.117f, -0.401f, -1.503f, 0, 178, 0);
    GameData* data = GameData::Instance();
    engine::TemplatePtr weapon = data ? data->GetWeaponById(selectitemRiderId) : nullptr;
    // A rider without a weapon only hides the last one made; oldSelectId stays. Going from armed
    // rider 7 to an unarmed one and back to 7 therefore finds the ids equal and shows the same
    // object again.
    if (!weapon) {
        GarageUi::Show(allWeapon.get(), false);
        PlayRider(rider, "Shop_waveHands_001");
        return;
    }
    // Rebuilt only when no weapon exists or it was made for another rider. The old one is
    // destroyed before its reference is replaced, or it would stay in the scene with nothing here
    // pointing to it.
    if (!allWeapon || oldSelectId != selectitemRiderId) {
        if (GameObject* old = allWeapon.get()) world().DestroyImmediate(old);
        GameObject* made = engine::Instantiate(weapon, rider->transform());
        // Without a "Weapon_Right" child the weapon stays directly under the rider. The local
        // position, angles and scale are set after this, so they apply relative to the hand.
        if (engine::Transform* hand = FirstTagged(rider->transform(), "Weapon_Right")) made->transform()->SetParent(hand, false);
        made->transform()->SetLocalPosition(engine::Vector3(-0.0335f, 0.0291f, 0.0022f));
        made->transform()->SetLocalEulerAngles(engine::Vector3(-41.0f, -86.3f, -90.4f));
        made->transform()->SetLocalScale(engine::Vector3(2, 2, 2));
        made->SetActive(true);
        allWeapon = engine::Ref<GameObject>(made);
        oldSelectId = selectitemRiderId;
    } else {
        allWeapon->SetActive(true);
    }
    PlayRider(rider, "Shop_IdleTakeWeapons_001");
}

void CarportUI::SetTurboTransform() {
    GameObject* bike = currenBikeModle.get();
    GameObject* turbo = currenTurboModle.get();
    if (!bike || !turbo) return;
    engine::Transform* gas = bike->transform()->Find("RoundGas");
    // Hangs the turbo on the bike's "RoundGas" part, or on the bike itself if it has none. This
    // must run again after a change of turbo, because each model has its own parent.
    turbo->transform()->SetParent(gas ? gas : bike->transform(), false);
    Place(turbo, 0, 0, 0, 0, 180, 0);
    turbo->SetActive(true);
}

void CarportUI::SetActionTransform() {
    if (GameObject* rider = currenRiderModle.get()) Place(rider, 0.16f, -0.177f, 0.65f, -1.5f, 143, 0);
}

void CarportUI::OnCarportToAlbum() {
    FEventSDK::LogClickEvent("carportAlbum");
    engine::Ref<CarportUI> self(this);
    if (CameraChangeMoving* rig = cameraRig.get())
        rig->CameraMoving_Album([self] {
            if (CarportUI* page = self.get()) page->ShowAlbum();
        });
    HideOtherUIItemInCarport();
}

void CarportUI::ShowAlbum() {
    if (CaptureAlbum* page = album.get()) page->gameObject()->SetActive(true);
}

void CarportUI::HideOtherUIItemInCarport() {
    GarageUi::Show(albumBtn.get(), false);
    for (const char* part : {"ShopReturnBtn", "TitlePanel", "BottomPanel"}) GarageUi::Show(transform(), part, false);
    GarageUi::Show(Btns ? Btns->gameObject() : nullptr, false);
    GarageUi::Show(PropDesc.get(), false);
}

void CarportUI::ShowOtherUIItemInCarport() {
    GarageUi::Show(albumBtn.get(), true);
    for (const char* part : {"ShopReturnBtn", "TitlePanel", "BottomPanel"}) GarageUi::Show(transform(), part, true);
    // On the prop tab the button group stays hidden and the description shows instead, the same
    // split OnSelectBtnState makes. The camera goes back to the view of the tab that was open
    // before the album.
    const bool props = Panel(5) && Panel(5)->activeSelf();
    GarageUi::Show(Btns ? Btns->gameObject() : nullptr, !props);
    MoveCameraTo(currSelectType);
    if (props) GarageUi::Show(PropDesc.get(), true);
}

void CarportUI::OnAlbumReturnToCarport() { ShowOtherUIItemInCarport(); }

}  // namespace zandrove
