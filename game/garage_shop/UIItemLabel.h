#pragma once
// An item label: the item's localised name, its quality, and, when asked, the way to get it: the ads
// watched of an ad skin ("1/3", hidden once complete) or the price of a gold or diamond item.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace zandrove {

struct ItemEntity;

class UIItemLabel : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> quality;
    engine::Ref<engine::GameObject> gainWay;
    engine::Ref<engine::Text> process;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::GameObject> adMark;
    // The item last shown; 0 before any.
    int itemID = 0;

    // A label at `path` under root: "Name", "Quality", and "GainWay" with "Process", "Price", "AdMark".
    static UIItemLabel* Build(engine::GameObject* root, std::string_view path);

    void Init(const ItemEntity& item, bool showGainProcee);
};

}  // namespace zandrove
