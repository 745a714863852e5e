#pragma once
// The parts the two tutorial overlays share in their templates: a full-screen root that takes no
// touch (the race is steered through it), the four hint groups with their hands, the swinging hand
// and marker, the background and the progress bar.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace zandrove {

struct GuideParts {
    engine::GameObject* guide1 = nullptr;
    engine::GameObject* guide2 = nullptr;
    engine::GameObject* guide3 = nullptr;
    engine::GameObject* guide4 = nullptr;
    engine::GameObject* hand = nullptr;
    engine::Animator* hand2 = nullptr;  // in guide2, "Press"
    engine::Animator* hand3 = nullptr;  // in guide3, "Up"
    engine::GameObject* indicator = nullptr;
    engine::GameObject* bg = nullptr;
    engine::GameObject* progress = nullptr;
    engine::GameObject* bar = nullptr;
};

GuideParts BuildGuideParts(engine::GameObject* root);

// Hands the shared parts to an overlay's fields of the same names.
template <class Guide>
void TakeGuideParts(Guide& guide, const GuideParts& parts) {
    guide.guide1 = parts.guide1;
    guide.guide2 = parts.guide2;
    guide.guide3 = parts.guide3;
    guide.guide4 = parts.guide4;
    guide.hand = parts.hand;
    guide.indicator = parts.indicator;
    guide.bg = parts.bg;
    guide.bar = parts.bar;
}

}  // namespace zandrove
