/*
 * Plays the main page's entrance and answers the Back key. ResetUIPosition shifts the groups away
 * and takes the input lock, and PlayAnimation slides them back in one sequence. When that ends,
 * OnSlideCompleted frees the input and raises UIStartAnimationPlayCompleted, which the level strip
 * waits for before it draws itself. The flag isNeedPlayAnimation ties the two halves together: it
 * is set on arming and cleared on playing.
 */
#include "game/screens/main_menu/MainUIPage.h"

#include "engine/assets/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/screens/hub/UIManager.h"
#include "game/core/EventManager.h"

namespace zandrove {

namespace {
void Shift(engine::Transform* t, float dx, float dy) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    t->SetLocalPosition(engine::Vector3(p.x + dx, p.y + dy, p.z));
}
}  // namespace

std::vector<engine::Transform*> MainUIPage::TopGroup() const {
    std::vector<engine::Transform*> group;
    // Parts that are not assigned are left out, so callers get no null pointers.
    for (const auto* part : {&settingBtn, &outGold, &outDiamond, &mainLevelPlane, &nameInput})
        if (engine::Transform* t = part->get()) group.push_back(t);
    return group;
}

void MainUIPage::Awake() {
    ResetUIPosition();
    // The call goes through Invoke so that the page is first laid out in its shifted place and the
    // slide starts afterwards.
    Invoke("PlayAnimation", 0.0f);
}

void MainUIPage::OnEnable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &MainUIPage::OnKeyEscapeClicked);
}

void MainUIPage::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &MainUIPage::OnKeyEscapeClicked);
}

void MainUIPage::OnKeyEscapeClicked() {
    if (IsNoPopbox()) PopQuitBox();
}

bool MainUIPage::IsNoPopbox() const {
    const engine::GameObject* box = quitGameBox.get();
    if (box && box->activeInHierarchy()) return false;
    const UIManager* hub = UIManager::Instance();
    if (!hub) return true;
    // Pages are found by name among the hub's children, with the "(Clone)" suffix of instantiated
    // copies. A page missing from this list does not hold back the exit dialog, so a new popup
    // that should do so has to be added here.
    for (const char* page : {"PopBox(Clone)", "GDPRUISetting(Clone)", "CoinSiteUI(Clone)", "ShopUI(Clone)",
                             "UpgradeBikeUI(Clone)"}) {
        const engine::Transform* t = hub->transform()->Find(page);
        if (t && t->gameObject()->activeSelf()) return false;
    }
    return true;
}

void MainUIPage::PopQuitBox() {
    if (!quitGameBoxPrefab) return;
    // Keeping the reference lets IsNoPopbox see the open dialog, so a second Back press does not
    // stack another one.
    quitGameBox = engine::Ref<engine::GameObject>(engine::Instantiate(quitGameBoxPrefab, transform()));
}

void MainUIPage::OnDestroy() {
    // Armed but never played: nothing else would give the lock back.
    lock_.Release();
}

void MainUIPage::ResetUIPosition() {
    // A second shift before the slide plays would move the groups twice as far, while
    // PlayAnimation takes back one offset.
    if (isNeedPlayAnimation) return;
    isNeedPlayAnimation = true;
    lock_ = InputLock::Take();
    Shift(leftButtonList.get(), leftOffsetX, 0.0f);
    Shift(BattlePassBtn.get(), kBattlePassShift, 0.0f);
    Shift(bottomButtonList.get(), 0.0f, bottomOffsetY);
    for (engine::Transform* t : TopGroup()) Shift(t, 0.0f, topOffsetY);
}

void MainUIPage::PlayAnimation() {
    if (!isNeedPlayAnimation) return;
    isNeedPlayAnimation = false;
    slide_ = engine::Tweens::Sequence(this);
    auto join = [this](const engine::TweenHandle& tween) { slide_.Join(tween); };
    // The target is the present place minus the offset added on arming: a column resting at x =
    // 100 waits at 300 and returns to 100. The offsets must therefore not change between
    // ResetUIPosition and PlayAnimation.
    if (engine::Transform* t = leftButtonList.get())
        join(engine::Tweens::LocalMoveX(t, t->localPosition().x - leftOffsetX, startAnimationTime));
    if (engine::Transform* t = BattlePassBtn.get())
        join(engine::Tweens::LocalMoveX(t, kBattlePassRestX, startAnimationTime));
    if (engine::Transform* t = bottomButtonList.get())
        join(engine::Tweens::LocalMoveY(t, t->localPosition().y - bottomOffsetY, startAnimationTime));
    for (engine::Transform* t : TopGroup())
        join(engine::Tweens::LocalMoveY(t, t->localPosition().y - topOffsetY, startAnimationTime));
    // The kill handler carries its own copy of the lock, so it can release it even when the page
    // no longer exists.
    const InputLock lock = lock_;
    engine::Ref<MainUIPage> self(this);
    slide_.SetTarget(this);
    slide_
        .OnComplete([self] {
            if (MainUIPage* page = self.get()) page->OnSlideCompleted();
        })
        .OnKill([lock] { lock.Release(); });
}

void MainUIPage::OnSlideCompleted() {
    // Input is released before the event, so listeners run with the page's lock already given
    // back.
    lock_.Release();
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIStartAnimationPlayCompleted.Invoke(EnumViewType::main);
    if (UIManager* hub = UIManager::Instance(); hub && hub->isCompleteQuest) hub->FlyQuestTrophy();
}

}  // namespace zandrove
