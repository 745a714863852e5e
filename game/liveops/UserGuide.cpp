/*
 * Builds the older guide overlay from the shared guide parts and swings its hand each frame while
 * it is shown.
 */
#include "game/liveops/UserGuide.h"

#include "game/liveops/GuideTemplate.h"

namespace zandrove {

engine::Template UserGuide::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        const GuideParts parts = BuildGuideParts(root);
        auto* guide = root->AddComponent<UserGuide>();
        TakeGuideParts(*guide, parts);
        guide->progress = parts.progress->transform();
    });
}

void UserGuide::Start() {
    // Published before the object hides itself, so other code can still reach the guide while it
    // is inactive.
    instance = engine::Ref<UserGuide>(this);
    swing.Rest(hand.get(), indicator.get());
    // The race's tutorial shows it.
    gameObject()->SetActive(false);
}

void UserGuide::Update() { swing.Step(hand.get(), indicator.get()); }

}  // namespace zandrove
