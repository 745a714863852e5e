/*
 * Builds the settings popup from code and runs it. Template() lays out a tree of named objects,
 * Start() calls Layout() to fit that tree to the menu or the race, and most buttons then lead
 * through Click to OnClickBtn, which picks an action by object name. Switch values live in
 * GameData and are changed there directly; the page only draws them. Ordinary closing is requested
 * through EventManager, while leaving a race destroys the page directly. Managers are looked up at
 * each use and checked for null, so a step whose manager is absent is skipped.
 */
#include "game/settings_tools/OptionsUI.h"

#include <array>
#include <memory>

#include "engine/anim/AudioSource.h"
#include "engine/assets/Templates.h"
#include "engine/render/Application.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LocalizationService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/CxInterface.h"
#include "game/services/FEventSDK.h"
#include "game/services/IAPManager.h"
#include "game/settings_tools/DelicacyDragHandler.h"
#include "game/settings_tools/LanguageOptionUI.h"
#include "game/settings_tools/LinkSettings.h"
#include "game/settings_tools/SwitchLook.h"
#include "game/types/CompetitionRecord.h"

namespace zandrove {

using engine::Vector2;
using Lang = LanguageOptionUI::language;

namespace {

// The width is shared by the built panel and the fixed sizes Layout sets; the height below is only
// the starting one, which Layout may replace.
constexpr float kWidth = 680.0f;
constexpr float kTemplateHeight = 1020.0f;

// Finds the page by walking up from the button, so the template needs no pointer to a particular
// page. A button with no OptionsUI above it does nothing.
void Click(engine::GameObject* button) {
    if (auto* page = button->GetComponentInParent<OptionsUI>()) page->OnClickBtn(button);
}

// The caption fills the whole button. A null term leaves the button without one, as for the two
// close buttons.
void Button(engine::GameObject* root, const std::string& path, Vector2 at, Vector2 size, const char* term) {
    PageBuilder::ButtonAt(root, path, at, size, Click);
    if (term) PageBuilder::Label(root, path + "/Text", term, Vector2(0, 0), size, 28);
}

// The label's path has no slash before "Label", so it becomes a sibling of the button and the
// button keeps the bare name OnClickBtn compares. The knob is built at x -35, the off end of
// SwitchLook's travel, and Layout moves it to the stored state.
void Switch(engine::GameObject* root, const std::string& path, float y, const char* term) {
    PageBuilder::Label(root, path + "Label", term, Vector2(-150, y), Vector2(300, 60), 30);
    PageBuilder::ButtonAt(root, path, Vector2(170, y), Vector2(140, 60), Click);
    PageBuilder::ImageAt(root, path + "/circle", Vector2(-35, 0), Vector2(56, 56));
}

void Slider(engine::GameObject* root) {
    PageBuilder::Label(root, "bg/Delicacy/Title", "Setting_Sensitivity", Vector2(0, 50), Vector2(400, 50), 28);
    // The two markers sit at the ends of the 400 wide track, x -200 and 200, so a change of the
    // track's width means moving both.
    PageBuilder::Element(root, "bg/Delicacy/left", Vector2(-200, 0), Vector2(10, 10));
    PageBuilder::Element(root, "bg/Delicacy/right", Vector2(200, 0), Vector2(10, 10));
    PageBuilder::ImageAt(root, "bg/Delicacy/track", Vector2(0, 0), Vector2(400, 12));
    engine::RectTransform* knob = PageBuilder::Element(root, "bg/Delicacy/knob", Vector2(0, 0), Vector2(60, 60));
    auto* drag = knob->gameObject()->AddComponent<DelicacyDragHandler>();
    PageBuilder::ImageAt(root, "bg/Delicacy/knob/DelicacyCircle", Vector2(0, 0), Vector2(60, 60));
    // The knob itself takes the touch.
    PageBuilder::ImageAt(root, "bg/Delicacy/knob/hit", Vector2(0, 0), Vector2(60, 60), engine::Color(1, 1, 1, 0));
    drag->CircleSprite = {std::make_shared<const engine::Sprite>(engine::Sprite{"DelicacyCircle_Pressed", 60, 60}),
                          std::make_shared<const engine::Sprite>(engine::Sprite{"DelicacyCircle", 60, 60})};
}

// Fills in page->LanguageUI, which the open, close and row-collecting code all depend on. The
// panel is left inactive until LanguageBtn is pressed.
void LanguagePanel(engine::GameObject* root, OptionsUI* page) {
    engine::RectTransform* panel = PageBuilder::Element(root, "LanguagePanel", Vector2(0, 0), Vector2(640, 1000));
    page->LanguageUI = engine::Ref<engine::Transform>(panel);
    PageBuilder::ImageAt(root, "LanguagePanel/bg", Vector2(0, 0), Vector2(640, 1000));
    for (int i = 1; i <= 14; ++i) {
        const auto code = std::string(LanguageOptionUI::Code(static_cast<Lang>(i)));
        const std::string row = "LanguagePanel/SwitchGroup/" + code;
        // Two columns, seven rows, counted from i - 1. Language 1 lands at (-150, 400), language 4
        // at (150, 290) because 3 / 2 gives row 1, and language 14 at (150, -260).
        const Vector2 at((i - 1) % 2 == 0 ? -150.0f : 150.0f, 400.0f - 110.0f * static_cast<float>((i - 1) / 2));
        PageBuilder::Element(root, row, at, Vector2(280, 90))
            ->gameObject()
            ->AddComponent<LanguageOptionUI>()
            ->gameLanguage = static_cast<Lang>(i);
        // Every row's button has this same name, so the click handler tells the languages apart by
        // the LanguageOptionUI on the row above the button.
        PageBuilder::ButtonAt(root, row + "/LanguageSwitch", Vector2(0, 0), Vector2(280, 90), Click);
        PageBuilder::Label(root, row + "/LanguageSwitch/Text", "Language_" + code, Vector2(0, 0), Vector2(280, 90));
        PageBuilder::ImageAt(root, row + "/gou", Vector2(110, 0), Vector2(40, 40));
    }
    Button(root, "LanguagePanel/CloseLanguageBtn", Vector2(270, 460), Vector2(80, 80), nullptr);
    panel->gameObject()->SetActive(false);
}

void Raise(UIClickType click) {
    if (EventManager* events = EventManager::Instance.get().get()) events->UIClicked.Invoke(click);
}

// Asks for the close by popup kind instead of destroying the page here; the listeners of
// UIClosePopBox act on it.
void CloseSetting() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIClosePopBox.Invoke(EnumPopBoxType::setting);
}

void ShortVibration() {
    if (GameManager* session = GameManager::instance.get().get()) session->ShortVibration();
}

}  // namespace

// The object names are a contract: OnClickBtn compares them and Layout looks up the same paths, so
// a renamed element must be renamed in those places too. The page component is added first because
// the later steps store references in it.
engine::Template OptionsUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<OptionsUI>();
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.6f));
        PageBuilder::ImageAt(root, "bg", Vector2(0, 0), Vector2(kWidth, kTemplateHeight));
        PageBuilder::Label(root, "bg/Title", "Setting_Title", Vector2(0, 440), Vector2(400, 70), 40);
        Button(root, "bg/CloseBtn", Vector2(290, 460), Vector2(80, 80), nullptr);
        Switch(root, "bg/SoundSwitchBtn", 330, "Setting_Sound");
        Switch(root, "bg/MusicSwitchBtn", 250, "Setting_Music");
        Switch(root, "bg/VibrateSwitchBtn", 170, "Setting_Vibrate");
        PageBuilder::Label(root, "bg/LANGUAGE", "Setting_Language", Vector2(-150, 90), Vector2(300, 60), 30);
        Button(root, "bg/LanguageBtn", Vector2(170, 90), Vector2(200, 60), "Setting_LanguageName");
        Slider(root);
        PageBuilder::Element(root, "bg/Delicacy", Vector2(0, -20), Vector2(500, 120));
        Button(root, "bg/RemoveADBtn", Vector2(-150, -140), Vector2(260, 80), "Setting_RemoveAD");
        Button(root, "bg/RecoverBtn", Vector2(150, -140), Vector2(260, 80), "Setting_Restore");
        PageBuilder::Label(root, "bg/NoADBtn", "Setting_NoAD", Vector2(0, -140), Vector2(400, 80), 28);
        Button(root, "bg/SubscribeBtn", Vector2(-150, -230), Vector2(260, 70), "Setting_Subscribe");
        Button(root, "bg/RecoverSubscribeBtn", Vector2(150, -230), Vector2(260, 70), "Setting_RestoreSubscribe");
        Button(root, "bg/CheckPrivilegeBtn", Vector2(0, -230), Vector2(260, 70), "Setting_Privilege");
        Button(root, "bg/TrainingBtn", Vector2(0, -310), Vector2(320, 80), "Setting_Training");
        Button(root, "bg/ReturnMainBtn", Vector2(0, -310), Vector2(320, 80), "Setting_ReturnMain");
        Button(root, "bg/TextLeft", Vector2(-150, -400), Vector2(260, 50), "Setting_Privacy");
        Button(root, "bg/TextRight", Vector2(150, -400), Vector2(260, 50), "Setting_Protocol");
        PageBuilder::TextAt(root, "bg/version", Vector2(0, -460), Vector2(300, 40), 22);
        // This button calls settingGDPR directly, as OnClickBtn has no branch for its name. The
        // reference kept below lets Layout show it only to the users it concerns.
        engine::Button* gdpr = PageBuilder::ButtonAt(root, "bg/GDPRBtn", Vector2(-290, -460), Vector2(70, 70),
                                                     [](engine::GameObject* b) {
                                                         if (auto* p = b->GetComponentInParent<OptionsUI>())
                                                             p->settingGDPR();
                                                     });
        page->GDPRBtn = engine::Ref<engine::GameObject>(gdpr->gameObject());
        // NoADBtn covers the same strip, y -140, as the remove-ads and restore buttons, so it
        // starts hidden and Layout swaps it in for them.
        for (const char* off : {"bg/SubscribeBtn", "bg/RecoverSubscribeBtn", "bg/CheckPrivilegeBtn", "bg/NoADBtn"})
            root->transform()->Find(off)->gameObject()->SetActive(false);
        LanguagePanel(root, page);
    });
}

// ---------------------------------------------------------------- the page's steps

void OptionsUI::Awake() {
    UIPopBoxBase::Awake();
    // The first living page keeps the slot; a second one does not replace it. OnDestroy clears the
    // slot only if it still points to the page being destroyed.
    if (!instance.get()) instance = engine::Ref<OptionsUI>(this);
}

void OptionsUI::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::setting; }

void OptionsUI::Start() {
    UIPopBoxBase::Start();
    // Called only here, so the arrangement is not worked out again if, say, a purchase changes the
    // player state while the page is open.
    Layout();
}

void OptionsUI::OnEnable() {
    UIPopBoxBase::OnEnable();
    if (UIManager* hub = UIManager::Instance()) hub->isShowSetting = true;
    // Paired with the removal in OnDisable, so a disabled page ignores the key and an enabled one
    // is registered once.
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &OptionsUI::OnKeyEscapeClicked);
    // Lets the escape key work again on a page that was closed with it and is now shown once more.
    isKeyEscapeClicked = false;
}

void OptionsUI::OnDisable() {
    UIPopBoxBase::OnDisable();
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &OptionsUI::OnKeyEscapeClicked);
}

void OptionsUI::OnDestroy() {
    UIPopBoxBase::OnDestroy();
    if (UIManager* hub = UIManager::Instance()) hub->isShowSetting = false;
    if (instance.get().get() == this) instance = nullptr;
    // What was changed on the menu is stored as the page goes, so a kill right after keeps it.
    if (GameData* data = GameData::Instance(); data && onMenu_) data->SaveData();
}

// Paths start at the page's root. A missing object gives null, which Layout's show helper skips
// and OnClickBtn ignores.
engine::GameObject* OptionsUI::Find(const char* path) const {
    engine::Transform* t = transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// First picks the buttons and panel height for the menu or the race, then draws the stored values,
// and last adds room for the training button. If neither the menu nor the race is active, the
// buttons keep their built arrangement.
void OptionsUI::Layout() {
    auto show = [this](const char* path, bool shown) {
        if (engine::GameObject* go = Find(path)) go->SetActive(shown);
    };
    auto* bg = Find("bg") ? Find("bg")->GetComponent<engine::RectTransform>() : nullptr;
    const UIManager* hub = UIManager::Instance();
    const GameData* data = GameData::Instance();
    const IAPManager* store = IAPManager::instance.get().get();
    // Remembered for OnDestroy instead of being tested again there: ReturnToMenu brings the menu
    // back before the page goes, so a late test could take a race page for a menu page.
    onMenu_ = hub && hub->MainUI && hub->MainUI->activeInHierarchy();
    if (onMenu_) {
        show("bg/LANGUAGE", true);
        show("bg/LanguageBtn", true);
        show("bg/ReturnMainBtn", false);
        // Either the purchase flag or VIP status is enough to replace both purchase buttons with
        // the notice.
        if ((data && data->isBuyNoAdDiscount == 1) || (store && store->isVip)) {
            show("bg/NoADBtn", true);
            show("bg/RemoveADBtn", false);
            show("bg/RecoverBtn", false);
            if (bg) bg->SetSizeDelta(Vector2(kWidth, 1020));
        } else if (store && store->isOpenPurchasing) {
            show("bg/NoADBtn", false);
            show("bg/RemoveADBtn", true);
            show("bg/RecoverBtn", true);
            if (bg) bg->SetSizeDelta(Vector2(kWidth, 1100));
        } else if (bg) {
            bg->SetSizeDelta(Vector2(kWidth, 920));
        }
    } else if (hub && hub->GameUI && hub->GameUI->activeInHierarchy()) {
        // The language can be changed only from the menu, so its label and button are hidden
        // during a race.
        for (const char* path : {"bg/LANGUAGE", "bg/LanguageBtn", "bg/SubscribeBtn", "bg/RecoverSubscribeBtn",
                                 "bg/CheckPrivilegeBtn"})
            show(path, false);
        show("bg/ReturnMainBtn", true);
    }
    if (engine::GameObject* version = Find("bg/version"))
        if (auto* text = version->GetComponent<engine::Text>()) text->SetText("v" + CxInterface::AppVersionName());
    if (data) {
        // The switches are built in the off position, so one stored as on slides over as the page
        // opens.
        SwitchState(transform()->Find("bg/SoundSwitchBtn"), data->SoundSwitch);
        SwitchState(transform()->Find("bg/MusicSwitchBtn"), data->MusicSwitch);
        SwitchState(transform()->Find("bg/VibrateSwitchBtn"), data->VibrateSwitch);
    }
    ShortVibration();
    // Emptied first so that another run would not list rows twice. The list must be filled before
    // WitchLanguage below, which marks the current language by walking it.
    languageList.clear();
    if (engine::Transform* group = LanguageUI ? LanguageUI->Find("SwitchGroup") : nullptr)
        for (engine::Transform* child : group->children())
            if (auto* row = child->gameObject()->GetComponent<LanguageOptionUI>()) {
                row->Init();
                languageList.emplace_back(row);
            }
    WitchLanguage();
    const GameManager* session = GameManager::instance.get().get();
    if (GDPRBtn) GDPRBtn->SetActive(session && session->isGDPRUser);
    const GameConfig* config = GameConfig::instance.get().get();
    const LevelEntity* level = data ? data->GetLevelById(data->CurrentLevel) : nullptr;
    // Needs the tuning switch at 1 and a current level whose mapID is below 3: mapID 2 offers the
    // replay, mapID 3 does not. A missing config, player state or level row hides it.
    const bool training = config && config->训练关开关 == 1 && level && level->mapID < 3;
    show("bg/TrainingBtn", training);
    // Added to whatever height is set by now, so it must follow the branches above, which assign
    // absolute sizes. A 1100 high panel becomes 1230, and a race panel still at the built 1020
    // becomes 1150.
    if (training && bg) bg->SetSizeDelta(bg->sizeDelta() + Vector2(0, kTrainingExtraHeight));
}

// Only 1 counts as on; any other stored number is drawn as off.
void OptionsUI::SwitchState(engine::Transform* tran, int sw) { SwitchLook::Apply(tran, sw == 1); }

// Compares with the localization service's current language, not with GameData::CurrentLanguage,
// which is why SwitchLanguage calls this after data->SetLanguage().
void OptionsUI::WitchLanguage() {
    const std::string& current = world().Get<engine::LocalizationService>().terms().CurrentLanguage();
    for (const auto& row : languageList)
        if (row) row->SetLanguage(LanguageOptionUI::Code(row->gameLanguage) == current);
}

// Run by name through Invoke, so its name must match the strings in OnClickBtn and the ZMETHOD
// entry in the class.
void OptionsUI::LatencyHiding() {
    if (LanguageUI) LanguageUI->gameObject()->SetActive(false);
}

void OptionsUI::OnKeyEscapeClicked() {
    // Further presses while the page is closing are dropped, so the close events and the vibration
    // are not sent twice.
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnClickBtn(Find("bg/CloseBtn"));
}

void OptionsUI::settingGDPR() {
    ShortVibration();
    Raise(UIClickType::closeOption);
    CloseSetting();
    const GameManager* session = GameManager::instance.get().get();
    // The consent page is placed on the main canvas, not under this page, so it does not go away
    // together with it.
    if (session && session->GDPRUISettingPrefab && session->MainCanvas)
        engine::Instantiate(session->GDPRUISettingPrefab, session->MainCanvas.get());
}

// ---------------------------------------------------------------- the buttons

void OptionsUI::FlipSwitch(const char* button, int& value) {
    // The reference points into GameData, so the stored value changes at once, while saving waits
    // for OnDestroy on the menu. 1 becomes 0, and anything else becomes 1.
    value = value == 1 ? 0 : 1;
    SwitchState(transform()->Find(button), value);
}

// Without GameData the three switch branches fail their test and match nothing further down, so
// such a click has no effect.
void OptionsUI::OnClickBtn(engine::GameObject* obj) {
    if (!obj) return;
    const std::string_view name = obj->name();
    GameData* data = GameData::Instance();
    PlayerController* player = PlayerController::instance.get().get();
    if (name == "SoundSwitchBtn" && data) {
        FEventSDK::LogClickEvent("soundSwitch");
        FlipSwitch("bg/SoundSwitchBtn", data->SoundSwitch);
        // Reads the value after FlipSwitch has changed it; asking earlier would pass on the old
        // state.
        if (player) player->toggleAudio(data->SoundSwitch == 1);
    } else if (name == "MusicSwitchBtn" && data) {
        FEventSDK::LogClickEvent("musicSwitch");
        FlipSwitch("bg/MusicSwitchBtn", data->MusicSwitch);
        // The music is the AudioSource on the main camera. If there is none, only the stored value
        // and the switch's look change.
        if (engine::Camera* camera = engine::Camera::main())
            if (auto* music = camera->GetComponent<engine::AudioSource>()) music->SetEnabled(data->MusicSwitch == 1);
    } else if (name == "VibrateSwitchBtn" && data) {
        FEventSDK::LogClickEvent("vibrateSwitch");
        FlipSwitch("bg/VibrateSwitchBtn", data->VibrateSwitch);
        data->setVibrateSwitch();
        // Requested after the new value has been handed on, so the vibration is asked for under
        // the new setting.
        ShortVibration();
    } else if (name == "LanguageBtn") {
        WitchLanguage();
        if (engine::Transform* panel = LanguageUI.get()) {
            // Drops a hide still pending from a recent close. Closing and reopening 0.2 s later
            // would otherwise switch the panel off 0.1 s into its opening.
            CancelInvoke("LatencyHiding");
            panel->gameObject()->SetActive(true);
            // Starting from zero gives the full opening animation even if a closing one was cut
            // short.
            panel->SetLocalScale(engine::Vector3::zero());
            engine::Tweens::Scale(panel, 1.0f, kPanelSeconds).SetEase(engine::Ease::OutBack);
        }
    } else if (name == "CloseLanguageBtn") {
        if (engine::Transform* panel = LanguageUI.get())
            engine::Tweens::Scale(panel, 0.0f, kPanelSeconds).SetEase(engine::Ease::InBack);
        // Waits exactly as long as the shrink takes, so the panel is switched off when it has
        // reached zero size and not before.
        Invoke("LatencyHiding", kPanelSeconds);
    } else if (name == "LanguageSwitch") {
        SwitchLanguage(obj->GetComponentInParent<LanguageOptionUI>());
    } else if (name == "RemoveADBtn") {
        if (IAPManager* store = IAPManager::instance.get().get()) store->BuyNonConsumable();
        FEventSDK::LogClickEvent("OptionRemoveADBtn");
    } else if (name == "RecoverBtn") {
        if (IAPManager* store = IAPManager::instance.get().get()) store->BuyNonConsumable();
        FEventSDK::LogEvent("RecoverBtn");
    } else if (name == "TrainingBtn") {
        if (GameManager* session = GameManager::instance.get().get()) session->RepeatTutorial();
        ShortVibration();
        Raise(UIClickType::closeOption);
        CloseSetting();
        FEventSDK::LogClickEvent("tarining");
    } else if (name == "ReturnMainBtn") {
        ReturnToMenu();
    } else if (name == "CloseBtn") {
        ShortVibration();
        Raise(UIClickType::closeOption);
        CloseSetting();
    } else if (name == "TextLeft") {
        // The settings page has its own pair of links, separate from privacyPolicyUrl and
        // userAgreementUrl in the same record.
        engine::Application::OpenURL(LinkSettings::Get().settingsPrivacyUrl);
    } else if (name == "TextRight") {
        engine::Application::OpenURL(LinkSettings::Get().settingsProtocolUrl);
    }
}

// Stores and applies the language first, then has the hub redo its texts, and last moves the mark
// in the list. A button without a row above it, or no player state, changes nothing.
void OptionsUI::SwitchLanguage(LanguageOptionUI* row) {
    GameData* data = GameData::Instance();
    if (!row || !data) return;
    const std::string code(LanguageOptionUI::Code(row->gameLanguage));
    FEventSDK::LogClickEvent(code + "Switch");
    data->CurrentLanguage = code;
    data->SetLanguage();
    if (UIManager* hub = UIManager::Instance()) {
        hub->DynamicTranslate();
        hub->IsRename();
        hub->RefreshUpgradeBtnState();
    }
    WitchLanguage();
}

// Abandons the race: the record goes out not completed, the menu comes back, and the page goes at
// once; the close request's scale-out is killed with it, which gives its input lock back.
void OptionsUI::ReturnToMenu() {
    FEventSDK::LogClickEvent("closeSetting");
    if (GameManager* session = GameManager::instance.get().get()) {
        session->gameState = GameState::pause;
        if (session->CompeRecord) {
            // The record is completed before CompleteGame hands it out. With isCompleted false,
            // IsTopThree() is false even for a rank of 2, so leaving early does not count as a top
            // finish.
            session->CompeRecord->isCompleted = false;
            session->CompeRecord->playerRank = session->PlayerRank;
            if (EventManager* events = EventManager::Instance.get().get())
                events->CompleteGame.Invoke(*session->CompeRecord);
        }
    }
    if (UIManager* hub = UIManager::Instance()) hub->ReturnMainUI();
    Raise(UIClickType::closeOption);
    // Comes last because it takes this page down; nothing after it may use the page's members.
    DestroySelfDirect();
}

}  // namespace zandrove
