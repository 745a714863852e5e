/*
 * Builds the player's look from the ids worn in GameData: bike, turbo effects, rider, weapons and
 * tyre mark. ChangeAvatar runs the whole path: it clears the old parts, makes the new ones under
 * the holder objects and stores references to them in the PlayerController. The weapons hang on
 * the rider's bones, so they are made only when a rider was. Without a controller the bike, rider
 * and mark still appear, but turbos and weapons are left out. A missing template costs only the
 * parts that depend on it.
 */
#include "game/race/PlayerAvatar.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameData.h"
#include "game/race/PlayerController.h"

namespace zandrove {

namespace {

constexpr int kModelLayer = 13;
constexpr int kLowestTurboId = 300;

// Made at zero position with no rotation under the holder.
engine::GameObject* MakeUnder(const engine::TemplatePtr& source, engine::GameObject* holder) {
    if (!source || !holder) return nullptr;
    return engine::Instantiate(source, engine::Vector3::zero(), engine::Quaternion::identity(),
                               holder->transform());
}

// Replaces the template's own rotation and scale as well as its position. `part` must not be null.
void Place(engine::GameObject* part, const engine::Vector3& localPosition) {
    engine::Transform* t = part->transform();
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(localPosition);
}

void DestroyAndClear(engine::World& world, engine::Ref<engine::GameObject>& part) {
    // The test matters for the weapons: they hang from the rider's bones, so they may already be
    // gone with the rider when ClearModel gets to them.
    if (part) world.DestroyImmediate(part.get());
    part = nullptr;
}

}  // namespace

void PlayerAvatar::Awake() {
    engine::TakeNewestInstance(instance, this);
    // Keeps the object through scene changes, so the avatar outlives the scene it was made in.
    world().DontDestroyOnLoad(gameObject());
}

void PlayerAvatar::Start() { ChangeAvatar(); }

// A controller set on this object goes before the global one. The result may be null, which the
// build steps check for themselves.
PlayerController* PlayerAvatar::Controller() const {
    if (controller) return controller.get();
    return PlayerController::instance.get().get();
}

void PlayerAvatar::ChangeAvatar() {
    PlayerController* player = Controller();
    // Everything old goes at once, so the holders are empty before the new parts are made.
    ClearModel(player);
    BuildBike(player);
    if (engine::GameObject* rider = BuildRider(player)) BuildWeapons(player, rider);
    BuildTyreMark(player);
}

void PlayerAvatar::ClearModel(PlayerController* player) {
    for (engine::GameObject* holder : {target.get(), tyreObject.get()}) {
        if (!holder) continue;
        // Walks a copy of the child list, because destroying a child changes the holder's own
        // list.
        std::vector<engine::Transform*> children = holder->transform()->children();
        for (engine::Transform* child : children) world().DestroyImmediate(child->gameObject());
    }
    if (!player) return;
    DestroyAndClear(world(), player->rWp);
    DestroyAndClear(world(), player->lWp);
    DestroyAndClear(world(), player->bWp);
    player->isHasWeapon = false;
    // The turbo effects hang under FXGameObj, which the loop above does not empty, so they have to
    // be destroyed one by one.
    DestroyAndClear(world(), player->red_burner);
    DestroyAndClear(world(), player->blue_burner);
    DestroyAndClear(world(), player->turbo_forever);
}

void PlayerAvatar::BuildBike(PlayerController* player) {
    GameData* data = GameData::Instance();
    if (!data) return;
    engine::GameObject* bike = MakeUnder(data->GetBikeRiderModelById(data->CurrentUseBikeId), target.get());
    if (!bike) return;
    // Reaches the bike's direct children only; deeper objects keep the layer of their template.
    for (engine::Transform* child : bike->transform()->children()) child->gameObject()->SetLayer(kModelLayer);
    Place(bike, engine::Vector3(0.0f, -0.04298944f, -0.000953041f));
    if (!player) return;
    if (auto* animator = bike->GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Play("Tilting");
        player->motorAnimator = animator;
    }
    // Asked for after the new bike is in place, because the point belongs to the bike and the
    // effects below are set on it.
    const engine::Vector3 smokePoint = player->BindGas();

    // Raises a lower id to the first turbo: 0 becomes 300, while 305 stays.
    const int turboId = std::max(data->CurrentUseTurboId, kLowestTurboId);
    struct Turbo {
        engine::TemplatePtr source;
        // A reference into the player, so the assignment in the loop below fills the player's own
        // field.
        engine::Ref<engine::GameObject>& field;
    };
    Turbo turbos[] = {{data->GetTurboModelById(turboId), player->blue_burner},
                      {data->GetTurboModelNormalById(turboId), player->red_burner},
                      {data->GetTurboModelForeverById(turboId), player->turbo_forever}};
    for (Turbo& turbo : turbos) {
        engine::GameObject* effect = MakeUnder(turbo.source, FXGameObj.get());
        if (!effect) continue;
        // The template's own scale and angles stay; only the place is the bike's smoke point.
        effect->transform()->SetPosition(smokePoint);
        // Made switched off, so changing the avatar does not fire a turbo.
        effect->SetActive(false);
        turbo.field = effect;
    }
}

engine::GameObject* PlayerAvatar::BuildRider(PlayerController* player) {
    GameData* data = GameData::Instance();
    if (!data) return nullptr;
    engine::GameObject* rider = MakeUnder(data->GetBikeRiderModelById(data->CurrentUseRiderId), target.get());
    if (!rider) return nullptr;
    // GetChild(0) needs at least one child. The layer goes to the children of that first child,
    // one level deeper than on the bike.
    if (rider->transform()->childCount() > 0) {
        for (engine::Transform* child : rider->transform()->GetChild(0)->children())
            child->gameObject()->SetLayer(kModelLayer);
    }
    Place(rider, engine::Vector3::zero());
    if (player) {
        if (auto* animator = rider->GetComponentInChildren<engine::Animator>(true)) {
            player->playerAttackAnimator = animator;
            animator->SetBool("is_stand", true);
            animator->Play("LayStand_ani");
        }
    }
    return rider;
}

void PlayerAvatar::BuildWeapons(PlayerController* player, engine::GameObject* rider) {
    // The weapon is found by the rider's id, so changing the rider changes the weapon. The one
    // template is copied three times, for the left hand, the back and the right hand.
    GameData* data = GameData::Instance();
    engine::TemplatePtr weapon = data ? data->GetWeaponById(data->CurrentUseRiderId) : nullptr;
    if (!weapon || !player) return;
    const ItemEntity* row = data->GetItemById(data->CurrentUseRiderId);
    engine::GameObject* left = MakeUnder(weapon, rider);
    engine::GameObject* back = MakeUnder(weapon, rider);
    engine::GameObject* right = MakeUnder(weapon, rider);
    if (back) back->SetActive(!(row && row->itemModel1 == "drumstick_mesh"));
    player->isHasWeapon = true;

    struct Mount {
        std::string_view tag;
        engine::GameObject* copy;
        engine::Vector3 position;
        engine::Vector3 angles;
        bool active;
        engine::Ref<engine::GameObject>& field;
    };
    // Only the copy on the back starts visible; the two in the hands wait inactive on their bones.
    Mount mounts[] = {
        {"Weapon_Left", left, engine::Vector3::zero(), engine::Vector3(221.0f, 86.3f, -89.6f), false,
         player->lWp},
        {"Weapon_Back", back, engine::Vector3(-0.231f, -0.179f, 0.258f),
         engine::Vector3(-12.9f, 226.655f, 80.149f), true, player->bWp},
        {"Weapon_Right", right, engine::Vector3::zero(), engine::Vector3(-41.0f, -86.3f, -90.4f), false,
         player->rWp},
    };
    // Inactive bones are searched too. A copy whose tag is not found stays directly under the
    // rider, and its field stays null after ClearModel; if several bones carry one tag, the last
    // one gets the copy.
    for (engine::Transform* bone : rider->GetComponentsInChildren<engine::Transform>(true)) {
        for (Mount& mount : mounts) {
            if (!mount.copy || !bone->CompareTag(mount.tag)) continue;
            engine::Transform* t = mount.copy->transform();
            // Moved to the bone before the local values are set, because those are measured from
            // the bone.
            t->SetParent(bone, false);
            t->SetLocalPosition(mount.position);
            t->SetLocalEulerAngles(mount.angles);
            t->SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
            mount.copy->SetActive(mount.active);
            mount.field = mount.copy;
        }
    }
}

void PlayerAvatar::BuildTyreMark(PlayerController* player) {
    GameData* data = GameData::Instance();
    if (!data) return;
    // The default trail, unless a mark is worn (whose template may be missing: then no trail).
    engine::TemplatePtr source = data->CurrentUseMarkId > 0
                                     ? data->GetTyreModelById(data->CurrentUseMarkId)
                                     : engine::Resources::Load<engine::Template>("Tyres/TyreLine_Default");
    engine::GameObject* mark = MakeUnder(source, tyreObject.get());
    if (!mark) return;
    Place(mark, engine::Vector3(0.0f, -0.6377f, 0.0f));
    if (!player) return;
    // A mark may bring a trail, particles or both; each is handed over only if found.
    if (auto* renderer = mark->GetComponent<engine::TrailRenderer>()) player->trail = renderer;
    if (auto* particles = mark->GetComponentInChildren<engine::ParticleSystem>(true))
        player->trailParticle = particles;
}

}  // namespace zandrove
