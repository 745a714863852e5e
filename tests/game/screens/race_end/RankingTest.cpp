// The ranking after a normal race on the real main scene with its field of AI riders: one row per
// rider in rank order with rank colours, kill icons and top speeds, the best speed kept, the lucky
// box or the key chest before the ranking, the list scrolled to the player, and the podium.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "game/race/AI.h"
#include "game/rewards/KeyOpenChest.h"
#include "game/rewards/LuckyBox.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/screens/race_end/ResultsFixture.h"

namespace zandrove::testing {
namespace {

// Turns channels of 0 to 255 into the engine's 0 to 1 range, fully opaque.
engine::Color Rgb(int r, int g, int b) { return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

// The tolerance is far below one colour step (1 / 255 is about 0.0039), so a channel that is off
// by one still fails. Alpha is not part of the comparison.
void ExpectColour(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

// A speed whose product with 200 is exactly `shown` in float.
float SpeedGiving(float product) {
    float v = product / 200.0f;
    // The division may round so that multiplying back misses the product by a hair. Each pass then
    // moves v to the neighbouring float, upwards when the product is too small and downwards when
    // it is too large; 2 and 0 only give the direction. The rounding test needs this, because a
    // value just beside 180.5 would no longer be a tie.
    for (int i = 0; i < 8 && v * 200.0f != product; ++i) v = std::nextafter(v, v * 200.0f < product ? 2.0f : 0.0f);
    return v;
}

TEST(Ranking, AFinishRaisesCompleteGameOnceAndListsEveryRiderOfTheFieldInRankOrder) {
    Results r;
    // The AI list does not hold the player, hence the one added.
    const int riders = static_cast<int>(r.session()->AIList.size()) + 1;
    ASSERT_EQ(riders, 16);
    r.data().PlayerName = "Me";
    r.Finish(1);
    EXPECT_EQ(r.completeGames, 1);
    EXPECT_EQ(r.rankAtComplete, 1);
    EXPECT_EQ(r.levelAtComplete, 5);
    EXPECT_TRUE(r.record().isCompleted);
    ASSERT_EQ(r.hub()->ScrollViewContent->childCount(), riders);
    EXPECT_EQ(r.RowText(0, "NameText"), "Me");
    ExpectColour(r.Row(0)->Find("NameText")->gameObject()->GetComponent<engine::Text>()->color(), Rgb(0, 255, 0));
    // The player won and takes row 0, so each AI rider sits one row below its index in the list:
    // AIList[0] is in row 1.
    for (int i = 1; i < riders; ++i) EXPECT_EQ(r.RowText(i, "NameText"), r.session()->AIList[i - 1]->aiName) << i;
    struct Colours {
        int row;
        engine::Color number, shadow;
    };
    // The first three places have colours of their own, and row 15 samples the grey of a place
    // below them.
    for (const Colours& c : {Colours{0, Rgb(255, 220, 0), Rgb(255, 135, 0)}, Colours{1, Rgb(173, 178, 238), Rgb(105, 108, 143)},
                             Colours{2, Rgb(234, 156, 131), Rgb(149, 103, 88)}, Colours{15, Rgb(191, 191, 191), Rgb(124, 121, 121)}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(r.RowText(c.row, "RankText"), std::to_string(c.row + 1));
        engine::GameObject* rank = r.Row(c.row)->Find("RankText")->gameObject();
        ExpectColour(rank->GetComponent<engine::Text>()->color(), c.number);
        ExpectColour(rank->GetComponent<engine::Shadow>()->effectColor(), c.shadow);
    }
    EXPECT_TRUE(r.Errors().empty());
    EXPECT_EQ(r.MissingAssets(), 0);
}

TEST(Ranking, TopSpeedsRoundHalvesToEvenAndTheBestSpeedOnlyGrowsWithOneNewRecordLabel) {
    Results r;
    platform::PlayerPrefs::SetInt("MaxSpeed", 150);
    // 180.5 and 181.5, used further down, are both ties. Rounding to even gives 180 and 182, while
    // rounding halves up would give 181 for the first.
    r.data().playerSingleGameMaxSpeed = SpeedGiving(180.5f);
    // Finishing last puts the player in row 15 and leaves rows 0 to 14 to the AI riders.
    r.Finish(16);
    EXPECT_EQ(r.RowText(15, "BikeLevleText"), "Top speed 180km/h");
    EXPECT_TRUE(r.Row(15)->Find("newRecordLabel")->gameObject()->activeSelf());
    EXPECT_EQ(platform::PlayerPrefs::GetInt("MaxSpeed"), 180);
    // An AI row's speed is drawn from [mine - 10, mine + 10).
    for (int i = 0; i < 15; ++i) {
        const std::string text = r.RowText(i, "BikeLevleText");
        // Parsing starts at the first digit and stops at the unit, so "Top speed 180km/h" gives
        // 180.
        const int speed = std::stoi(text.substr(text.find_first_of("0123456789")));
        EXPECT_GE(speed, 170);
        EXPECT_LT(speed, 190);
    }
    // The same speed again is no record; a lower one leaves the best alone.
    r.hub()->BuildRanking();
    // The best is already 180, and only a higher speed earns the label. The rebuilt row must also
    // have lost the label it showed after the first build.
    EXPECT_FALSE(r.Row(15)->Find("newRecordLabel")->gameObject()->activeSelf());
    r.data().playerSingleGameMaxSpeed = SpeedGiving(181.5f);
    r.hub()->BuildRanking();
    EXPECT_NE(r.RowText(15, "BikeLevleText").find("182km/h"), std::string::npos);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("MaxSpeed"), 182);
    r.data().playerSingleGameMaxSpeed = SpeedGiving(100.0f);
    r.hub()->BuildRanking();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("MaxSpeed"), 182);
}

TEST(Ranking, EveryRiderTiedOnTheTopKillCountGetsTheLargeIcon) {
    Results r;
    for (const auto& ai : r.session()->AIList) ai->killNumber = 1;
    // The player and this rider tie at 3 kills while all others have 1. With the player in row 0,
    // AIList[4] lands in row 5, so rows 0 and 5 get the large icon.
    r.session()->AIList[4]->killNumber = 3;
    r.hub()->killCount = 3;
    r.Finish(1);
    for (int row = 0; row < 16; ++row) {
        engine::GameObject* tou = r.Row(row)->Find("kill/tou")->gameObject();
        const bool top = row == 0 || row == 5;
        SCOPED_TRACE(row);
        EXPECT_EQ(tou->GetComponent<engine::Image>()->sprite(), r.hub()->SkilSprite[top ? 0 : 1]);
        EXPECT_EQ(tou->GetComponent<engine::RectTransform>()->sizeDelta().x, top ? 45.0f : 33.0f);
    }
}

// The expected offset is 72 for each place below sixth: rank 6 gives 0, rank 7 gives (7 - 6) * 72
// = 72 and rank 16 gives 10 * 72 = 720. The first six places need no scrolling.
struct ScrollCase {
    int rank;
    float y;
};

class RankingScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(RankingScroll, TheListScrollsToThePlayersRowThenTheRewardsPageFollowsFiveSecondsLater) {
    Results r;
    r.Finish(GetParam().rank);
    ASSERT_TRUE(r.RunUntilShown("ResultUI", 20.0f));
    EXPECT_EQ(r.RowText(GetParam().rank - 1, "NameText"), r.data().PlayerName);
    // The failed title and the photo button exclude each other, and the border lies between third
    // and fourth place.
    EXPECT_EQ(r.Shown("ResultUI/Rewards_TitleFailed"), GetParam().rank >= 4);
    EXPECT_EQ(r.Shown("ResultUI/photoBtn"), GetParam().rank < 4);
    // After 2.1 s the scrolling is done and the end prompt is up, but the rewards page is not. The
    // further 3 s make 5.1 s, just past the moment when the pages change.
    r.tw.Advance(2.1f);
    EXPECT_NEAR(r.hub()->ScrollViewContent->localPosition().y, GetParam().y, 0.01f);
    EXPECT_TRUE(r.Shown("ResultUI/ReturnSuccess"));
    EXPECT_FALSE(r.Shown("ResultRewardsUI"));
    r.tw.Advance(3.0f);
    EXPECT_TRUE(r.Shown("ResultRewardsUI"));
    EXPECT_FALSE(r.Shown("ResultUI"));
    EXPECT_TRUE(r.InputFree());
    EXPECT_TRUE(r.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Ranking, RankingScroll,
                         ::testing::Values(ScrollCase{1, 0.0f}, ScrollCase{6, 0.0f}, ScrollCase{7, 72.0f},
                                           ScrollCase{16, 720.0f}),
                         [](const auto& info) { return "rank_" + std::to_string(info.param.rank); });

TEST(Ranking, TheBackKeyOrATapOnTheEndPromptOpensTheRewardsPageAtOnce) {
    for (bool tap : {false, true}) {
        Results r;
        r.Finish(8);
        ASSERT_TRUE(r.RunUntilShown("ResultUI", 5.0f));
        if (tap) {
            // A tap has to wait for the prompt to appear, whereas the Back key works as soon as
            // the ranking is shown.
            ASSERT_TRUE(r.RunUntilShown("ResultUI/ReturnSuccess", 3.0f));
            EXPECT_TRUE(r.tw.Click(std::string(Results::kRanking) + "/ReturnSuccess").delivered);
        } else {
            r.Back();
        }
        EXPECT_TRUE(r.Shown("ResultRewardsUI")) << tap;
        // The timed opening must be cancelled, or it would open the rewards page again after the
        // player had already moved on.
        EXPECT_FALSE(r.hub()->IsInvoking("OpenResultRewardsUI"));
    }
}

// The keys and the box flag go in; the page expected next and the keys left at that point come
// out. Three keys are the least that opens the chest.
struct BoxCase {
    const char* name;
    int keys;
    bool luckyBox;
    const char* page;  // the page after the photo step
    int keysAfter;
};

class AfterThePhoto : public ::testing::TestWithParam<BoxCase> {};

TEST_P(AfterThePhoto, TheLuckyBoxOrTheKeyChestComesBeforeTheRanking) {
    const BoxCase& c = GetParam();
    Results r;
    r.data().keys = c.keys;
    r.player()->luckyBox = c.luckyBox;
    r.Finish(5);
    ASSERT_TRUE(r.RunUntilShown(c.page, 5.0f));
    // Reaching the chest cuts five keys down to 3, and showing it does not spend them. Two keys
    // stay as they are.
    EXPECT_EQ(r.data().keys, c.keysAfter);
    EXPECT_EQ(r.Shown("ResultUI"), std::string(c.page) == "ResultUI");
    EXPECT_EQ(r.Shown("KeyOpenChest"), std::string(c.page) == "KeyOpenChest");
    EXPECT_EQ(r.record().isGetLuckyBox, c.luckyBox);
    EXPECT_EQ(r.record().openKeyPage, std::string(c.page) == "KeyOpenChest" ? 1 : 0);
    if (std::string(c.page) == "KeyOpenChest") {
        r.Back();  // leaves the chest for the ranking
        EXPECT_TRUE(r.Shown("ResultUI"));
    }
    if (c.luckyBox) {
        // The box is closed directly, without opening its gift. The ranking follows at once, even
        // in the case with three keys, which would have opened the chest had there been no box.
        LuckyBox::Instance.get()->ClosePage();
        EXPECT_TRUE(r.Shown("ResultUI"));
    }
}

INSTANTIATE_TEST_SUITE_P(Ranking, AfterThePhoto,
                         ::testing::Values(BoxCase{"two_keys", 2, false, "ResultUI", 2},
                                           BoxCase{"three_keys", 3, false, "KeyOpenChest", 3},
                                           BoxCase{"five_keys_become_three", 5, false, "KeyOpenChest", 3},
                                           BoxCase{"lucky_box_and_three_keys", 3, true, "LuckyBox(Clone)", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the start of the name is compared, because an instantiated model carries a suffix such as
// "(Clone)".
bool HasChildNamed(engine::Transform* root, const std::string& prefix) {
    for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name().rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(Ranking, ThePodiumShowsTheRacedBikeAndRiderEvenWhenTheEquipmentChangedSinceTheStart) {
    Results r;
    r.BuildTrack(5);
    r.StartRace();
    r.session()->gameState = GameState::end;
    ASSERT_TRUE(r.session()->MedalsPodium);
    // What the start button noted of the equipment.
    const int raced = r.data().CurrentUseRiderId;
    r.hub()->beforBikeID = r.data().CurrentUseBikeId;
    r.hub()->beforHumanID = raced;
    // Picks a rider that is sure to differ from the raced one: 12, or 13 when 12 was raced.
    // Otherwise the podium could show the right rider by accident.
    r.data().CurrentUseRiderId = raced == 12 ? 13 : 12;
    r.data().PlayerName = "Me";
    r.Finish(2);
    r.hub()->ShowResultUIAnima();
    // The list is indexed by place less one, so the player, who finished second, is at index 1 and
    // stands on Pos_2st.
    ASSERT_EQ(r.hub()->tranList.size(), 3u);
    engine::Transform* podium = r.session()->MedalsPodium->transform();
    engine::Transform* mine = podium->Find("Pos_2st");
    const std::string racedModel = r.data().GetItemById(raced)->itemModel;
    // The podium must follow beforHumanID, noted at the start, and not the rider chosen since.
    EXPECT_TRUE(HasChildNamed(r.hub()->tranList[1]->transform(), racedModel));
    engine::GameObject* label = mine->Find("WinnerPlayerName_UI")->gameObject();
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(podium->Find("Pos_1st/WinnerPlayerName_UI")->gameObject()->activeSelf());
    // The winner is an AI rider with its own rider model and the crown.
    const std::string aiModel = r.data().GetItemById(r.session()->AIList[0]->riderId)->itemModel;
    EXPECT_TRUE(HasChildNamed(r.hub()->tranList[0]->transform(), aiModel));
    EXPECT_TRUE(r.Errors().empty());
}

// A podium place holds the bike first and the rider second; the victory action is a trigger of
// the rider's body (the rider's first child), which the bike's own animator does not know.
TEST(Ranking, EveryPodiumPlacePlaysItsVictoryActionOnTheRidersBodyWithoutAWarning) {
    Results r;
    r.BuildTrack(5);
    r.StartRace();
    r.session()->gameState = GameState::end;
    r.hub()->beforBikeID = r.data().CurrentUseBikeId;
    r.hub()->beforHumanID = r.data().CurrentUseRiderId;
    // A fixed action for the player, so that the state on the second place can be checked by its
    // exact name.
    r.data().CurrentUseActionId = 404;
    r.Finish(2);
    r.hub()->ShowResultUIAnima();
    ASSERT_EQ(r.hub()->tranList.size(), 3u);
    EXPECT_EQ(r.tw.log().Count("does not exist (SetTrigger"), 0);
    // A trigger takes effect when the animator next updates, so one frame has to pass before the
    // states are read.
    r.tw.Step();
    for (size_t place = 0; place < r.hub()->tranList.size(); ++place) {
        engine::Transform* copy = r.hub()->tranList[place]->transform();
        ASSERT_GE(copy->childCount(), 2) << "place " << place + 1;
        // Child 1 is the rider, which the check above guarantees to exist. A rider without
        // children gives a null body and fails the animator assertion with its place, where
        // GetChild(0) would have had nothing to return.
        engine::Transform* body = copy->GetChild(1)->childCount() > 0 ? copy->GetChild(1)->GetChild(0) : nullptr;
        auto* animator = body ? body->gameObject()->GetComponent<engine::Animator>() : nullptr;
        ASSERT_TRUE(animator) << "place " << place + 1;
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        if (place == 1) {
            EXPECT_TRUE(state.IsName("Action_404"));
        } else {
            bool action = false;
            // The AI riders' actions are not fixed by the test, so the state may be that of any
            // item of type "action" in the table.
            for (const ItemEntity& row : r.data().ItemDataBase.Entities)
                action = action || (row.itemType == "action" && state.IsName(row.itemModel));
            EXPECT_TRUE(action) << "place " << place + 1;
        }
    }
    EXPECT_TRUE(r.Errors().empty());
}

}  // namespace
}  // namespace zandrove::testing
