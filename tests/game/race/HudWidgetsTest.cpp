// The race HUD's widgets on the real race screen of "MainScene": the N2O gauge, the speedometer,
// the kill popup and the flip ring, as the player sees them while the rider rides.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "game/race/AddSpeedLandShow.h"
#include "game/race/CameraController.h"
#include "game/race/FovController.h"
#include "game/race/KillHint.h"
#include "game/race/addSpeed_Follow.h"
#include "game/race/audiencesAni.h"
#include "game/rewards/ScreenCapture.h"
#include "game/race/SpeedEnergy.h"
#include "game/race/SpeedMeter.h"
#include "game/race/UIFlipRingController.h"
#include "game/screens/race/UIGameController.h"
#include "platform/device/SimulatedDevice.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

// The race with its screen shown, as the race start shows it.
struct Hud : Race {
    // The seed is spelled out because the base takes it ahead of the tables. It repeats Race's own
    // default, so a Hud and a plain Race start from the same seed.
    explicit Hud(std::shared_ptr<const ConfigTables> tables = testing::PackagedRaceTables())
        : Race(12345, std::move(tables)) {}
    engine::GameObject* screen() { return hub()->GameUI.get(); }
    // The frame after the switch-on gives the widgets their first step, so a test that reads them
    // straight after Show finds them set up.
    void Show() {
        screen()->SetActive(true);
        Frames(1);
    }
    SpeedEnergy* gauge() { return hub()->SpeedEnergyIns.get(); }
    SpeedMeter* meter() { return screen()->GetComponentInChildren<SpeedMeter>(true); }
    // The search includes inactive objects because the ring is hidden while the rider is on the
    // ground, which is when most callers look it up.
    UIFlipRingController* ring() { return screen()->GetComponentInChildren<UIFlipRingController>(true); }
    // Hangs a copy of the popup under the screen and fills it at once, without stepping a frame.
    // The pointer is good only while the popup lives; a test that steps past its end holds it in
    // an engine::Ref instead.
    KillHint* Kill(int n, int coins) {
        engine::GameObject* popup = engine::Instantiate(hub()->KillHintPf, screen()->transform());
        auto* hint = popup->GetComponent<KillHint>();
        hint->UpdateKillText(n, coins);
        return hint;
    }
    // Reads the localization key and not the words on the screen, so the checks hold in any
    // language. The text's object must carry a Localize, as nothing here tests for null.
    static std::string Term(engine::Text* text) {
        return text->gameObject()->GetComponent<engine::Localize>()->term();
    }
};

// Euler angles come back as 0 to 360; this folds the upper half below zero so that turns to either
// side compare directly. 350 gives -10, while 180 stays 180.
float LocalZ(engine::Transform* t) {
    float z = t->localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// ---------------------------------------------------------------- the N2O gauge

TEST(HudGauge, EachHundredFuelIsATierWhoseRingFillsAndCyclesThroughThreeColours) {
    Hud hud;
    hud.Show();
    SpeedEnergy* g = hud.gauge();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->NosSpriteList.size(), 3u);
    const auto& c = g->NosSpriteList;
    struct Case {
        float fuel;
        const char* text;
        int fontSize;
        float fill;
        engine::Color back;  // alpha 0: no back ring
        engine::Color ring;
    };
    const engine::Color none(255, 255, 255, 0);
    // The tier is the whole hundreds and the fill is what is left over. 250 is tier 2 with 50
    // left, so the fill is 0.5, the ring takes colour 2 and the back ring keeps colour 1 of the
    // tier below. Colours wrap by three: tier 99 lands on colour 0 over colour 2, and tier 199 on
    // colour 1 over colour 0. Tier 0 has nothing below it, hence no back ring.
    for (const Case& k : {Case{0, "x0", 35, 0.0f, none, c[0]}, Case{99, "x0", 35, 0.99f, none, c[0]},
                          Case{100, "x1", 35, 0.0f, c[0], c[1]}, Case{250, "x2", 35, 0.5f, c[1], c[2]},
                          Case{300, "x3", 35, 0.0f, c[2], c[0]}, Case{9999, "x99", 35, 0.99f, c[2], c[0]},
                          Case{19900, "MAX", 25, 0.0f, c[0], c[1]}}) {
        g->UpdateN2o(k.fuel);
        EXPECT_EQ(g->text->text(), k.text) << k.fuel;
        EXPECT_EQ(g->text->fontSize(), k.fontSize) << k.fuel;
        EXPECT_NEAR(g->mask->fillAmount(), k.fill, 1e-4f) << k.fuel;
        EXPECT_EQ(g->bg->color(), k.back) << k.fuel;
        EXPECT_EQ(g->mask->color(), k.ring) << k.fuel;
    }
}

TEST(HudGauge, TheSameFuelTwiceRedrawsNothingAndTheArrowIsMirroredInTheAir) {
    Hud hud;
    hud.Show();
    hud.StartRace();
    // Set by hand so that the first half sees the arrow unmirrored, wherever the start left the
    // rider.
    hud.player()->is_onground = true;
    SpeedEnergy* g = hud.gauge();
    engine::Transform* arrow = g->enengryArrow->transform();
    g->UpdateN2o(150);
    const float turned = LocalZ(arrow);
    // A planted text shows whether the gauge draws: a redraw at 150 would put "x1" back over it.
    g->text->SetText("probe");
    g->UpdateN2o(150);
    EXPECT_EQ(g->text->text(), "probe");
    EXPECT_FLOAT_EQ(LocalZ(arrow), turned);
    EXPECT_FLOAT_EQ(arrow->localScale().x, 1.0f);

    hud.Launch(3.0f);
    // 151 is still tier 1, but it differs from the last value, so this call does redraw: the probe
    // is gone, the arrow flips, and it turns on by a tenth of the gauge's speed.
    g->UpdateN2o(151);
    EXPECT_FLOAT_EQ(arrow->localScale().x, -1.0f);
    EXPECT_NEAR(LocalZ(arrow) - turned, g->speed * 0.1f, 1e-3f);
    EXPECT_EQ(g->text->text(), "x1");
}

TEST(HudGauge, TheArrowIsLeftOutOnTheSeventhAndEighthPhoneGenerationsButOne) {
    struct Case {
        const char* model;
        bool arrow;
    };
    // 8,1 and 8,4 share their leading number and differ in the result, so matching on the
    // generation alone would fail the third case.
    for (Case c : {Case{"iPhone7,2", false}, Case{"iPhone8,1", false}, Case{"iPhone8,4", true},
                   Case{"iPhone10,3", true}, Case{"Generic Android M20", true}}) {
        Hud hud;
        // The model has to be in place before Show, since the gauge takes its first frame there.
        // That is also why each case builds its own Hud.
        platform::SimulatedDevice::Of(hud.tw.world()).mutableProfile().deviceModel = c.model;
        hud.Show();
        EXPECT_EQ(hud.gauge()->enengryArrow->gameObject()->activeSelf(), c.arrow) << c.model;
    }
}

TEST(HudGauge, WhileDashingWithTheOverlayTheTextTurnsOrangeWithTheSpeedAndTheGlowShows) {
    Hud hud;
    hud.Show();
    hud.StartRace();
    SpeedEnergy* g = hud.gauge();
    PlayerController* p = hud.player();
    p->isBurning = true;
    // The rate measures the excess over 1.06 times the base speed, not the speed itself: an excess
    // of 1/60 reads as one half. The glow's alpha and the text's blend from blue to orange both
    // follow that one rate.
    p->motor_speed = p->baseSpeed * 1.06f + 1.0f / 60.0f;  // rate 0.5
    g->UpdateN2o(500);
    EXPECT_NEAR(g->rate, 0.5f, 1e-3f);
    EXPECT_TRUE(g->bgBurn->gameObject()->activeSelf());
    EXPECT_NEAR(g->bgBurn->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(g->text->color().g, g->blue.g + (g->orange.g - g->blue.g) * 0.5f, 1e-3f);

    p->isBurning = false;
    // The fuel moves on by one because a repeated value draws nothing, and the end of the dash
    // would then stay unseen.
    g->UpdateN2o(501);
    EXPECT_FALSE(g->bgBurn->gameObject()->activeSelf());
    EXPECT_EQ(g->text->color(), g->blue);
}

// ---------------------------------------------------------------- the speedometer

TEST(HudSpeedometer, OnTheMenuItRestsAtZeroAndInARaceItReadsTheSpeedAndKeepsTheTop) {
    Hud hud;
    hud.Show();
    SpeedMeter* m = hud.meter();
    ASSERT_NE(m, nullptr);
    // A speed well above zero, so that the resting needle and the "0" come from being on the menu
    // and not from a rider standing still.
    hud.player()->motor_speed = 1.0f;
    hud.Frames(2);
    EXPECT_FLOAT_EQ(LocalZ(m->pin.get()), SpeedMeter::kRestAngle);
    EXPECT_EQ(m->text2->text(), "0");

    hud.StartRace();
    // Cleared so that the top speed checked below can come only from the two speeds of the loop.
    hud.data().playerSingleGameMaxSpeed = 0.0f;
    PlayerController* p = hud.player();
    p->PauseFoward = true;
    // The faster speed comes first, so the second pass shows that a slower reading doesn't lower
    // the kept top. The reading is cut and not rounded: 1.4357 × 200 = 287.14 shows as 287KM/H,
    // and 0.8 gives 160KM/H.
    for (float v : {1.4357f, 0.8f}) {
        p->motor_speed = v;
        // Update is called directly because a whole frame would also step the rider, who could
        // change the speed before it is read.
        m->Update();
        EXPECT_EQ(m->text2->text(), std::to_string(static_cast<int>(v * 200.0f)) + "KM/H");
    }
    EXPECT_FLOAT_EQ(hud.data().playerSingleGameMaxSpeed, 1.4357f);
    // The needle: the scale's angle less the wobble, never past the top.
    const float a = std::min(0.8f * m->unit - SpeedMeter::kRestAngle, m->limit);
    // The angle runs downward from the rest angle: at speed 0 the term a is -kRestAngle and the
    // needle sits at rest. The wobble grows with the speed, at most 0.8 × 0.2 = 0.16 here. Its
    // phase is osc less half the speed (0.4), the value the needle was drawn with.
    EXPECT_NEAR(LocalZ(m->pin.get()), 0.8f * std::sin(m->osc - 0.8f * 0.5f) * 0.2f - a, 1e-3f);
}

TEST(HudSpeedometer, TheScaleFollowsTheSpeedLevelUpToTheFastestPerfectBoost) {
    Hud hud;
    hud.Show();
    hud.StartRace();
    SpeedMeter* m = hud.meter();
    // The part of the top speed that doesn't depend on the level; the level's row supplies the
    // other factor.
    const float dash = hud.config().完美冲刺速度百分比 * hud.config().加速buff冲刺加成;
    // Going back to level 1 shows that the scale also shrinks and isn't merely kept at its
    // highest. Both levels need a row in the tables, as the lookup below is used without a null
    // check.
    for (int level : {1, 5, 1}) {
        hud.data().CurrentSpeedLevel = level;
        hud.Frames(1);
        const float top = hud.data().GetLevelUpById(level)->speedEffect * dash;
        EXPECT_FLOAT_EQ(m->maxMultiple, top) << level;
        EXPECT_FLOAT_EQ(m->unit, m->limit / top) << level;
        EXPECT_EQ(m->text1->text(), std::to_string(static_cast<int>(top * 200.0f))) << level;
    }
}

TEST(HudSpeedometer, ASpeedLevelWithoutASpeedKeepsThePreviousScaleWithOneWarning) {
    // A speedEffect of 0 would make the top of the scale 0, and dividing the limit by it would
    // leave no finite unit for the needle.
    Hud hud(testing::ChangedTables([](ConfigTables& t) {
        for (LevelUpEntity& row : t.Get<LevelUp>().Entities)
            if (row.level == 2) row.speedEffect = 0;
    }));
    hud.Show();
    hud.StartRace();
    SpeedMeter* m = hud.meter();
    // A good level goes first, for one frame, so that there is a scale to fall back on.
    hud.data().CurrentSpeedLevel = 1;
    hud.Frames(1);
    const float unit = m->unit;
    const std::string top = m->text1->text();
    hud.data().CurrentSpeedLevel = 2;
    // Three frames on the bad level, so that a warning written on each frame would be counted
    // three times below.
    hud.Frames(3);
    EXPECT_FLOAT_EQ(m->unit, unit);
    EXPECT_EQ(m->text1->text(), top);
    EXPECT_EQ(hud.tw.log().Count("has no speed"), 1);
    EXPECT_TRUE(std::isfinite(LocalZ(m->pin.get())));
}

// ---------------------------------------------------------------- the kill popup

TEST(HudKillPopup, EachKillHasItsNameUpToTheEighthWhoseClipAndNameRepeatPastIt) {
    Hud hud;
    hud.Show();
    hud.StartRace();
    struct Case {
        int kills;
        const char* term;
        const char* clip;
    };
    for (Case c : {Case{1, "kill1", "Kill_01"}, Case{5, "kill5", "Kill_05"}, Case{8, "kill8", "Kill_08"},
                   Case{11, "kill8", "Kill_08"}}) {
        // Counted before each kill because the cases for 8 and 11 share a clip; by the last case
        // it has already played.
        const int before = hud.Sounds(c.clip);
        KillHint* hint = hud.Kill(c.kills, 30);
        EXPECT_EQ(Hud::Term(hint->text.get()), c.term) << c.kills;
        EXPECT_EQ(hint->goldText->text(), "+30");
        EXPECT_EQ(hud.Sounds(c.clip), before + 1) << c.kills;
        hud.Frames(1);
    }
    EXPECT_EQ(hud.MissingAssets(), 0);
}

TEST(HudKillPopup, ANewKillReplacesTheLastPopupAtOnceAndAPopupGoesAfterOneSecondAndThreeQuarters) {
    Hud hud;
    hud.Show();
    hud.StartRace();
    // A Ref reads as false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<KillHint> first(hud.Kill(1, 20));
    hud.Frames(30);
    ASSERT_TRUE(first);
    EXPECT_EQ(KillHint::last.get().get(), first.get());
    engine::Ref<KillHint> second(hud.Kill(2, 20));
    // Only 32 frames into the first popup's life of 105 (1.75 × 60), so its end here can come only
    // from being replaced.
    hud.Frames(2);
    EXPECT_FALSE(first);
    EXPECT_EQ(KillHint::last.get().get(), second.get());
    // The icon has flown toward the kill counter's "kill" and shrunk.
    hud.Frames(60);
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->icon->localScale().x, 0.7f, 1e-3f);
    EXPECT_LT(engine::Vector3::Distance(second->icon->position(), hud.hub()->KillsText->transform()->position()),
              1.0f);
    // The second popup was still there after 2 + 60 = 62 frames; these bring it to 112, past the
    // 105 it lives.
    hud.Frames(50);
    EXPECT_FALSE(second);
    EXPECT_FALSE(KillHint::last.get());
}

// ---------------------------------------------------------------- the flip ring

TEST(HudFlipRing, ShowsOnceInTheAirTurnsWithTheJumpAndHidesOnLanding) {
    Hud hud;
    hud.Show();
    hud.StartRace();
    UIFlipRingController* ring = hud.ring();
    auto* controller = hud.screen()->GetComponent<UIGameController>();
    ASSERT_NE(ring, nullptr);
    PlayerController* p = hud.player();
    p->PauseFoward = true;
    p->is_onground = true;
    controller->Update();
    EXPECT_FALSE(ring->gameObject()->activeSelf());

    hud.Launch(6.0f);
    // Set after Launch, which puts the turn back to 0 and the stunt back to a forward flip.
    p->stunt_rot_acc = 120.0f;
    // The controller is updated by hand throughout, so no frame moves the rider or changes the
    // state set up above.
    controller->Update();
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    EXPECT_NEAR(LocalZ(ring->rotationTF.get()), p->GetRotAngel(), 1e-3f);
    EXPECT_NEAR(LocalZ(ring->rotationIconTF->transform()), p->GetRotAngel(), 1e-3f);
    EXPECT_EQ(ring->rotationIconTF->sprite(), ring->forwardBackIcon);

    // The icon follows the stunt within the same jump; no new take-off is needed.
    p->stunt_type = BikerBase::kSpin;
    controller->Update();
    EXPECT_EQ(ring->rotationIconTF->sprite(), ring->leftRightIcon);

    p->is_onground = true;
    controller->Update();
    EXPECT_FALSE(ring->gameObject()->activeSelf());
    EXPECT_FALSE(controller->isShow);
}

TEST(HudFlipRing, WithTheHudSwitchedOffTheRingIsLeftAlone) {
    Hud hud;
    hud.Show();
    hud.StartRace();
    auto* controller = hud.screen()->GetComponent<UIGameController>();
    hud.player()->is_onground = true;
    // This update on the ground hides the ring while the HUD is still on. The later one, in the
    // air, would show it if the switch were ignored.
    controller->Update();
    hud.data().isShowGameUI = false;
    hud.Launch(6.0f);
    controller->Update();
    EXPECT_FALSE(hud.ring()->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- placement

TEST(HudPlacement, TheMainSceneCarriesTheCameraRigTheRaceScreenThePhotoAndTheTrackEffects) {
    Hud hud;
    // at(0) throws on an empty list, so a scene without the tag fails here, ahead of the null
    // check.
    engine::GameObject* camera = hud.tw->FindGameObjectsWithTag("MainCamera").at(0);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<CameraController>(), nullptr);
    EXPECT_NE(camera->GetComponent<FovController>(), nullptr);
    EXPECT_EQ(CameraController::instance.get().get(), camera->GetComponent<CameraController>());

    engine::GameObject* screen = hud.screen();
    ASSERT_NE(screen, nullptr);
    // Show is not called in this test, so the screen is seen as the scene builder leaves it.
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(screen->transform()->Find("SpeedEnergy (1)")->gameObject()->GetComponent<SpeedEnergy>(), hud.gauge());
    for (const char* part : {"SpeedMeter", "Kills/kill", "FlipRing", "GameLeveProgress/RainbowPos", "RankingText",
                             "GameCoinsUI/CoinsText", "GameCoinsUI/CoinIcon"})
        EXPECT_NE(screen->transform()->Find(part), nullptr) << part;
    EXPECT_NE(screen->GetComponent<UIGameController>(), nullptr);
    EXPECT_EQ(hud.hub()->KillsText->transform(), screen->transform()->Find("Kills/kill"));
    EXPECT_TRUE(hud.hub()->KillHintPf);
    EXPECT_NE(ScreenCapture::Instance.get().get(), nullptr);
    EXPECT_FALSE(ScreenCapture::Instance.get()->gameObject()->activeSelf());
    EXPECT_NE(hud.hub()->transform()->Find("Fps_Count"), nullptr);
    // The boost streaks and the wind wait switched off beside the rider.
    for (const char* name : {"addSpeed", "wind"}) {
        // The effects start switched off, so the lookup must reach inactive objects too.
        engine::GameObject* effect = hud.tw->FindIncludingInactive(name);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_FALSE(effect->activeSelf());
        auto* follow = effect->GetComponent<addSpeed_Follow>();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->type, name);
        EXPECT_EQ(follow->player.get(), hud.player()->transform());
    }

    // A built track: crowds on its start and end pieces, a light on every boost board.
    hud.BuildTrack(5);
    int crowds = 0, boards = 0, lit = 0;
    for (audiencesAni* crowd : hud.tw->FindObjectsOfType<audiencesAni>()) {
        ++crowds;
        EXPECT_FALSE(crowd->anis.empty());
    }
    for (AddSpeedLandShow* board : hud.tw->FindObjectsOfType<AddSpeedLandShow>()) {
        ++boards;
        // Counts a board whose light is present but switched off. The null test comes first, so a
        // board without a light adds nothing and makes the totals differ.
        lit += board->AddSpeedShow_FX && !board->AddSpeedShow_FX->activeSelf();
    }
    EXPECT_GE(crowds, 2);
    // Without at least one board the equality below would hold as 0 = 0 and prove nothing.
    EXPECT_GT(boards, 0);
    EXPECT_EQ(lit, boards);
    EXPECT_EQ(hud.MissingAssets(), 0);
    EXPECT_TRUE(hud.Errors().empty());
}

}  // namespace
}  // namespace zandrove
