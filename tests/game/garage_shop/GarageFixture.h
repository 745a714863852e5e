#pragma once
// The garage on the real main scene of a returning player at level 7 (the garage opens at level 6),
// opened by the menu's garage button through the event system.

#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ItemManager.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/CameraChangeMoving.h"
#include "tests/game/services/StoreFixture.h"

namespace zandrove::testing {

inline constexpr const char* kGarage = "CarportUIPrefab(Clone)/";

struct GarageScene {
    StoreScene s;

    // `seed` changes the stored player before the relaunch that opens the menu.
    // A player who has been in the garage before, unless `firstVisit`.
    template <class F = void (*)(GameData&)>
    explicit GarageScene(F seed = [](GameData&) {}, bool firstVisit = false) {
        if (!firstVisit) platform::PlayerPrefs::SetInt("IsCarportGuide", 1);
        s.data().CurrentLevel = 7;
        s.data().Diamond = 0;
        s.data().coins = 1000;
        seed(s.data());
        s.data().SetCurrentLevel();
        s.data().SaveData();
        s.Relaunch(false);
    }

    CarportUI& page() {
        if (!CarportUI::Instance()) throw std::runtime_error("no garage page");
        return *CarportUI::Instance();
    }
    GameData& data() { return s.data(); }
    // The menu's garage button, then the catalogue's second step.
    void Open() {
        // The button sits in the menu, or in the garage guide's overlay while that guide points at it.
        engine::Button* button = s.hub().CarportBtn.get();
        ASSERT_NE(button, nullptr);
        const engine::ClickResult tap = s.tw.Click(engine::EventSystem::PathOf(button->gameObject()));
        EXPECT_TRUE(tap) << tap.reason;
        s.tw.Step(3);
        ASSERT_NE(CarportUI::Instance(), nullptr);
    }
    engine::ClickResult Click(const std::string& below) { return s.Click(kGarage + below); }
    engine::Transform* Find(const std::string& below) { return s.Find(kGarage + below); }
    bool Shown(const std::string& below) {
        engine::Transform* t = Find(below);
        return t && t->gameObject()->activeInHierarchy();
    }
    std::string Text(const std::string& below) { return s.TextAt(kGarage + below); }
    engine::GameObject* Tile(int id) {
        auto it = page().ItemObjList.find(id);
        return it == page().ItemObjList.end() ? nullptr : it->second.get();
    }
    bool TileShows(int id, const char* part) {
        engine::GameObject* tile = Tile(id);
        engine::Transform* t = tile ? tile->transform()->Find(part) : nullptr;
        return t && t->gameObject()->activeSelf();
    }
    // The rig's animator state: "Default" until a tab switch moves the camera.
    bool CameraMoved() {
        CameraChangeMoving* rig = page().cameraRig.get();
        engine::Animator* animator = rig ? rig->CameraAni.get() : nullptr;
        return animator && !animator->GetCurrentAnimatorStateInfo(0).IsName("Default");
    }
};

}  // namespace zandrove::testing
