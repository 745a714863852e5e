/*
 * Checks the vector types and Rect with small hand-worked values, together with their edge cases:
 * zero vectors, bad indices, opposite directions and touching edges. Vector == is itself tolerant,
 * so most results can be compared whole; single components are read where exactness matters, and
 * ExpectNear gives a set tolerance per axis where angles and roots add rounding. SmoothDamp again
 * needs its velocity handed from frame to frame. The index test depends on a log capture that is
 * alive before the bad accesses happen.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using engine::Mathf;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

// The passing and failing gaps of 9e-6 and 1.1e-5 place the limit at about 1e-5.
TEST(Vector, EqualityToleratesTinyDifferencesOnly) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1.000003f, 2, 3));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1.00002f, 2, 3));
    EXPECT_EQ(Vector2(0, 0), Vector2(0, 9e-6f));
    EXPECT_NE(Vector2(0, 0), Vector2(0, 1.1e-5f));
    EXPECT_EQ(Vector4(1, 1, 1, 1), Vector4(1, 1, 1, 1.000001f));
}

TEST(Vector, NormalizeTurnsTinyVectorsToZero) {
    EXPECT_EQ(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f));
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    // The tolerant == would accept 1e-6 as zero even if nothing had been changed, so the component
    // is compared exactly.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized().x, 0.0f);
    Vector2 v(0, -5);
    // Normalize changes the vector in place, while normalized() returns a new one.
    v.Normalize();
    EXPECT_EQ(v, Vector2::down());
    EXPECT_EQ(Vector4(0, 0, 2, 0).normalized().z, 1.0f);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).magnitude(), 3.0f);
    EXPECT_EQ(Vector3(1, 2, 2).sqrMagnitude(), 9.0f);
}

// Right, up and forward follow each other in a cycle: the cross product of two neighbours in order
// gives the third.
TEST(Vector, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
}

TEST(Vector, AnglesAreUnsignedUnlessAnAxisGivesTheSign) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::forward(), Vector3(0, 0, 7)), 0.0f);
    // A zero vector has no direction, so its angle is given as 0 rather than NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    // Seen about up, the turn from forward to right is positive and the turn to left negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2(1, 0), Vector2(-1, 1)), 135.0f);
    EXPECT_EQ(Vector2::Angle(Vector2(1, 0), Vector2::zero()), 0.0f);
}

TEST(Vector, ProjectionsAndDegenerateNormals) {
    // The normal need not be of unit length: the dot 8 over the squared length 4 gives 2, and
    // twice (0, 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(3, 0, 5));
    // A zero normal must not cause a division by zero: Project gives zero and ProjectOnPlane
    // returns the vector as it was.
    EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::zero()), Vector3(3, 4, 5));
}

TEST(Vector, LerpMoveTowardsAndClampMagnitude) {
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3(10, 0, 0), 1.5f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), Vector3(10, 0, 0), 1.5f), Vector3(15, 0, 0));
    EXPECT_EQ(Vector2::Lerp(Vector2(0, 0), Vector2(4, 8), 0.25f), Vector2(1, 2));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 10), 4.0f), Vector3(0, 0, 4));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 3), 4.0f), Vector3(0, 0, 3));
    // Already at the target there is no direction to move in, so even a negative step leaves the
    // point in place.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::one(), Vector3::one(), -1.0f), Vector3::one());
    // The distance is 5, so a step of 1 covers a fifth of each component.
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(3, 4), 1.0f), Vector2(0.6f, 0.8f));
    // Length 50 is cut to 5 by scaling all components by 0.1, which keeps the direction; shorter
    // vectors pass through unchanged.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 30, 40), 5.0f), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 3, 4), 10.0f), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 2, -1)), Vector3(2, 4, -3));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 2, 2)), Vector3(1, 2, 2));
    EXPECT_EQ(Vector2::Max(Vector2(1, 5), Vector2(2, 2)), Vector2(2, 5));
}

TEST(Vector, SlerpFollowsTheArcAndBlendsLengths) {
    ExpectNear(Vector3::Slerp(Vector3::forward(), Vector3::right(), 0.5f),
               Vector3(0.70710678f, 0, 0.70710678f));
    // Direction and length are blended separately: halfway round the arc, with a length halfway
    // between 2 and 4.
    ExpectNear(Vector3::Slerp(Vector3(0, 0, 2), Vector3(4, 0, 0), 0.5f),
               Vector3(0.70710678f, 0, 0.70710678f) * 3.0f);
    ExpectNear(Vector3::Slerp(Vector3::forward(), Vector3::right(), 2.0f), Vector3::right());
    // Opposite vectors do not fix a plane to turn in, so only unit length and a right angle to the
    // start are required, not a certain direction.
    Vector3 half = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::forward()), 0.0f, 1e-5f);
    // Zero has no direction to turn from, so this must match a straight blend.
    ExpectNear(Vector3::Slerp(Vector3::zero(), Vector3(0, 4, 0), 0.5f), Vector3(0, 2, 0));
}

// Over 180 frames, three seconds, the distance must never grow. The dot with the target is the
// overshoot check: it would turn negative once the position had passed the target along the line
// from the origin.
TEST(Vector, SmoothDampReachesTheTargetWithoutOvershoot) {
    Vector3 position = Vector3::zero();
    Vector3 velocity = Vector3::zero();
    const Vector3 target(3, -4, 12);
    float previousDistance = Vector3::Distance(position, target);
    for (int frame = 0; frame < 180; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        float distance = Vector3::Distance(position, target);
        ASSERT_LE(distance, previousDistance);
        ASSERT_GE(Vector3::Dot(target - position, target), 0.0f);
        previousDistance = distance;
    }
    EXPECT_LT(previousDistance, 1e-3f);
    // The speed limit caps the lag as a length, not per axis.
    position = Vector3::zero();
    velocity = Vector3::zero();
    for (int frame = 0; frame < 60; ++frame)
        position = Vector3::SmoothDamp(position, Vector3(300, 400, 0), velocity, 0.1f, 10.0f, 1.0f / 60.0f);
    // A limit of 10 units per second for one second gives a distance of about 10.
    EXPECT_NEAR(position.magnitude(), 10.0f, 1.0f);
    // The ratio 400 / 300 must survive; capping each axis by itself would pull it towards 1.
    EXPECT_NEAR(position.y / position.x, 4.0f / 3.0f, 1e-4f);
}

// These conversions are implicit: widening fills the new components with 0 and narrowing drops the
// extra ones.
TEST(Vector, ConversionsBetweenSizes) {
    Vector3 widened = Vector2(1, 2);
    EXPECT_EQ(widened, Vector3(1, 2, 0));
    Vector2 narrowed = Vector3(1, 2, 3);
    EXPECT_EQ(narrowed, Vector2(1, 2));
    Vector4 v4 = Vector3(1, 2, 3);
    EXPECT_EQ(v4.w, 0.0f);
    Vector3 back = Vector4(1, 2, 3, 4);
    EXPECT_EQ(back, Vector3(1, 2, 3));
}

TEST(Vector, IndexerReadsComponentsAndLogsBadIndices) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v[0] + v[1] + v[2], 6.0f);
    v[1] = 7;
    EXPECT_EQ(v.y, 7.0f);
    engine::LogCapture capture;
    // The cast selects the const indexer, which gives 0 for a bad index.
    EXPECT_EQ(static_cast<const Vector3&>(v)[3], 0.0f);
    // A write through a bad index must be possible without touching any real component.
    v[-1] = 99;
    EXPECT_EQ(v, Vector3(1, 7, 3));
    Vector2 w(4, 5);
    EXPECT_EQ(w[1], 5.0f);
    w[2] = 1;
    EXPECT_EQ(w, Vector2(4, 5));
    // The bad read and the bad write each log once, which makes two for Vector3.
    EXPECT_EQ(capture.Count("Invalid Vector3 index!"), 2);
    EXPECT_EQ(capture.Count("Invalid Vector2 index!"), 1);
}

// The maximum edges are the position plus the size: 10 + 30 = 40 and 20 + 40 = 60. Leaving them
// out means that a point on the border of two adjoining rectangles belongs to just one of them.
TEST(Rect, ContainsTheMinimumEdgesButNotTheMaximum) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(r.size(), Vector2(30, 40));
    EXPECT_TRUE(r.Contains(Vector2(10, 20)));
    EXPECT_TRUE(r.Contains(Vector2(39.99f, 59.99f)));
    EXPECT_FALSE(r.Contains(Vector2(40, 30)));
    EXPECT_FALSE(r.Contains(Vector2(20, 60)));
    EXPECT_FALSE(r.Contains(Vector2(9.99f, 30)));
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // touching edges do not overlap
    EXPECT_FALSE(r.Overlaps(Rect(0, 0, 10, 20)));
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(3, 4)), Rect(1, 2, 3, 4));
    // Rect compares exactly, unlike the vectors, which would accept a gap this small.
    EXPECT_NE(Rect(1, 2, 3, 4), Rect(1, 2, 3, 4.000001f));
}
