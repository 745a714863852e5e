// The main menu on the real hub: the tutorial branch, the entrance and the level strip, the exit
// dialog on Back, the garage guide, the red points, the sign-in day, the pushes and the countdowns.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameConfig.h"
#include "game/core/LoadingControl.h"
#include "game/core/LoadingManager.h"
#include "game/garage_shop/shop/SkinDiscountUI.h"
#include "game/liveops/DynamicAnnouncementUI.h"
#include "game/liveops/QuestAndSignUI.h"
#include "game/liveops/BattlePassProcess.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/screens/race/UIFlyEffects.h"
#include "game/screens/main_menu/MainUIPage.h"
#include "game/screens/main_menu/UIMainLevelPlane.h"
#include "game/screens/main_menu/UIMoreBtn.h"
#include "game/screens/main_menu/ButtonUtil.h"
#include "game/screens/main_menu/MenuWidgets.h"
#include "game/screens/hub/PageBuilder.h"
#include "engine/assets/Resources.h"
#include "game/services/MorvaneSDK.h"
#include "tests/game/screens/HubFixture.h"

namespace zandrove {
namespace {

using testing::HubScene;
using testing::Player;

// A returning player at `level`, the clock at 2026-01-01 12:00 local.
std::function<void()> AtLevel(int level) {
    // Returns the step instead of running it. The fixture runs it after writing the returning
    // player's record and before loading the scene, so the level is stored when the hub first
    // reads it. The level is captured by value because the step outlives this call.
    return [level] { platform::PlayerPrefs::SetInt("CurrentLevel", level); };
}

// A returning player at `level` whose sign-in has not been offered by itself today.
std::function<void()> AtLevelSignNotOffered(int level) {
    // The fixture stamps the sign-in popup as seen for a returning player. Deleting the stamp
    // works because this step runs after that record is written.
    return [level] {
        AtLevel(level)();
        platform::PlayerPrefs::DeleteKey("LastSignPopTimeTicks");
    };
}

// The first constructor is for tests that need only a level, and it stores that level for a new
// player too. The second takes any preparation, which must then set the level itself.
struct MenuScene : HubScene {
    explicit MenuScene(int level = 2, Player player = Player::returning) : HubScene(player, AtLevel(level)) {}
    MenuScene(Player player, const std::function<void()>& prepare) : HubScene(player, prepare) {}
    // Paths here begin below MainUI, while those given to Click begin below the hub:
    // "Panel/SettingBtn" here is "MainUI/Panel/SettingBtn" there.
    engine::Transform* Menu(const char* path) { return hub().MainUI->transform()->Find(path); }
    // An object under a hidden parent counts as hidden, even when it is active itself. A path that
    // finds nothing gives false as well.
    bool Shown(const char* path) {
        engine::Transform* t = Menu(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    UIMainLevelPlane& strip() { return *Menu("Panel/LevelPlane")->gameObject()->GetComponent<UIMainLevelPlane>(); }
    // Slots count from 0 at the first level of the page: with the player at 11, slot(0) is level
    // 11 and slot(9) is level 20.
    UILevelInfoComponent& slot(int k) { return *strip().levelInfos[static_cast<size_t>(k)]; }
    // The key is read during a frame, so the tap needs the step after it to have an effect.
    void Back() {
        tw->Get<engine::InputState>().TapKey(engine::KeyCode::Escape);
        tw.Step(1);
    }
    // Asks whether the box exists, not whether it is active, so after a close it may take another
    // frame to turn false.
    bool QuitBoxOpen() { return Menu("QuitGameBox(Clone)") != nullptr; }
};

// A missing image or sprite gives a readable name, so a comparison fails with a message instead of
// going through a null.
std::string SpriteName(const engine::Ref<engine::Image>& image) {
    return image && image->sprite() ? image->sprite()->name : std::string("<none>");
}

TEST(MainMenu, ANewPlayerLandsOnTheTutorialBranch) {
    MenuScene s(1, Player::fresh);
    s.Settle();
    EXPECT_FALSE(s.hub().CoinsUI->activeSelf());
    EXPECT_FALSE(s.hub().DiamondUI->activeSelf());
    EXPECT_FALSE(s.Shown("Panel"));
    // The start button is the one way on: it stays while the panel around the menu, the currency
    // bar and its own label are hidden.
    EXPECT_TRUE(s.Shown("StartBtn"));
    EXPECT_FALSE(s.Shown("StartBtn/Text"));
    // A new player's record has no stamp saying that today's popups were seen, so it is the
    // tutorial branch itself that has to keep them away.
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::none);
    EXPECT_EQ(s.masks(), 0);
}

TEST(MainMenu, AReturningPlayerSeesTheSlideThenTheStripOnTheCurrentPage) {
    MenuScene s(11);
    EXPECT_EQ(s.masks(), 1);  // the slide-in holds input
    s.Settle();
    s.tw.Advance(0.6f);  // the current slot pops
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.slot(0).level->text(), "11");
    EXPECT_EQ(SpriteName(s.slot(0).bg), "slot_current");
    // The popped slot rests larger than its normal size; the bound only asks for a clear
    // enlargement, not an exact scale.
    EXPECT_GT(s.slot(0).bg->transform()->localScale().x, 1.1f);
    EXPECT_EQ(SpriteName(s.strip().bg), "map_hawaii");
    // Compares the translation term and not the shown text, so the check does not depend on the
    // language.
    EXPECT_EQ(s.strip().title->term(), "Hawaii");
    EXPECT_TRUE(s.Shown("StartBtn/Text"));
    EXPECT_EQ(s.missing(), 0) << ::testing::PrintToString(s.tw->Get<engine::MissingAssets>().Names());
}

TEST(MainMenu, AQuestCompletedInTheLastRaceFliesATrophyToTheBarOnceTheSlideEnds) {
    struct Case {
        bool completed;
        int battlePass;
        bool trophy;
    };
    // The trophy needs both a completed quest and the battle pass switched on, so two of the cases
    // each take one of them away.
    for (const Case c : {Case{true, 1, true}, Case{true, 0, false}, Case{false, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << c.completed << " " << c.battlePass);
        MenuScene s(11);
        GameConfig::instance.get()->battlePass开关 = c.battlePass;
        // The scene has run one frame and the slide is still going, so the flag is in place before
        // its end is handled. The next check makes sure that nothing has flown early.
        s.hub().isCompleteQuest = c.completed;
        EXPECT_EQ(s.tw->FindObjectOfType<GetTrophyUIEffect>(), nullptr);
        s.Settle();
        EXPECT_EQ(s.tw->FindObjectOfType<GetTrophyUIEffect>() != nullptr, c.trophy);
        auto* bar = s.hub().battlePassProcess->gameObject()->GetComponent<BattlePassProcess>();
        ASSERT_NE(bar, nullptr);
        // The bar's delayed refresh depends on the quest alone: with the battle pass at 0 no
        // trophy flies, yet RefreshUI is still pending.
        EXPECT_EQ(bar->IsInvoking("RefreshUI"), c.completed);
        // Long enough for the trophy to arrive and be removed; no lock may remain after it.
        s.tw.Advance(1.5f);
        EXPECT_EQ(s.tw->FindObjectOfType<GetTrophyUIEffect>(), nullptr);
        EXPECT_EQ(s.masks(), 0);
    }
}

TEST(LevelStrip, SlotsShowTheirTypeAndWhatTheLevelUnlocks) {
    struct Case {
        int current, level;
        const char* background;
        bool number;
        const char* bubble;  // nullptr: no bubble
    };
    const Case cases[] = {
        {1, 3, "slot_uncompleted", true, "tips_n2o"},
        {1, 4, "slot_reward", false, nullptr},
        {1, 7, "slot_uncompleted", true, "tips_spin"},
        {11, 16, "slot_uncompleted", true, "tips_fuel"},
        {11, 17, "slot_uncompleted", true, "tips_superspin"},
        {11, 10, nullptr, true, nullptr},  // another page: not drawn here
        {12, 11, "slot_completed", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " / " + std::to_string(c.level));
        MenuScene s(c.current);
        // The lottery hands its level spins over in the game; here the packaged Spin table's.
        for (const SpinEntity& row : s.data().packagedTables->Get<Spin>().Entities)
            s.data().LevelSpin.emplace(row.levelID, row);
        s.Settle();
        s.tw.Advance(0.6f);
        const int first = s.strip().FirstOfPage(c.current);
        // A null background marks a level on another page. No slot stands for it, so the case
        // checks only that the two pages start at different levels.
        if (!c.background) {
            EXPECT_NE(first, s.strip().FirstOfPage(c.level));
            continue;
        }
        // The slot is the distance from the page's first level. With the player at 11 the page
        // starts at 11, so level 16 is slot 5.
        UILevelInfoComponent& slot = s.slot(c.level - first);
        EXPECT_EQ(SpriteName(slot.bg), c.background);
        // The reward slot is the one case that hides its number.
        EXPECT_EQ(slot.level->gameObject()->activeSelf(), c.number);
        if (c.bubble) {
            EXPECT_TRUE(slot.tips->gameObject()->activeSelf());
            EXPECT_EQ(SpriteName(slot.tipsIcon), c.bubble);
        } else if (c.level < c.current) {
            // A null bubble in the table covers two situations: a level already passed carries the
            // completed mark, while one still ahead with nothing to unlock has its bubble hidden.
            EXPECT_EQ(SpriteName(slot.tipsIcon), "tips_completed");
        } else {
            EXPECT_FALSE(slot.tips->gameObject()->activeSelf());
        }
    }
}

TEST(LevelStrip, ALevelRowThatIsMissingHidesItsSlot) {
    MenuScene s(11);
    s.Settle();
    auto& rows = s.data().LevelDataBase.Entities;
    // Level 20 is the last of the page that starts at 11, so its slot is 9, and level 19 in slot 8
    // must not be affected.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const LevelEntity& r) { return r.id == 20; }), rows.end());
    // The strip was filled while the row still existed, so it has to be refreshed to notice the
    // gap.
    s.strip().Refresh(11);
    s.tw.Advance(1.2f);
    EXPECT_FALSE(s.slot(9).gameObject()->activeSelf());
    EXPECT_TRUE(s.slot(8).gameObject()->activeSelf());
    // Passing the level before the gap counts as the map's end: the map-change animation runs
    // over the page and gives input back.
    GameManager::instance.get()->CompeRecord->level = 19;
    // The race just finished was level 19 and the player now stands at 21. With 20 missing, no
    // next slot exists on this page, and the strip has to move to the page that starts at 21.
    s.data().CurrentLevel = 21;
    s.strip().PlayLevelUpAnimation();
    EXPECT_EQ(s.masks(), 1);
    // Leaves time for the whole map change, after which the lock taken at its start must be back.
    s.tw.Advance(6.0f);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.slot(0).level->text(), "21");
}

TEST(ExitDialog, BackOpensClosesAndOpensAgainButNotOverAPopup) {
    MenuScene s;
    s.Settle();
    s.Back();
    EXPECT_TRUE(s.QuitBoxOpen());
    s.Back();
    // Closing takes one frame more than opening, so the box is looked for only after another step.
    s.tw.Step(1);
    EXPECT_FALSE(s.QuitBoxOpen());
    s.Back();
    EXPECT_TRUE(s.QuitBoxOpen());
    ASSERT_TRUE(s.tw.Click(s.Path("MainUI/QuitGameBox(Clone)/Panel/ReturnBtn")));
    s.tw.Step(1);
    EXPECT_FALSE(s.QuitBoxOpen());

    // With a popup up, Back must not bring the exit dialog over it.
    s.Open(EnumPopBoxType::IDFA);
    s.tw.Advance(0.4f);
    s.Back();
    EXPECT_FALSE(s.QuitBoxOpen());
}

TEST(Guides, TheGarageGuideSpotlightsItsButtonAndPutsItBackWhenPressed) {
    MenuScene s(12);
    // Makes sure that level 12 has the guide due; without it the later checks would fail for a
    // less obvious reason.
    ASSERT_TRUE(s.hub().IsCarportShopGuide());
    // The button's parent and place are noted before settling, because the guide moves the button
    // under its own panel once the slide ends. Read later, they would describe the guide.
    engine::Transform* button = s.hub().CarportBtn->transform();
    engine::Transform* parent = button->parent();
    const int index = button->GetSiblingIndex();
    s.Settle();
    ASSERT_TRUE(s.hub().FunctionGuidePanel);
    EXPECT_EQ(button->parent(), s.hub().FunctionGuidePanel->transform());
    EXPECT_FALSE(s.Click("MainUI/Panel/SettingBtn"));  // the dim takes the tap
    // The button is clicked by its new path, as it has been moved out of the menu's panel.
    ASSERT_TRUE(s.tw.Click(s.Path("FunctionGuide(Clone)/CarportBtn")));
    s.tw.Step(1);
    EXPECT_EQ(button->parent(), parent);
    // The old parent alone is not enough: put back as the last child, the button would change its
    // order among its siblings.
    EXPECT_EQ(button->GetSiblingIndex(), index);
    EXPECT_FALSE(s.hub().FunctionGuidePanel);
    // The garage guide stays down once the key says the garage was opened.
    EXPECT_EQ(s.masks(), 0);
}

TEST(Guides, MenuRefreshesBeforeTheEntranceArmOneGuideAndASecondGuideWaitsForTheFirst) {
    MenuScene s(12);
    ASSERT_TRUE(s.hub().IsCarportShopGuide());
    auto& entrance = EventManager::Instance.get()->UIStartAnimationPlayCompleted;
    s.hub().RefreshMainUI();
    // Other parts may listen to this event too, so the count is compared with itself across the
    // second refresh instead of with a fixed number. A second listener would open a second guide
    // when the slide ends.
    const size_t armed = entrance.listenerCount();
    s.hub().RefreshMainUI();
    EXPECT_EQ(entrance.listenerCount(), armed);
    s.Settle();
    ASSERT_TRUE(s.hub().FunctionGuidePanel);
    // Counts by name through all the children, because two guides would share one name and Find
    // would give back just one of them.
    int dims = 0;
    for (int i = 0; i < s.hub().transform()->childCount(); ++i)
        dims += s.hub().transform()->GetChild(i)->gameObject()->name() == "FunctionGuide(Clone)";
    EXPECT_EQ(dims, 1);
    // Another guide while one is open is refused, so the open one's button still closes it.
    s.hub().FunctionGuide(s.hub().UpgradeSpeedBtn.get(), false);
    EXPECT_TRUE(s.tw.log().Contains("a guide is already open"));
    ASSERT_TRUE(s.tw.Click(s.Path("FunctionGuide(Clone)/CarportBtn")));
    s.tw.Step(1);
    EXPECT_FALSE(s.hub().FunctionGuidePanel);
    // The reference being empty does not show that the object is gone, so the hub's children are
    // searched as well.
    EXPECT_FALSE(s.hub().transform()->Find("FunctionGuide(Clone)"));
}

TEST(RedPoints, TheGaragePointCountsOwnedUnseenItemsBelow800) {
    // The two ids lie on either side of the bound, which is exclusive: 799 raises the point and
    // 800 does not.
    for (int id : {799, 800}) {
        SCOPED_TRACE(id);
        MenuScene s;
        s.Settle();
        auto& rows = s.data().ItemDataBase.Entities;
        ASSERT_FALSE(rows.empty());
        // Every row is switched off and the first is rewritten as the one active, owned item, so
        // the point can come from that row alone.
        for (ItemEntity& row : rows) row.isActive = 0;
        rows[0].isActive = 1;
        rows[0].itemID = id;
        s.data().HaveSkinList = {id};
        // An item counts as unseen while its key is absent.
        platform::PlayerPrefs::DeleteKey("item_tips" + std::to_string(id));
        s.hub().RefreshCarportIconStatus();
        EXPECT_EQ(s.hub().Carport_tips->gameObject()->activeSelf(), id == 799);
    }
}

TEST(RedPoints, ShowingARedPointTwiceRaisesOneEvent) {
    MenuScene s;
    s.Settle();
    int shows = 0;
    s.events().UIShowRedPointTips.AddListener(&s.hub(), [&](EnumRedPointTipsType) { ++shows; });
    MainUIButton& quest = *s.hub().QuestBtn;
    // Starts from a hidden point. Were it already showing, the first call below would raise
    // nothing and the count would stay at 0.
    quest.HideTipsEffect();
    quest.ShowTipsEffect();
    quest.ShowTipsEffect();
    EXPECT_EQ(shows, 1);
}

TEST(SignDay, TheDayTurnsAtOneInTheMorning) {
    struct Case {
        const char* name;
        int hour, minute;
        bool canSign;
    };
    for (const Case& c : {Case{"00:30 the next day", 0, 30, false}, Case{"01:30 the next day", 1, 30, true}}) {
        SCOPED_TRACE(c.name);
        MenuScene s;
        s.Settle();
        // The last signing is at 00:45 on 1 March. At 00:30 on 2 March the date has changed but
        // signing is still refused; at 01:30 it is allowed. Midnight alone is therefore not
        // enough.
        s.data().LastSignTimeTicks = engine::DateTime(2026, 3, 1, 0, 45, 0).Ticks();
        s.tw.clock().SetLocal(engine::DateTime(2026, 3, 2, c.hour, c.minute, 0));
        EXPECT_EQ(s.hub().IsCanSign(), c.canSign);
    }
}

// A one-time announcement with one reward, whose limits are wide enough for it to be due on the
// date the test sets. The caller picks the id and can recognise the row by it in the popup.
AnnouncementEntity OnceAnnouncement(int id) {
    AnnouncementEntity e;
    e.announceId = id;
    e.announceType = "once";
    e.startTime = "0";
    e.endTime = "4102444800";
    e.highestVersion = 1000;
    e.announceTextEN = "Welcome";
    e.rewardId1 = 1000;
    e.rewardCount1 = 500;
    return e;
}

TEST(Pushes, TheAnnouncementComesFirstAndTheQuestPopupWaitsBehindItOfferingTheSignIn) {
    // Past the festival's end, signing due, the garage guide done.
    MenuScene s(Player::returning, [] {
        // The helper returns a step, so the second pair of parentheses is what runs it.
        AtLevelSignNotOffered(12)();
        // At level 12 the garage guide would otherwise be due and take over the menu.
        platform::PlayerPrefs::SetInt("IsCarportGuide", 1);
        // The clock moves before the scene loads, so the hub chooses its pushes by this date. The
        // stamps in the player's record were written before the jump and belong to an earlier day.
        engine::Time::clock().SetLocal(engine::DateTime(2026, 1, 20, 12, 0, 0, engine::DateTimeKind::Local));
        LoadingManager::announcements = std::vector<AnnouncementEntity>{OnceAnnouncement(1)};
    });
    s.Settle();
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::dynamicAnnouncement);
    auto* popup = s.tw->FindObjectOfType<DynamicAnnouncementUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->announcement.announceId, 1);
    // The waiting popup must not have been built yet, only queued.
    EXPECT_EQ(s.tw->FindObjectOfType<QuestAndSignUI>(), nullptr);
    // The path is made from the object found, so the click does not depend on where the host puts
    // the popup.
    ASSERT_TRUE(s.tw.Click(engine::EventSystem::PathOf(popup->transform()->Find("Content/OkBtn")->gameObject())));
    // Covers the closing of the announcement and the opening of the quest popup behind it.
    s.tw.Advance(1.0f);
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::quest);
    QuestAndSignUI* quests = QuestAndSignUI::instance.get().get();
    ASSERT_NE(quests, nullptr);
    // Signing is due: the popup opens on the sign-in and stamps the offer for the game day.
    EXPECT_TRUE(quests->SignPref->activeInHierarchy());
    EXPECT_FALSE(quests->QuestPref->activeInHierarchy());
    EXPECT_TRUE(s.hub().IsSignPoped());
    ASSERT_TRUE(s.Click("PopBox(Clone)/box/QuestAndSignUI(Clone)/Panel/Close"));
    s.tw.Advance(0.6f);
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::none);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(Pushes, TheSkinDiscountIsPushedOnceADayBesideItsEntrance) {
    for (bool flaggedToday : {true, false}) {
        SCOPED_TRACE(flaggedToday);
        MenuScene s(Player::returning, [flaggedToday] {
            AtLevel(3)();
            LoadingControl::LocalVersionValue = 12.0f;  // the skin sale's row asks for version 1 and up
            const engine::DateTime today = engine::Time::clock().Today();
            // The stored value is the key's own name followed by a date. Today's date holds the
            // push back; yesterday's lets it through.
            platform::PlayerPrefs::SetString(
                "DActiveTodayFlag", "DActiveTodayFlag" + (flaggedToday ? today : today.AddDays(-1)).ToString());
            // The sale ends 86400 seconds, one day, from now, so it is running in both cases.
            platform::PlayerPrefs::SetInt("DiscountActivityEDate",
                                          static_cast<int>(engine::Time::clock().UnixSeconds() + 86400));
        });
        s.Settle();
        EXPECT_TRUE(s.Shown("Panel/DesenoDiscount"));
        EXPECT_EQ(s.tw->FindObjectOfType<SkinDiscountUI>() != nullptr, !flaggedToday);
        // The flag ends as today's in both cases: kept in one, written by the push in the other,
        // which is what stops a second push on the same day.
        EXPECT_EQ(platform::PlayerPrefs::GetString("DActiveTodayFlag", ""),
                  "DActiveTodayFlag" + engine::Time::clock().Today().ToString());
        EXPECT_NE(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::quest);
    }
}

TEST(Pushes, SigningDueFromLevelTwoPushesTheQuestPopupAndNotAtLevelOne) {
    // Levels 1 and 3 lie on either side of the threshold at 2, with signing due in both, so only
    // the level can make the difference.
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        MenuScene s(Player::returning, AtLevelSignNotOffered(level));
        s.Settle();
        EXPECT_EQ(PopBoxManager::curPopBoxType.get() == EnumPopBoxType::quest, level >= 2);
        EXPECT_EQ(s.masks(), 0);
    }
}

TEST(Countdowns, TimesShowWholeHoursOrMinutesAndTheOfferTurnsRedInTheLastMinute) {
    // The argument comes to 93784 seconds. Hours run on past 24, so this reads 26 and not 1 day
    // and 2 hours.
    EXPECT_EQ(UIManager::HoursMinutesSeconds(((24 + 2) * 60 + 3) * 60 + 4), "26:03:04");
    EXPECT_EQ(UIManager::MinutesSeconds(65), "01:05");
    EXPECT_EQ(UIManager::MinutesSeconds(59), "00:59");
    // 3725 seconds are 62 minutes and 5 seconds. The minutes wrap at 60 and the hour is not shown,
    // which gives 02:05.
    EXPECT_EQ(UIManager::MinutesSeconds(3725), "02:05");
    // One value above a minute and one below it, so both the text and the change of colour are
    // covered.
    for (int left : {65, 59}) {
        SCOPED_TRACE(left);
        MenuScene s;
        s.Settle();
        s.hub().ShopBtn->gameObject()->SetActive(true);
        // The offer's end is kept as Unix seconds, so adding to the current second gives exactly
        // the time left.
        s.data().BuySkinEDate = static_cast<int>(s.tw.clock().UnixSeconds()) + left;
        s.hub().RefreshShopIconSlider();
        s.tw.Step(1);
        engine::Text& text = *s.hub().limitedCountdownText;
        EXPECT_EQ(text.text(), UIManager::MinutesSeconds(left));
        // The green channel is enough to tell the colours apart: it is 1 normally and drops to 0
        // for red once fewer than 60 seconds are left.
        EXPECT_FLOAT_EQ(text.color().g, left < 60 ? 0.0f : 1.0f);
        EXPECT_FALSE(s.hub().Shop_tips->gameObject()->activeSelf());  // the bar takes its place
    }
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

TEST(MoreButton, ItsRedPointGathersTheSignAndActivityOwners) {
    MenuScene s(1);  // no sign-in red point at level 1
    s.Settle();
    UIMoreBtn& more = *s.Menu("Panel/LeftButtons/MoreBtn")->gameObject()->GetComponent<UIMoreBtn>();
    auto& events = s.events();
    struct Step {
        bool show;
        EnumRedPointTipsType owner;
        bool expected;
    };
    // Owners are remembered, not tallied. Sign is shown twice, yet one hide removes it, and the
    // point stays on for activity. Hiding more, which was never shown, changes nothing. Hiding
    // activity turns the point off, and hiding it again has no effect.
    const Step steps[] = {
        {true, EnumRedPointTipsType::sign, true},      {true, EnumRedPointTipsType::activity, true},
        {true, EnumRedPointTipsType::sign, true},      {false, EnumRedPointTipsType::sign, true},
        {false, EnumRedPointTipsType::more, true},     {false, EnumRedPointTipsType::activity, false},
        {false, EnumRedPointTipsType::activity, false},
    };
    for (const Step& step : steps) {
        (step.show ? events.UIShowRedPointTips : events.UIHideRedPointTips).Invoke(step.owner);
        EXPECT_EQ(more.isShowRedPointTips, step.expected);
    }
    // The repeated hide must not push the count to -1, or the next owner to show would only bring
    // it back to 0.
    EXPECT_EQ(more.redPointTipsCount, 0);
}

TEST(MoreButton, TheListUnfoldsOnATapAndFoldsAfterFiveSecondsOrWhenThePageHides) {
    MenuScene s(1);
    s.Settle();
    const std::string button = "MainUI/Panel/LeftButtons/MoreBtn";
    UIMoreBtn& more = *s.Menu("Panel/LeftButtons/MoreBtn")->gameObject()->GetComponent<UIMoreBtn>();
    ASSERT_TRUE(s.Click(button));
    EXPECT_EQ(more.curState, EnumMoreBtnState::more);
    EXPECT_TRUE(more.parent->activeSelf());
    // Five seconds until the list folds by itself, and half a second for the folding.
    s.tw.Advance(5.5f);
    EXPECT_EQ(more.curState, EnumMoreBtnState::normal);
    EXPECT_FALSE(more.parent->activeSelf());

    ASSERT_TRUE(s.Click(button));
    // Only half a second passes before the page hides, far short of the five, so the fold that
    // follows has to come from the hiding.
    s.tw.Advance(0.5f);
    s.hub().MainUI->SetActive(false);
    s.tw.Advance(0.5f);
    EXPECT_EQ(more.curState, EnumMoreBtnState::normal);
    s.hub().MainUI->SetActive(true);
    // Showing the page again must not bring the unfolded list back.
    EXPECT_FALSE(more.parent->activeSelf());
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

TEST(AdButton, WithoutAnAdItSpinsCountsDownAndIsOffThenAReadyAdTurnsItOn) {
    MenuScene s;
    s.Settle();
    engine::GameObject* root = s.hub().MainUI.get();
    engine::Button* button = PageBuilder::ButtonAt(root, "WatchAdBtn", engine::Vector2(0, 0), engine::Vector2(200, 80),
                                                   [](engine::GameObject*) {});
    engine::Image* icon = PageBuilder::ImageAt(root, "WatchAdBtn/icon", engine::Vector2(-60, 0), engine::Vector2(48, 48));
    icon->SetSprite(engine::Resources::Load<engine::Sprite>("AdIcon/icon_ad"));
    // The component is added while the button is inactive, so it starts only with SetActive(true),
    // when the button, its icon and the sprite to return to are all in place.
    button->gameObject()->SetActive(false);
    auto* look = button->gameObject()->AddComponent<ButtonUtil>();
    button->gameObject()->SetActive(true);
    // The component was given no icon and must have found the child itself; the checks of the
    // sprite and the spin below rely on that.
    ASSERT_EQ(look->adtran.get(), icon);
    // The ad service raises ADEvent every frame with whether a rewarded ad is ready.
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    ASSERT_NE(sdk, nullptr);
    sdk->isReadyValue = false;
    s.tw.Step(3);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(icon->sprite()->name, "icon_loading2");
    // The spin's angle depends on the frames run, so the check asks only that the icon has left
    // its upright position.
    EXPECT_NE(icon->transform()->localEulerAngles().z, 0.0f);
    engine::Transform* count = button->transform()->Find("AdCountDown(Clone)");
    ASSERT_NE(count, nullptr);
    // The extra 0.05 s puts the reading past a whole second, where the rounding of frame times
    // cannot change the number.
    s.tw.Advance(2.05f);
    EXPECT_EQ(count->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(), "7");

    sdk->isReadyValue = true;
    s.tw.Step(1);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(icon->sprite()->name, "icon_ad");
    EXPECT_NEAR(icon->transform()->localEulerAngles().z, 0.0f, 1e-3f);
    // The countdown has to be removed and not just hidden, since Find looks it up by name.
    EXPECT_EQ(button->transform()->Find("AdCountDown(Clone)"), nullptr);
    EXPECT_EQ(s.missing(), 0);
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

TEST(PressAnimation, AButtonShrinksWhilePressedAndComesBackOnRelease) {
    MenuScene s;
    s.Settle();
    engine::Button* button = PageBuilder::ButtonAt(s.hub().MainUI.get(), "PressBtn", engine::Vector2(0, 200),
                                                   engine::Vector2(200, 80), [](engine::GameObject*) {});
    button->gameObject()->AddComponent<BtnAnimation>();
    // One frame with the component in place before the first press.
    s.tw.Step(1);
    const std::string path = s.Path("MainUI/PressBtn");
    // The press is left without a release, so the button is still held when its scale is read.
    ASSERT_TRUE(s.tw.PointerDown(path));
    // Long enough for the shrinking to finish, so the value compared is the final 0.8 and not one
    // on the way.
    s.tw.Advance(0.3f);
    EXPECT_NEAR(button->transform()->localScale().x, 0.8f, 1e-3f);
    s.tw.PointerUp(path);
    s.tw.Advance(0.3f);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace zandrove
