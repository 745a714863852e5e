/*
 * Builds the loading overlay as an engine template and runs its time-out. The builder lays out the
 * children; Start then finds them by name, sets text and visibility, and arms a delayed call.
 * Pause and resume turn that call into a stored remainder and back, and the started, paused and
 * fired flags let these notices come before Start or after the time-out without arming it twice.
 * When the call comes, SDKTool's state decides whether the overlay closes or the pending request
 * fails.
 */
#include "game/services/LoadingAdMessageManage.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/services/SDKTool.h"

namespace zandrove {

namespace {

constexpr const char* kChildren[] = {"LoadingAnimation", "MessageTitle", "MessageText", "Mask"};

// Both anchors sit at the parent's centre, so the position is an offset from that centre and the
// size is the full width and height.
engine::RectTransform* Rect(engine::GameObject* root, const char* path, engine::Vector2 position,
                            engine::Vector2 size) {
    engine::RectTransform* rect = engine::RectTransform::Ensure(engine::Child(root, path));
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* Label(engine::RectTransform* rect, std::string text, int fontSize) {
    engine::Text* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Text takes no touches, so the mask alone decides whether the screen below gets them.
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

void LoadingAdMessageManage::RegisterTemplate(engine::World& world) {
    engine::Templates::Register(world, SDKTool::kLoadingOverlayPath, [](engine::GameObject* root) {
        engine::RectTransform* frame = engine::RectTransform::Ensure(root);
        frame->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        frame->SetSizeDelta({0.0f, 0.0f});
        root->AddComponent<LoadingAdMessageManage>();

        // The mask takes every touch while the overlay shows it; it comes first, under the rest.
        engine::GameObject* mask = engine::Child(root, "Mask");
        engine::RectTransform* maskRect = engine::RectTransform::Ensure(mask);
        maskRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        maskRect->SetSizeDelta({0.0f, 0.0f});
        mask->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
        mask->SetActive(false);

        Rect(root, "LoadingAnimation", {0.0f, 60.0f}, {120.0f, 120.0f})
            ->gameObject()
            ->AddComponent<engine::Image>()
            ->SetRaycastTarget(false);
        engine::GameObject* title = Label(Rect(root, "MessageTitle", {0.0f, 180.0f}, {560.0f, 70.0f}), "AD", 44)
                                        ->gameObject();
        // Hidden at first like the mask; Start shows both when the tuning value asks for it.
        title->SetActive(false);
        Label(Rect(root, "MessageText", {0.0f, -60.0f}, {560.0f, 80.0f}), "Loading...", 32);
    });
}

void LoadingAdMessageManage::Start() {
    // An outcome left over from an earlier ad must not keep this overlay's time-out from failing
    // its request.
    isShowVideoCallBack = false;
    GameData* data = GameData::Instance();
    if (data && data->CurrentLanguage == "BR")
        if (engine::Transform* text = transform()->Find("MessageText"))
            if (auto* label = text->gameObject()->GetComponent<engine::Text>()) label->SetText("Carregando...");
    const GameConfig* config = GameConfig::instance.get().get();
    if (config && config->插屏动画开关 == 1)
        for (const char* child : kChildren)
            if (engine::Transform* t = transform()->Find(child)) t->gameObject()->SetActive(true);
    // A pause before Start has only set paused_; the full time then waits for the resume to arm
    // it.
    started_ = true;
    if (!paused_) Arm(timeoutLeft_);
}

void LoadingAdMessageManage::Update() {
    if (engine::Transform* spinner = transform()->Find("LoadingAnimation"))
        spinner->Rotate({0.0f, 0.0f, kTurnDegrees});
}

void LoadingAdMessageManage::Arm(float seconds) {
    armedAt_ = world().time().time;
    timeoutLeft_ = seconds;
    Invoke("AdLoadTimeout", seconds);
}

void LoadingAdMessageManage::OnApplicationPause(bool paused) {
    // A repeated resume would otherwise schedule a second call with the whole remainder.
    if (paused == paused_) return;
    paused_ = paused;
    if (!started_) return;
    if (paused) {
        if (!IsInvoking("AdLoadTimeout")) return;
        CancelInvoke("AdLoadTimeout");
        // Armed with 10 s at time 100 and paused at 104, it keeps 6 s, and the resume arms those
        // 6.
        timeoutLeft_ = std::max(0.0f, timeoutLeft_ - static_cast<float>(world().time().time - armedAt_));
        armedAt_ = world().time().time;
        return;
    }
    if (!fired_) Arm(timeoutLeft_);
}

void LoadingAdMessageManage::AdLoadTimeout() {
    // Set before the early returns, so a later resume does not arm the time-out again.
    fired_ = true;
    SDKTool* tool = SDKTool::Instance.get().get();
    if (!tool || !tool->LoadingAdMessageManageObj) return;
    // Nothing to fail (an interstitial's overlay, a request without a callback): the overlay only
    // closes, so it never stays over the screen.
    if (!tool->adCallback) {
        tool->DestroyMessage();
        return;
    }
    if (!isShowVideoCallBack.get()) tool->CallbackAd("false");
}

}  // namespace zandrove
