// The upgrade panel on the real main menu: each track bought with coins by a tap, the top-up page
// for an unaffordable one and the upgrade it then repeats, "MAX" at the table's end, and the
// values after a kill.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/core/MyExtensions.h"
#include "game/core/Util.h"
#include "engine/assets/Templates.h"
#include "engine/ui/Image.h"
#include "game/garage_shop/levels_currency/BikeListUI.h"
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "game/garage_shop/levels_currency/UpgradeBikeUI.h"
#include "engine/ui/RawImage.h"
#include "engine/render/Camera.h"
#include "game/services/MorvaneSDK.h"
#include "tests/game/services/StoreFixture.h"

namespace zandrove {
namespace {

using testing::StoreScene;

// The path ends in a slash so that a button's name, or a name with a child below it, can be
// appended directly; where the button itself is tapped through a longer prefix, the last slash has
// to be cut off first.
constexpr const char* kUpgrade = "MainUI/Panel/UpgradeBg/UpgradePanel/";

// Pointers to members tie a button to the level it raises and to the column that prices it, so one
// loop body can test every track without a branch per name.
struct TrackCase {
    const char* button;
    int GameData::*level;
    int LevelUpEntity::*price;
};

// The order is relied on by index below: 0 is speed, 1 is coin bonus and 2 is velocity. Moving a
// row changes which track those tests treat as affordable or short of coins.
const TrackCase kTracks[] = {
    {"UpgradeSpeedBtn", &GameData::CurrentSpeedLevel, &LevelUpEntity::speedLevelPrice},
    {"UpgradeCoinBonusBtn", &GameData::CurrentCoinBonusLevel, &LevelUpEntity::coinLevelprice},
    {"UpgradeVelocityBtn", &GameData::CurrentVelocityLevel, &LevelUpEntity::velocityPrice},
};

// The row is looked up by the track's current level, so the result is the cost of the next
// upgrade. Called again after a purchase, it gives the following price, not the one just paid.
int PriceOf(GameData& data, const TrackCase& t) { return data.GetLevelUpById(data.*t.level)->*t.price; }

TEST(UpgradePanel, ATapBuysOneLevelForItsPriceAndTheRiseSurvivesAKill) {
    StoreScene s;
    for (const TrackCase& t : kTracks) {
        SCOPED_TRACE(t.button);
        // The purse is refilled on each pass so that the debit can be checked exactly; the levels
        // bought in earlier passes stay, since the scene is shared by the loop.
        s.data().coins = 100000;
        // Price and level are read before the tap, because the tap moves the level and with it the
        // row that PriceOf reads.
        const int price = PriceOf(s.data(), t);
        const int level = s.data().*t.level;
        EXPECT_TRUE(s.Click(std::string(kUpgrade) + t.button));
        EXPECT_EQ(s.data().*t.level, level + 1);
        EXPECT_EQ(s.data().coins, 100000 - price);
        EXPECT_EQ(s.TextAt(std::string(kUpgrade) + t.button + "/NeedCoinText"),
                  Util::ConvertLongToShowString(PriceOf(s.data(), t)));
        // The level after the tap is copied to a local, so the relaunched game is compared with a
        // value from before the kill.
        const int after = s.data().*t.level;
        s.Relaunch(/*kill=*/true);
        EXPECT_EQ(s.data().*t.level, after);
        EXPECT_EQ(s.data().coins, 100000 - price);
    }
}

TEST(UpgradePanel, TheLastLevelShowsMaxAndTakesNoTap) {
    StoreScene s;
    // Level 40 is the end of the table for this track. The coins set next are plentiful, so a
    // refused tap can't be put down to a lack of money.
    s.data().CurrentVelocityLevel = 40;
    s.data().coins = 100000;
    // The level was written straight into the data, past the purchase path, so the labels are
    // refreshed by hand before they are read.
    s.hub().RefreshUpgradeState(0);
    EXPECT_EQ(s.TextAt(std::string(kUpgrade) + "UpgradeVelocityBtn/NeedCoinText"), "MAX");
    EXPECT_EQ(s.TextAt(std::string(kUpgrade) + "UpgradeVelocityBtn/LevelText"), "MAX");
    // The click's own result is left unchecked, as it doesn't matter whether the button receives
    // the tap; what counts is that neither level nor coins move.
    s.Click(std::string(kUpgrade) + "UpgradeVelocityBtn");
    EXPECT_EQ(s.data().CurrentVelocityLevel, 40);
    EXPECT_EQ(s.data().coins, 100000);
}

// Follows one purse through the whole detour: it holds price - 30 coins, the page asks for 30, one
// diamond of five buys them, and the repeated upgrade spends the full price. Zero coins and level
// 2 at the end show that the top-up was exact and the upgrade ran once.
TEST(UpgradePanel, AnUnaffordableTapTopsUpExactlyTheMissingCoinsThenUpgradesOnce) {
    StoreScene s;
    const TrackCase& t = kTracks[1];
    const int price = PriceOf(s.data(), t);
    s.data().coins = price - 30;
    s.data().Diamond = 5;
    EXPECT_TRUE(s.Click(std::string(kUpgrade) + t.button));
    // Gives the top-up page time to open before its instance, amount and price are read.
    s.tw.Advance(0.4f);
    ASSERT_NE(CoinSiteUI::instance.get().get(), nullptr);
    EXPECT_EQ(CoinSiteUI::instance.get()->needCoin, 30);
    EXPECT_EQ(s.TextAt("CoinSiteUI(Clone)/Panel/ExchangeCoinBtn/PriceText"), "1");
    EXPECT_TRUE(s.Click("CoinSiteUI(Clone)/Panel/ExchangeCoinBtn"));
    EXPECT_EQ(s.data().CurrentCoinBonusLevel, 2);
    EXPECT_EQ(s.data().coins, 0);
    EXPECT_EQ(s.data().Diamond, 4);
    // The page needs time to close; afterwards no input mask may be left behind, or the hub would
    // stay blocked.
    s.tw.Advance(0.5f);
    EXPECT_EQ(s.Find("CoinSiteUI(Clone)"), nullptr);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(UpgradePanel, TheBikeLevelRisesWhenTheSpeedUpgradesOfItsLevelAreDone) {
    StoreScene s;
    s.data().coins = 1000000;
    const int threshold = s.hub().needStageNum();
    // The loop makes at most threshold taps, so it ends even if the bike level never rises, and it
    // stops early as soon as the level becomes 2.
    for (int i = 1; i < threshold + 1 && s.data().CurrentBikeLevel == 1; ++i)
        s.Click(std::string(kUpgrade) + "UpgradeSpeedBtn");
    EXPECT_EQ(s.data().CurrentBikeLevel, 2);
    // Speed levels start at 1, so the level minus one is the number of upgrades bought. Equality
    // with the threshold shows that the bike rose on the last required tap, not before.
    EXPECT_EQ(s.data().CurrentSpeedLevel - 1, threshold);
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

TEST(UpgradeOffer, OnlyAnUnaffordableTrackIsOfferedAndNotBeforeTheStartCooldown) {
    StoreScene s;
    GameData& data = s.data();
    UIManager& hub = s.hub();
    EXPECT_EQ(hub.curADType, EnumUpgradeType::none) << "the first frame draws nothing";
    hub.SwitchStartCD();
    // Speed and coin bonus affordable, acceleration not.
    data.coins = std::max(PriceOf(data, kTracks[0]), PriceOf(data, kTracks[1]));
    while (PriceOf(data, kTracks[2]) <= data.coins) ++data.CurrentVelocityLevel;
    // The draw is random, so it is repeated: with a single track out of reach, each draw has to
    // land on it. The type is reset first so that an earlier offer can't pass for a new one.
    for (int i = 0; i < 5; ++i) {
        hub.ResetUpgradeADType();
        ASSERT_TRUE(hub.IsCanShowUpgradeAD());
        hub.RandomShowUpgradeAD();
        EXPECT_EQ(hub.curADType, EnumUpgradeType::velocityChangeLerp);
    }
    hub.ResetUpgradeADType();
    data.coins = 100000000;
    EXPECT_FALSE(hub.IsCanShowUpgradeAD()) << "all affordable";
    // With no coins the tracks are out of reach again, so the refusal below has to come from the
    // count of 2 and not from affordable prices.
    data.coins = 0;
    data.AdUpgradeCount = 2;
    EXPECT_FALSE(hub.IsCanShowUpgradeAD()) << "the ad upgrades wait out their cooldown";
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

// False covers both a path that isn't found and an object hidden by itself or by a parent, so an
// expected false doesn't tell these cases apart.
bool Shown(StoreScene& s, const std::string& below) {
    engine::Transform* t = s.Find(below);
    return t && t->gameObject()->activeInHierarchy();
}

TEST(UpgradeOffer, TheOfferedTrackShowsItsAdLabelAndItsVideoBuysTheLevelAndCountsTowardsTheCooldown) {
    StoreScene s;
    GameData& data = s.data();
    UIManager& hub = s.hub();
    hub.SwitchStartCD();
    data.coins = 0;
    // The video has to be ready before the refresh, since an offer without a ready video is
    // withdrawn, as the next test shows.
    ASSERT_TRUE(s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    // The offer is set by hand instead of drawn, so the test knows which button carries it.
    hub.curADType = EnumUpgradeType::velocityChangeLerp;
    hub.TimingRefreshUpgradeBtnState();
    const std::string button = std::string(kUpgrade) + "UpgradeVelocityBtn/";
    EXPECT_TRUE(Shown(s, button + "AdTryLabel"));
    EXPECT_FALSE(Shown(s, button + "NeedCoinText"));
    EXPECT_FALSE(Shown(s, std::string(kUpgrade) + "UpgradeSpeedBtn/AdTryLabel"));
    // The flag is true while the price can't be met: coins are 0 here.
    EXPECT_TRUE(hub.isBtnEnough1) << "speed is out of reach";
    const int level = data.CurrentVelocityLevel;
    ASSERT_TRUE(s.Click(button.substr(0, button.size() - 1)));
    ASSERT_TRUE(s.tw.RunUntil([&] { return data.CurrentVelocityLevel == level + 1; }, 30.0f));
    // The purse was empty before the tap and still is, so the level was paid for by the video
    // alone.
    EXPECT_EQ(data.coins, 0);
    EXPECT_EQ(hub.curADType, EnumUpgradeType::none);
    EXPECT_EQ(data.AdUpgradeCount, 1);
    EXPECT_EQ(StoreScene::Stored("AdUpgradeCount"), 1);
    EXPECT_EQ(s.TextAt(button + "LevelText"), "Lv." + std::to_string(level + 1));
    // The second earned ad reaches the limit: the time is stored and the count clears after the cooldown.
    ASSERT_TRUE(s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    // The first reward cleared the offer, so it is set again; without it the tap with no coins
    // would not be an ad upgrade.
    hub.curADType = EnumUpgradeType::velocityChangeLerp;
    ASSERT_TRUE(s.Click(button.substr(0, button.size() - 1)));
    ASSERT_TRUE(s.tw.RunUntil([&] { return data.AdUpgradeCount == 2; }, 30.0f));
    EXPECT_GT(StoreScene::Stored("LastUpgradeByADTime"), 0);
    // The wait is taken from the config, so the test follows a changed cooldown; the extra half
    // second carries it past the boundary.
    const int cooldown = GameConfig::instance.get()->视频升级摩托CD;
    s.tw.Advance(static_cast<float>(cooldown) + 0.5f);
    EXPECT_EQ(data.AdUpgradeCount, 0);
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().CurrentVelocityLevel, level + 2);
}

TEST(UpgradeOffer, AnOfferedTrackOutOfReachWhoseVideoIsNotReadyLosesTheOffer) {
    StoreScene s;
    UIManager& hub = s.hub();
    s.data().coins = 0;
    // Readiness is switched off right before the refresh with no frame in between, so the SDK gets
    // no time to load a video.
    MorvaneSDK::Instance.get()->isReadyValue = false;
    hub.curADType = EnumUpgradeType::coinAddition;
    hub.TimingRefreshUpgradeBtnState();
    EXPECT_EQ(hub.curADType, EnumUpgradeType::none);
    EXPECT_FALSE(Shown(s, std::string(kUpgrade) + "UpgradeCoinBonusBtn/AdTryLabel"));
    // The price stays in the colour for a track out of reach: 235, 100 and 85 out of 255.
    EXPECT_EQ(s.Find(std::string(kUpgrade) + "UpgradeCoinBonusBtn/NeedCoinText")->gameObject()->GetComponent<engine::Text>()->color(),
              engine::Color(0.92156863f, 0.39215687f, 0.33333334f, 1));
}

TEST(BikeLevels, ARiseOpensThePopupWhoseAdPaysTheNewLevelsDiamondsAndTheBarRestarts) {
    StoreScene s;
    GameData& data = s.data();
    data.coins = 1000000;
    const int threshold = s.hub().needStageNum();
    while (data.CurrentBikeLevel == 1) s.Click(std::string(kUpgrade) + "UpgradeSpeedBtn");
    EXPECT_EQ(data.CurrentSpeedLevel - 1, threshold);
    // The popup doesn't open in the frame of the level rise, so time has to pass before it is
    // looked up.
    s.tw.Advance(2.5f);
    ASSERT_NE(s.Find("UpgradeBikeUIPrefab(Clone)"), nullptr);
    // The stage stands far from the track and its camera, which sees the bike, draws the picture.
    auto* popup = s.Find("UpgradeBikeUIPrefab(Clone)")->gameObject()->GetComponent<UpgradeBikeUI>();
    ASSERT_TRUE(popup->ShowModel && popup->model && popup->PlayerCamera);
    EXPECT_EQ(popup->ShowModel->transform()->position(), engine::Vector3(1500.0f, 1500.0f, 0.0f));
    const auto* picture =
        s.Find("UpgradeBikeUIPrefab(Clone)/Panel/MiddlePanel/RawImage")->gameObject()->GetComponent<engine::RawImage>();
    ASSERT_NE(picture, nullptr);
    // The page shows the model through a texture: the picture must use the very one the popup's
    // camera draws into, or it would show something else.
    EXPECT_EQ(picture->renderTexture(), popup->PlayerCamera->targetTexture());
    // A camera draws a layer if that layer's bit is set in its mask; a model on layer 5, for
    // example, needs bit 1 << 5, which is 32.
    EXPECT_NE(popup->PlayerCamera->cullingMask() & (1 << popup->model->layer()), 0);
    EXPECT_EQ(s.missing(), 0) << "the rider's weapon is the rider's own";
    const int reward = data.GetbikeLevelById(2)->diamondRewardCount;
    EXPECT_EQ(s.TextAt("UpgradeBikeUIPrefab(Clone)/Panel/GetDiamondBtn/diamondText"), std::to_string(reward));
    // Right after the rise no segment of the new level is filled.
    engine::Transform* bar = s.Find(std::string(kUpgrade) + "UpgradeSpeedBtn/LevleProgress");
    ASSERT_NE(bar, nullptr);
    // The new level's row decides how many segments are in use; children of the bar beyond that
    // number are switched off, and an alpha of 0 marks a segment as not yet filled.
    const int segments = data.GetbikeLevelById(2)->clickCount;
    for (int i = 0; i < bar->childCount(); ++i) {
        engine::GameObject* segment = bar->GetChild(i)->gameObject();
        EXPECT_EQ(segment->activeSelf(), i < segments) << i;
        if (i < segments) EXPECT_EQ(segment->GetComponent<engine::Image>()->color().a, 0.0f) << i;
    }
    // The balance is noted after the rise and before the ad, so the difference is the popup's
    // reward alone.
    const int diamonds = data.Diamond;
    ASSERT_TRUE(s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    ASSERT_TRUE(s.Click("UpgradeBikeUIPrefab(Clone)/Panel/GetDiamondBtn"));
    ASSERT_TRUE(s.tw.RunUntil([&] { return data.Diamond == diamonds + reward; }, 30.0f));
    s.tw.Advance(0.5f);
    EXPECT_EQ(s.Find("UpgradeBikeUIPrefab(Clone)"), nullptr);
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().Diamond, diamonds + reward);
    EXPECT_EQ(s.data().CurrentBikeLevel, 2);
}

TEST(BikeLevels, ThePopupArmsTheWornRiderWithItsOwnWeaponAndMissesNoModel) {
    StoreScene s;
    GameData& data = s.data();
    data.coins = 1000000;
    data.CurrentUseRiderId = 19;  // a rider who carries a bat
    // The count is taken before the popup exists, so a miss that was already there doesn't fail
    // the test.
    const int missing = s.missing();
    while (data.CurrentBikeLevel == 1) s.Click(std::string(kUpgrade) + "UpgradeSpeedBtn");
    s.tw.Advance(2.5f);
    ASSERT_NE(s.Find("UpgradeBikeUIPrefab(Clone)"), nullptr);
    // The bike's row names its tyre where a rider's names the weapon: asking with the bike found
    // no weapon and counted a missing model.
    EXPECT_EQ(s.missing(), missing);
    bool armed = false;
    for (const engine::Transform* t : s.tw->FindObjectsOfType<engine::Transform>())
        armed = armed || t->gameObject()->name().starts_with("baseball_bat_mesh");
    EXPECT_TRUE(armed);
}

TEST(BikeLevels, TheListRidesAReachedBikeOnlyAndItsUpgradeRunsTheListsRefresh) {
    StoreScene s;
    GameData& data = s.data();
    data.CurrentBikeLevel = 2;
    engine::GameObject* list = engine::Instantiate(s.hub().BikeListUIPrefab, s.hub().transform());
    // The list needs frames to run its start and build its items before they can be counted.
    s.tw.Step(2);
    BikeListUI* page = list->GetComponent<BikeListUI>();
    ASSERT_EQ(page->itemsList.size(), data.bikeLevel.Entities.size());
    const int locked = data.GetbikeLevelById(3)->bikeID;
    // Items are stored from 0 and levels count from 1, so index 2 is level 3. The bike stands at
    // level 2, which makes this one locked.
    page->OnBikeItem(page->itemsList[2].get(), 3);
    EXPECT_NE(data.CurrentUseBikeId, locked);
    data.coins = 1000000;
    const int speed = data.CurrentSpeedLevel;
    ASSERT_TRUE(s.Click("BikeListUIPrefab(Clone)/Panel/UpgradeBtn"));
    // The list's button buys the same speed upgrade as the hub's, and the label must then show the
    // price of the level after it.
    EXPECT_EQ(data.CurrentSpeedLevel, speed + 1);
    EXPECT_EQ(s.TextAt("BikeListUIPrefab(Clone)/Panel/UpgradeBtn/NeedCoinText"),
              Util::ConvertLongToShowString(data.GetLevelUpById(data.CurrentSpeedLevel)->speedLevelPrice));
    const int reached = data.GetbikeLevelById(2)->bikeID;
    // Level 2 has been reached, so this pick is accepted, and it also closes the list within the
    // next frames.
    page->OnBikeItem(page->itemsList[1].get(), 2);
    EXPECT_EQ(data.CurrentUseBikeId, reached);
    s.tw.Step(2);
    EXPECT_EQ(s.Find("BikeListUIPrefab(Clone)"), nullptr);
    // Earned, not lent: the way back from the next race keeps it on.
    EXPECT_TRUE(MyExtensions::Contains(data.HaveSkinList, reached));
    s.hub().IsLoseTrySkin();
    EXPECT_EQ(data.CurrentUseBikeId, reached);
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().CurrentUseBikeId, reached);
}

}  // namespace
}  // namespace zandrove
