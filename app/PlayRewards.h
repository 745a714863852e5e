#pragma once
// The rewards a play session's player meets on the results pages, answered through the event
// system as a player would. The spin wheel: ad spins until the skin comes (no thanks when no ad
// does): "Spin wheel (level 7): Gold x100, Diamond x5, Rider_Drifter (skin)". The level-progress
// reward: taken free, or for an ad when one comes, else declined: "Progress reward: Rider_Maverick
// (free)". The bar's move: "Progress: 60% → 80%". The finish photo: "Photo: 2026-01-01-00-04-31.hex
// (album holds 3)", and the album folder at the end. It is not a game class.

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace zandrove::PlayRewards {

// Plays the spin wheel when it is the popup up; its line, or nothing when it is not up. Its ads and
// spins take their own frames, beyond a race's frame cap (three ad spins outlast it).
std::optional<std::string> PlaySpinWheel(engine::World& world);
// Plays the level-progress reward popup when it is up; its line, or nothing when it is not up.
std::optional<std::string> PlayProgressReward(engine::World& world);
// The bar's label on the result rewards page ("60%"); empty while the page is hidden.
std::string ProgressLabel();
// "Photo: <newest file> (album holds N)"; nothing when the folder holds no photo.
std::optional<std::string> PhotoLine();
// "Album folder: <folder>, N files, newest <name>".
std::string AlbumFolderLine();

}  // namespace zandrove::PlayRewards
