/*
 * Gives the game one compile-time count, readable without an instance.
 */
#pragma once

namespace zandrove {

class GameConst {
  public:
    static constexpr int ACTIVITY_QUEST_COUNT = 2;
};

}  // namespace zandrove
