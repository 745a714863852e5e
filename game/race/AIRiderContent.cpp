/*
 * Builds the object tree of an AI rider and registers it, with the numbered country flags, in the
 * world's resource registry. Register passes Build along as the template's builder, and Build
 * fills the bare root it is given. The body, colliders and bike children are made first, then the
 * AI and RobotController components, whose fields are pointed at those children. The helpers work
 * on the same root and agree with each other through the child paths alone.
 */
#include "game/race/AIRiderContent.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/assets/ResourceRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Localize.h"
#include "game/race/AI.h"
#include "game/race/BikerBase.h"
#include "game/race/RiderContent.h"
#include "game/race/RobotController.h"

namespace zandrove::AIRiderContent {

namespace {

using engine::GameObject;
using engine::Vector3;

// The first segment is the same child that BikeColliders tags and gives its boxes, so the two
// spellings must stay in step. The model, tyres, trail and dash and buff effects hang below this
// path; death and deathLow sit on the root.
constexpr std::string_view kBike = "CharacterCollider/player_motorbike 1";

GameObject* Hidden(GameObject* root, const std::string& path, bool particles) {
    GameObject* go = engine::Child(root, path);
    if (particles) go->AddComponent<engine::ParticleSystem>();
    go->SetActive(false);
    return go;
}

GameObject* Label(GameObject* panel, std::string_view name, std::string_view font) {
    GameObject* go = engine::Child(panel, name);
    auto* text = go->AddComponent<engine::TextMesh>();
    text->SetFontName(std::string(font));
    // The material name is derived from the font name: "puhuiti" gives "puhuitiMat".
    go->AddComponent<engine::MeshRenderer>()->SetMaterialName(std::string(font) + "Mat");
    return go;
}

// Two boxes on the first child: the trigger meets the road items and the other riders, the solid
// one shoves loose boxes.
void BikeColliders(GameObject* root) {
    GameObject* carrier = engine::Child(root, "CharacterCollider");
    carrier->SetTag("bike_collider");
    for (bool trigger : {true, false}) {
        auto* box = carrier->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(trigger);
        // With a height of 1.2 and the centre at 0.6, each box spans 0 to 1.2 in the carrier's
        // local space, so its underside lies level with the carrier's origin.
        box->SetCenter(Vector3(0.0f, 0.6f, 0.0f));
        box->SetSize(Vector3(0.6f, 1.2f, 1.6f));
    }
}

void DisplayPanel(GameObject* root, AI* brain) {
    GameObject* panel = engine::Child(root, "DisplayInfoObject");
    panel->transform()->SetLocalPosition(Vector3(0.0f, 2.2f, 0.0f));
    brain->DisplayInfoObject = panel;
    GameObject* rank = Label(panel, "Rank", "puhuiti");
    rank->AddComponent<engine::Localize>();
    brain->RankObject = rank;
    brain->AINameObject = Label(panel, "Name", "puhuiti");
    GameObject* flag = engine::Child(panel, "Flag");
    flag->AddComponent<engine::SpriteRenderer>();
    brain->AICountryObject = flag;
}

void Wrecks(GameObject* root, AI* brain) {
    GameObject* wrecks = engine::Child(root, "DeathDisplayModel");
    // Each name serves as both the child's name and its material's name. Only the parent is
    // switched off below; the children's own active flags are left alone.
    for (const char* name : {"Wreck_01", "Wreck_02", "Wreck_03"})
        engine::Child(wrecks, name)->AddComponent<engine::MeshRenderer>()->SetMaterialName(name);
    wrecks->SetActive(false);
    brain->DeathDisplayModel = wrecks;
}

void Effects(GameObject* root, RobotController* body) {
    const std::string fx = std::string(kBike) + "/FXs/";
    body->dash_FX = Hidden(root, fx + "dash_FX", false);
    body->buff_FX = Hidden(root, fx + "buff_FX", false);
    // buff_FX2 and FallDown_FX stay active, unlike the objects made by Hidden, because BikerBase
    // starts them with Play() on their particle systems instead of switching the objects on.
    body->buff_FX2 = engine::Child(root, fx + "buff_FX2");
    body->buff_FX2->AddComponent<engine::ParticleSystem>();
    body->FallDown_FX = engine::Add<engine::ParticleSystem>(root, fx + "FallDown_FX");
    engine::Child(root, fx + "motorbike_dust");
    body->death = Hidden(root, "death", true);
    body->deathLow = Hidden(root, "deathLow", true);
}

void Build(GameObject* root) {
    auto* rb = root->AddComponent<engine::Rigidbody>();
    // BikerMovement sets the rider's position itself and applies its own gravity through y_speed,
    // so the physics engine must not move the body as well.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    // The explosion's sound.
    auto* boom = root->AddComponent<engine::AudioSource>();
    boom->SetClip(RiderContent::Clip("Explode"));
    // Without this the explosion would sound as soon as the rider appears.
    boom->SetPlayOnAwake(false);
    BikeColliders(root);

    GameObject* bike = engine::Child(root, kBike);
    auto* ani = bike->AddComponent<engine::Animator>();
    ani->SetController(RiderContent::AIRiderAnimator());
    bike->AddComponent<UIPlayerAnimationEvent>();
    GameObject* model = engine::Child(root, std::string(kBike) + "/MotorModel");
    GameObject* tyres = engine::Child(root, std::string(kBike) + "/Tyres");
    GameObject* turbos = engine::Child(root, std::string(kBike) + "/FXs/Turbo");
    GameObject* trail = engine::Child(root, std::string(kBike) + "/Trail");
    auto* mark = trail->AddComponent<engine::TrailRenderer>();
    auto* markFx = engine::Add<engine::ParticleSystem>(trail, "Particles");

    auto* brain = root->AddComponent<AI>();
    auto* body = root->AddComponent<RobotController>();
    body->MotorModel = model;
    body->ani = ani;
    Effects(root, body);
    // Both components hold the same model and the same animator, so replacing either object means
    // updating both.
    brain->MotorModel = model;
    brain->tyreObject = tyres;
    brain->FXGameObj = turbos;
    brain->trail = mark;
    brain->trailParticle = markFx;
    brain->bodyAnimator = ani;
    DisplayPanel(root, brain);
    Wrecks(root, brain);
}

}  // namespace

void Register(engine::World& world) {
    engine::ResourceRegistry& registry = world.Get<engine::ResourceRegistry>();
    registry.Add<engine::Template>(std::string(kTemplatePath), engine::Template("AIRider", Build));
    for (int i = 1; i <= kCountries; ++i) {
        // Pads to two digits, so 3 gives "icon_country_03" and 13 gives "icon_country_13".
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        registry.Add("CountryIcon/icon_country_" + number, engine::Sprite{"icon_country_" + number, 64, 48});
    }
}

}  // namespace zandrove::AIRiderContent
