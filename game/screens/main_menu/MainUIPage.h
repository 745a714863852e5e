#pragma once
// The main page's entrance: the top group, the left column, the bottom row and the battle-pass
// button start shifted off their places and slide back together, with input locked from the
// moment the slide is armed until it ends. The page arms it when created and plays it on the
// next frame; the return to the menu arms it again and plays it after its fade-in.
//
// One armed slide at a time: arming again before it plays does nothing (no second lock, no second
// shift), and the slide gives its lock back whether it completes or is killed (the page destroyed
// mid-slide).
//
// While shown the page listens to the Back key: with nothing else open over the menu (no popup,
// shop, coin top-up, consent settings or upgrade page) it opens the exit dialog.

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "game/screens/hub/InputLock.h"

namespace zandrove {

class MainUIPage : public engine::Behaviour {
  public:
    static constexpr float kBattlePassShift = -265.0f;
    static constexpr float kBattlePassRestX = -275.0f;

    // The top group: settings button, coin counter, diamond counter, level strip, name field.
    engine::Ref<engine::Transform> settingBtn;
    engine::Ref<engine::Transform> outGold;
    engine::Ref<engine::Transform> outDiamond;
    engine::Ref<engine::Transform> mainLevelPlane;
    engine::Ref<engine::Transform> nameInput;
    float topOffsetY = 200.0f;
    engine::Ref<engine::Transform> leftButtonList;
    float leftOffsetX = 200.0f;
    engine::Ref<engine::Transform> bottomButtonList;
    float bottomOffsetY = -250.0f;
    float startAnimationTime = 1.0f;
    engine::Ref<engine::Transform> BattlePassBtn;
    bool isNeedPlayAnimation = false;
    // The activity entrance; the hub shows it while a festival is on.
    engine::Ref<engine::GameObject> m_ActivityBtn;
    engine::GameObject* ActivityBtn() const { return m_ActivityBtn.get(); }
    engine::Template quitGameBoxPrefab;
    engine::Ref<engine::GameObject> quitGameBox;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnKeyEscapeClicked();
    bool IsNoPopbox() const;
    void PopQuitBox();

    void ResetUIPosition();
    void PlayAnimation();
    void OnPageCompletedOpened() { PlayAnimation(); }
    // A slide armed or running holds the lock.
    bool isLocked() const { return lock_.held(); }

    ZANDROVE_METHODS(MainUIPage, ZMETHOD(MainUIPage, PlayAnimation))

  private:
    std::vector<engine::Transform*> TopGroup() const;
    void OnSlideCompleted();

    InputLock lock_;
    engine::Sequence slide_;
};

}  // namespace zandrove
