/*
 * Offers one randomly drawn gift behind a menu button that removes itself when its time runs out.
 * Start draws itemId and starts a one-second timer, which drains the bar and closes the button
 * after kTicks calls; until then a tap opens the popup through the hub. The popup finds the gift
 * through the static instance, so the draw has to come before it opens. A separate coroutine,
 * started in OnEnable, bounces the icon.
 */
#include "game/rewards/LimitRewardBtn.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kHop = 0.2f;
constexpr float kRest = 0.5f;
constexpr int kLow = 20;

}  // namespace

engine::Template LimitRewardBtn::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        // Above the upgrade panel's right end, across from the battle pass: over the panel itself
        // it would take the taps meant for the acceleration upgrade.
        PageBuilder::Element(root, "", Vector2(275, 180), Vector2(140, 160));
        auto* button = root->AddComponent<LimitRewardBtn>();
        PageBuilder::ButtonAt(root, "tap", Vector2(0, 0), Vector2(140, 160), [](engine::GameObject* b) {
            if (auto* self = b->GetComponentInParent<LimitRewardBtn>()) self->showLimitRewardPage();
        });
        engine::Image* bar = PageBuilder::ImageAt(root, "barBg/bar", Vector2(0, -70), Vector2(120, 16));
        // The bar and the icon take no raycasts, leaving taps on them to the "tap" button.
        bar->SetRaycastTarget(false);
        bar->SetColor(engine::Color(1.0f, 0.8f, 0.1f, 1.0f));
        button->bar = engine::Ref<engine::Image>(bar);
        engine::Image* icon = PageBuilder::ImageAt(root, "giftIcon", Vector2(0, 40), Vector2(110, 110));
        icon->SetRaycastTarget(false);
        button->giftIcon = engine::Ref<engine::Transform>(icon->transform());
    });
}

// The first live button keeps the slot; a second does not replace it, and OnDestroy clears the
// slot only for its holder.
void LimitRewardBtn::Awake() {
    if (!instance.get()) instance = engine::Ref<LimitRewardBtn>(this);
}

void LimitRewardBtn::OnDestroy() {
    if (instance.get().get() == this) instance = nullptr;
}

void LimitRewardBtn::Start() {
    fillAmount = 1.0f;
    num = 0;
    InvokeRepeating("timer", 1.0f, 1.0f);
    if (GameData* data = GameData::Instance()) data->setBeforeLimitRewardTime();
    FEventSDK::LogEvent("giftBoxShow");
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->SceneExpose("主页面-限时奖励", "主界面");
    // An empty draw becomes id 0, which has to pass the same row lookup as a drawn id; without a
    // row the button closes itself.
    itemId = Utility::WeightedRandomLimitReward().value_or(0);
    GameData* data = GameData::Instance();
    if (!data || !data->GetItemById(itemId)) {
        engine::Debug::LogWarning("LimitRewardBtn: no item row for the gift " + std::to_string(itemId) +
                                  "; no gift is offered");
        close();
    }
}

void LimitRewardBtn::OnEnable() { StartCoroutine(giftEffect(40)); }

void LimitRewardBtn::timer() {
    fillAmount = engine::Mathf::Max(0.0f, fillAmount - 1.0f / kTicks);
    if (engine::Image* fill = bar.get()) fill->SetFillAmount(fillAmount);
    // The end is counted in whole ticks, not read from fillAmount, so rounding in the repeated
    // subtraction cannot shift it.
    if (++ticks_ >= kTicks) close();
}

void LimitRewardBtn::showLimitRewardPage() {
    FEventSDK::LogClickEvent("giftBoxOpen");
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->SceneClick("主界面", "主页面-限时奖励");
    if (UIManager* hub = UIManager::Instance()) hub->OpenLimitRewardPage();
}

void LimitRewardBtn::close() { world().Destroy(gameObject()); }

// y must be one of kHeights, because the search for the starting step ends only at a match; 40
// matches at step 0.
engine::Routine LimitRewardBtn::giftEffect(int y) {
    // One routine for the whole bounce, moving the icon itself over each 0.2-s hop: a steady menu
    // frame allocates nothing.
    static constexpr int kHeights[] = {40, 20, 30, 20, 25, 20};
    size_t step = 0;
    while (kHeights[step] != y) step = (step + 1) % std::size(kHeights);
    while (true) {
        engine::Transform* icon = giftIcon.get();
        if (!icon) co_return;
        const float from = icon->localPosition().y, to = static_cast<float>(kHeights[step]);
        // t grows before the move and the ratio is capped at 1, so the last frame lands exactly on
        // the target: at 0.03 s a frame, the seventh reaches 0.21 and is drawn as 1.
        for (float t = 0.0f; t < kHop;) {
            t += engine::Time::deltaTime();
            const Vector3 p = icon->localPosition();
            icon->SetLocalPosition(
                Vector3(p.x, engine::Mathf::Lerp(from, to, engine::Mathf::Min(1.0f, t / kHop)), p.z));
            co_await engine::NextFrame();
        }
        // The low point comes at steps 1, 3 and 5, so the third one ends a pass: six hops of 0.2
        // s, then the 0.5 s rest, about 1.7 s in all.
        if (kHeights[step] == kLow) ++num;
        if (num == 3) {
            num = 0;
            co_await engine::WaitForSeconds(kRest);
        }
        step = (step + 1) % std::size(kHeights);
    }
}

}  // namespace zandrove
