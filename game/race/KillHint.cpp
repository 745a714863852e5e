/*
 * Runs one kill popup from its showing to its removal. OnEnable marks the showing, and the next
 * Update retires the popup held in `last` and takes its place. UpdateKillText fills in the texts
 * and starts Animate, which ends in Retire, the same exit a newer popup forces.
 */
#include "game/race/KillHint.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Localize.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/HudPopups.h"

namespace zandrove {

void KillHint::OnEnable() { takeOver_ = true; }

void KillHint::Update() {
    if (!takeOver_) return;
    takeOver_ = false;
    KillHint* previous = last.get().get();
    if (previous && previous != this) previous->Retire();
    last = engine::Ref<KillHint>(this);
}

void KillHint::Retire() {
    // A popup that is no longer the current one must leave the newer one's entry alone.
    if (last.get().get() == this) last = engine::Ref<KillHint>();
    UIManager* hub = UIManager::Instance();
    HudPopups* popups = hub ? hub->popups.get() : nullptr;
    if (!popups || !popups->killHint.Give(gameObject())) world().Destroy(gameObject());
}

void KillHint::UpdateKillText(int n, int killCoins) {
    if (UIManager* hub = UIManager::Instance()) {
        hub->DestroyNiceUI(0.0f);
        hub->DestroyPerfectUI(0.0f);
    }
    StartCoroutine(Animate());
    // Clamped before both uses: for a tenth kill the sound call gets 8 and the text shows "kill8".
    n = std::min(n, kMaxKillName);
    if (PlayerController* player = PlayerController::instance.get().get()) player->playKillSound(n);
    if (text)
        if (auto* localize = text->gameObject()->GetComponent<engine::Localize>())
            localize->SetTerm("kill" + std::to_string(n));
    if (goldText) goldText->SetText("+" + std::to_string(killCoins));
}

engine::Routine KillHint::Animate() {
    transform()->SetLocalScale(engine::Vector3::one());
    engine::Tweens::PunchScale(transform(), engine::Vector3(0.5f, 0.5f, 0.5f), 0.5f, 10, 1.0f);
    co_await engine::WaitForSeconds(0.5f);
    UIManager* hub = UIManager::Instance();
    engine::Transform* counter = hub && hub->KillsText ? hub->KillsText->transform()->parent() : nullptr;
    engine::Transform* target = counter ? counter->Find("kill") : nullptr;
    if (icon) {
        // Without a counter to fly to, the icon still shrinks and its parts fade where it stands.
        if (target) engine::Tweens::Move(icon.get(), target->position(), 0.3f);
        engine::Tweens::Scale(icon.get(), 0.7f, 0.3f);
        for (const char* part : {"bg", "Text", "Gold", "Image"})
            if (engine::Transform* child = icon->Find(part))
                if (auto* graphic = child->gameObject()->GetComponent<engine::Graphic>())
                    engine::Tweens::Fade(graphic, 0.0f, 0.5f);
    }
    // Longer than the 0.3 s move and the 0.5 s fade started above, so both have run out before the
    // popup is retired.
    co_await engine::WaitForSeconds(1.25f);
    Retire();
}

}  // namespace zandrove
