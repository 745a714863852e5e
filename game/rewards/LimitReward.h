#pragma once
// The limited-time gift popup (popup kind limitReward): the gift of the menu's button shown as a
// skin on a small stage or as an icon with its amount, offered for one rewarded ad. The ad's
// reward credits the gift and closes the popup; any close also removes the button, and the first
// popup's end ends the first-time phase.
//  - The gift and its amount are fixed when the ad is asked for: an ad that ends after the popup
//    has gone still credits that gift once (without visuals) and counts it.
//  - A popup made without a live button or without an item row closes at once and leaves the
//    first-time phase as it was.

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/core/tables/ItemTables.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class Camera;
class GameObject;
class RawImage;
}  // namespace engine

namespace zandrove {

class LimitReward : public UIPopBoxBase {
    ZANDROVE_METHODS(LimitReward, ZMETHOD(LimitReward, RotateEffect))
  public:
    static constexpr const char* kTemplateName = "LimitReward";

    // The gift as the ad was asked for it.
    struct Gift {
        int itemID = 0;
        std::string itemName, itemType;
        int amount = 0;
    };

    ItemEntity itemEntity;
    engine::Ref<engine::Camera> PlayerCamera;
    engine::Ref<engine::RawImage> rowImage;
    // Gold, diamonds, then Magnet, DoubleCoin, Oil, Rainbows, Shield and N2O.
    std::array<engine::SpritePtr, 8> images;
    engine::Ref<engine::GameObject> model, currenRiderModle;
    std::string itemModel;
    bool isKeyEscapeClicked = false;

    // "ShowModle" with the stage camera, "DiamondUI/Image", "DiamondUI/Text", "Text", "LookAD", the
    // close button and `rowImage`.
    static engine::Template Template();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void SetSelfPopBoxType() override { selfPopBoxType = EnumPopBoxType::limitReward; }
    void OnDisable() override;
    void OnDestroy() override;

    void LookRewardAD();
    void OnClose(bool isGetReward);
    std::string ShowItemDetails() const;
    void OnKeyEscapeClicked();
    void RotateEffect();
    void getReward();

    // Credits a gift through the wallet or the inventory and stores it; `from` places the fly
    // effect (none without visuals).
    static void Credit(const Gift& gift, engine::Transform* from);

  private:
    void Stage();
    void ShowOffer();
    void Expose(bool click) const;
    void Claimed(const Gift& gift);

    bool valid_ = false;
    bool listening_ = false;
    bool asking_ = false;
    bool claimed_ = false;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace zandrove
