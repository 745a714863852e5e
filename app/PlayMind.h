#pragma once
// The play bot's purpose: the choices a player makes, drawn from the bot's own generator (seeded
// from the session's seed and the bot's name, apart from the world's random numbers, so the
// game's draws are not shifted by the bot's). One mind lives through a whole `--days` run, so
// what it remembers (today's ads, the week's diamond pack) holds across the sessions and the
// day's-end kill, as a person's memory does.
//
// - Ads: each game day (the local date) the mind draws a budget of rewarded ads. A page bot asks
//   `WatchesAd` before it taps an ad button; while the day's budget allows the answer is yes,
//   afterwards the bot declines the offer. What the day spent is the larger of the mind's own yeses
//   and the game's own count of rewarded videos asked (read every frame), so an ad a bot asked for
//   without asking the mind still spends the budget and shows in the day's line.
//   The day's sign-in pays best (a skin, or the diamonds tripled), so the mind of a run keeps the
//   last ad of the budget for it until it is claimed (`SignedIn`): an offer that comes before it
//   (the small hours' pages, say) finds one ad less.
//   A prop (the shop's and the garage's offer the same ones) is the least an ad buys: one video for
//   a prop a session. On the menu a session has its visits to make: a video starts only while the
//   menu's time left holds it and a little more (`MenuSecondsLeft`), so the visits after it are
//   made; the sign-in, which pays best, is watched whatever the time.
// - The diamond pack: the smallest one, once per seven days of game time.
// - Settings: the first visit of a run tours the page; after that the bot changes one switch now
//   and then and leaves the page alone otherwise.
//
// A session attaches the mind to its world (`PlayMind::Attached`); the page bots find it there.
// Without one attached (a bot driven alone) every ad is watched, as before there was a mind.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Xorshift128.h"

namespace engine {
class World;
}

namespace zandrove {

class PlayMind {
  public:
    // The day's budget lies in [kLeastAds, kMostAds].
    static constexpr int kLeastAds = 4;
    static constexpr int kMostAds = 10;
    static constexpr int kKeptForOffers = 3;
    // Ads of the day's budget kept for its sign-in until it is claimed.
    static constexpr int kKeptForSignIn = 1;
    // The offer the sign-in page makes (the reserve is kept for it).
    static constexpr std::string_view kSignInOffer = "sign-in";
    // The offers of a prop for a video, and how many of them a session takes.
    static constexpr std::string_view kPropOffers[] = {"shop prop", "garage prop"};
    static constexpr int kPropVideosPerSession = 1;
    // A video on the menu starts only with this much of the menu's time left.
    static constexpr double kMenuVideoSeconds = 20.0;
    static constexpr int kPackEveryDays = 7;
    // One session in this many (after the first visit) changes a setting.
    static constexpr int kSettingEvery = 4;

    // `run`: the mind lives a whole run from its start, so it knows every pack it bought; a mind
    // made for one session does not know when the player bought last.
    PlayMind(uint32_t seed, std::string_view bot, bool run = true);

    // What the mind does in one session's world: it is found there by the page bots and reads the
    // game's ad count at the start of every frame. Ends with the session, before its world.
    class Attached {
      public:
        Attached(engine::World& world, PlayMind& mind);
        ~Attached();
        Attached(const Attached&) = delete;
        Attached& operator=(const Attached&) = delete;

      private:
        engine::World& world_;
    };

    // The mind of the session in `world`, or null.
    static PlayMind* Of(engine::World& world);
    // Asked by a page bot before it taps an ad button offered for `offer` ("x3 reward"); yes while
    // today's budget allows, and the yes counts. A `spare` video (one no page offers, which pays
    // nothing) is never watched by the mind of a run, and by a one-session mind only while
    // kKeptForOffers of the budget would still be left for the pages' offers.
    static bool WatchesAd(engine::World& world, std::string_view offer, bool spare = false);
    // Told by the session every frame of its menu time (negative past it); none while it races.
    void MenuSecondsLeft(std::optional<double> seconds) { menuSecondsLeft_ = seconds; }
    // Told by the sign-in bot when the game day's sign-in is claimed (free or by ad): the day's
    // reserve goes back to the other offers.
    static void SignedIn(engine::World& world);

    // The smallest diamond pack is due: none bought by this mind in the last seven days.
    bool PackDue(engine::World& world) const;
    bool KnowsLastPack() const { return run_ || packDay_.has_value(); }
    void PackBought(engine::World& world);
    // The day of the last pack as an earlier run on the folder left it (app/PlayMemory.h).
    void RecallPack(std::optional<int64_t> day) { packDay_ = day; }
    std::optional<int64_t> lastPackDay() const { return packDay_; }

    // What the settings visit of this session does.
    enum class Setting { none, tour, sound, music, vibration };
    Setting SettingThisSession();
    static const char* SettingName(Setting setting);

    // "Ad budget 2027-01-04: 5 of 7 spent; declined: gift, x3 reward" for today: a yes spends one
    // even when its video then does not come.
    std::string DayLine() const;
    // Over the whole run.
    int adsWatched() const { return watchedBefore_ + Spent(); }
    int adsDeclined() const { return declinedBefore_ + static_cast<int>(declined_.size()); }
    int packsBought() const { return packs_; }

  private:
    void Observe(engine::World& world);
    void NewDay(const std::string& date);
    int Spent() const;
    // The ads of today's budget an offer other than the sign-in may not take.
    int KeptForSignIn() const;

    engine::Xorshift128 random_;
    std::string day_;
    int budget_ = 0;
    int yeses_ = 0;          // today's yeses
    int askedEarlier_ = 0;   // rewarded videos the game asked for today in earlier sessions
    int askedNow_ = 0;       // ... and in this session so far
    std::optional<int> sessionBase_;  // the game's count as this session first read it
    std::vector<std::string> declined_;  // today's
    int watchedBefore_ = 0, declinedBefore_ = 0;
    int propVideos_ = 0;     // this session's yeses to a prop
    std::optional<double> menuSecondsLeft_;
    int64_t budgetDay_ = 0;  // the day number of today's budget
    std::optional<int64_t> signedDay_;  // the game day (from 01:00) of the last sign-in claimed
    std::optional<int64_t> packDay_;  // the day number of the last pack
    int packs_ = 0;
    bool toured_ = false;
    bool run_ = true;
};

}  // namespace zandrove
