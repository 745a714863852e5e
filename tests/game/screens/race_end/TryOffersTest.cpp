// The try offers on the real main scene: the after-race page the return to the menu opens (the free
// first trial, the ad offer, the N2O fallback, the Back key, the showcase), the try-bike page, the
// start page and the tutorial showcase, and a trial's life from its grant to the return after the
// race it was worn in.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/Utility.h"
#include "game/garage_shop/offers/StartTryRewardUI.h"
#include "game/garage_shop/offers/TryBikeUI.h"
#include "game/garage_shop/offers/TryRewardUI.h"
#include "game/garage_shop/offers/TrySkinUI.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove::try_offers {
namespace {

constexpr int kFirstTrial = 111;  // the packaged first-trial bike
// The rider skin the tutorial page offers; the after-race test also uses it as a trial for a slot
// other than the bike's.
constexpr int kRider = 32;

// The race scene with the offer pages opened by hand. The constructor waits up to 5 s for the
// touch masks to go, since a click on a page needs the screen free, and then cuts the owned skins
// down to the five being worn, so that what a page may draw does not depend on the packaged save.
struct Offers : testing::Race {
    Offers() {
        RunUntil([] { return UITouchMask::maskCount.get() == 0; }, 5.0f);
        data().HaveSkinList = {data().CurrentUseBikeId, data().CurrentUseRiderId, data().CurrentUseMarkId,
                               data().CurrentUseTurboId, data().CurrentUseActionId};
    }
    // Puts a copy of the page's template under the hub and runs two frames, so the page's
    // first-frame work (its draw, its showcase, a first trial put on) is done when the pointer
    // comes back. A test that must set a field before that work has to instantiate the page
    // itself.
    template <class Page>
    Page* Open() {
        engine::GameObject* made = engine::Instantiate(Page::Template(), hub()->transform());
        Frames(2);
        return made ? made->GetComponent<Page>() : nullptr;
    }
    // An instantiated object carries "(Clone)" after its template's name, so click paths need the
    // suffix.
    std::string PagePath(const char* page) { return std::string("Canvas/UIManager/") + page + "(Clone)/"; }
    // Reads the child's own active flag, not that of its parents. A child that is not found counts
    // as not shown, so the name must match the page's tree exactly.
    bool Shown(engine::Behaviour* page, const char* child) {
        engine::Transform* t = page->transform()->Find(child);
        return t && t->gameObject()->activeSelf();
    }
    // Answers the ad that a click has asked for, with "true" for an earned reward and "false" for
    // a failed one, then lets half a second pass so the page can act on it and go.
    void Ad(const char* earned) {
        SDKTool::Instance.get()->CallbackAd(earned);
        tw.Advance(0.5f);
    }
    // Nothing but the tests' own pieces is owned.
    void OwnNoTrialSkins() {
        // Erasing by value drops every copy of the id, so a skin listed twice is not left half
        // owned.
        for (const TrySkinEntity& row : data().TrySkin.Entities)
            std::erase(data().HaveSkinList, row.itemID);
    }
};

// ---------------------------------------------------------------- the after-race page

TEST(TryRewardPage, TheFirstOneWearsTheFirstTrialAtOnceOffersOnlyFreeAndClosesOnItsTap) {
    Offers o;
    // 0 selects the free first trial. The tests of the ad offer set 2 instead.
    o.data().IsFirstResult = 0;
    // Read before the page opens, because opening it already swaps the bike.
    const int ownBike = o.data().CurrentUseBikeId;
    TryRewardUI* page = o.Open<TryRewardUI>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(o.Shown(page, "FreeTryBtn"));
    EXPECT_FALSE(o.Shown(page, "ADTryBtn"));
    EXPECT_FALSE(o.Shown(page, "NOTHANKSBtn"));
    // Worn before any tap, and the first result stored at once.
    EXPECT_EQ(o.data().CurrentUseBikeId, kFirstTrial);
    EXPECT_EQ(o.data().TryBeforeBikeSkinId, ownBike);
    EXPECT_EQ(o.data().IsCanCurrentTrySkinId, 1);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("IsFirstResult"), 1);
    EXPECT_FALSE(o.hub()->isClearTry);
    EXPECT_EQ(o.record().recommend_type, "摩托");
    // The showcase stands far from the track and its camera draws into the page's picture.
    ASSERT_TRUE(page->ShowModelTran);
    EXPECT_EQ(page->ShowModelTran->position(), TryOffer::kShowcasePosition);
    auto* picture = page->transform()->Find("RawImage")->gameObject()->GetComponent<engine::RawImage>();
    ASSERT_TRUE(picture && picture->renderTexture());
    EXPECT_EQ(picture->renderTexture(), page->PlayerCamera->targetTexture());
    // The mask holds one layer's bit, so the showcase camera draws the model's layer and nothing
    // of the track.
    EXPECT_EQ(page->PlayerCamera->cullingMask(), 1 << engine::LayerMask::NameToLayer("rawImage"));
    // Cleared first, so that the true read below can only come from the tap.
    o.hub()->isTryClickContiune = false;
    ASSERT_TRUE(o.tw.Click(o.PagePath("TryRewardUIPrefab") + "FreeTryBtn"));
    o.Frames(2);
    EXPECT_TRUE(o.hub()->isTryClickContiune);
    EXPECT_FALSE(o.hub()->transform()->Find("TryRewardUIPrefab(Clone)"));
    EXPECT_EQ(o.data().CurrentUseBikeId, kFirstTrial);
    EXPECT_EQ(o.missing(), 0);
}

TEST(TryRewardPage, LaterTheDrawnSkinIsGrantedOnlyWhenTheTryVideoIsEarned) {
    Offers o;
    o.data().IsFirstResult = 2;
    o.OwnNoTrialSkins();
    const int ownBike = o.data().CurrentUseBikeId, ownRider = o.data().CurrentUseRiderId;
    TryRewardUI* page = o.Open<TryRewardUI>();
    ASSERT_TRUE(page);
    ASSERT_GT(page->currentTrySkinId, 0);
    EXPECT_TRUE(o.Shown(page, "ADTryBtn"));
    EXPECT_FALSE(o.Shown(page, "FreeTryBtn"));
    EXPECT_EQ(o.data().IsCanCurrentTrySkinId, 0);  // nothing before the video
    // The decline is held back for 2 s.
    auto* no = page->transform()->Find("NOTHANKSBtn")->gameObject()->GetComponent<engine::Button>();
    // The decline starts disabled and the 2.1 s step lands just past the delay. The ad button is
    // under no such hold.
    EXPECT_FALSE(no->interactable());
    o.tw.Advance(2.1f);
    EXPECT_TRUE(no->interactable());
    ASSERT_TRUE(o.tw.Click(o.PagePath("TryRewardUIPrefab") + "ADTryBtn"));
    o.Ad("false");
    EXPECT_TRUE(o.hub()->transform()->Find("TryRewardUIPrefab(Clone)"));  // a failed video keeps it open
    EXPECT_EQ(o.data().IsCanCurrentTrySkinId, 0);
    // Copied while the page is alive: an earned video destroys it, and its fields must not be read
    // after that.
    const int offered = page->currentTrySkinId;
    const std::string type = o.data().GetItemById(offered)->itemType;
    // The second click shows that a failed video leaves the button usable and the offer unchanged.
    ASSERT_TRUE(o.tw.Click(o.PagePath("TryRewardUIPrefab") + "ADTryBtn"));
    o.Ad("true");
    EXPECT_FALSE(o.hub()->transform()->Find("TryRewardUIPrefab(Clone)"));
    EXPECT_EQ(o.data().CurrentTrySkinId, offered);
    EXPECT_EQ(o.data().IsCanCurrentTrySkinId, 1);
    // Only the trial's own slot changed.
    EXPECT_EQ(o.data().CurrentUseBikeId, type == "bike" ? offered : ownBike);
    EXPECT_EQ(o.data().CurrentUseRiderId, type == "rider" ? offered : ownRider);
}

TEST(TryRewardPage, WithNoSkinOnSaleItKeepsTheN2OPanelAndGrantsATrialN2O) {
    // Both ways to the N2O reward run in a scene of their own, as Offers is built anew in each
    // round. The trace names the round that failed.
    for (const char* way : {"free", "video"}) {
        SCOPED_TRACE(way);
        Offers o;
        const bool free = std::string(way) == "free";
        o.data().IsFirstResult = free ? 0 : 2;
        // Every trial skin owned: nothing for the draw.
        for (const TrySkinEntity& row : o.data().TrySkin.Entities) o.data().HaveSkinList.push_back(row.itemID);
        TryRewardUI* page = o.Open<TryRewardUI>();
        ASSERT_TRUE(page);
        // 0 stands for no skin drawn, and the page then falls back to its N2O panel.
        EXPECT_EQ(page->currentTrySkinId, 0);
        EXPECT_TRUE(o.Shown(page, "MiddlePanel"));
        if (free) {
            ASSERT_TRUE(o.tw.Click(o.PagePath("TryRewardUIPrefab") + "FreeTryBtn"));
        } else {
            ASSERT_TRUE(o.tw.Click(o.PagePath("TryRewardUIPrefab") + "ADTryBtn"));
            o.Ad("true");
        }
        o.Frames(2);
        EXPECT_EQ(o.data().IsTryRewardUseN2O, 1);
        // The N2O trial has its own flag, so the skin flag must stay 0 or the next race would take
        // a skin trial as granted.
        EXPECT_EQ(o.data().IsCanCurrentTrySkinId, 0);
        EXPECT_TRUE(o.hub()->isTryClickContiune);
    }
}

TEST(TryRewardPage, TheBackKeyClosesItOnceAndAVideoEarnedAfterwardsGrantsNothing) {
    Offers o;
    o.data().IsFirstResult = 2;
    o.OwnNoTrialSkins();
    TryRewardUI* page = o.Open<TryRewardUI>();
    ASSERT_TRUE(page);
    o.tw.Advance(2.1f);
    // Asks for the video and leaves it unanswered, so the answer further down reaches a page that
    // has already closed.
    ASSERT_TRUE(o.tw.Click(o.PagePath("TryRewardUIPrefab") + "ADTryBtn"));
    // Two presses in one frame: the second arrives before a frame has run to clear the page away,
    // and must not close it a second time.
    EventManager::Instance.get()->KeyEscapeClicked.Invoke();
    EventManager::Instance.get()->KeyEscapeClicked.Invoke();
    o.Frames(2);
    EXPECT_FALSE(o.hub()->transform()->Find("TryRewardUIPrefab(Clone)"));
    o.Ad("true");
    EXPECT_EQ(o.data().IsCanCurrentTrySkinId, 0);
    EXPECT_TRUE(o.tw.log().Contains("earned after the page went; no trial granted"));
    // The showcase went with the page.
    EXPECT_FALSE(o.tw->Find("ShowModel"));
}

TEST(TryRewardPage, APresetSkinIsOnlyShownOnTheFarShowcaseUntilAButtonGrantsIt) {
    Offers o;
    o.data().IsFirstResult = 2;
    o.OwnNoTrialSkins();
    const int ownBike = o.data().CurrentUseBikeId;
    // Instantiated here and not through Open, because Open runs two frames before it returns and
    // the page would have drawn a skin by then.
    engine::GameObject* made = engine::Instantiate(TryRewardUI::Template(), o.hub()->transform());
    TryRewardUI* page = made->GetComponent<TryRewardUI>();
    page->currentTrySkinId = kFirstTrial;  // before its first frame, as a template would carry it
    o.Frames(2);
    EXPECT_EQ(page->currentTrySkinId, kFirstTrial);  // nothing drawn
    EXPECT_EQ(o.data().CurrentUseBikeId, ownBike);   // nothing granted
    EXPECT_EQ(o.data().IsCanCurrentTrySkinId, 0);
    ASSERT_TRUE(page->ShowModelTran);
    EXPECT_EQ(page->ShowModelTran->position(), TryOffer::kShowcasePosition);
    EXPECT_TRUE(page->ShowModelTran->Find("Light")->gameObject()->activeSelf());
    ASSERT_TRUE(page->ShowModel);
    EXPECT_EQ(page->ShowModel->localPosition(), engine::Vector3(0, 0.2f, 0.3f));
    // The angle is compared across 0.2 s to show that the model keeps turning. Only a change is
    // asked for, not a speed.
    const float turned = page->ShowModel->localEulerAngles().y;
    o.tw.Advance(0.2f);
    EXPECT_NE(page->ShowModel->localEulerAngles().y, turned);
    // The description names the bike tab whatever the item, and stays on the page.
    engine::Transform* desc = page->transform()->Find("MotorDescText");
    ASSERT_TRUE(desc);
    const std::string bikeTab = o.tw->Get<engine::LocalizationService>().terms().Translate("BIKETAB");
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with the bike tab's name and ": ".
    EXPECT_EQ(desc->gameObject()->GetComponent<engine::Text>()->text().rfind(bikeTab + ": ", 0), 0u);
    ASSERT_TRUE(o.tw.Click(o.PagePath("TryRewardUIPrefab") + "ADTryBtn"));
    o.Ad("true");
    EXPECT_EQ(o.data().CurrentUseBikeId, kFirstTrial);
    EXPECT_FALSE(o.hub()->transform()->Find("TryRewardUIPrefab(Clone)"));
    EXPECT_FALSE(o.tw->Find("ShowModel"));
    EXPECT_EQ(o.missing(), 0);
}

TEST(TryRewardPage, AGrantTakesAnEarlierTrialOffFirst) {
    Offers o;
    o.data().IsFirstResult = 2;
    o.OwnNoTrialSkins();
    const int ownBike = o.data().CurrentUseBikeId;
    // A trial bike still worn from before.
    o.data().TryBeforeBikeSkinId = ownBike;
    o.data().CurrentUseBikeId = kFirstTrial;
    TryRewardUI* page = o.Open<TryRewardUI>();
    ASSERT_TRUE(page);
    // Replaces whatever the page drew with a rider, so the earlier trial and the new one sit in
    // different slots. Calling TryReward directly skips the video. The bike going back to ownBike
    // then shows that the old trial was taken off and not merely overwritten.
    page->currentTrySkinId = kRider;
    page->TryReward();
    EXPECT_EQ(o.data().CurrentUseBikeId, ownBike);
    EXPECT_EQ(o.data().CurrentUseRiderId, kRider);
    page->OnNOTHANKSBtn();
}

// ---------------------------------------------------------------- the trial's life

TEST(TrialLife, TheReturnOffersTheFirstTrialTheNextRaceWearsItAndTheFollowingReturnTakesItOff) {
    Offers o;
    o.data().IsFirstResult = 0;
    // 8 lies past the opening level, so the return has an offer to make.
    o.data().CurrentLevel = 8;  // trials open after level 5
    // The garage's guide is behind the player, so the menu the return ends on is free to start.
    platform::PlayerPrefs::SetInt("IsCarportGuide", 1);
    const int ownBike = o.data().CurrentUseBikeId;
    ASSERT_TRUE(o.PressStart());
    o.Frames(60);
    // Starts a routine that runs over many frames. It opens the offer page part way and goes on
    // only once the page is answered, so the main page counts as opened after the tap and not
    // before.
    o.hub()->ReturnMainUI();
    ASSERT_TRUE(o.RunUntil([&] { return o.hub()->transform()->Find("TryRewardUIPrefab(Clone)") != nullptr; }, 5.0f));
    o.Frames(30);
    EXPECT_FALSE(o.session()->IsMainPageOpened);  // the routine waits for the page
    ASSERT_TRUE(o.tw.Click(o.PagePath("TryRewardUIPrefab") + "FreeTryBtn"));
    ASSERT_TRUE(o.RunUntil([&] { return o.session()->IsMainPageOpened; }, 30.0f));
    // The reset right after the offer keeps the trial.
    EXPECT_EQ(o.data().CurrentUseBikeId, kFirstTrial);
    // The free trial cleared this flag to survive one reset. It is true again here, which lets the
    // next return take the trial off.
    EXPECT_TRUE(o.hub()->isClearTry);
    // The next race wears it and opens the purchase window.
    o.data().BuySkinEDate = 0;
    ASSERT_TRUE(o.PressStart());
    // Starting the race uses the grant up: the flag drops to 0 while the bike stays on until the
    // return.
    EXPECT_EQ(o.data().IsCanCurrentTrySkinId, 0);
    EXPECT_GT(o.data().BuySkinEDate, Utility::GetNowTime());
    // The return after that race takes it off again.
    o.hub()->ReturnMainUI();
    ASSERT_TRUE(o.RunUntil([&] { return o.session()->IsMainPageOpened; }, 30.0f));
    EXPECT_EQ(o.data().CurrentUseBikeId, ownBike);
    EXPECT_FALSE(o.hub()->transform()->Find("TryRewardUIPrefab(Clone)"));
}

// ---------------------------------------------------------------- the pages nothing opens yet

TEST(TryBikePage, OffersTheBikeAboveAndWithoutOneATrialN2O) {
    Offers o;
    GameConfig::instance.get()->卡点高级摩托试用等级差 = 100;  // beyond the last bike level
    // The row count serves as the highest bike level, so the expected offer is the bike of the
    // last row: a gap of 100 is held to the end of the table.
    const int rows = static_cast<int>(o.data().bikeLevel.Entities.size());
    EXPECT_EQ(TryBikeUI::OfferedBike(), o.data().bikeLevel.FindByLevel(rows)->bikeID);
    TryBikeUI* page = o.Open<TryBikeUI>();
    ASSERT_TRUE(page);
    ASSERT_GT(page->currentTrySkinId, 0);
    EXPECT_EQ(page->value->text(), "100%");
    EXPECT_EQ(o.record().recommend_type, "摩托");
    o.tw.Advance(2.1f);
    ASSERT_TRUE(o.tw.Click(o.PagePath("TryBikeUIPrefab") + "ADTryBtn"));
    // The granted skin is compared through CurrentTrySkinId, as the page is gone by the next line.
    o.Ad("true");
    EXPECT_EQ(o.data().CurrentUseBikeId, o.data().CurrentTrySkinId);
    EXPECT_EQ(o.data().IsCanCurrentTrySkinId, 1);
    EXPECT_TRUE(o.hub()->isTryClickContiune);
    EXPECT_FALSE(o.hub()->transform()->Find("TryBikeUIPrefab(Clone)"));

    // The Back key does nothing here; a page gone before its video grants nothing.
    o.hub()->isTryClickContiune = false;
    TryBikeUI* again = o.Open<TryBikeUI>();
    ASSERT_TRUE(again);
    o.tw.Advance(2.1f);
    ASSERT_TRUE(o.tw.Click(o.PagePath("TryBikeUIPrefab") + "ADTryBtn"));
    // The page is declined with its video still running, so the answer given later finds no page.
    ASSERT_TRUE(o.tw.Click(o.PagePath("TryBikeUIPrefab") + "NOTHANKSBtn"));
    o.Frames(2);
    const int before = o.data().CurrentTrySkinId;
    // The first half of the test left this at 1. It is reset so that a late grant would show.
    o.data().IsCanCurrentTrySkinId = 0;
    o.Ad("true");
    EXPECT_EQ(o.data().IsCanCurrentTrySkinId, 0);
    EXPECT_EQ(o.data().CurrentTrySkinId, before);
    EXPECT_TRUE(o.tw.log().Contains("TryBikeUI: the try video was earned after the page went"));
    // Cleared before the second page opened, so this true comes from the decline: the flow goes on
    // without a trial too.
    EXPECT_TRUE(o.hub()->isTryClickContiune);
}

TEST(StartTryPage, WithEveryTrialOwnedItOffersN2OAndItsDeclineWaitsTwoSeconds) {
    Offers o;
    // This page draws from the item table's rows marked trial, not from the TrySkin table the
    // after-race page uses, so these are the rows to own.
    for (const ItemEntity& row : o.data().ItemDataBase.Entities)
        if (row.trial == 1) o.data().HaveSkinList.push_back(row.itemID);
    StartTryRewardUI* page = o.Open<StartTryRewardUI>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentTrySkinId, 0);
    EXPECT_TRUE(o.Shown(page, "Panel/MiddlePanel"));
    // The controls of this page sit one level down, under "Panel", and both lookups and click
    // paths must name it.
    auto* no = page->transform()->Find("Panel/NOTHANKSBtn")->gameObject()->GetComponent<engine::Button>();
    EXPECT_FALSE(no->interactable());
    o.tw.Advance(0.5f);
    // Half a second in, the decline is still held back while the ad button already takes the
    // click.
    ASSERT_TRUE(o.tw.Click(o.PagePath("StartTryRewardUIPrefab") + "Panel/ADTryBtn"));
    o.Ad("false");
    EXPECT_EQ(o.data().IsTryRewardUseN2O, 0);
    ASSERT_TRUE(o.tw.Click(o.PagePath("StartTryRewardUIPrefab") + "Panel/ADTryBtn"));
    o.Ad("true");
    EXPECT_EQ(o.data().IsTryRewardUseN2O, 1);
    EXPECT_FALSE(o.hub()->startTry);
    EXPECT_TRUE(o.hub()->isTryClickContiune);
    EXPECT_FALSE(o.hub()->transform()->Find("StartTryRewardUIPrefab(Clone)"));
}

TEST(StartTryPage, ASkinGrantedHereLeavesTheResetFreeToTakeItOff) {
    Offers o;
    StartTryRewardUI* page = o.Open<StartTryRewardUI>();
    ASSERT_TRUE(page);
    ASSERT_GT(page->currentTrySkinId, 0);
    const int offered = page->currentTrySkinId;
    // Grants without the video. Unlike the after-race page's free trial, this one leaves
    // isClearTry true, so the next reset may take the skin off.
    page->TryReward();
    EXPECT_EQ(o.data().CurrentTrySkinId, offered);
    EXPECT_TRUE(o.hub()->isClearTry);
}

TEST(TrySkinPage, PutsTheTutorialSkinOnAtOnceAndGrantsItWhenConfirmed) {
    Offers o;
    const int ownRider = o.data().CurrentUseRiderId;
    TrySkinUI* page = o.Open<TrySkinUI>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentTrySkinId, kRider);
    // Worn before any tap, with the own rider remembered for the way back. The tap on TryBtn only
    // marks the trial as granted.
    EXPECT_EQ(o.data().CurrentUseRiderId, kRider);
    EXPECT_EQ(o.data().TryBeforeRiderSkinId, ownRider);
    ASSERT_TRUE(o.tw.Click(o.PagePath("TrySkinUIPrefab") + "TryBtn"));
    o.Frames(2);
    EXPECT_EQ(o.data().IsCanCurrentTrySkinId, 1);
    EXPECT_EQ(o.data().CurrentTrySkinId, kRider);
    EXPECT_FALSE(o.hub()->isClearTry);
    EXPECT_TRUE(o.hub()->isTryClickContiune);
}

}  // namespace
}  // namespace zandrove::try_offers
