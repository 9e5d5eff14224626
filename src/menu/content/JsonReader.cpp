/*
 * Does the untemplated work behind the record readers: parsing, converting single values and
 * wording errors. ParseObject yields the document, the header's templates walk it and choose a
 * ReadScalar overload by field type, and MemberError or FileError puts the file name in front.
 * Problem texts are therefore sentence endings, such as "must be a string", and an empty text
 * means success.
 */
#include "menu/content/JsonReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace longshot::json_detail {

using nlohmann::json;

std::string FoundType(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a fractional number";
        default: return "an unexpected value";
    }
}

std::string ReadScalar(const json& value, std::int32_t& out) {
    // 3.0 is refused too: the files write integers for integer fields.
    if (value.is_number_unsigned()) {
        // is_number_integer() is true for unsigned values as well, so this branch has to come
        // first: 18446744073709551615 fetched as int64 would turn into -1 and pass the range test
        // below.
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return "is out of range for a 32-bit integer";
        out = static_cast<std::int32_t>(v);
        return {};
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return "is out of range for a 32-bit integer";
        out = static_cast<std::int32_t>(v);
        return {};
    }
    return "must be an integer, found " + FoundType(value);
}

std::string ReadScalar(const json& value, float& out) {
    if (!value.is_number()) return "must be a number, found " + FoundType(value);
    // Fetched as double so the range is tested before narrowing: 1e39 is refused, while 1e-60
    // passes and becomes 0.
    const double v = value.get<double>();
    // A value past the float range would become infinite and poison every figure made from it.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return "is out of range for a 32-bit float";
    out = static_cast<float>(v);
    return {};
}

std::string ReadScalar(const json& value, bool& out) {
    if (!value.is_boolean()) return "must be true or false, found " + FoundType(value);
    out = value.get<bool>();
    return {};
}

std::string ReadScalar(const json& value, std::string& out) {
    if (!value.is_string()) return "must be a string, found " + FoundType(value);
    out = value.get<std::string>();
    return {};
}

std::string ParseObject(std::string_view text, json& out) {
    // With exceptions off, a syntax error gives a discarded value instead of throwing. Empty text
    // ends up there too.
    out = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) return "is not valid JSON";
    if (!out.is_object()) return "does not hold a JSON object (found " + FoundType(out) + ")";
    return {};
}

std::string MemberError(std::string_view fileName, const std::string& path, const std::string& problem) {
    return std::string(fileName) + ": member \"" + path + "\" " + problem;
}

std::string FileError(std::string_view fileName, const std::string& problem) {
    return std::string(fileName) + ": " + problem;
}

std::string ReadTextFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be opened";
    std::ostringstream buffer;
    // Copying no bytes marks only `buffer` as failed, so an empty file still gives an empty text
    // here and is refused later by ParseObject.
    buffer << in.rdbuf();
    if (in.bad()) return "cannot be read";
    text = std::move(buffer).str();
    return {};
}

}  // namespace longshot::json_detail
