// The player's model as the avatar assembles it from the worn items, on the real main scene: the
// turbo fallback, the tyre mark, the weapon mounts, repeated rebuilds and missing templates.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "game/race/PlayerAvatar.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

constexpr int kNoSuchItem = 99999;
constexpr int kVikingRider = 24;  // its weapon model is "drumstick_mesh"

struct Avatar : Race {
    PlayerAvatar* avatar() { return PlayerAvatar::instance.get().get(); }
    int Children(const engine::Ref<engine::GameObject>& holder) {
        return static_cast<int>(holder->transform()->childCount());
    }
    void Rebuild() { avatar()->ChangeAvatar(); }
};

TEST(AvatarAssembly, ATurboIdBelowTheFirstTurboBuildsTheFirstTurbosThreeEffects) {
    Avatar a;
    a.data().CurrentUseTurboId = 0;
    a.Rebuild();
    PlayerController* p = a.player();
    ASSERT_TRUE(p->blue_burner && p->red_burner && p->turbo_forever);
    EXPECT_NE(p->blue_burner->name().find("Turbo_300"), std::string::npos);
    EXPECT_NE(p->red_burner->name().find("Turbo_300_Normal"), std::string::npos);
    EXPECT_NE(p->turbo_forever->name().find("Turbo_300_Forever"), std::string::npos);
    for (engine::GameObject* fx : {p->blue_burner.get(), p->red_burner.get(), p->turbo_forever.get()})
        EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(a.MissingAssets(), 0);
}

TEST(AvatarAssembly, NoMarkUsesTheDefaultTyreLineAndAMarkWithoutATemplateLeavesNone) {
    Avatar a;
    a.data().CurrentUseMarkId = 0;
    a.Rebuild();
    ASSERT_TRUE(a.player()->trail);
    ASSERT_EQ(a.Children(a.avatar()->tyreObject), 1);
    EXPECT_NE(a.avatar()->tyreObject->transform()->GetChild(0)->gameObject()->name().find("TyreLine_Default"),
              std::string::npos);

    a.data().CurrentUseMarkId = kNoSuchItem;
    a.Rebuild();
    EXPECT_EQ(a.Children(a.avatar()->tyreObject), 0);
    // The old mark is gone and the rider's field reads as missing.
    EXPECT_FALSE(a.player()->trail);
    EXPECT_FALSE(a.player()->trailParticle);
}

TEST(AvatarAssembly, TwoRebuildsInARowLeaveOneOfEachPart) {
    Avatar a;
    a.Rebuild();
    a.Rebuild();
    EXPECT_EQ(a.Children(a.avatar()->target), 2);      // the bike and the rider
    EXPECT_EQ(a.Children(a.avatar()->FXGameObj), 3);   // the three turbo effects
    EXPECT_EQ(a.Children(a.avatar()->tyreObject), 1);  // the tyre mark
}

TEST(AvatarAssembly, ADrumstickRiderShowsItsBackCopyOnlyOnABackMountAndUnmountedCopiesStayAtTheRoot) {
    struct Case {
        bool backMount;
    };
    for (Case c : {Case{true}, Case{false}}) {
        Avatar a;
        if (!c.backMount) {
            // A rider model with bones but no weapon mounts.
            engine::Templates::Register(a.tw.world(), "PlayerChoose/Rider_024", [](engine::GameObject* root) {
                engine::Child(root, "Model/Bip001/Spine");
                root->AddComponent<engine::Animator>();
            });
        }
        a.data().CurrentUseRiderId = kVikingRider;
        a.Rebuild();
        PlayerController* p = a.player();
        EXPECT_TRUE(p->isHasWeapon) << c.backMount;
        engine::Transform* rider = a.avatar()->target->transform()->GetChild(1);
        if (c.backMount) {
            ASSERT_TRUE(p->bWp);
            EXPECT_TRUE(p->bWp->activeSelf());
            EXPECT_EQ(p->bWp->transform()->parent()->gameObject()->tag(), "Weapon_Back");
        } else {
            EXPECT_FALSE(p->bWp || p->lWp || p->rWp);
            int atRoot = 0, shown = 0;
            for (engine::Transform* child : rider->children()) {
                if (child->gameObject()->name().find("drumstick") == std::string::npos) continue;
                ++atRoot;
                shown += child->gameObject()->activeSelf();
            }
            EXPECT_EQ(atRoot, 3);
            EXPECT_EQ(shown, 2);  // left and right as made; the back copy hidden for this weapon
        }
    }
}

TEST(AvatarAssembly, WithoutABikeTemplateTheBikePartsReadAsMissing) {
    Avatar a;
    a.Rebuild();
    ASSERT_TRUE(a.player()->motorAnimator);
    a.data().CurrentUseBikeId = kNoSuchItem;
    a.Rebuild();
    EXPECT_FALSE(a.player()->motorAnimator);
    EXPECT_FALSE(a.player()->blue_burner || a.player()->red_burner || a.player()->turbo_forever);
    EXPECT_EQ(a.Children(a.avatar()->FXGameObj), 0);
    EXPECT_EQ(a.Children(a.avatar()->target), 1);  // the rider alone
}

}  // namespace
}  // namespace zandrove
