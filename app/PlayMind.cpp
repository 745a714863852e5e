#include "app/PlayMind.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/core/World.h"
#include "engine/time/DateTime.h"
#include "game/core/GameData.h"
#include "game/liveops/SignManager.h"

namespace zandrove {

namespace {

// Where a session's world keeps its mind.
struct MindLink : engine::WorldService {
    explicit MindLink(PlayMind& m) : mind(m) {}
    PlayMind& mind;
};

// FNV-1a: the bot's name turns into part of the seed, so another bot draws another week.
uint32_t NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

int64_t DayNumber(engine::World& world) { return world.clock().LocalTicks() / engine::kTicksPerDay; }

// The sign-in's game day runs from 01:00 to 01:00: a claim at 00:30 is the day before's.
int64_t SignDayNumber(engine::World& world) {
    return (world.clock().LocalTicks() - SignManager::kDayHour * engine::kTicksPerHour) / engine::kTicksPerDay;
}

}  // namespace

PlayMind::PlayMind(uint32_t seed, std::string_view bot, bool run) : random_(seed ^ NameHash(bot)), run_(run) {}

PlayMind::Attached::Attached(engine::World& world, PlayMind& mind) : world_(world) {
    world_.Set(std::make_unique<MindLink>(mind));
    mind.sessionBase_.reset();
    mind.propVideos_ = 0;
    mind.menuSecondsLeft_.reset();
    mind.askedEarlier_ += mind.askedNow_;
    mind.askedNow_ = 0;
    world_.AddPhaseHook(engine::Phase::Input, this, [this] {
        if (PlayMind* m = PlayMind::Of(world_)) m->Observe(world_);
    });
}

PlayMind::Attached::~Attached() {
    world_.RemovePhaseHooks(this);
    world_.Remove<MindLink>();
}

PlayMind* PlayMind::Of(engine::World& world) {
    MindLink* link = world.Find<MindLink>();
    return link ? &link->mind : nullptr;
}

void PlayMind::NewDay(const std::string& date) {
    watchedBefore_ += Spent();
    declinedBefore_ += static_cast<int>(declined_.size());
    day_ = date;
    budget_ = random_.Range(kLeastAds, kMostAds + 1);
    yeses_ = askedEarlier_ = askedNow_ = 0;
    declined_.clear();
    sessionBase_.reset();
}

void PlayMind::Observe(engine::World& world) {
    const std::string date = world.clock().Now().ToString("yyyy-MM-dd");
    if (date != day_) {
        NewDay(date);
        budgetDay_ = DayNumber(world);
    }
    const GameData* data = GameData::Instance();
    if (!data) return;
    if (!sessionBase_) sessionBase_ = data->AccuLookADTimes;
    // A stored count below the session's first reading is a count started over: nothing new.
    askedNow_ = std::max(askedNow_, data->AccuLookADTimes - *sessionBase_);
}

int PlayMind::Spent() const { return std::max(yeses_, askedEarlier_ + askedNow_); }

// The game day that starts at 01:00 of the budget's date has its sign-in still to claim. A mind
// made for one session does not know what earlier sessions claimed, so it keeps nothing back.
int PlayMind::KeptForSignIn() const {
    return run_ && (!signedDay_ || *signedDay_ < budgetDay_) ? kKeptForSignIn : 0;
}

void PlayMind::SignedIn(engine::World& world) {
    if (PlayMind* mind = Of(world)) mind->signedDay_ = SignDayNumber(world);
}

bool PlayMind::WatchesAd(engine::World& world, std::string_view offer, bool spare) {
    PlayMind* mind = Of(world);
    if (!mind) return true;
    mind->Observe(world);
    const int kept = spare ? kKeptForOffers : offer == kSignInOffer ? 0 : mind->KeptForSignIn();
    const bool prop = std::find(std::begin(kPropOffers), std::end(kPropOffers), offer) != std::end(kPropOffers);
    const bool propAllowed = !prop || mind->propVideos_ < kPropVideosPerSession;
    const bool timeAllows =
        offer == kSignInOffer || !mind->menuSecondsLeft_ || *mind->menuSecondsLeft_ >= kMenuVideoSeconds;
    if (!(spare && mind->run_) && propAllowed && timeAllows && mind->Spent() + kept < mind->budget_) {
        // An ad asked for since the last reading is already counted by the game's own number.
        mind->yeses_ = mind->Spent() + 1;
        mind->propVideos_ += prop;
        return true;
    }
    mind->declined_.emplace_back(offer);
    return false;
}

bool PlayMind::PackDue(engine::World& world) const {
    return !packDay_ || DayNumber(world) - *packDay_ >= kPackEveryDays;
}

void PlayMind::PackBought(engine::World& world) {
    packDay_ = DayNumber(world);
    ++packs_;
}

PlayMind::Setting PlayMind::SettingThisSession() {
    if (!toured_) {
        toured_ = true;
        return Setting::tour;
    }
    if (random_.Range(0, kSettingEvery) != 0) return Setting::none;
    static constexpr Setting kSwitches[] = {Setting::sound, Setting::music, Setting::vibration};
    return kSwitches[random_.Range(0, 3)];
}

const char* PlayMind::SettingName(Setting setting) {
    switch (setting) {
        case Setting::none: return "none";
        case Setting::tour: return "tour";
        case Setting::sound: return "sound";
        case Setting::music: return "music";
        case Setting::vibration: return "vibration";
    }
    return "?";
}

std::string PlayMind::DayLine() const {
    std::string line = "Ad budget " + day_ + ": " + std::to_string(Spent()) + " of " + std::to_string(budget_) +
                       " spent; declined: ";
    if (declined_.empty()) return line + "none";
    for (size_t i = 0; i < declined_.size(); ++i) line += (i ? ", " : "") + declined_[i];
    return line;
}

}  // namespace zandrove
