/*
 * Swings a hint hand along a sine wave and passes the guide's two taps on to the garage. Awake
 * notes the hand's starting x, the middle of the swing; the first tap swaps guide1 for guide3, and
 * the second destroys the whole guide object.
 */
#include "game/garage_shop/garage/ShopSkinTest.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/garage_shop/garage/CarportUI.h"

namespace zandrove {

void ShopSkinTest::Awake() {
    if (engine::GameObject* h = hand.get()) hand_x = h->transform()->position().x;
    if (engine::GameObject* dots = pages.get())
        for (engine::Image* dot : dots->GetComponentsInChildren<engine::Image>()) image.emplace_back(dot);
}

void ShopSkinTest::Update() {
    engine::GameObject* h = hand.get();
    if (!h) return;
    cnt += 0.05f;
    const float s = std::sin(cnt);
    const engine::Vector3 p = h->transform()->position();
    // Near the left end the hand jumps back to the right; phase 20 has a sine of about 0.91, so
    // the next sweep starts close to that end.
    if (s < -0.98f) {
        h->transform()->SetPosition(engine::Vector3(hand_x + 270.0f, p.y, p.z));
        cnt = 20.0f;
        return;
    }
    h->transform()->SetPosition(engine::Vector3(hand_x + 270.0f * s, p.y, p.z));
}

void ShopSkinTest::Guide1Click() {
    if (engine::GameObject* first = guide1.get()) first->SetActive(false);
    if (engine::GameObject* last = guide3.get()) last->SetActive(true);
    if (CarportUI* garage = CarportUI::Instance()) garage->OnSkinTestFirstStep();
}

void ShopSkinTest::Guide3Click() {
    if (engine::GameObject* last = guide3.get()) last->SetActive(false);
    if (CarportUI* garage = CarportUI::Instance()) garage->SetSkinTestOver();
    image.clear();
    world().Destroy(gameObject());
}

}  // namespace zandrove
