/*
 * Builds the templates, animator controllers and sound clips that riders are made of, and
 * registers the templates in a world's ResourceRegistry. Register goes through the item rows
 * twice: the first pass gathers the action models, from which one body controller is made, and the
 * second adds the templates under paths formed from the row's model names. Each template carries a
 * function that fills a root object with children and components. The bike, rider-and-bike, AI and
 * shield controllers are built on first use and then shared, so changing one at run time reaches
 * all its users.
 */
#include "game/race/RiderContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AudioClip.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/assets/ResourceRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/tables/TableLoader.h"
#include "game/race/BikerBase.h"

namespace zandrove::RiderContent {

namespace {

using engine::AnimatorController;
using engine::AnimatorControllerPtr;
using engine::AnimatorParameterDef;
using engine::AnimatorParameterType;
using engine::AnimatorStateDef;
using engine::GameObject;

// Events start out empty; a caller that needs one adds it to the returned state, as the drop-down
// does.
AnimatorStateDef State(std::string name, float length, bool loop = false) {
    AnimatorStateDef s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    return s;
}

// Covers controllers made of states and parameters alone; RiderAnimator fills its own because it
// also adds transitions.
AnimatorControllerPtr Controller(std::string name, std::vector<AnimatorStateDef> states,
                                 std::vector<AnimatorParameterDef> parameters = {}) {
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    c->states = std::move(states);
    c->parameters = std::move(parameters);
    return c;
}

AnimatorParameterDef Param(std::string name, AnimatorParameterType type) {
    AnimatorParameterDef p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

// The bike: its tilt, back-off, stand-still and hide poses, and the gas-smoke point.
AnimatorControllerPtr BikeAnimator() {
    static const AnimatorControllerPtr c = Controller(
        "Motor", {State("Tilting", 1.0f, true), State("MotorBack", 0.5f), State("MotorTilt", 0.5f),
                  State("motor_hide", 0.2f)});
    return c;
}

// The rider's body: standing beside the bike, riding, the attacks, the death and every victory
// action of the table (set as a trigger named by the action's model).
AnimatorControllerPtr RiderAnimator(const std::vector<std::string>& actions) {
    std::vector<AnimatorStateDef> states = {
        State("Idle_ani", 1.0f, true),          State("LayStand_ani", 1.0f, true),
        State("RightPunch_ani_001", 0.5f),      State("RightKick_ani_001", 0.5f),
        State("LeftPunch_ani_001", 0.5f),       State("LeftKick_ani_001", 0.5f),
        State("Right_WeaponAttack_001", 0.6f),  State("Left_WeaponAttack_001", 0.6f),
        State("DeathFlyAway_ani", 1.2f),
        // The garage showroom's poses.
        State("Shop_idle_001", 2.0f, true),     State("Shop_waveHands_001", 2.0f, true),
        State("Shop_IdleTakeWeapons_001", 2.0f, true), State("Drive_001", 1.0f, true),
    };
    std::vector<AnimatorParameterDef> params = {Param("is_stand", AnimatorParameterType::Bool)};
    auto c = std::make_shared<AnimatorController>();
    c->name = "Rider";
    // The action name serves as state, trigger and transition condition at once, so the three must
    // stay equal. An action model "Dance" gives a looping state "Dance", a trigger "Dance" and a
    // transition that enters the state when the trigger is set.
    for (const std::string& action : actions) {
        states.push_back(State(action, 2.0f, true));
        params.push_back(Param(action, AnimatorParameterType::Trigger));
        engine::AnimatorTransition t;
        t.to = action;
        t.conditions.push_back({action, engine::AnimatorConditionMode::If, 0.0f});
        // Setting the trigger again while its own state is playing does not restart the action.
        t.canTransitionToSelf = false;
        c->transitions.push_back(t);
    }
    c->states = std::move(states);
    c->parameters = std::move(params);
    return c;
}

engine::Template BikeTemplate(const std::string& model) {
    return engine::Template(model, [](GameObject* root) {
        engine::Child(root, "Body");
        engine::Child(root, "Body/Tyres");
        engine::Child(root, "RoundGas");
        root->AddComponent<engine::Animator>()->SetController(BikeAnimator());
    });
}

// A rider: the model (its first child, whose parts take the model layer), the bone "Bip001" with
// the three weapon mounts, and the head part that holds the leader's hidden crown.
engine::Template RiderTemplate(const std::string& model, AnimatorControllerPtr body, bool withAnimator) {
    // The controller is captured by value, so the shared pointer keeps it alive for as long as the
    // template exists, after Register has returned.
    return engine::Template(model, [body, withAnimator](GameObject* root) {
        engine::Child(root, "Model/Mesh");
        engine::Child(root, "Model/Bip001")->SetTag("Untagged");
        engine::Child(root, "Model/Bip001/L_Hand")->SetTag("Weapon_Left");
        engine::Child(root, "Model/Bip001/R_Hand")->SetTag("Weapon_Right");
        engine::Child(root, "Model/Bip001/Spine")->SetTag("Weapon_Back");
        GameObject* head = engine::Child(root, "Model/Bip001/Head/DeathDetector");
        engine::Child(head, "Crown_mesh_001")->SetActive(false);
        // The "_Static" copy passes false here: it has the same parts and weapon mounts but no
        // animator.
        if (withAnimator) engine::Child(root, "Model")->AddComponent<engine::Animator>()->SetController(body);
    });
}

engine::Template EffectTemplate(const std::string& name) {
    return engine::Template(name, [](GameObject* root) { root->AddComponent<engine::ParticleSystem>(); });
}

engine::Template TyreTemplate(const std::string& name) {
    return engine::Template(name, [](GameObject* root) {
        root->AddComponent<engine::TrailRenderer>();
        engine::Add<engine::ParticleSystem>(root, "Particles");
    });
}

void AddTemplate(engine::ResourceRegistry& registry, const std::string& path, engine::Template t) {
    registry.Add<engine::Template>(path, std::move(t));
}

}  // namespace

AnimatorControllerPtr RiderAndBikeAnimator() {
    static const AnimatorControllerPtr c = [] {
        AnimatorStateDef drop = State("PlayerAndBike_DropDown", 1.5f);
        // The drop ends in the explosion of the dying rider.
        drop.events.push_back({1.0f, "OnDropOver", {}});
        return Controller("PlayerAndBike", {State("motor_alive", 1.0f, true), State("Dash_001", 0.8f),
                                            State("Dash_recover", 0.5f), drop});
    }();
    return c;
}

// The first four states repeat those of RiderAndBikeAnimator by hand, so a change there has to be
// made here as well. RobotController plays "Dash_recover", the drop-down and the two "Flop" states
// by these exact names.
AnimatorControllerPtr AIRiderAnimator() {
    static const AnimatorControllerPtr c = [] {
        AnimatorStateDef drop = State("PlayerAndBike_DropDown", 1.5f);
        // RobotController holds back the explosion of a cover death until DropOver is raised; this
        // event marks that moment in the drop.
        drop.events.push_back({1.0f, "OnDropOver", {}});
        return Controller("AIRider", {State("motor_alive", 1.0f, true), State("Dash_001", 0.8f),
                                      State("Dash_recover", 0.5f), drop, State("Flop_left_001", 0.6f),
                                      State("Flop_right_001", 0.6f)});
    }();
    return c;
}

AnimatorControllerPtr ShieldAnimator() {
    static const AnimatorControllerPtr c =
        Controller("Barrier", {State("Normal", 1.0f, true), State("NearClose", 0.5f, true)});
    return c;
}

// Clip accepts these names too, so a name added here is also found there, with length 1.
const std::vector<std::string>& KillClips() {
    static const std::vector<std::string> names = {"Kill_01", "Kill_02", "Kill_03", "Kill_04",
                                                   "Kill_05", "Kill_06", "Kill_07", "Kill_08"};
    return names;
}

// Tries the fixed table first and then the kill names, by exact match: "Punch" gives a clip of
// length 0.4, "Kill_03" one of length 1 and "Kill_09" null. Each match calls Create again instead
// of reusing an earlier clip.
engine::AudioClipPtr Clip(std::string_view name) {
    struct Entry {
        std::string_view name;
        float length;
    };
    static const Entry clips[] = {{"Engine_Loop", 2.0f}, {"Dash", 1.2f},  {"Perfect", 1.0f}, {"Buff", 0.8f},
                                  {"Explode", 1.5f},     {"Punch", 0.4f}, {"Box", 0.5f},     {"Cheer", 2.5f},
                                  {"Flip", 0.4f},        {"Music", 90.0f}};
    for (const Entry& e : clips)
        if (e.name == name) return engine::AudioClip::Create(std::string(name), e.length);
    for (const std::string& kill : KillClips())
        if (kill == name) return engine::AudioClip::Create(kill, 1.0f);
    return nullptr;
}

void Register(engine::World& world, const item* rows) {
    // Declared outside the block below because rows may point at it until the end of the function.
    item packaged;
    if (!rows) {
        packaged = TableLoader().LoadPackaged<item>();
        rows = &packaged;
    }
    engine::ResourceRegistry& registry = world.Get<engine::ResourceRegistry>();
    // The full action list must be ready before the first rider template, as all riders share one
    // body controller. Action rows can therefore stand anywhere in the table.
    std::vector<std::string> actions;
    for (const ItemEntity& row : rows->Entities)
        if (row.itemType == "action" && !row.itemModel.empty()) actions.push_back(row.itemModel);
    const AnimatorControllerPtr body = RiderAnimator(actions);

    // One branch for each item type. An "action" row matches none of them, having been used above,
    // and an unknown type adds nothing. Empty model names are skipped, so no path ends at a bare
    // folder.
    for (const ItemEntity& row : rows->Entities) {
        if (row.itemType == "bike") {
            if (!row.itemModel.empty()) AddTemplate(registry, "PlayerChoose/" + row.itemModel, BikeTemplate(row.itemModel));
            if (!row.itemFX.empty())
                AddTemplate(registry, "PlayerChoose/GasSmokes/" + row.itemFX, EffectTemplate(row.itemFX));
        } else if (row.itemType == "rider") {
            // A rider row without a model registers nothing, not even its weapon.
            if (row.itemModel.empty()) continue;
            AddTemplate(registry, "PlayerChoose/" + row.itemModel, RiderTemplate(row.itemModel, body, true));
            AddTemplate(registry, "PlayerChoose/" + row.itemModel + "_Static",
                        RiderTemplate(row.itemModel + "_Static", body, false));
            // The weapon's builder is empty: the template gives a named object without children or
            // components.
            if (!row.itemModel1.empty())
                AddTemplate(registry, "All_Weapons/" + row.itemModel1,
                            engine::Template(row.itemModel1, [](GameObject*) {}));
        } else if (row.itemType == "turbo") {
            // Each flame is checked on its own, so a row with only itemModel filled adds one
            // template.
            for (const std::string* model : {&row.itemModel, &row.itemModel1, &row.itemModel2})
                if (!model->empty()) AddTemplate(registry, "Turbo/" + *model, EffectTemplate(*model));
        } else if (row.itemType == "mark") {
            // Mark rows are read from itemModel1, not itemModel.
            if (!row.itemModel1.empty()) AddTemplate(registry, "Tyres/" + row.itemModel1, TyreTemplate(row.itemModel1));
        }
    }
    // Added whatever the table holds, so the default path exists even without a mark row.
    AddTemplate(registry, "Tyres/TyreLine_Default", TyreTemplate("TyreLine_Default"));
}

}  // namespace zandrove::RiderContent
