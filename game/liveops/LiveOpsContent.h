#pragma once
// The live operations' content: the templates and pictures the quest and stamina pages use, the
// managers of the main scene, and the parts they add to the hub.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zandrove {
class UIManager;
}

namespace zandrove::LiveOpsContent {

inline constexpr const char* kQuestBoxSmoke = "LiveOps/QuestBoxSmoke";

void Register(engine::World& world);
// The quest model, the stamina pool and the three-day activity, before the game-day clock whose first frame they hear.
void PlaceManagers(engine::World& world);
// The post-race quest page (hidden) under the hub and the stamina counter on the main menu's top group.
void BuildHubParts(engine::GameObject* hub, UIManager* manager);

}  // namespace zandrove::LiveOpsContent
