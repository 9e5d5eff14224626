#pragma once
// Fills a record from a JSON text by member name, through one field list per record:
//
//   template <> struct JsonFields<JsonCamo> {
//       static constexpr auto list = std::tuple{JsonField{"name", &JsonCamo::name}, ...};
//   };
//
// Rules the bundle's files are written to:
// - the text holds one JSON object; anything else is an error;
// - members match fields by exact, case-sensitive name; members without a field are ignored;
// - a missing member leaves its field as the record was created (records zero-initialise);
// - a member of the wrong type is an error naming the member's path ("UPDATE.LEVEL2.SCOPE.speedAir",
//   "SkillParameters[3].name"); the caller logs it and ends the operation that needed the file.
// Field types: std::int32_t (JSON integers within 32 bits), float (any JSON number that fits a
// float; integers count as numbers), bool (true / false), std::string, a record with its own
// field list (a JSON object), and std::vector of such records (a JSON array of objects).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "menu/content/ReadResult.h"

namespace longshot {

template <class Record, class Member>
struct JsonField {
    const char* name;
    Member Record::*member;
};
// Spelled out for compilers without C++20's deduction for aggregates (clang before 17, which
// builds the fuzz targets); it deduces what that rule would.
template <class Record, class Member>
JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;

// Specialised next to each record.
template <class Record>
struct JsonFields;

template <class T>
concept JsonRecord = requires { JsonFields<T>::list; };

namespace json_detail {

// Each returns an empty text on success, else what is wrong with the value ("must be an integer,
// found a string").
std::string ReadScalar(const nlohmann::json& value, std::int32_t& out);
std::string ReadScalar(const nlohmann::json& value, float& out);
std::string ReadScalar(const nlohmann::json& value, bool& out);
std::string ReadScalar(const nlohmann::json& value, std::string& out);
std::string FoundType(const nlohmann::json& value);

// Parses a whole text; a parse error or a non-object is reported as the file's error.
std::string ParseObject(std::string_view text, nlohmann::json& out);
std::string MemberError(std::string_view fileName, const std::string& path, const std::string& problem);
std::string FileError(std::string_view fileName, const std::string& problem);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <JsonRecord Record>
bool ReadMembers(const nlohmann::json& object, Record& out, const std::string& prefix, std::string& path,
                 std::string& problem);

// On failure, `path` names the member and `problem` says what is wrong with it.
template <class T>
bool ReadValue(const nlohmann::json& value, T& out, std::string& path, std::string& problem) {
    if constexpr (JsonRecord<T>) {
        if (!value.is_object()) {
            problem = "must be an object, found " + FoundType(value);
            return false;
        }
        return ReadMembers(value, out, path, path, problem);
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            problem = "must be an array, found " + FoundType(value);
            return false;
        }
        out.clear();
        out.resize(value.size());
        const std::string arrayPath = path;
        for (std::size_t i = 0; i < value.size(); ++i) {
            path = arrayPath + "[" + std::to_string(i) + "]";
            if (!ReadValue(value[i], out[i], path, problem)) return false;
        }
        path = arrayPath;
        return true;
    } else {
        problem = ReadScalar(value, out);
        return problem.empty();
    }
}

template <JsonRecord Record>
bool ReadMembers(const nlohmann::json& object, Record& out, const std::string& prefix, std::string& path,
                 std::string& problem) {
    const std::string base = prefix;  // `prefix` may alias `path`, which the fields overwrite
    auto readField = [&](const auto& field) {
        const auto found = object.find(field.name);
        if (found == object.end()) return true;
        path = base.empty() ? std::string(field.name) : base + "." + field.name;
        return ReadValue(*found, out.*(field.member), path, problem);
    };
    return std::apply([&](const auto&... fields) { return (readField(fields) && ...); }, JsonFields<Record>::list);
}

std::string ReadTextFile(const std::filesystem::path& file, std::string& text);

}  // namespace json_detail

// Reads one record from the whole text of the file `fileName` (used only in the error text).
template <JsonRecord Record>
ReadResult<Record> ReadJson(std::string_view text, std::string_view fileName) {
    nlohmann::json document;
    if (std::string problem = json_detail::ParseObject(text, document); !problem.empty())
        return ReadResult<Record>::Fail(json_detail::FileError(fileName, problem));
    Record record{};
    std::string path;
    std::string problem;
    if (!json_detail::ReadMembers(document, record, std::string(), path, problem))
        return ReadResult<Record>::Fail(json_detail::MemberError(fileName, path, problem));
    return ReadResult<Record>::Ok(std::move(record));
}

// The same from a file on disk; a file that cannot be read is an error naming it.
template <JsonRecord Record>
ReadResult<Record> ReadJsonFile(const std::filesystem::path& file) {
    std::string text;
    if (std::string problem = json_detail::ReadTextFile(file, text); !problem.empty())
        return ReadResult<Record>::Fail(json_detail::FileError(file.string(), problem));
    return ReadJson<Record>(text, file.string());
}

}  // namespace longshot
