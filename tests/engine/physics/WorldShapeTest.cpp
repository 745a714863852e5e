/*
 * Tests the geometry beneath the colliders directly on WorldShape values, with no World: sweeps of
 * one shape against another, the push that separates two overlapping shapes, and rays. Two helpers
 * build boxes from a centre, three axes and half extents. Sweeps report t as a fraction of the
 * motion, whereas rays report a distance.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/WorldShape.h"

using namespace engine;

namespace {

WorldShape AxisBox(Vector3 center, Vector3 half) {
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    return WorldShape::Box(center, axes, half);
}

// Rotating the three unit axes keeps them at right angles and of length 1, so the half extents
// keep their meaning.
WorldShape TurnedBox(Vector3 center, Vector3 half, Vector3 euler) {
    Quaternion q = Quaternion::Euler(euler);
    Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    return WorldShape::Box(center, axes, half);
}

TEST(WorldShapeTest, ABoxSweptThroughAThinWallMeetsItAtTheRightMoment) {
    WorldShape rider = AxisBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    WorldShape wall = AxisBox({0, 0, 5}, {2, 2, 0.01f});
    SweepHit hit;
    ASSERT_TRUE(Sweep(rider, {0, 0, 10}, wall, hit));
    // The gap between the facing sides is 4.49, and over a motion of 10 that gives t = 0.449.
    EXPECT_NEAR(hit.t, (5.0f - 0.01f - 0.5f) / 10.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-6f);
    EXPECT_FALSE(hit.startedInside);
    // The rider's front side ends at 0.5 + 4 = 4.5, before the wall at 4.99.
    EXPECT_FALSE(Sweep(rider, {0, 0, 4}, wall, hit));                         // stops short
    // Shifted by 3, the rider covers x from 2.5 to 3.5, while the wall ends at 2.
    EXPECT_FALSE(Sweep(rider.Translated({3, 0, 0}), {0, 0, 10}, wall, hit));  // passes beside it
}

TEST(WorldShapeTest, ATurnedBoxIsMetByItsRealShapeNotItsBoundingBox) {
    // A square turned 45 degrees about y: its bounding box reaches 1.414 out, its faces 1.
    WorldShape diamond = TurnedBox({0, 0, 0}, {1, 1, 1}, {0, 45, 0});
    WorldShape probe = AxisBox({1.3f, 0, 1.3f}, {0.05f, 0.05f, 0.05f});
    SweepHit hit;
    // A sweep without motion is a plain overlap test. Along the diagonal the probe's nearest
    // corner is about 1.77 from the centre, beyond the face at 1.
    EXPECT_FALSE(Sweep(probe, {0, 0, 0}, diamond, hit));  // inside the bounding box, outside the shape
    ASSERT_TRUE(Sweep(probe, {-1, 0, -1}, diamond, hit));
    EXPECT_NEAR(hit.normal.x, 0.70710677f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, 0.70710677f, 1e-4f);
}

TEST(WorldShapeTest, ASphereSweepingPastABoxCornerMissesItButCloserInHits) {
    WorldShape box = AxisBox({0, 0, 0}, {1, 1, 1});
    SweepHit hit;
    // Diagonals past the corner (1, *, 1), both through the box grown by the radius: one passes
    // 0.354 from the corner (a miss), the other 0.283 (a graze).
    WorldShape far = WorldShape::Sphere({2.6f, 0, -0.1f}, 0.3f);
    EXPECT_FALSE(Sweep(far, {-2.8f, 0, 2.8f}, box, hit));
    WorldShape near = WorldShape::Sphere({2.5f, 0, -0.1f}, 0.3f);
    ASSERT_TRUE(Sweep(near, {-2.8f, 0, 2.8f}, box, hit));
    EXPECT_GT(hit.normal.x, 0.0f);
    EXPECT_GT(hit.normal.z, 0.0f);
}

// The normal is the direction in which the first shape must move to get clear of the second. The
// box's underside is at 0.45 - 0.5 = -0.05 and the ball's at 0.2 - 0.3 = -0.1, against a road top
// at 0.
TEST(WorldShapeTest, PenetrationPushesARestingBoxStraightUp) {
    WorldShape road = AxisBox({0, -0.5f, 0}, {4, 0.5f, 50});
    WorldShape box = AxisBox({0, 0.45f, 0}, {0.5f, 0.5f, 0.5f});
    Vector3 n;
    float depth = 0;
    ASSERT_TRUE(Penetration(box, road, n, depth));
    EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    EXPECT_NEAR(depth, 0.05f, 1e-5f);
    WorldShape ball = WorldShape::Sphere({0, 0.2f, 0}, 0.3f);
    ASSERT_TRUE(Penetration(ball, road, n, depth));
    EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    EXPECT_NEAR(depth, 0.1f, 1e-5f);
}

TEST(WorldShapeTest, RaysLeaveTheShapeTheyStartInAndFindTheFaceTheyEnter) {
    WorldShape box = AxisBox({0, 0, 0}, {1, 1, 1});
    float d = 0;
    Vector3 n;
    // From inside, the way out through a face is no hit, even though the ray is long enough to
    // reach it.
    EXPECT_FALSE(RayCast(box, {0, 0, 0}, Vector3::up(), 10, d, n));
    ASSERT_TRUE(RayCast(box, {0, 5, 0.5f}, Vector3::down(), 10, d, n));
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_FLOAT_EQ(n.y, 1.0f);
    WorldShape ball = WorldShape::Sphere({0, 0, 10}, 2);
    ASSERT_TRUE(RayCast(ball, {0, 0, 0}, Vector3::forward(), 10, d, n));
    EXPECT_FLOAT_EQ(d, 8.0f);
    EXPECT_FLOAT_EQ(n.z, -1.0f);
}

}  // namespace
