#pragma once
// Plain JSON records read from outside the program: the small files the content server and the
// ad network answer with, and the settings files of data/settings/. A text that is not a JSON
// object is no record at all (the caller takes its failure road or its defaults); a field of the
// wrong type keeps its default with a log line, as every record does.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"
#include "engine/log/Debug.h"
#include "platform/files/FileSystem.h"

namespace zandrove {

template <class T>
std::optional<T> ReadRecordText(std::string_view text, std::string_view context, T record = T{}) {
    auto json = engine::json::ParseJson(text, context);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        engine::Debug::LogWarning(std::string(context) + ": not a JSON object");
        return std::nullopt;
    }
    engine::json::Read(*json, record, context);
    return record;
}

// A settings file over `defaults`: a missing file gives them quietly, an unreadable one or a text
// that is not a settings object with a warning.
template <class T>
T LoadRecordFile(const std::filesystem::path& file, T defaults) {
    auto read = platform::FileSystem::ReadAll(file);
    if (!read) {
        if (!read.IsNotFound())
            engine::Debug::LogWarning("cannot read " + file.string() + " (" + read.error +
                                      "); using the defaults");
        return defaults;
    }
    std::string_view text(reinterpret_cast<const char*>(read.value.data()), read.value.size());
    std::optional<T> record = ReadRecordText(text, file.string(), defaults);
    if (!record) {
        engine::Debug::LogWarning(file.string() + ": using the defaults");
        return defaults;
    }
    return *record;
}

}  // namespace zandrove
