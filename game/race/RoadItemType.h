#pragma once

namespace zandrove {

// The kind of a road item, held by its roadItem component; what a contact does is the rider's.
enum class RoadItemType {
    none,
    obstacle,   // ramp: landing on its top launches a jump
    speed,      // boost board
    explosion,  // deadly obstacle (a stuck death when the object's name holds "Stuck")
    box,
    coin,
    key,
    TreasureChest,
    rainbow,  // ramp onto the sky road
    rainbowEnd,
    diamond,
    rainbowObstacle,
    rainbowExplosion,
    water,
    N2O,
    cover,  // open well lid
    panda,
    snow,
    poop,
    tornado,
    Stuckpoint,  // the jump over the stuck-point gap
    train,
};

}  // namespace zandrove
