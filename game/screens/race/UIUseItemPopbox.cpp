/*
 * Shows the prop row in a popup and starts the race when the button is tapped. Template builds the
 * tree and stores the row in props; opening the popup may point the guide at the first slot. The
 * start button finds the popup through instance, and OnClickStart hands the race start to the
 * destroy callback.
 */
#include "game/screens/race/UIUseItemPopbox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/UIStartUseItemList.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

void UIUseItemPopbox::Awake() {
    UIPopBoxBase::Awake();
    instance = engine::Ref<UIUseItemPopbox>(this);
}

void UIUseItemPopbox::OnEnable() {
    UIPopBoxBase::OnEnable();
    // Choosing a prop switches the row's layout off, so it is turned on again for each showing.
    if (props)
        if (auto* layout = props->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(true);
}

void UIUseItemPopbox::OnPopBoxOpened() {
    UIPopBoxBase::OnPopBoxOpened();
    // The child count is tested before GetChild(0) so that an empty row is never indexed.
    if (platform::PlayerPrefs::HasKey("IsItemUseGuide") || !props || props->childCount() == 0) return;
    // With no prop offered here (only the reward levels' props held) the first slot stays hidden,
    // and a guide on it would dim the start button with nothing left to tap.
    engine::Transform* first = props->GetChild(0);
    if (!first->gameObject()->activeSelf()) return;
    if (UIManager* hub = UIManager::Instance()) hub->FunctionGuide(first, false);
}

void UIUseItemPopbox::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::useItem; }

void UIUseItemPopbox::OnClickStart() {
    // A second tap before the popup is gone must not apply the props or start the race again.
    if (started_) return;
    started_ = true;
    // Set before DestroySelfDirect, which leads to its call. It captures nothing and looks up the
    // hub when it runs, so it does not depend on the popup.
    OnDestroyCallback = [] {
        UIManager* hub = UIManager::Instance();
        if (!hub) return;
        hub->UseItem();
        hub->GameStart();
    };
    DestroySelfDirect();
}

engine::Template UIUseItemPopbox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<UIUseItemPopbox>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        engine::GameObject* panel =
            PageBuilder::ImageAt(root, "Panel", engine::Vector2(0, 0), engine::Vector2(720, 520))->gameObject();
        UIStartUseItemList* list = UIStartUseItemList::Build(panel, "props", 4);
        list->transform()->SetLocalPosition(engine::Vector3(0, 60, 0));
        // Build leaves the row hidden; here it is shown together with the popup.
        list->gameObject()->SetActive(true);
        page->props = engine::Ref<engine::Transform>(list->transform());
        PageBuilder::ButtonAt(panel, "StartBtn", engine::Vector2(0, -180), engine::Vector2(300, 110),
                              [](engine::GameObject*) {
                                  // The popup is looked up at the tap, so the template keeps no
                                  // pointer to a particular page.
                                  if (UIUseItemPopbox* open = instance.get().get()) open->OnClickStart();
                              });
        // The label lies over the whole button, so it must not take the taps.
        PageBuilder::Label(panel, "StartBtn/Text", "Main_Start", engine::Vector2(0, 0), engine::Vector2(300, 110), 40)
            ->SetRaycastTarget(false);
    });
}

}  // namespace zandrove
