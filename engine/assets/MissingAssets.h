#pragma once
// Counts what the game asked for and did not find: child paths looked up with FindChild and
// resources or templates loaded by path. Each name is logged once (a warning) and counted every
// time, so a test can assert that a whole session missed nothing:
//
//   EXPECT_EQ(world.Get<MissingAssets>().Count(), 0) << testing::PrintToString(missing.Names());

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class MissingAssets : public WorldService {
  public:
    explicit MissingAssets(World& world);

    // kind: "child", "resource", "template" ...; name: the path that was asked for.
    void Report(std::string_view kind, std::string_view name);

    // Different names missed so far.
    int Count() const { return static_cast<int>(entries_.size()); }
    // Times this name ("kind name", as Names() gives it) was missed.
    int Misses(std::string_view name) const;
    // "kind name" of each miss, in the order first missed.
    std::vector<std::string> Names() const;
    void Reset() { entries_.clear(); }

    // The active world's counter (null without an active world).
    static MissingAssets* Active();

  private:
    struct Entry {
        std::string name;
        int times;
    };
    std::vector<Entry> entries_;
};

// The descendant at `path` ("a/b/c", inactive objects included) of a child the game expects to
// be there; a missing one is counted and logged once. Null when missing.
Transform* FindChild(Transform* parent, std::string_view path);
GameObject* FindChildObject(Transform* parent, std::string_view path);

}  // namespace engine
