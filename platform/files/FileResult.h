#pragma once
// The outcome of a file operation: platform code reports failures as values, never as exceptions.

#include <string>
#include <utility>

namespace platform {

enum class FileError {
    None,
    NotFound,  // the file or folder does not exist (callers often treat this as "use the default")
    Refused,   // the request itself is not allowed (empty, relative or escaping path)
    Failed,    // the operating system refused or the operation broke off
};

struct FileResult {
    bool ok = true;
    FileError code = FileError::None;
    std::string error;  // human-readable, names the path and the reason; empty when ok

    explicit operator bool() const { return ok; }
    bool IsNotFound() const { return code == FileError::NotFound; }

    static FileResult Success() { return {}; }
    static FileResult Failure(FileError code, std::string error) { return {false, code, std::move(error)}; }
};

template <typename T>
struct FileResultOf : FileResult {
    T value{};

    static FileResultOf Success(T value) {
        FileResultOf result;
        result.value = std::move(value);
        return result;
    }
    static FileResultOf Failure(FileError code, std::string error) {
        FileResultOf result;
        result.ok = false;
        result.code = code;
        result.error = std::move(error);
        return result;
    }
    // Carries the failure of an earlier step over into a result of this type.
    static FileResultOf From(const FileResult& failure) { return Failure(failure.code, failure.error); }
};

}  // namespace platform
