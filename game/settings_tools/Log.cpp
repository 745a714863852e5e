/*
 * Plain functions forwarding to engine::Debug, so that the slots in Log have something to hold
 * until a caller replaces them.
 */
#include "game/settings_tools/Log.h"

#include "engine/log/Debug.h"

namespace zandrove::log_defaults {

void Info(std::string_view text) { engine::Debug::Log(text); }
void Error(std::string_view text) { engine::Debug::LogError(text); }
void Warning(std::string_view text) { engine::Debug::LogWarning(text); }
void Break() { engine::Debug::Break(); }

}  // namespace zandrove::log_defaults
