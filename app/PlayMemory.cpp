/*
 * Keeps the bot's two remembered days in a small JSON file in the data folder. In memory a day is
 * a whole number of local days; in the file it is a "yyyy-MM-dd" string, and DayText and
 * DayFromText convert between the two. Load takes both days or neither, and Save writes just the
 * days that are set. File trouble is reported on the stream and does not stop the caller.
 */
#include "app/PlayMemory.h"

#include <nlohmann/json.hpp>

#include "app/PlaySession.h"
#include "engine/time/DateTime.h"
#include "platform/files/FileSystem.h"

namespace zandrove {

namespace {

constexpr const char* kLastDay = "lastDay";
constexpr const char* kLastPackDay = "lastPackDay";

// A field that is there must be a date; a field that is not is not remembered.
bool ReadDay(const nlohmann::json& doc, const char* key, std::optional<int64_t>& day) {
    // Must come first: indexing a const json object with a key it lacks is undefined. A key
    // holding null does count as there, and fails the string test below.
    if (!doc.contains(key)) return true;
    if (!doc[key].is_string()) return false;
    day = DayFromText(doc[key].get<std::string>());
    return day.has_value();
}

}  // namespace

std::string DayText(int64_t day) {
    return engine::DateTime(day * engine::kTicksPerDay, engine::DateTimeKind::Local).ToString("yyyy-MM-dd");
}

std::optional<int64_t> DayFromText(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The parser is given a time as well, so midnight is added; the length test keeps out text
    // that brings its own time, such as "2027-01-04T10:30".
    if (text.size() != 10 || !ParsePlayClock(text + "T00:00", y, mo, d, h, mi, s)) return std::nullopt;
    return engine::DateTime(y, mo, d, 0, 0, 0, engine::DateTimeKind::Local).Ticks() / engine::kTicksPerDay;
}

PlayMemory PlayMemory::Load(const std::filesystem::path& folder, std::ostream& out) {
    const auto bytes = platform::FileSystem::ReadAll(folder / kFileName, kMaxBytes);
    if (!bytes.ok) {
        if (!bytes.IsNotFound())
            out << "Bot's memory: " << kFileName << " cannot be read (" << bytes.error << "); the bot remembers nothing\n";
        return {};
    }
    // With exceptions off, malformed text yields a discarded value, which the is_object test below
    // turns away.
    const nlohmann::json doc = nlohmann::json::parse(bytes.value.begin(), bytes.value.end(), nullptr, false);
    PlayMemory memory;
    if (!doc.is_object() || !ReadDay(doc, kLastDay, memory.lastDay) || !ReadDay(doc, kLastPackDay, memory.lastPackDay)) {
        out << "Bot's memory: " << kFileName << " is not two dates such as {\"" << kLastDay
            << "\": \"2027-01-04\"}; the bot remembers nothing\n";
        // A fresh memory, because lastDay may already be filled when lastPackDay fails.
        return {};
    }
    return memory;
}

void PlayMemory::Save(const std::filesystem::path& folder, std::ostream& out) const {
    nlohmann::json doc = nlohmann::json::object();
    // An unset day leaves its key out, which ReadDay accepts as not remembered; an empty memory is
    // saved as {}.
    if (lastDay) doc[kLastDay] = DayText(*lastDay);
    if (lastPackDay) doc[kLastPackDay] = DayText(*lastPackDay);
    if (const auto written = platform::FileSystem::WriteAtomic(folder / kFileName, doc.dump() + "\n"); !written.ok)
        out << "Bot's memory: " << kFileName << " cannot be written (" << written.error << ")\n";
}

std::string PlayMemory::Text() const {
    return "last played " + (lastDay ? DayText(*lastDay) : std::string("never")) + ", last diamond pack " +
           (lastPackDay ? DayText(*lastPackDay) : std::string("none"));
}

}  // namespace zandrove
