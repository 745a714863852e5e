// Searches for a component by type answer from a table learnt per class: whatever was asked
// before, in this world or an earlier one, a search must find exactly what dynamic_cast would, at
// the right address, in the objects' order.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class IProbe {
  public:
    virtual ~IProbe() = default;
    int mark = 7;
};
class Middle : public Behaviour {};
class Leaf : public Middle {};
class Other : public Behaviour {};
// Its Component part does not start at its first byte: a cast that forgets the offset shows.
class Offset : public IProbe, public Behaviour {};
class Both : public Middle, public IProbe {};

// Where a search lands: the index of the component it found on the object (-1: none).
template <class T>
int FoundAt(GameObject* go) {
    T* found = go->GetComponent<T>();
    if (!found) return -1;
    const auto& parts = go->components();
    for (size_t i = 0; i < parts.size(); ++i)
        if (dynamic_cast<T*>(parts[i].get()) == found) return static_cast<int>(i);
    return -2;  // an address no component has
}

using Ask = std::function<int(GameObject*)>;

struct CastCase {
    const char* title;
    std::function<void(GameObject*)> add;  // after the transform, at index 0
    std::vector<std::pair<Ask, int>> asks;  // in order, each with the index it must find
};

void PrintTo(const CastCase& c, std::ostream* os) { *os << c.title; }

template <class... C>
std::function<void(GameObject*)> Add() {
    return [](GameObject* go) { (go->AddComponent<C>(), ...); };
}

class ComponentSearch : public ::testing::TestWithParam<CastCase> {};

TEST_P(ComponentSearch, FindsWhatDynamicCastFindsWhateverWasAskedBefore) {
    // Twice: the first round may learn the answers, the second reads them, in a new world.
    for (int round = 0; round < 2; ++round) {
        World world;
        GameObject* go = world.CreateGameObject("probe");
        GetParam().add(go);
        for (size_t i = 0; i < GetParam().asks.size(); ++i) {
            const auto& [ask, expected] = GetParam().asks[i];
            EXPECT_EQ(ask(go), expected) << GetParam().title << ", question " << i << ", round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentSearch,
    ::testing::Values(
        CastCase{"its own class", Add<Leaf>(), {{FoundAt<Leaf>, 1}}},
        CastCase{"a base class finds the derived component",
                 Add<Leaf>(),
                 {{FoundAt<Middle>, 1}, {FoundAt<Behaviour>, 1}, {FoundAt<Component>, 0}}},
        CastCase{"a derived class does not match its base", Add<Middle>(), {{FoundAt<Leaf>, -1}}},
        CastCase{"a class asked about after it matched elsewhere does not match a sibling",
                 Add<Other, Leaf>(),
                 {{FoundAt<Leaf>, 2}, {FoundAt<Middle>, 2}, {FoundAt<Other>, 1}}},
        CastCase{"the first in the object's order wins",
                 Add<Middle, Leaf>(),
                 {{FoundAt<Middle>, 1}, {FoundAt<Leaf>, 2}}},
        CastCase{"a class whose component part sits at an offset is found at its own address",
                 Add<Other, Offset>(),
                 {{FoundAt<Offset>, 2}, {FoundAt<Behaviour>, 1}}},
        CastCase{"an interface is found across the class tree",
                 Add<Middle, Offset, Both>(),
                 {{FoundAt<IProbe>, 2}, {FoundAt<Middle>, 1}, {FoundAt<Both>, 3}}},
        CastCase{"the transform answers as a transform only",
                 Add<Other>(),
                 {{FoundAt<Transform>, 0}, {FoundAt<Behaviour>, 1}, {FoundAt<Offset>, -1}}}));

TEST(ComponentSearchLists, ChildrenAndWorldSearchesListEveryMatchInOrder) {
    World world;
    GameObject* root = world.CreateGameObject("root");
    root->AddComponent<Leaf>();
    GameObject* child = world.CreateGameObject("child", root->transform());
    auto* offset = child->AddComponent<Offset>();
    auto* middle = child->AddComponent<Middle>();
    GameObject* hidden = world.CreateGameObject("hidden", root->transform());
    hidden->AddComponent<Both>();
    hidden->SetActive(false);

    const std::vector<Middle*> found = root->GetComponentsInChildren<Middle>(true);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], root->GetComponent<Leaf>());
    EXPECT_EQ(found[1], middle);
    EXPECT_EQ(found[2], hidden->GetComponent<Both>());
    EXPECT_EQ(root->GetComponentsInChildren<Middle>().size(), 2u);  // the hidden one left out
    EXPECT_EQ(root->GetComponentsInChildren<IProbe>(true),
              (std::vector<IProbe*>{offset, hidden->GetComponent<Both>()}));
    EXPECT_EQ(root->GetComponentsInChildren<IProbe>(true)[0]->mark, 7);
    EXPECT_EQ(world.FindObjectsOfType<Behaviour>().size(), 3u);
    EXPECT_EQ(world.FindObjectOfType<Offset>(), offset);
    EXPECT_EQ(world.FindObjectOfType<Both>(), nullptr);
}

// Asks its object for its own kind as it goes: by then it has left the object, so neither the
// table nor dynamic_cast may hand it out half destroyed.
class AsksInDestructor : public Middle {
  public:
    std::vector<std::string>* heard = nullptr;
    ~AsksInDestructor() override {
        heard->push_back(std::string(gameObject()->GetComponent<AsksInDestructor>() ? "self" : "none") + "/" +
                         (gameObject()->GetComponent<Middle>() ? "middle" : "none"));
    }
};

TEST(ComponentSearchLists, AComponentBeingDestroyedIsNoLongerFoundEvenByItself) {
    std::vector<std::string> heard;
    {
        World world;
        GameObject* go = world.CreateGameObject("probe");
        go->AddComponent<Middle>();
        auto* first = go->AddComponent<AsksInDestructor>();
        first->heard = &heard;
        ASSERT_EQ(go->GetComponent<AsksInDestructor>(), first);  // its class is learnt while alive
        world.DestroyImmediate(first);
        auto* second = go->AddComponent<AsksInDestructor>();
        second->heard = &heard;
        world.DestroyImmediate(go->GetComponent<Middle>());  // the plain one goes first
    }  // the world's end takes the second with its object
    EXPECT_EQ(heard, (std::vector<std::string>{"none/middle", "none/none"}));
}

}  // namespace

namespace {

// More component classes than the fixed table holds, so the last ones are numbered past it.
template <int N>
class Numbered : public Middle {};

template <int... N>
void AddNumbered(GameObject* go, std::integer_sequence<int, N...>) {
    (go->AddComponent<Numbered<N>>(), ...);
}

}  // namespace

TEST(ComponentSearchLists, ClassesNumberedPastTheFixedTableAreAnsweredAsWell) {
    constexpr int kClasses = static_cast<int>(detail::kFixedClasses) + 8;
    for (int round = 0; round < 2; ++round) {
        World world;
        GameObject* go = world.CreateGameObject("many");
        AddNumbered(go, std::make_integer_sequence<int, kClasses>{});
        EXPECT_EQ(FoundAt<Numbered<kClasses - 1>>(go), kClasses);
        EXPECT_EQ(FoundAt<Numbered<0>>(go), 1);
        EXPECT_EQ(FoundAt<Leaf>(go), -1);
        EXPECT_EQ(go->GetComponentsInChildren<Middle>().size(), static_cast<size_t>(kClasses));
        EXPECT_EQ(go->GetComponentsInChildren<Numbered<kClasses - 2>>().size(), 1u);
    }
}
