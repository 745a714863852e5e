// The upgrade panel on the real main menu: each track bought with coins by a tap, the top-up page
// for an unaffordable one and the upgrade it then repeats, "MAX" at the table's end, and the
// values after a kill.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/core/Util.h"
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "tests/game/services/StoreFixture.h"

namespace zandrove {
namespace {

using testing::StoreScene;

constexpr const char* kUpgrade = "MainUI/Panel/UpgradeBg/UpgradePanel/";

struct TrackCase {
    const char* button;
    int GameData::*level;
    int LevelUpEntity::*price;
};

const TrackCase kTracks[] = {
    {"UpgradeSpeedBtn", &GameData::CurrentSpeedLevel, &LevelUpEntity::speedLevelPrice},
    {"UpgradeCoinBonusBtn", &GameData::CurrentCoinBonusLevel, &LevelUpEntity::coinLevelprice},
    {"UpgradeVelocityBtn", &GameData::CurrentVelocityLevel, &LevelUpEntity::velocityPrice},
};

int PriceOf(GameData& data, const TrackCase& t) { return data.GetLevelUpById(data.*t.level)->*t.price; }

TEST(UpgradePanel, ATapBuysOneLevelForItsPriceAndTheRiseSurvivesAKill) {
    StoreScene s;
    for (const TrackCase& t : kTracks) {
        SCOPED_TRACE(t.button);
        s.data().coins = 100000;
        const int price = PriceOf(s.data(), t);
        const int level = s.data().*t.level;
        EXPECT_TRUE(s.Click(std::string(kUpgrade) + t.button));
        EXPECT_EQ(s.data().*t.level, level + 1);
        EXPECT_EQ(s.data().coins, 100000 - price);
        EXPECT_EQ(s.TextAt(std::string(kUpgrade) + t.button + "/NeedCoinText"),
                  Util::ConvertLongToShowString(PriceOf(s.data(), t)));
        const int after = s.data().*t.level;
        s.Relaunch(/*kill=*/true);
        EXPECT_EQ(s.data().*t.level, after);
        EXPECT_EQ(s.data().coins, 100000 - price);
    }
}

TEST(UpgradePanel, TheLastLevelShowsMaxAndTakesNoTap) {
    StoreScene s;
    s.data().CurrentVelocityLevel = 40;
    s.data().coins = 100000;
    s.hub().RefreshUpgradeState(0);
    EXPECT_EQ(s.TextAt(std::string(kUpgrade) + "UpgradeVelocityBtn/NeedCoinText"), "MAX");
    EXPECT_EQ(s.TextAt(std::string(kUpgrade) + "UpgradeVelocityBtn/LevelText"), "MAX");
    s.Click(std::string(kUpgrade) + "UpgradeVelocityBtn");
    EXPECT_EQ(s.data().CurrentVelocityLevel, 40);
    EXPECT_EQ(s.data().coins, 100000);
}

TEST(UpgradePanel, AnUnaffordableTapTopsUpExactlyTheMissingCoinsThenUpgradesOnce) {
    StoreScene s;
    const TrackCase& t = kTracks[1];
    const int price = PriceOf(s.data(), t);
    s.data().coins = price - 30;
    s.data().Diamond = 5;
    EXPECT_TRUE(s.Click(std::string(kUpgrade) + t.button));
    s.tw.Advance(0.4f);
    ASSERT_NE(CoinSiteUI::instance.get().get(), nullptr);
    EXPECT_EQ(CoinSiteUI::instance.get()->needCoin, 30);
    EXPECT_EQ(s.TextAt("CoinSiteUI(Clone)/Panel/ExchangeCoinBtn/PriceText"), "1");
    EXPECT_TRUE(s.Click("CoinSiteUI(Clone)/Panel/ExchangeCoinBtn"));
    EXPECT_EQ(s.data().CurrentCoinBonusLevel, 2);
    EXPECT_EQ(s.data().coins, 0);
    EXPECT_EQ(s.data().Diamond, 4);
    s.tw.Advance(0.5f);
    EXPECT_EQ(s.Find("CoinSiteUI(Clone)"), nullptr);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(UpgradePanel, TheBikeLevelRisesWhenTheSpeedUpgradesOfItsLevelAreDone) {
    StoreScene s;
    s.data().coins = 1000000;
    const int threshold = s.hub().needStageNum();
    for (int i = 1; i < threshold + 1 && s.data().CurrentBikeLevel == 1; ++i)
        s.Click(std::string(kUpgrade) + "UpgradeSpeedBtn");
    EXPECT_EQ(s.data().CurrentBikeLevel, 2);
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
    for (int i = 0; i < 5; ++i) {
        hub.ResetUpgradeADType();
        ASSERT_TRUE(hub.IsCanShowUpgradeAD());
        hub.RandomShowUpgradeAD();
        EXPECT_EQ(hub.curADType, EnumUpgradeType::velocityChangeLerp);
    }
    hub.ResetUpgradeADType();
    data.coins = 100000000;
    EXPECT_FALSE(hub.IsCanShowUpgradeAD()) << "all affordable";
    data.coins = 0;
    data.AdUpgradeCount = 2;
    EXPECT_FALSE(hub.IsCanShowUpgradeAD()) << "the ad upgrades wait out their cooldown";
}

}  // namespace
}  // namespace zandrove
