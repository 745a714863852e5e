#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"

namespace engine {

UIBehaviour::~UIBehaviour() {
    // The transform outlives the other components of its object.
    if (gameObject())
        if (RectTransform* rt = rectTransform()) rt->UnregisterPart(this);
}

void UIBehaviour::OnAttached() {
    // A fresh RectTransform registers every UI component already on the object, this one included.
    if (RectTransform* rt = rectTransform())
        rt->RegisterPart(this);
    else
        gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
