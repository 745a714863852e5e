/*
 * Registers the loading overlay's template, which ShowLoadingAdMessage later finds by path.
 */
#include "game/services/ServicesContent.h"

#include "game/services/LoadingAdMessageManage.h"

namespace zandrove::ServicesContent {

void Register(engine::World& world) { LoadingAdMessageManage::RegisterTemplate(world); }

}  // namespace zandrove::ServicesContent
