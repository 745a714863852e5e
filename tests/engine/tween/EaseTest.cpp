/*
 * Compares Eases::Evaluate with closed formulas and known values. The call takes a curve, the
 * elapsed time, the duration and an optional overshoot, so progress is time divided by duration.
 * The tests cover the overshooting curves in detail, then both ends of each listed curve, then
 * points in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

double InBack(double t, double s) { return t * t * ((s + 1) * t - s); }
// The mirror image of InBack: OutBack(t) equals 1 - InBack(1 - t), written with u = t - 1.
double OutBack(double t, double s) {
    double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

TEST(Ease, BackCurvesFollowTheClosedFormForEveryOvershoot) {
    // Both time and duration are scaled by 0.3 in the last check, so progress is the same. Its
    // tolerance is wider because that product and division round in float.
    for (float s : {1.70158f, 2.0f, 4.0f, 6.0f}) {
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "overshoot " << s << " at " << t);
            EXPECT_NEAR(Eases::Evaluate(Ease::InBack, t, 1.0f, s), InBack(t, s), 1e-6);
            EXPECT_NEAR(Eases::Evaluate(Ease::OutBack, t, 1.0f, s), OutBack(t, s), 1e-6);
            // The same curve over a longer duration.
            EXPECT_NEAR(Eases::Evaluate(Ease::OutBack, t * 0.3f, 0.3f, s), OutBack(t, s), 1e-5);
        }
    }
    // The default overshoot goes 10% past the end, and InBack dips below the start first.
    EXPECT_NEAR(Eases::Evaluate(Ease::OutBack, 0.5f, 1.0f), OutBack(0.5, 1.70158), 1e-6);
    EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.6f, 1.0f), 1.0f);
    // At 0.3 the curve is about 0.09 * (2.70158 * 0.3 - 1.70158), or -0.08.
    EXPECT_LT(Eases::Evaluate(Ease::InBack, 0.3f, 1.0f), 0.0f);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    const Ease all[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
                        Ease::OutQuad, Ease::InOutQuad, Ease::InExpo,    Ease::OutExpo,   Ease::InOutExpo,
                        Ease::InBack,  Ease::OutBack,   Ease::InOutBack, Ease::OutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        // The duration is 2 and not 1, so a curve that took the time itself as progress would miss
        // the end.
        EXPECT_NEAR(Eases::Evaluate(e, 0.0f, 2.0f), 0.0f, 1e-6);
        EXPECT_NEAR(Eases::Evaluate(e, 2.0f, 2.0f), 1.0f, 1e-6);
        // A tween of no length is at its end at once.
        EXPECT_EQ(Eases::Evaluate(e, 0.0f, 0.0f), 1.0f);
    }
}

TEST(Ease, MidpointsOfTheCommonCurves) {
    struct Case {
        Ease ease;
        float t;
        double expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25},
        {Ease::InQuad, 0.5f, 0.25},
        {Ease::OutQuad, 0.5f, 0.75},
        {Ease::InOutQuad, 0.25f, 0.125},
        {Ease::InOutQuad, 0.75f, 0.875},
        {Ease::InSine, 0.5f, 1 - std::cos(M_PI / 4)},
        {Ease::OutSine, 0.5f, std::sin(M_PI / 4)},
        {Ease::InOutSine, 0.5f, 0.5},
        {Ease::InExpo, 0.5f, std::pow(2.0, -5.0)},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2.0, -5.0)},
        {Ease::InOutExpo, 0.5f, 0.5},
        {Ease::InOutBack, 0.5f, 0.5},
        {Ease::OutBounce, 0.5f, 0.765625},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Eases::Evaluate(c.ease, c.t, 1.0f), c.expected, 1e-6);
    }
    EXPECT_EQ(Eases::kDefault, Ease::OutQuad);
}

}  // namespace
