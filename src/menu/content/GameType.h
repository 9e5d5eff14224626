#pragma once
// A game type: the row of the league table and the number of the search request, league L
// (0 bronze, 1 silver, 2 master) and range r (0 close, 1 mid, 2 long) as 3L + r. The range is also
// the gun type carried and picks the battle scene. Only the table's nine values are game types.
#include <optional>

#include "menu/content/ContentFiles.h"

namespace longshot {

class GameType {
public:
    static constexpr int kLeagues = 3;
    static constexpr int kRanges = 3;
    static_assert(kLeagues * kRanges == kGameTypes);

    // Nothing for a value outside 0..8.
    static constexpr std::optional<GameType> Of(int value) {
        if (value < 0 || value >= kGameTypes) return std::nullopt;
        return GameType(value);
    }
    // Nothing for a league or a range outside 0..2.
    static constexpr std::optional<GameType> Of(int league, int range) {
        if (league < 0 || league >= kLeagues || range < 0 || range >= kRanges) return std::nullopt;
        return GameType(league * kRanges + range);
    }

    constexpr int value() const { return value_; }
    constexpr int league() const { return value_ / kRanges; }
    constexpr int range() const { return value_ % kRanges; }

private:
    constexpr explicit GameType(int value) : value_(value) {}
    int value_;
};

// The range of `value`, or `otherwise` when it is no game type.
constexpr int RangeOr(int value, int otherwise) {
    const std::optional<GameType> type = GameType::Of(value);
    return type ? type->range() : otherwise;
}

}  // namespace longshot
