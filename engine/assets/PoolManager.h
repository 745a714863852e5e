#pragma once
// The spawn pools of a world, by name, kept for the whole run:
//
//   PoolManager& pools = world.Get<PoolManager>();
//   SpawnPool* coins = pools.Has("spawn15") ? pools.Get("spawn15") : pools.Create("spawn15");

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SpawnPool.h"
#include "engine/core/World.h"

namespace engine {

class PoolManager : public WorldService {
  public:
    explicit PoolManager(World& world);
    ~PoolManager() override;

    // Makes the pool (a root object of that name kept across loads); an existing one is returned.
    SpawnPool* Create(std::string_view name);
    // Null when there is none.
    SpawnPool* Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Get(name) != nullptr; }
    std::vector<std::string> Names() const;

  private:
    void Step();
    World& world_;
    std::map<std::string, Ref<SpawnPool>, std::less<>> pools_;
};

}  // namespace engine
