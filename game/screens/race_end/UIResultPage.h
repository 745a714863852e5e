#pragma once
// The ranking page "ResultUI": one row per rider of the race in rank order under the list's
// content, the podium's photo button, the failure title, the map-progress panel and the
// "ReturnSuccess" prompt. The page stays in the scene under the hub; while it shows, the Back key
// (and a tap on "ReturnSuccess") opens the result rewards page at once.
//
// Row children, found by path in each row: "NameText", "RankText" (with its shadow),
// "BikeLevleText", "bikeIcon", "kill/killNumText", "kill/tou"; the player's row also has
// "MyInfo/doubleCoin", "newRecordLabel" and the fly effects' start points
// ("MyInfo/PassRewardText/PassRewardCoins", "coin", "DiamondText/diamondS"); an AI row has "bg".

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace zandrove {

class UIManager;

class UIResultPage : public engine::Behaviour {
  public:
    static constexpr float kRowHeight = 72.0f;
    static constexpr const char* kScrollView = "Scroll View";

    // Makes the page under the hub, hidden, and hands the hub its list and row templates.
    static engine::GameObject* BuildPage(engine::GameObject* hub, UIManager* manager);
    static engine::Template PlayerRow();
    static engine::Template AIRow();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnKeyEscape();
};

}  // namespace zandrove
