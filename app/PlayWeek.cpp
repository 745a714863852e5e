#include "app/PlayWeek.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/PlayApp.h"
#include "app/PlayMemory.h"
#include "app/PlayMind.h"
#include "engine/time/DateTime.h"
#include "platform/files/DataFolder.h"

namespace zandrove {

namespace {

struct SessionSlot {
    const char* name;
    int hour;
    int minute;
};

// Before the refresh, after it, and in the evening: every day shows the refresh at 01:00.
// The phone lies on the menu this long before the day's-end kill (the game saves every 2 s).
constexpr int kDayEndRestFrames = 3 * 60;

constexpr std::array<SessionSlot, 3> kSlots{{{"small hours", 0, 30}, {"morning", 9, 0}, {"evening", 20, 0}}};

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string ClockText(const engine::DateTime& day, const SessionSlot& slot) {
    return std::to_string(day.Year()) + "-" + TwoDigits(day.Month()) + "-" + TwoDigits(day.Day()) + "T" +
           TwoDigits(slot.hour) + ":" + TwoDigits(slot.minute);
}

std::string Standing(const PlayerStanding& p) {
    return "level " + std::to_string(p.level) + ", coins " + std::to_string(p.coins) + ", diamonds " +
           std::to_string(p.diamonds) + ", keys " + std::to_string(p.keys) + ", stamina " +
           std::to_string(p.stamina) + ", battle pass level " + std::to_string(p.battlePassLevel);
}

std::string Delta(int now, int before) {
    const int d = now - before;
    return (d >= 0 ? "+" : "") + std::to_string(d);
}

// The book of the whole run: every source's flow, then whether they add up to the wallet's move.
// A gap between one session's end and the next one's start (a save lost at the kill, a grant at
// start-up) is what makes them differ.
void BookSummary(std::ostream& out, const PlayBook& book, const Wallet& gaps) {
    out << "Earned and spent by source:\n";
    for (const auto& [source, flow] : book.sources)
        if (const std::string text = FlowText(flow); !text.empty()) out << "  " << source << ": " << text << "\n";
    const Wallet booked = book.Booked();
    const Wallet moved = book.closing - book.opening;
    out << "Balance: coins " << Delta(booked.coins, 0) << " by source, " << Delta(moved.coins, 0)
        << " in the wallet; diamonds " << Delta(booked.diamonds, 0) << ", " << Delta(moved.diamonds, 0)
        << "; keys " << Delta(booked.keys, 0) << ", " << Delta(moved.keys, 0) << ": "
        << (booked == moved && gaps == Wallet{} ? "adds up" : "does not add up") << "\n";
    out << "Ads shown: " << book.adsShown << "; purchases: " << book.purchases
        << (book.purchasesStarted != book.purchases ? " (" + std::to_string(book.purchasesStarted) + " started)" : "")
        << "; sign-ins: " << book.signIns
        << "; quest claims: " << book.questClaims << "\n";
}

// The skins owned at the end and not at the start, by name.
std::string ItemsWon(const PlayerStanding& first, const PlayerStanding& last) {
    std::vector<std::string> won;
    std::set_difference(last.items.begin(), last.items.end(), first.items.begin(), first.items.end(),
                        std::back_inserter(won));
    std::string text = std::to_string(won.size());
    for (size_t i = 0; i < won.size(); ++i) text += (i ? ", " : " (") + won[i];
    return won.empty() ? text : text + ")";
}

void MindSummary(std::ostream& out, const PlayMind& mind) {
    out << "The bot's choices: " << mind.adsWatched() << " rewarded ads within its daily budgets, "
        << mind.adsDeclined() << " ad offers declined, " << mind.packsBought() << " diamond pack"
        << (mind.packsBought() == 1 ? "" : "s") << " bought\n";
}

void Summary(std::ostream& out, int days, int sessions, int failed, const PlayerStanding& first,
             const PlayerStanding& last) {
    out << "\n=== Summary of " << days << (days == 1 ? " day" : " days") << " ===\n";
    out << "Sessions: " << sessions << " (" << failed << " failed)\n";
    out << "Level: " << first.level << " -> " << last.level << " (" << Delta(last.level, first.level) << ")\n";
    out << "Wallet: coins " << last.coins << " (" << Delta(last.coins, first.coins) << "), diamonds "
        << last.diamonds << " (" << Delta(last.diamonds, first.diamonds) << "), keys " << last.keys << " ("
        << Delta(last.keys, first.keys) << ")\n";
    out << "Battle pass level: " << first.battlePassLevel << " -> " << last.battlePassLevel << "\n";
    out << "Items won: " << ItemsWon(first, last) << "\n";
}

}  // namespace

int RunPlayDays(const PlayOptions& options, int days, std::ostream& out) {
    if (days < 1) days = 1;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    const std::string startText = options.clock.value_or(kFirstPlayDay);
    if (!ParsePlayClock(startText, y, mo, d, h, mi, sec)) {
        out << "zandrove: --clock wants a local time such as 2026-01-01T00:58, not \"" << startText << "\"\n";
        return 2;
    }
    // What the bot remembers of its earlier runs on this folder (an unusable folder is the first
    // session's to report).
    const auto folder = platform::DataFolder::Resolve(options.dataDir);
    PlayMemory memory = folder.ok ? PlayMemory::Load(folder.value, out) : PlayMemory{};
    if (!memory.Empty()) out << "The bot remembers: " << memory.Text() << "\n";
    engine::DateTime firstDay = engine::DateTime(y, mo, d, 0, 0, 0, engine::DateTimeKind::Local);
    // A returning player goes on from the day after the last one played, as days do.
    if (!options.clock && memory.lastDay)
        firstDay = engine::DateTime((*memory.lastDay + 1) * engine::kTicksPerDay, engine::DateTimeKind::Local);
    if (options.trace && !std::ofstream(*options.trace, std::ios::out | std::ios::trunc)) {
        out << "zandrove: cannot write the trace file " << *options.trace << "\n";
        return 2;
    }
    std::map<std::string, int> census;
    // One mind lives the whole run: its day's ads and its week's pack hold across the sessions.
    PlayMind mind(options.seed, options.bot);
    mind.RecallPack(memory.lastPackDay);
    // The phone's app: started on each day's first session, asleep in the background between the
    // day's sessions, killed at the day's end.
    PlayApp app;
    PlayBook book;
    Wallet gaps;
    PlayerStanding first, last;
    bool seen = false;
    int code = 0, sessions = 0, failed = 0;
    for (int day = 0; day < days && code != 2; ++day) {
        const engine::DateTime date = firstDay.AddDays(day);
        out << "\n=== Day " << day + 1 << ", " << date.ToString("yyyy-MM-dd") << " ===\n";
        out << "Player: " << (seen ? Standing(last) : std::string("nothing saved yet")) << "\n";
        for (size_t s = 0; s < kSlots.size() && code != 2; ++s) {
            PlayOptions session = options;
            session.clock = ClockText(date, kSlots[s]);
            // Each session draws afresh, yet the same seed replays the same run.
            session.seed = options.seed + static_cast<uint32_t>(day * 31 + static_cast<int>(s) * 7);
            session.census.reset();
            session.traceAppend = true;
            PlaySummary summary;
            session.summary = &summary;
            session.mind = &mind;
            session.app = &app;
            // The day's last session is not saved by the bot: the app is killed on the menu, and
            // the next day starts from what the game itself had saved.
            if (s + 1 == kSlots.size() && !session.kill) session.kill = PlayKill{0, kDayEndRestFrames};
            out << "\n--- Day " << day + 1 << ", " << kSlots[s].name << " session at " << *session.clock
                << " ---\n";
            const int result = RunPlaySession(session, out);
            ++sessions;
            if (folder.ok && result != 2) {
                memory.lastDay = date.Ticks() / engine::kTicksPerDay;
                memory.lastPackDay = mind.lastPackDay();
                memory.Save(folder.value, out);
            }
            for (const auto& [name, times] : summary.census) census[name] += times;
            if (summary.book.opened && book.opened && !(summary.book.opening == book.closing)) {
                // The wallet this start read is not the one the last session left.
                const Wallet gap = summary.book.opening - book.closing;
                gaps += gap;
                out << "Carried over: the last session left coins " << book.closing.coins << ", diamonds "
                    << book.closing.diamonds << ", keys " << book.closing.keys << "; this start read coins "
                    << summary.book.opening.coins << ", diamonds " << summary.book.opening.diamonds << ", keys "
                    << summary.book.opening.keys << "\n";
            }
            book.Add(summary.book);
            if (summary.ready) {
                if (!seen) first = summary.atReady;
                seen = true;
                last = summary.atEnd;
            }
            if (result != 0) {
                ++failed;
                if (code == 0) code = result;  // 2: the data folder cannot be used, nothing later runs
            }
        }
        // The day ends with the app killed without warning: the next day starts from the last save.
        app.Kill();
        out << "Day " << day + 1 << " ends: the app is killed\n";
    }
    Summary(out, days, sessions, failed, first, last);
    BookSummary(out, book, gaps);
    MindSummary(out, mind);
    if (options.census && !WriteCensus(census, *options.census)) {
        out << "Could not write the census to " << *options.census << "\n";
        if (code == 0) code = 1;
    }
    return code;
}

}  // namespace zandrove
