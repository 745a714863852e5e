#pragma once
// The supply-box opening page, made by the hub for a box type (1 normal, 2 luxury, 3 points box).
// SetBoxType draws the reward and grants it at once, before anything animates, so closing the page
// never loses it; then the box animation reveals it: the box opens (BoxOpen), the reward flies out
// as an icon with its count or as a skin on the stage, and the box closes (BoxClose), showing the
// take button and, from then on, the Back key (once).
//  - The first box of a type gives the type's fixed item and writes "fistOpenBox" + type.
//  - Types 1 and 2 count draws that missed their guaranteed pool; at the threshold the next draw
//    is a uniform pick from the pool.
//  - A skin already owned is worn again and converted: its gold or diamonds are credited when the
//    take button is pressed, and the Back key stays off meanwhile.
//  - A type with nothing to draw grants nothing, says so on an error line and shows the take
//    button at once; the page still raises OnGetBoxRewards when it closes.
// The stage "ShowModel" is detached to the scene root while the page lives and dies with it.

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/routine/Routine.h"
#include "game/core/Utility.h"
#include "game/core/tables/ItemTables.h"

namespace zandrove {

struct GachaponEntity;

class OpenBox : public engine::Behaviour {
    ZANDROVE_METHODS(OpenBox, ZMETHOD(OpenBox, BoxOpen), ZMETHOD(OpenBox, showDrive_001),
                     ZMETHOD(OpenBox, BoxClose))
  public:
    static constexpr const char* kTemplateName = "OpenBox";
    static constexpr const char* kSmokeTemplateName = "OpenBoxSmoke";

    static inline engine::WorldStatic<engine::Ref<OpenBox>> instance;

    int boxType = 1;
    // Raised once, as the page closes.
    engine::Event<> OnGetBoxRewards;
    engine::Ref<engine::GameObject> ShowModel;
    engine::TemplatePtr smoke;
    bool isKeyEscapeClicked = false;
    // 0 none (a skin or a prop), 1 coins, 2 diamonds: the effect of the reveal.
    int isC_D = 0;
    engine::Ref<engine::GameObject> currenBikeModle, currenRiderModle, model;
    // What the page shows, and during a conversion what is still to be credited.
    int rewardNum = 0;
    bool isNeedConvert = false;
    ItemEntity itemEntity;
    // Tests script the draws; empty is the engine's random.
    Utility::RangeRandom range;

    // The closed and open box, "Rewards" with everything the reveal shows, the stage, the
    // animator (off until the hub opens the box) and the conversion's smoke.
    static engine::Template Template();
    static engine::Template SmokeTemplate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    // 1..3: draws and grants at once. Anything else is refused with a warning.
    void SetBoxType(int type);
    void BoxRewards();
    // The box animation's events.
    void BoxOpen() { OpenBoxAnima(); }
    void showDrive_001();
    void BoxClose();
    void OpenBoxAnima();
    void CloseBoxAnima();
    // The take button: a pending conversion is credited, then the page closes (once).
    void OnGetBoxRewardsBtn();
    void OnKeyEscapeClicked();
    // "coins" or "diamond": credits the conversion once.
    void UpadateCurrency(const std::string& type);
    void DestroyModel();

  private:
    const GachaponEntity* Draw(bool& firstOpen);
    const GachaponEntity* Guarantee(const GachaponEntity* drawn);
    void Grant(const ItemEntity& item, const GachaponEntity& row);
    void Report(const ItemEntity& item, const GachaponEntity& row) const;
    void ShowTitles(const std::string& typeText);
    void Listen();
    void ShowEmpty();
    engine::Routine showConvert();
    void ShowConversion(int amount, const char* term, size_t sprite);
    void CloseNow();

    bool drawn_ = false;
    bool empty_ = false;
    bool listening_ = false;
    bool closed_ = false;
    std::string convertCurrency_;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace zandrove
