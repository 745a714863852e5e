#pragma once
// One prop slot of the pre-race item list. A slot is owned (count above 0: a tap chooses the prop),
// ad (count 0 or less: a tap asks for a rewarded video that earns one), diamond (a tap buys one) or
// chosen. Each state replaces the slot button's click handler; the template's own persistent
// binding is never used, so RemoveAllListeners leaves a slot with exactly one handler.
//
// A chosen slot ignores further taps: the id is in the race record once and one prop is taken
// at the start. A purchase with fewer diamonds than the price buys nothing and leaves the slot in
// its diamond state (the wallet's clamp at 0 would otherwise make the prop nearly free).
//
// An ad outcome may arrive after the slot or its list is gone (the race started meanwhile): the
// earned prop is still added and the race resumed, the visuals and the choice are skipped, and a
// line says so.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/tables/ItemTables.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Localize;
class Text;
}  // namespace engine

namespace zandrove {

class UIStartUseItemList;

class UIStartUseItemObject : public engine::Behaviour {
  public:
    ItemEntity item;
    bool isShowAD = false;
    bool isSelected = false;
    int count = 0;
    int showItemloops = 2;
    float showfadeTime = 0.3f;
    float showItemUseLightFadeInTime = 1.0f;
    float showItemUseLightFadeOutTime = 1.0f;

    engine::Ref<engine::Text> numText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> ad;
    engine::Ref<engine::GameObject> diamond;
    engine::Ref<engine::Text> diamondNumText;
    engine::Ref<engine::GameObject> selectedBG;
    engine::Ref<engine::Image> useFX;
    engine::Ref<engine::Localize> itemName;
    engine::Ref<engine::Image> bgLight;
    engine::Ref<engine::Button> self;
    // The list that filled this slot (refreshed after an ad or a purchase).
    engine::Ref<UIStartUseItemList> parentList;

    void ResetInfo(const ItemEntity& row);
    void ShowInfo();
    void ShowADGet();
    void ShowDiamondBtn();
    void Selected();
    void BuyItem();
    void SwitchFX();
    void RefreshByADOrBuy();

    // The outcome of the slot's rewarded video; `slot` and `list` may be gone by then.
    static void OnAdResult(engine::Ref<UIStartUseItemObject> slot, engine::Ref<UIStartUseItemList> list,
                           int itemID, bool earned);

  private:
    // The ad state at count 0 or less, else the owned state.
    void ShowCountState();
    void SetHandler(void (UIStartUseItemObject::*handler)());
    void RequestAd();
};

}  // namespace zandrove
