// The consent settings page, the COPPA page and the switch look they share with the GDPR page.

#include <gtest/gtest.h>

#include "engine/render/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/settings_tools/CoppaUI.h"
#include "game/settings_tools/GDPRUI.h"
#include "game/settings_tools/GDPRUISetting.h"
#include "game/settings_tools/SwitchLook.h"
#include "platform/device/Device.h"
#include "platform/java/SimulatedJava.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "tests/game/settings_tools/PageFixture.h"

namespace zandrove {
namespace {

using platform::PlayerPrefs;
using testing::PageFixture;

// Raises the Back event on the hub directly instead of simulating a key. The hub must already
// exist, so call it after the fixture is built.
void PressBack() { EventManager::Instance.get()->KeyEscapeClicked.Invoke(); }

// The page opens with its switches on. A press plays a squash: at 0.15 seconds the knob is
// flattened below 0.8, and by 0.5 seconds it is back at full height on the opposite side, at the
// mirrored x position.
TEST(SwitchLook, OnIsGreenWithTheKnobRightAndOffIsGreyWithTheKnobLeft) {
    PageFixture f;
    GDPRUISetting* page = f.Open<GDPRUISetting>();
    f.tw.Advance(0.5f);
    engine::GameObject* toggle = page->toggle1.get();
    engine::Transform* knob = toggle->transform()->Find("circle");
    EXPECT_EQ(toggle->GetComponent<engine::Image>()->color(), SwitchLook::OnColor());
    EXPECT_FLOAT_EQ(knob->localPosition().x, SwitchLook::kKnobX);
    EXPECT_FLOAT_EQ(knob->localScale().y, 1.0f);

    ASSERT_TRUE(f.tw.Click(PageFixture::PathOf(page) + "/Panel/Toggle1"));
    f.tw.Advance(0.15f);
    EXPECT_LT(knob->localScale().y, 0.8f);  // squashed half-way
    f.tw.Advance(0.35f);
    EXPECT_EQ(toggle->GetComponent<engine::Image>()->color(), SwitchLook::OffColor());
    EXPECT_FLOAT_EQ(knob->localPosition().x, -SwitchLook::kKnobX);
    EXPECT_FLOAT_EQ(knob->localScale().y, 1.0f);
}

TEST(ConsentSettings, OpensWithBothOnAndConfirmingStoresTheConsentAndCloses) {
    PageFixture f;
    GDPRUISetting* page = f.Open<GDPRUISetting>();
    EXPECT_TRUE(page->isAccepted1);
    EXPECT_TRUE(page->isAccepted2);
    // The page destroys itself later, so its object is held through a Ref, which turns false on
    // destruction. The raw page pointer must not be used after that.
    engine::Ref<engine::GameObject> go(page->gameObject());
    ASSERT_TRUE(f.tw.Click(PageFixture::PathOf(page) + "/Panel/ConfirmBtn"));
    // The consent is stored by the click itself, before the closing animation has had time to run.
    EXPECT_EQ(PlayerPrefs::GetInt("GDPR_Accepted"), 1);
    f.tw.Advance(1.1f);
    EXPECT_FALSE(go);
}

TEST(ConsentSettings, WithAConsentOffBackShowsTheFirstConfirmationOnceAndStoresNothing) {
    PageFixture f;
    GDPRUISetting* page = f.Open<GDPRUISetting>();
    // With one of the two consents off, Back asks for confirmation instead of storing and closing.
    ASSERT_TRUE(f.tw.Click(PageFixture::PathOf(page) + "/Panel/Toggle2"));
    PressBack();
    EXPECT_TRUE(page->confirm1Panel->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey("GDPR_Accepted"));
    // Hides the confirmation again, so the next Back would show it a second time if the page did
    // not remember having asked.
    page->backMain();
    PressBack();  // a second Back in the same opening does nothing
    EXPECT_FALSE(page->confirm1Panel->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey("GDPR_Accepted"));
}

TEST(ConsentSettings, AskingForTheGdprPageAgainWithdrawsTheConsentAndOpensIt) {
    PageFixture f;
    // Stored beforehand, so its absence at the end proves that it was deleted and not merely never
    // written.
    PlayerPrefs::SetInt("GDPR_Accepted", 1);
    GDPRUISetting* page = f.Open<GDPRUISetting>();
    const std::string root = PageFixture::PathOf(page);
    // This button leads to the second confirmation panel; the first belongs to the Back route. The
    // consent is withdrawn when the panel's own button is pressed.
    ASSERT_TRUE(f.tw.Click(root + "/Panel/DelDataBtn"));
    EXPECT_TRUE(page->confirm2Panel->activeSelf());
    EXPECT_FALSE(page->confirm1Panel->activeSelf());
    ASSERT_TRUE(f.tw.Click(root + "/Confirm2Panel/AgainBtn"));
    EXPECT_FALSE(PlayerPrefs::HasKey("GDPR_Accepted"));
    GDPRUI* gdpr = f.tw->FindObjectOfType<GDPRUI>();
    ASSERT_NE(gdpr, nullptr);
    // The new page must hang directly under the canvas, not under the settings page that opened
    // it.
    EXPECT_EQ(gdpr->transform()->parent(), f.canvas->transform());
}

TEST(ConsentSettings, TheDeletionPanelShowsTheAdvertisingIdAndCopiesWhatTheSupportNeeds) {
    PageFixture f;
    // Set before the page opens, because the deletion panel fills its input field from this
    // preference.
    PlayerPrefs::SetString("GDPR_EMAIL", "me@example.com");
    GDPRUISetting* page = f.Open<GDPRUISetting>();
    page->showDelData();
    EXPECT_TRUE(page->delDataPanel->activeSelf());
    EXPECT_EQ(page->inputf->text(), "me@example.com");
    f.tw.Advance(0.5f);  // the advertising id answers later
    EXPECT_EQ(page->IDFAtext->text(), platform::Device::Current().profile().attribution.advertisingId);
    auto& java = platform::java::SimulatedJava::Of(f.tw.world());
    page->CopyIDFA();
    EXPECT_EQ(java.plugin().clipboard(), page->IDFAtext->text());
    // Replaces the clipboard with the fixed support address, not with the player's address shown
    // in the input field.
    page->CopyEmail();
    EXPECT_EQ(java.plugin().clipboard(), "support@morvane.com");
}

TEST(Coppa, ShowingReportsAndPopsTheDialogIn) {
    PageFixture f;
    CoppaUI* page = f.Open<CoppaUI>();
    // The exposure event is reported on opening, before any time passes, while the dialog is still
    // under half size. It reaches full size within 0.4 seconds.
    EXPECT_EQ(f.analytics().NamedEvents("coppaexpose").size(), 1u);
    EXPECT_LT(page->Content->localScale().x, 0.5f);
    f.tw.Advance(0.4f);
    EXPECT_FLOAT_EQ(page->Content->localScale().x, 1.0f);
}

TEST(Coppa, AcceptingMarksThePlayerAgeRestrictedAndClosesThePage) {
    PageFixture f;
    CoppaUI* page = f.Open<CoppaUI>();
    // Lets the pop-in finish before the button is clicked.
    f.tw.Advance(0.4f);
    engine::Ref<engine::GameObject> go(page->gameObject());
    ASSERT_TRUE(f.tw.Click(PageFixture::PathOf(page) + "/Content/OKBtn"));
    EXPECT_EQ(PlayerPrefs::GetInt("AcceptGetPersonalData"), 1);
    // Accepting has to reach the ad mediation SDK as well as the stored preference.
    EXPECT_TRUE(platform::sdk::SimulatedAdMediation::Of(f.tw.world()).ageRestricted());
    const NamedEventRecord* e = f.analytics().LastNamedEvent("coppaPage");
    ASSERT_NE(e, nullptr);
    // The answer is reported as an int, 1 for accepting and 2 for declining. std::get throws if
    // the property holds another type.
    EXPECT_EQ(std::get<int>(*e->properties.Find("coppa")), 1);
    f.tw.Advance(0.4f);
    EXPECT_FALSE(go);
}

TEST(Coppa, DecliningReportsAndQuitsWithoutStoringAnything) {
    PageFixture f;
    CoppaUI* page = f.Open<CoppaUI>();
    f.tw.Advance(0.4f);
    ASSERT_TRUE(f.tw.Click(PageFixture::PathOf(page) + "/Content/CancelBtn"));
    const NamedEventRecord* e = f.analytics().LastNamedEvent("coppaPage");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::get<int>(*e->properties.Find("coppa")), 2);
    // Quitting is recorded as a request, so the test can go on and check that declining stored
    // nothing.
    EXPECT_TRUE(f.tw->quitRequested());
    EXPECT_FALSE(PlayerPrefs::HasKey("AcceptGetPersonalData"));
}

TEST(Coppa, ThePolicyButtonsOpenTheirPages) {
    PageFixture f;
    CoppaUI* page = f.Open<CoppaUI>();
    f.tw.Advance(0.4f);
    const std::string root = PageFixture::PathOf(page);
    ASSERT_TRUE(f.tw.Click(root + "/Content/PolicyBtn"));
    // back() is the newest address, so each click is checked on its own. The page has to stay open
    // after the first link for the second click to land.
    EXPECT_EQ(engine::Application::openedUrls().back(),
              "https://www.morvane.com/zandrove/privacy-policy.html");
    ASSERT_TRUE(f.tw.Click(root + "/Content/LicenseBtn"));
    EXPECT_EQ(engine::Application::openedUrls().back(),
              "https://www.morvane.com/zandrove/user-agreement.html");
}

}  // namespace
}  // namespace zandrove
