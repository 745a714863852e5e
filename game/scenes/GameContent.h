#pragma once
// Everything the game loads by path or instantiates by template name, registered per world by one
// function that the main scene's builder calls, so the app and every test see the same content.
// Each subsystem keeps its own registration function in its own folder (the race's tracks, the
// screens' pages and sprites, ...); this function only calls them in order. Registering twice on one
// world is harmless: the registries replace an entry of the same name.

namespace engine {
class World;
}

namespace zandrove::GameContent {

void Register(engine::World& world);

}  // namespace zandrove::GameContent
