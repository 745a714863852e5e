/*
 * Expands a composite format text in one left-to-right scan: plain runs are copied, doubled braces
 * shrink to one, and an item is parsed into an index, a width and a format before its argument is
 * asked to append itself. The argument writes straight into the shared output, which is then
 * padded in place. An error abandons what has been built, so a caller gets either the complete
 * result or the format text as it came in.
 */
#include "engine/text/Format.h"

#include "engine/log/Debug.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Above this the runtime refuses an index or a width too.
constexpr int kLimit = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the whole format as the result, so a parse error in FormatArgs can end in a single
// return. `at` is a byte offset, not a count of characters.
std::string Broken(std::string_view format, std::size_t at, const char* why) {
    Debug::LogError("Format: " + std::string(why) + " at " + std::to_string(at) + " in \"" +
                    std::string(format) + "\"");
    return std::string(format);
}

}  // namespace

// Only numbers and dates look at `format` and may refuse it; a text or a char ignores it and
// succeeds.
bool FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (kind_) {
        case Kind::Number:
            return NumberFormat::Append(out, number_, format);
        case Kind::Text:
            out.append(text_);
            return true;
        case Kind::Char:
            out += char_;
            return true;
        case Kind::Date:
            return DateFormat::Append(out, *date_, format);
    }
    return false;
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    std::string itemFormat;
    const std::size_t n = format.size();
    std::size_t i = 0;
    while (i < n) {
        // Copy the run of plain text up to the next brace.
        const std::size_t brace = format.find_first_of("{}", i);
        const std::size_t stop = brace == std::string_view::npos ? n : brace;
        out.append(format.substr(i, stop - i));
        i = stop;
        if (i >= n) break;
        if (format[i] == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return Broken(format, i, "a '}' without its '{'");
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // Kept because most errors in an item are reported at its opening brace, and `i` moves on
        // from here.
        const std::size_t itemStart = i++;
        if (i >= n || !IsDigit(format[i])) return Broken(format, itemStart, "a format item without an index");
        int index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + (format[i++] - '0');
            // Tested after each digit, so the value never passes 9,999,999 and the int cannot
            // overflow on a long run of digits.
            if (index >= kLimit) return Broken(format, itemStart, "an index too large");
        }
        while (i < n && format[i] == ' ') ++i;
        int width = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || !IsDigit(format[i])) return Broken(format, itemStart, "a width without digits");
            while (i < n && IsDigit(format[i])) {
                width = width * 10 + (format[i++] - '0');
                if (width >= kLimit) return Broken(format, itemStart, "a width too large");
            }
            while (i < n && format[i] == ' ') ++i;
        }
        itemFormat.clear();
        if (i < n && format[i] == ':') {
            ++i;
            // Doubled braces are paired from the left: in "{0:x}}" the two closing braces become
            // one literal '}' in the item's format, and the item then counts as unclosed.
            while (i < n) {
                const char c = format[i];
                if ((c == '{' || c == '}') && i + 1 < n && format[i + 1] == c) {
                    itemFormat += c;
                    i += 2;
                } else if (c == '{') {
                    return Broken(format, i, "a '{' inside a format item");
                } else if (c == '}') {
                    break;
                } else {
                    itemFormat += c;
                    ++i;
                }
            }
        }
        if (i >= n || format[i] != '}') return Broken(format, itemStart, "an unclosed format item");
        ++i;
        if (static_cast<std::size_t>(index) >= args.size())
            return Broken(format, itemStart, "an index past the arguments");
        // Marks where this argument's text begins, for measuring and padding it.
        const std::size_t mark = out.size();
        if (!args[index].AppendTo(out, itemFormat))
            return Broken(format, itemStart, "a format the argument does not take");
        if (width > 0) {
            const std::size_t length = Utf8::Length(std::string_view(out).substr(mark));
            // A width is a minimum: a longer text stays whole. With "{0,5}" and 42 the length is
            // 2, so three spaces go in at the mark.
            if (length < static_cast<std::size_t>(width)) {
                const std::size_t pad = width - length;
                if (leftAlign) {
                    out.append(pad, ' ');
                } else {
                    out.insert(mark, pad, ' ');
                }
            }
        }
    }
    return out;
}

}  // namespace engine
