/*
 * Builds one album frame and drives it from the player's AlbumUnlockLv. Template creates the parts
 * hidden, and Init compares the frame's index with that level to choose between the photo, the
 * lock mark and the buy button. Taps go to OnSelect or OnUnlock, which announce the index through
 * EventManager. Init has to come first, since it stores the index and price those handlers use,
 * and again after a purchase, which does not repaint the frame itself.
 */
#include "game/rewards/UIPhotoFrame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

using engine::Vector2;

engine::Template UIPhotoFrame::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Element(root, "", Vector2(0, 0), Vector2(200, 260));
        auto* frame = root->AddComponent<UIPhotoFrame>();
        PageBuilder::ImageAt(root, "border", Vector2(0, 0), Vector2(200, 260), engine::Color(0.9f, 0.8f, 0.6f, 1));
        engine::RectTransform* shot = PageBuilder::Element(root, "photo", Vector2(0, 0), Vector2(180, 240));
        frame->photo = engine::Ref<engine::RawImage>(shot->gameObject()->AddComponent<engine::RawImage>());
        shot->gameObject()->AddComponent<engine::Button>()->onClick.AddPersistentListener(root, [frame] {
            frame->OnSelect();
        });
        frame->lockedIcon = engine::Ref<engine::Image>(
            PageBuilder::ImageAt(root, "locked", Vector2(0, 0), Vector2(80, 80), engine::Color(0.3f, 0.3f, 0.3f, 1)));
        engine::Button* buy = PageBuilder::ButtonAt(root, "unlock", Vector2(0, 0), Vector2(160, 70), [](engine::GameObject* b) {
            if (auto* self = b->GetComponentInParent<UIPhotoFrame>()) self->OnUnlock();
        });
        frame->unlock = engine::Ref<engine::Button>(buy);
        frame->unlockPrice = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "unlock/Price", Vector2(10, 0), Vector2(140, 70), 28));
        // Hiding unlock hides its Price child too. Only the border stays visible until an Init
        // call is accepted.
        for (const char* part : {"photo", "locked", "unlock"}) root->transform()->Find(part)->gameObject()->SetActive(false);
    });
}

// n counts bought frames from 1, and the six configured prices cover the twelve frames less the
// six free ones. Any other n, or no config, costs 199.
int UIPhotoFrame::PriceOf(int n) {
    const GameConfig* config = GameConfig::instance.get().get();
    if (!config) return 199;
    switch (n) {
        case 1: return config->相册解锁价格1;
        case 2: return config->相册解锁价格2;
        case 3: return config->相册解锁价格3;
        case 4: return config->相册解锁价格4;
        case 5: return config->相册解锁价格5;
        case 6: return config->相册解锁价格6;
        default: return 199;
    }
}

// A missing GameData counts as level 0. At level 2 the bound is 2 + 6 = 8, so frames 0 to 7 are
// open and 8 to 11 locked.
bool UIPhotoFrame::IsLocked() const {
    const GameData* data = GameData::Instance();
    return index >= (data ? data->AlbumUnlockLv : 0) + kFreeFrames;
}

// The frame for sale also counts as locked, so Init tests this as well before showing the lock
// mark.
bool UIPhotoFrame::IsNextUnlockLevel() const {
    const GameData* data = GameData::Instance();
    return index == (data ? data->AlbumUnlockLv : 0) + kFreeFrames;
}

void UIPhotoFrame::Init(int idx, int photos, const std::shared_ptr<const engine::Texture2D>& picture) {
    if (idx < 0 || idx >= kFrames) {
        engine::Debug::LogError("idx 超过限定值：" + std::to_string(idx));
        return;
    }
    index = idx;
    const bool locked = IsLocked(), next = IsNextUnlockLevel();
    if (lockedIcon) lockedIcon->gameObject()->SetActive(locked && !next);
    if (unlock) unlock->gameObject()->SetActive(next);
    // An open frame past the end of the album shows just its border: with 3 photos, frame 4 hides
    // its photo part.
    const bool shows = !locked && index < photos;
    if (photo) {
        photo->gameObject()->SetActive(shows);
        photo->SetTexture(shows ? picture : nullptr);
    }
    if (!next) return;
    const GameData* data = GameData::Instance();
    price = PriceOf((data ? data->AlbumUnlockLv : 0) + 1);
    const bool affordable = data && data->Diamond >= price;
    if (unlockPrice) {
        unlockPrice->SetText(std::to_string(price));
        unlockPrice->SetColor(affordable ? engine::Color::white() : engine::Color(1, 0, 0, 1));
    }
    if (unlock) unlock->SetInteractable(affordable);
}

void UIPhotoFrame::OnUnlock() {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    // Checked again at the tap because diamonds and level may have changed since Init. After a
    // purchase the level has moved past this frame, so a second tap stops here.
    if (!data || !hub || data->Diamond < price || !IsNextUnlockLevel()) return;
    // Through the wallet: the counter and the price colours follow the spend.
    hub->UpdateDiamondUI(-price);
    data->AlbumUnlockLv += 1;
    data->IsSaveData = true;
    data->SaveData();
    // Raised after the level is increased and saved, so a listener that asks IsLocked gets the new
    // answer.
    if (EventManager* events = EventManager::Instance.get().get()) events->unlockPhotoFrame.Invoke(index);
    FEventSDK::LogEvent("currency_out", EventProperties{{"currency_num", price},
                                                        {"currency_type", "diamond"},
                                                        {"currency_reason", "相册解锁"}});
}

void UIPhotoFrame::OnSelect() {
    // A file that did not decode keeps its place as an empty frame; a tap on it does nothing.
    if (!photo || !photo->texture()) return;
    FEventSDK::LogClickEvent("openAlbumPhoto");
    if (EventManager* events = EventManager::Instance.get().get()) events->selectPhotoFrame.Invoke(index);
}

}  // namespace zandrove
