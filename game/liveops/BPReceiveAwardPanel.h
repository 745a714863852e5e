#pragma once
// The battle pass's award panel, a hidden child of the battle-pass page. Every claimed award goes
// through it: it credits the award at once, shows its icon and count, and on OK (or Back, once per
// showing) hides again. A box is not credited here: OK opens the box page, and only then does the
// box's row count as claimed (`onBoxOpened`), so a box never gets lost between claim and opening.
// While a claim-all run shows a box, the run waits until that box page has closed.

#include <functional>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace zandrove {

class BPReceiveAwardPanel : public engine::Behaviour {
  public:
    static constexpr int kBoxType1Item = 1002;

    // "Panel" with "Icon", "QualityBg", "NumText" and "OkBtn".
    engine::Ref<engine::Transform> Panel;
    int itemID = 0;
    int itemSort = -1;
    bool isKeyEscapeClicked = false;

    // Builds the hidden panel under `page` at "BPReceiveAwardPanel".
    static BPReceiveAwardPanel* Build(engine::GameObject* page);

    void OnEnable() override;
    void OnDisable() override;

    // Grants the award and shows it. `onBoxOpened` runs when the box page of a box award opens.
    void SetAwardInfo(int itemID, int num, std::function<void()> onBoxOpened = {});
    void OnOkBtn();
    void CloseUI();
    // A box award on show, not yet opened.
    bool ShowsUnopenedBox() const;
    // Opens the box page of the box award on show (once), counting its row as claimed.
    void OpenShownBox();
    void OnKeyEscapeClicked();

  private:
    void BoxPageClosed();
    std::function<void()> onBoxOpened_;
    bool boxOpened_ = false;
    bool closing_ = false;
};

}  // namespace zandrove
