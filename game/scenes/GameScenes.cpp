#include "game/scenes/GameScenes.h"

#include <filesystem>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/liveops/LiveOpsContent.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/rewards/LotterySystem.h"
#include "game/core/LoadingControl.h"
#include "game/core/LoadingManager.h"
#include "game/core/RefreshSystem.h"
#include "engine/assets/Resources.h"
#include "game/race/AIRiderContent.h"
#include "game/race/GameManager.h"
#include "game/settings_tools/CoppaUI.h"
#include "game/settings_tools/GDPRUISetting.h"
#include "game/race/PlayerRider.h"
#include "game/race/RaceFollowers.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Loader.h"
#include "game/screens/hub/HubCanvas.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/AdjustExt.h"
#include "game/services/CxInterface.h"
#include "game/services/IAPManager.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/settings_tools/DebugConfig.h"
#include "game/settings_tools/ForceUpdateUI.h"
#include "game/settings_tools/GDPRUI.h"
#include "game/settings_tools/GMUI.h"
#include "platform/files/DataRoot.h"

namespace zandrove {

using engine::Vector2;

namespace {

// The localisation package's terms, read once per world.
void LoadTerms(engine::World& world) {
    engine::Localization& terms = world.Get<engine::LocalizationService>().terms();
    if (terms.TermCount() > 0) return;
    terms.LoadFromFile((platform::DataRoot::Path("i18n") / "terms.csv").string());
}

}  // namespace

void GameScenes::Register(engine::World& world, SceneOptions options) {
    world.scenes().Register(std::string(kLoading), [options](engine::World& w) { BuildLoading(w, options); });
    world.scenes().Register(std::string(kMainScene),
                            [options](engine::World& w) { BuildMainScene(w, options); });
}

void GameScenes::BuildLoading(engine::World& world, const SceneOptions& options) {
    LoadingControl::Configure(options.server);
    LoadTerms(world);

    world.CreateGameObject("LoadingControl")->AddComponent<LoadingControl>();

    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->SetActive(false);
    engine::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::Canvas>();
    PageBuilder::Blocker(canvas, "Background", engine::Color(0.08f, 0.1f, 0.16f, 1.0f));

    engine::GameObject* managerObject = PageBuilder::Stretch(canvas, "LoadingManager")->gameObject();
    LoadingManager* manager = managerObject->AddComponent<LoadingManager>();
    manager->MainCanvas = engine::Ref<engine::GameObject>(canvas);
    manager->GDPRPrefab = GDPRUI::Template();
    manager->ForceUpdateUI = ForceUpdateUI::Template();

    engine::Image* bar = PageBuilder::ImageAt(canvas, "LoadingManager/Slider", Vector2(0, -500),
                                              Vector2(600, 30), engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
    bar->SetRaycastTarget(false);
    engine::Slider* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->SetInteractable(false);
    engine::RectTransform* fill = PageBuilder::Stretch(canvas, "LoadingManager/Slider/Fill");
    fill->gameObject()->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slider->SetFillRect(fill);
    slider->SetValueWithoutNotify(0.0f);
    manager->slider = engine::Ref<engine::Slider>(slider);
    manager->progress = engine::Ref<engine::Text>(
        PageBuilder::TextAt(canvas, "LoadingManager/Progress", Vector2(0, -450), Vector2(200, 50), 28));
    manager->tips = engine::Ref<engine::Text>(
        PageBuilder::TextAt(canvas, "LoadingManager/Tips", Vector2(0, -560), Vector2(680, 60), 26));

    // The test builds' panel, shown by the configuration load when the configuration test is on.
    engine::GameObject* gm = PageBuilder::Stretch(canvas, "LoadingManager/GMUI")->gameObject();
    GMUI::BuildLoadingPanel(gm);
    gm->SetActive(false);

    canvas->SetActive(true);
}

engine::Template GameScenes::GameManagerTemplate() {
    return engine::Template("GameManager", [](engine::GameObject* root) {
        GameManager* manager = root->AddComponent<GameManager>();
        manager->CoppaUI = CoppaUI::Template();
        manager->GDPRUISettingPrefab = GDPRUISetting::Template();
        GameConfig::Sources sources;
        if (GameData* data = GameData::Instance()) {
            if (data->packagedTables) manager->AINameList = data->packagedTables->Get<AIName>().Entities;
            manager->AIPrefab = engine::Resources::Load<engine::Template>(AIRiderContent::kTemplatePath);
            sources.basicsTable = &data->BasicsDataBase;
            sources.aiConfig = &data->AIConfig;
            sources.luckyboxReward = &data->LuckyBoxDataBase;
            sources.sensitivity = data->Sensitivity;
        }
        root->AddComponent<GameConfig>(sources);
    });
}

void GameScenes::BuildMainScene(engine::World& world, const SceneOptions& options) {
    LoadTerms(world);
    world.CreateGameObject("EventManager")->AddComponent<EventManager>();

    engine::GameObject* data = world.CreateGameObject("GameData");
    data->SetActive(false);
    data->AddComponent<GameData>()->packagedTables = options.packagedTables;
    data->SetActive(true);
    // After the player state: content built from the tables in force.
    GameContent::Register(world);

    engine::GameObject* bootstrap = world.CreateGameObject("Loader");
    bootstrap->SetActive(false);
    auto* loader = bootstrap->AddComponent<Completed::Loader>();
    loader->gameManager = GameManagerTemplate();
    loader->soundManager = SoundManagerTemplate();
    loader->levelManager = LevelManagerTemplate();
    bootstrap->SetActive(true);
    BuildTrackObjects(world);

    // The inventory service over the player state, and the game-day clock whose first frame
    // raises the day's refresh once every listener created with the scene is in place.
    world.CreateGameObject("ItemManager")->AddComponent<ItemManager>();
    LiveOpsContent::PlaceManagers(world);
    world.CreateGameObject("RefreshSystem")->AddComponent<RefreshSystem>();
    // The spin wheel's model on the packaged spin tables (an archive's versions replace them as it wakes).
    engine::GameObject* lottery = world.CreateGameObject("LotterySystem");
    lottery->SetActive(false);
    auto* wheel = lottery->AddComponent<LotterySystem>();
    if (options.packagedTables) {
        wheel->lotteryStaticData = options.packagedTables->Get<Spin>();
        wheel->ConfigStaticData = options.packagedTables->Get<SpinConfig>();
    }
    lottery->SetActive(true);

    // The platform services: the ad and attribution entry (kept across loads, one copy), the
    // maker's SDK and the attribution SDK's set-up.
    world.CreateGameObject("SDKTool")->AddComponent<SDKTool>();
    world.CreateGameObject("MorvaneSDK")->AddComponent<MorvaneSDK>();
    world.CreateGameObject("AdjustExt")->AddComponent<AdjustExt>();
    // The purchase service (kept across loads, one copy); it grants packs into the ItemManager above.
    world.CreateGameObject("IAPManager")->AddComponent<IAPManager>();

    engine::GameObject* debug = world.CreateGameObject("DebugConfig");
    debug->SetActive(false);
    // A release build: the master switch clears every other switch. A test build (the GM flag)
    // keeps the switches and shows the debug overlay.
    debug->AddComponent<DebugConfig>()->CloseDebug = !CxInterface::IsOpenGM();
    debug->SetActive(true);

    HubCanvas::Build(world);
    RaceFollowers::Place(world, PlayerRider::Build(world));
}

}  // namespace zandrove
