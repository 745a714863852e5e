/*
 * Builds the tracking pre-prompt page and follows it from its showing to the reward. Enabling
 * counts and reports the showing, and the first frame binds the buttons and schedules the reward
 * hint. The clicks only report and then ask for permission or request closing. Payment happens
 * when the page is disabled, judged by the permission state held in GameData, so that state has to
 * be set before the page goes.
 */
#include "game/settings_tools/IDFAUI.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;

namespace {

// Used both as the category of the page's action reports and in the reward's currency event, which
// ties the two together.
constexpr const char* kCategory = "idfa_authorization";

// The button comes without a handler; Start() adds the listener once the page holds its
// references.
engine::Button* PlainButton(engine::GameObject* root, std::string_view path, Vector2 offset,
                            const char* term) {
    engine::Image* image = PageBuilder::ImageAt(root, path, offset, Vector2(300, 100));
    PageBuilder::Label(root, std::string(path) + "/Text", term, Vector2(0, 0), Vector2(300, 100), 32);
    return image->gameObject()->AddComponent<engine::Button>();
}

// Takes the data by value and moves it on. Without the SDK object the report is dropped silently.
void SendAction(DcData extra) {
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->initDcData("useraction_unknown_category", {}, {}, std::move(extra));
}

void SetShowing(bool showing) {
    if (UIManager* hub = UIManager::m_Instance.get().get()) hub->isShowIDFAPage = showing;
}

}  // namespace

// The references are filled while the page is being built, because Start() and ShowTips() use them
// instead of searching by path.
engine::Template IDFAUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        IDFAUI* page = root->AddComponent<IDFAUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(640, 720));
        PageBuilder::Label(root, "Panel/Title", "IDFA_Title", Vector2(0, 290), Vector2(580, 80), 40);
        PageBuilder::Label(root, "Panel/Text", "IDFA_Content", Vector2(0, 110), Vector2(580, 260));
        page->Tips = engine::Ref<engine::Transform>(
            PageBuilder::ImageAt(root, "Panel/Tips", Vector2(0, -70), Vector2(400, 70))->transform());
        // ShowTips() fades this very group, so it must exist on "Tips"; without it the hint would
        // be visible from the start and the fade would find nothing to act on.
        page->Tips->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
        page->TipsText = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "Panel/Tips/TipsText", Vector2(0, 0), Vector2(400, 70), 30));
        page->AgreeBtn =
            engine::Ref<engine::Button>(PlainButton(root, "Panel/AgreeBtn", Vector2(0, -180), "IDFA_Agree"));
        page->NoNeedBtn = engine::Ref<engine::Button>(
            PlainButton(root, "Panel/NoNeedBtn", Vector2(0, -300), "IDFA_NoNeed"));
    });
}

// Without a tuning record the reward is 0, which also keeps the hint from being scheduled.
int IDFAUI::RewardCoins() {
    const GameConfig* config = GameConfig::instance.get().get();
    return config ? config->IDFA奖励金币数量 : 0;
}

void IDFAUI::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::IDFA; }

void IDFAUI::OnEnable() {
    UIPopBoxBase::OnEnable();
    if (GameData* data = GameData::Instance()) {
        data->setIDFAPageShowTimes();
        data->setIDFAPageLastShowTime();
    }
    SetShowing(true);
    // With no stored A/B value the showing is reported under "local".
    SendAction({{"category", kCategory},
                {"sub_category", "page_expose"},
                {"exp_groups", platform::PlayerPrefs::GetString("abTest", "local")}});
}

void IDFAUI::Start() {
    UIPopBoxBase::Start();
    if (engine::Button* agree = AgreeBtn.get()) agree->onClick.AddListener(this, &IDFAUI::ClickAgreeBtn);
    if (engine::Button* noNeed = NoNeedBtn.get()) noNeed->onClick.AddListener(this, &IDFAUI::ClickNoNeedBtn);
    // The call is made by name, so the string must match the ShowTips entry in the header's method
    // table; a rename has to change both.
    if (RewardCoins() > 0) Invoke("ShowTips", kTipsDelaySeconds);
}

void IDFAUI::ShowTips() {
    if (engine::Text* text = TipsText.get()) text->SetText(std::to_string(RewardCoins()));
    if (engine::Transform* tips = Tips.get())
        if (auto* group = tips->gameObject()->GetComponent<engine::CanvasGroup>())
            engine::Tweens::Fade(group, 1.0f, kTipsFadeSeconds);
}

void IDFAUI::ReportClick(bool agree) {
    SendAction({{"category", kCategory},
                {"sub_category", "page_click"},
                {"is_agree", agree ? "1" : "0"},
                {"exp_groups", platform::PlayerPrefs::GetString("abTest")}});
}

void IDFAUI::ClickAgreeBtn() {
    ReportClick(true);
    SDKTool::GetTrackingPermissions();
}

void IDFAUI::ClickNoNeedBtn() {
    ReportClick(false);
    ClosePage();
}

// The page does not remove itself: it asks through the popup event, so without an EventManager it
// stays open.
void IDFAUI::ClosePage() {
    if (EventManager* hub = EventManager::Instance.get().get())
        hub->UIClosePopBox.Invoke(EnumPopBoxType::IDFA);
}

void IDFAUI::OnDisable() {
    UIPopBoxBase::OnDisable();
    const GameData* data = GameData::Instance();
    UIManager* hub = UIManager::m_Instance.get().get();
    // Looks at the permission state, not at which button was clicked. Declining or leaving the
    // page with any state other than 1 pays nothing.
    if (data && data->isTrackingPermissions == 1) {
        const int reward = RewardCoins();
        if (hub) {
            hub->UpdateCoinsUI(reward, true);
            engine::Button* agree = AgreeBtn.get();
            hub->CreateCoinEffect(agree ? agree->transform() : nullptr, nullptr);
        } else {
            // The coins are credited through the hub alone, so its absence is logged with the
            // amount.
            engine::Debug::LogError("IDFAUI: no UIManager; the " + std::to_string(reward) +
                                    " tracking reward coins are not credited");
        }
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->currencyObtainEvent("compensate", kCategory, "free", "0", "coins", std::to_string(reward));
    }
    // Runs whether or not a reward was paid, undoing the mark set in OnEnable().
    SetShowing(false);
}

// Removes the same pairs of object and method that Start() added, so the buttons keep no listener
// pointing at a destroyed page.
void IDFAUI::OnDestroy() {
    UIPopBoxBase::OnDestroy();
    if (engine::Button* agree = AgreeBtn.get()) agree->onClick.RemoveListener(this, &IDFAUI::ClickAgreeBtn);
    if (engine::Button* noNeed = NoNeedBtn.get())
        noNeed->onClick.RemoveListener(this, &IDFAUI::ClickNoNeedBtn);
}

}  // namespace zandrove
