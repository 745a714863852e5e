/*
 * Builds and animates the strip of level slots on the main page. Refresh starts the Refreshing
 * coroutine, which sets the map picture and name, fills the slots through SetInfo and SetTips, and
 * ends by revealing the start button. After a race, PlayLevelUpAnimation switches input off and
 * either moves the highlight one slot on or, after a map's last level, runs MapChanging. Both ways
 * meet in OnPlayLevelUpAnimationEnded, and input comes back when the tips highlight is over or
 * there is none to show. The slots made in Awake are reused for every page, so drawing must
 * overwrite what the last page left.
 */
#include "game/screens/main_menu/UIMainLevelPlane.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/SuspensionEffect.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/main_menu/MainMenuContent.h"

namespace zandrove {

using engine::Vector2;
using engine::Vector3;

namespace {

// A slot is 56 wide, which leaves a gap of 6 between neighbours.
constexpr float kSlotWidth = 62.0f;
constexpr float kCurrentScale = 1.17f;
constexpr float kPopSeconds = 0.5f;
// The map picture is 660 wide and centred, so at x = 680 its left edge is at 350, just past the
// old picture's right edge at 330.
constexpr float kNewMapX = 680.0f;
constexpr float kLaterRefreshWait = 0.5f;

// Without a GameManager the game counts as not paused.
bool Paused() {
    const GameManager* session = GameManager::instance.get().get();
    return session && session->gameState == GameState::pause;
}

engine::SpritePtr Sprite(const char* name) {
    return engine::Resources::Load<engine::Sprite>(std::string(MainMenuContent::kStripFolder) + name);
}

int LevelsOfMapOne(const GameData* data) {
    if (!data) return 0;
    const auto& rows = data->LevelDataBase.Entities;
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const LevelEntity& r) { return r.mapID == 1; }));
}

}  // namespace

// ---------------------------------------------------------------- templates

engine::Template UILevelInfoComponent::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        engine::RectTransform::Ensure(root)->SetSizeDelta(Vector2(56, 56));
        auto* slot = root->AddComponent<UILevelInfoComponent>();
        slot->bg = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "bg", Vector2(0, 0), Vector2(56, 56)));
        // The number and the icon hang under bg and grow with it when the slot becomes current.
        // The tips bubble hangs under the root, so that scaling leaves it alone.
        slot->level = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "bg/level", Vector2(0, 0), Vector2(56, 56), 26));
        slot->icon = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "bg/icon", Vector2(0, 0), Vector2(40, 40)));
        slot->tips = engine::Ref<engine::Transform>(PageBuilder::Element(root, "tips", Vector2(0, 60), Vector2(50, 50)));
        // SetTips looks this component up to start or stop the bubble's bobbing.
        slot->tips->gameObject()->AddComponent<SuspensionEffect>();
        slot->tipsBG = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "tips/tipsBG", Vector2(0, 0), Vector2(50, 50)));
        slot->tipsBGLight =
            engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "tips/tipsBGLight", Vector2(0, 0), Vector2(50, 50)));
        slot->tipsIcon = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "tips/tipsIcon", Vector2(0, 0), Vector2(36, 36)));
        for (engine::Image* image : {slot->bg.get(), slot->icon.get(), slot->tipsBG.get(), slot->tipsBGLight.get(),
                                     slot->tipsIcon.get()})
            image->SetRaycastTarget(false);
    });
}

void UIMainLevelPlane::Build(engine::GameObject* root) {
    auto* strip = root->AddComponent<UIMainLevelPlane>();
    strip->bg = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "bg", Vector2(0, 30), Vector2(660, 90)));
    // NewBG lies over bg in the same place and stays hidden until Refreshing slides a new map in.
    strip->NewBG = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "NewBG", Vector2(0, 30), Vector2(660, 90)));
    strip->NewBG->gameObject()->SetActive(false);
    engine::Text* title = PageBuilder::Label(root, "title", "Highway 66", Vector2(0, 60), Vector2(400, 40), 28);
    strip->title = engine::Ref<engine::Localize>(title->gameObject()->GetComponent<engine::Localize>());
    strip->progress = engine::Ref<engine::Transform>(PageBuilder::Element(root, "progress", Vector2(0, -20), Vector2(640, 60)));
    // The slot template and the pictures below come from paths that MainMenuContent::Register
    // fills, so it must have run first. With no slot template, Awake makes no slots.
    strip->levelInfoPrefab = engine::Templates::Find(MainMenuContent::kLevelSlot);
    strip->bgCompleted = Sprite("slot_completed");
    strip->bgUnCompleted = Sprite("slot_uncompleted");
    strip->bgCurrent = Sprite("slot_current");
    strip->rewardIcon = Sprite("slot_reward");
    strip->stuckPointIcon = Sprite("slot_stuck");
    strip->completedIcon = Sprite("tips_completed");
    strip->spinIcon = Sprite("tips_spin");
    strip->superSpinIcon = Sprite("tips_superspin");
    strip->magentIcon = Sprite("tips_magnet");
    strip->doubleIcon = Sprite("tips_double");
    strip->fuelIcon = Sprite("tips_fuel");
    strip->rainbowIcon = Sprite("tips_rainbow");
    strip->shieldIcon = Sprite("tips_shield");
    strip->n2oIcon = Sprite("tips_n2o");
}

// ---------------------------------------------------------------- lifecycle

void UIMainLevelPlane::Awake() {
    // A page holds as many slots as map 1 has levels. With no table or no such rows, displayAmount
    // keeps the value it had.
    const int mapOne = LevelsOfMapOne(GameData::Instance());
    if (mapOne > 0) displayAmount = mapOne;
    levelInfos.clear();
    for (int k = 0; k < displayAmount && levelInfoPrefab && progress; ++k) {
        engine::GameObject* made = engine::Instantiate(levelInfoPrefab, progress.get());
        // Centres the row on the progress element: with 10 slots the first sits at (0 - 4.5) * 62
        // = -279 and the last at 279.
        made->transform()->SetLocalPosition(Vector3((k - (displayAmount - 1) * 0.5f) * kSlotWidth, 0, 0));
        levelInfos.emplace_back(made->GetComponent<UILevelInfoComponent>());
    }
}

void UIMainLevelPlane::OnEnable() {
    isMain = true;
    const GameData* data = GameData::Instance();
    // In a paused race the strip draws at once; otherwise it waits for the entrance slide to
    // finish, so that its animation is not lost in the movement.
    if (Paused()) {
        if (data) Refresh(data->CurrentLevel);
    } else if (EventManager* events = EventManager::Instance.get().get()) {
        events->UIStartAnimationPlayCompleted.AddListener(this, &UIMainLevelPlane::RefreshLevel);
    }
    if (isFixedToScreen) {
        if (UIManager* hub = UIManager::Instance()) hub->FixedToScreen(transform());
        // The adjustment to the screen is made on the first enable and not repeated.
        isFixedToScreen = false;
    }
}

void UIMainLevelPlane::OnDisable() {
    // Needed when the strip is hidden before the event came; RefreshLevel removes the listener
    // itself once it has drawn.
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIStartAnimationPlayCompleted.RemoveListener(this, &UIMainLevelPlane::RefreshLevel);
}

void UIMainLevelPlane::RefreshLevel(EnumViewType) {
    // Leaving here keeps the listener, so a later event can still draw the strip. After a draw it
    // is removed, which makes this a one-time answer for each enable. The view type in the event
    // is not looked at.
    if (!gameObject()->activeInHierarchy()) return;
    if (const GameData* data = GameData::Instance()) Refresh(data->CurrentLevel);
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIStartAnimationPlayCompleted.RemoveListener(this, &UIMainLevelPlane::RefreshLevel);
}

int UIMainLevelPlane::FirstOfPage(int level) const {
    const int n = std::max(displayAmount, 1);
    // Gives the first level of the page that holds this one. With n = 10, level 10 gives 10 * (9 /
    // 10) + 1 = 1 and level 11 gives 11. Levels below 1 count as 1, and n is at least 1 so the
    // division holds.
    return n * ((std::max(level, 1) - 1) / n) + 1;
}

UILevelInfoComponent* UIMainLevelPlane::Slot(int k) const {
    // Callers pass indexes such as k + 1 that may fall past the end, and test the result for null.
    if (k < 0 || k >= static_cast<int>(levelInfos.size())) return nullptr;
    return levelInfos[static_cast<size_t>(k)].get();
}

// ---------------------------------------------------------------- drawing the page

void UIMainLevelPlane::Refresh(int uselevel, bool) { StartCoroutine(Refreshing(uselevel)); }

engine::Routine UIMainLevelPlane::Refreshing(int level) {
    // The wait comes before the data is read, so the row is the one in force when drawing starts.
    // The first load yields with no delay.
    co_await engine::WaitForSeconds(isFirstLoad ? 0.0f : kLaterRefreshWait);
    GameData* data = GameData::Instance();
    const LevelEntity* row = data ? data->GetLevelById(level) : nullptr;
    if (!row) {
        engine::Debug::LogWarning("UIMainLevelPlane: no Level row " + std::to_string(level) + "; the strip keeps its page");
        co_return;
    }
    // Reward levels show the reward road's picture, yet the test for a new map below compares the
    // row's mapIcon, so a reward level with the same mapIcon as its neighbours does not set off
    // the slide.
    const std::string picture = row->type == EnumLevelType::reward ? "coinsroad" : row->mapIcon;
    if (!isFirstLoad && row->mapIcon != befor_mapIcon && NewBG) {
        NewBG->SetSprite(data->GetMapIcon(picture, false));
        NewBG->transform()->SetLocalPosition(Vector3(kNewMapX, NewBG->transform()->localPosition().y, 0));
        NewBG->gameObject()->SetActive(true);
        // The new picture slides over bg, which keeps the old one. The next refresh on the same
        // map puts the picture in bg and hides NewBG again.
        engine::Tweens::LocalMoveX(NewBG->transform(), 0.0f, kPopSeconds);
    } else {
        if (bg) bg->SetSprite(data->GetMapIcon(picture, false));
        if (NewBG) NewBG->gameObject()->SetActive(false);
    }
    befor_mapIcon = row->mapIcon;
    isFirstLoad = false;
    if (engine::Localize* name = title.get()) name->SetTerm(row->mapName);

    const int first = FirstOfPage(level);
    bool popped = false;
    for (int k = 0; k < static_cast<int>(levelInfos.size()); ++k) {
        UILevelInfoComponent* slot = Slot(k);
        if (!slot) continue;
        // Levels are looked up by consecutive ids from the page's first. If the table ends at 23
        // and a page has 10 slots, the page from 21 fills three and hides seven.
        const LevelEntity* slotRow = data->GetLevelById(first + k);
        slot->gameObject()->SetActive(slotRow != nullptr);
        if (!slotRow) continue;
        engine::Image* back = slot->bg.get();
        if (slotRow->id < level) {
            // The order matters in these branches. SetInfo may replace this background with the
            // reward picture, and it writes the number that SetTips reads back.
            back->SetSprite(bgCompleted);
            SetInfo(k, *slotRow, completedColor);
            SetTips(k, *slotRow);
            // Comes after SetTips, which would otherwise put the item's picture over the completed
            // mark. Whether the bubble shows at all is still decided by SetTips.
            slot->tipsIcon->SetSprite(completedIcon);
            if (back->transform()->localScale().x > 1.0f) engine::Tweens::Scale(back->transform(), 1.0f, kPopSeconds);
        } else if (slotRow->id > level) {
            back->SetSprite(bgUnCompleted);
            SetInfo(k, *slotRow, uncompletedColor);
            SetTips(k, *slotRow);
        } else {
            back->SetSprite(bgCurrent);
            SetInfo(k, *slotRow, currentColor);
            SetTips(k, *slotRow);
            engine::Ref<UIMainLevelPlane> self(this);
            // The start button waits for the current slot to finish growing to 1.17. The strip may
            // be destroyed in that time, so the callback checks its reference.
            engine::Tweens::Scale(back->transform(), kCurrentScale, kPopSeconds).OnComplete([self] {
                if (UIMainLevelPlane* strip = self.get()) strip->RevealStartButton();
            });
            popped = true;
        }
        // Runs after SetInfo, because a reward level may have changed the sprite whose size is
        // taken here.
        back->SetNativeSize();
    }
    // No slot held the current level, so no tween will reveal the button.
    if (!popped) RevealStartButton();
}

void UIMainLevelPlane::RevealStartButton() {
    UIManager* hub = UIManager::Instance();
    engine::GameObject* menu = hub ? hub->MainUI.get() : nullptr;
    if (!menu) return;
    if (engine::Transform* start = menu->transform()->Find("StartBtn")) start->gameObject()->SetActive(true);
    if (engine::Transform* text = menu->transform()->Find("StartBtn/Text"))
        if (auto* label = text->gameObject()->GetComponent<engine::Text>()) {
            // The text is made clear before the fade, so it comes in from nothing instead of
            // flashing at full strength.
            engine::Color c = label->color();
            c.a = 0.0f;
            label->SetColor(c);
            engine::Tweens::Fade(label, 1.0f, kPopSeconds);
        }
    // Opening the strip during a paused race must not bring up the sign-in offer below.
    if (Paused()) return;
    const GameData* data = GameData::Instance();
    if (!data) return;
    const auto& rows = data->LevelDataBase.Entities;
    // Takes the first row of map 2 in table order. If map 2 begins at level 11, the offer opens
    // while the current level is 11 and signing in is possible.
    const auto mapTwo = std::find_if(rows.begin(), rows.end(), [](const LevelEntity& r) { return r.mapID == 2; });
    if (mapTwo != rows.end() && data->CurrentLevel == mapTwo->id && hub->IsCanSign()) {
        // The entry is added before the popup opens, so it is already there when the popup comes
        // up.
        hub->addListData("SelectSignBtn");
        hub->OpenQuestPopBox();
    }
}

void UIMainLevelPlane::SetInfo(int slot, const LevelEntity& row, engine::Color32 colour) {
    UILevelInfoComponent* s = Slot(slot);
    if (!s) return;
    engine::Text* number = s->level.get();
    engine::Image* type = s->icon.get();
    // Slots are reused, so the known types set both the number's and the icon's visibility. The
    // number's text is written even where it is hidden, because SetTips parses it to learn the
    // slot's level. An unknown type leaves the slot as it was.
    switch (row.type) {
        case EnumLevelType::normal:
            number->SetText(std::to_string(row.id));
            number->SetColor(colour);
            number->gameObject()->SetActive(true);
            type->gameObject()->SetActive(false);
            break;
        case EnumLevelType::reward:
            number->SetText(std::to_string(row.id));
            // Reward levels ignore the colour passed in and show their state through this
            // background, replacing the one the caller has just set.
            s->bg->SetSprite(rewardIcon);
            type->SetColor(engine::Color(1, 1, 1, 1));
            type->gameObject()->SetActive(false);
            number->gameObject()->SetActive(false);
            break;
        case EnumLevelType::stuckPoint:
            number->SetText(std::to_string(row.id));
            type->SetSprite(stuckPointIcon);
            type->SetColor(colour);
            type->gameObject()->SetActive(true);
            number->gameObject()->SetActive(false);
            break;
        default:
            break;
    }
}

void UIMainLevelPlane::SetTips(int slot, const LevelEntity& row) {
    UILevelInfoComponent* s = Slot(slot);
    if (!s) return;
    auto showBubble = [s] {
        // Also undoes the highlight that a level-up may have left, where the light background
        // stands in for the plain one.
        s->tips->gameObject()->SetActive(true);
        s->tipsBGLight->gameObject()->SetActive(false);
        s->tipsBG->gameObject()->SetActive(true);
    };
    showBubble();
    engine::SpritePtr picture;
    switch (row.unlockItemType) {
        case EnumUnlockItemType::magent: picture = magentIcon; break;
        case EnumUnlockItemType::doubleGold: picture = doubleIcon; break;
        case EnumUnlockItemType::rainbow: picture = rainbowIcon; break;
        case EnumUnlockItemType::shield: picture = shieldIcon; break;
        case EnumUnlockItemType::n2o: picture = n2oIcon; break;
        case EnumUnlockItemType::oil: picture = fuelIcon; break;
        default: break;
    }
    // A level that unlocks nothing in the list above loses its bubble, unless a spin brings it
    // back below.
    if (picture) s->tipsIcon->SetSprite(picture);
    else s->tips->gameObject()->SetActive(false);
    const GameData* data = GameData::Instance();
    if (data) {
        // A spin wins over an unlocked item: it shows the bubble again and replaces the picture.
        const auto spin = data->LevelSpin.find(row.id);
        if (spin != data->LevelSpin.end()) {
            showBubble();
            s->tipsIcon->SetSprite(spin->second.type == EnumSpinType::super ? superSpinIcon : spinIcon);
        }
    }
    auto* bob = s->tips->gameObject()->GetComponent<SuspensionEffect>();
    if (!bob) return;
    // The level comes from the slot's own text, so SetInfo must have run for this row. The bubble
    // bobs for the current and later levels and stands still for passed ones; text that is no
    // number gives 0 and counts as passed.
    const int number = engine::ParseIntOr(s->level->text(), 0);
    if (s->tips->gameObject()->activeSelf() && data && number >= data->CurrentLevel)
        bob->SetSuspensionEffect();
    else
        bob->SuspensionPause();
}

void UIMainLevelPlane::HideTips(int slot) {
    if (UILevelInfoComponent* s = Slot(slot)) s->tips->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- the level-up animation

void UIMainLevelPlane::PlayLevelUpAnimation() {
    // Input stays off through the whole animation, so each way out of it has to raise this event
    // again with true.
    if (EventManager* events = EventManager::Instance.get().get()) events->UIAccessInput.Invoke(false);
    const GameManager* session = GameManager::instance.get().get();
    GameData* data = GameData::Instance();
    // Kept in a member because the later steps run from timers and tweens that pass no arguments.
    raceLevel_ = session && session->CompeRecord ? session->CompeRecord->level : 0;
    if (session && session->IsMapsLastLevel(raceLevel_)) {
        StartCoroutine(MapChanging());
        return;
    }
    const int n = std::max(displayAmount, 1);
    // With n = 10, race level 13 gives slot 2 and the highlight moves to slot 3. Race level 20
    // gives slot 9, and with no slot 10 the page is redrawn instead.
    const int k = (raceLevel_ - 1) % n;
    const LevelEntity* passed = data ? data->GetLevelById(raceLevel_) : nullptr;
    const LevelEntity* current = data ? data->GetLevelById(data->CurrentLevel) : nullptr;
    UILevelInfoComponent* next = Slot(k + 1);
    if (!passed || !current || !next) {
        // Nothing to animate into (a table with a gap or a shorter map): draw the page instead.
        if (data) Refresh(data->CurrentLevel);
        OnShowTipsAnimationEnded();
        return;
    }
    if (UILevelInfoComponent* done = Slot(k)) {
        // Set before SetInfo, which swaps in the reward picture where the passed level was a
        // reward.
        done->bg->SetSprite(bgCompleted);
        done->tipsIcon->SetSprite(completedIcon);
        SetInfo(k, *passed, completedColor);
    }
    next->bg->SetSprite(bgCurrent);
    // Draws the row of CurrentLevel in the next slot, so the player's progress must already have
    // moved on when the animation starts.
    SetInfo(k + 1, *current, currentColor);
    Invoke("PlayScaleAnimation", playAnimationDelayTime);
}

void UIMainLevelPlane::PlayScaleAnimation() {
    const int n = std::max(displayAmount, 1);
    const int k = (raceLevel_ - 1) % n;
    UILevelInfoComponent* done = Slot(k);
    UILevelInfoComponent* next = Slot(k + 1);
    if (done) engine::Tweens::Scale(done->bg->transform(), 1.0f, animeScaleTime).SetEase(engine::Ease::Linear);
    // With no slot to grow there is no tween to wait for, so the end is called directly and input
    // still comes back.
    if (!next) return OnPlayLevelUpAnimationEnded();
    engine::Ref<UIMainLevelPlane> self(this);
    engine::Tweens::Scale(next->bg->transform(), scale, animeScaleTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (UIMainLevelPlane* strip = self.get()) strip->OnPlayLevelUpAnimationEnded();
        });
}

engine::Routine UIMainLevelPlane::MapChanging() {
    // The slots shrink one after another. This scales the slot's root, while the mark of the
    // current level is a scale on bg, so the two do not disturb each other.
    for (auto& slot : levelInfos) {
        if (UILevelInfoComponent* s = slot.get()) engine::Tweens::Scale(s->transform(), 0.0f, animeMapChangeScaleTime);
        co_await engine::WaitForSeconds(animeMapChangeIntervalTime);
    }
    // The last shrink began one interval ago, so what remains of it is waited out: with a scale
    // time of 0.3 s and an interval of 0.1 s, that is 0.2 s. The clamp keeps the wait from going
    // negative when the interval is longer.
    co_await engine::WaitForSeconds(std::clamp(animeMapChangeScaleTime - animeMapChangeIntervalTime, 0.0f, 1.0f));
    // The redraw runs as its own coroutine beside the loop below, which does not wait for it.
    if (const GameData* data = GameData::Instance()) Refresh(data->CurrentLevel);
    for (size_t k = 0; k < levelInfos.size(); ++k) {
        UILevelInfoComponent* s = levelInfos[k].get();
        if (!s) continue;
        // Slot 0 is taken as the current level, since a new map has just begun; the others drop
        // any enlargement from the old page.
        if (k == 0)
            engine::Tweens::Scale(s->bg->transform(), scale, animeMapChangeScaleTime);
        else
            s->bg->transform()->SetLocalScale(Vector3::one());
        engine::Tweens::Scale(s->transform(), 1.0f, animeMapChangeScaleTime);
        co_await engine::WaitForSeconds(animeMapChangeIntervalTime);
    }
    OnPlayLevelUpAnimationEnded();
}

void UIMainLevelPlane::OnPlayLevelUpAnimationEnded() {
    const GameManager* session = GameManager::instance.get().get();
    const GameData* data = GameData::Instance();
    if (!session || !data) return OnShowTipsAnimationEnded();
    const int n = std::max(displayAmount, 1);
    auto special = [&](int level) { return session->IsUnlockItemLevel(level) || data->LevelSpin.count(level) > 0; };
    // The passed level's bubble has done its work and goes. After a map's last level the strip
    // shows another page, so that slot now belongs to a different level and is left alone.
    if (special(raceLevel_) && !session->IsMapsLastLevel(raceLevel_)) HideTips((raceLevel_ - 1) % n);
    UILevelInfoComponent* s = Slot((data->CurrentLevel - 1) % n);
    // With no item or spin at the current level there is nothing to highlight, and input is given
    // back at once.
    if (!special(data->CurrentLevel) || !s) return OnShowTipsAnimationEnded();
    s->tips->gameObject()->SetActive(true);
    s->tipsBGLight->gameObject()->SetActive(true);
    s->tipsBG->gameObject()->SetActive(false);
    engine::Tweens::Scale(s->tips.get(), Vector3(tipsHighlightScale, tipsHighlightScale, 1.0f), 1.0f)
        .HoldLock([] {}, [] {
            // The animation's lock goes back as the highlight ends, or if it is killed first.
            if (EventManager* events = EventManager::Instance.get().get()) events->UIAccessInput.Invoke(true);
        });
}

void UIMainLevelPlane::OnShowTipsAnimationEnded() {
    // Ends the ways out that play no highlight, pairing with the false raised at the start.
    if (EventManager* events = EventManager::Instance.get().get()) events->UIAccessInput.Invoke(true);
}

}  // namespace zandrove
