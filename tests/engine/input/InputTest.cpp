/*
 * Feeds presses, taps and finger moves into a world's InputState and checks what the static Input
 * calls report after each World::Step. Events given between two steps show up together in the next
 * frame, so the order of event, step and read is what each test is about. Keys and the mouse
 * button are read as held, down and up; fingers are read as touches with a phase and a movement.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One frame's answers, copied out because the next step changes what Input reports.
struct Frame {
    bool held, down, up;
};

Frame KeyFrame(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }
Frame MouseFrame() {
    return {Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)};
}

}  // namespace

TEST(Input, KeyEdgesLastExactlyOneFrameAndTheKeyStaysHeldUntilReleased) {
    World world;
    InputState& input = world.Get<InputState>();
    input.PressKey(KeyCode::Escape);
    std::vector<Frame> frames;
    for (int i = 0; i < 3; ++i) {
        world.Step(kFrame);
        frames.push_back(KeyFrame(KeyCode::Escape));
    }
    // Given after the third frame was recorded, so the up edge belongs to the fourth.
    input.ReleaseKey(KeyCode::Escape);
    for (int i = 0; i < 2; ++i) {
        world.Step(kFrame);
        frames.push_back(KeyFrame(KeyCode::Escape));
    }
    // One row per step, as held, down, up: pressed before row 0, released before row 3. In the
    // release frame the key is up and no longer held.
    const Frame expected[] = {{true, true, false},
                              {true, false, false},
                              {true, false, false},
                              {false, false, true},
                              {false, false, false}};
    // Stops here on a wrong count, since the loop below indexes both lists by the same number.
    ASSERT_EQ(frames.size(), std::size(expected));
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].held, expected[i].held) << "frame " << i;
        EXPECT_EQ(frames[i].down, expected[i].down) << "frame " << i;
        EXPECT_EQ(frames[i].up, expected[i].up) << "frame " << i;
    }
}

TEST(Input, ATapWithinOneFrameGivesOneDownAndOneUpEdgeInThatFrame) {
    World world;
    InputState& input = world.Get<InputState>();
    // Press and release both land before the step, so both edges must show in one frame while held
    // is already false.
    input.TapKey(KeyCode::Space);
    input.Tap(Vector2(100, 200));
    world.Step(kFrame);
    Frame key = KeyFrame(KeyCode::Space);
    Frame mouse = MouseFrame();
    EXPECT_TRUE(key.down && key.up && !key.held);
    EXPECT_TRUE(mouse.down && mouse.up && !mouse.held);
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    world.Step(kFrame);
    key = KeyFrame(KeyCode::Space);
    mouse = MouseFrame();
    EXPECT_FALSE(key.down || key.up || key.held);
    EXPECT_FALSE(mouse.down || mouse.up || mouse.held);
}

TEST(Input, PressingAHeldKeyAgainGivesNoSecondDownEdge) {
    World world;
    InputState& input = world.Get<InputState>();
    input.PressKey(KeyCode::W);
    world.Step(kFrame);
    // The key was never released, so this press must not restart the edge.
    input.PressKey(KeyCode::W);
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::S));
}

TEST(Input, TouchPhasesFollowTheFingerFrameByFrame) {
    World world;
    InputState& input = world.Get<InputState>();
    std::vector<TouchPhase> phases;
    std::vector<Vector2> deltas;
    // An ASSERT that fails in here leaves only the lambda, not the test, and that frame is then
    // missing from phases and deltas.
    auto record = [&] {
        world.Step(kFrame);
        ASSERT_EQ(Input::touchCount(), 1);
        phases.push_back(Input::GetTouch(0).phase);
        deltas.push_back(Input::GetTouch(0).deltaPosition);
    };
    input.PointerDown(Vector2(10, 10));
    record();
    record();
    input.PointerMove(Vector2(15, 10));
    // Two moves before one step count as one: from (10, 10) to (20, 12) gives a delta of (10, 2).
    input.PointerMove(Vector2(20, 12));
    record();
    input.PointerUp();
    // A lifted finger still counts for the frame in which it ends and is gone the step after.
    record();
    world.Step(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                               TouchPhase::Ended}));
    EXPECT_EQ(deltas[2], Vector2(10, 2));
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 12, 0));  // lifted where it last was
}

TEST(Input, AFingerLiftedInTheFrameItWentDownBeginsThenEndsNextFrame) {
    World world;
    InputState& input = world.Get<InputState>();
    // A touch has a single phase per frame, so Began and Ended need two frames, while the mouse
    // can show both edges in one.
    input.Tap(Vector2(5, 5));
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));  // the mouse edge came with the tap's own frame
    world.Step(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, SecondFingersCountOnlyWithMultiTouch) {
    World world;
    InputState& input = world.Get<InputState>();
    input.PointerDown(Vector2(1, 1), 0);
    input.PointerDown(Vector2(2, 2), 1);
    world.Step(kFrame);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    // Finger 1 is still down and finger 2 comes down after this; neither may be counted, which
    // leaves finger 0 alone.
    Input::setMultiTouchEnabled(false);
    input.PointerDown(Vector2(3, 3), 2);
    world.Step(kFrame);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST(Input, ReadingOutOfRangeOrWithoutAWorldIsSafe) {
    // Declared outside the inner block so that it outlives the world it listens to.
    LogCapture log;
    {
        World world;
        // Only an index below touchCount is valid; any other logs an error and gives a touch with
        // finger id 0.
        Touch t = Input::GetTouch(3);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_TRUE(log.Contains("index 3 out of bounds"));
        // A value outside the key range is reported when it is pressed, without waiting for a
        // step.
        world.Get<InputState>().PressKey(static_cast<KeyCode>(9999));
        EXPECT_TRUE(log.Contains("9999 is not a key"));
    }
    // The world is gone by now, and the static calls answer as if nothing were pressed or touched.
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
}
