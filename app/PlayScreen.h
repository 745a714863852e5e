#pragma once
// The screen as the session bots see it before they tap: free when no input lock holds it and no
// ad's loading overlay lies over it (on the Java side's channels a rewarded video keeps that
// overlay and its full-screen mask up for as long as the video plays). A bot waits while the
// screen is not free rather than tapping into the overlay and giving up.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/services/CxInterface.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

inline bool AdOverlayCovers() {
    const SDKTool* tool = SDKTool::Instance.get().get();
    const engine::GameObject* overlay = tool ? tool->LoadingAdMessageManageObj.get() : nullptr;
    if (!overlay || !overlay->activeInHierarchy()) return false;
    const engine::Transform* mask = overlay->transform()->Find("Mask");
    return mask && mask->gameObject()->activeInHierarchy();
}

// A rewarded video can be asked for: the maker's SDK has one loaded, or on the other channels the
// Java side last said one is available.
inline bool VideoReady() {
    if (CxInterface::ChannelName() == MorvaneSDK::kMakerChannel) {
        const MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
        return sdk && sdk->isReadyValue;
    }
    const SDKTool* tool = SDKTool::Instance.get().get();
    return tool && tool->IsRewardedVideoAvailable;
}

inline bool ScreenFree() { return UITouchMask::maskCount.get() == 0 && !AdOverlayCovers(); }

// The new player's tutorial is still to be played: its guide holds the menu.
inline bool TutorialDue() {
    const GameData* data = GameData::Instance();
    return data && data->isNoviceGuide == 1;
}

// The menu page itself shows, free, with no popup and no guide over it.
inline bool MenuAtRest(const UIManager& hub) {
    return ScreenFree() && PopBoxManager::curPopBoxType.get() == EnumPopBoxType::none && !hub.FunctionGuidePanel &&
           hub.MainUI && hub.MainUI->activeInHierarchy();
}

// What lies over the centre of the control at `path` (its path), or "" when a finger there would
// touch the control itself. A bot looks before it taps: a tap on what covers a control acts on that
// instead.
inline std::string CoveredBy(engine::World& world, const std::string& path) {
    auto& events = world.Get<engine::EventSystem>();
    engine::GameObject* control = events.FindByPath(path);
    engine::RectTransform* rect = control ? engine::RectTransform::Of(control->transform()) : nullptr;
    if (!rect || !control->activeInHierarchy()) return "";
    const engine::Graphic* top = events.RaycastTop(engine::EventSystem::ScreenCenterOf(rect));
    if (!top || top->transform()->IsChildOf(control->transform())) return "";
    return engine::EventSystem::PathOf(top->gameObject());
}

}  // namespace zandrove
