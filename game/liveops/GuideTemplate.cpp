/*
 * Builds the object tree of a tutorial overlay under the given root and returns plain pointers to
 * its parts. Every part is an image that lets touches through, and two of the hands also get an
 * animator. A path such as guide1/hand puts a part inside its group, so hiding the group hides its
 * hand as well.
 */
#include "game/liveops/GuideTemplate.h"

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

namespace {

// The hands' two moves: pressing down and lifting off.
engine::AnimatorControllerPtr HandAnimator() {
    // Made on the first call and shared by every animated hand after that, so a change to these
    // states reaches all of them.
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "GuideHand";
        c->states = {{.name = "Press", .length = 0.6f, .loop = true}, {.name = "Up", .length = 0.6f, .loop = true}};
        return c;
    }();
    return controller;
}

// A hint image that never takes a touch.
engine::GameObject* Hint(engine::GameObject* root, std::string_view path, engine::Vector2 at, engine::Vector2 size) {
    engine::Image* image = PageBuilder::ImageAt(root, path, at, size);
    image->SetRaycastTarget(false);
    return image->gameObject();
}

engine::Animator* AnimatedHand(engine::GameObject* root, std::string_view path, engine::Vector2 at) {
    engine::Animator* animator = Hint(root, path, at, engine::Vector2(120, 160))->AddComponent<engine::Animator>();
    // Both hands get the same controller with both moves; which one plays is not chosen here.
    animator->SetController(HandAnimator());
    return animator;
}

}  // namespace

GuideParts BuildGuideParts(engine::GameObject* root) {
    PageBuilder::Stretch(root, "");
    GuideParts parts;
    parts.bg = Hint(root, "bg", engine::Vector2(0, 0), engine::Vector2(1080, 1920));
    parts.guide1 = Hint(root, "guide1", engine::Vector2(0, -500), engine::Vector2(600, 200));
    parts.hand = Hint(root, "guide1/hand", engine::Vector2(0, -60), engine::Vector2(120, 160));
    parts.indicator = Hint(root, "guide1/indicator", engine::Vector2(0, 60), engine::Vector2(40, 40));
    parts.guide2 = Hint(root, "guide2", engine::Vector2(0, -500), engine::Vector2(600, 200));
    parts.hand2 = AnimatedHand(root, "guide2/hand2", engine::Vector2(0, -60));
    parts.guide3 = Hint(root, "guide3", engine::Vector2(0, -500), engine::Vector2(600, 200));
    parts.hand3 = AnimatedHand(root, "guide3/hand3", engine::Vector2(0, -60));
    parts.guide4 = Hint(root, "guide4", engine::Vector2(0, 300), engine::Vector2(600, 200));
    parts.progress = Hint(root, "progress", engine::Vector2(0, -700), engine::Vector2(600, 30));
    parts.bar = Hint(root, "progress/bar", engine::Vector2(0, 0), engine::Vector2(600, 30));
    // Only the four groups start hidden, to be shown one by one by the overlay's own code; the
    // background and the progress bar stay active.
    for (engine::GameObject* group : {parts.guide1, parts.guide2, parts.guide3, parts.guide4})
        group->SetActive(false);
    return parts;
}

}  // namespace zandrove
