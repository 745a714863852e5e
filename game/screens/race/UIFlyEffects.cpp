/*
 * Builds reward pieces as children of a template root and flies them to a counter. The coin effect
 * picks a scatter point per child in Start and moves the children by hand in FixedUpdate, first in
 * local space, then in world space; the trophy effect gives each child a tween sequence instead.
 * Both read their children and target in Start, so pieces and a custom target must be in place
 * before it runs.
 */
#include "game/screens/race/UIFlyEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/MissingAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kArriveDistance = 1.0f;
constexpr float kScatterDistance = 10.0f;
constexpr int kScatterRange = 70;
constexpr int kTrophyRange = 200;

// Tests each axis by itself and ignores z, so the area is a square: with d 10, a point 9 off on
// both axes is within, though it is about 12.7 away.
bool Within(const Vector3& a, const Vector3& b, float d) {
    return std::fabs(a.x - b.x) < d && std::fabs(a.y - b.y) < d;
}

void AddPieces(engine::GameObject* root, int count, const char* sprite) {
    for (int i = 0; i < count; ++i) {
        engine::Image* piece =
            PageBuilder::ImageAt(root, "piece" + std::to_string(i), Vector2(0, 0), Vector2(48, 48));
        piece->SetRaycastTarget(false);
        piece->SetSprite(engine::Resources::Load<engine::Sprite>(sprite));
    }
}

}  // namespace

engine::Template GetCoinUIEffect::Template(const char* name, int count, bool diamond, bool doubled) {
    return engine::Template(name, [count, diamond, doubled](engine::GameObject* root) {
        engine::RectTransform::Ensure(root);
        GetCoinUIEffect* effect =
            doubled ? root->AddComponent<GetDoubleCoinUIEffect>() : root->AddComponent<GetCoinUIEffect>();
        effect->CoinOrDIamond = diamond;
        AddPieces(root, count, diamond ? "icon/icon_diamond" : "icon/icon_coin");
    });
}

void GetCoinUIEffect::Start() {
    // The icon is the fallback when the target is unset, gone or ignored by the doubled variant.
    // With no icon either, the coins fly back to the effect's own position.
    engine::Transform* fly = useTarget_ ? target.get() : nullptr;
    if (!fly)
        if (UIManager* hub = UIManager::Instance())
            fly = engine::FindChild(hub->transform(),
                                    CoinOrDIamond ? "DiamondUI/DiamondIcon" : "CoinsUI/CoinIcon");
    targetPos = fly ? fly->position() : transform()->position();
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* coin = transform()->GetChild(i);
        // Read before the piece is moved to the centre below, since the scatter point is measured
        // from where the piece was built.
        const Vector3 local = coin->localPosition();
        const int dx = engine::Random::Range(-kScatterRange, kScatterRange);
        const int dy = engine::Random::Range(-kScatterRange, kScatterRange);
        scatterPosList.push_back(
            Vector3(local.x + static_cast<float>(dx), local.y + static_cast<float>(dy), 0.0f));
        isStartFlays.push_back(false);
        coin->SetLocalPosition(Vector3::zero());
        coins_.push_back(engine::Ref<engine::Transform>(coin));
    }
    world().Destroy(gameObject(), kLifeSeconds);
}

void GetCoinUIEffect::FixedUpdate() {
    for (size_t i = 0; i < coins_.size(); ++i) {
        engine::Transform* coin = coins_[i].get();
        if (!coin) continue;
        // One speed serves all coins and grows once per remaining coin, so more coins speed up
        // faster: with a 0.02 s step and growth_ 25, ten coins add 0.008 a step.
        moveSpeed += engine::Time::fixedDeltaTime() / growth_;
        const float t = std::clamp(moveSpeed, 0.0f, 1.0f);
        if (!isStartFlays[i]) {
            const Vector3 p = coin->localPosition();
            // Starts from the current position, so t is a share of the distance left: at 0.06 a
            // coin 70 units away moves about 4.2.
            coin->SetLocalPosition(Vector3::Lerp(p, scatterPosList[i], t));
            if (Within(coin->localPosition(), scatterPosList[i], kScatterDistance)) {
                // The first step of the flight proper starts slow again, and since the speed is
                // shared, the other coins slow down with it.
                moveSpeed = kStartSpeed;
                isStartFlays[i] = true;
            }
            continue;
        }
        coin->SetPosition(Vector3::Lerp(coin->position(), targetPos, t));
        eulerAngle.y += 2.0f;
        coin->SetLocalEulerAngles(eulerAngle);
        if (Within(coin->position(), targetPos, kArriveDistance)) {
            // The entry is emptied, not erased, to keep the indexes in line with scatterPosList
            // and isStartFlays.
            coins_[i] = {};
            world().Destroy(coin->gameObject());
        }
    }
}

engine::Template GetTrophyUIEffect::Template(int count) {
    return engine::Template("TrophyEffect", [count](engine::GameObject* root) {
        engine::RectTransform::Ensure(root);
        root->AddComponent<GetTrophyUIEffect>();
        AddPieces(root, count, "icon/icon_trophy");
    });
}

void GetTrophyUIEffect::Start() {
    if (engine::Transform* t = target.get()) targetPos = t->position();
    flying_ = transform()->childCount();
    // Without pieces no flight would ever complete and remove the root.
    if (flying_ == 0) return world().Destroy(gameObject());
    engine::Ref<GetTrophyUIEffect> self(this);
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* trophy = transform()->GetChild(i);
        const float x = static_cast<float>(engine::Random::Range(-kTrophyRange, kTrophyRange));
        const float y = static_cast<float>(engine::Random::Range(-kTrophyRange, kTrophyRange));
        engine::Sequence flight = engine::Tweens::Sequence(this);
        // Two legs of 0.5 s, so a flight takes 1 s; the joined shrink runs alongside the second
        // leg.
        flight.Append(engine::Tweens::LocalMove(trophy, Vector3(x, y, 0.0f), kLegSeconds)
                          .SetEase(engine::Ease::OutExpo));
        flight.Append(engine::Tweens::Move(trophy, targetPos, kLegSeconds).SetEase(engine::Ease::InExpo));
        flight.Join(engine::Tweens::Scale(trophy, 0.3f, kLegSeconds).SetEase(engine::Ease::InBack));
        flight.OnComplete([self] {
            GetTrophyUIEffect* effect = self.get();
            // The last flight to complete removes the root, and the pieces go with it as its
            // children.
            if (effect && --effect->flying_ == 0) effect->world().Destroy(effect->gameObject());
        });
    }
}

}  // namespace zandrove
