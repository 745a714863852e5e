#pragma once
// The key-chest page: after a normal race with three keys, nine chests fly into a grid and each key
// opens one chosen by a tap: coins, diamonds or, in at most one chest, a skin shown on its own
// reveal page. A rewarded ad buys three more keys (at most twice: there are nine chests); the
// continue button or the Back key leads on. Before the first tap the page previews its special
// reward: the hidden skin, or row 0's currency prize when no skin is available.
//
// The page lives under the hub, shown and hidden, never destroyed. Every credit is saved in the
// step that makes it; an ad's result arriving after the page was left changes nothing.

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/SystemRandom.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace zandrove {

class KeyOpenChest : public engine::Behaviour {
    ZANDROVE_METHODS(KeyOpenChest, ZMETHOD(KeyOpenChest, checkKeys))

  public:
    static constexpr int kChests = 9;
    static constexpr int NextStage = 2;
    static constexpr int Revive = 1;

    // One hidden reward: its kind ("skin_id" or the item's sort name), its count as text, and "1"
    // for the page's special reward.
    using Entry = std::array<std::string, 3>;

    static inline engine::WorldStatic<engine::Ref<KeyOpenChest>> Instance;
    static inline engine::WorldStatic<int> ContType{NextStage};

    engine::SpritePtr normalBG, skinBG;
    engine::Template bgLight;
    engine::Template revealPage;
    engine::Template smoke;
    engine::Ref<engine::Image> acuqirable;
    engine::Ref<engine::GameObject> award;
    engine::Ref<engine::GameObject> keys;
    engine::Ref<engine::GameObject> buttons;
    std::array<engine::Ref<engine::Button>, kChests> grid;
    std::array<engine::Ref<engine::GameObject>, kChests> chests;

    std::vector<Entry> rewardList;
    int reward_skin_id = 1;
    bool skin_picked = false;
    int pick_cnt = 0;
    int skinIndex = 0;
    bool isLookReward = false;
    bool isKeyEscapeClicked = false;
    bool isSendMsg = false;
    engine::Ref<engine::GameObject> bglightTemp;
    engine::Ref<engine::GameObject> openboxGO;
    // Made on the page's first frame from the world's seeded random.
    engine::SystemRandom rng{0};

    // Makes the page under the hub, hidden, and hands it to the hub (`keyChestPage`).
    static engine::GameObject* BuildPage(engine::GameObject* hub);
    static void Shuffle(std::vector<Entry>& list, engine::SystemRandom& random);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void resetPage();
    void clickChest(int id);
    void addKeys();
    void resumeGame();
    void OnKeyEscapeClicked();
    void checkKeys();
    void updateKeys();
    void flashDecKey();
    // The chests still closed.
    int ClosedChests() const { return static_cast<int>(rewardList.size()); }

  private:
    void resetReward();
    void resetGrid();
    // The entry the opened chest pays; false when none is left.
    bool rewardRule(Entry& entry);
    void Pay(int id, const Entry& entry);
    void PayGold(int id, int value);
    void PayDiamond(int id, int value, bool special);
    void PaySkin(int id);
    void Light(int id);
    void OnMoreKeys(bool ok);
    engine::GameObject* Part(int id, const char* child) const;
};

}  // namespace zandrove
