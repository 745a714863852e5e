/*
 * Builds the rows of the battle-pass page, fills them for a level and answers taps on their
 * rewards. The page calls SetInfo with the player's level and the row's level; this fetches the
 * table entry, draws both tracks and hands over to RefreshAwardState, which sets overlays, glows,
 * marks and buttons from the claim maps in GameData. Claimable later reads the overlay back, so
 * the drawn state doubles as the claim state and must be refreshed before it is asked. A tap goes
 * through OnReceiveAward, which either shows a message or passes the row to the page's ClaimOne;
 * MarkClaimed then records the level and redraws.
 */
#include "game/liveops/BattlePassUIItem.h"

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/liveops/BattlePassUI.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

using engine::Vector2;
using liveops::Show;

namespace {

// Channels are scaled from 0-255 to 0-1. The float divisor matters: in integers 70 / 255 would be
// 0 and the colour black.
const engine::Color kNotReached(70 / 255.0f, 80 / 255.0f, 109 / 255.0f, 1);
const engine::Color kReached(86 / 255.0f, 98 / 255.0f, 131 / 255.0f, 1);

// One track: the reward's frame (its button), the overlay, icon, count, glow, claimed mark and
// the stage text of a locked prop.
void Track(engine::GameObject* root, const char* name, float x, bool isLeft, BattlePassUIItem* row) {
    const std::string at(name);
    // The handler looks up its row from the pressed button instead of capturing the row pointer,
    // and ignores taps while the row has no table entry.
    engine::Image* frame = PageBuilder::ButtonAt(root, at, Vector2(x, 0), Vector2(160, 160), [isLeft](engine::GameObject* b) {
                               auto* item = b->GetComponentInParent<BattlePassUIItem>();
                               if (item && item->data) item->OnReceiveAward(isLeft);
                           })->gameObject()->GetComponent<engine::Image>();
    auto image = [&](const char* child, Vector2 size) {
        engine::Image* part = PageBuilder::ImageAt(root, at + "/" + child, Vector2(0, 0), size);
        // These images lie over the frame, which is the button, so they must not take its taps.
        part->SetRaycastTarget(false);
        return engine::Ref<engine::Image>(part);
    };
    engine::Ref<engine::Image> icon = image("Icon", Vector2(110, 110));
    engine::Ref<engine::Text> count(PageBuilder::TextAt(root, at + "/Text", Vector2(0, -60), Vector2(160, 36), 26));
    engine::Ref<engine::GameObject> light(image("Light", Vector2(170, 170))->gameObject());
    engine::Ref<engine::Image> state = image("State", Vector2(160, 160));
    engine::Ref<engine::GameObject> make(image("Make", Vector2(80, 80))->gameObject());
    engine::Ref<engine::Text> prop(PageBuilder::TextAt(root, at + "/PropText", Vector2(0, 0), Vector2(160, 40), 22));
    // The hint, the claimed mark and the glow start hidden. The state image stays shown, so a new
    // row is not claimable until RefreshAwardState has run.
    prop->gameObject()->SetActive(false);
    make->SetActive(false);
    light->SetActive(false);
    if (isLeft) {
        row->normalBg = engine::Ref<engine::Image>(frame);
        row->normalIcon = icon, row->normalText = count, row->normalLightEffects = light;
        row->normalState = state, row->normalMake = make, row->normalPropText = prop;
    } else {
        row->superBg = engine::Ref<engine::Image>(frame);
        row->superIcon = icon, row->superText = count, row->superLightEffects = light;
        row->superState = state, row->superMake = make, row->superPropText = prop;
    }
}

// Finds the first level whose unlockItemID is the prop and puts its id into the translated
// "StageX" format; without an active world the key itself is the format. Returns an empty string
// when no level unlocks the prop, and callers then keep the text already there.
std::string StageText(int prop) {
    const GameData* data = GameData::Instance();
    if (!data) return {};
    for (const LevelEntity& level : data->LevelDataBase.Entities) {
        if (level.unlockItemID != prop) continue;
        engine::World* world = engine::World::Active();
        const std::string format = world ? world->Get<engine::LocalizationService>().terms().Translate("StageX") : "StageX";
        return engine::Format(format, level.id);
    }
    return {};
}

bool IsProp(int itemID) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(itemID) : nullptr;
    return item && item->itemSort == itemSort::prop;
}

// Owning a prop means its id is a key in HaveCarports; the stored value is not looked at.
bool HasProp(int itemID) {
    const GameData* data = GameData::Instance();
    return data && data->HaveCarports.ContainsKey(itemID);
}

// Only claimed rewards are disabled. Locked ones stay pressable so that a tap can explain what is
// missing.
void SetButton(const engine::Ref<engine::Image>& frame, bool enabled) {
    if (engine::Image* f = frame.get())
        if (auto* button = f->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(enabled);
}

void Overlay(const engine::Ref<engine::Image>& state, bool shown, const engine::SpritePtr& texture) {
    Show(state, shown);
    if (engine::Image* s = state.get()) s->SetSprite(texture);
}

}  // namespace

engine::Template BattlePassUIItem::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Element(root, "", Vector2(0, 0), Vector2(700, BattlePassUI::kRowHeight));
        auto* row = root->AddComponent<BattlePassUIItem>();
        row->bg = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "BG", Vector2(0, 0), Vector2(700, 190), kNotReached));
        row->bg->SetRaycastTarget(false);
        // 95 is half of the background's height of 190, which puts the line on its top edge.
        row->lineTop = engine::Ref<engine::GameObject>(PageBuilder::Element(root, "LineTop", Vector2(0, 95), Vector2(700, 6))->gameObject());
        row->currentPass = engine::Ref<engine::GameObject>(
            PageBuilder::Element(root, "CurrentPass", Vector2(0, 0), Vector2(120, 120))->gameObject());
        row->currentLevel = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "Level", Vector2(0, 0), Vector2(100, 60), 34));
        Track(root, "Normal", -200, true, row);
        Track(root, "Super", 200, false, row);
        row->locked = engine::Resources::Load<engine::Sprite>("BattlePass/locked");
        row->unlocked = engine::Resources::Load<engine::Sprite>("BattlePass/unlocked");
    });
}

// Unlike Template, this adds no BattlePassUIItem, so the last row has no SetInfo or claim state of
// its own.
engine::Template BattlePassUIItem::LastTemplate() {
    return engine::Template("BattlePassUIItemLast", [](engine::GameObject* root) {
        PageBuilder::ImageAt(root, "", Vector2(0, 0), Vector2(700, 240), kNotReached)->SetRaycastTarget(false);
        PageBuilder::Label(root, "Title", "bp_last_row", Vector2(-150, 0), Vector2(360, 60), 28);
        PageBuilder::ButtonAt(root, "DiamondIcon", Vector2(200, 10), Vector2(140, 140), [](engine::GameObject*) {});
        PageBuilder::TextAt(root, "AwardText", Vector2(200, -80), Vector2(200, 40), 26);
    });
}

int BattlePassUIItem::Item(bool isLeft) const { return data ? (isLeft ? data->normal : data->super) : 0; }

// A skin counts as 1 whatever the table says; other items, and ids the item table does not know,
// use the table's count.
int BattlePassUIItem::Count(bool isLeft) const {
    if (!data) return 0;
    GameData* game = GameData::Instance();
    const ItemEntity* item = game ? game->GetItemById(Item(isLeft)) : nullptr;
    if (item && item->itemSort == itemSort::skin) return 1;
    return isLeft ? data->normalCount : data->superCount;
}

// Looks at the overlay's own active flag, not at its parents, so hiding the page does not change
// the answer.
bool BattlePassUIItem::Claimable(bool isLeft) const {
    const engine::Image* state = (isLeft ? normalState : superState).get();
    return data && state && !state->gameObject()->activeSelf();
}

// The refresh covers the overlay again, which turns Claimable false and stops a second claim.
// Passing true assumes the row's level is reached, so call this only for such a row.
void BattlePassUIItem::MarkClaimed(bool isLeft) {
    if (GameData* game = GameData::Instance())
        (isLeft ? game->BattlePassNormalAwardState : game->BattlePassSuperAwardState).Set(currLevel, 1);
    RefreshAwardState(true);
}

// Returns -1 when neither track can be claimed, otherwise a row number two before this one, or 0
// for levels up to 3. A level missing from the table is logged, returns 0 and leaves the row's
// look as it was.
int BattlePassUIItem::SetInfo(int myLevel_, int currLevel_) {
    myLevel = myLevel_;
    currLevel = currLevel_;
    const GameData* game = GameData::Instance();
    data = game ? game->GetBattlePassEntityByLevel(currLevel) : nullptr;
    if (!data) {
        engine::Debug::LogError("battlepass level error:" + std::to_string(currLevel));
        return 0;
    }
    if (engine::Image* b = bg.get()) b->SetColor(myLevel < currLevel ? kNotReached : kReached);
    Show(lineTop, currLevel == 1);
    Show(currentPass, currLevel == myLevel);
    if (engine::Text* text = currentLevel.get()) text->SetText(std::to_string(currLevel));
    for (bool isLeft : {true, false}) {
        // The first sprite is the item's icon and the second, if there is one, its frame; a
        // missing sprite leaves the current image in place.
        const std::vector<engine::SpritePtr> icon = Utility::GetAwardIcon(Item(isLeft));
        if (engine::Image* image = (isLeft ? normalIcon : superIcon).get(); image && !icon.empty()) image->SetSprite(icon[0]);
        if (engine::Image* frame = (isLeft ? normalBg : superBg).get(); frame && icon.size() > 1) frame->SetSprite(icon[1]);
        if (engine::Text* text = (isLeft ? normalText : superText).get()) text->SetText("X" + std::to_string(Count(isLeft)));
    }
    // Must come before the Claimable calls below, which read the overlays it sets.
    RefreshAwardState(myLevel >= currLevel);
    if (!Claimable(true) && !Claimable(false)) return -1;
    // Level 12 gives 10 and level 4 gives 2. The lower bound also keeps level 1 from giving 1 - 2
    // = -1, the value that means nothing to claim.
    return currLevel > 3 ? currLevel - 2 : 0;
}

// Both tracks are redrawn together. A level counts as claimed when its key is in the track's map,
// whatever the value.
void BattlePassUIItem::RefreshAwardState(bool isUnlocked) {
    const GameData* game = GameData::Instance();
    if (!game || !data) return;
    // An unreached level covers both tracks and ends here, before claims, props or the advance are
    // considered.
    if (!isUnlocked) {
        Show(normalLightEffects, false);
        Show(superLightEffects, false);
        Overlay(normalState, true, locked);
        Overlay(superState, true, locked);
        return;
    }
    if (game->BattlePassNormalAwardState.ContainsKey(currLevel)) {
        Show(normalMake, true);
        Show(normalLightEffects, false);
        SetButton(normalBg, false);
        Show(normalState, true);
    } else {
        Show(normalMake, false);
        SetButton(normalBg, true);
        // Anything that is not a prop, or a prop already owned, can be claimed; an unowned prop
        // stays covered and shows its stage text.
        if (!IsProp(data->normal) || HasProp(data->normal)) {
            Show(normalLightEffects, true);
            Show(normalState, false);
            Show(normalPropText, false);  // the prop came since the row was drawn
        } else {
            if (engine::Text* text = normalPropText.get(); text && !StageText(data->normal).empty())
                text->SetText(StageText(data->normal));
            Overlay(normalState, true, locked);
            Show(normalPropText, true);
            Show(normalLightEffects, false);
        }
    }
    // Despite its name, a true result here means the advance is owned.
    const bool bought = game->BattlePassAdvanceIslock();
    if (game->BattlePassSuperAwardState.ContainsKey(currLevel)) {
        Show(superMake, true);
        Show(superLightEffects, false);
        SetButton(superBg, false);
        Overlay(superState, true, unlocked);
    } else {
        Show(superMake, false);
        SetButton(superBg, true);
        // Without the advance the track is covered by the locked sprite with no glow or stage
        // text, even for an unowned prop, because buying comes first. With it, the overlay goes
        // away and the glow comes on.
        if (!bought || !IsProp(data->super) || HasProp(data->super)) {
            Show(superPropText, false);
            Show(superLightEffects, bought);
            Overlay(superState, !bought, bought ? unlocked : locked);
        } else {
            if (engine::Text* text = superPropText.get(); text && !StageText(data->super).empty())
                text->SetText(StageText(data->super));
            Overlay(superState, true, locked);
            Show(superPropText, true);
        }
    }
}

// The order of the tests decides which message wins. At player level 5, a tap on the right reward
// of row 10 asks for the advance if it is not owned, and for more experience only once it is.
void BattlePassUIItem::OnReceiveAward(bool isLeft) {
    UIManager* hub = UIManager::Instance();
    GameData* game = GameData::Instance();
    BattlePassUI* page = BattlePassUI::instance.get().get();
    if (!hub || !game || !data) return;
    // Uses the level from the last SetInfo, so a level gained since then counts only after the row
    // is filled again.
    const bool reached = myLevel >= currLevel;
    const engine::Text* propText = (isLeft ? normalPropText : superPropText).get();
    if (isLeft && !reached) {
        hub->ShowMessage("获得更多训练值以解锁该奖励");
    } else if (!isLeft && !game->BattlePassAdvanceIslock()) {
        hub->ShowMessage("解锁高级奖池领取额外奖励");
    } else if (!isLeft && !reached) {
        hub->ShowMessage("获得更多训练值以解锁该奖励");
    } else if (propText && propText->gameObject()->activeSelf()) {
        hub->ShowMessage(propText->text());
    } else if (!(isLeft ? game->BattlePassNormalAwardState : game->BattlePassSuperAwardState).ContainsKey(currLevel) &&
               page) {
        page->ClaimOne(*this, isLeft);
    }
    // Runs after refused taps as well as claims, so the claim-all button is brought up to date
    // either way.
    if (page) page->RefreshPickUpAll();
}

}  // namespace zandrove
