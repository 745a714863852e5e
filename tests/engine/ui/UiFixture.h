#pragma once
// A world with one screen-space canvas of 750 x 1334 (the reference size, so canvas units are
// pixels: the canvas centre is at (375, 667) on the screen), and small builders for elements.

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::testing {

// One frame at 60 frames per second.
inline constexpr float kUiFrame = 1.0f / 60.0f;

struct UiFixture {
    World world;
    EventSystem& events;
    Canvas* canvas;

    UiFixture() : events(world.Get<EventSystem>()) { canvas = MakeCanvas("Canvas"); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = world.CreateGameObject(name);
        go->AddComponent<RectTransform>();
        Canvas* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        return c;
    }

    // An element of that size, its centre `offset` from the parent's centre.
    RectTransform* Element(const std::string& name, Transform* parent, Vector2 offset = {},
                           Vector2 size = {100, 100}) {
        GameObject* go = world.CreateGameObject(name, parent ? parent : canvas->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(offset);
        return rt;
    }

    Image* ImageAt(const std::string& name, Transform* parent, Vector2 offset = {},
                   Vector2 size = {100, 100}) {
        return Element(name, parent, offset, size)->gameObject()->AddComponent<Image>();
    }

    // A full-screen image stretched over its parent.
    Image* FullScreen(const std::string& name, Transform* parent = nullptr) {
        RectTransform* rt = Element(name, parent);
        rt->SetAnchors(Vector2::zero(), Vector2::one());
        rt->SetSizeDelta(Vector2::zero());
        return rt->gameObject()->AddComponent<Image>();
    }

    Button* ButtonAt(const std::string& name, Transform* parent, Vector2 offset = {}, int* clicks = nullptr,
                     Vector2 size = {160, 80}) {
        Image* img = ImageAt(name, parent, offset, size);
        Button* b = img->gameObject()->AddComponent<Button>();
        if (clicks) b->onClick.AddListener(b, [clicks] { ++*clicks; });
        return b;
    }

    Transform* root() { return canvas->transform(); }
};

}  // namespace engine::testing
