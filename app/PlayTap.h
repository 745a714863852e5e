#pragma once
// A scripted tap as a tester of a test build gives it. The test build's debug overlay lies over the
// middle of the screen, and a tap it takes slides it aside (that is its own click), so the tester
// taps the target once more and reaches it. A tap taken by anything else stays taken: the bot
// looks again in a later frame, as a player would.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zandrove {

// True when the target (or the parent handling it) got the click.
bool TapPastDebugOverlay(engine::World& world, engine::GameObject* target);

// True when `go` is there and active with all its parents: a part a player can see.
bool IsShown(const engine::GameObject* go);

}  // namespace zandrove
