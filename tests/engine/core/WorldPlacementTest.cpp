// A transform keeps its world placement between changes. Whatever changed since it was last read
// (its own placement, a parent's at any level, its parent itself), what it answers must be bit for
// bit what computing the placement afresh from the chain of parents gives.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The placement computed afresh from the locals, up the chain, as nothing were kept.
struct Fresh {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Multiplies part by part, which is how a scale acts on a point and how scales combine down the
// chain.
Vector3 Mul(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }

// Recurses to the root, whose locals are its world placement, then works back down: scale the
// local position by the parent, turn it, and only then add the parent's position. The order of
// operations matters beyond the geometry, because float results depend on it and the tests compare
// exact bits. Rewriting an expression here into an equal one on paper can make the tests fail.
Fresh FreshPlacement(const Transform* t) {
    if (!t->parent()) return {t->localPosition(), t->localRotation(), t->localScale()};
    const Fresh up = FreshPlacement(t->parent());
    return {up.rotation * Mul(up.scale, t->localPosition()) + up.position, up.rotation * t->localRotation(),
            Mul(up.scale, t->localScale())};
}

// Comparing bits is stricter than comparing floats: 0.0 and -0.0 differ here, and a NaN equals
// another with the same bits. A value off by one unit in the last place fails too.
std::array<uint32_t, 3> Bits(const Vector3& v) {
    return {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
}
std::array<uint32_t, 4> Bits(const Quaternion& q) {
    return {std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z),
            std::bit_cast<uint32_t>(q.w)};
}

// root / a / b / c, and a second root "other" with a child "d"; each placed off the identity.
struct Chain {
    World world;
    // Plain pointers to transforms that live in the world. An entry must be updated by hand when
    // an object's transform is replaced.
    std::map<std::string, Transform*> t;

    // Parents come before their children, since Make looks the parent up with at(), which throws
    // for a name not yet made.
    Chain() {
        Make("root", nullptr, Vector3(1, 2, 3), Vector3(0, 30, 0), Vector3(2, 2, 2));
        Make("a", "root", Vector3(0.5f, -1, 4), Vector3(10, 0, 5), Vector3(1, 0.5f, 3));
        Make("b", "a", Vector3(-2, 0.25f, 1), Vector3(0, 45, 90), Vector3(0.75f, 1, 1));
        Make("c", "b", Vector3(3, 3, -3), Vector3(20, 10, 0), Vector3(1, 1, 1.5f));
        Make("other", nullptr, Vector3(-5, 0, 9), Vector3(0, 0, 60), Vector3(1, 3, 1));
        Make("d", "other", Vector3(0.1f, 0.2f, 0.3f), Vector3(5, 5, 5), Vector3(2, 1, 1));
    }
    void Make(const char* name, const char* parent, Vector3 p, Vector3 euler, Vector3 s) {
        GameObject* go = world.CreateGameObject(name, parent ? t.at(parent) : nullptr);
        // Entering the transform here also puts objects made in the middle of a test under every
        // later check.
        t[name] = go->transform();
        go->transform()->SetLocalPosition(p);
        go->transform()->SetLocalEulerAngles(euler);
        go->transform()->SetLocalScale(s);
    }
    Transform* operator[](const std::string& name) const { return t.at(name); }
    void ReadAll() const {
        for (const auto& [name, tr] : t) (void)tr->position();
    }
    // Every transform, read as the game reads it, against the fresh computation.
    void ExpectFresh(const std::string& when) const {
        // A point off all three axes, so an error in any part of the rotation or scale shows in
        // TransformPoint.
        const Vector3 probe(0.3f, -7, 2.5f);
        // The map goes in name order: a, b, c, d, other, root. So a, b and c are read before root,
        // and a change to root must be noticed from below without root having been read first.
        // These reads also leave every placement freshly kept for the next step.
        for (const auto& [name, tr] : t) {
            const Fresh f = FreshPlacement(tr);
            EXPECT_EQ(Bits(tr->position()), Bits(f.position)) << name << " position, " << when;
            EXPECT_EQ(Bits(tr->rotation()), Bits(f.rotation)) << name << " rotation, " << when;
            EXPECT_EQ(Bits(tr->lossyScale()), Bits(f.scale)) << name << " scale, " << when;
            EXPECT_EQ(Bits(tr->TransformPoint(probe)), Bits(f.rotation * Mul(f.scale, probe) + f.position))
                << name << " point, " << when;
        }
    }
};

struct PlacementCase {
    const char* title;
    // Steps run in order on one chain, so each starts from what the earlier ones left.
    std::vector<std::function<void(Chain&)>> steps;  // each followed by a check of every transform
};

// GoogleTest finds this by its name and prints the title for a case instead of its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.title; }

class KeptWorldPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(KeptWorldPlacement, IsWhatComputingItAfreshGivesAfterEveryChange) {
    Chain chain;
    chain.ReadAll();  // everything kept before the first change
    chain.ExpectFresh("at the start");
    // Checking after each step shows which change left something stale; a single check at the end
    // could hide it behind a later change.
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        GetParam().steps[i](chain);
        chain.ExpectFresh(std::string(GetParam().title) + ", after step " + std::to_string(i));
    }
}

using Step = std::function<void(Chain&)>;

// Each case gets a chain of its own. The world-space sets are not checked against the value asked
// for, only against the locals they leave, so rounding on the way back to locals does no harm. In
// the case that changes parents, b is made a root before other goes under c; while b still hung
// below d, a child of other, that last move would have closed a loop.
INSTANTIATE_TEST_SUITE_P(
    Engine, KeptWorldPlacement,
    ::testing::Values(
        PlacementCase{"the root moves, turns and grows",
                      {[](Chain& c) { c["root"]->SetLocalPosition(Vector3(9, 9, 9)); },
                       [](Chain& c) { c["root"]->SetLocalEulerAngles(Vector3(15, 0, 40)); },
                       [](Chain& c) { c["root"]->SetLocalScale(Vector3(0.5f, 4, 1)); }}},
        PlacementCase{"a middle transform changes while only its parent was read since",
                      {[](Chain& c) { c["b"]->SetLocalPosition(Vector3(1, 1, 1)); },
                       [](Chain& c) {
                           (void)c["a"]->position();
                           // Neither b nor c is touched, yet both hang below a, so their kept
                           // placements are out of date from here.
                           c["a"]->SetLocalScale(Vector3(3, 3, 3));
                       }}},
        PlacementCase{"changes at two levels between reads, the lower one first",
                      {[](Chain& c) {
                          c["b"]->SetLocalEulerAngles(Vector3(0, 90, 0));
                          // The part below b is already out of date when the root moves. The
                          // change must still reach a, which was up to date until now.
                          c["root"]->SetLocalPosition(Vector3(-1, -1, -1));
                      },
                       [](Chain& c) {
                           (void)c["b"]->position();  // b and its parents kept again, c not
                           // b was read just above and is out of date again at once, along with c
                           // below it.
                           c["a"]->SetLocalPosition(Vector3(2, 0, 0));
                       }}},
        PlacementCase{"world-space sets under turned and scaled parents",
                      {[](Chain& c) { c["c"]->SetPosition(Vector3(4, 5, 6)); },
                       [](Chain& c) { c["b"]->SetRotation(Quaternion::Euler(Vector3(0, 0, 33))); },
                       [](Chain& c) { c["b"]->Translate(Vector3(1, 0, 0)); },
                       [](Chain& c) { c["c"]->Rotate(Vector3(0, 12, 0), false); },
                       [](Chain& c) { c["a"]->LookAt(Vector3(10, 0, 10)); }}},
        PlacementCase{"a read subtree moves to another parent, keeping or not its world placement",
                      {[](Chain& c) { c["b"]->SetParent(c["d"]); },
                       [](Chain& c) { c["b"]->SetParent(c["root"], false); },
                       [](Chain& c) { c["b"]->SetParent(nullptr); },
                       [](Chain& c) { c["other"]->SetParent(c["c"]); }}},
        PlacementCase{"a new child under a read parent, and a sibling reordered",
                      {[](Chain& c) { c.Make("e", "c", Vector3(1, 0, 0), Vector3(0, 0, 10), Vector3(1, 1, 1)); },
                       [](Chain& c) { c["b"]->SetAsFirstSibling(); }}},
        PlacementCase{"a transform replaced by a rect transform keeps its children's placement",
                      {[](Chain& c) {
                          auto* rect = c["a"]->gameObject()->AddComponent<RectTransform>();
                          // Adding the rect transform replaces the object's transform, so the
                          // entry must follow it; otherwise the checks would read the old one.
                          c.t["a"] = rect;
                          // Moving the new transform shows that b and c now take their placement
                          // from it, beyond merely keeping the old values.
                          rect->SetLocalPosition(Vector3(0, 7, 0));
                      }}}));

}  // namespace
