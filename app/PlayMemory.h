#pragma once
// What the play bot remembers between runs on one data folder, as a player remembers from one
// evening to the next: the last day it played and the day it last bought a diamond pack. A run of
// `--days` on a returning folder goes on from the day after the last one played and buys its
// pack once seven days have passed since the last. The memory is a small file beside the game's
// own ("play-bot.json"), never in the game's store: the game must not see what the bot thinks.
// A missing file is a new player's memory; an unreadable or oversized one is said so and forgotten.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace zandrove {

struct PlayMemory {
    static constexpr const char* kFileName = "play-bot.json";
    // Far more than two dates need; a larger file is not the bot's.
    static constexpr std::size_t kMaxBytes = 4096;

    // Day numbers of the local virtual clock (local ticks / ticks per day).
    std::optional<int64_t> lastDay;
    std::optional<int64_t> lastPackDay;

    bool Empty() const { return !lastDay && !lastPackDay; }
    static PlayMemory Load(const std::filesystem::path& folder, std::ostream& out);
    // Says so on `out` when the file cannot be written; the run goes on without it.
    void Save(const std::filesystem::path& folder, std::ostream& out) const;
    // "last played 2027-01-04, last diamond pack 2027-01-04".
    std::string Text() const;
};

// "2027-01-04" for a day number, and back (nullopt for anything but such a date).
std::string DayText(int64_t day);
std::optional<int64_t> DayFromText(const std::string& text);

}  // namespace zandrove
