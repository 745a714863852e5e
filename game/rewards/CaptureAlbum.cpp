#include "game/rewards/CaptureAlbum.h"

#include "game/garage_shop/garage/CarportUI.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

CaptureAlbum* CaptureAlbum::BuildInto(engine::GameObject* root) {
    PageBuilder::Blocker(root, "Background", engine::Color(0, 0, 0, 0.3f));
    PageBuilder::ButtonAt(root, "ReturnBtn", engine::Vector2(-320, 560), engine::Vector2(90, 90), [](engine::GameObject* b) {
        if (auto* album = b->GetComponentInParent<CaptureAlbum>()) album->OnAlbumReturnToCarport();
    });
    return root->AddComponent<CaptureAlbum>();
}

void CaptureAlbum::OnAlbumReturnToCarport() {
    gameObject()->SetActive(false);
    FEventSDK::LogClickEvent("albumReturnTocarport");
    if (CarportUI* garage = CarportUI::Instance()) garage->OnAlbumReturnToCarport();
}

}  // namespace zandrove
