/*
 * Percent-encodes text for URLs through one shared loop, Escape, which takes a test for the bytes
 * to keep. Single values keep only unreserved bytes, while whole URLs lose only the bytes that
 * cannot stand in them.
 */
#include "platform/net/Url.h"

namespace platform {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool IsUnsafeInUrl(unsigned char c) {
    if (c <= 0x20 || c >= 0x7f) return true;
    switch (c) {
        case '"':
        case '<':
        case '>':
        case '\\':
        case '^':
        case '`':
        case '{':
        case '|':
        case '}':
            return true;
        default:
            return false;
    }
}

template <class Keep>
std::string Escape(std::string_view text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, because a negative char would index outside kHex. The two UTF-8 bytes of "é",
        // C3 and A9, become "%C3%A9".
        auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}

}  // namespace

std::string PercentEncode(std::string_view value) { return Escape(value, IsUnreserved); }

std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string query;
    for (const auto& [key, value] : pairs) {
        if (!query.empty()) query.push_back('&');
        query += PercentEncode(key);
        query.push_back('=');
        query += PercentEncode(value);
    }
    return query;
}

std::string EscapeUnsafeUrlBytes(std::string_view url) {
    // "%" is kept, so existing escapes survive: "a%20b c" becomes "a%20b%20c", where PercentEncode
    // would give "a%2520b%20c".
    return Escape(url, [](unsigned char c) { return !IsUnsafeInUrl(c); });
}

}  // namespace platform
