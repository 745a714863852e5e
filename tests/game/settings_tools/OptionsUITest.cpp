// The settings popup in the real main scene, reached by the player's clicks: its layout on the
// menu and in a race, the switches, the language list, the slider, the links, leaving a race,
// and what survives a kill right after it closes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConfig.h"
#include "game/race/PlayerController.h"
#include "game/services/IAPManager.h"
#include "game/settings_tools/DelicacyDragHandler.h"
#include "game/settings_tools/LanguageOptionUI.h"
#include "game/settings_tools/LinkSettings.h"
#include "game/settings_tools/OptionsUI.h"
#include "platform/sdk/SimulatedVibration.h"
#include "tests/game/race/RaceFixture.h"
#include "tests/game/screens/HubFixture.h"

namespace zandrove {
namespace {

using testing::HubScene;
using testing::Race;

// Path of the open page below the UI root, ending in a slash so that a child's path can be
// appended directly.
constexpr const char* kPage = "PopBox(Clone)/box/OptionsUI(Clone)/";

// Null when no page is open, which is how the tests below see that it has closed.
OptionsUI* Page() { return OptionsUI::instance.get().get(); }

// Opens the page from the menu's settings button and waits out its scale-in.
OptionsUI* OpenFromMenu(HubScene& s) {
    s.Settle();
    EXPECT_TRUE(s.Click("MainUI/Panel/SettingBtn").delivered);
    s.tw.Advance(0.4f);
    return Page();
}

// The path is relative to the page's root. False stands for three cases: no page is open, the page
// has no such child, or the child is switched off.
bool Shown(const char* below) {
    engine::Transform* t = Page() ? Page()->transform()->Find(below) : nullptr;
    return t && t->gameObject()->activeSelf();
}

// Needs an open page with a "bg" child that has a RectTransform, since each step is dereferenced
// without a check.
engine::Vector2 PanelSize() {
    return Page()->transform()->Find("bg")->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta();
}

// Gives the id of the first row on that map, or 0 if the table has none.
int LevelOnMap(const GameData& data, int map) {
    for (const LevelEntity& row : data.LevelDataBase.Entities)
        if (row.mapID == map) return row.id;
    return 0;
}

// One row of the layout table. The function changes the store, the save data or the config just
// before the page opens; the remaining fields are the panel height and the buttons expected
// afterwards.
struct LayoutCase {
    const char* name;
    std::function<void(HubScene&)> prepare;
    float height;
    bool noAdMark, purchase, training;
};

class SettingsLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SettingsLayout, TheMenuPanelFollowsTheStoreAndTheTrainingRule) {
    const LayoutCase& c = GetParam();
    HubScene s;
    s.Settle();  // the store has started by then
    IAPManager* store = IAPManager::instance.get().get();
    ASSERT_NE(store, nullptr);
    // Puts the store, the save data and the training switch into one common state, so that a case
    // differs from the others just by what its own function sets. The storeClosed case changes
    // nothing and so checks this state itself.
    store->isVip = false;
    store->isOpenPurchasing = false;
    s.data().isBuyNoAdDiscount = 0;
    GameConfig::instance.get()->训练关开关 = 0;
    // Has to run after the reset, which would otherwise undo it, and before the page opens, so
    // that the panel is laid out from the case's values.
    c.prepare(s);
    ASSERT_NE(OpenFromMenu(s), nullptr);
    EXPECT_EQ(PanelSize(), engine::Vector2(680, c.height));
    EXPECT_EQ(Shown("bg/NoADBtn"), c.noAdMark);
    // The purchase and recover buttons share one expectation because they appear and disappear
    // together. A closed store does not hide them; in the table it only gives a lower panel, 920
    // against 1100.
    EXPECT_EQ(Shown("bg/RemoveADBtn"), c.purchase);
    EXPECT_EQ(Shown("bg/RecoverBtn"), c.purchase);
    EXPECT_EQ(Shown("bg/TrainingBtn"), c.training);
    EXPECT_TRUE(Shown("bg/LanguageBtn"));
    EXPECT_FALSE(Shown("bg/ReturnMainBtn"));
    EXPECT_FALSE(Shown("bg/GDPRBtn"));
    EXPECT_EQ(s.missing(), 0);
}

// Switches the training rule on and opens the store, so these cases compare with the 1100 of
// storeOpen. Map 0 selects level 99999, for the case of a level without a row in the table; other
// maps use the id of their first level.
void Training(HubScene& s, int map) {
    GameConfig::instance.get()->训练关开关 = 1;
    IAPManager::instance.get()->isOpenPurchasing = true;
    s.data().CurrentLevel = map == 0 ? 99999 : LevelOnMap(s.data(), map);
}

// The heights can be read against each other. With the store open the panel is 1100 high, and the
// training button adds 130 to give 1230. That happens on maps 1 and 2; map 3 and a level without a
// row stay at 1100. Removed ads and VIP lead to the same 1020 panel, with the mark in place of the
// purchase buttons.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLayout,
    ::testing::Values(
        LayoutCase{"adsRemoved", [](HubScene& s) { s.data().isBuyNoAdDiscount = 1; }, 1020, true, false, false},
        LayoutCase{"vip", [](HubScene&) { IAPManager::instance.get()->isVip = true; }, 1020, true, false, false},
        LayoutCase{"storeOpen", [](HubScene&) { IAPManager::instance.get()->isOpenPurchasing = true; }, 1100, false,
                   true, false},
        LayoutCase{"storeClosed", [](HubScene&) {}, 920, false, true, false},
        LayoutCase{"trainingMap1", [](HubScene& s) { Training(s, 1); }, 1230, false, true, true},
        LayoutCase{"trainingMap2", [](HubScene& s) { Training(s, 2); }, 1230, false, true, true},
        LayoutCase{"trainingMap3", [](HubScene& s) { Training(s, 3); }, 1100, false, true, false},
        LayoutCase{"levelWithoutRow", [](HubScene& s) { Training(s, 0); }, 1100, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, TheSwitchesFlipWhatTheyDriveAndVibrationBuzzesOnlyWhenTurnedOn) {
    HubScene s;
    ASSERT_NE(OpenFromMenu(s), nullptr);
    PlayerController* player = PlayerController::instance.get().get();
    ASSERT_NE(player, nullptr);
    engine::AudioSource* music = player->bgm.get();
    ASSERT_NE(music, nullptr);
    // The race music plays from the main camera's object, so the music switch has to reach a
    // source outside the page.
    EXPECT_EQ(music->gameObject(), engine::Camera::main()->gameObject());

    ASSERT_TRUE(s.Click(std::string(kPage) + "bg/SoundSwitchBtn").delivered);
    // The stored value is 0 for off. One sound switch has to silence both the engine and the dash
    // source, while the music has its own switch.
    EXPECT_EQ(s.data().SoundSwitch, 0);
    EXPECT_FALSE(player->engineSound->enabled());
    EXPECT_FALSE(player->dashSound->enabled());
    ASSERT_TRUE(s.Click(std::string(kPage) + "bg/MusicSwitchBtn").delivered);
    EXPECT_EQ(s.data().MusicSwitch, 0);
    EXPECT_FALSE(music->enabled());
    // A second click on the same button must bring the source back, not just flip the stored
    // number.
    s.Click(std::string(kPage) + "bg/MusicSwitchBtn");
    EXPECT_TRUE(music->enabled());

    auto& phone = platform::sdk::SimulatedVibration::Of(s.tw.world());
    // Forces the starting state to on, so the first click below is certain to be the one that
    // turns vibration off.
    s.data().VibrateSwitch = 1;
    const size_t before = phone.vibrations().size();
    s.Click(std::string(kPage) + "bg/VibrateSwitchBtn");  // off: no buzz
    EXPECT_EQ(s.data().VibrateSwitch, 0);
    // The preference already holds the new value while the page is still open.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("VibrateSwitch"), 0);
    EXPECT_EQ(phone.vibrations().size(), before);
    s.Click(std::string(kPage) + "bg/VibrateSwitchBtn");  // on: one buzz
    // The buzz also depends on the device: without vibration support the count stays as it was,
    // even though the switch is on.
    EXPECT_EQ(phone.vibrations().size(), before + (GameManager::instance.get()->HasVibration() ? 1u : 0u));
    EXPECT_EQ(s.masks(), 0);
}

TEST(Settings, OneLanguageRowTicksAndTheTextsChangeLanguage) {
    HubScene s;
    ASSERT_NE(OpenFromMenu(s), nullptr);
    ASSERT_EQ(Page()->languageList.size(), 14u);
    ASSERT_TRUE(s.Click(std::string(kPage) + "bg/LanguageBtn").delivered);
    s.tw.Advance(0.4f);
    ASSERT_TRUE(s.Click(std::string(kPage) + "LanguagePanel/SwitchGroup/CN/LanguageSwitch").delivered);
    EXPECT_EQ(s.data().CurrentLanguage, "CN");
    EXPECT_EQ(s.tw->Get<engine::LocalizationService>().terms().CurrentLanguage(), "CN");
    // Adds the flags up as 0 or 1. A total of one proves both that the chosen row is ticked and
    // that the row ticked before has lost its mark.
    int ticked = 0;
    for (const auto& row : Page()->languageList) ticked += row->isActive;
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE(Shown("LanguagePanel/SwitchGroup/CN/gou"));
    EXPECT_TRUE(Shown("LanguagePanel"));  // stays open
    // The title is read from the page that is already open, so its texts must follow the new
    // language without a reopening.
    EXPECT_EQ(Page()->transform()->Find("bg/Title")->gameObject()->GetComponent<engine::Text>()->text(), "设置");

    s.Click(std::string(kPage) + "LanguagePanel/CloseLanguageBtn");
    s.tw.Advance(0.4f);
    EXPECT_FALSE(Shown("LanguagePanel"));
}

TEST(Settings, APlayerNamedLikeAnAIRiderGetsANewNameOnALanguageSwitch) {
    HubScene s;
    ASSERT_NE(OpenFromMenu(s), nullptr);
    const auto& names = GameManager::instance.get()->AINameList;
    ASSERT_FALSE(names.empty());
    // Takes a name straight from the AI list to force the clash. The switch to EN must then
    // replace it, and the check only asks for a different name, not for a certain one.
    s.data().PlayerName = names.front().name;
    s.Click(std::string(kPage) + "bg/LanguageBtn");
    s.tw.Advance(0.4f);
    s.Click(std::string(kPage) + "LanguagePanel/SwitchGroup/EN/LanguageSwitch");
    EXPECT_NE(s.data().PlayerName, names.front().name);
}

struct SnapCase {
    float at;
    float snapped;
};

// The knob's place becomes a fraction of the track, rounded to a tenth, and the steering speed
// runs from 20 to 70 with it. For example 0.75 is stored as 0.8, which gives 20 + 50 * 0.8 = 60.
TEST(Settings, TheSliderSnapsToTenthsAndSetsTheSteeringFactor) {
    HubScene s;
    ASSERT_NE(OpenFromMenu(s), nullptr);
    auto* knob = Page()->GetComponentInChildren<DelicacyDragHandler>();
    ASSERT_NE(knob, nullptr);
    GameConfig& config = *GameConfig::instance.get();
    EXPECT_FLOAT_EQ(config.左右移动速度下限, 20.0f);
    EXPECT_FLOAT_EQ(config.左右移动速度上限, 70.0f);
    engine::PointerEventData press;
    // The two halfway cases go to the even tenth: 0.25 is 2.5 tenths and becomes 0.2, while 0.75
    // is 7.5 tenths and becomes 0.8. Rounding halves upwards would give 0.3 for the first and
    // fail.
    for (SnapCase c : {SnapCase{0.25f, 0.2f}, SnapCase{0.75f, 0.8f}, SnapCase{0.96f, 1.0f}, SnapCase{0.0f, 0.0f},
                       SnapCase{0.5f, 0.5f}}) {
        SCOPED_TRACE(c.at);
        const engine::Vector3 p = knob->transform()->localPosition();
        // Places the knob by hand at the wanted fraction of the track, counted from its left end,
        // in place of a drag. The press and release that follow make the handler take its value
        // from there.
        knob->transform()->SetLocalPosition({knob->left + c.at * knob->width, p.y, 0});
        knob->OnPointerDown(press);
        knob->OnPointerUp(press);
        EXPECT_FLOAT_EQ(s.data().Sensitivity, c.snapped);
        EXPECT_FLOAT_EQ(config.左右移动速度, 20.0f + 50.0f * c.snapped);
    }
    s.data().Sensitivity = 0.9f;
    // The argument is a change and not a new value: 0.9 + 0.3 would be 1.2 and is held at 1.
    // Below, 0.1 - 0.3 would be -0.2 and is held at 0, which puts the speed at its lower limit of
    // 20.
    knob->OnSetValue(0.3f);
    EXPECT_FLOAT_EQ(s.data().Sensitivity, 1.0f);
    s.data().Sensitivity = 0.1f;
    knob->OnSetValue(-0.3f);
    EXPECT_FLOAT_EQ(s.data().Sensitivity, 0.0f);
    EXPECT_FLOAT_EQ(config.左右移动速度, 20.0f);

    // A track without width keeps the value instead of storing NaN.
    knob->width = 0.0f;
    s.data().Sensitivity = 0.4f;
    // 40 is the speed that belongs to 0.4, as 20 + 50 * 0.4, so the pair is consistent before the
    // release and both halves must survive it.
    config.左右移动速度 = 40.0f;
    knob->OnPointerUp(press);
    EXPECT_FLOAT_EQ(s.data().Sensitivity, 0.4f);
    EXPECT_FLOAT_EQ(config.左右移动速度, 40.0f);
    EXPECT_TRUE(s.tw.log().Contains(engine::LogLevel::Warning, "has no width"));
}

TEST(Settings, TheLinksOpenTheirPagesAndBackClosesThePageOnce) {
    HubScene s;
    ASSERT_NE(OpenFromMenu(s), nullptr);
    // The list may already hold addresses, so the two new ones are found by counting from its
    // present length.
    const size_t opened = engine::Application::openedUrls().size();
    s.Click(std::string(kPage) + "bg/TextLeft");
    s.Click(std::string(kPage) + "bg/TextRight");
    ASSERT_EQ(engine::Application::openedUrls().size(), opened + 2);
    EXPECT_TRUE(engine::Application::openedUrls()[opened].ends_with("privacy"));
    EXPECT_TRUE(engine::Application::openedUrls()[opened + 1].ends_with("protocol"));

    s.Click(std::string(kPage) + "bg/LanguageBtn");  // Back closes the page even with the list open
    s.tw.Advance(0.4f);
    s.events().KeyEscapeClicked.Invoke();
    // The second Back arrives before any time has passed, while the first close is still under
    // way. It must not close something twice or upset the state checked below.
    s.events().KeyEscapeClicked.Invoke();
    s.tw.Advance(0.5f);
    EXPECT_EQ(Page(), nullptr);
    // Closing has to restore more than the page: the popup type, the hub's flag and the count of
    // touch masks. A mask left behind would keep the input blocked.
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::none);
    EXPECT_FALSE(s.hub().isShowSetting);
    EXPECT_EQ(s.masks(), 0);
}

TEST(Settings, AKillRightAfterThePageClosesKeepsEveryChange) {
    engine::TestWorldOptions options;
    // The preferences have to outlive the kill, because the checks at the end read them after it.
    options.persistentPrefs = true;
    auto s = std::make_unique<HubScene>(testing::Player::returning, std::function<void()>{}, options);
    ASSERT_NE(OpenFromMenu(*s), nullptr);
    s->Click(std::string(kPage) + "bg/SoundSwitchBtn");
    s->Click(std::string(kPage) + "bg/MusicSwitchBtn");
    s->Click(std::string(kPage) + "bg/LanguageBtn");
    s->tw.Advance(0.4f);
    s->Click(std::string(kPage) + "LanguagePanel/SwitchGroup/JP/LanguageSwitch");
    s->Click(std::string(kPage) + "LanguagePanel/CloseLanguageBtn");
    s->tw.Advance(0.4f);
    // Raises the sensitivity by 0.2 from its starting 0.5, which explains the 0.7 expected after
    // the kill.
    Page()->GetComponentInChildren<DelicacyDragHandler>()->OnSetValue(0.2f);
    ASSERT_TRUE(s->Click(std::string(kPage) + "bg/CloseBtn").delivered);
    s->tw.Advance(0.5f);
    ASSERT_EQ(Page(), nullptr);
    // No time passes between the check that the page is gone and the kill, so a save put off to a
    // later frame would be lost here.
    s->tw.Kill();
    // The fallback of 1 is the opposite of the expected 0, so a key that was never written fails
    // the test. The 0.5 given for the sensitivity serves the same end.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("SoundSwitch", 1), 0);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("MusicSwitch", 1), 0);
    EXPECT_EQ(platform::PlayerPrefs::GetString("CurrentLanguage"), "JP");
    EXPECT_FLOAT_EQ(platform::PlayerPrefs::GetFloat("Sensitivity", 0.5f), 0.7f);
}

TEST(Settings, LeavingARaceFromTheHudSendsOneUncompletedRecordAndReachesTheMenu) {
    Race race;
    race.tw.Advance(1.5f);  // the menu's entrance, with its input lock
    race.BuildTrack(3);
    race.StartRace();
    race.Cruise();
    race.tw.Step(30);
    // Counting shows a record sent twice, which a flag would hide. The other variable starts as
    // true, so the false expected at the end can only have come from the record.
    int completions = 0;
    bool completed = true;
    EventManager::Instance.get()->CompleteGame.AddListener(race.player(), [&](CompetitionRecord& r) {
        ++completions;
        completed = r.isCompleted;
    });
    // The HUD shows as the hub's start shows it; the start hides the HUD's settings button, so its
    // handler opens the page.
    race.hub()->GameUI->SetActive(true);
    GameConfig::instance.get()->训练关开关 = 0;
    race.hub()->OnGameSeting();
    race.tw.Advance(0.4f);
    ASSERT_NE(Page(), nullptr);
    // In a race the page offers the way back to the menu and drops the language caption and
    // button, the reverse of the menu layout.
    EXPECT_TRUE(Shown("bg/ReturnMainBtn"));
    EXPECT_FALSE(Shown("bg/LANGUAGE"));
    EXPECT_FALSE(Shown("bg/LanguageBtn"));
    EXPECT_EQ(PanelSize(), engine::Vector2(680, 1020));
    EXPECT_TRUE(race.hub()->isShowSetting);

    // This click goes through the test world and needs the full path from the canvas, whereas the
    // menu scene's own helper takes the path below the UI root.
    const engine::ClickResult leave = race.tw.Click(std::string("Canvas/UIManager/") + kPage + "bg/ReturnMainBtn");
    ASSERT_TRUE(leave.delivered) << leave.reason;
    // Allows time for the page to close and for the race to give way to the menu before the count,
    // the page and the masks are checked.
    race.tw.Advance(3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_TRUE(race.hub()->MainUI->activeInHierarchy());
    EXPECT_EQ(UITouchMask::maskCount.get(), 0);
}

}  // namespace
}  // namespace zandrove
