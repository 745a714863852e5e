/*
 * Checks rotations mostly by what they do to vectors, since two quaternions of opposite sign, or
 * two different sets of Euler angles, can describe the same turn. The helpers below hide that sign
 * and allow for rounding. Euler angles are tested in both directions, first with hand-worked cases
 * and then with seeded random ones, including the pitches where yaw and roll merge. The remaining
 * tests cover building, combining and blending rotations, with degenerate inputs such as zero
 * vectors and opposite directions. Two angles in degrees run through the whole file: a positive
 * yaw turns forward towards right, and a positive pitch turns forward down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Xorshift128.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// The same rotation, whichever of the two signs the quaternion carries.
bool SameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f) {
    // Both inputs must be of unit length, as the dot is then the cosine of half the angle between
    // them. The default tolerance of 1e-5 lets through a difference of about half a degree, so
    // finer checks need Angle or rotated vectors.
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - tolerance;
}

void ExpectNearVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Flipping all four signs leaves the rotation unchanged but makes the dot with the original
// negative, which is what the short-way tests need.
Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

}  // namespace

TEST(Quaternion, EulerAppliesZThenXThenY) {
    ExpectNearVector(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNearVector(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNearVector(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Pitch before yaw: forward pitches down, and yaw leaves down alone.
    ExpectNearVector(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
    // Roll before yaw: up rolls to the left, and yaw turns left into forward.
    ExpectNearVector(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward());

    const Vector3 angles[] = {{30, 45, 60}, {-20, 200, 10}, {85, -30, 170}, {0, 0, 0}};
    for (const Vector3& e : angles) {
        // In a product the rightmost rotation acts first, so this turns by z, then x, then y.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                              Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e.x << " " << e.y << " " << e.z;
    }
}

// Angles come back in a standard form, so the output can differ from the input. A pitch of 100 is
// past vertical and reads as 80 with yaw and roll both turned by 180. At a pitch of 90 yaw and
// roll share an axis, so only their difference survives: yaw 0 and roll 45 read as yaw 315 and
// roll 0. At -90 it is their sum, 30 + 45 = 75.
TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{-10, 370, 0}, {350, 10, 0}}, {{30, 45, 60}, {30, 45, 60}},  {{0, 0, -90}, {0, 0, 270}},
        {{0, -45, 0}, {0, 315, 0}},    {{100, 0, 0}, {80, 180, 180}}, {{-100, 30, 0}, {280, 210, 180}},
        {{0, 360, 0}, {0, 0, 0}},      {{0, 720, 720}, {0, 0, 0}},    {{45, 180, 0}, {45, 180, 0}},
        {{90, 0, 45}, {90, 315, 0}},   {{90, 30, 0}, {90, 30, 0}},    {{-90, 30, 45}, {270, 75, 0}},
        {{270, 10, -10}, {270, 0, 0}}, {{0, 0, 180}, {0, 0, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        ExpectNearVector(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-3f);
    }
}

TEST(Quaternion, EulerAnglesRebuildTheRotationEverywhere) {
    engine::Xorshift128 random(12345);
    for (int i = 0; i < 2000; ++i) {
        // Every fourth rotation is pitched straight up or down, the gimbal case.
        float pitch = i % 4 == 0 ? (i % 8 == 0 ? 90.0f : -90.0f) : random.Range(-360.0f, 360.0f);
        Quaternion q = Quaternion::Euler(pitch, random.Range(-720.0f, 720.0f), random.Range(-720.0f, 720.0f));
        Vector3 e = q.eulerAngles();
        for (float a : {e.x, e.y, e.z}) {
            // Angles a hair below zero may stay unwrapped, so the lower bound sits slightly under
            // 0, while 360 itself is not allowed.
            ASSERT_GE(a, -0.006f);
            ASSERT_LT(a, 360.0f);
        }
        Quaternion back = Quaternion::Euler(e);
        // Comparing the rotated axes avoids comparing angles, which need not match the ones put
        // in.
        for (const Vector3& axis : {Vector3::forward(), Vector3::up(), Vector3::right()})
            ASSERT_LT(Vector3::Distance(q * axis, back * axis), 1e-5f) << i;
        // With pitch straight up or down the whole turn is given to yaw, and roll must be exactly
        // 0.
        if (i % 4 == 0) {
            ASSERT_EQ(e.z, 0.0f);
        }
    }
}

TEST(Quaternion, LookRotationFacesForwardWithUpUpwards) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));

    const Vector3 dir = Vector3(1, 2, -3).normalized();
    // The length of 5 must make no difference, since only the direction counts.
    Quaternion look = Quaternion::LookRotation(dir * 5.0f);
    ExpectNearVector(look * Vector3::forward(), dir);
    EXPECT_NEAR((look * Vector3::right()).y, 0.0f, 1e-5f);  // no roll
    EXPECT_GT((look * Vector3::up()).y, 0.0f);

    // The second argument says which way up should point; using right here rolls the view about
    // forward.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    ExpectNearVector(rolled * Vector3::up(), Vector3::right());

    // Up along the view: the shortest turn from forward.
    ExpectNearVector(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    ExpectNearVector(Quaternion::LookRotation(Vector3::up()).eulerAngles(), Vector3(270, 0, 0));

    // The capture has to exist before the call, as the zero vector must both log a message and
    // fall back to identity.
    engine::LogCapture capture;
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(capture.Contains("Look rotation viewing vector is zero"));
}

TEST(Quaternion, InverseAndComposition) {
    Quaternion a = Quaternion::Euler(10, 20, 30);
    Quaternion b = Quaternion::Euler(-40, 5, 70);
    Vector3 v(1, -2, 3);
    EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity());
    ExpectNearVector(Quaternion::Inverse(a) * (a * v), v);
    // Rotating by a product equals rotating by b and then by a.
    ExpectNearVector((a * b) * v, a * (b * v));
    // Equality is tolerant: one degree is a difference, a hundredth of a degree is not.
    EXPECT_NE(Quaternion::Euler(0, 1, 0), Quaternion::identity());
    EXPECT_EQ(Quaternion::Euler(0, 0.01f, 0), Quaternion::identity());
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    // The negated quaternion must still measure 30 degrees, not the 330 of the long way round.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Negated(Quaternion::Euler(30, 0, 0))), 30.0f,
                1e-3f);
    // Within the tolerance of == two rotations count as the same.
    EXPECT_EQ(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0.1f, 0)), 0.0f);
}

TEST(Quaternion, LerpAndSlerpTakeTheShortWay) {
    Quaternion from = Quaternion::identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::Slerp(from, to, 0.25f)), 22.5f, 1e-2f);
    // The linear blend is not uniform in angle away from the midpoint.
    EXPECT_LT(Quaternion::Angle(from, Quaternion::Lerp(from, to, 0.25f)), 22.0f);

    // With a negated target the dot is negative, and a blend that ignored this would go the long
    // way round.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, Negated(to), 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, Negated(to), 0.5f), Quaternion::Euler(0, 45, 0)));
    // Slerp and Lerp clamp t to 0 and 1; SlerpUnclamped carries on, so t = 2 doubles the 90
    // degrees to 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 3.0f), to));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, -1.0f), from));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(from, to, 2.0f), Quaternion::Euler(0, 180, 0)));
    Quaternion blended = Quaternion::Lerp(Quaternion::Euler(10, 0, 0), Quaternion::Euler(0, 170, 0), 0.3f);
    // A plain linear blend is shorter than 1, so this shows that the result is normalized again.
    EXPECT_NEAR(Quaternion::Dot(blended, blended), 1.0f, 1e-6f);
}

TEST(Quaternion, RotateTowardsStepsByDegrees) {
    Quaternion from = Quaternion::identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 30.0f)), 30.0f, 1e-2f);
    // A step longer than the 90 degrees left stops at the target, while a negative step turns away
    // from it.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 200.0f), to);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, -30.0f), Quaternion::Euler(0, -30, 0)));
    // With no angle left to cover, the target must come back rather than the result of a division
    // by zero.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

// The inputs need not be of unit length. Opposite vectors are the hard case: their cross product
// is zero and names no axis, so one must be chosen. Matching the angle between the vectors proves
// that the turn is the shortest one.
TEST(Quaternion, FromToRotationTurnsTheShortestWay) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()}, {Vector3::up(), Vector3(1, 1, 0)},
        {Vector3(2, 0, 0), Vector3(0, 0, -3)},  {Vector3::up(), Vector3::down()},
        {Vector3::forward(), Vector3::back()},  {Vector3(1, 2, 3), Vector3(1, 2, 3)},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNearVector(q * c.from.normalized(), c.to.normalized());
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 0.05f);
    }
    // Half a turn of a level direction turns about up, so up stays up.
    ExpectNearVector(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::up(),
                     Vector3::up());
    // A zero vector has no direction to turn from, so the result is identity.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Quaternion, AngleAxisAndNormalize) {
    // The axis is normalized first, so its length of 5 does not affect the turn; a zero axis gives
    // identity.
    ExpectNearVector(Quaternion::AngleAxis(90, Vector3(0, 5, 0)) * Vector3::forward(), Vector3::right());
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
    // The length is 5, so 3 and 4 become 0.6 and 0.8.
    Quaternion q = Quaternion(0, 3, 0, 4).normalized();
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
}
