#pragma once
// A scripted tap as a tester of a test build gives it. The test build's debug overlay lies over the
// middle of the screen, and a tap it takes slides it aside (that is its own click), so the tester
// taps the target once more and reaches it. A tap taken by anything else stays taken: the bot
// looks again in a later frame, as a player would.

#include <string>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace zandrove {

// True when the target (or the parent handling it) got the click.
bool TapPastDebugOverlay(engine::World& world, engine::GameObject* target);

// A tap on `target` as the event system takes it: false when there is none or the tap reached
// nothing.
bool TapObject(engine::World& world, engine::GameObject* target);
// A tap on the part at `below` under `root` (either may be missing).
bool TapBelow(engine::World& world, engine::Transform* root, const std::string& below);
// A tap on the object at a scene path.
bool TapPath(engine::World& world, const std::string& path);
// A tap a player gives a button they see: none on a hidden or greyed-out one; past the debug
// overlay.
bool TapButton(engine::World& world, engine::GameObject* target);

// True when `go` is there and active with all its parents: a part a player can see.
bool IsShown(const engine::GameObject* go);

}  // namespace zandrove
