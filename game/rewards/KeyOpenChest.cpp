#include "game/rewards/KeyOpenChest.h"

#include "engine/ui/Button.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

engine::GameObject* KeyOpenChest::BuildPage(engine::GameObject* hub) {
    engine::GameObject* page = PageBuilder::Stretch(hub, "KeyOpenChest")->gameObject();
    page->SetActive(false);
    PageBuilder::Blocker(page, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    auto* chest = page->AddComponent<KeyOpenChest>();
    engine::Ref<KeyOpenChest> self(chest);
    PageBuilder::ButtonAt(page, "ContinueBtn", engine::Vector2(0.0f, -450.0f), engine::Vector2(300.0f, 110.0f),
                          [self](engine::GameObject*) {
                              if (self) self->ClosePage();
                          });
    if (UIManager* manager = hub->GetComponent<UIManager>()) manager->keyChestPage = page;
    return page;
}

void KeyOpenChest::Awake() {
    if (!Instance.get()) Instance = engine::Ref<KeyOpenChest>(this);
}

void KeyOpenChest::OnDestroy() {
    if (Instance.get().get() == this) Instance = nullptr;
}

void KeyOpenChest::resetPage() { openedCount = 0; }

void KeyOpenChest::ClosePage() {
    gameObject()->SetActive(false);
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    if (ContType.get() == ContinueType::NextStage)
        hub->ShowResultUIAnima();
    else
        hub->Nothx();
}

}  // namespace zandrove
