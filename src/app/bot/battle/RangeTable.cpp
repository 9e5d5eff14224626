/*
 * Turns the device's column texts into numbers, then a distance and a wind reading into dial
 * positions. ReadRangeTable parses the five columns and lets through a table only if they are
 * equally long, non-empty and in ascending distance. SettingFor relies on those rules: ClicksAt
 * indexes the click columns by the distance column's rows without checking again. Clicks stay
 * fractional through both interpolations, by distance and then by wind, and are rounded once at
 * the end. No state is kept between calls.
 */
#include "app/bot/battle/RangeTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace longshot::bot {
namespace {

// Taking off '\r' as well lets lines ending in "\r\n" parse like plain ones.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// std::from_chars skips no leading blanks, hence the trim, and it stops quietly at the first odd
// character, hence the check that it reached the end. As an int "2.5" is refused, not cut to 2.
template <class T>
std::optional<T> NumberOf(std::string_view text) {
    text = Trimmed(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The cells under the heading, one a line; nullopt when there are none or one is no number.
template <class T>
std::optional<std::vector<T>> Column(std::string_view text) {
    std::vector<T> cells;
    bool heading = true;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // The first line is dropped unread whatever it holds, even if blank; a column without a
        // heading would lose its first row.
        if (heading) {
            heading = false;
            continue;
        }
        if (Trimmed(line).empty()) continue;
        const std::optional<T> cell = NumberOf<T>(line);
        if (!cell) return std::nullopt;
        cells.push_back(*cell);
    }
    if (cells.empty()) return std::nullopt;
    return cells;
}

// The column's clicks at `distance`, read in proportion between the rows.
float ClicksAt(const std::vector<float>& distances, const std::vector<int>& clicks,
               float distance) {
    // With rows 25 and 50 holding 2 and 6 clicks, distance 10 gives 2 * 10 / 25 = 0.8, and a
    // negative distance counts as 0. Further down, 40 lies 0.6 of the way between the rows and
    // gives 2 + 0.6 * 4 = 4.4.
    if (distance <= distances.front())
        return distances.front() > 0 ? static_cast<float>(clicks.front()) *
                                           std::max(distance, 0.0f) / distances.front()
                                     : static_cast<float>(clicks.front());
    for (std::size_t row = 1; row < distances.size(); ++row) {
        if (distance > distances[row]) continue;
        const float span = distances[row] - distances[row - 1];
        const float share = span > 0 ? (distance - distances[row - 1]) / span : 1.0f;
        return static_cast<float>(clicks[row - 1]) +
               share * static_cast<float>(clicks[row] - clicks[row - 1]);
    }
    return static_cast<float>(clicks.back());
}

}  // namespace

std::optional<RangeTable> ReadRangeTable(std::string_view distances, std::string_view gravity,
                                         std::string_view wind30, std::string_view wind60,
                                         std::string_view wind90) {
    auto d = Column<float>(distances);
    auto g = Column<int>(gravity);
    auto w1 = Column<int>(wind30), w2 = Column<int>(wind60), w3 = Column<int>(wind90);
    if (!d || !g || !w1 || !w2 || !w3) return std::nullopt;
    const std::size_t rows = d->size();
    if (g->size() != rows || w1->size() != rows || w2->size() != rows || w3->size() != rows)
        return std::nullopt;
    // ClicksAt takes the first row that is not nearer than the target, which picks the right pair
    // only in ascending order. Equal neighbours pass this test.
    if (!std::is_sorted(d->begin(), d->end())) return std::nullopt;
    return RangeTable{
        std::move(*d), std::move(*g), {std::move(*w1), std::move(*w2), std::move(*w3)}};
}

std::optional<float> ReadDistanceMeter(std::string_view text) {
    text = Trimmed(text);
    // A lone "m" is too short to hold a number. "73 m" still reads as 73, since NumberOf trims
    // again.
    if (text.size() < 2 || text.back() != 'm') return std::nullopt;
    return NumberOf<float>(text.substr(0, text.size() - 1));
}

DialSetting SettingFor(const RangeTable& table, float distance, float crossWind) {
    DialSetting setting;
    // An unusable distance leaves the defaults, gravity 0 and wind at the centre.
    if (!std::isfinite(distance) || table.distances.empty()) return setting;
    const float gravity = ClicksAt(table.distances, table.gravity, distance);
    setting.gravity = std::clamp(static_cast<int>(std::lround(gravity)), 0, kGravityDialMax);

    // The columns' winds across the line, from none to full.
    const float across[4] = {0.0f, std::sin(std::numbers::pi_v<float> / 6),
                             std::sin(std::numbers::pi_v<float> / 3), 1.0f};
    float columns[4] = {0.0f};
    for (std::size_t c = 0; c < 3; ++c)
        columns[c + 1] = ClicksAt(table.distances, table.wind[c], distance);
    // A reading that is not finite counts as no wind, and one beyond full counts as full, so the
    // loop below finds its pair of columns at the latest at 1.
    const float strength = std::isfinite(crossWind) ? std::min(std::fabs(crossWind), 1.0f) : 0.0f;
    float wind = columns[3];
    for (std::size_t c = 1; c < 4; ++c) {
        if (strength > across[c]) continue;
        // If the 30 degree column gives 4 clicks, a wind of 0.25 is half way from 0 to 0.5 and
        // needs 2: the dial goes to 20 for +0.25 and to 16 for -0.25.
        const float share = (strength - across[c - 1]) / (across[c] - across[c - 1]);
        wind = columns[c - 1] + share * (columns[c] - columns[c - 1]);
        break;
    }
    const int clicks = static_cast<int>(std::lround(wind));
    setting.wind =
        std::clamp(kWindDialCentre + (crossWind > 0 ? clicks : -clicks), 0, kWindDialMax);
    return setting;
}

}  // namespace longshot::bot
