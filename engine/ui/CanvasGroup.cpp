/*
 * Combines the enabled CanvasGroups from a transform up to the root; disabled ones are passed
 * over. Both walks stop early at a group that ignores its parents, after applying that group's own
 * setting.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    for (; t; t = t->parent()) {
        const RectTransform* rt = RectTransform::Of(t);
        const CanvasGroup* g = rt ? rt->parts().group : nullptr;
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->interactable_) return false;
        if (g->ignoreParentGroups_) return true;
    }
    return true;
}

float CanvasGroup::CombinedAlpha(const Transform* t) {
    float a = 1.0f;
    for (; t; t = t->parent()) {
        const RectTransform* rt = RectTransform::Of(t);
        const CanvasGroup* g = rt ? rt->parts().group : nullptr;
        if (!g || !g->isActiveAndEnabled()) continue;
        // Alpha 0.5 under a parent at 0.5 gives 0.25.
        a *= g->alpha_;
        if (g->ignoreParentGroups_) break;
    }
    return a;
}

}  // namespace engine
