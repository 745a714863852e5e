#pragma once
// The skin discount page: one skin (`discount_Id1`) at `discount_Rate` of its price until the stored
// `DiscountActivityEDate`. It shows the skin on a turntable, the old and the discounted price (shown
// only: the garage sells the skin by its own rules), a countdown "（hh:mm:ss）" with the days in the
// hours, a way to the skin in the garage and a daily gift of diamonds for a rewarded ad. Its second
// mode (`IsReceive`) shows `discount_Id2` with the suit panel instead of the offer.
//
// The gift's ad result arrives 0.2 s after the ad; the page may be gone by then (its close). The
// diamonds are granted once either way, and only while today's gift is not taken.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace zandrove {

struct ItemEntity;

class SkinDiscountUI : public engine::Behaviour {
    ZANDROVE_METHODS(SkinDiscountUI, ZMETHOD(SkinDiscountUI, ActivityCountdown), ZMETHOD(SkinDiscountUI, RotateEffect))

  public:
    static constexpr const char* kTemplateName = "SkinDiscountUI";
    static constexpr float kAnimeSeconds = 0.3f;

    bool IsReceive = false;
    engine::Ref<engine::Transform> ShowModel;
    engine::Ref<engine::Camera> PlayerCamera;
    engine::Ref<engine::Transform> Panel;
    engine::Ref<engine::GameObject> model;

    static engine::Template Template();
    // Grants today's gift once; false when it was taken already.
    static bool GrantGift();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClickBtn(engine::GameObject* obj);
    void ActivityCountdown();
    void RotateEffect();

  private:
    void ShowItem(const ItemEntity& item);
    void PlaceModel(const ItemEntity& item);
    void WatchGift();
    void CloseAnimated();
    void ForgetModels();
    bool closing_ = false;
};

}  // namespace zandrove
