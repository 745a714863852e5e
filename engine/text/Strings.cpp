/*
 * Handles UTF-8 text byte by byte where ASCII is enough and by whole characters where it is not.
 * Case changes and comparison fold single bytes, which leaves multi-byte characters intact because
 * their bytes are all 0x80 or above. Trimming decodes characters through Utf8::DecodeAt from
 * either end, while Split and Replace walk the text with find and step past each match, so matches
 * never overlap. The trim functions return views into the caller's text, which must outlive them.
 */
#include "engine/text/Strings.h"

#include "engine/log/Debug.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Byte length of the white-space character starting at `pos`, or 0.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t pos) {
    // A broken byte decodes to U+FFFD, which is not white space, so trimming stops there.
    std::size_t next = pos;
    const char32_t c = Utf8::DecodeAt(text, next);
    return Strings::IsWhiteSpace(c) ? next - pos : 0;
}

// Byte length of the white-space character that ends at `end`, or 0.
std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end) {
    // A UTF-8 character is at most 4 bytes; find its lead byte.
    std::size_t start = end;
    for (int k = 0; k < 4 && start > 0; ++k) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) break;
    }
    std::size_t next = start;
    const char32_t c = Utf8::DecodeAt(text, next);
    // The decoded character must end exactly at end. For a space followed by a stray 0x80, the
    // walk back lands on the space, but decoding it stops one byte short, so nothing is trimmed.
    return (next == end && Strings::IsWhiteSpace(c)) ? end - start : 0;
}

}  // namespace

std::string Strings::ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

std::string Strings::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

bool Strings::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

bool Strings::IsWhiteSpace(char32_t c) {
    if (c == 0x20 || (c >= 0x09 && c <= 0x0D)) return true;
    if (c < 0x85) return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view Strings::TrimStart(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t n = WhiteSpaceAt(text, pos);
        if (n == 0) break;
        pos += n;
    }
    return text.substr(pos);
}

std::string_view Strings::TrimEnd(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        const std::size_t n = WhiteSpaceBefore(text, end);
        if (n == 0) break;
        end -= n;
    }
    return text.substr(0, end);
}

std::string_view Strings::Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

std::vector<std::string> Strings::Split(std::string_view text, char separator) {
    // The view points at the by-value parameter, which lives until the call returns; the parts are
    // copies.
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Strings::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // find matches an empty separator at start without moving on, so the loop below would never
    // end.
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// An empty list and a list of one empty string both give "", which Split turns back into one empty
// part.
std::string Strings::Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// Inserted text is not searched again, so replacing "a" with "aa" ends, and replacing "aa" with
// "b" in "aaa" gives "ba".
std::string Strings::Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) {
        Debug::LogError("Strings::Replace: the text to replace is empty");
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace engine
