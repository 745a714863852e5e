/*
 * Connects the typed record templates of the header to the preferences store. Int, float and
 * string values go through the store's own calls, while bool, double and date-time values travel
 * as text and are parsed on loading. A failed parse logs a warning and returns the value the
 * caller passed in, so one bad entry does not stop the remaining fields from loading.
 */
#include "game/core/DataRecoder.h"

#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using platform::PlayerPrefs;

namespace {

void LogUnreadable(std::string_view key, const std::string& text, const char* type) {
    engine::Debug::LogWarning("DataRecoder: \"" + text + "\" stored under " + std::string(key) + " is not a " + type +
                              "; keeping the current value");
}

}  // namespace

bool DataRecoder::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }
void DataRecoder::StoreInt(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }
void DataRecoder::StoreFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }
void DataRecoder::StoreText(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
}
// Kept as text because a float slot would cut a double to about seven significant digits.
void DataRecoder::StoreDouble(std::string_view key, double value) {
    PlayerPrefs::SetString(key, engine::ToString(value));
}

int DataRecoder::LoadInt(std::string_view key, int current) { return PlayerPrefs::GetInt(key, current); }
float DataRecoder::LoadFloat(std::string_view key, float current) {
    return PlayerPrefs::GetFloat(key, current);
}
std::string DataRecoder::LoadText(std::string_view key, const std::string& current) {
    return PlayerPrefs::GetString(key, current);
}

bool DataRecoder::LoadBool(std::string_view key, bool current) {
    // LoadData skips missing keys before calling this, so the text parsed here was found in the
    // store.
    const std::string text = PlayerPrefs::GetString(key);
    bool value = false;
    if (engine::TryParseBool(text, value)) return value;
    LogUnreadable(key, text, "bool");
    return current;
}

double DataRecoder::LoadDouble(std::string_view key, double current) {
    const std::string text = PlayerPrefs::GetString(key);
    double value = 0.0;
    if (engine::TryParseDouble(text, value)) return value;
    LogUnreadable(key, text, "double");
    return current;
}

engine::DateTime DataRecoder::LoadDateTime(std::string_view key, const engine::DateTime& current) {
    const std::string text = PlayerPrefs::GetString(key);
    long long ticks = 0;
    // Parsed as a whole number, since a double cannot hold every long long exactly.
    if (engine::TryParseLong(text, ticks)) return engine::DateTime(ticks);
    LogUnreadable(key, text, "tick count");
    return current;
}

}  // namespace zandrove
