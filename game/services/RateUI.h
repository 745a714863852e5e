#pragma once
// The rate-us page, shown after a race while the player has not rated yet. Rating marks the
// player as rated and opens the app's page in the store app (not in the editor); either button
// leads on to the race results and closes the page. Its buttons are bound in its template.
//
//   GameObject* page = engine::Instantiate(RateUI::MakeTemplate(), hub->transform());

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"

namespace zandrove {

class RateUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "RateUI";
    // The store app that opens the details page.
    static constexpr const char* kStorePackage = "com.android.vending";

    // The page template: a full-screen dim over a panel with "Panel/RateBtn" (OnRate) and
    // "Panel/CloseBtn" (OnCloseRate).
    static engine::Template MakeTemplate();
    // The store's details page of a package.
    static std::string StorePageLink(const std::string& packageName);

    void OnRate();
    void OnCloseRate();
    void SetRated();

  private:
    static void OpenStorePage();
    void ShowResultsAndClose();
};

}  // namespace zandrove
