#pragma once
// The skin on show on a reward page's 3D stage: the models made under the stage and where the
// stage camera looks, by the skin's type. A bike turns slowly while shown; a mark or a turbo is
// shown on the equipped bike; an action is the equipped bike and rider acting it.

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
        float fieldOfView;
        engine::Vector3 cameraPosition;
        engine::Vector3 skinPosition, skinRotation;
        // The equipped bike beside the skin (mark, turbo, action).
        bool withBike;
        engine::Vector3 bikePosition, bikeRotation;
    };
    static const std::vector<Placement>& Placements();
    static const Placement* Find(const std::string& itemType);

    // Stages `item` under `stage`; the skin's own model (or, for an action, the rider) is returned,
    // every model made is appended to `made`. Nothing for a type without a placement.
    static engine::GameObject* Show(const ItemEntity& item, engine::Transform* stage, engine::Camera* camera,
                                    engine::RawImage* rawImage, std::vector<engine::Ref<engine::GameObject>>& made);
    // Every child of the stage but its first destroyed.
    static void Clear(engine::Transform* stage);
};

}  // namespace zandrove
