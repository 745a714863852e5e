/*
 * Runs a page that pays a configured number of diamonds and remembers the claim as a date-time
 * text in the player prefs. The template wires both buttons to the page component, Start grows the
 * panel and sets the claim button from the stored stamp, and a claim tests the stamp again before
 * it pays, stamps, saves and closes. Both ways out end in Close, which shrinks the panel and then
 * destroys the page. Because the page lives on during the shrink, done_ bars further claims once a
 * claim has gone through or the close button was pressed.
 */
#include "game/liveops/VIPWelfareUI.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/liveops/QuestManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;

namespace {

// A stamp longer than this is no date-time of ours.
constexpr size_t kMaxFlagLength = 64;

// The click handlers capture nothing and get only an object, so the page is looked up through its
// parents on each click.
VIPWelfareUI* Welfare(engine::GameObject* b) { return b ? b->GetComponentInParent<VIPWelfareUI>() : nullptr; }

// Read afresh for the label and for the claim; without a config the amount is 0.
int Amount() {
    const GameConfig* config = GameConfig::instance.get().get();
    return config ? config->VIP福利钻石收入 : 0;
}

engine::Button* ClaimButton(const engine::Ref<engine::Transform>& panel) {
    engine::Transform* t = panel ? panel->Find("GetWelfareBtn") : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

// Start, ClaimButton and the claim find these children by name, so a rename here has to be
// repeated there.
engine::Template VIPWelfareUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        root->AddComponent<VIPWelfareUI>();
        PageBuilder::Blocker(root, "Mask", engine::Color(0, 0, 0, 0.6f));
        engine::GameObject* panel = PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(560, 600))->gameObject();
        PageBuilder::Label(panel, "Title", "vip_welfare_title", Vector2(0, 230), Vector2(480, 60), 36);
        PageBuilder::ImageAt(panel, "image_diamonds", Vector2(0, 60), Vector2(160, 160))->SetRaycastTarget(false);
        PageBuilder::TextAt(panel, "AwardText", Vector2(0, -60), Vector2(300, 60), 40);
        engine::Button* claim = PageBuilder::ButtonAt(panel, "GetWelfareBtn", Vector2(0, -190), Vector2(280, 90),
                                                      [](engine::GameObject* b) {
                                                          if (VIPWelfareUI* page = Welfare(b)) page->GetWelfareBtn();
                                                      });
        PageBuilder::Label(claim->gameObject(), "Text", "RECEIVE", Vector2(0, 0), Vector2(280, 90), 30);
        PageBuilder::ButtonAt(panel, "CloseBtn", Vector2(250, 270), Vector2(70, 70), [](engine::GameObject* b) {
            if (VIPWelfareUI* page = Welfare(b)) page->OnCloseBtn();
        });
    });
}

// Compares calendar dates only. "3/9/2025 10:15:00" is cut at the space and read as month, day,
// year, giving (2025, 3, 9), so the next claim is due from 10 March UTC, whatever the hour.
bool VIPWelfareUI::IsDue(const std::string& flag, const engine::DateTime& utcNow) {
    if (flag.empty()) return true;
    const std::string date = flag.substr(0, flag.find(' '));
    const size_t first = date.find('/'), second = date.find('/', first == std::string::npos ? first : first + 1);
    int month = 0, day = 0, year = 0;
    // The slash tests stand before the parsing, so the pieces are cut only when both slashes were
    // found.
    if (flag.size() > kMaxFlagLength || first == std::string::npos || second == std::string::npos ||
        !engine::TryParseInt(date.substr(0, first), month) || !engine::TryParseInt(date.substr(first + 1, second - first - 1), day) ||
        !engine::TryParseInt(date.substr(second + 1), year)) {
        engine::Debug::LogWarning("VIPWelfareUI: the stored welfare stamp is unreadable; today's welfare is due");
        return true;
    }
    // A stamp later than today (the clock set back) counts as today.
    return std::make_tuple(year, month, day) < std::make_tuple(utcNow.Year(), utcNow.Month(), utcNow.Day());
}

void VIPWelfareUI::Start() {
    Panel = engine::Ref<engine::Transform>(transform()->Find("Panel"));
    if (engine::Transform* panel = Panel.get()) {
        // Starts from nothing so that the tween has something to grow; OutBack runs slightly past
        // full size and settles back.
        panel->SetLocalScale(engine::Vector3(0, 0, 0));
        engine::Tweens::Scale(panel, 1.0f, kAnimeSeconds).SetEase(engine::Ease::OutBack);
        if (engine::Transform* award = panel->Find("AwardText"))
            if (auto* text = award->gameObject()->GetComponent<engine::Text>()) text->SetText("+" + std::to_string(Amount()));
    }
    // This only sets how the button looks on opening; the claim makes its own test.
    if (engine::Button* claim = ClaimButton(Panel))
        claim->SetInteractable(IsDue(platform::PlayerPrefs::GetString(kFlagKey), engine::Time::clock().UtcNow()));
}

void VIPWelfareUI::GetWelfareBtn() {
    // The stamp is read again because it may have changed since the page opened.
    if (done_ || !IsDue(platform::PlayerPrefs::GetString(kFlagKey), engine::Time::clock().UtcNow())) return;
    done_ = true;
    const int amount = Amount();
    if (UIManager* hub = UIManager::Instance()) {
        hub->CreateDiamondEffect(Panel ? Panel->Find("image_diamonds") : nullptr);
        hub->UpdateDiamondUI(amount);
    }
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", amount},
                                                       {"currency_type", "diamond"},
                                                       {"currency_reason", "VIP福利钻石收入"}});
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyObtainEvent("VIP福利弹窗", "领取福利", "free", "0", "diamond", std::to_string(amount));
    // One clock reading serves both the prefs and GameData, so the two copies cannot differ.
    const std::string stamp = engine::Time::clock().UtcNow().ToString();
    platform::PlayerPrefs::SetString(kFlagKey, stamp);
    if (GameData* data = GameData::Instance()) data->VIPWelfareTodayFlag = stamp;
    // The diamonds and the stamp go to disk together, so a kill cannot pay twice.
    QuestManager::SaveNow();
    if (engine::Button* claim = ClaimButton(Panel)) claim->SetInteractable(false);
    Close();
}

void VIPWelfareUI::OnCloseBtn() {
    // Set before the shrink, so a tap on the claim button while the page closes pays nothing.
    done_ = true;
    Close();
}

void VIPWelfareUI::Close() {
    engine::Transform* panel = Panel.get();
    // With no panel there is nothing to animate, so the page goes at once.
    if (!panel) {
        world().Destroy(gameObject());
        return;
    }
    // The opening tween may still be running if the page is closed within 0.3 seconds, and both
    // would write the same scale.
    engine::Tweens::Kill(panel);
    engine::Tweens::Scale(panel, 0.0f, kAnimeSeconds).SetEase(engine::Ease::InBack);
    // The delay equals the tween's length, so the object goes when the panel has shrunk to zero.
    world().Destroy(gameObject(), kAnimeSeconds);
}

}  // namespace zandrove
