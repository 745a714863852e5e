#pragma once
// One read from the app's Java side that must not stop the game when Java cannot answer (a class
// or method missing from this build, an exception): the answer, or the fallback with a warning
// naming the read and what is used instead. The bridge has already logged the failure itself.
//
//   std::string channel = JavaRead(config.CallStatic<std::string>("ChannelName"), "ChannelName", "");

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/log/Debug.h"
#include "platform/java/JavaValue.h"

namespace zandrove {

// The fallback as the warning shows it.
template <class T>
std::string DescribeFallback(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_convertible_v<T, std::string_view>)
        return "\"" + std::string(std::string_view(value)) + "\"";
    else
        return "nothing";
}

template <class T, class F>
T JavaRead(const platform::java::JavaResult<T>& answer, std::string_view what, F&& fallback) {
    if (answer) return answer.value;
    T value = static_cast<T>(std::forward<F>(fallback));
    engine::Debug::LogWarning(std::string(what) + " failed: " + answer.error + "; using " +
                              DescribeFallback(value));
    return value;
}

// The same, with the read named in two parts ("CxInterface " and the method): the name is put
// together only for the warning, so a read asked every frame builds no text.
template <class T, class F>
T JavaRead(const platform::java::JavaResult<T>& answer, std::string_view what, std::string_view whatMore,
           F&& fallback) {
    if (answer) return answer.value;
    return JavaRead(answer, std::string(what).append(whatMore), std::forward<F>(fallback));
}

}  // namespace zandrove
