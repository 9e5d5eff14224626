#pragma once
// The shape every text table shares: rows numbered from 1 and the pair any other number gets.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Application.h"

namespace longshot::text {

// The tables are typed as UTF-8 and must reach the screens as UTF-8 bytes.
static_assert(std::string_view("Ж") == "\xD0\x96", "text sources must compile as UTF-8");

struct TextRow {
    std::string_view english;  // every language but Russian
    std::string_view russian;
};

inline constexpr TextRow kFallbackError{"Error", "Ошибка перевода"};

// No language but Russian falls back to the Russian column.
constexpr std::string_view InLanguage(const TextRow& row, SystemLanguage language) {
    return language == SystemLanguage::Russian ? row.russian : row.english;
}

inline std::string Lookup(std::span<const TextRow> rows, const TextRow& fallback,
                          std::int32_t number, SystemLanguage language) {
    // Compared as 64 bits so that no number, however large or negative, wraps into the table.
    const std::int64_t index = std::int64_t{number} - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(rows.size()))
        return std::string(InLanguage(fallback, language));
    return std::string(InLanguage(rows[static_cast<std::size_t>(index)], language));
}

}  // namespace longshot::text
