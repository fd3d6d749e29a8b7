#pragma once

// Record files: data/records/<kind>.json, one JSON object whose keys are the record ids, in the order the game
// lists the records:
//
//     { "money": { "startAmount": 0 }, "wood": { "startAmount": 5, "icon": "wood" } }
//
// Each value is read into a fresh record (defaults from its initialisers, JsonReader's rules per field); the record's
// `id` is its key and is not repeated inside. A value that is not an object is an error and gives no record. A
// record type may check itself with a Validate member (Describe.h), which runs after its fields were read.

#include "engine/data/Describe.h"
#include "engine/data/Diagnostics.h"
#include "engine/data/JsonParse.h"
#include "engine/data/JsonReader.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::data {

template <class T>
concept RecordType = Described<T> && requires(T& record)
{
    requires std::same_as<decltype(record.id), std::string>;
};

template <class T>
struct RecordSet {
    std::vector<T> records;   ///< in file order
    Diagnostics diagnostics;  ///< file, record id and field of everything that could not be used
    bool loaded = false;      ///< false when the file was missing, unreadable or not a record file; then no records
};

/// A record file's JSON with its ids in file order (nlohmann::json keeps object keys sorted).
struct RecordFile {
    nlohmann::json document;
    std::vector<std::string> ids;
};

/// Nullopt, with an error naming the source and the reason, when the text is not a record file.
std::optional<RecordFile> ParseRecordFile(std::string_view text, const std::string& source, Diagnostics& diagnostics,
                                          const JsonLimits& limits = {});
std::optional<RecordFile> ReadRecordFile(const std::filesystem::path& path, Diagnostics& diagnostics,
                                         const JsonLimits& limits = {});

template <RecordType T>
void ReadRecords(const RecordFile& file, const std::string& source, RecordSet<T>& set)
{
    ReadContext context(source, {}, set.diagnostics);
    for (const std::string& id : file.ids) {
        const auto found = file.document.find(id);
        if (found == file.document.end()) {
            continue;
        }
        context.SetObject(id);
        T record{};
        record.id = id;
        if (ReadJson(*found, record, context)) {
            set.records.push_back(std::move(record));
        }
        detail::ReportUnboundReferences(context);
    }
    set.loaded = true;
}

/// The records of data/records/<kind>.json, in file order.
template <RecordType T>
RecordSet<T> LoadRecords(const std::filesystem::path& path, const JsonLimits& limits = {})
{
    RecordSet<T> set;
    if (std::optional<RecordFile> file = ReadRecordFile(path, set.diagnostics, limits)) {
        ReadRecords(*file, path.string(), set);
    }
    return set;
}

/// The same from text already in memory; `source` names it in the messages.
template <RecordType T>
RecordSet<T> ParseRecords(std::string_view text, const std::string& source, const JsonLimits& limits = {})
{
    RecordSet<T> set;
    if (std::optional<RecordFile> file = ParseRecordFile(text, source, set.diagnostics, limits)) {
        ReadRecords(*file, source, set);
    }
    return set;
}

}  // namespace eng::data
