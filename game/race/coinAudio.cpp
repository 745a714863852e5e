#include "game/race/coinAudio.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameConfig.h"
#include "game/race/CompetitionRecord.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceQueries.h"
#include "game/race/roadItem.h"

namespace zandrove {

using RaceQueries::Data;
using RaceQueries::Hub;
using RaceQueries::Session;

namespace {

bool OnSkyRoad() {
    const PlayerController* p = PlayerController::instance.get().get();
    return p && p->RainbowMode;
}

CompetitionRecord* Record() {
    GameManager* session = Session();
    return session ? session->CompeRecord.get() : nullptr;
}

void Vibrate() {
    if (GameManager* session = Session()) session->ShortVibration();
}

}  // namespace

engine::GameObject* coinAudio::Item() const {
    engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject() : gameObject();
}

void coinAudio::OnEnable() {
    picked = attracted = isKey = false;
    life = kLife;
    proximity = 0.0f;
    const roadItem* item = Item()->GetComponent<roadItem>();
    isCoin = item && item->type == RoadItemType::coin;
    ani = GetComponentInChildren<engine::Animator>(true);
    if (ani) ani->SetEnabled(false);
    if (GameManager* session = Session(); session && session->player) player = session->player->transform();
}

// A generator of its own, seeded from the object rather than drawn from the session's random: a
// pickup coming to life must not shift the draws of the track builder or the riders.
void coinAudio::Start() { rd_.emplace(GetInstanceID() * 7919); }

void coinAudio::Update() {
    if (picked) {
        const int before = life;
        life -= 1;
        if (before < 0) Hide();
    }
    if (!player) return;
    // The rider stands still while the pickups take their turns: one look at where it is serves both.
    const engine::Vector3 rider = player->position();
    const GameManager* session = Session();
    if (isCoin && session && session->useMagnet && session->gameState == GameState::playing) Magnet(rider);
    CullAnimator(rider);
}

void coinAudio::Hide() {
    picked = false;
    life = kLife;
    if (sound) sound->SetActive(false);
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(true);
    if (ani) ani->SetEnabled(false);
    engine::GameObject* item = Item();
    // A key's model sits two levels under the pooled object.
    if (isKey && item->transform()->parent()) item = item->transform()->parent()->gameObject();
    item->SetActive(false);
}

void coinAudio::CullAnimator(const engine::Vector3& rider) {
    if (!ani) return;
    const float a = rider.z - Item()->transform()->position().z;
    const bool near = (0.0f < a && a < kAnimateBehind) || (0.0f < -a && -a < kAnimateAhead);
    if (!ani->enabled() && near)
        ani->SetEnabled(true);
    else if (a > kAnimateBehind && ani->enabled())
        ani->SetEnabled(false);
}

void coinAudio::Magnet(const engine::Vector3& p) {
    engine::Transform* item = Item()->transform();
    const engine::Vector3 q = item->position();
    if (attracted) {
        const engine::Vector3 target = p + engine::Vector3(0.0f, kPulledHeight, 0.0f);
        item->SetPosition(q + (target - q) * engine::Mathf::Clamp01(proximity));
        proximity += CoinFollowSpeed;
    }
    const GameConfig* config = GameConfig::instance.get().get();
    const float range = config ? config->磁铁范围 : 5.0f;
    // Most coins of a line are further along the track than the range: their gap in z alone (with
    // a margin over the rounding of the root) shows that they are out of it.
    if (std::fabs(p.z - q.z) > range * kRangeMargin) return;
    if (engine::Vector3::Distance(p, q) < range) attracted = true;
}

void coinAudio::PlayPick(std::string_view state) {
    if (ani) ani->Play(state);
}

void coinAudio::pick(int val, bool /*shock*/) {
    if (picked) return;
    if (!rd_) rd_.emplace(GetInstanceID() * 7919);
    PlayPick(aniNames[static_cast<size_t>(rd_->Next(0, 3))]);
    if (PlayerController* p = PlayerController::instance.get().get()) p->coin_collected += val;
    if (OnSkyRoad())
        if (CompetitionRecord* record = Record()) record->rainbowCoin += val;
    picked = true;
}

void coinAudio::pickKey() {
    if (picked) return;
    if (GameData* data = Data()) data->keys += 1;
    if (UIManager* hub = Hub()) {
        hub->GetKey(1);
        hub->flashIncKey();
    }
    PlayPick(aniNames[1]);
    picked = true;
    Vibrate();
    isKey = true;
}

void coinAudio::pickDiamond(int val) {
    if (picked) return;
    if (PlayerController* p = PlayerController::instance.get().get()) p->diamond_collected += val;
    if (OnSkyRoad())
        if (CompetitionRecord* record = Record()) record->rainbowDiamond += val;
    PlayPick(aniNames[1]);
    picked = true;
    Vibrate();
}

void coinAudio::pickChest() {
    if (picked) return;
    if (PlayerController* p = PlayerController::instance.get().get()) p->luckyBox = true;
    PlaySound();
    picked = true;
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
    Vibrate();
}

void coinAudio::PlaySound() {
    const GameData* data = Data();
    if (sound && data && data->SoundSwitch == 1) sound->SetActive(true);
}

}  // namespace zandrove
