#pragma once
// Putting values into URLs.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Percent-encodes every byte except the unreserved ones (A-Z a-z 0-9 - . _ ~), upper-case hex.
std::string PercentEncode(std::string_view value);

// "k1=v1&k2=v2" with keys and values percent-encoded; no leading "?".
std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& pairs);

// Escapes the bytes that may not appear in a URL at all (spaces, control bytes, non-ASCII,
// quotes, angle brackets, braces, "|", "\", "^", "`") and leaves everything else, "%" included,
// as it is. The game appends raw date text to its URLs, so requests go through this.
std::string EscapeUnsafeUrlBytes(std::string_view url);

}  // namespace platform
