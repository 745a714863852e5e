#pragma once
// The game's terms in every language it speaks, and the language now shown.
//
// Terms come from a CSV file (data/i18n/terms.csv): a header "term" followed by one column per
// language code, then one row per term. English is the reference: a text that is empty or missing
// in the current language shows the English one. A term nobody knows shows as itself, so a missing
// text is visible on screen instead of blank.
//
// Texts may be format strings ("Stage {0}") for Format. Components that show terms listen for
// language changes and apply their texts again.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Localization {
  public:
    // The 14 language codes the game knows, in the order of its language list.
    static constexpr std::size_t kLanguageCount = 14;
    static constexpr std::array<std::string_view, kLanguageCount> kLanguages = {
        "CN", "EN", "BR", "KR", "JP", "FR", "DE", "IT", "ES", "RU", "IND", "TH", "TUR", "CNT"};
    static constexpr std::string_view kEnglish = "EN";

    // Index of a code in kLanguages (letter case ignored), or -1.
    static int LanguageIndex(std::string_view code);

    using ListenerHandle = int;

    Localization();
    // Listeners hold on to the components that added them: a copy would call them twice.
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;
    Localization(Localization&&) = default;
    Localization& operator=(Localization&&) = default;

    // Adds the terms of a CSV text (a term already known takes the new texts). `source` names the
    // text in log lines. A broken line is logged with its number and skipped. Returns false, adding
    // nothing, when the header is not "term" and language codes with English among them.
    bool LoadFromString(std::string_view csv, std::string_view source = "terms");
    bool LoadFromFile(const std::string& path);
    void Clear();

    // Switches the language and tells the listeners (only when it changes). An unknown code is
    // logged and the language stays as it was (English at first); the result says whether the code
    // was known.
    bool SetLanguage(std::string_view code);
    const std::string& CurrentLanguage() const { return current_; }

    // The text of `term` in the current language, English when that is empty; the term itself when
    // there is no text (`found`, when given, tells which).
    std::string Translate(std::string_view term, bool* found = nullptr) const;
    bool TryTranslate(std::string_view term, std::string& out) const;
    // The same without a copy; null when there is no text. Valid until the next load or Clear.
    const std::string* Find(std::string_view term) const;
    bool HasTerm(std::string_view term) const;

    // The text of one language exactly as loaded, without falling back ("" when none).
    std::string_view TextIn(std::string_view term, std::string_view language) const;
    std::size_t TermCount() const { return terms_.size(); }
    // Every term, in sorted order.
    std::vector<std::string> Terms() const;

    ListenerHandle AddLanguageChangedListener(std::function<void()> listener);
    void RemoveListener(ListenerHandle handle);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Texts = std::array<std::string, kLanguageCount>;

    void NotifyLanguageChanged();

    std::unordered_map<std::string, Texts, Hash, std::equal_to<>> terms_;
    std::string current_;
    int currentIndex_;
    int nextHandle_ = 1;
    std::vector<std::pair<ListenerHandle, std::function<void()>>> listeners_;
};

}  // namespace engine
