#include "game/race/RaceContent.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/rewards/BoxItem.h"
#include "game/race/AddSpeedLandShow.h"
#include "game/race/AIRiderContent.h"
#include "game/race/RiderContent.h"
#include "game/race/TrackMarkers.h"
#include "game/race/audiencesAni.h"
#include "game/race/coinAudio.h"
#include "game/race/roadItem.h"

namespace zandrove::RaceContent {

namespace {

// Above the sky road (y 200) with room for the highest jumps.
constexpr float kFinishGateHeight = 400.0f;

using engine::GameObject;
using engine::Vector3;

constexpr int kCrowdSize = 6;
// How fast the magnet's pull grows per frame: a coin reaches the rider in 20 frames.
constexpr float kCoinFollowSpeed = 0.05f;

// ---------------------------------------------------------------- building blocks

engine::MeshRenderer* Mesh(GameObject* root, std::string_view path, std::string material) {
    auto* renderer = engine::Add<engine::MeshRenderer>(root, path);
    renderer->SetMaterialName(std::move(material));
    return renderer;
}

engine::BoxCollider* Box(GameObject* at, const Vector3& size, const Vector3& center, bool trigger) {
    auto* box = at->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetIsTrigger(trigger);
    return box;
}

// A road item on the object at `path`: its kind and the collider the riders touch. Ramps are solid
// surfaces on the layer the riders' ray casts look for; everything else is a trigger.
roadItem* Item(GameObject* root, std::string_view path, RoadItemType type, const Vector3& size) {
    GameObject* at = engine::Child(root, path);
    auto* item = at->AddComponent<roadItem>();
    item->type = type;
    const bool ramp = type == RoadItemType::obstacle || type == RoadItemType::rainbow ||
                      type == RoadItemType::rainbowObstacle || type == RoadItemType::Stuckpoint;
    if (ramp) at->SetLayer(engine::LayerNames::kBoostPlatform);
    Box(at, size, Vector3(0.0f, size.y / 2.0f, 0.0f), !ramp);
    return item;
}

// The pickups' animator: a turn in place and the three pick animations.
engine::AnimatorControllerPtr PickupAnimator() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Pickup";
        c->states = {{.name = "Idle", .length = 1.0f, .loop = true},
                     {.name = "PickedUp_GoldCoin1", .length = 0.5f},
                     {.name = "PickedUp_GoldCoin2", .length = 0.5f},
                     {.name = "PickedUp_GoldCoin3", .length = 0.5f}};
        return c;
    }();
    return controller;
}

engine::AnimatorControllerPtr PandaAnimator() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Panda";
        c->states = {{.name = "Idle", .length = 2.0f, .loop = true}, {.name = "HitDown", .length = 1.0f}};
        return c;
    }();
    return controller;
}

// A pickup: the road item with its model child, which is collected (coinAudio), animated and heard.
roadItem* Pickup(GameObject* root, std::string_view path, RoadItemType type, std::string material) {
    roadItem* item = Item(root, path, type, Vector3(1.0f, 1.0f, 1.0f));
    GameObject* model = engine::Child(item->gameObject(), "Model");
    Mesh(model, "", std::move(material));
    model->AddComponent<engine::Animator>()->SetController(PickupAnimator());
    GameObject* sound = engine::Child(item->gameObject(), "PickSound");
    sound->AddComponent<engine::AudioSource>();
    sound->SetActive(false);
    auto* collect = model->AddComponent<coinAudio>();
    collect->CoinFollowSpeed = kCoinFollowSpeed;
    collect->sound = sound;
    return item;
}

// A hazard's sound object (hidden until played) and, for some, the effect played on a hit. Both
// sit beside the hazard, under its root, so they still play once the hit hazard is hidden.
void Sound(roadItem* item, bool hitEffect) {
    engine::Transform* parent = item->transform()->parent();
    GameObject* host = parent ? parent->gameObject() : item->gameObject();
    GameObject* sound = engine::Child(host, "Sound");
    sound->AddComponent<engine::AudioSource>();
    sound->SetActive(false);
    item->sound = sound;
    if (hitEffect) {
        item->OnHitEffect = engine::Add<engine::ParticleSystem>(host, "HitEffect");
        item->OnHitEffect->main().loop = false;
        item->OnHitEffect->main().duration = 0.5f;
        item->OnHitEffect->main().startLifetime = 0.5f;
    }
}

// The crowd beside a start or end piece: a row of spectators whose animators wake while a rider is
// in the stand's trigger.
void Crowd(GameObject* root, std::string_view path, float z) {
    GameObject* stand = engine::Child(root, path);
    stand->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, z));
    Box(stand, Vector3(12.0f, 4.0f, 30.0f), Vector3(0.0f, 2.0f, 0.0f), true);
    for (int i = 1; i <= kCrowdSize; ++i) {
        GameObject* fan = engine::Child(stand, "Audience_" + std::to_string(i));
        fan->transform()->SetLocalPosition(Vector3(i % 2 == 0 ? 5.5f : -5.5f, 0.0f, -12.0f + 2.0f * i));
        Mesh(fan, "", "Audience");
        fan->AddComponent<engine::Animator>();
    }
    stand->AddComponent<audiencesAni>();
}

// A boost board's light, switched on when the player's rider crosses the board.
void BoardLight(GameObject* board) {
    GameObject* light = engine::Child(board, "AddSpeedShow_FX");
    light->AddComponent<engine::ParticleSystem>();
    light->SetActive(false);
    board->AddComponent<AddSpeedLandShow>()->AddSpeedShow_FX = light;
}

void Register(engine::World& world, const std::string& path, engine::Template::Builder builder) {
    engine::Templates::Register(world, path, std::move(builder));
}

// ---------------------------------------------------------------- each map's road

void RegisterMapRoads(engine::World& world, const std::string& map) {
    const std::string roads = map + "/Roads/";
    Register(world, roads + "Start_road", [map](GameObject* root) {
        Mesh(root, "", map + "/Start");
        Crowd(root, "Audiences", 0.0f);
    });
    Register(world, roads + "End_Road", [map](GameObject* root) {
        Mesh(root, "", map + "/End");
        Crowd(root, "Audiences", 40.0f);
        GameObject* podium = engine::Child(root, "MedalsPodium");
        for (const char* place : {"Pos_1st", "Pos_2st", "Pos_3st"}) {
            GameObject* label = engine::Child(engine::Child(podium, place), "WinnerPlayerName_UI");
            engine::Add<engine::TextMesh>(label, "");
            label->transform()->SetLocalPosition(Vector3(0.0f, 2.2f, 0.0f));
            label->SetActive(false);
        }
        GameObject* finish = engine::Child(root, "end_collider");
        finish->SetTag("end_collider");
        // The line reaches the sky: a rider who jumps over it still finishes there.
        Box(finish, Vector3(8.0f, kFinishGateHeight, 1.0f), Vector3(0.0f, kFinishGateHeight / 2.0f, 50.0f), true);
    });
    for (int type = 1; type <= 3; ++type)
        Register(world, roads + "Normal_road_type" + std::to_string(type),
                 [map, type](GameObject* root) { Mesh(root, "", map + "/Road" + std::to_string(type)); });
    // The stuck-point section's speed boards, each showing its speed on a text mesh.
    for (int board = 1; board <= 3; ++board)
        Register(world, map + "/ObstacleObjs" + std::to_string(board), [map, board](GameObject* root) {
            root->AddComponent<mapSpeedTips>();
            Item(root, "", RoadItemType::speed, Vector3(1.4f, 0.2f, 3.0f));
            BoardLight(root);
            Mesh(root, "", map + "/Board" + std::to_string(board));
            auto* text = engine::Add<engine::TextMesh>(root, "Text");
            text->SetFontName("SpeedBoard");
            Mesh(root, "Text", "SpeedBoardText");
        });
}

// ---------------------------------------------------------------- road items by id

void RegisterRoadItems(engine::World& world) {
    // The road under the track: the ground the riders' ray casts find, scaled along z to the track.
    Register(world, "Road_collisions", [](GameObject* root) {
        root->SetLayer(engine::LayerNames::kGround);
        Box(root, Vector3(8.0f, 0.2f, 20.0f), Vector3(0.0f, -0.1f, 10.0f), false);
    });
    auto pickup = [&](const char* path, RoadItemType type, const char* material) {
        Register(world, path, [type, material](GameObject* root) {
            root->transform()->SetLocalPosition(Vector3(0.0f, 0.75f, 0.0f));
            Pickup(root, "", type, material);
        });
    };
    pickup("land_10", RoadItemType::diamond, "Diamond");
    pickup("land_15", RoadItemType::coin, "GoldCoin");
    // The track box retires itself once the player is well past it.
    Register(world, "land_16", [](GameObject* root) {
        root->transform()->SetLocalPosition(Vector3(0.0f, 0.75f, 0.0f));
        Pickup(root, "", RoadItemType::TreasureChest, "TrackChest");
        root->AddComponent<BoxItem>();
    });
    pickup("land_205", RoadItemType::N2O, "N2OBottle");
    // A picked key hides its model's grandparent: the pooled object itself.
    Register(world, "land_17", [](GameObject* root) { Pickup(root, "Key", RoadItemType::key, "Key"); });

    auto solid = [&](const char* path, RoadItemType type, Vector3 size, const char* material) {
        Register(world, path, [type, size, material](GameObject* root) {
            Item(root, "", type, size);
            Mesh(root, "", material);
        });
    };
    solid("land_100", RoadItemType::obstacle, Vector3(1.4f, 0.8f, 4.0f), "SmallRamp");
    solid("land_101", RoadItemType::obstacle, Vector3(1.4f, 2.0f, 6.0f), "HighRamp");
    Register(world, "land_102", [](GameObject* root) {
        Item(root, "", RoadItemType::speed, Vector3(1.4f, 0.1f, 3.0f));
        BoardLight(root);
        Mesh(root, "", "BoostBoard");
    });
    solid("land_103", RoadItemType::obstacle, Vector3(1.4f, 1.2f, 5.0f), "Ramp");
    solid("land_104", RoadItemType::obstacle, Vector3(2.8f, 2.5f, 8.0f), "JumpRamp");
    // A box is also a loose solid body, so a rider's solid collider shoves it out of the way.
    auto box = [&](const char* path, Vector3 size, const char* material) {
        Register(world, path, [size, material](GameObject* root) {
            Item(root, "", RoadItemType::box, size);
            Box(root, size, Vector3(0.0f, size.y / 2.0f, 0.0f), false);
            root->AddComponent<engine::Rigidbody>();
            Mesh(root, "", material);
        });
    };
    box("land_201", Vector3(1.0f, 1.0f, 1.0f), "Box");
    box("land_202", Vector3(1.4f, 2.0f, 1.4f), "BoxPile");
    solid("land_203", RoadItemType::explosion, Vector3(1.4f, 1.2f, 0.4f), "Barrier");
    solid("land_204", RoadItemType::explosion, Vector3(1.4f, 0.2f, 1.0f), "SpikeStrip");
    // Loaded by path, so its road item sits on a direct child.
    Register(world, "land_105", [](GameObject* root) {
        Mesh(root, "", "WaterSlide");
        Sound(Item(root, "Water", RoadItemType::water, Vector3(1.4f, 0.5f, 20.0f)), false);
    });
    // The stuck-point jump road: the ramp before the gap and the wall a short jump dies on.
    Register(world, "Jumproad", [](GameObject* root) {
        Item(root, "", RoadItemType::Stuckpoint, Vector3(2.8f, 2.0f, 10.0f));
        Mesh(root, "", "JumpRoad");
        GameObject* wall =
            Item(root, "StuckWall", RoadItemType::explosion, Vector3(8.0f, 3.0f, 1.0f))->gameObject();
        wall->transform()->SetLocalPosition(Vector3(0.7f, 0.0f, 60.0f));
    });
    // What stands where a trial rainbow waits on a track without a ramp.
    Register(world, "land_503", [](GameObject* root) {
        Item(root, "Ramp", RoadItemType::obstacle, Vector3(1.4f, 1.2f, 5.0f));
        Mesh(root, "Ramp", "Ramp");
    });
}

// ---------------------------------------------------------------- hazards

void RegisterHazards(engine::World& world) {
    struct Hazard {
        const char* path;
        RoadItemType type;
        bool hitEffect;
        Vector3 size;
    };
    for (const Hazard& h : {
             Hazard{"NewParts_2020_2/Water_PF_001", RoadItemType::water, false, Vector3(2.0f, 0.5f, 12.0f)},
             Hazard{"NewParts_2020_2/ShitPart_PF_001", RoadItemType::poop, true, Vector3(1.2f, 0.3f, 1.2f)},
             Hazard{"NewParts_2020_2/Panda_PF_001", RoadItemType::panda, false, Vector3(1.2f, 1.6f, 1.2f)},
             Hazard{"NewParts_2020_2/N20_PF_001", RoadItemType::N2O, false, Vector3(1.0f, 1.0f, 1.0f)},
             Hazard{"NewParts_2020_2/SnowMan_PF", RoadItemType::snow, true, Vector3(1.2f, 1.8f, 1.2f)},
             Hazard{"NewParts_2020_2/WellLid_PF", RoadItemType::cover, false, Vector3(1.2f, 0.2f, 1.2f)},
             Hazard{"NewParts_2020_2/Tornado_FX", RoadItemType::tornado, false, Vector3(2.0f, 6.0f, 2.0f)},
         }) {
        Register(world, h.path, [h](GameObject* root) {
            roadItem* item = Item(root, "Hazard", h.type, h.size);
            Sound(item, h.hitEffect);
            Mesh(root, "Hazard", std::string(h.path).substr(std::string("NewParts_2020_2/").size()));
            // The panda falls over when ridden into.
            if (h.type == RoadItemType::panda)
                engine::Child(item->gameObject(), "Model")
                    ->AddComponent<engine::Animator>()
                    ->SetController(PandaAnimator());
        });
    }
    // A train crossing: the rails across the road, the train, and a ramp the builder moves sideways.
    Register(world, "NewParts_2020_2/TrainAndRoad", [](GameObject* root) {
        Mesh(root, "Rails", "Rails");
        Item(root, "Train", RoadItemType::train, Vector3(8.0f, 4.0f, 3.0f));
        Mesh(root, "Train", "Train");
        GameObject* ramp =
            Item(root, "land_100", RoadItemType::obstacle, Vector3(1.4f, 0.8f, 4.0f))->gameObject();
        ramp->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -20.0f));
        Mesh(ramp, "", "SmallRamp");
    });
}

// ---------------------------------------------------------------- sky road and reward rows

void RegisterSkyRoad(engine::World& world) {
    // Ramps and trials: the builder scans the children of "Ramps".
    for (int id : {16000, 16001, 16002, 16003, 16004, 17000, 17001, 17003, 17004})
        Register(world, "SkyRainBowRoads/Rainbow_" + std::to_string(id), [](GameObject* root) {
            Item(root, "Ramps/RainbowRamp", RoadItemType::rainbow, Vector3(1.4f, 1.5f, 6.0f));
            Mesh(root, "Ramps/RainbowRamp", "RainbowRamp");
            GameObject* side =
                Item(root, "Ramps/SideRamp", RoadItemType::rainbowObstacle, Vector3(1.4f, 1.0f, 4.0f))
                    ->gameObject();
            side->transform()->SetLocalPosition(Vector3(-2.8f, 0.0f, 0.0f));
        });
    for (const char* piece :
         {"Normal_RainBowroad_Start", "Normal_RainBowroad_type1", "Normal_RainBowroad_type2",
          "Normal_RainBowroad_type3", "Normal_RainBowroad_End"})
        Register(world, std::string("SkyRainBowRoads/") + piece,
                 [piece](GameObject* root) { Mesh(root, "", std::string("Sky/") + piece); });
    // The reward pieces: coins and deadly blocks on the way, the fall back to the ground at the end.
    for (int i = 0; i < 5; ++i) {
        static constexpr const char* kRewards[] = {"RainBowroad_start", "RainBowroad_type1",
                                                   "RainBowroad_type2", "RainBowroad_type3",
                                                   "RainBowroad_End"};
        Register(world, std::string("SkyRainBowRoads/") + kRewards[i], [i](GameObject* root) {
            for (int c = 0; c < 5; ++c) {
                GameObject* coin =
                    Pickup(root, "Coin" + std::to_string(c), RoadItemType::coin, "GoldCoin")->gameObject();
                coin->transform()->SetLocalPosition(
                    Vector3(-1.4f + 0.7f * static_cast<float>(c % 5), 0.75f, 20.0f + 12.0f * c));
            }
            if (i > 0) {
                GameObject* block =
                    Item(root, "Block", RoadItemType::rainbowExplosion, Vector3(1.4f, 1.2f, 1.0f))
                        ->gameObject();
                block->transform()->SetLocalPosition(
                    Vector3(1.4f * static_cast<float>(i % 3 - 1), 0.0f, 60.0f));
            }
            if (i == 4) {
                GameObject* fall =
                    Item(root, "Fall", RoadItemType::rainbowEnd, Vector3(8.0f, 4.0f, 1.0f))->gameObject();
                fall->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 95.0f));
            }
        });
    }
}

void RegisterRewardRows(engine::World& world) {
    // Ten rows of gold coins across the lanes of a reward level.
    for (int n = 1; n <= 10; ++n)
        Register(world, "RewardLevel/RewardGold_" + std::to_string(n), [n](GameObject* root) {
            for (int c = 0; c < 5; ++c) {
                const int lane = (n + c) % 6;
                GameObject* coin =
                    Pickup(root, "Coin" + std::to_string(c), RoadItemType::coin, "GoldCoin")->gameObject();
                coin->transform()->SetLocalPosition(
                    Vector3(-3.5f + 1.4f * static_cast<float>(lane), 0.0f, 2.5f * static_cast<float>(c)));
                coin->SetActive(false);
            }
        });
}

}  // namespace

void Register(engine::World& world) {
    for (std::string_view map : kMaps) RegisterMapRoads(world, std::string(map));
    RegisterRoadItems(world);
    RegisterHazards(world);
    RegisterSkyRoad(world);
    RegisterRewardRows(world);
    RiderContent::Register(world);
    AIRiderContent::Register(world);
}

}  // namespace zandrove::RaceContent
