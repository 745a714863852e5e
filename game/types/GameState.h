#pragma once

namespace zandrove {

// The race session's state; nothing is saved while a race is playing.
enum class GameState { none, playing, pause, end };

}  // namespace zandrove
