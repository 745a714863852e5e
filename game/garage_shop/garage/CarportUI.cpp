/*
 * Builds the garage page and its showroom in code, and switches the game between the hub and the
 * garage. The template creates the controls and stores references to them on the page component;
 * button handlers look the page up again when tapped. Start detaches the showroom from the page,
 * collects the items on offer and runs the first-visit guide. OnEnable then hides the hub and the
 * race camera and shows the showroom, and OnDisable gives the race its camera, sound and avatar
 * back. A tab index from 0 to 5 ties together the name table, the panels and the tile strips.
 */
#include "game/garage_shop/garage/CarportUI.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/garage_shop/garage/CameraChangeMoving.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/garage_shop/garage/HammerHitShow.h"
#include "game/garage_shop/garage/RefitBikeUI.h"
#include "game/garage_shop/garage/RefitInfoPanel.h"
#include "game/garage_shop/garage/RefitManageUI.h"
#include "game/garage_shop/garage/ShopOtherLightsOFF.h"
#include "game/garage_shop/garage/ShopSVDrag.h"
#include "game/garage_shop/garage/ShopSkinTest.h"
#include "game/garage_shop/garage/SuitObject.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/race/CameraController.h"
#include "game/race/PlayerAvatar.h"
#include "game/race/PlayerController.h"
#include "game/race/GameManager.h"
#include "game/rewards/CaptureAlbum.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::GameObject;
using engine::Vector2;

namespace {

// Tab index to its button, panel and strip names.
struct TabNames {
    // The item type string of the table rows, which TabOf compares against.
    const char* type;
    const char* button;
    const char* panel;
    const char* strip;
};

// The position in this list is the tab index used across the page. The code relies on it by
// number: 1 is the rider panel in OnEnable and 5 the prop panel in BuildPanels, so reordering the
// rows means changing those places too.
constexpr TabNames kTabNames[CarportUI::kTabs] = {
    {"bike", "SelectBikeBtn", "BikePanel", "BikeContent"},
    {"rider", "SelectRiderBtn", "RiderPanel", "RiderContent"},
    {"mark", "SelectMarkBtn", "MarkPanel", "MarkContent"},
    {"turbo", "SelectTurboBtn", "TurboPanel", "TurboContent"},
    {"action", "SelectActionBtn", "ActionPanel", "ActionContent"},
    {"inGame", "SelectPropBtn", "PropPanel", "PropContent"},
};

CarportUI* Garage() { return CarportUI::Instance(); }

// A control of the page bound to one of its operations.
void Bind(GameObject* root, std::string_view path, Vector2 at, Vector2 size, void (CarportUI::*op)()) {
    // The handler captures the operation and not the page, then asks for the current page at the
    // tap. A tap with no page does nothing.
    PageBuilder::ButtonAt(root, path, at, size, [op](GameObject*) {
        if (CarportUI* page = Garage()) (page->*op)();
    });
}

// Creates the parts a skin tile may need up front, with the state marks hidden, so filling a tile
// is a matter of switching parts on and off.
engine::Template SkinTile() {
    return engine::Template("ItemPrefab", [](GameObject* root) {
        PageBuilder::ImageAt(root, "", Vector2(0, 0), Vector2(170, 120));
        root->AddComponent<engine::Button>();
        // The tile's button sits on the root. Pictures laid over it ignore raycasts, otherwise
        // they would take the tap in its place.
        PageBuilder::ImageAt(root, "bg", Vector2(0, 0), Vector2(170, 120))->SetRaycastTarget(false);
        PageBuilder::ImageAt(root, "Icon", Vector2(0, 10), Vector2(90, 90))->SetRaycastTarget(false);
        PageBuilder::TextAt(root, "QualityText", Vector2(0, -45), Vector2(170, 30), 20);
        for (const char* part : {"Selected", "Gou", "icon_tips", "IsTry", "Vip_icon"})
            PageBuilder::ImageAt(root, part, Vector2(60, 40), Vector2(30, 30))->gameObject()->SetActive(false);
        PageBuilder::ImageAt(root, "Lock", Vector2(0, 0), Vector2(170, 120))->SetRaycastTarget(false);
        PageBuilder::ImageAt(root, "Sale", Vector2(-60, 40), Vector2(50, 30))->gameObject()->SetActive(false);
        PageBuilder::TextAt(root, "Sale/Text", Vector2(0, 0), Vector2(50, 30), 16);
        PageBuilder::ImageAt(root, "RefitIcon", Vector2(0, 10), Vector2(90, 90))->SetRaycastTarget(false);
        // Three stars side by side, at x -20, 0 and 20.
        for (int i = 0; i < 3; ++i)
            PageBuilder::ImageAt(root, "RefitIcon/Stars/" + std::to_string(i), Vector2(-20.0f + 20 * i, -40),
                                 Vector2(18, 18));
        // These two are hidden last, after their children have been added by path beneath them.
        for (const char* part : {"Lock", "RefitIcon"}) engine::Child(root, part)->SetActive(false);
    });
}

// The tile has two halves of the same size, "unlock" with the purchase controls and "Lock" with
// the level text. Neither half is switched off here, so whoever fills the tile has to choose
// between them.
engine::Template PropTile() {
    return engine::Template("ItemPropPrefab", [](GameObject* root) {
        PageBuilder::ImageAt(root, "", Vector2(0, 0), Vector2(110, 200));
        root->AddComponent<engine::Button>();
        PageBuilder::Element(root, "unlock", Vector2(0, 0), Vector2(110, 200));
        PageBuilder::ImageAt(root, "unlock/Icon", Vector2(0, 40), Vector2(80, 80))->SetRaycastTarget(false);
        PageBuilder::ImageAt(root, "unlock/Selected", Vector2(0, 0), Vector2(110, 200))->SetRaycastTarget(false);
        PageBuilder::TextAt(root, "unlock/Num/NumText", Vector2(30, 0), Vector2(60, 30), 20);
        PageBuilder::ButtonAt(root, "unlock/DBuyItemBtn", Vector2(0, -70), Vector2(100, 50), [](GameObject* b) {
            CarportUI* page = Garage();
            // The button lies at unlock/DBuyItemBtn, so two parents up is the tile itself. Moving
            // the button to another depth would hand the wrong object to the page.
            GameObject* tile = b->transform()->parent()->parent()->gameObject();
            if (page) page->OnPropDiamondTap(tile, GarageUi::NumberOf(tile));
        });
        PageBuilder::TextAt(root, "unlock/DBuyItemBtn/PriceText", Vector2(10, 0), Vector2(70, 40), 22);
        // Placed exactly over the diamond button; showing both at once would make them overlap.
        PageBuilder::ButtonAt(root, "unlock/AdBuyItemBtn", Vector2(0, -70), Vector2(100, 50), [](GameObject* b) {
            CarportUI* page = Garage();
            GameObject* tile = b->transform()->parent()->parent()->gameObject();
            if (page) page->OnPropAdTap(tile, GarageUi::NumberOf(tile));
        });
        PageBuilder::ImageAt(root, "Lock", Vector2(0, 0), Vector2(110, 200))->SetRaycastTarget(false);
        PageBuilder::TextAt(root, "Lock/UnlockLevelsText", Vector2(0, -60), Vector2(110, 40), 20);
        engine::Child(root, "unlock/Selected")->SetActive(false);
    });
}

engine::Template TilePage() {
    return engine::Template("PartsPrefab", [](GameObject* root) {
        PageBuilder::Element(root, "", Vector2(0, 0), Vector2(CarportUI::kPageWidth, 260));
    });
}

void BuildTabs(GameObject* root, CarportUI* page) {
    engine::RectTransform* bar = PageBuilder::ImageAt(root, "BottomPanel", Vector2(0, -600), Vector2(750, 110))->rectTransform();
    page->BottomPanel = engine::Ref<engine::RectTransform>(bar);
    for (int tab = 0; tab < CarportUI::kTabs; ++tab) {
        const std::string button = std::string("BottomPanel/") + kTabNames[tab].button;
        // Six buttons spaced 125 apart fill the 750 wide bar: tab 0 is centred at -312.5 and tab 5
        // at 312.5. The index is captured by value, so each button keeps its own tab.
        PageBuilder::ButtonAt(root, button, Vector2(-312.5f + 125.0f * static_cast<float>(tab), 0), Vector2(120, 100),
                              [tab](GameObject*) {
                                  if (CarportUI* garage = Garage()) garage->OnSelectBtnState(tab);
                              });
        PageBuilder::ImageAt(root, button + "/icon", Vector2(0, 0), Vector2(60, 60))->SetRaycastTarget(false);
        PageBuilder::ImageAt(root, button + "/icon_tips", Vector2(45, 35), Vector2(20, 20))->gameObject()->SetActive(false);
    }
}

// Makes one panel and one tile strip for each tab and files both under the tab index, which is how
// Panel and Strip find them later.
void BuildPanels(GameObject* root, CarportUI* page) {
    for (int tab = 0; tab < CarportUI::kTabs; ++tab) {
        const std::string panel = kTabNames[tab].panel;
        engine::Image* image = PageBuilder::ImageAt(root, panel, Vector2(0, -330), Vector2(CarportUI::kPageWidth, 300),
                                                    engine::Color(0, 0, 0, 0.2f));
        GameObject* go = image->gameObject();
        engine::RectTransform* strip = PageBuilder::Element(root, panel + "/" + kTabNames[tab].strip, Vector2(0, 10),
                                                            Vector2(CarportUI::kPageWidth, 260));
        page->Panels[static_cast<size_t>(tab)] = engine::Ref<GameObject>(go);
        page->Contents[static_cast<size_t>(tab)] = engine::Ref<engine::RectTransform>(strip);
        // The prop tab has no paging: it gets no scroll rect, no drag handler and no page dots.
        if (tab == 5) continue;
        auto* scroll = go->AddComponent<engine::ScrollRect>();
        scroll->SetContent(strip);
        scroll->SetVertical(false);
        // Without inertia and with unrestricted movement the scroll rect neither glides on after a
        // drag nor pulls the strip back to its bounds, so it does not settle on a page by itself.
        scroll->SetInertia(false);
        scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        go->AddComponent<ShopSVDrag>();
        // Eight dots from x -105 to 105 in steps of 30. They are buttons with an empty handler and
        // made non-interactable, so they serve as display only.
        for (int dot = 0; dot < 8; ++dot)
            PageBuilder::ButtonAt(root, panel + "/PageTags/" + std::to_string(dot),
                                  Vector2(-105.0f + 30.0f * static_cast<float>(dot), -140), Vector2(20, 20),
                                  [](GameObject*) {})
                ->SetInteractable(false);
        go->SetActive(false);
    }
    // The loop leaves the prop tab early, before the line that hides a panel, so it is hidden
    // here.
    engine::GameObject* props = page->Panels[5].get();
    props->SetActive(false);
}

void BuildTitleAndButtons(GameObject* root, CarportUI* page) {
    Bind(root, "ShopReturnBtn", Vector2(-320, 560), Vector2(90, 90), &CarportUI::OnShopReturnBtn);
    PageBuilder::Element(root, "TitlePanel", Vector2(0, 470), Vector2(400, 120));
    PageBuilder::TextAt(root, "TitlePanel/SkinNameText", Vector2(0, 20), Vector2(400, 60), 40);
    PageBuilder::ImageAt(root, "TitlePanel/Quality", Vector2(0, -35), Vector2(120, 36))->SetRaycastTarget(false);
    PageBuilder::TextAt(root, "TitlePanel/Quality/QualityText", Vector2(0, 0), Vector2(120, 36), 24);
    // The three buttons below share one place and size inside this group, so they are
    // alternatives; the group can be moved as a whole through Btns.
    page->Btns = engine::Ref<engine::RectTransform>(PageBuilder::Element(root, "Btns", Vector2(0, -510), Vector2(300, 90)));
    Bind(root, "Btns/UseBtn", Vector2(0, 0), Vector2(260, 80), &CarportUI::OnUseBtnBtn);
    PageBuilder::Label(root, "Btns/UseBtn/Text", "Equip", Vector2(0, 0), Vector2(260, 80), 30);
    Bind(root, "Btns/GoToGetBtn", Vector2(0, 0), Vector2(260, 80), &CarportUI::OnGoToGetBtn);
    PageBuilder::Label(root, "Btns/GoToGetBtn/Text", "GoToGet", Vector2(0, 0), Vector2(260, 80), 30);
    Bind(root, "Btns/GameStartBtn", Vector2(0, 0), Vector2(260, 80), &CarportUI::OnGameStartBtn);
    PageBuilder::Label(root, "Btns/GameStartBtn/Text", "Play", Vector2(0, 0), Vector2(260, 80), 30);
    page->PropDesc = engine::Ref<GameObject>(PageBuilder::TextAt(root, "PropDesc", Vector2(0, -170), Vector2(600, 60), 24)->gameObject());
    page->PropDesc->SetActive(false);
    Bind(root, "RefitBtn", Vector2(300, 300), Vector2(100, 100), &CarportUI::OnRefitBtn);
    // Made without Bind, which returns nothing, because the page keeps the button's object to show
    // or hide it in OnEnable.
    engine::Button* album = PageBuilder::ButtonAt(root, "AlbumBtn", Vector2(300, 420), Vector2(100, 100), [](GameObject*) {
        if (CarportUI* garage = Garage()) garage->OnCarportToAlbum();
    });
    page->albumBtn = engine::Ref<GameObject>(album->gameObject());
    engine::Child(root, "RefitBtn")->SetActive(false);
}

// The mask and the panel are separate children of the page, so both must be switched to open or
// close the dialog. The page keeps a reference to the panel alone; the mask has to be found by its
// name.
void BuildLackPanel(GameObject* root, CarportUI* page) {
    engine::Image* mask = PageBuilder::Blocker(root, "CoinLackMask", engine::Color(0, 0, 0, 0.6f));
    mask->gameObject()->SetActive(false);
    GameObject* panel = PageBuilder::ImageAt(root, "CoinLackPanel", Vector2(0, 0), Vector2(560, 560))->gameObject();
    PageBuilder::TextAt(panel, "TitleNameText", Vector2(0, 220), Vector2(500, 60), 34);
    PageBuilder::ImageAt(panel, "bigIcon", Vector2(0, 80), Vector2(160, 160))->SetRaycastTarget(false);
    PageBuilder::ImageAt(panel, "Icon", Vector2(-80, -50), Vector2(50, 50))->SetRaycastTarget(false);
    PageBuilder::TextAt(panel, "NeedCoinsText", Vector2(20, -50), Vector2(160, 50), 32);
    PageBuilder::ButtonAt(panel, "ShoopWatchBtn", Vector2(0, -170), Vector2(260, 90), [](GameObject*) {
        if (CarportUI* garage = Garage()) garage->OnShoopWatchBtn();
    });
    PageBuilder::Label(panel, "ShoopWatchBtn/Label", "Watch", Vector2(0, 0), Vector2(260, 90), 30)
        ->gameObject()->AddComponent<engine::Shadow>();
    // The light starts beyond the left edge of the button: centred at -200 and 40 wide, it ends at
    // -180, while the 260 wide button begins at -130.
    page->ShoopWatchBtn_light = engine::Ref<engine::RectTransform>(
        PageBuilder::ImageAt(panel, "ShoopWatchBtn/light", Vector2(-200, 0), Vector2(40, 90))->rectTransform());
    // The light is a child lying over the button and must not catch its taps.
    page->ShoopWatchBtn_light->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    Bind(panel, "CloseBtn", Vector2(250, 250), Vector2(70, 70), &CarportUI::OnCloseBtn);
    panel->SetActive(false);
    page->CoinLackPanel = engine::Ref<GameObject>(panel);
}

// Creates the three guide steps under one hidden object and hands them to ShopSkinTest, which
// lives on that object.
void BuildGuide(GameObject* root, CarportUI* page) {
    engine::Image* mask = PageBuilder::Blocker(root, "SkinTestMask", engine::Color(0, 0, 0, 0.5f));
    mask->gameObject()->SetActive(false);
    page->SkinTestMask = engine::Ref<GameObject>(mask->gameObject());
    GameObject* guide = PageBuilder::Stretch(root, "SkinTest")->gameObject();
    auto* steps = guide->AddComponent<ShopSkinTest>();
    // The handler searches upward from the button for the guide component, so guide1 has to stay
    // below the object that carries it.
    engine::Button* first = PageBuilder::ButtonAt(guide, "guide1", Vector2(0, -330), Vector2(600, 300), [](GameObject* b) {
        if (auto* test = b->GetComponentInParent<ShopSkinTest>()) test->Guide1Click();
    });
    steps->guide1 = engine::Ref<GameObject>(first->gameObject());
    steps->guide2 = engine::Ref<GameObject>(PageBuilder::Element(guide, "guide2", Vector2(0, 0), Vector2(10, 10))->gameObject());
    steps->guide3 = engine::Ref<GameObject>(PageBuilder::Stretch(guide, "guide3")->gameObject());
    steps->hand = engine::Ref<GameObject>(PageBuilder::ImageAt(guide, "guide1/hand", Vector2(0, 0), Vector2(80, 80))->gameObject());
    steps->hand->GetComponent<engine::Image>()->SetRaycastTarget(false);
    steps->pages = engine::Ref<GameObject>(PageBuilder::Element(guide, "guide1/pages", Vector2(0, -120), Vector2(200, 20))->gameObject());
    for (int i = 0; i < 3; ++i)
        PageBuilder::ImageAt(guide, "guide1/pages/" + std::to_string(i), Vector2(-30.0f + 30 * i, 0), Vector2(16, 16))
            ->SetRaycastTarget(false);
    // guide1 is left on, so it is the step that appears when the whole guide is shown.
    for (const char* off : {"guide2", "guide3"}) engine::Child(guide, off)->SetActive(false);
    guide->SetActive(false);
    page->SkinTest = engine::Ref<GameObject>(guide);
}

// The showroom starts as a child of the page, and Start later looks it up under the names
// ShowModel and CameraRig; renaming either here breaks that lookup.
void BuildShowroom(GameObject* root, CarportUI* page) {
    GameObject* room = engine::Child(root, "ShowModel");
    GameObject* rig = engine::Child(room, "CameraRig");
    rig->AddComponent<engine::Camera>();
    // The animator goes on the same object as CameraChangeMoving, because that component looks for
    // it there when none has been assigned.
    rig->AddComponent<engine::Animator>()->SetController(CameraChangeMoving::RigAnimator());
    auto* moving = rig->AddComponent<CameraChangeMoving>();
    moving->Shadow_Rider = engine::Ref<GameObject>(engine::Child(room, "Shadow_Rider"));
    moving->Shadow_Bike = engine::Ref<GameObject>(engine::Child(room, "Shadow_Bike"));
    moving->shadow_Bike_ChangePosObj = engine::Ref<GameObject>(engine::Child(room, "shadow_Bike_ChangePosObj"));
    page->ItemsPartsObj = engine::Ref<GameObject>(engine::Child(room, "ItemsPartsObj"));
    engine::Child(room, "OtherLights")->AddComponent<ShopOtherLightsOFF>();
}

void BuildRefitInfo(GameObject* root) {
    GameObject* info = PageBuilder::Element(root, "RefitInfo", Vector2(-240, 250), Vector2(240, 200))->gameObject();
    RefitInfoPanel::BuildInto(info);
    info->SetActive(false);
}

// Over the tile panels: the refit panel slides in where the tab bar was.
void BuildRefit(GameObject* root, CarportUI* page) {
    GameObject* manage = PageBuilder::Stretch(root, "RefitManageUI")->gameObject();
    RefitManageUI::BuildInto(manage);
    manage->SetActive(false);
    page->RefitBikeUIPrefab = RefitBikeUI::Template();
}

void BuildSuitAndAlbum(GameObject* root, CarportUI* page) {
    GameObject* suit = PageBuilder::Element(root, "SuitInfo", Vector2(-240, 20), Vector2(260, 220))->gameObject();
    page->SuitInfo = engine::Ref<SuitObject>(SuitObject::BuildInto(suit));
    GameObject* album = PageBuilder::Stretch(root, "CaptureAlbum")->gameObject();
    page->album = engine::Ref<CaptureAlbum>(CaptureAlbum::BuildInto(album));
    album->SetActive(false);
}

}  // namespace

// Describes the page as a recipe that runs for a given root. The sequence of the build calls is
// also the order of the children, and later ones lie over earlier ones: the refit panel covers the
// tiles and tabs, and the lack dialog and the guide come on top of those.
engine::Template CarportUI::Template() {
    return engine::Template(kTemplateName, [](GameObject* root) {
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0));
        auto* page = root->AddComponent<CarportUI>();
        page->ItemPrefab = SkinTile();
        page->ItemPropPrefab = PropTile();
        page->PartsPrefab = TilePage();
        BuildShowroom(root, page);
        BuildTitleAndButtons(root, page);
        BuildRefitInfo(root);
        BuildSuitAndAlbum(root, page);
        BuildPanels(root, page);
        BuildTabs(root, page);
        BuildRefit(root, page);
        BuildLackPanel(root, page);
        BuildGuide(root, page);
        for (const char* path : {"icon/icon_ad", "icon/icon_ad"})
            page->BtnStateSprite.push_back(engine::Resources::Load<engine::Sprite>(path));
        for (const char* path : {"icon/icon_coin", "icon/icon_diamond", "icon/icon_coin", "icon/icon_diamond"})
            page->Coin_DimSprite.push_back(engine::Resources::Load<engine::Sprite>(path));
    });
}

// "turbo" gives 3. A type without a tab, such as "box", gives -1, which Strip and Panel accept and
// answer with null.
int CarportUI::TabOf(std::string_view itemType) {
    for (int tab = 0; tab < kTabs; ++tab)
        if (itemType == kTabNames[tab].type) return tab;
    return -1;
}

engine::RectTransform* CarportUI::Strip(int tab) const {
    return tab >= 0 && tab < kTabs ? Contents[static_cast<size_t>(tab)].get() : nullptr;
}

GameObject* CarportUI::Panel(int tab) const {
    return tab >= 0 && tab < kTabs ? Panels[static_cast<size_t>(tab)].get() : nullptr;
}

// The id alone is not enough: it counts as a trial only while the flag in the game data is 1.
bool CarportUI::IsTrialSkin(int id) const {
    const GameData* data = GameData::Instance();
    return data && data->IsCanCurrentTrySkinId == 1 && data->CurrentTrySkinId == id;
}

// A skin counts as owned when it is among the carports, in the skin list, or is the skin on trial
// now. Callers that need permanent ownership must therefore rule out IsTrialSkin themselves.
// Without game data nothing is owned.
bool CarportUI::Owns(int id) const {
    const GameData* data = GameData::Instance();
    if (!data) return false;
    return data->HaveCarports.ContainsKey(id) ||
           std::find(data->HaveSkinList.begin(), data->HaveSkinList.end(), id) != data->HaveSkinList.end() ||
           IsTrialSkin(id);
}

// Answers false for every skin unless the config switch is 1 and the packaged tables are there.
// The rows come from the packaged VipSkin table and are scanned on each call.
bool CarportUI::IsVipSkin(int id) const {
    const GameConfig* config = GameConfig::instance.get().get();
    const GameData* data = GameData::Instance();
    if (!config || config->订阅开关 != 1 || !data || !data->packagedTables) return false;
    const auto& rows = data->packagedTables->Get<VipSkin>().Entities;
    return std::any_of(rows.begin(), rows.end(), [id](const VipSkinEntity& row) { return row.itemID == id; });
}

// ---------------------------------------------------------------- life

void CarportUI::Awake() { m_Instance = this; }

// One-time setup of the page. The steps that need game data are skipped when there is none, while
// the layout steps still run.
void CarportUI::Start() {
    if (engine::Transform* room = transform()->Find("ShowModel")) {
        ShowModel = engine::Ref<GameObject>(room->gameObject());
        if (engine::Transform* rig = room->Find("CameraRig"))
            cameraRig = engine::Ref<CameraChangeMoving>(rig->gameObject()->GetComponent<CameraChangeMoving>());
        // The room leaves the page so that the page's layout and visibility no longer affect it.
        // Passing false keeps its local values, hence the scale and position set right after. From
        // here on it can't be found under the page, and ShowModel is the way to reach it.
        room->SetParent(nullptr, false);
        room->SetLocalScale(engine::Vector3::one());
        room->SetPosition(engine::Vector3(kShowroomX, kShowroomY, 0.0f));
    }
    GameData* data = GameData::Instance();
    // Keeps the rows that are active and are neither currency nor boxes.
    if (data)
        for (const ItemEntity& row : data->ItemDataBase.Entities)
            if (row.isActive == 1 && row.itemType != "currency" && row.itemType != "box") ItemEntityList.push_back(row);
    // Lowers the title when the safe area is shorter than the screen. Heights are converted to a
    // scale where the full screen is 1334: with a screen of 2000 and a safe height of 1800, d is
    // (1334 - 1200.6) / 2 = 66.7 and the title drops by 86.7. With equal heights d is 0 and it
    // stays. The height check also avoids a division by zero.
    if (!engine::Application::isEditor() && engine::Screen::height() > 0) {
        const float h = engine::Screen::safeArea().height;
        const float H = static_cast<float>(engine::Screen::height());
        const float d = (1334.0f - h * 1334.0f / H) / 2.0f;
        if (engine::Transform* title = transform()->Find("TitlePanel"); title && d > 0.0f) {
            const engine::Vector3 p = title->localPosition();
            title->SetLocalPosition(engine::Vector3(p.x, p.y - (d + 20.0f), p.z));
        }
    }
    // Remembers the heights at which the bar and the button group rest, before anything has moved
    // them.
    if (engine::RectTransform* bar = BottomPanel.get()) bmy = bar->localPosition().y;
    if (engine::RectTransform* buttons = Btns.get()) btnmy = buttons->localPosition().y;
    // The first-visit guide. The key is written before the guide is shown, so leaving halfway does
    // not bring it back on a later start.
    if (data && !platform::PlayerPrefs::HasKey("IsCarportGuide")) {
        platform::PlayerPrefs::SetInt("IsCarportGuide", 1);
        // Takes the first level in table order that rewards a skin: rewards of 0, 0 and 12 give
        // 12. If no level does, the id is 0 and no skin is granted, but the guide is still shown.
        const LevelEntity* level = data->LevelDataBase.FindFirst(
            [](const LevelEntity& row) { return row.progressRewardSkinID > 0; });
        guideItemId = level ? level->progressRewardSkinID : 0;
        if (ItemManager* items = ItemManager::instance.get().get(); items && guideItemId > 0)
            items->addSkinAndUse(guideItemId, true);
        // Saves after both the key and the granted skin are set, so the two are stored together.
        GarageUi::Save();
        ShowSkinTest();
    }
    if (data)
        if (const ItemEntity* prop = data->ItemDataBase.FindByType("inGame")) fistItemId = prop->itemID;
    isHints.fill(false);
    allWeapon = {};
    HideButtons();
    LoadBikeList();
    // Recorded only when the bike in use has a row in the refit table; otherwise the field keeps
    // its earlier value.
    if (data && data->Refit.FindFirst([&](const RefitEntity& row) { return row.RefitBikeId == data->CurrentUseBikeId; }))
        beforUseRefitBikeId = data->CurrentUseBikeId;
    SDKTool::hideBanner();
    if (SuitObject* suit = SuitInfo.get(); suit && data) suit->OnShopSelectChange(ItemType::bike, data->CurrentUseBikeId);
}

// Takes over from the hub each time the page is shown. The listeners added here are removed in
// OnDisable, so repeated visits don't pile them up.
void CarportUI::OnEnable() {
    EventManager* events = EventManager::Instance.get().get();
    if (events) {
        events->KeyEscapeClicked.AddListener(this, &CarportUI::OnKeyEscapeClicked);
        events->DiamondChanged.AddListener(this, &CarportUI::OnDiamondChanged);
    }
    content = {};
    // Hides the models left from the previous visit and empties the page lists before the bikes
    // are loaded again. This is skipped while isInitialize is set.
    if (!isInitialize) {
        for (engine::Ref<GameObject>* model : {&currenBikeModle, &currenRiderModle, &currenMarkModle, &currenTurboModle})
            GarageUi::Show(model->get(), false);
        for (std::vector<int>& list : havePages) list.clear();
        LoadBikeList();
    }
    const GameData* data = GameData::Instance();
    // The prop tab is offered once at least one carport is owned; with no game data it is hidden.
    GarageUi::Show(transform(), "BottomPanel/SelectPropBtn", data && !data->HaveCarports.empty());
    UIManager* hub = UIManager::Instance();
    // The hub and the race camera are switched off only if the hub is showing at this moment.
    if (hub && hub->MainUI && hub->MainUI->activeSelf()) {
        // Prefers the camera of the race controller and falls back to the main camera. The result
        // is kept for later visits, and OnDisable needs it to switch the same camera on again.
        if (!Camera) {
            if (CameraController* race = CameraController::instance.get().get())
                Camera = engine::Ref<engine::Camera>(race->gameObject()->GetComponent<engine::Camera>());
            if (!Camera)
                if (engine::Camera* main = engine::Camera::main()) Camera = engine::Ref<engine::Camera>(main);
        }
        hub->MainUI->SetActive(false);
        if (engine::Camera* race = Camera.get()) race->SetEnabled(false);
        // Places the page just after the hub among its siblings: with the hub at index 2, the page
        // asks for 3.
        transform()->SetSiblingIndex(hub->MainUI->transform()->GetSiblingIndex() + 1);
    }
    if (PlayerController* player = PlayerController::instance.get().get()) player->toggleAudio(false);
    if (ArtEnvironmentController* art = ArtEnvironmentController::instance.get().get()) art->ShopColorSet();
    if (hub && hub->CoinsUI) hub->CoinsUI->SetActive(false);
    GarageUi::Show(ShowModel.get(), true);
    // Repeats the rider's wave when the page reopens on the rider tab; on the other tabs it is
    // left out.
    if (currenRiderModle && Panel(1) && Panel(1)->activeSelf()) PlayRider(currenRiderModle.get(), "Shop_waveHands_001");
    const GameConfig* config = GameConfig::instance.get().get();
    GarageUi::Show(albumBtn.get(), config && config->相册开关 == 1);
}

// Hands the screen back to the race, whichever way the page was closed, since both the return and
// the start button go through SetActive(false).
void CarportUI::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->KeyEscapeClicked.RemoveListener(this, &CarportUI::OnKeyEscapeClicked);
        events->DiamondChanged.RemoveListener(this, &CarportUI::OnDiamondChanged);
    }
    if (ArtEnvironmentController* art = ArtEnvironmentController::instance.get().get()) art->setColor();
    if (PlayerController* player = PlayerController::instance.get().get()) player->toggleAudio();
    SDKTool::displayBanner();
    GarageUi::Show(ShowModel.get(), false);
    // The reference is empty until some visit has found a camera, and then there is nothing to
    // switch on.
    if (engine::Camera* race = Camera.get()) race->SetEnabled(true);
    // The avatar is rebuilt first and the player reset after it, so the reset works on the new
    // avatar. Both are skipped while the avatar has no target.
    if (PlayerAvatar* avatar = PlayerAvatar::instance.get().get(); avatar && avatar->target) {
        avatar->ChangeAvatar();
        if (PlayerController* player = PlayerController::instance.get().get()) player->ResetAvatar();
    }
    itemEntity = nullptr;
    // Drops delayed calls still pending, so none of them runs on a hidden page.
    CancelInvoke();
}

// The key is ignored while the page is inactive, or when a RefitBikeUI exists among its children.
void CarportUI::OnKeyEscapeClicked() {
    if (!gameObject()->activeInHierarchy()) return;
    // The result page over the garage takes the Back key for itself.
    if (GetComponentInChildren<RefitBikeUI>()) return;
    OnShopReturnBtn();
}

// Refreshes and shows the hub before the page goes off, so there is a screen behind it when it
// disappears. The interstitial comes last, over the restored hub, and only with a hub and the
// config switch at 1.
void CarportUI::OnShopReturnBtn() {
    FEventSDK::LogClickEvent("closeParkingGarage");
    UIManager* hub = UIManager::Instance();
    if (hub) {
        hub->RefreshCarportIconStatus();
        hub->RefreshMainUI();
        if (hub->MainUI) hub->MainUI->SetActive(true);
        if (hub->CoinsUI) hub->CoinsUI->SetActive(true);
        hub->InvokeTimingRefreshUpgradeBtnState();
    }
    gameObject()->SetActive(false);
    const GameConfig* config = GameConfig::instance.get().get();
    if (hub && config && config->额外插屏触发点开关 == 1) hub->isShowInterstitial("装扮主界面", "插屏广告播放");
}

// The order matters: the flag is set before the hub starts the race, so it can be read during the
// start, and the page is switched off in between so that OnDisable has already restored the camera
// and the avatar.
void CarportUI::OnGameStartBtn() {
    FEventSDK::LogClickEvent("garageStar");
    if (PlayerController* player = PlayerController::instance.get().get()) player->isCarportGameStart = true;
    gameObject()->SetActive(false);
    if (UIManager* hub = UIManager::Instance()) hub->OnStart();
}

// Redraws the prop tiles alone, and not while the page is hidden or isInitialize is set.
void CarportUI::OnDiamondChanged() {
    // A refit stage or a lack-panel credit changes what the prop buttons may offer.
    if (gameObject()->activeInHierarchy() && !isInitialize) RefreshPropTiles();
}

}  // namespace zandrove
