#pragma once
// The VIP subscription popup (kind vip): what a subscriber gets, the subscribe and restore buttons,
// the terms and privacy links, and the return. It always opens showing subscribe and restore; the
// store turns it to "already" while it is open. The return (its button, or Back once per showing)
// destroys the page at once and shows again what it was opened over: the shop, or the coin top-up
// page, which for a subscriber leads on to the shop.

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace zandrove {

class SubscribeVIP : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "SubscribeVIP";

    // The open page; set on creation when empty (a destroyed page counts as empty).
    static inline engine::WorldStatic<engine::Ref<SubscribeVIP>> instance;

    engine::Ref<engine::Button> AlreadyBtn;
    engine::Ref<engine::Button> SubscribeBtn;
    engine::Ref<engine::Button> RestoreBtn;
    engine::Ref<engine::GameObject> returnShopBtn;
    bool isKeyEscapeClicked = false;

    // "Panel" with "MiddleUI/RewardUI/Description" (the benefit lines), "SubscribeBtn", "Restore",
    // "AlreadyBtn" (to the welfare page), "ReturnShopBtn", "TextLeft", "TextRight" and "CloseBtn".
    static engine::Template Template();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void SetSelfPopBoxType() override;
    void OnDisable() override;

    void RefreshPageState(bool btnState);
    void OnClickBtn(engine::GameObject* obj);
    void OnClickClose();
    void OnKeyEscapeClicked();

  private:
    void ReturnShop();
    void Restore();
    bool returned_ = false;
};

}  // namespace zandrove
