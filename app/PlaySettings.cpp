/*
 * Plays one visit to the hub's settings page and then to the GM panel, tapping the same buttons a
 * player would and keeping transcript lines of what the game's data held. Step is driven again and
 * again and does at most one tap a call, through the phases Waiting, Settings, Tools, Panel and
 * Done, with step_ counting the taps inside a phase. A failed tap ends the visit through Fail.
 * Report writes the lines not yet written. When the session is cut short, LeaveAtCap has to run
 * before the final Report, which sets Done and would make it return at once.
 */
#include "app/PlaySettings.h"

#include "app/PlayMind.h"
#include "app/PlayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/settings_tools/DebugInfo.h"
#include "game/settings_tools/GMUI.h"
#include "game/settings_tools/OptionsUI.h"

namespace zandrove {

namespace {

// Taps need the full path from the canvas, while HubPartShown searches below UIManager, so the
// button paths are kept relative and this prefix is added for a tap.
constexpr const char* kHubPath = "Canvas/UIManager/";
constexpr const char* kSettingBtn = "MainUI/Panel/SettingBtn";
constexpr const char* kGMBtn = "MainUI/Panel/RightBottom/GMBtn";
// Already a full path, and it ends in a slash so that a child's path can be appended as it is.
constexpr const char* kSettingsPage = "Canvas/UIManager/PopBox(Clone)/box/OptionsUI(Clone)/";
constexpr const char* kGMAmount = "250";
// Counted in calls of Step after Waiting and shared by all later phases: one minute at 60 calls a
// second.
constexpr int kSettingsPatienceFrames = 3600;

// The states "on", "off", "on" become "on→off→on"; an empty list gives an empty string.
std::string JoinStates(const std::vector<std::string>& states) {
    std::string line;
    for (const std::string& s : states) line += (line.empty() ? "" : "\u2192") + s;
    return line;
}

// Only 1 reads as on; every other value reads as off.
std::string VibrationWord(const GameData& data) { return data.VibrateSwitch == 1 ? "on" : "off"; }

// The switch a later visit flips, by the mind's choice: its button and the value it flips.
struct SwitchRow {
    const char* button;
    // A pointer to member, so FlipOne can read the same switch before and after its tap without
    // knowing which one it is.
    int GameData::*value;
};
// The default also takes in tour and none, but neither gets here: Step sends none straight to
// Tools and Settings handles tour itself.
SwitchRow SwitchOf(PlayMind::Setting setting) {
    switch (setting) {
        case PlayMind::Setting::sound: return {"bg/SoundSwitchBtn", &GameData::SoundSwitch};
        case PlayMind::Setting::music: return {"bg/MusicSwitchBtn", &GameData::MusicSwitch};
        default: return {"bg/VibrateSwitchBtn", &GameData::VibrateSwitch};
    }
}
const char* OnOff(int value) { return value == 1 ? "on" : "off"; }

const char* OverlayPageName(EnumDebugInfoType type) {
    switch (type) {
        case EnumDebugInfoType::activityInfo: return "activityInfo";
        case EnumDebugInfoType::battleInfo: return "battleInfo";
        case EnumDebugInfoType::tryRewardInfo: return "tryRewardInfo";
        case EnumDebugInfoType::AIUseTimePerFrame: return "AIUseTimePerFrame";
        case EnumDebugInfoType::RCUseTimePerFrame: return "RCUseTimePerFrame";
        case EnumDebugInfoType::aiConfigInfo: return "aiConfigInfo";
    }
    return "?";
}

// A part of the hub ("MainUI/Panel/SettingBtn") shown on screen.
bool HubPartShown(const char* below) {
    // A missing hub or path counts as not shown, and so does a button whose parent is inactive.
    const UIManager* hub = UIManager::Instance();
    engine::Transform* t = hub ? hub->transform()->Find(below) : nullptr;
    return t && t->gameObject()->activeInHierarchy();
}

}  // namespace

// Also used for an ordinary early end, such as a build without the GM button. Step ignores every
// call once the phase is Done, but Report still writes the line.
void PlaySettings::Fail(const std::string& line) {
    lines_.push_back(line);
    phase_ = Phase::Done;
}

// On failure the phase is already Done when this returns, so a caller that sets phase_ afterwards
// must check the result first, or it would revive a visit that has ended. The settle wait restarts
// with each tap.
bool PlaySettings::Tap(engine::World& world, const std::string& path, const char* why) {
    const engine::ClickResult click = world.Get<engine::EventSystem>().Click(path);
    if (!click) Fail(std::string(why) + ": tapping " + path + " failed: " + click.reason);
    waitFrames_ = 0;
    return static_cast<bool>(click);
}

void PlaySettings::Step(engine::World& world, bool ready, bool mayVisit) {
    GameData* data = GameData::Instance();
    if (!data || !UIManager::Instance() || phase_ == Phase::Done) return;
    if (phase_ == Phase::Waiting) {
        const bool rest = ScreenFree() && PopBoxManager::curPopBoxType.get() == EnumPopBoxType::none;
        // Noted before the check for rest, so the final Report can tell a menu that never settled
        // from a turn that never came.
        if (ready && mayVisit) turnCame_ = true;
        if (!ready || !mayVisit || !rest || !HubPartShown(kSettingBtn)) return;
        // The page before (the shop) may still be sliding away over the button: a player waits.
        if (!CoveredBy(world, kHubPath + std::string(kSettingBtn)).empty() && ++coveredFrames_ < kCoveredFrames) return;
        // Reached with the button clear, or after it was found covered kCoveredFrames times; then
        // the tap is tried anyway.
        PlayMind* mind = PlayMind::Of(world);
        choice_ = mind ? mind->SettingThisSession() : PlayMind::Setting::tour;
        if (choice_ == PlayMind::Setting::none) {
            // The bot leaves the settings alone this time; a test build's tools are still visited.
            lines_.push_back("Settings: left as they are this session");
            phase_ = Phase::Tools;
            return;
        }
        // The starting values have to be taken before the first tap: they open the reported
        // chains, and the tour goes back to the first language.
        vibration_ = {VibrationWord(*data)};
        language_ = {data->CurrentLanguage};
        if (Tap(world, kHubPath + std::string(kSettingBtn), "Settings")) phase_ = Phase::Settings;
        return;
    }
    // Bounds every wait below, such as for a page that never opens. The settle count is kept while
    // the screen is busy, so the next tap comes on the first free frame.
    if (++patience_ > kSettingsPatienceFrames) return Fail("Settings: the visit did not finish");
    // Every tap waits for the one before it to settle: its tween over and input free.
    if (++waitFrames_ < kSettleFrames || !ScreenFree()) return;
    if (phase_ == Phase::Settings) return Settings(world);
    if (phase_ == Phase::Tools) return Tools(world);
    Panel(world);
}

void PlaySettings::Settings(engine::World& world) {
    GameData& data = *GameData::Instance();
    // The page may not exist yet; step_ is untouched, so the same step is tried again on the next
    // call.
    if (!OptionsUI::instance.get()) return;
    const std::string page = kSettingsPage;
    const std::string back = language_.front();
    if (choice_ != PlayMind::Setting::tour) return FlipOne(world);
    switch (step_++) {
        // Two taps on the same switch, so a working toggle ends where it began and three states
        // are reported.
        case 0:
        case 1:
            if (Tap(world, page + "bg/VibrateSwitchBtn", "Settings")) vibration_.push_back(VibrationWord(data));
            return;
        case 2:
            Tap(world, page + "bg/LanguageBtn", "Settings");
            return;
        case 3:
        case 4: {
            // step_ was already raised by the switch: case 3 sees 4 and picks "CN", case 4 sees 5
            // and picks the language the visit started with.
            const std::string code = step_ == 4 ? "CN" : back;
            if (Tap(world, page + "LanguagePanel/SwitchGroup/" + code + "/LanguageSwitch", "Settings"))
                language_.push_back(data.CurrentLanguage);
            return;
        }
        case 5:
            Tap(world, page + "LanguagePanel/CloseLanguageBtn", "Settings");
            return;
        default:
            if (!Tap(world, page + "bg/CloseBtn", "Settings")) return;
            lines_.push_back("Settings: vibration " + JoinStates(vibration_) + "; language " + JoinStates(language_) +
                             "; sensitivity " + engine::ToString(data.Sensitivity));
            phase_ = Phase::Tools;
            // Panel counts its own taps with the same field and must start from 0.
            step_ = 0;
            return;
    }
}

void PlaySettings::FlipOne(engine::World& world) {
    GameData& data = *GameData::Instance();
    const SwitchRow row = SwitchOf(choice_);
    const std::string page = kSettingsPage;
    // The first call flips the switch and a later one closes the page. Unlike the tour, nothing is
    // flipped back, so the choice stays in the player's data.
    if (step_++ == 0) {
        flippedFrom_ = data.*row.value;
        Tap(world, page + row.button, "Settings");
        return;
    }
    if (!Tap(world, page + "bg/CloseBtn", "Settings")) return;
    // A value of 1 before the tap and 0 now is written as "on→off".
    lines_.push_back(std::string("Settings: ") + PlayMind::SettingName(choice_) + " " + OnOff(flippedFrom_) + "\u2192" +
                     OnOff(data.*row.value) + " (the bot's choice this session)");
    phase_ = Phase::Tools;
    step_ = 0;
}

void PlaySettings::Tools(engine::World& world) {
    // The settings page has gone by now.
    if (OptionsUI::instance.get() || PopBoxManager::curPopBoxType.get() != EnumPopBoxType::none) return;
    GameData& data = *GameData::Instance();
    // Added once only, since each way on from here leaves the Tools phase.
    lines_.push_back(OverlayLine());
    if (!HubPartShown(kGMBtn))
        return Fail(std::string("GM: no GM button") + (data.IsOpenGM ? " (the menu hides it)" : " (not a test build)"));
    coinsBefore_ = data.coins;
    if (Tap(world, kHubPath + std::string(kGMBtn), "GM")) phase_ = Phase::Panel;
}

void PlaySettings::Panel(engine::World& world) {
    GMUI* panel = panel_.Find(world);
    if (!panel) return;
    // The path is taken from the panel found, so it holds wherever the panel hangs in the scene.
    const std::string at = engine::EventSystem::PathOf(panel->gameObject()) + "/";
    if (step_++ == 0) {
        // The keyboard's text lands in the panel's field.
        if (auto* field = panel->gameObject()->GetComponentInChildren<engine::InputField>(true)) field->SetText(kGMAmount);
        coinsBefore_ = GameData::Instance()->coins;
        Tap(world, at + "AddCoinBtn", "GM");
        return;
    }
    // The first call left step_ at 1 and this one raised it to 2. The coins are read now, a settle
    // wait after the AddCoinBtn tap, which gives the game time to add them.
    if (step_ == 2) {
        // A tester tries the start's other item page: the popup before the race instead of the bar.
        coinsAfter_ = GameData::Instance()->coins;
        if (auto* field = panel->gameObject()->GetComponentInChildren<engine::InputField>(true)) field->SetText("1");
        Tap(world, at + "UseItemUIType", "GM");
        return;
    }
    if (!Tap(world, at + "CloseBtn", "GM")) return;
    lines_.push_back(std::string("GM: AddCoinBtn ") + kGMAmount + " \u2192 coins " + std::to_string(coinsBefore_) +
                     " \u2192 " + std::to_string(coinsAfter_));
    const GameConfig* config = GameConfig::instance.get().get();
    // The wording follows the game's config after the tap, not the text typed; without a config it
    // names the bar.
    lines_.push_back(std::string("GM: UseItemUIType 1 \u2192 the items before a race ") +
                     (config && config->使用道具界面类型 == 1 ? "in their popup" : "still on the race's bar"));
    phase_ = Phase::Done;
}

// Closes what the visit left open by stepping the world itself, for at most 3 * kSettleFrames
// frames. The phase stays as it was, so the final Report still says the visit did not finish.
void PlaySettings::LeaveAtCap(engine::World& world) {
    if (phase_ == Phase::Waiting || phase_ == Phase::Done) return;
    auto& events = world.Get<engine::EventSystem>();
    // A page the last tap asked for may still be on its way: it is let open, then closed.
    for (int frame = 0; frame < 3 * kSettleFrames; ++frame) {
        const bool free = UITouchMask::maskCount.get() == 0;
        if (free && OptionsUI::instance.get()) {
            const std::string page = kSettingsPage;
            // The language panel may lie over the page, so its close button is tried first; it may
            // as well be shut, so the result is ignored.
            events.Click(page + "LanguagePanel/CloseLanguageBtn");
            events.Click(page + "bg/CloseBtn");
        } else if (GMUI* panel = world.FindObjectOfType<GMUI>(); free && panel) {
            events.Click(engine::EventSystem::PathOf(panel->gameObject()) + "/CloseBtn");
        } else if (free && frame >= kSettleFrames && PopBoxManager::curPopBoxType.get() == EnumPopBoxType::none) {
            return;
        }
        // Without this step no close or opening would move on between two passes of the loop.
        world.Step(1.0f / 60.0f);
    }
}

std::string PlaySettings::OverlayLine() {
    const GameData* data = GameData::Instance();
    const DebugInfo* overlay = DebugInfo::Instance.get().get();
    if (overlay) return std::string("Debug overlay: shown (") + OverlayPageName(overlay->ShowType) + ")";
    return std::string("Debug overlay: none") + (data && data->IsOpenGM ? " (debug switched off)" : " (not a test build)");
}

// May be called repeatedly: reported_ remembers how far the lines were written, so each appears
// once. Only the final call adds lines for a visit that never began or was cut off.
void PlaySettings::Report(std::ostream& out, bool final) {
    if (final && phase_ == Phase::Waiting) {
        // The tutorial's menu has no settings button; the tools are still named.
        const GameData* data = GameData::Instance();
        const bool tutorial = data && data->isNoviceGuide == 1;
        lines_.push_back(tutorial     ? "Settings: the tutorial's menu shows no settings button"
                         : turnCame_ ? "Settings: the menu never rested for a visit"
                                     : "Settings: no time was left for a visit after the ones before it");
        lines_.push_back(OverlayLine());
        lines_.push_back(data && data->IsOpenGM ? "GM: the panel was not visited"
                                                : "GM: no GM button (not a test build)");
    } else if (final && phase_ != Phase::Done) {
        lines_.push_back("Settings: the visit did not finish before the frame cap");
    }
    if (final) phase_ = Phase::Done;
    for (; reported_ < lines_.size(); ++reported_) out << lines_[reported_] << "\n";
}

}  // namespace zandrove
