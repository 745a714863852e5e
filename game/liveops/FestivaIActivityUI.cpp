/*
 * Shows one stage of a festival event and hands out what the stage gives. The stage row fa must be
 * set before Start, which hides the panel, takes the picture from GameData or downloads it, and
 * fills the texts and buttons. The row's redirect picks the path from there: an ad stage runs
 * AdGetBtn, ReceiveAward and, once enough ads are watched, WinSkin, while quest and link stages go
 * through GoToGetBtn and Finish. Progress lives in GameData and in preference keys, not in the
 * page, so it outlasts the popup. Delayed work is started and cancelled by method name, so those
 * strings must match the methods.
 */
#include "game/liveops/FestivaIActivityUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/LoadingControl.h"
#include "game/core/ServerSettings.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/main_menu/MainMenuQueries.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/HttpService.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;
using liveops::Events;
using platform::PlayerPrefs;

namespace {

constexpr float kFestivalPopSeconds = 0.3f;
// The longest name IsPlainPictureName accepts: 128 characters pass, 129 do not.
constexpr size_t kMaxPictureName = 128;

// Gives null for a null child or one outside a festival page; the button handlers then do nothing.
FestivaIActivityUI* FestivalPageFrom(engine::GameObject* child) {
    return child ? child->GetComponentInParent<FestivaIActivityUI>() : nullptr;
}

const ItemEntity* ItemOf(int itemId) {
    GameData* data = GameData::Instance();
    return data ? data->GetItemById(itemId) : nullptr;
}

std::string ItemName(int itemId) {
    const ItemEntity* item = ItemOf(itemId);
    return item ? item->itemName : std::string();
}

// Without a config this reads as 0, and the fill then uses the layout without the second circle.
int SecondPageSwitch() {
    const GameConfig* config = GameConfig::instance.get().get();
    return config ? config->节日活动页面2开关 : 0;
}

struct Texts {
    std::string theme, activity, item;
};

// The page's three texts in the player's language; a language without its columns reads English.
Texts TextsFor(const FestivaIActivityEntity& fa, const ActivityEntity* a, const std::string& language) {
    // Returns a reference to one of its arguments. These are fields of the rows, and the result is
    // copied into Texts at once, so no reference outlives the call.
    auto pick = [&](const std::string& cn, const std::string& en, const std::string& jp, const std::string& br,
                    const std::string& kr) -> const std::string& {
        if (language == "CN") return cn;
        if (language == "JP") return jp;
        if (language == "BR") return br;
        if (language == "KR") return kr;
        return en;
    };
    Texts t;
    // Without an activity row the theme stays empty, while the other two texts are still filled
    // from the stage row.
    if (a) t.theme = pick(a->theme_cn, a->theme_en, a->theme_jp, a->theme_br, a->theme_kr);
    t.activity = pick(fa.activeDescribe_cn, fa.activeDescribe_en, fa.activeDescribe_jp, fa.activeDescribe_br,
                      fa.activeDescribe_kr);
    t.item = pick(fa.itemDescribe_cn, fa.itemDescribe_en, fa.itemDescribe_jp, fa.itemDescribe_br, fa.itemDescribe_kr);
    return t;
}

}  // namespace

// ---------------------------------------------------------------- the picture's address

bool FestivaIActivityUI::IsPlainPictureName(std::string_view url) {
    // Slashes, colons, question marks and percent signs fail the character test below, and the two
    // dot names are refused here, so an accepted name stays one segment below the prefix.
    // "stage_2.png" passes; "a/b.png" does not.
    if (url.empty() || url.size() > kMaxPictureName || url == "." || url == "..") return false;
    return std::all_of(url.begin(), url.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

// The format puts no separator between root and folder, so the root has to bring its own trailing
// slash.
std::string FestivaIActivityUI::PicturePrefix() {
    std::string root = LoadingControl::ActivityCosPath.get();
    if (root.empty()) {
        // Only a scene opened without the loading scene has no root: take the configured server's.
        root = ServerSettings::Get().zuvCos;
        engine::Debug::LogWarning("FestivaIActivityUI: no activity picture root yet; using " + root);
    }
    return engine::Format("{0}FestivalActivityRes/", root);
}

// An empty result means the name was refused; callers must test it before fetching.
std::optional<std::string> FestivaIActivityUI::PictureUrl(std::string_view url) {
    if (!IsPlainPictureName(url)) return std::nullopt;
    return PicturePrefix() + std::string(url);
}

// ---------------------------------------------------------------- the template

engine::Template FestivaIActivityUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<FestivaIActivityUI>();
        PageBuilder::Stretch(root, "");
        PageBuilder::TextAt(root, "Loading", Vector2(0, 0), Vector2(300, 60), 28);
        // The dim belongs to the panel: a page still waiting for its picture takes no taps.
        engine::GameObject* panel = PageBuilder::Blocker(root, "Panel", engine::Color(0, 0, 0, 0.6f))->gameObject();
        page->Panel = engine::Ref<engine::GameObject>(panel);
        PageBuilder::ButtonAt(panel, "Image", Vector2(0, 150), Vector2(680, 383), [](engine::GameObject* b) {
            if (auto* self = FestivalPageFrom(b)) self->OnImageClicked();
        });
        for (int i = 1; i <= 3; ++i) {
            const std::string circle = "Circle" + std::to_string(i);
            // Circles stand 220 apart: Circle1 at -220, Circle2 at 0, Circle3 at 220. The fill
            // finds them by these numbered names.
            PageBuilder::ImageAt(panel, circle, Vector2(-220.0f + 220.0f * (i - 1), -110), Vector2(140, 140));
            PageBuilder::ImageAt(panel, circle + "/SkinIconMask/SkinIcon", Vector2(0, 0), Vector2(120, 120))
                ->SetRaycastTarget(false);
        }
        // Only the middle circle has an amount label; the fill writes it for a row without an
        // item.
        PageBuilder::TextAt(panel, "Circle2/SkinIconMask/NumText", Vector2(0, -50), Vector2(120, 36), 26);
        PageBuilder::ImageAt(panel, "Gou1", Vector2(-220, -60), Vector2(40, 40));
        PageBuilder::ImageAt(panel, "Gou2", Vector2(0, -60), Vector2(40, 40));
        PageBuilder::ImageAt(panel, "Bar1", Vector2(-110, -110), Vector2(80, 12));
        PageBuilder::ImageAt(panel, "Bar2", Vector2(110, -110), Vector2(80, 12));
        PageBuilder::ImageAt(panel, "DiamondSprte", Vector2(0, -230), Vector2(120, 120));
        PageBuilder::ImageAt(panel, "TagLabel", Vector2(-250, 330), Vector2(160, 44));
        PageBuilder::TextAt(panel, "TagLabel/Text", Vector2(0, 0), Vector2(160, 44), 22);
        PageBuilder::TextAt(panel, "ThemeText", Vector2(0, 400), Vector2(600, 60), 40);
        PageBuilder::TextAt(panel, "ActiveDescribeText", Vector2(0, -320), Vector2(600, 50), 26);
        PageBuilder::TextAt(panel, "ItemDescribeText", Vector2(0, -170), Vector2(300, 40), 26);
        // Turns a page method into a click handler. The member pointer is captured by value and
        // the page is found from the button at each click.
        auto bind = [panel](const char* path, Vector2 at, void (FestivaIActivityUI::*op)()) {
            return PageBuilder::ButtonAt(panel, path, at, Vector2(280, 90), [op](engine::GameObject* b) {
                if (auto* self = FestivalPageFrom(b)) (self->*op)();
            });
        };
        // The ad, task and link buttons share one position; LoadImageSuccess hides all three and
        // then shows the one that fits the stage.
        engine::Button* ad = bind("AdGetBtn", Vector2(0, -420), &FestivaIActivityUI::AdGetBtn);
        PageBuilder::Label(ad->gameObject(), "Text", "COLLECT", Vector2(30, 0), Vector2(180, 80), 28);
        PageBuilder::TextAt(ad->gameObject(), "ADCountText", Vector2(0, -60), Vector2(160, 36), 24);
        // Runs the same method as GoToGetBtn, which tells quest stages apart by the row's
        // redirect.
        engine::Button* task = bind("GoToTaskBtn", Vector2(0, -420), &FestivaIActivityUI::GoToGetBtn);
        PageBuilder::TextAt(task->gameObject(), "Label", Vector2(0, 0), Vector2(260, 80), 28);
        engine::Button* go = bind("GoToGetBtn", Vector2(0, -420), &FestivaIActivityUI::GoToGetBtn);
        PageBuilder::Label(go->gameObject(), "Text", "forward", Vector2(0, 0), Vector2(260, 80), 28);
        bind("CloseBtn", Vector2(310, 500), &FestivaIActivityUI::OnCloseBtn);
        engine::Image* box = PageBuilder::ImageAt(panel, "Toggle", Vector2(-200, -500), Vector2(50, 50));
        auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
        toggle->SetGraphic(PageBuilder::ImageAt(box->gameObject(), "Checkmark", Vector2(0, 0), Vector2(40, 40)));
        PageBuilder::Label(box->gameObject(), "Label", "announcement_not_today", Vector2(150, 0), Vector2(240, 50), 22);
        engine::Ref<engine::Toggle> toggleRef(toggle);
        // The handler gets only the new value, so it reaches the page through a Ref to the toggle
        // and the toggle's parents.
        toggle->onValueChanged.AddPersistentListener(toggle, [toggleRef](bool on) {
            if (engine::Toggle* t = toggleRef.get())
                if (auto* self = FestivalPageFrom(t->gameObject())) self->NoAutoShowBtn(on);
        });
        page->toggle = toggleRef;
    });
}

// ---------------------------------------------------------------- children

engine::Transform* FestivaIActivityUI::Child(std::string_view path) const {
    // Paths are resolved below Panel, not below the page root. With no panel or no such child the
    // result is null, and ShowChild and SetChildText quietly do nothing.
    engine::GameObject* panel = Panel.get();
    return panel ? panel->transform()->Find(path) : nullptr;
}

void FestivaIActivityUI::ShowChild(std::string_view path, bool shown) const {
    if (engine::Transform* t = Child(path)) t->gameObject()->SetActive(shown);
}

void FestivaIActivityUI::SetChildText(std::string_view path, std::string text) const {
    engine::Transform* t = Child(path);
    if (auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) label->SetText(std::move(text));
}

// ---------------------------------------------------------------- the first frame and the picture

void FestivaIActivityUI::Start() {
    // Hidden until SetBgImage turns it on, so only the "Loading" text shows while the picture is
    // on its way.
    if (engine::GameObject* panel = Panel.get()) panel->SetActive(false);
    if (!fa) {
        engine::Debug::LogWarning("FestivaIActivityUI: opened without a stage row; the page goes");
        world().Destroy(gameObject());
        return;
    }
    const GameData* data = GameData::Instance();
    // The picture is kept in GameData, so a later opening shows at once without a download or a
    // timer.
    if (data && data->ActivitySprite) {
        SetBgImage();
    } else {
        StartCoroutine("GetUrlSprite");
        // Runs alongside the download. Each early exit of GetUrlSprite leaves this timer alive,
        // and it is what removes the page after a failure.
        Invoke("DelayDestroy", kGiveUpSeconds);
    }
    // Does not wait for the picture: the fields are filled while the panel may still be hidden, so
    // they are ready when it appears.
    LoadImageSuccess();
}

engine::Routine FestivaIActivityUI::GetUrlSprite() {
    const std::string prefix = PicturePrefix();
    const std::optional<std::string> url = PictureUrl(fa->url);
    if (!url) {
        // A name that is no plain file name is never fetched; the page goes at the 5-s mark.
        engine::Debug::LogError("活动图片加载 异常" + prefix + fa->url + " (not a plain file name)");
        co_return;
    }
    // The body limit caps how much a single picture may download.
    auto request = platform::HttpService::Get(*url, platform::HttpOptions{.maxBodyBytes = platform::HttpBodyLimits::kPicture});
    co_await engine::WaitFor(request);
    if (request->isNetworkError() || request->isHttpError()) {
        engine::Debug::LogError("活动图片加载 异常" + prefix + fa->url);
        co_return;
    }
    UIManager* hub = UIManager::Instance();
    const ShopUI* shop = ShopUI::Instance();
    // Tested after the wait, since the player may have moved to another screen during the
    // download.
    const bool shown = (hub && MainMenuQueries::MenuShown(*hub)) || (shop && shop->gameObject()->activeInHierarchy());
    if (!shown) co_return;  // dropped: the garage or a race took the screen; the page goes at 5 s
    platform::ImageResult picture = request->texture();
    if (!picture) {
        engine::Debug::LogError("活动图片加载 异常" + prefix + fa->url + " (" + picture.error + ")");
        co_return;
    }
    // Cancelled only when a decoded picture is in hand, and before the short wait below, or the
    // timer could remove the page in that gap.
    CancelInvoke("DelayDestroy");
    co_await engine::WaitForSeconds(0.01f);
    // Stored for the next opening as well; SetBgImage reads it back from here.
    if (GameData* data = GameData::Instance())
        data->ActivitySprite = engine::Sprite::Make(fa->url, picture.value.width, picture.value.height);
    SetBgImage();
}

// Reached by name from two timers: the give-up timer of Start and the closing one of OnCloseBtn.
void FestivaIActivityUI::DelayDestroy() { world().Destroy(gameObject()); }

void FestivaIActivityUI::SetBgImage() {
    // "Loading" sits beside Panel, not in it, so it is found from the page's own transform and not
    // through Child.
    if (engine::Transform* loading = transform()->Find("Loading")) world().Destroy(loading->gameObject());
    const GameData* data = GameData::Instance();
    if (engine::Transform* t = Child("Image"))
        if (auto* image = t->gameObject()->GetComponent<engine::Image>(); image && data) {
            image->SetSprite(data->ActivitySprite);
            image->SetNativeSize();
        }
    engine::GameObject* panel = Panel.get();
    if (!panel) return;
    panel->SetActive(true);
    // Scaled to zero in the same call that activates the panel, so the pop-in starts from nothing.
    panel->transform()->SetLocalScale(engine::Vector3(0, 0, 0));
    engine::Tweens::Scale(panel->transform(), engine::Vector3(1, 1, 1), kFestivalPopSeconds).SetEase(engine::Ease::OutBack);
}

// ---------------------------------------------------------------- the fill

int FestivaIActivityUI::QuestCount() const {
    // Quests finished by playing and by ad count alike towards kQuestsNeeded.
    const GameData* data = GameData::Instance();
    return data ? data->ActiveQuestCompletedCount + data->ActiveQuestCompletedADCount : 0;
}

int FestivaIActivityUI::Progress() const {
    const GameData* data = GameData::Instance();
    // A missing entry reads as 0 and is not created here; the ad branch of the fill and
    // ReceiveAward do that.
    const int* p = data ? data->FASkinProgressDictionary.Find(fa->itemId) : nullptr;
    return p ? *p : 0;
}

// Fills everything under the panel from the stage row and the saved state. It has three branches,
// quest, link and ad, and each shows exactly one of the action buttons.
void FestivaIActivityUI::LoadImageSuccess() {
    GameData* data = GameData::Instance();
    if (!fa || !data) return;
    const std::string id = std::to_string(fa->activityId);
    // Set without notifying, because a notification would run NoAutoShowBtn, which logs an event
    // and writes the preference. The stored value is inverted: 0 means the box is ticked.
    if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(data->FAAutoShow == 0);
    FEventSDK::LogEvent("fixedpageImpression" + id);
    const int second = SecondPageSwitch();
    ShowChild("Circle2", second == 1);
    int i = 0;
    for (const FestivaIActivityEntity& row : data->FestivaIActivity.Entities) {
        // Counted before the type check, so a circle's number is the row's position in the table.
        // With types 0, 1, 0 the rows fill Circle1 and Circle3.
        ++i;
        if (row.type != 0) continue;
        if (row.itemId >= 1) {
            if (engine::Transform* icon = Child("Circle" + std::to_string(i) + "/SkinIconMask/SkinIcon"))
                if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
                    image->SetSprite(data->GetActivityIconById(row.itemId, false));
        } else {
            // A row without an item shows an amount, taken from adViews: 50 there reads "x50".
            SetChildText("Circle2/SkinIconMask/NumText", "x" + std::to_string(row.adViews));
        }
    }
    Texts texts = TextsFor(*fa, data->GetActivityById(1), data->CurrentLanguage);
    for (const char* button : {"AdGetBtn", "GoToTaskBtn", "GoToGetBtn"}) ShowChild(button, false);
    SetChildText("TagLabel/Text", liveops::Term("EVENT ONLY"));
    // A tick means the stage before the current one is behind: at activityId 2 the first tick and
    // bar show, and at 3 the second ones as well.
    ShowChild("Gou1", fa->activityId > 1);
    ShowChild("Bar1", fa->activityId > 1);
    if (second == 1) {
        ShowChild("Gou2", fa->activityId > 2);
        ShowChild("Bar2", fa->activityId > 2);
    } else {
        // Without the middle circle there are only two stops, so both bars light together once the
        // first stage is passed.
        ShowChild("Bar2", fa->activityId > 1);
    }
    if (fa->redirect == redirect::quest) {
        ShowChild("GoToTaskBtn", true);
        ShowChild("DiamondSprte", true);
        ShowChild("TagLabel", false);
        // Each stage keeps its own counters, with the id added to the key, such as
        // "ActiveQuestCompletedCount2" for stage 2. A missing key leaves the value in memory
        // alone. This has to run before QuestCount below.
        for (auto [key, field] : {std::pair{"ActiveQuestCompletedCount", &GameData::ActiveQuestCompletedCount},
                                  std::pair{"ActiveQuestCompletedADCount", &GameData::ActiveQuestCompletedADCount}}) {
            const std::string stored = key + id;
            if (PlayerPrefs::HasKey(stored)) data->*field = PlayerPrefs::GetInt(stored);
        }
        // In a quest stage adViews is the number of diamonds, the same value GoToGetBtn pays, and
        // it replaces the item description.
        texts.item = "x" + std::to_string(fa->adViews);
        const int s = QuestCount();
        // Uses the same limit as GoToGetBtn, so the label says COLLECT exactly when a press will
        // pay.
        SetChildText("GoToTaskBtn/Label", s < kQuestsNeeded
                                              ? engine::Format("{0}（{1}/{2}）", liveops::Term("forward"), s, kQuestsNeeded)
                                              : liveops::Term("COLLECT"));
        imageBound_ = true;
    } else if (fa->redirect != redirect::ad) {
        // Any redirect other than quest and ad lands here.
        ShowChild("GoToGetBtn", true);
        imageBound_ = true;
    } else {
        ShowChild("AdGetBtn", true);
        // Makes sure the stage has an entry, starting at 0, without touching progress already
        // made.
        if (!data->FASkinProgressDictionary.ContainsKey(fa->itemId)) data->FASkinProgressDictionary.Set(fa->itemId, 0);
        const int progress = Progress();
        ShowChild("AdGetBtn/ADCountText", fa->adViews > 1);
        if (fa->adViews > 1)
            SetChildText("AdGetBtn/ADCountText", std::to_string(progress) + "/" + std::to_string(fa->adViews));
        ShowChild("DiamondSprte", true);
        if (engine::Transform* t = Child("DiamondSprte"))
            if (auto* image = t->gameObject()->GetComponent<engine::Image>())
                image->SetSprite(data->GetActivityIconById(fa->itemId, true));
        // The last argument tells whether the next ad completes the stage: with 2 of 3 watched, 2
        // + 1 >= 3 gives "1"; with 1 watched it is "0".
        if (fa->adViews > 1)
            if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
                sdk->AdButtonExpose("节点活动", "节点活动界面" + id, "皮肤", ItemName(fa->itemId),
                                    progress + 1 >= fa->adViews ? "1" : "0");
        FEventSDK::LogADExposeEvent("fixedPageAD" + id);
    }
    // Written last, because the quest branch may have replaced the item text.
    SetChildText("ThemeText", texts.theme);
    SetChildText("ActiveDescribeText", texts.activity);
    SetChildText("ItemDescribeText", texts.item);
}

// ---------------------------------------------------------------- the ad stage

void FestivaIActivityUI::AdGetBtn() {
    if (!fa) return;
    const std::string id = std::to_string(fa->activityId);
    FEventSDK::LogADEvent("fixedPageAD" + id);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) {
        // A row without an item is reported as a currency reward with adViews as the amount; the
        // skin report is for stages that need more than one ad.
        if (fa->itemId <= 0)
            sdk->AdButtonClick("节点活动", "节点活动界面2", "货币", "钻石", std::to_string(fa->adViews));
        else if (fa->adViews > 1)
            sdk->AdButtonClick("节点活动", "节点活动界面" + id, "皮肤", ItemName(fa->itemId),
                               Progress() + 1 >= fa->adViews ? "1" : "0");
    }
    // The outcome may come after the page went: it then changes nothing.
    engine::Ref<FestivaIActivityUI> self(this);
    SDKTool::rewardVideo("fixedPageAD", [self](bool ok) {
        FestivaIActivityUI* page = self.get();
        // A failed or skipped ad ends here too, with no progress counted.
        if (!ok || !page || !page->Panel) return;
        engine::Debug::Log("--rewardVideo:----True");
        page->ReceiveAward();
    });
}

// Counts one watched ad and grants the skin when the count is reached. With adViews 3, the first
// two calls show "1/3" and "2/3" and the third runs WinSkin; with adViews 1 the first call does.
void FestivaIActivityUI::ReceiveAward() {
    GameData* data = GameData::Instance();
    if (!data || !fa) return;
    const std::string id = std::to_string(fa->activityId);
    if (fa->redirect == redirect::ad) data->FASkinProgressDictionary[fa->itemId] += 1;
    const int p = Progress();
    // Saved before the grant is tried, so a watched ad stays counted even if WinSkin has to give
    // up.
    liveops::SaveNow();
    // The button stays up for another ad, so it is reported as shown again. p already includes
    // this ad, hence p + 1 for the next one.
    if (fa->adViews > 1 && p < fa->adViews) {
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->AdButtonExpose("节点活动", "节点活动界面" + id, "皮肤", ItemName(fa->itemId),
                                p + 1 == fa->adViews ? "1" : "0");
        FEventSDK::LogADExposeEvent("fixedPageAD" + id);
    }
    if (p < fa->adViews) SetChildText("AdGetBtn/ADCountText", std::to_string(p) + "/" + std::to_string(fa->adViews));
    if (p >= fa->adViews) WinSkin();
    // WinSkin may have destroyed the page by now; id is a local copy, so this line does not read
    // the stage row.
    FEventSDK::LogADCompletedEvent("fixedPageAD" + id);
}

// Grants the stage's skin, tells the rest of the game and removes the page. If something needed is
// missing it returns with the page still open and the count kept, so the next watched ad tries
// again.
void FestivaIActivityUI::WinSkin() {
    GameData* data = GameData::Instance();
    ItemManager* items = ItemManager::instance.get().get();
    const ItemEntity* item = ItemOf(fa->itemId);
    if (!data || !items || !item) {
        engine::Debug::LogWarning("FestivaIActivityUI: the stage's skin " + std::to_string(fa->itemId) +
                                  " cannot be granted now");
        return;
    }
    // Through the inventory, so the skin is owned once and reported, and saved at once.
    items->addSkin(fa->itemId);
    // Only bikes and riders are put on at once; other item types are just owned.
    if (item->itemType == "bike" || item->itemType == "rider") items->WearItem(fa->itemId, true);
    // Comes after the wearing, so the saved state holds both the ownership and what is worn.
    liveops::SaveNow();
    if (EventManager* events = Events()) events->ActivityStateChanged.Invoke();
    if (UIManager* hub = UIManager::Instance()) hub->OnFestivaIActivityPush();
    // The operations SDK's item report counts props only: a skin has no count to report, so
    // the ownership goes out as the user property below.
    FEventSDK::LogUserInfo("haveSkin_" + std::to_string(fa->itemId), 1);
    world().Destroy(gameObject());
}

// ---------------------------------------------------------------- link and quest stages

void FestivaIActivityUI::GoToGetBtn() {
    // The page still exists while its closing tween runs, and a press in that time must not pay or
    // navigate.
    if (!fa || closing_) return;
    UIManager* hub = UIManager::Instance();
    // Not enough quests yet: the player is sent to the quest list and the page goes without the
    // done mark, so the stage can still be collected later.
    if (fa->redirect == redirect::quest && QuestCount() < kQuestsNeeded) {
        if (hub) hub->OpenQuestPopBox();
        if (ShopUI* shop = ShopUI::Instance()) shop->OnShopReturnBtn();
        world().Destroy(gameObject());
        return;
    }
    // A stage pays once for good: another open page of the same stage finds it done.
    const std::string done = "FAGoTo" + std::to_string(fa->itemId);
    if (PlayerPrefs::HasKey(done)) {
        engine::Debug::LogWarning("FestivaIActivityUI: stage " + std::to_string(fa->activityId) + " is done already");
        world().Destroy(gameObject());
        return;
    }
    // Marked before anything is paid, so a repeated press or a second page finds the key and stops
    // above.
    PlayerPrefs::SetInt(done, 1);
    if (fa->redirect == redirect::quest) {
        if (engine::Transform* t = Child("GoToTaskBtn"))
            if (auto* button = t->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(false);
        if (hub) {
            hub->CreateDiamondEffect(Child("Image"));
            // Pays the amount the circle and the item text showed, adViews.
            hub->UpdateDiamondUI(fa->adViews);
        }
        FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", fa->adViews},
                                                           {"currency_type", std::string("diamond")},
                                                           {"currency_reason", std::string("节日活动钻石收入")}});
    } else if (fa->redirect == redirect::shop && hub) {
        // Only a shop link navigates; other link stages are just marked done and closed.
        hub->GoToCarport(fa->itemId);
    }
    liveops::SaveNow();
    Finish();
}

// Closes a paid or visited stage. The page is destroyed last, after the listeners and the hub have
// been told of the change.
void FestivaIActivityUI::Finish() {
    if (EventManager* events = Events()) events->ActivityStateChanged.Invoke();
    if (UIManager* hub = UIManager::Instance()) hub->OnFestivaIActivityPush();
    world().Destroy(gameObject());
}

// ---------------------------------------------------------------- the toggle and the close

void FestivaIActivityUI::NoAutoShowBtn(bool isOn) {
    FEventSDK::LogEvent("stopShowingDay");
    // Ticked is stored as 0, the value LoadImageSuccess reads back as ticked. Both the copy in
    // memory and the preference are set, so a page reopened in the same run agrees with the stored
    // value.
    const int value = isOn ? 0 : 1;
    if (GameData* data = GameData::Instance()) data->FAAutoShow = value;
    PlayerPrefs::SetInt("FAAutoShow", value);
}

void FestivaIActivityUI::OnCloseBtn() {
    if (closing_) return;
    // Stops a second tap from logging again and restarting the tween, and makes GoToGetBtn ignore
    // presses during the shrink.
    closing_ = true;
    FEventSDK::LogEvent("fixedpageclose" + std::to_string(fa ? fa->activityId : 0));
    if (engine::GameObject* panel = Panel.get())
        engine::Tweens::Scale(panel->transform(), engine::Vector3(0, 0, 0), kFestivalPopSeconds).SetEase(engine::Ease::InBack);
    // Drops a give-up timer that may still be pending, then runs the same method after the tween's
    // own duration, so the page goes when the panel has shrunk away.
    CancelInvoke("DelayDestroy");
    Invoke("DelayDestroy", kFestivalPopSeconds);
}

void FestivaIActivityUI::OnDestroy() {
    engine::GameObject* shown = ShowModel.get();
    // Without a shown model there is nothing to undo, and the environment's colour is left alone.
    if (!shown) return;
    world().Destroy(shown);
    ShowModel = engine::Ref<engine::GameObject>();
    model = engine::Ref<engine::GameObject>();
    if (ArtEnvironmentController* art = ArtEnvironmentController::instance.get().get()) art->setColor();
}

}  // namespace zandrove
