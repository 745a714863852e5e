/*
 * Puts the rating page on a canvas in a test world and drives both of its exits, rating and
 * "later". Tests press buttons by scene path or call OnRate directly, then step the world before
 * looking for the page. Outcomes are read from the player's IsRated flag, the intents started on
 * the simulated Java side and the tracking events its plugin received.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/assets/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/RateUI.h"
#include "game/services/UnityStoreKitMgr.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/SimulatedJava.h"

namespace zandrove {
namespace {

// Compared as a whole list, so a missing, extra or reordered event fails. Both exits must produce
// this same sequence.
const std::vector<std::string> kResultEvents = {"event_8", "event_9", "event_10", "event_11", "event_12"};

class RateUITest : public testing::ServicesTest {
  protected:
    // Data() is called for its effect: it binds a GameData instance with default values before the
    // page exists. A fatal failure here keeps the test body from running, so tests may use page
    // unchecked.
    void SetUp() override {
        Data();
        engine::GameObject* canvas = tw->CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<UIManager>();
        // Instantiation adds "(Clone)" to the name, which the paths in Click and PageGone depend
        // on.
        page = engine::Instantiate(RateUI::MakeTemplate(), canvas->transform());
        ASSERT_NE(page, nullptr);
    }

    platform::java::SimulatedJava& java() { return platform::java::SimulatedJava::Of(tw.world()); }
    engine::ClickResult Click(const std::string& button) {
        return tw->Get<engine::EventSystem>().Click("Canvas/RateUI(Clone)/Panel/" + button);
    }
    bool PageGone() { return tw->Find("Canvas/RateUI(Clone)") == nullptr; }

    engine::GameObject* page = nullptr;
};

TEST_F(RateUITest, RatingMarksThePlayerOpensTheStorePageAndGoesOnToTheResults) {
    EXPECT_TRUE(Click("RateBtn").delivered);
    tw.Step();

    EXPECT_EQ(Data().IsRated, 1);
    ASSERT_EQ(java().system().startedIntents().size(), 1u);
    const platform::java::StartedIntent& intent = java().system().startedIntents()[0];
    EXPECT_EQ(intent.action, "android.intent.action.VIEW");
    EXPECT_EQ(intent.data, "market://details?id=com.morvane.zandrove");
    EXPECT_EQ(intent.package, "com.android.vending");
    EXPECT_EQ(java().plugin().trackingEvents(), kResultEvents);
    EXPECT_TRUE(PageGone());
}

TEST_F(RateUITest, ThePlayerIsRatedBeforeTheStoreOpens) {
    // Neither 0 nor 1, so a startActivity call that never came is told apart from one that came
    // before the rating was stored.
    int ratedWhenStoreOpened = -1;
    java().ScriptHandler(platform::java::kPlayerClass, "startActivity", platform::java::JavaType::Void,
                         [&](platform::java::JavaInstance*, const platform::java::JavaArgs&) {
                             ratedWhenStoreOpened = Data().IsRated;
                             return platform::java::JavaOk();
                         });
    page->GetComponent<RateUI>()->OnRate();
    EXPECT_EQ(ratedWhenStoreOpened, 1);
}

TEST_F(RateUITest, InTheEditorRatingMarksThePlayerWithoutAStorePage) {
    // Changed after SetUp has built the page, so the platform has to be read when the button is
    // pressed.
    platform::SimulatedDevice::Of(tw.world()).mutableProfile().platform = "Editor";
    EXPECT_TRUE(Click("RateBtn").delivered);
    tw.Step();
    EXPECT_EQ(Data().IsRated, 1);
    EXPECT_TRUE(java().system().startedIntents().empty());
    EXPECT_EQ(java().plugin().trackingEvents(), kResultEvents);
    EXPECT_TRUE(PageGone());
}

TEST_F(RateUITest, LaterGoesOnToTheResultsWithoutRating) {
    EXPECT_TRUE(Click("CloseBtn").delivered);
    tw.Step();
    EXPECT_EQ(Data().IsRated, 0);
    EXPECT_TRUE(java().system().startedIntents().empty());
    EXPECT_EQ(java().plugin().trackingEvents(), kResultEvents);
    EXPECT_TRUE(PageGone());
}

TEST_F(RateUITest, ATouchOutsideTheButtonsDoesNothing) {
    // The title lies inside the panel but is no button, so the page must stay and no result event
    // may go out.
    engine::ClickResult click = tw->Get<engine::EventSystem>().Click("Canvas/RateUI(Clone)/Panel/TitleText");
    EXPECT_FALSE(click.clicked);
    tw.Step();
    EXPECT_FALSE(PageGone());
    EXPECT_TRUE(java().plugin().trackingEvents().empty());
}

TEST_F(RateUITest, WithoutTheStoreAppTheRatingIsStillKeptAndTheResultsFollow) {
    // The failing startActivity must not cut OnRate short: the flag, the result events and the
    // page's removal are still expected.
    java().ScriptError(platform::java::kPlayerClass, "startActivity",
                       "android.content.ActivityNotFoundException: No Activity found to handle Intent");
    page->GetComponent<RateUI>()->OnRate();
    tw.Step();
    EXPECT_EQ(Data().IsRated, 1);
    EXPECT_EQ(java().plugin().trackingEvents(), kResultEvents);
    EXPECT_TRUE(PageGone());
}

TEST_F(RateUITest, TheStoreKitShellMakesOneKeptObject) {
    UnityStoreKitMgr* first = UnityStoreKitMgr::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UnityStoreKitMgr::Instance(), first);
    EXPECT_EQ(first->gameObject()->name(), "UnityStoreKitMgr");
    // No effect is asserted; the call just has to return.
    first->GoToCommnet();
}

}  // namespace
}  // namespace zandrove
