#include "game/rewards/LuckyBox.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

namespace {

void ShowAward(const engine::Ref<engine::GameObject>& display, int amount) {
    if (!display) return;
    if (auto* text = display->GetComponentInChildren<engine::Text>(true))
        text->SetText(std::to_string(amount));
}

}  // namespace

engine::Template LuckyBox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        root->AddComponent<engine::CanvasGroup>();
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        auto* page = root->AddComponent<LuckyBox>();
        page->GiftPage = PageBuilder::Stretch(root, "GiftPage")->gameObject();
        PageBuilder::ImageAt(page->GiftPage.get(), "box", engine::Vector2(0.0f, 0.0f),
                             engine::Vector2(300.0f, 300.0f));
        page->ButtonPage = PageBuilder::Stretch(root, "ButtonPage")->gameObject();
        page->Gold = PageBuilder::Label(root, "Gold/Text", "", engine::Vector2(-150.0f, 200.0f),
                                        engine::Vector2(200.0f, 60.0f), 40)
                         ->transform()
                         ->parent()
                         ->gameObject();
        page->Diamond = PageBuilder::Label(root, "Diamond/Text", "", engine::Vector2(150.0f, 200.0f),
                                           engine::Vector2(200.0f, 60.0f), 40)
                            ->transform()
                            ->parent()
                            ->gameObject();
    });
}

void LuckyBox::Awake() {
    if (!Instance.get()) Instance = engine::Ref<LuckyBox>(this);
}

void LuckyBox::OnDestroy() {
    if (Instance.get().get() == this) Instance = nullptr;
}

void LuckyBox::ResetPage() {
    goldAward = diamondAward = 0;
    ShowAward(Gold, 0);
    ShowAward(Diamond, 0);
    adCount = 0;
    stg = 1;
    if (GiftPage) GiftPage->SetActive(true);
    if (ButtonPage) ButtonPage->SetActive(false);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetInteractable(true);
        group->SetAlpha(0.0f);
        engine::Tweens::Fade(group, 1.0f, 0.5f);
    }
}

void LuckyBox::ClosePage() {
    gameObject()->SetActive(false);
    const LevelManager* track = LevelManager::instance.get().get();
    if (track && track->isRewardLevel()) {
        if (GameManager* session = GameManager::instance.get().get()) session->showRewardLevelEnd();
        return;
    }
    if (UIManager* hub = UIManager::Instance()) hub->ShowResultUIAnima();
}

}  // namespace zandrove
