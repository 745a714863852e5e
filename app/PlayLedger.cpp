#include "app/PlayLedger.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/liveops/QuestManager.h"
#include "game/race/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AndroidSDK.h"
#include "game/services/PurchaseRecords.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UIPopBoxBase.h"
#include "platform/device/Device.h"
#include "platform/java/SimulatedJava.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "platform/sdk/SimulatedStore.h"
#include "platform/sdk/SimulatedVideoAdNetwork.h"

namespace zandrove {

namespace {

// The menu is where a change lands when no page claims it.
constexpr const char* kMenu = "menu";
constexpr const char* kRace = "race";
// Sources that are no page: the coins an upgrade costs, and a race's coins paid where no reward
// page of its own shows them (a crash's declined revive, a reward level's end page).
constexpr const char* kUpgrades = "upgrades";
constexpr const char* kRaceCoins = "race's coins";
constexpr std::array<std::pair<const char*, const char*>, 3> kCopies{{
    {"UpgradeBikeUIPrefab(Clone)", "bike level"},
    {"OpenBox(Clone)", "supply box"},
    {"GMUI(Clone)", "GM panel"},
}};

// A counter that only goes up except when the game starts it over (the sign-in week): each rise
// counts, and a fall to n counts as n new ones.
int Rise(int before, int now) { return now >= before ? now - before : now; }

}  // namespace

void SourceFlow::Book(const Wallet& change) {
    auto split = [](int d, int& in, int& out) { (d >= 0 ? in : out) += d >= 0 ? d : -d; };
    split(change.coins, earned.coins, spent.coins);
    split(change.diamonds, earned.diamonds, spent.diamonds);
    split(change.keys, earned.keys, spent.keys);
}

std::string FlowText(const SourceFlow& flow) {
    std::string text;
    auto one = [&text](const char* name, int in, int out) {
        if (in == 0 && out == 0) return;
        text += (text.empty() ? "" : ", ") + std::string(name);
        if (in != 0) text += " +" + std::to_string(in);
        if (out != 0) text += " -" + std::to_string(out);
    };
    one("coins", flow.earned.coins, flow.spent.coins);
    one("diamonds", flow.earned.diamonds, flow.spent.diamonds);
    one("keys", flow.earned.keys, flow.spent.keys);
    return text;
}

Wallet PlayBook::Booked() const {
    Wallet total;
    for (const auto& [name, flow] : sources) total += flow.Net();
    return total;
}

void PlayBook::Add(const PlayBook& later) {
    if (!later.opened) return;
    if (!opened) opening = later.opening;
    opened = true;
    closing = later.closing;
    for (const auto& [name, flow] : later.sources) sources[name] += flow;
    adsShown += later.adsShown;
    purchases += later.purchases;
    purchasesStarted += later.purchasesStarted;
    signIns += later.signIns;
    questClaims += later.questClaims;
}

PlayLedger::PlayLedger(engine::World& world) : world_(world) {
    // A woken app's SDKs have counted the day's earlier sessions: the book counts from here.
    adsBefore_ = AdsShown();
    purchasesStartedBefore_ = PurchasesStarted();
    world_.AddPhaseHook(engine::Phase::Input, this, [this] { Read(); });
}

PlayLedger::~PlayLedger() { world_.RemovePhaseHooks(this); }

std::string PlayLedger::OnScreen() {
    const EnumPopBoxType popup = PopBoxManager::curPopBoxType.get();
    if (popup != EnumPopBoxType::none) return "popup " + PopBoxKindName(popup);
    const UIManager* hub = UIManager::Instance();
    if (!hub) return kMenu;
    // The pages over the menu, the one drawn on top first.
    const std::array<std::pair<const engine::Ref<engine::GameObject>*, const char*>, 13> pages{{
        {&hub->keyChestPage, "key chest"},
        {&hub->luckyBox, "lucky box"},
        {&hub->ResultRewardsUI, "results rewards"},
        {&hub->ResultUI, "results"},
        {&hub->ReviveUI, "revive"},
        {&hub->QuestPage, "post-race quests"},
        {&hub->UIUpgraeLevelPage, "bike upgraded"},
        {&hub->getTurnCoinUI, "spin wheel coins"},
        {&hub->trySkinUI, "try skin"},
        {&hub->StartTryItem, "start try"},
        {&hub->CarportUI, "garage"},
        {&hub->ShopUI, "shop"},
        {&hub->GameUI, kRace},
    }};
    for (const auto& [page, name] : pages)
        if (const engine::GameObject* go = page->get(); go && go->activeInHierarchy()) return name;
    // Copies the pages make over themselves, kept by no hub field: the bike's level-up popup of
    // the upgrade panel, the supply box the shop opens, the test build's GM panel.
    for (const auto& [copy, name] : kCopies)
        if (const engine::Transform* page = hub->transform()->Find(copy); page && page->gameObject()->activeInHierarchy())
            return name;
    if (const GameManager* session = GameManager::instance.get().get())
        if (session->gameState == GameState::playing || session->gameState == GameState::pause) return kRace;
    return kMenu;
}

void PlayLedger::NoteVisit(const std::string& page) {
    std::vector<PageVisit>& visits = book_.visits;
    if (!visits.empty() && visits.back().page == page) return;
    // Back on the page before a stay that paid nothing (a widget shown a moment over the race):
    // that stay is dropped and the earlier visit goes on.
    const size_t n = visits.size();
    if (n >= 2 && visits[n - 2].page == page && FlowText(visits[n - 1].flow).empty()) {
        visits.pop_back();
        return;
    }
    visits.push_back({page, {}});
}

std::string PlayLedger::PagesLine() const {
    std::string line = "Pages:";
    bool first = true;
    for (const PageVisit& visit : book_.visits) {
        const std::string flow = FlowText(visit.flow);
        if (visit.page == kMenu && flow.empty()) continue;
        line += (first ? " " : " \u2192 ") + visit.page + (flow.empty() ? "" : " (" + flow + ")");
        first = false;
    }
    return first ? line + " none" : line;
}

int PlayLedger::JavaVideos() const {
    // Off the maker's channel a rewarded video is the Java plugin's to show, by either of its paths.
    const auto* java = dynamic_cast<const platform::java::SimulatedJava*>(world_.Find<platform::java::JavaBridge>());
    if (!java) return 0;
    const std::string plugin = platform::Device::ProfileOf(&world_).java.pluginClass + ".";
    return java->calls().Count(plugin + AndroidSDK::kRewardVideoMethod) +
           java->calls().Count(plugin + AndroidSDK::kGdtRewardVideoMethod);
}

template <class Interface, class Simulated>
int PlayLedger::Calls(const char* method) const {
    // Only a service the game installed: the book never creates one.
    const auto* sim = dynamic_cast<const Simulated*>(world_.Find<Interface>());
    return sim ? sim->calls().Count(method) : 0;
}

int PlayLedger::Callbacks(const char* name) const {
    const auto* store = dynamic_cast<const platform::sdk::SimulatedStore*>(world_.Find<platform::sdk::Store>());
    return store ? store->callbacks().Count(name) : 0;
}

std::vector<std::string> PlayLedger::Granted() {
    std::vector<std::string> ids = PurchaseRecords::Transactions();
    std::sort(ids.begin(), ids.end());
    return ids;
}

int PlayLedger::UpgradeLevels(const GameData& data) {
    return data.CurrentSpeedLevel + data.CurrentVelocityLevel + data.CurrentCoinBonusLevel;
}

int PlayLedger::RaceCoins() {
    const GameManager* session = GameManager::instance.get().get();
    return session && session->CompeRecord ? session->CompeRecord->coins : 0;
}

bool PlayLedger::Rose(int& before, int now) {
    const bool rose = now > before;
    before = now;  // a fall is a count started over (the race record at a new race)
    return rose;
}

std::string PlayLedger::Cause(const Wallet& change, const std::string& page, bool upgraded, bool racePaid) {
    // Where the game leaves a trace of why the wallet moved, that is the source, whatever page
    // shows: an upgrade raises a level, a race's payout adds to the race's record.
    if (upgraded && change.coins < 0) return kUpgrades;
    const bool payoutPage = page == "results rewards" || page == "lucky box" || page == "key chest" ||
                            page.starts_with("popup ");
    if (racePaid && change.coins > 0 && !payoutPage) return kRaceCoins;
    return page;
}

void PlayLedger::Book(const std::string& source, const Wallet& change) {
    book_.sources[source].Book(change);
    // The visit it belongs to: the one just left (the last visit is the last reading's page),
    // else this new one.
    NoteVisit(source);
    book_.visits.back().flow.Book(change);
}

void PlayLedger::Read() {
    const GameData* data = GameData::Instance();
    if (!data || world_.scenes().activeSceneName() != GameScenes::kMainScene) return;
    const Wallet now{data->coins, data->Diamond, data->keys};
    const std::string source = OnScreen();
    if (!book_.opened) {
        book_.opened = true;
        book_.opening = book_.closing = now;
        signedDays_ = data->CurrentSignedDays;
        grantedAtOpen_ = Granted();
        upgradeLevels_ = UpgradeLevels(*data);
        raceCoins_ = RaceCoins();
    }
    const bool upgraded = Rose(upgradeLevels_, UpgradeLevels(*data));
    const bool racePaid = Rose(raceCoins_, RaceCoins());
    if (now != book_.closing) {
        // A tap that paid and closed its page in one go shows the page at the last reading; a page
        // that paid as it opened shows only now.
        const std::string& page = lastSource_.empty() || lastSource_ == kMenu ? source : lastSource_;
        const Wallet change = now - book_.closing;
        const std::string to = Cause(change, page, upgraded, racePaid);
        if (to == kRaceCoins && change != Wallet{change.coins, 0, 0}) {
            // A declined race pays its coins and takes back its keys: the keys go back to the
            // race they were picked up in.
            Book(to, {change.coins, 0, 0});
            Book(kRace, {0, change.diamonds, change.keys});
        } else {
            Book(to, change);
        }
        book_.closing = now;
    }
    NoteVisit(source);
    lastSource_ = source;
    book_.signIns += Rise(signedDays_, data->CurrentSignedDays);
    signedDays_ = data->CurrentSignedDays;
    // The day's claimed quests (the refresh starts them over); the quests come a while after the
    // wallet, so their first reading is their start.
    if (const QuestManager* quests = QuestManager::Instance.get().get()) {
        if (questsDone_ >= 0) book_.questClaims += Rise(questsDone_, quests->CurDayCompletedQuestAmount);
        questsDone_ = quests->CurDayCompletedQuestAmount;
    }
    book_.adsShown = AdsShown() - adsBefore_;
    book_.purchasesStarted = PurchasesStarted() - purchasesStartedBefore_;
    // A purchase counts once the game has recorded its order as granted: a delivery the game
    // refuses (an order it granted before) or a dialog the player cancels buys nothing.
    if (const int deliveries = Callbacks("ProcessPurchase"); deliveries != deliveries_) {
        deliveries_ = deliveries;
        const std::vector<std::string> now = Granted();
        book_.purchases = static_cast<int>(std::count_if(now.begin(), now.end(), [this](const std::string& id) {
            return !std::binary_search(grantedAtOpen_.begin(), grantedAtOpen_.end(), id);
        }));
    }
}

int PlayLedger::AdsShown() const {
    return Calls<platform::sdk::AdMediation, platform::sdk::SimulatedAdMediation>("Show") +
           Calls<platform::sdk::VideoAdNetwork, platform::sdk::SimulatedVideoAdNetwork>("Show") + JavaVideos();
}

int PlayLedger::PurchasesStarted() const {
    return Calls<platform::sdk::Store, platform::sdk::SimulatedStore>("InitiatePurchase");
}

}  // namespace zandrove
