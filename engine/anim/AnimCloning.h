#pragma once
// How a copy of a live object (Templates::Instantiate of a GameObject) keeps its animators,
// effects and sounds.
//
// Copied: an animator's controller, speed, update mode and keep-state flag; a particle system's
// main and emission settings; a trail's emitting flag, lifetime and vertex distance; a particle
// or trail renderer's enabled flag; an audio source's clip, volume, pitch, loop, mute and
// playOnAwake. Not copied: what they are doing. The copy's animator starts at its controller's
// default state with the default parameters, its particle system and audio source are stopped
// until played (or until playOnAwake plays them when the copy wakes), and its trail is empty.

namespace engine {

// Registers the copy functions of the animation components; calling it again does nothing.
// Each of them calls it when attached, so it has run before any of them can be copied.
void RegisterAnimCloning();

}  // namespace engine
