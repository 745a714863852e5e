#pragma once
// The reward fly effects made by the hub: coins (or diamonds) that scatter from where they were
// earned and then fly to their counter's icon, the doubled-reward variant, and trophies that fly
// to the battle-pass bar. Each effect destroys itself: coins after 2.5 s at the latest (each coin
// when it arrives), trophies when the last one's flight ends.

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace zandrove {

class GetCoinUIEffect : public engine::Behaviour {
  public:
    static constexpr float kLifeSeconds = 2.5f;
    static constexpr float kStartSpeed = 0.06f;

    // Fly to the diamond icon instead of the coin icon.
    bool CoinOrDIamond = false;
    std::vector<engine::Vector3> scatterPosList;
    std::vector<bool> isStartFlays;
    engine::Vector3 targetPos;
    // Where to fly instead of the icon; none for the icon.
    engine::Ref<engine::Transform> target;
    engine::Vector3 eulerAngle;
    float moveSpeed = kStartSpeed;

    // `count` coins (or diamonds) as children.
    static engine::Template Template(const char* name, int count, bool diamond, bool doubled);

    void Start() override;
    void FixedUpdate() override;

  protected:
    // How fast the coins speed up: a step's time divided by this.
    float growth_ = 25.0f;
    bool useTarget_ = true;

  private:
    std::vector<engine::Ref<engine::Transform>> coins_;
};

// The doubled reward: the same flight, a slower speed-up and always the icon as the target.
class GetDoubleCoinUIEffect : public GetCoinUIEffect {
  public:
    GetDoubleCoinUIEffect() {
        growth_ = 100.0f;
        useTarget_ = false;
    }
};

class GetTrophyUIEffect : public engine::Behaviour {
  public:
    static constexpr float kLegSeconds = 0.5f;

    engine::Vector3 targetPos;
    engine::Ref<engine::Transform> target;

    static engine::Template Template(int count);

    void Start() override;

  private:
    int flying_ = 0;
};

}  // namespace zandrove
