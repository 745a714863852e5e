#include "app/PlayShop.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/PlayMind.h"
#include "app/PlayScreen.h"
#include "app/PlayWallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/garage_shop/shop/ShopPropUI.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/rewards/OpenBox.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"

namespace zandrove {

namespace {

constexpr const char* kShopContent =
    "Canvas/UIManager/ShopUI(Clone)/ContentPanel/ScrollView/Viewport/Content/";
constexpr int kShopPatienceFrames = 3600;
// Frames the bot waits at the ad box for a video to be ready.
constexpr int kShopAdWaitFrames = 600;
// Frames a menu at rest shows no shop button before the bot passes the shop for this session.
constexpr int kShopAbsentFrames = 60;

engine::Transform* FindUnder(const std::string& path) {
    UIManager* hub = UIManager::Instance();
    const std::string prefix = "Canvas/UIManager/";
    return hub && path.rfind(prefix, 0) == 0 ? hub->transform()->Find(path.substr(prefix.size())) : nullptr;
}

constexpr const char* kShopNotice = "Canvas/UIManager/ShopUI(Clone)/MessageAlertUI";
constexpr const char* kSaleGuideMask = "Canvas/UIManager/ShopUI(Clone)/LimitedMask";
constexpr const char* kTakeBox = "Canvas/UIManager/OpenBox(Clone)/Rewards/GetBoxRewardsBtn";
constexpr const char* kTipsPanel = "Canvas/UIManager/BoxTipsPanel(Clone)";

bool Equipped(const GameData& data, const ItemEntity& item) {
    const std::pair<const char*, int> worn[] = {{"bike", data.CurrentUseBikeId},
                                                {"rider", data.CurrentUseRiderId},
                                                {"mark", data.CurrentUseMarkId},
                                                {"turbo", data.CurrentUseTurboId},
                                                {"action", data.CurrentUseActionId}};
    for (auto [type, id] : worn)
        if (item.itemType == type) return id == item.itemID;
    return false;
}

// "Supply box (normal, free): Rider_Ninja (new, equipped)", or the coins, diamonds or prop it gave.
// `amount`: what the box gave, as the page showed it at the reveal (the box clears its count once
// the reveal is over, before its take button shows).
std::string BoxLine(const OpenBox& box, int amount, const std::string& pay, bool owned, const GameData& data) {
    const ItemEntity& item = box.itemEntity;
    std::string line =
        std::string("Supply box (") + (box.boxType == 2 ? "luxury" : "normal") + ", " + pay + "): ";
    if (item.itemID == 0) return line + "nothing";
    if (item.itemName == "Gold") return line + "+" + std::to_string(amount) + " coins";
    if (item.itemName == "Diamond") return line + "+" + std::to_string(amount) + " diamonds";
    if (item.itemType == "inGame") return line + item.itemName + " x" + std::to_string(amount);
    return line + item.itemName + " (" + (owned ? "owned" : "new") +
           (Equipped(data, item) ? ", equipped)" : ")");
}

}  // namespace

bool PlayShop::Shown(const std::string& below) const {
    engine::Transform* t = FindUnder(kShopContent + below);
    return t && t->gameObject()->activeInHierarchy();
}

// A tap on a section's control after scrolling it to the middle of the window, as a player does.
bool PlayShop::TapInShop(engine::World& world, const std::string& below) {
    ShopUI* shop = ShopUI::Instance();
    auto* target = engine::RectTransform::Of(FindUnder(kShopContent + below));
    engine::RectTransform* content = shop ? shop->Content.get() : nullptr;
    if (!target || !content) return false;
    auto* window = engine::RectTransform::Of(content->parent());
    const float dy = window->CanvasCenter().y - target->CanvasCenter().y;
    content->SetAnchoredPosition(
        engine::Vector2(content->anchoredPosition().x, content->anchoredPosition().y + dy));
    return static_cast<bool>(world.Get<engine::EventSystem>().Click(kShopContent + below));
}

void PlayShop::Next(Phase phase) {
    phase_ = phase;
    waitFrames_ = 0;
}

void PlayShop::Step(engine::World& world, bool mayStart) {
    UIManager* hub = UIManager::Instance();
    GameData* data = GameData::Instance();
    if (!hub || !data || phase_ == Phase::Done) return;
    const bool free = ScreenFree();
    auto& events = world.Get<engine::EventSystem>();
    if (phase_ != Phase::Waiting && ++waitFrames_ > kShopPatienceFrames) {
        line_ = "Shop: the visit did not finish";
        phase_ = Phase::Done;
        return;
    }
    switch (phase_) {
        case Phase::Waiting: {
            engine::Transform* button = FindUnder("Canvas/UIManager/MainUI/Panel/Bottom/ShopBtn");
            if (!mayStart || !free || PopBoxManager::curPopBoxType.get() != EnumPopBoxType::none) return;
            if (!button || !button->gameObject()->activeInHierarchy()) {
                // The menu rests without the button: the shop is not the player's yet, and the
                // visits after this one must not wait for it.
                waitFrames_ = MenuAtRest(*hub) ? waitFrames_ + 1 : 0;
                if (waitFrames_ < kShopAbsentFrames) return;
                line_ = data->isNoviceGuide == 1 ? "Shop: the tutorial's menu shows no shop button"
                                                 : "Shop: no shop button on the menu (it comes with the first trial)";
                phase_ = Phase::Done;
                return;
            }
            stockBefore_ = data->AmethystBoxCount;
            if (Utility::GetNowTime() < data->BuySkinEDate) sale_ = "open";
            // A guide's dim over the menu (the garage's, say) comes first; the bot waits it out.
            if (events.Click("Canvas/UIManager/MainUI/Panel/Bottom/ShopBtn")) Next(Phase::FreeBox);
            return;
        }
        case Phase::FreeBox: {
            ShopUI* shop = ShopUI::Instance();
            if (!shop || waitFrames_ < 60 || !free) return;
            // The sale's guide after the first trial lifts the sale over a mask: the player passes it
            // by a tap on the mask and shops on.
            if (engine::Transform* mask = FindUnder(kSaleGuideMask); mask && mask->gameObject()->activeInHierarchy()) {
                if (events.Click(kSaleGuideMask)) sale_ = "open, its guide passed";
                waitFrames_ = 0;
                return;
            }
            if (data->IsShopAmethystBoxGuide == 1 && data->AmethystBoxCount > 0) {
                skinsBefore_ = data->HaveSkinList;
                shop->OpenAmethystBoxBtn(0);
                boxes_ = "free";
                return Next(Phase::AwaitBox);
            }
            return Next(Phase::AdBox);
        }
        case Phase::AdBox: {
            if (!free) return;
            if (!VideoReady()) {
                // A player does not wait long for a video: without one the box stays for later.
                if (waitFrames_ >= kShopAdWaitFrames) {
                    boxes_ += boxes_.empty() ? "no video for the ad box" : ", no video for the ad box";
                    Next(Phase::Prop);
                }
                return;
            }
            if (data->AmethystBoxCount <= 0 || !Shown("BoxReward/AmethystBox/OpenAmethystBoxBtn"))
                return Next(Phase::Prop);
            if (!PlayMind::WatchesAd(world, "shop box")) return Next(Phase::Prop);
            skinsBefore_ = data->HaveSkinList;
            if (!TapInShop(world, "BoxReward/AmethystBox/OpenAmethystBoxBtn")) return;
            boxes_ += boxes_.empty() ? "ad" : ", ad";
            return Next(Phase::AwaitBox);
        }
        case Phase::AwaitBox: {
            OpenBox* box = OpenBox::instance.get().get();
            if (box) boxReward_ = std::max(boxReward_, box->rewardNum);
            engine::Transform* take = FindUnder(kTakeBox);
            // The box opens and closes before its take button comes.
            if (!box || !free || !take || !take->gameObject()->activeInHierarchy() ||
                take->localScale().x < 1.0f)
                return;
            const bool owned =
                std::count(skinsBefore_.begin(), skinsBefore_.end(), box->itemEntity.itemID) > 0;
            const std::string pay =
                boxes_.substr(boxes_.rfind(' ') == std::string::npos ? 0 : boxes_.rfind(' ') + 1);
            const std::string line = BoxLine(*box, boxReward_, pay, owned, *data);
            if (!events.Click(kTakeBox)) return;
            boxLines_.push_back(line + WalletText());
            boxReward_ = 0;
            return Next(boxes_.find("ad") != std::string::npos ? Phase::Prop : Phase::AdBox);
        }
        case Phase::Prop: {
            if (!free || waitFrames_ < 10) return;
            for (const ItemEntity* item : ShopPropUI::Props()) {
                if (!data->HaveCarports.ContainsKey(item->itemID)) continue;
                const std::string row = "ShopProp/PropContent/" + std::to_string(item->itemID) + "/unlock/";
                const bool diamonds = Shown(row + "DBuyItemBtn");
                if (!diamonds && !VideoReady()) {
                    if (waitFrames_ >= kShopAdWaitFrames) Next(Phase::Vip);
                    return;
                }
                // What the prop does is read first, on its "?".
                if (!tipRead_ && Shown(row + "QuestionBtn") && TapInShop(world, row + "QuestionBtn")) {
                    tipRead_ = true;
                    tip_ = item->itemName;
                    return Next(Phase::Tip);
                }
                if (!diamonds && !PlayMind::WatchesAd(world, "shop prop")) return Next(Phase::Vip);
                if (!TapInShop(world, row + (diamonds ? "DBuyItemBtn" : "AdBuyItemBtn"))) continue;
                prop_ = item->itemName + (diamonds ? " (diamonds)" : " (ad)");
                return Next(Phase::AwaitProp);
            }
            return Next(Phase::Vip);
        }
        case Phase::Tip: {
            // The panel scales in and is read; it goes 0.3 s after its OK, which is tapped again
            // only if it is still there a while later.
            if (waitFrames_ < 24) return;
            if (!FindUnder(kTipsPanel)) return Next(Phase::Prop);
            if (free) events.Click(std::string(kTipsPanel) + "/Panel/CloseBtn");
            return Next(Phase::Tip);
        }
        case Phase::AwaitProp: {
            engine::Transform* award = FindUnder("Canvas/UIManager/ReceiveAwardPanel(Clone)");
            if (!award || !free || waitFrames_ < 30) return;
            if (events.Click("Canvas/UIManager/ReceiveAwardPanel(Clone)/Panel/OkBtn")) Next(Phase::Vip);
            return;
        }
        case Phase::Vip: {
            if (!free || FindUnder("Canvas/UIManager/ReceiveAwardPanel(Clone)")) return;
            engine::Transform* claim = FindUnder(std::string(kShopContent) + "SubscribeReward/GetRewardBtn");
            auto* button = claim ? claim->gameObject()->GetComponent<engine::Button>() : nullptr;
            if (button && claim->gameObject()->activeInHierarchy() && button->interactable() &&
                TapInShop(world, "SubscribeReward/GetRewardBtn")) {
                vip_ = "claimed";
            }
            return Next(Phase::Leave);
        }
        case Phase::Leave: {
            if (engine::Transform* result = FindUnder("Canvas/UIManager/SubscribeCallBackUI(Clone)")) {
                (void)result;
                events.Click("Canvas/UIManager/SubscribeCallBackUI(Clone)/Panel/OKBtn");
                return;
            }
            // The shop's own notice (a box's tip) lies over its return button: it is closed first.
            if (engine::Transform* notice = FindUnder(kShopNotice); notice && notice->gameObject()->activeInHierarchy()) {
                if (free && waitFrames_ >= 30) events.Click(std::string(kShopNotice) + "/Panel/CloseBtn");
                return;
            }
            if (!free || !events.Click("Canvas/UIManager/ShopUI(Clone)/ShopReturnBtn")) return;
            line_ = "Shop: normal boxes " + std::to_string(stockBefore_) + "→" +
                    std::to_string(data->AmethystBoxCount) +
                    (boxes_.empty() ? std::string() : " (" + boxes_ + ")") + "; tip " + tip_ + "; prop " + prop_ +
                    "; sale: " + sale_ + "; VIP: " + vip_;
            phase_ = Phase::Done;
            return;
        }
        case Phase::Done:
            return;
    }
}

namespace {

const char* StepName(int phase) {
    static constexpr const char* kNames[] = {"waiting",  "at the free box", "at the ad box", "waiting for a box",
                                             "at the prop", "waiting for the prop", "at the VIP claim", "leaving"};
    return phase >= 0 && phase < static_cast<int>(std::size(kNames)) ? kNames[phase] : "done";
}

}  // namespace

void PlayShop::Report(std::ostream& out, bool final) {
    if (reported_) return;
    if (phase_ == Phase::Done && line_) {
        for (const std::string& box : boxLines_) out << box << "\n";
        out << *line_ << "\n";
        reported_ = true;
    } else if (final) {
        out << (phase_ == Phase::Waiting ? std::string("Shop: the shop button is not shown yet")
                                         : "Shop: the visit did not finish before the frame cap (" +
                                               std::string(StepName(static_cast<int>(phase_))) + ")")
            << "\n";
        reported_ = true;
    }
}

}  // namespace zandrove
