#include "engine/core/MethodTable.h"

#include <charconv>
#include <cstdlib>

namespace engine::detail {

std::string ArgToString(const MessageArg& arg) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&arg)) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, *f);
        return std::string(buf, r.ptr);
    }
    if (auto* b = std::get_if<bool>(&arg)) return *b ? "True" : "False";
    return {};
}

int ArgToInt(const MessageArg& arg) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&arg)) {
        int v = 0;
        std::from_chars(s->data(), s->data() + s->size(), v);
        return v;
    }
    return 0;
}

float ArgToFloat(const MessageArg& arg) {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&arg)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&arg)) {
        float v = 0;
        std::from_chars(s->data(), s->data() + s->size(), v);
        return v;
    }
    return 0.0f;
}

bool ArgToBool(const MessageArg& arg) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    if (auto* s = std::get_if<std::string>(&arg)) return *s == "True" || *s == "true" || *s == "1";
    return false;
}

}  // namespace engine::detail
