/*
 * Keeps a table from term to one text per language, filled from CSV, and answers lookups in the
 * current language with English as the fallback. Loading uses the header to map columns to
 * language slots, then stores the rows under their terms. Translate, TryTranslate and HasTerm all
 * go through Find, while TextIn reads a slot directly. SetLanguage changes the index that Find
 * reads and then calls the registered listeners.
 */
#include "engine/text/Localization.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/log/Debug.h"
#include "engine/text/Csv.h"
#include "engine/text/Strings.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr int kEnglishIndex = 1;
// Ties the index to the place of English in kLanguages: reordering the list stops the build
// instead of silently moving the fallback to another language.
static_assert(Localization::kLanguages[kEnglishIndex] == Localization::kEnglish);

std::string Where(std::string_view source, int line) {
    return "Localization: " + std::string(source) + " line " + std::to_string(line) + ": ";
}

}  // namespace

// The result indexes both kLanguages and a term's Texts: "en" gives 1. Callers must test for -1
// before they index with it.
int Localization::LanguageIndex(std::string_view code) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (Strings::EqualsIgnoreCase(kLanguages[i], code)) return static_cast<int>(i);
    return -1;
}

Localization::Localization() : current_(kEnglish), currentIndex_(kEnglishIndex) {}

// The header is checked in full before terms_ is touched, so a false result leaves the table as it
// was. Errors in rows do not change the result: true can still mean that some lines were skipped.
bool Localization::LoadFromString(std::string_view csv, std::string_view source) {
    const std::vector<CsvRecord> records = Csv::Parse(csv);
    if (records.empty()) {
        Debug::LogError("Localization: " + std::string(source) + " holds no header");
        return false;
    }
    const CsvRecord& header = records.front();
    if (header.malformed || header.fields.empty() || Strings::Trim(header.fields[0]) != "term") {
        Debug::LogError(Where(source, header.line) + "the header must start with \"term\"");
        return false;
    }
    // Column -> language index, -1 for a column we ignore.
    std::vector<int> columns(header.fields.size(), -1);
    // The first column of a language wins. A second one keeps -1 in `columns`, so its texts are
    // passed over when the rows are read.
    std::array<bool, kLanguageCount> seen{};
    for (std::size_t c = 1; c < header.fields.size(); ++c) {
        const std::string_view code = Strings::Trim(header.fields[c]);
        const int index = LanguageIndex(code);
        if (index < 0) {
            Debug::LogWarning(Where(source, header.line) + "unknown language column \"" + std::string(code) +
                              "\" ignored");
        } else if (seen[index]) {
            Debug::LogWarning(Where(source, header.line) + "second column for \"" + std::string(code) +
                              "\" ignored");
        } else {
            seen[index] = true;
            columns[c] = index;
        }
    }
    if (!seen[kEnglishIndex]) {
        Debug::LogError(Where(source, header.line) + "there is no English column");
        return false;
    }

    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& row = records[r];
        if (row.malformed) {
            Debug::LogError(Where(source, row.line) + row.error + "; line skipped");
            continue;
        }
        // A longer row would index past the end of `columns`. A shorter one is accepted, and the
        // languages it lacks stay empty.
        if (row.fields.size() > header.fields.size()) {
            Debug::LogError(Where(source, row.line) + "more fields than the header has; line skipped");
            continue;
        }
        const std::string term(Strings::Trim(row.fields[0]));
        if (term.empty()) {
            Debug::LogError(Where(source, row.line) + "a row without a term; line skipped");
            continue;
        }
        // Begins with an empty string per language; Find treats an empty text as missing.
        Texts texts;
        for (std::size_t c = 1; c < row.fields.size(); ++c) {
            if (columns[c] < 0) continue;
            if (!Utf8::IsValid(row.fields[c]))
                Debug::LogWarning(Where(source, row.line) + "invalid UTF-8 in \"" + term + "\" replaced");
            texts[columns[c]] = Utf8::Sanitize(row.fields[c]);
        }
        if (texts[kEnglishIndex].empty())
            Debug::LogWarning(Where(source, row.line) + "the term \"" + term + "\" has no English text");
        auto [it, added] = terms_.try_emplace(term);
        if (!added) Debug::LogWarning(Where(source, row.line) + "the term \"" + term + "\" is given again");
        // Replaces the whole set of texts, not just the columns this row fills: loading a second
        // file with fewer languages empties the others for the terms it repeats.
        it->second = std::move(texts);
    }
    return true;
}

bool Localization::LoadFromFile(const std::string& path) {
    // Binary mode hands the bytes to the CSV parser as they are in the file, without line-end
    // translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Localization: cannot read the terms file \"" + path + "\"");
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return LoadFromString(content.str(), path);
}

// Drops the terms but keeps the language and the listeners, and does not notify them. Pointers
// from Find and views from TextIn dangle afterwards.
void Localization::Clear() { terms_.clear(); }

bool Localization::SetLanguage(std::string_view code) {
    const int index = LanguageIndex(code);
    if (index < 0) {
        Debug::LogError("Localization: unknown language \"" + std::string(code) + "\"; the language stays " +
                        current_);
        return false;
    }
    if (index == currentIndex_) return true;
    // Both fields change before the listeners run, so a listener that translates again gets the
    // new language. current_ takes the spelling of the list: "en" is stored as "EN".
    currentIndex_ = index;
    current_ = kLanguages[index];
    NotifyLanguageChanged();
    return true;
}

// The transparent Hash and std::equal_to<> let the map be searched with a view, without building a
// string. The result points into terms_.
const std::string* Localization::Find(std::string_view term) const {
    const auto it = terms_.find(term);
    if (it == terms_.end()) return nullptr;
    const Texts& texts = it->second;
    if (!texts[currentIndex_].empty()) return &texts[currentIndex_];
    if (!texts[kEnglishIndex].empty()) return &texts[kEnglishIndex];
    return nullptr;
}

std::string Localization::Translate(std::string_view term, bool* found) const {
    const std::string* text = Find(term);
    if (found) *found = text != nullptr;
    return text ? *text : std::string(term);
}

// `out` is written only on success, so a default put there beforehand survives a miss.
bool Localization::TryTranslate(std::string_view term, std::string& out) const {
    const std::string* text = Find(term);
    if (!text) return false;
    out = *text;
    return true;
}

bool Localization::HasTerm(std::string_view term) const { return Find(term) != nullptr; }

// The view refers to the stored string, so it lives no longer than that entry's current text.
std::string_view Localization::TextIn(std::string_view term, std::string_view language) const {
    const int index = LanguageIndex(language);
    const auto it = terms_.find(term);
    if (index < 0 || it == terms_.end()) return {};
    return it->second[index];
}

std::vector<std::string> Localization::Terms() const {
    std::vector<std::string> out;
    out.reserve(terms_.size());
    for (const auto& entry : terms_) out.push_back(entry.first);
    // The hash map has no useful order of its own; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Handles count up and are not given out again after a removal, so an old handle cannot remove a
// newer listener.
Localization::ListenerHandle Localization::AddLanguageChangedListener(std::function<void()> listener) {
    const ListenerHandle handle = nextHandle_++;
    listeners_.emplace_back(handle, std::move(listener));
    return handle;
}

void Localization::RemoveListener(ListenerHandle handle) {
    std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
}

void Localization::NotifyLanguageChanged() {
    // Listeners may add or remove listeners: call a snapshot, skipping any removed meanwhile.
    const auto snapshot = listeners_;
    // The snapshot also owns copies of the functions, so a listener that removes itself does not
    // destroy the callable it is running in. One added during this round is first called at the
    // next change.
    for (const auto& [handle, listener] : snapshot) {
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [handle](const auto& entry) { return entry.first == handle; });
        if (stillThere && listener) listener();
    }
}

}  // namespace engine
