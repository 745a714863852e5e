#include "game/race/PlayerRider.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MotionBlur.h"
#include "game/race/BikerBase.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerAvatar.h"
#include "game/race/PlayerController.h"
#include "game/race/PunchEffect.h"
#include "game/race/RiderContent.h"

namespace zandrove::PlayerRider {

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

constexpr std::string_view kBike = "CharacterCollider/player_motorbike 1";

engine::AudioSource* Source(GameObject* go, std::string_view clip, bool loop) {
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(RiderContent::Clip(clip));
    source->SetLoop(loop);
    source->SetPlayOnAwake(false);
    return source;
}

// An effect object under the bike's effects, hidden until the race shows it.
GameObject* Effect(GameObject* root, std::string_view name, bool particles = false) {
    GameObject* fx = engine::Child(root, std::string(kBike) + "/FXs/" + std::string(name));
    if (particles) fx->AddComponent<ParticleSystem>();
    fx->SetActive(false);
    return fx;
}

ParticleSystem* Particles(GameObject* root, std::string_view name) {
    GameObject* fx = engine::Child(root, std::string(kBike) + "/FXs/" + std::string(name));
    return fx->AddComponent<ParticleSystem>();
}

void Colliders(GameObject* root) {
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    for (bool trigger : {true, false}) {
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(trigger);
        box->SetCenter(Vector3(0.0f, 0.6f, 0.0f));
        box->SetSize(Vector3(0.6f, 1.2f, 1.6f));
    }
}

void Effects(GameObject* root, PlayerController* rider) {
    rider->dash_FX = Effect(root, "dash_FX");
    rider->buff_FX = Effect(root, "buff_FX");
    rider->buff_FX2 = Effect(root, "buff_FX2", true);
    rider->buff_FX2->SetActive(true);
    rider->FallDown_FX = Particles(root, "FallDown_FX");
    rider->keyBuff_FX = Particles(root, "keyBuff_FX")->gameObject();
    rider->TreasureChestBuff_FX = Particles(root, "TreasureChestBuff_FX")->gameObject();
    rider->death = Particles(root, "death")->gameObject();
    rider->Rainbow_FX = Effect(root, "Rainbow_FX");
    rider->tornadoFX = Particles(root, "tornadoFX");
    rider->tornadoFX->gameObject()->SetActive(false);
    rider->MagnetEffect = Effect(root, "MagnetEffect");
    rider->BarrierFx = Particles(root, "Barrier");
    rider->BarrierAni = rider->BarrierFx->gameObject()->AddComponent<engine::Animator>();
    rider->BarrierAni->SetController(RiderContent::ShieldAnimator());
    rider->oildFX = Effect(root, "oildFX", true);
    rider->frozenGO = Effect(root, "frozen");
    rider->frozenParticle = rider->frozenGO->AddComponent<ParticleSystem>();
    rider->FlipFX = Particles(root, "FlipFX");
    Source(rider->FlipFX->gameObject(), "Flip", false);
    rider->bikeHitFX = Particles(root, "bikeHitFX");
    // The punch of a kill: a short burst that removes itself (PunchEffect). The copy comes with
    // its PunchEffect, so a punch made ahead into the pool needs nothing more at its first kill.
    rider->PunchEffectPf = engine::Template("PunchEffect", [](GameObject* punch) {
        auto* burst = punch->AddComponent<ParticleSystem>();
        burst->main().loop = false;
        burst->main().duration = 0.3f;
        burst->main().startLifetime = 0.4f;
        punch->AddComponent<PunchEffect>();
    });
    // A punch lasts 0.7 s and kills come in bunches: three are made now, so a race's kills make
    // none.
    rider->punchEffects.Init(rider->PunchEffectPf, root->transform());
    rider->punchEffects.Warm(3);
    rider->LevelUpPS = Particles(root, "LevelUpPS");
    engine::Child(root, std::string(kBike) + "/FXs/TailGas/motorbike_dust");
}

void Sounds(PlayerController* rider) {
    rider->perfectSound = RiderContent::Clip("Perfect");
    rider->buffSound = RiderContent::Clip("Buff");
    rider->explodeSound = RiderContent::Clip("Explode");
    rider->punchSound = RiderContent::Clip("Punch");
    rider->boxSound = RiderContent::Clip("Box");
    rider->cheerSound = RiderContent::Clip("Cheer");
    for (const std::string& kill : RiderContent::KillClips()) rider->killSound.push_back(RiderContent::Clip(kill));
}

}  // namespace

engine::GameObject* Build(engine::World& world) {
    GameObject* root = world.CreateGameObject("Player");
    root->SetActive(false);
    root->SetTag("Player");
    // The engine loop and the one-shot player come first: the rider takes them in that order.
    Source(root, "Engine_Loop", true);
    Source(root, "Dash", false);
    Colliders(root);

    GameObject* bike = engine::Child(root, kBike);
    auto* ani = bike->AddComponent<engine::Animator>();
    ani->SetController(RiderContent::RiderAndBikeAnimator());
    bike->AddComponent<UIPlayerAnimationEvent>();
    GameObject* model = engine::Child(root, std::string(kBike) + "/MotorModel");
    GameObject* tyres = engine::Child(root, std::string(kBike) + "/Tyres");
    GameObject* turbos = engine::Child(root, std::string(kBike) + "/FXs/Turbo");
    GameObject* wreck = engine::Child(root, "PlayerDeathMotor");
    wreck->SetActive(false);

    auto* rider = root->AddComponent<PlayerController>();
    rider->ani = ani;
    rider->MotorModel = model;
    rider->PlayerDeathMotor = wreck;
    Effects(root, rider);
    Sounds(rider);

    // The race camera carries the rider's motion blur.
    for (GameObject* camera : world.FindGameObjectsWithTag("MainCamera")) {
        auto* blur = camera->GetComponent<engine::MotionBlur>();
        if (!blur) blur = camera->AddComponent<engine::MotionBlur>();
        blur->SetEnabled(false);
        rider->MainCamera = camera;
        // The music plays from the camera; the settings' music switch turns that source on and off.
        rider->bgm = engine::Ref<engine::AudioSource>(Source(camera, "Music", true));
        break;
    }
    if (GameManager* session = GameManager::instance.get().get()) {
        rider->game_manager = session->gameObject();
        session->player = root;
    }
    root->SetActive(true);

    // The model is assembled from the equipped items; the assembler lives across scene loads.
    GameObject* avatarObject = world.CreateGameObject("PlayerAvatar");
    avatarObject->SetActive(false);
    auto* avatar = avatarObject->AddComponent<PlayerAvatar>();
    avatar->target = model;
    avatar->tyreObject = tyres;
    avatar->FXGameObj = turbos;
    avatar->controller = rider;
    avatarObject->SetActive(true);
    return root;
}

}  // namespace zandrove::PlayerRider
