#pragma once
// The wallet's book for a play session. At the start of every frame of the main scene it reads
// the player's coins, diamonds and keys and books each change to the page that was on the screen
// when it happened (the open popup, else the hub page showing, else the race, else the menu), so
// a week's summary can say where the currencies came from and went, and check that the sources
// add up to the wallet's change. Where the game leaves a trace of the cause, the cause is the
// source whatever page shows: coins spent as an upgrade level rises are "upgrades" (the upgrade
// panel sits on the menu, and after a crash the race's page still shows), and coins paid as the
// race's record of its coins rises are "race's coins" unless a reward page of the race shows them
// (a crash's declined revive, a reward level's end page). It also counts what the player did that the summary reports:
// ads shown, purchases started, sign-ins and quest claims.
//
// The book only watches: it reads the game's state and never changes it.

#include <map>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace zandrove {

class GameData;

struct Wallet {
    int coins = 0;
    int diamonds = 0;
    int keys = 0;

    Wallet& operator+=(const Wallet& o) {
        coins += o.coins;
        diamonds += o.diamonds;
        keys += o.keys;
        return *this;
    }
    friend Wallet operator-(Wallet a, const Wallet& b) { return a += Wallet{-b.coins, -b.diamonds, -b.keys}; }
    friend bool operator==(const Wallet&, const Wallet&) = default;
};

// What one source paid in and took out (both as positive amounts).
struct SourceFlow {
    Wallet earned;
    Wallet spent;

    void Book(const Wallet& change);
    Wallet Net() const { return earned - spent; }
    SourceFlow& operator+=(const SourceFlow& o) {
        earned += o.earned;
        spent += o.spent;
        return *this;
    }
};

// "coins +300 -120, keys +2": what a flow paid in and took out, currencies it never touched left out.
std::string FlowText(const SourceFlow& flow);

// One stay on a page, in the order the session met them, and what the wallet did there.
struct PageVisit {
    std::string page;
    SourceFlow flow;
};

// What a session's book holds at its end.
struct PlayBook {
    bool opened = false;  // the main scene was reached and the wallet read
    Wallet opening;       // as the main scene first showed it
    Wallet closing;       // at the last reading
    std::map<std::string, SourceFlow> sources;
    int adsShown = 0;
    int purchases = 0;         // purchases the store delivered and the game granted
    int purchasesStarted = 0;  // purchases the game started with the store
    int signIns = 0;
    int questClaims = 0;
    std::vector<PageVisit> visits;  // this session's, in order (a run's book keeps none)

    Wallet Booked() const;
    // Adds a later session's book.
    void Add(const PlayBook& later);
};

class PlayLedger {
  public:
    // Starts reading at the start of every frame of `world`, until it goes.
    explicit PlayLedger(engine::World& world);
    ~PlayLedger();
    PlayLedger(const PlayLedger&) = delete;
    PlayLedger& operator=(const PlayLedger&) = delete;

    // Reads now (the session's end calls it before it reports).
    void Read();
    const PlayBook& book() const { return book_; }

    // The page a change is booked to: "popup quest", "results rewards", "race", "menu" ...
    static std::string OnScreen();
    // "Pages: popup quest (diamonds +20) → shop (coins +300) → race → ...": every page the session
    // showed, in order, with what the wallet did there; the menu only where it paid or took.
    std::string PagesLine() const;

  private:
    template <class Interface, class Simulated>
    int Calls(const char* method) const;
    void NoteVisit(const std::string& page);
    void Book(const std::string& source, const Wallet& change);
    int JavaVideos() const;
    // The source of a change booked while `page` showed (app/PlayLedger.cpp says which traces count).
    static std::string Cause(const Wallet& change, const std::string& page, bool upgraded, bool racePaid);
    static int UpgradeLevels(const GameData& data);
    static int RaceCoins();
    // Whether `now` is above `before`, which becomes `now`.
    static bool Rose(int& before, int now);
    int Callbacks(const char* name) const;
    // The order ids the game has recorded as granted, sorted.
    static std::vector<std::string> Granted();
    // What the world's SDKs have counted so far.
    int AdsShown() const;
    int PurchasesStarted() const;

    engine::World& world_;
    PlayBook book_;
    std::string lastSource_;
    int signedDays_ = 0, questsDone_ = -1;
    // The order ids the game had granted when the session opened, and the store's deliveries so far.
    std::vector<std::string> grantedAtOpen_;
    int deliveries_ = 0;
    int adsBefore_ = 0, purchasesStartedBefore_ = 0;
    int upgradeLevels_ = 0, raceCoins_ = 0;
};

}  // namespace zandrove
