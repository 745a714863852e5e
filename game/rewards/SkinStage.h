#pragma once
// The skin on show on a reward page's 3D stage: the models made under the stage by the skin's
// type. A mark or a turbo is shown on the equipped bike; an action is the equipped bike and rider
// acting it. Where the stage camera looks differs from page to page, so each page passes its own
// lenses; a type without a lens leaves the camera as it is.

#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class RawImage;
class Transform;
}  // namespace engine

namespace zandrove {

struct ItemEntity;

class SkinStage {
  public:
    // One type's placement.
    struct Placement {
        const char* itemType;
        engine::Vector3 skinPosition, skinRotation;
        // The equipped bike beside the skin (mark, turbo, action).
        bool withBike;
        engine::Vector3 bikePosition, bikeRotation;
        // A mark or turbo model keeps the scale it was made with.
        bool ownScale;
    };
    // Where one page's camera looks at one type.
    struct Lens {
        const char* itemType;
        float fieldOfView;
        engine::Vector3 cameraPosition;
    };
    using Lenses = std::span<const Lens>;

    static const std::vector<Placement>& Placements();
    static const Placement* Find(const std::string& itemType);
    // The post-race quest page, the supply-box pages (the shop camera) and the limited-time gift.
    static Lenses QuestLenses();
    static Lenses BoxLenses();
    static Lenses GiftLenses();

    // Stages `item` under `stage`; the skin's own model (or, for an action, the rider) is returned,
    // every model made is appended to `made`. Nothing for a type without a placement; the camera
    // moves only when there is one and `lenses` has the type.
    static engine::GameObject* Show(const ItemEntity& item, engine::Transform* stage, engine::Camera* camera,
                                    Lenses lenses, engine::RawImage* rawImage,
                                    std::vector<engine::Ref<engine::GameObject>>& made);
    // Every child of the stage but its first destroyed.
    static void Clear(engine::Transform* stage);
    // Every model in `made` destroyed, the list emptied.
    static void Destroy(std::vector<engine::Ref<engine::GameObject>>& made);
};

}  // namespace zandrove
