/*
 * Turns the argument of a call by name into the type the method takes. Each function tests the
 * types the variant may hold and falls back to an empty string, zero or false when there is no
 * argument.
 */
#include "engine/core/MethodTable.h"

#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

namespace engine::detail {

std::string ArgToString(const MessageArg& arg) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&arg)) return ToString(*f);
    if (auto* b = std::get_if<bool>(&arg)) return *b ? "True" : "False";
    return {};
}

int ArgToInt(const MessageArg& arg) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&arg)) return ParseIntOr(*s, 0);
    return 0;
}

float ArgToFloat(const MessageArg& arg) {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&arg)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&arg)) return ParseFloatOr(*s, 0.0f);
    return 0.0f;
}

bool ArgToBool(const MessageArg& arg) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    // Only these exact spellings count as true, so "TRUE" gives false; "True" is what ArgToString
    // writes.
    if (auto* s = std::get_if<std::string>(&arg)) return *s == "True" || *s == "true" || *s == "1";
    return false;
}

}  // namespace engine::detail
