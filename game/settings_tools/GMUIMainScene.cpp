// The GM panel's buttons that act on the main scene: wallet, items and progress; quests, the
// battle pass and pages; the race, the AI riders and the camera; ads and purchases. Each acts on
// its owner directly; an owner missing from the scene makes the button do nothing.

#include <algorithm>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/liveops/BattlePassProcess.h"
#include "game/liveops/QuestManager.h"
#include "game/liveops/StaminaSystem.h"
#include "game/race/CameraController.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerAvatar.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/IAPManager.h"
#include "game/settings_tools/DebugConfig.h"
#include "game/settings_tools/GMUI.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;

namespace {

// The order here is the order in the grid. Each name is at once the object name, the caption and
// the key the handler groups compare, so a new entry needs a matching branch in one of them, and
// an entry in kNumericButtons if it takes a required number.
constexpr const char* kMainButtons[] = {
    "AddCoinBtn", "AddDiamondBtn", "KeysBtn", "AddStamina", "SetLevelBtn", "BikeLevelBtn", "LevelProgressBtn",
    "ItemSwitchBtn", "UnlockFunctionBtn", "SkinSwitchBtn", "addSkin", "MysticalSwitchBtn", "ClearDataBtn",
    "CompleteQuest", "DebugResultQuest", "TryOpenQuestPage", "SignNoLimit", "SignFromFirstDay", "battlePassExp",
    "battlePassLevel", "battlePassAdvanced", "LimitRewardSwitch", "PushNoAdUI", "OpenSpin",
    "OpenLevelProgressReward", "TouchSpeedBtn", "AroundSpeed", "CameraAround", "AIFrontUnvisibleBtn",
    "AIBeforeUnvisibleBtn", "AISkin", "DebuffAI", "LuckyBtn", "StartPosBtn", "ShieldBtn", "UIHideBtn",
    "UseItemUIType", "EGraphicLevel", "ChangeAbTest", "DelAbTest", "ChangeChannel", "ChangeLocalVersion",
    "DelLocalCache", "UseLocalData", "UserServerData", "Language", "ADSwitch", "PurchasTest",
    "GoogleInitSwitch"};

// The capital flag only selects the spelling used in the hint.
const char* TrueFalse(bool v, bool capital) { return v ? (capital ? "True" : "true") : (capital ? "False" : "false"); }

void RaisePopBox(EnumPopBoxType kind) {
    if (EventManager* events = EventManager::Instance.get().get()) events->UIOpenPopBox.Invoke(kind);
}

}  // namespace

// Uses the same child names, "Input" and "HintText", as the loading panel. ShowHint finds its
// label by that name, so a renamed label would silently stop showing messages.
void GMUI::BuildMainPanel(engine::GameObject* root) {
    GMUI* panel = root->AddComponent<GMUI>();
    PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.8f));
    engine::Image* field = PageBuilder::ImageAt(root, "Input", Vector2(0, 600), Vector2(600, 70));
    auto* input = field->gameObject()->AddComponent<engine::InputField>();
    input->SetTextComponent(PageBuilder::TextAt(root, "Input/Text", Vector2(0, 0), Vector2(580, 60), 30));
    PageBuilder::TextAt(root, "HintText", Vector2(0, 530), Vector2(600, 60), 26);
    int i = 0;
    for (const char* name : kMainButtons) {
        // Four columns, at x = -270, -90, 90 and 270, with rows 72 apart. The last of the 49 names
        // has i = 48, so it lands in column 0 of row 12 at y = 460 - 864 = -404. Row 14 would fall
        // at -548, on top of CloseBtn at -560, so the grid has room for 56 names.
        const float x = -270.0f + 180.0f * static_cast<float>(i % 4);
        const float y = 460.0f - 72.0f * static_cast<float>(i / 4);
        PageBuilder::ButtonAt(root, name, Vector2(x, y), Vector2(170, 64),
                              [panel](engine::GameObject* obj) { panel->OnClickBtn(obj); });
        PageBuilder::TextAt(root, std::string(name) + "/Text", Vector2(0, 0), Vector2(170, 64), 18)->SetText(name);
        ++i;
    }
    PageBuilder::ButtonAt(root, "CloseBtn", Vector2(0, -560), Vector2(300, 80),
                          [panel](engine::GameObject* obj) { panel->OnClickBtn(obj); });
    PageBuilder::TextAt(root, "CloseBtn/Text", Vector2(0, 0), Vector2(300, 80), 26)->SetText("CloseBtn");
}

// The prop reset: every in-race prop of the table gets `count` (5 for 0).
void GMUI::ResetProps(int count) {
    GameData* data = GameData::Instance();
    ItemManager* items = ItemManager::instance.get().get();
    // Both owners are checked before anything is cleared, so a missing ItemManager cannot leave
    // the player with an emptied list.
    if (!data || !items) return;
    // Emptied first, so that the new counts do not build on what was held before.
    data->HaveCarports.Clear();
    for (const ItemEntity& row : data->ItemDataBase.Entities)
        if (row.itemType == "inGame") items->AddItem(row.itemID, count == 0 ? 5 : count);
}

// Switches between owning every active item that is not an in-race prop and owning only a default
// bike and rider. The choice compares counts, not IDs: with 12 such rows and 3 skins owned, the
// first click grants all 12; the next finds 12 < 12 false and goes back to the defaults.
void GMUI::ToggleSkins() {
    GameData* data = GameData::Instance();
    if (!data) return;
    std::vector<int> rows;
    for (const ItemEntity& row : data->ItemDataBase.Entities)
        if (row.isActive == 1 && row.itemType != "inGame") rows.push_back(row.itemID);
    // The old count must be taken before the list is cleared, since it decides the direction
    // below.
    const size_t had = data->HaveSkinList.size();
    data->HaveSkinList.clear();
    if (had < rows.size()) {
        data->HaveSkinList = rows;
    } else {
        data->RefitProgressDictionary.Clear();
        // With an empty bike table the bike in use stays as it is.
        if (!data->bikeLevel.Entities.empty()) data->CurrentUseBikeId = data->bikeLevel.Entities.front().bikeID;
        data->CurrentUseRiderId = 11;
        // The owned list is built from the IDs in use, so what is equipped is also owned. The
        // avatars are refreshed only after these IDs are set.
        data->HaveSkinList = {data->CurrentUseBikeId, data->CurrentUseRiderId};
        if (PlayerAvatar* avatar = PlayerAvatar::instance.get().get()) avatar->ChangeAvatar();
        if (PlayerController* player = PlayerController::instance.get().get()) player->ResetAvatar();
    }
    ShowHint(data->HaveSkinList.size() == rows.size() ? "已解锁全部皮肤" : "恢复默认皮肤");
}

// Without GameData this claims no name, and the later groups do not know these names, so the click
// does nothing. Branches that run to the end share the SaveData call at the bottom; a return
// inside a branch skips it.
bool GMUI::ActOnWallet(const std::string& name, const std::string& parameter, int n, engine::GameObject* obj) {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    if (!data) return false;
    if (name == "AddCoinBtn") {
        // The amount goes through the hub, not straight into GameData, so without a hub no coins
        // are given. The effect gets the clicked button's transform.
        if (hub) {
            hub->CreateCoinEffect(obj ? obj->transform() : nullptr, nullptr);
            hub->UpdateCoinsUI(n, false);
        }
    } else if (name == "AddDiamondBtn") {
        if (hub) {
            hub->CreateDiamondEffect(obj ? obj->transform() : nullptr);
            hub->UpdateDiamondUI(n);
        }
    } else if (name == "KeysBtn") {
        data->keys = n;
        ShowHint("钥匙:" + engine::ToString(n));
    } else if (name == "AddStamina") {
        if (StaminaSystem* stamina = StaminaSystem::Instance.get().get()) stamina->AddStamina(n);
    } else if (name == "SetLevelBtn") {
        data->CurrentLevel = n;
    } else if (name == "BikeLevelBtn") {
        data->CurrentBikeLevel = n;
    } else if (name == "LevelProgressBtn") {
        // The parameter is only checked.
    } else if (name == "ItemSwitchBtn") {
        int count = 0;
        // An empty field leaves count at 0, which ResetProps turns into 5 of each prop. Text that
        // is not a number stops here, before any prop is cleared and without a save.
        if (!parameter.empty() && !ParseLoose(parameter, count)) return true;
        ResetProps(count);
    } else if (name == "UnlockFunctionBtn") {
        data->isUnlockFunction = true;
        platform::PlayerPrefs::SetInt("IsCarportGuide", 1);
        // The same value goes into GameData and into the preferences, so the two must be changed
        // together.
        data->IsFirstResult = 2;
        platform::PlayerPrefs::SetInt("IsFirstResult", 2);
        // Refreshed after the flags are set, so the hub redraws with the new state.
        if (hub) hub->RefreshMainUI();
        ResetProps(1);
    } else if (name == "SkinSwitchBtn") {
        // An empty field toggles the whole collection; a number adds that single ID.
        if (parameter.empty()) {
            ToggleSkins();
        } else {
            int id = 0;
            if (!ParseLoose(parameter, id)) return true;
            // The search keeps an ID from being listed twice. The ID is not compared with the item
            // table, and the hint appears whether or not it was new.
            if (std::find(data->HaveSkinList.begin(), data->HaveSkinList.end(), id) == data->HaveSkinList.end())
                data->HaveSkinList.push_back(id);
            ShowHint("已解锁皮肤ID：" + engine::ToString(id));
        }
    } else if (name == "addSkin") {
        if (ItemManager* items = ItemManager::instance.get().get()) items->addSkin(n);
    } else if (name == "MysticalSwitchBtn") {
        // Leaves the player one point short of the box: a requirement of 100 would give 99, so the
        // next point reaches it.
        if (const GameConfig* config = GameConfig::instance.get().get())
            data->MysticalBoxIntegral = config->神秘宝箱所需积分 - 1;
    } else if (name == "ClearDataBtn") {
        data->OnDeleteAll();
    } else {
        return false;
    }
    data->SaveData();
    return true;
}

// Unlike ActOnWallet, this group works without GameData: each branch checks the owner it needs,
// and the name is claimed even when that owner is missing.
bool GMUI::ActOnQuestsAndPages(const std::string& name, int n) {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    QuestManager* quests = QuestManager::Instance.get().get();
    DebugConfig* debug = DebugConfig::instance.get().get();
    if (name == "CompleteQuest") {
        // The player types 1 to 4 and the quest manager receives 0 to 3. Other numbers are
        // ignored, though the click still counts as handled.
        if (quests && n >= 1 && n <= 4) quests->GMCompletedQuest(n - 1);
    } else if (name == "DebugResultQuest") {
        if (quests) quests->DebugRandomCompleteAQuest();
        if (hub) hub->TryOpenQuestPage();
    } else if (name == "TryOpenQuestPage") {
        if (hub) hub->TryOpenQuestPage();
    } else if (name == "SignNoLimit") {
        if (debug) debug->无限签到 = !debug->无限签到;
    } else if (name == "SignFromFirstDay") {
        if (debug) debug->从零开始签到 = !debug->从零开始签到;
    } else if (name == "battlePassExp") {
        if (data) data->addBattlePassExp(n);
        Close();
    } else if (name == "battlePassLevel") {
        // The level is written before the bar is initialised again; the other way round, the bar
        // would be set up ahead of the change.
        if (data) data->BattlePass_CurrentLevel = n;
        if (BattlePassProcess* bar = BattlePassProcess::Of(hub ? hub->battlePassProcess.get() : nullptr)) bar->initData();
        ShowHint("BattlePass等级已改为" + engine::ToString(n));
    } else if (name == "battlePassAdvanced") {
        if (data) data->BattlePassAdvanceUnlock();
        ShowHint("BattlePass已解锁");
    } else if (name == "LimitRewardSwitch") {
        // Returns true although nothing was toggled, because the name belongs to this group and
        // needs no further search.
        if (!data) return true;
        data->AlwaysPushLimitReward = !data->AlwaysPushLimitReward;
        ShowHint(TrueFalse(data->AlwaysPushLimitReward, false));
    } else if (name == "PushNoAdUI") {
        if (hub) hub->OpenNoADPage();
        Close();
    } else if (name == "OpenSpin" || name == "OpenLevelProgressReward") {
        RaisePopBox(name == "OpenSpin" ? EnumPopBoxType::lottery : EnumPopBoxType::levelProgressReward);
        // Destroyed without the delay or the shrink of Close(), and without setting isCloseGMUI.
        // Only the local data pointer is used after this.
        world().Destroy(gameObject());
    } else {
        return false;
    }
    if (data) data->SaveData();
    return true;
}

// Changes live objects of the race. There is no SaveData call here, unlike in the wallet, quest
// and service groups, so the GameData fields set below are not saved by this click.
bool GMUI::ActOnRace(const std::string& name, int n) {
    GameData* data = GameData::Instance();
    GameConfig* config = GameConfig::instance.get().get();
    GameManager* session = GameManager::instance.get().get();
    CameraController* camera = CameraController::instance.get().get();
    PlayerController* player = PlayerController::instance.get().get();
    if (name == "TouchSpeedBtn") {
        if (config) config->触屏车速 = static_cast<float>(n);
    } else if (name == "AroundSpeed") {
        // The field yields whole numbers only, so the speed is typed in hundredths: 150 becomes
        // 1.5.
        if (camera) camera->AroundSpeed = static_cast<float>(n) / 100.0f;
    } else if (name == "CameraAround") {
        if (!camera) return true;
        camera->isOpenAround = !camera->isOpenAround;
        ShowHint(TrueFalse(camera->isOpenAround, false));
    } else if (name == "AIFrontUnvisibleBtn") {
        if (session) session->UnvisibleFrontDistance = static_cast<float>(n);
    } else if (name == "AIBeforeUnvisibleBtn") {
        if (session) session->UnvisibleBeforeDistance = static_cast<float>(n);
    } else if (name == "AISkin") {
        // The skin ID is stored before the riders' avatars are reset, so that the reset runs with
        // the new ID in place.
        if (data) data->AISkinID = n;
        if (session) session->ResetAIAvatar();
    } else if (name == "DebuffAI") {
        // Sets both flags and has no way back: a second click leaves them true.
        if (data) data->EludeAllItem = data->CloseAITransfer = true;
    } else if (name == "LuckyBtn") {
        if (!player) return true;
        player->debugLuckyBox = !player->debugLuckyBox;
        ShowHint(std::string("100%出现随机箱:") + TrueFalse(player->debugLuckyBox, true));
    } else if (name == "StartPosBtn") {
        DebugConfig* debug = DebugConfig::instance.get().get();
        if (!debug) return true;
        debug->QuickEnd = !debug->QuickEnd;
        ShowHint(std::string("是否改变：") + TrueFalse(debug->QuickEnd, true));
    } else if (name == "ShieldBtn") {
        if (player) player->SetShield(99999999, false);
        ShowHint("护盾启动");
    } else if (name == "UIHideBtn") {
        if (UIManager* hub = UIManager::Instance()) {
            // A path that is not found, or a hub without MainUI, is skipped and the rest is still
            // hidden. Nothing in this handler shows these objects again.
            for (const char* path : {"StartBtn/Text", "Panel"})
                if (engine::Transform* t = hub->MainUI ? hub->MainUI->transform()->Find(path) : nullptr)
                    t->gameObject()->SetActive(false);
            if (hub->CoinsUI) hub->CoinsUI->SetActive(false);
            if (hub->DiamondUI) hub->DiamondUI->SetActive(false);
        }
        if (data) data->isShowGameUI = false;
    } else if (name == "UseItemUIType") {
        // Only 1 selects type 1; any other number, such as 2 or -1, falls back to 0.
        if (config) config->使用道具界面类型 = n == 1 ? 1 : 0;
    } else {
        return false;
    }
    return true;
}

// The last group to be asked, so its result is not used by OnClickBtn and an unknown name simply
// has no effect.
bool GMUI::ActOnServices(const std::string& name, const std::string& parameter) {
    GameData* data = GameData::Instance();
    IAPManager* store = IAPManager::instance.get().get();
    if (name == "Language") {
        // An empty field is ignored, so the language cannot be blanked by accident. The text is
        // stored as typed, without a check against known codes.
        if (data && !parameter.empty()) data->CurrentLanguage = parameter;
    } else if (name == "ADSwitch") {
        if (!data) return true;
        data->ADSwitch = !data->ADSwitch;
        ShowHint(TrueFalse(data->ADSwitch, true));
    } else if (name == "PurchasTest") {
        if (!data) return true;
        data->isOpenPurchasTest = !data->isOpenPurchasTest;
        ShowHint(TrueFalse(data->isOpenPurchasTest, false));
        // Runs after the flag has changed, and on switching off as well as on.
        if (store) store->InitializePurchasing();
    } else if (name == "GoogleInitSwitch") {
        if (!store) return true;
        store->isOpenPurchasing = !store->isOpenPurchasing;
        ShowHint(TrueFalse(store->isOpenPurchasing, false));
    } else {
        return false;
    }
    if (data) data->SaveData();
    return true;
}

}  // namespace zandrove
