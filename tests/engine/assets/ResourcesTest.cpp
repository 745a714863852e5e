/*
 * Tests how assets are stored and found by path and type. The fixture tests fill the
 * ResourceRegistry of a test world, then read it back through static calls that name no world, so
 * these must resolve to the live one. Lookups that fail are tallied in the same world's
 * MissingAssets, and the tests read that tally as the other half of a lookup's result. The last
 * test uses bare worlds, one after the other, to show that neither resources nor misses carry
 * over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/MissingAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/assets/TextAsset.h"
#include "testing/TestWorld.h"

using namespace engine;

namespace {

// Any value type can be a resource; the UI's sprites are one.
struct Icon {
    std::string name;
    int width = 0;
};
struct Clip {
    std::string name;
    float length = 0.0f;
};

class ResourcesFixture : public testing::Test {
  protected:
    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    TestWorld tw;
    World& world = tw.world();
    ResourceRegistry& registry = world.Get<ResourceRegistry>();
    MissingAssets& missing = world.Get<MissingAssets>();
};

using LoadingResources = ResourcesFixture;

TEST_F(LoadingResources, EachKindLoadsByPathAndType) {
    registry.Add("Sprites/Icon/1001", Icon{"1001", 128});
    registry.Add("Sounds/cheer", Clip{"cheer", 2.5f});
    registry.Add("Tables/Level", TextAsset{"Level", R"({"Entities":[]})"});
    Templates::Register("Prefabs/Road/Coin", nullptr);

    ASSERT_NE(Resources::Load<Icon>("Sprites/Icon/1001"), nullptr);
    EXPECT_EQ(Resources::Load<Icon>("Sprites/Icon/1001")->width, 128);
    EXPECT_EQ(Resources::Load<Clip>("Sounds/cheer")->length, 2.5f);
    EXPECT_EQ(Resources::Load<TextAsset>("Tables/Level")->text(), R"({"Entities":[]})");
    const Resource* any = Resources::Load("Prefabs/Road/Coin");
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->As<Template>()->name(), "Coin");
    EXPECT_EQ(any->As<Icon>(), nullptr);
    // The failed cast to Icon just above is no miss: the path was found, only the view of it was
    // wrong.
    EXPECT_EQ(missing.Count(), 0);

    // The wrong kind at a path loads nothing, as a missing path does.
    EXPECT_EQ(Resources::Load<Icon>("Sounds/cheer"), nullptr);
    EXPECT_EQ(Resources::Load("Sprites/Icon/9999"), nullptr);
    EXPECT_EQ(missing.Count(), 2);
}

TEST_F(LoadingResources, OnePathHoldsOneResourceOfEachTypeAndReplacingKeepsItsAddress) {
    auto first = registry.Add("Shared/1001", Icon{"1001", 64});
    registry.Add("Shared/1001", TextAsset{"1001", "bytes"});
    // Path and type together form the key, so this replaces the first Icon in place and leaves the
    // TextAsset alone: three adds, two entries. The pointer from the first add then reads 256.
    auto replaced = registry.Add("Shared/1001", Icon{"1001", 256});
    EXPECT_EQ(first, replaced);
    EXPECT_EQ(first->width, 256);
    EXPECT_EQ(Resources::Load<TextAsset>("Shared/1001")->bytes, "bytes");
    EXPECT_EQ(registry.size(), 2u);
}

TEST_F(LoadingResources, LoadAllTakesAFolderAndEverythingBelowIt) {
    registry.Add("SkinIcon/1001", Icon{"1001"});
    registry.Add("SkinIcon/1002", Icon{"1002"});
    registry.Add("SkinIcon/Lock/1001_lock", Icon{"1001_lock"});
    registry.Add("SkinIcon/readme", TextAsset{"readme", ""});
    // Shares the leading letters of the folder but lies outside it, so a bare prefix match would
    // give 5 instead of 4.
    registry.Add("SkinIconOther/1003", Icon{"1003"});
    EXPECT_EQ(Resources::LoadAll("SkinIcon").size(), 4u);
    EXPECT_EQ(Resources::LoadAll("SkinIcon/").size(), 4u);
    std::vector<std::string> names;
    for (const auto& s : Resources::LoadAll<Icon>("SkinIcon")) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"1001", "1002", "1001_lock"}));
    EXPECT_EQ(Resources::LoadAll("Nothing").size(), 0u);
    EXPECT_EQ(Resources::LoadAll("").size(), 5u);
}

TEST_F(LoadingResources, MissesAreCountedEachTimeAndLoggedOnce) {
    Transform* page = world.CreateGameObject("ShopUI(Clone)")->transform();
    Templates::Register("Unused", [](GameObject*) {});
    GameObject* bg = world.CreateGameObject("bg", page);
    EXPECT_EQ(FindChild(page, "bg"), bg->transform());
    EXPECT_EQ(FindChild(page, "Panel/Close"), nullptr);
    EXPECT_EQ(FindChild(page, "Panel/Close"), nullptr);
    EXPECT_EQ(FindChildObject(page, "bg"), bg);
    Resources::Load("Sprites/none");
    Resources::Load("Sprites/none");
    Resources::Load("Sprites/none");

    // Count is the number of different names missed, not of failed lookups: five lookups failed
    // here, two for the child and three for the resource.
    EXPECT_EQ(missing.Count(), 2);
    EXPECT_EQ(missing.Names(),
              (std::vector<std::string>{"child ShopUI(Clone)/Panel/Close", "resource Sprites/none"}));
    EXPECT_EQ(missing.Misses("child ShopUI(Clone)/Panel/Close"), 2);
    EXPECT_EQ(missing.Misses("resource Sprites/none"), 3);
    EXPECT_EQ(tw.log().Count("Missing child 'ShopUI(Clone)/Panel/Close'"), 1);
    EXPECT_EQ(tw.log().Count("Missing resource 'Sprites/none'"), 1);
    missing.Reset();
    EXPECT_EQ(missing.Count(), 0);
}

TEST(LoadingResourcesPerWorld, EachWorldStartsWithItsOwnResources) {
    {
        World first;
        first.Get<ResourceRegistry>().Add("Sprites/x", Icon{"x"});
        EXPECT_NE(Resources::Load<Icon>("Sprites/x"), nullptr);
    }
    World second;
    // The first world is gone by now, so the same path misses, and the miss lands in the second
    // world's tally.
    EXPECT_EQ(Resources::Load<Icon>("Sprites/x"), nullptr);
    EXPECT_EQ(second.Get<MissingAssets>().Count(), 1);
}

}  // namespace
