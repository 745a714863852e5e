#pragma once

#include <string>

namespace platform {

// A value read from or written as a table archive, or the reason there is none
// (error is empty exactly on success).
template <class T>
struct ArchiveResult {
    T value{};
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

}  // namespace platform
