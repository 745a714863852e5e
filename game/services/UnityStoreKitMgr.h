#pragma once
// An App Store review helper that this build never uses: asking for its instance makes a scene
// object "UnityStoreKitMgr" kept across scene loads, and its one operation does nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class UnityStoreKitMgr : public engine::Behaviour {
  public:
    static constexpr const char* kObjectName = "UnityStoreKitMgr";

    static inline engine::WorldStatic<engine::Ref<UnityStoreKitMgr>> _instance;

    static UnityStoreKitMgr* Instance();
    void GoToCommnet() {}
};

}  // namespace zandrove
