// The garage's catalogue: tiles and models made once, their states re-applied at every showing, the
// pages of six with their dots, and the page moves of the strips.

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/routine/Routine.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/garage_shop/garage/CameraChangeMoving.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/garage_shop/garage/ShopSVDrag.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

using engine::GameObject;

namespace {

// Builds the garage's tiles and showroom models from the item rows, then lays out and moves the
// page strips. A routine passes each row of ItemEntityList through BuildTile, waits a frame and
// ends in FinishBuild, with isInitialize telling a first build from a later showing. BuildTile
// leaves behind the tile counts and the list of pages holding owned items. FinishBuild turns the
// counts into strip widths and page numbers, so it must run after the rows are done. LoosenScroll
// then uses the page numbers to limit its steps and the owned pages to colour the dots.
int QualityIndex(const ItemEntity& row) { return static_cast<int>(row.itemQuality); }

// Picks the template by item type and returns the new model inactive; BuildTile switches on what
// is worn. Returns null when the template or the parent is absent, and for "action" rows, which no
// branch gives a source, so callers must check the result.
engine::GameObject* MakeModel(const ItemEntity& row, engine::Transform* room, engine::Transform* props) {
    GameData* data = GameData::Instance();
    engine::TemplatePtr source;
    engine::Transform* parent = room;
    if (row.itemType == "turbo") {
        source = engine::Resources::Load<engine::Template>("Turbo/" + row.itemModel1);
    } else if (row.itemType == "inGame") {
        source = engine::Resources::Load<engine::Template>("ShopItems/" + row.itemModel);
        parent = props;
    } else if (data && (row.itemType == "bike" || row.itemType == "rider" || row.itemType == "mark")) {
        source = data->GetBikeRiderModelById(row.itemID);
    }
    if (!source || !parent) return nullptr;
    GameObject* model = engine::Instantiate(source, parent);
    model->SetName(row.itemName);
    model->SetActive(false);
    if (row.itemType == "bike") CarportUI::Place(model, 2.63f, -0.374f, -1.05f, 0, 219, 0);
    if (row.itemType == "rider") {
        CarportUI::Place(model, 3.117f, -0.401f, -1.503f, 0, 178, 0);
        // The crown node is looked up by its full path in the rider's skeleton; a rider without
        // that path is left as it is.
        if (engine::Transform* crown = model->transform()->Find("Model/Bip001/Head/DeathDetector/Crown_mesh_001"))
            crown->gameObject()->SetActive(false);
    }
    if (row.itemType == "mark") CarportUI::Place(model, 3.28f, -0.406f, -0.211f, 0, -140, 0);
    if (row.itemType == "inGame") CarportUI::Place(model, 0, 0, 0, 0, 0, 0);
    return model;
}

}  // namespace

void CarportUI::LoadBikeList() {
    StartCoroutine(LoadBikeListRoutine());
}

engine::Routine CarportUI::LoadBikeListRoutine() {
    // BuildTile uses both objects unchecked, so the routine stops here without them. isInitialize
    // then stays true and the next call still counts as the first build.
    if (!GameData::Instance() || !GameConfig::instance.get()) co_return;
    // Read once before the wait, because FinishBuild clears isInitialize and both steps must agree
    // on which kind of build this is.
    const bool first = isInitialize;
    for (const ItemEntity& row : ItemEntityList) BuildTile(row, first);
    co_await engine::NextFrame();
    FinishBuild(first);
}

// On the first build this makes the model and tile and assigns the page slot; on later showings it
// finds the tile again by id. Either way it then re-applies what can change between showings: sale
// tag, check mark, lock and prop buttons. Slots are handed out in row order.
void CarportUI::BuildTile(const ItemEntity& row, bool first) {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    engine::Transform* room = ShowModel ? ShowModel->transform() : nullptr;
    engine::Transform* props = ItemsPartsObj ? ItemsPartsObj->transform() : nullptr;
    CameraChangeMoving* rig = cameraRig.get();
    const int id = row.itemID;
    const int tab = TabOf(row.itemType);
    const bool isProp = tab == 5;
    GameObject* tile = nullptr;
    if (first) {
        // A null model is stored too, so having an entry in ItemModelList does not mean there is a
        // model to show.
        ItemModelList[id] = engine::Ref<GameObject>(MakeModel(row, room, props));
        tile = engine::Instantiate(isProp ? ItemPropPrefab : ItemPrefab, nullptr);
        ItemObjList[id] = engine::Ref<GameObject>(tile);
        if (!isProp) {
            auto* button = tile->GetComponent<engine::Button>();
            engine::Ref<GameObject> self(tile);
            button->onClick.AddListener(tile, [this, self, id] {
                if (self) OnItemSkin(self.get(), id, true);
            });
        }
        engine::Transform* parent = nullptr;
        if (isProp) {
            parent = Strip(5);
            if (parent) parent->gameObject()->SetName("0");
        } else if (tab >= 0) {
            // A reference into counts: it is the index of this tile within its tab until the
            // increment below, and the tab's total once the rows are done.
            int& count = counts[static_cast<size_t>(tab)];
            // A page is opened when the index is a multiple of itemCount. With six per page, index
            // 12 makes the page named "2" at x = 1200, and indexes 13 to 17 reuse it through
            // PartsObjs.
            if (count % itemCount == 0) {
                GameObject* page = engine::Instantiate(PartsPrefab, Strip(tab));
                // The name is data: the owned-item step further down reads the page number back
                // from it with NumberOf.
                page->SetName(std::to_string(count / itemCount));
                if (auto* rect = engine::RectTransform::Of(page->transform()))
                    rect->SetAnchoredPosition(engine::Vector2(kPageWidth * static_cast<float>(count / itemCount), 0));
                PartsObjs[static_cast<size_t>(tab)] = engine::Ref<GameObject>(page);
            }
            GameObject* page = PartsObjs[static_cast<size_t>(tab)].get();
            parent = page ? page->transform() : nullptr;
            if (auto* rect = engine::RectTransform::Of(tile->transform())) {
                const int slot = count % itemCount;
                // Three columns and two rows: index 16 gives slot 4, so column 1 and the lower
                // row, at (0, -65). The formula has places for six slots only, so changing
                // itemCount means changing this too.
                rect->SetAnchoredPosition(engine::Vector2(-190.0f + 190.0f * static_cast<float>(slot % 3),
                                                          slot < 3 ? 65.0f : -65.0f));
            }
            ++count;
        }
        if (parent) tile->transform()->SetParent(parent, false);
        // Runs after SetParent, so childCount already includes this tile, hence the -1. As the
        // strip's third child it lands at -250 + 200 = -50.
        if (isProp)
            if (auto* rect = engine::RectTransform::Of(tile->transform()))
                rect->SetAnchoredPosition(engine::Vector2(-250.0f + 100.0f * static_cast<float>(parent ? parent->childCount() - 1 : 0), 0));
    } else {
        auto it = ItemObjList.find(id);
        tile = it == ItemObjList.end() ? nullptr : it->second.get();
    }
    if (!tile) return;
    engine::Transform* t = tile->transform();
    // The count check keeps operator[] from adding an empty entry for an id that has no model.
    GameObject* model = ItemModelList.count(id) ? ItemModelList[id].get() : nullptr;

    if (!isProp) {
        GarageUi::Show(t, "IsTry", IsTrialSkin(id));
        GarageUi::Show(t, "Vip_icon", IsVipSkin(id));
        const bool owned = std::find(data->HaveSkinList.begin(), data->HaveSkinList.end(), id) != data->HaveSkinList.end();
        // Only the one configured item can be on sale, and only while the switch is on, the end
        // date is ahead and the skin is not in HaveSkinList. A rate of 0.25 shows as "25%"; the
        // cast drops any fraction.
        const bool sale = config->discount_SW == 1 && !owned && Utility::GetNowTime() < data->DiscountActivityEDate &&
                          id == config->discount_Id1;
        GarageUi::Show(t, "Sale", sale);
        if (sale) GarageUi::SetText(t, "Sale/Text", std::to_string(static_cast<int>(config->discount_Rate * 100)) + "%");
    }
    // These parts come from the item row and do not change, so they are set once. The tile's name
    // joins id and type, for example "12*bike".
    if (first) {
        tile->SetName(std::to_string(id) + "*" + row.itemType);
        t->SetLocalScale(engine::Vector3::one());
        if (!isProp) {
            GarageUi::SetSprite(t, "Icon", data->GetBikeRiderIconById(id));
            // A quality beyond the end of ItemQualityBg leaves the template's background in place.
            if (UIManager* hub = UIManager::Instance(); hub && QualityIndex(row) < static_cast<int>(hub->ItemQualityBg.size()))
                GarageUi::SetSprite(t, "bg", hub->ItemQualityBg[static_cast<size_t>(QualityIndex(row))]);
            GarageUi::SetTerm(t, "QualityText", row.itemName);
            if (id == guideItemId) HighlightingItem = engine::Ref<GameObject>(tile);
            ApplyRefitBadge(tile, row);
        }
    }
    // Clears the mark left from the previous showing; the wear step below puts it back only on the
    // tile in use.
    if (!isProp) GarageUi::Show(t, "Gou", false);
    else GarageUi::SetSprite(t, "unlock/Icon", data->GetBikeRiderIconById(id));

    if (Owns(id)) {
        // Records this tile as the marked one of its kind, shows its model if there is one, and
        // stores the id as the tab's selection. Without a model, the reference passed as shown
        // keeps its old value.
        auto wear = [&](int kind, engine::Ref<GameObject>& shown, int& selected) {
            currenGou[static_cast<size_t>(kind)] = engine::Ref<GameObject>(tile);
            GarageUi::Show(t, "Gou", true);
            if (model) {
                model->SetActive(true);
                shown = engine::Ref<GameObject>(model);
            }
            selected = id;
        };
        if (row.itemType == "bike") {
            // A bike for which IsUseRefitBike answers true gets neither the mark nor its model
            // here, even when its id is the current one.
            if (data->CurrentUseBikeId == id && !data->IsUseRefitBike(id, 0)) {
                wear(0, currenBikeModle, selectitemBikeId);
                if (rig) rig->MotorBike = currenBikeModle;
            }
            // Runs for each owned bike, not just the one in use.
            if (config->改装开关 == 1) LoadRefitBikeList(id);
        } else if (row.itemType == "rider" && data->CurrentUseRiderId == id) {
            wear(1, currenRiderModle, selectitemRiderId);
            if (rig) rig->Rider = currenRiderModle;
            PlayRider(model, "Shop_idle_001");
        } else if (row.itemType == "mark" && data->CurrentUseMarkId == id) {
            wear(2, currenMarkModle, selectitemMarkId);
        } else if (row.itemType == "turbo" && data->CurrentUseTurboId == id) {
            wear(3, currenTurboModle, selectitemTurboId);
        } else if (row.itemType == "action" && data->CurrentUseActionId == id) {
            // Action rows have no model, so wear gets a throwaway reference and only the mark and
            // the selection are kept.
            engine::Ref<GameObject> none;
            wear(4, none, selectitemActionId);
        }
        // Records which pages hold an owned item. This runs again at each showing, so a page
        // already listed is not added twice.
        if (!isProp && tab >= 0 && t->parent()) {
            std::vector<int>& list = havePages[static_cast<size_t>(tab)];
            const int page = GarageUi::NumberOf(t->parent()->gameObject());
            if (std::find(list.begin(), list.end(), page) == list.end()) list.push_back(page);
        }
        if (isProp) {
            // The first owned prop in row order that has a model becomes the one on display. The
            // flag is cleared only then, so an owned prop without a model passes the chance to the
            // next.
            if (first && isFistProp && model) {
                model->SetActive(true);
                currenPropModle = engine::Ref<GameObject>(model);
                isFistProp = false;
            }
            GarageUi::Show(t, "unlock", true);
            GarageUi::Show(t, "Lock", false);
            ApplyPropButtons(tile, row, true);
        }
    } else if (isProp) {
        GarageUi::Show(t, "unlock", false);
        GarageUi::Show(t, "Lock", true);
        // The unlock text names the first level whose unlockItemID is this prop; if there is none,
        // the label keeps its text.
        if (const LevelEntity* level = data->LevelDataBase.FindFirst([id](const LevelEntity& l) { return l.unlockItemID == id; })) {
            const std::string format = world().Get<engine::LocalizationService>().terms().Translate("StageX");
            GarageUi::SetText(t, "Lock/UnlockLevelsText", engine::Format(format, level->id));
        }
    }
    if (isProp && first) {
        auto* button = tile->GetComponent<engine::Button>();
        engine::Ref<GameObject> self(tile);
        button->onClick.AddListener(tile, [this, self, id] {
            if (self) OnItemSkin(self.get(), id, true);
        });
    }
    if (!isProp) {
        // Locking depends on HaveSkinList and the trial check alone. A skin that passes IsVipSkin
        // but neither of these shows the lock and the VIP icon together.
        const bool locked = !(std::find(data->HaveSkinList.begin(), data->HaveSkinList.end(), id) != data->HaveSkinList.end() ||
                              IsTrialSkin(id));
        GarageUi::Show(t, "Lock", locked);
        if (locked) GarageUi::SetSprite(t, "Lock", engine::Resources::Load<engine::Sprite>("SkinIcon/" + row.itemType + "_lock"));
        GarageUi::Show(t, "Vip_icon", IsVipSkin(id));
        RefreshItemObjState(tile, id, false);
    }
}

// Second step of the build, one frame after the tiles. GameData is checked again because that
// frame has passed since the routine's own check.
void CarportUI::FinishBuild(bool first) {
    GameData* data = GameData::Instance();
    if (!data) return;

    SetTurboTransform();
    ShowTabHints();
    isDefaultMove = true;
    // Must run once only: SetPageTagsCount adds to the page counters, so a second pass would
    // double them.
    if (first) {
        for (int tab = 0; tab < 5; ++tab) {
            engine::RectTransform* strip = Strip(tab);
            const int count = counts[static_cast<size_t>(tab)];
            // The width is whole pages: 13 tiles give ceil(13 / 6) = 3 pages, so 1800.
            if (strip)
                strip->SetSizeDelta(engine::Vector2(std::ceil(static_cast<float>(count) / 6.0f) * kPageWidth, strip->sizeDelta().y));
            GameObject* panel = Panel(tab);
            SetPageTagsCount(panel ? panel->transform()->Find("PageTags") : nullptr, count, pages[static_cast<size_t>(tab)]);
        }
    }
    if (IsLockItem || data->isNoviceGuide == 0) {
        if (tabs < 0) tabs = 1;  // no tile picked a tab on the first build: the rider tab
        OnSelectBtnState(tabs);
    }
    // Cleared after the tab is opened, so the opening item counts for a single showing. Clearing
    // isInitialize makes later builds reuse the tiles.
    LockItemId = 0;
    isInitialize = false;
}

// Shows one dot per page and names each with its index. pageCounter grows by one per dot shown, so
// it must start at 0 and the template needs at least as many dots as pages. Without pageTags it
// stays untouched.
void CarportUI::SetPageTagsCount(engine::Transform* pageTags, int Count, int& pageCounter) {
    if (!pageTags) return;
    pageTags->gameObject()->SetActive(true);
    const int needed = static_cast<int>(std::ceil(static_cast<float>(Count) / static_cast<float>(itemCount)));
    for (int i = 0; i < pageTags->childCount(); ++i) {
        engine::Transform* dot = pageTags->GetChild(i);
        const bool shown = i < needed;
        dot->gameObject()->SetActive(shown);
        if (!shown) continue;
        dot->gameObject()->SetName(std::to_string(i));
        ++pageCounter;
    }
    // With one page or none there is nowhere to move to, so the drag component is removed from the
    // panel.
    if (pageCounter <= 1)
        if (engine::Transform* panel = pageTags->parent())
            if (auto* drag = panel->gameObject()->GetComponent<ShopSVDrag>()) world().DestroyImmediate(drag);
}

// Moves a strip to a page. A page of -1 means one step right or left from the tab's remembered
// page; any other value is an absolute page, and isTurnRight is then ignored.
void CarportUI::LoosenScroll(engine::RectTransform* strip, bool isTurnRight, int page) {
    if (!strip) return;
    if (page != -1 && currContent.get() == strip && currPage == page) return;
    currContent = engine::Ref<engine::RectTransform>(strip);
    // Stored before a step is resolved, so after a step it holds -1 and the next absolute move is
    // never skipped as a repeat.
    currPage = page;
    int tab = -1;
    for (int k = 0; k < 5; ++k)
        if (Strip(k) == strip) tab = k;
    engine::Transform* dots = nullptr;
    const std::vector<int>* owned = nullptr;
    if (page == -1) {
        if (tab >= 0) {
            int& remembered = rememberedPage[static_cast<size_t>(tab)];
            const int last = std::max(0, pages[static_cast<size_t>(tab)] - 1);
            // The clamp stops steps at both ends: with three pages, a step right from page 2 gives
            // 3 and is held at 2.
            page = std::clamp(remembered + (isTurnRight ? 1 : -1), 0, last);
            remembered = page;
            dots = Panel(tab) ? Panel(tab)->transform()->Find("PageTags") : nullptr;
            owned = &havePages[static_cast<size_t>(tab)];
        } else {
            page = 0;
        }
    } else {
        // An absolute move takes its dots from the open tab, not from the strip, so tabs must
        // already match the strip passed in.
        if (tabs >= 0 && tabs < 5) {
            dots = Panel(tabs) ? Panel(tabs)->transform()->Find("PageTags") : nullptr;
            owned = &havePages[static_cast<size_t>(tabs)];
        }
        rememberedPage.fill(page);
    }
    // Cancels the page's own offset: page 2 sits at x = 1200, so the strip goes to -1200.
    engine::Tweens::LocalMoveX(strip, static_cast<float>(page) * -kPageWidth, 0.5f);
    if (!dots) return;
    engine::Ref<engine::RectTransform> target(strip);
    // The owned pointer refers to the havePages member, so it stays valid after this call while
    // the garage page exists. A chosen dot comes back into LoosenScroll as an absolute page, if
    // the strip still exists.
    GarageUi::PageDots(
        dots, page,
        [owned](int i) {
            const bool holds = owned && std::find(owned->begin(), owned->end(), i) != owned->end();
            return holds ? GarageUi::Rgb(250, 200, 0) : GarageUi::Rgb(145, 145, 145);
        },
        GarageUi::Rgb(14, 176, 255),
        [this, target](int to) {
            if (target) LoosenScroll(target.get(), true, to);
        });
}

// Shows exactly one of the two buttons. A balance equal to the price still gets the diamond
// button; 49 diamonds against a price of 50 gets the ad button.
void CarportUI::ApplyPropButtons(GameObject* tile, const ItemEntity& row, bool reportExposure) {
    const GameData* data = GameData::Instance();
    if (!tile || !data) return;
    engine::Transform* t = tile->transform();
    const int price = static_cast<int>(row.itemBuyPrice);
    const bool unaffordable = row.itemBuyPrice > static_cast<float>(data->Diamond);
    // The flag lets a caller re-apply the buttons without logging another ad exposure.
    if (unaffordable && reportExposure) {
        FEventSDK::LogADExposeEvent("buyInGame");
    }
    GarageUi::Show(t, "unlock/AdBuyItemBtn", unaffordable);
    GarageUi::Show(t, "unlock/DBuyItemBtn", !unaffordable);
    if (!unaffordable) {
        GarageUi::SetText(t, "unlock/DBuyItemBtn/PriceText", std::to_string(price));
        GarageUi::SetInteractable(t, "unlock/DBuyItemBtn", price <= data->Diamond);
        GarageUi::SetColor(t, "unlock/DBuyItemBtn/PriceText",
                           price <= data->Diamond ? engine::Color::white() : engine::Color(1, 0, 0, 1));
    }
    // A prop with no entry in HaveCarports shows "x0".
    const int* count = data->HaveCarports.Find(row.itemID);
    GarageUi::SetText(t, "unlock/Num/NumText", "x" + std::to_string(count ? *count : 0));
}

}  // namespace zandrove
