/*
 * Works out how large an element wants to be along one axis by asking its active layout elements
 * and letting the highest priority decide. The single-size getters go through GetProperty, while
 * GetSizes applies the same rule to three sizes in one pass. A change to the rule belongs in both
 * places, or the two ways of asking will disagree. Nothing is cached here, so each call reads the
 * elements afresh.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

namespace {

enum class Property { MinW, PrefW, FlexW, MinH, PrefH, FlexH };

float Read(const ILayoutElement* e, Property p) {
    switch (p) {
        case Property::MinW:
            return e->minWidth();
        case Property::PrefW:
            return e->preferredWidth();
        case Property::FlexW:
            return e->flexibleWidth();
        case Property::MinH:
            return e->minHeight();
        case Property::PrefH:
            return e->preferredHeight();
        case Property::FlexH:
            return e->flexibleHeight();
    }
    return 0.0f;
}

// A negative value means the element has no say: it neither wins nor raises the priority to beat.
// Equal priorities keep the larger value, so 50 at priority 0, then 30 and 40 at priority 1, gives
// 40, and a -1 at priority 2 leaves it at 40. When no element has a say the result is
// defaultValue, but a null rect gives 0.
float GetProperty(const RectTransform* rect, Property p, float defaultValue) {
    if (!rect) return 0.0f;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (const ILayoutElement* e : rect->parts().layoutElements) {
        if (!e->IsLayoutActive()) continue;
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float v = Read(e, p);
        if (v < 0.0f) continue;
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return GetProperty(rect, axis == 0 ? Property::MinW : Property::MinH, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = GetProperty(rect, axis == 0 ? Property::PrefW : Property::PrefH, 0.0f);
    // A minimum of 80 with a preferred size of 50 gives 80.
    return Mathf::Max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return GetProperty(rect, axis == 0 ? Property::FlexW : Property::FlexH, 0.0f);
}

void LayoutUtility::GetSizes(const RectTransform* rect, int axis, float& min, float& preferred,
                             float& flexible) {
    min = preferred = flexible = 0.0f;
    if (!rect) return;
    // One pass over the elements for the three properties, each with its own winner.
    int minPri = INT_MIN, prefPri = INT_MIN, flexPri = INT_MIN;
    // The rule of GetProperty. best is kept per property, since an element may decide the minimum
    // and leave the preferred size to one of lower priority.
    auto take = [](float v, int priority, float& value, int& best) {
        if (v < 0.0f || priority < best) return;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    };
    for (const ILayoutElement* e : rect->parts().layoutElements) {
        if (!e->IsLayoutActive()) continue;
        int priority = e->layoutPriority();
        if (axis == 0) {
            take(e->minWidth(), priority, min, minPri);
            take(e->preferredWidth(), priority, preferred, prefPri);
            take(e->flexibleWidth(), priority, flexible, flexPri);
        } else {
            take(e->minHeight(), priority, min, minPri);
            take(e->preferredHeight(), priority, preferred, prefPri);
            take(e->flexibleHeight(), priority, flexible, flexPri);
        }
    }
    // Has to wait for the loop to end, as a later element can still change min.
    preferred = Mathf::Max(min, preferred);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    const LayoutElement* le = rect ? rect->parts().layoutElement : nullptr;
    return le && le->ignoreLayout();
}

}  // namespace engine
