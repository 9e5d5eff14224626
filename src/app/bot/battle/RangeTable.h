#pragma once
// The range tables on the scope's device, as a player reads them: a distance column, the
// gravity clicks for each distance, and the wind clicks for each distance with the wind blowing
// 30, 60 and 90 degrees across the line of fire. Each column is a heading and one number a line.
// From them and the two instruments (the distance meter, the wind indicator) follow the dial
// positions for a shot.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace longshot::bot {

struct RangeTable {
    std::vector<float> distances;          // ascending, the table's own units
    std::vector<int> gravity;              // clicks, one per distance
    std::array<std::vector<int>, 3> wind;  // clicks at 30, 60 and 90 degrees across
};

// The columns' texts as the device shows them ("Dist\n25\n50..."); nullopt when a column is
// missing, has no rows, a cell is no number, or the columns differ in length.
std::optional<RangeTable> ReadRangeTable(std::string_view distances, std::string_view gravity,
                                         std::string_view wind30, std::string_view wind60,
                                         std::string_view wind90);

// The distance meter's reading ("73m"); nullopt for "---" or anything else.
std::optional<float> ReadDistanceMeter(std::string_view text);

// The dials as the display counts them: gravity 0..20, wind 0..36 with 18 for no correction.
struct DialSetting {
    int gravity = 0;
    int wind = 18;
    bool operator==(const DialSetting&) const = default;
};
inline constexpr int kGravityDialMax = 20;
inline constexpr int kWindDialMax = 36;
inline constexpr int kWindDialCentre = 18;

// The setting for a target at `distance` (table units) with the wind indicator at `crossWind`
// (-1 full to the left .. 1 full to the right). Between two rows and between two wind columns the
// clicks are read in proportion, as one reads a table between its lines: the columns stand at
// the wind's share across the line, sin 30, 60 and 90 degrees, and no wind needs no clicks.
// Nearer than the first row the clicks fall in proportion to none at the muzzle; beyond the last
// row the last row holds. A wind to the right carries the bullet right, so its clicks turn the
// line of fire left: the wind dial above 18.
DialSetting SettingFor(const RangeTable& table, float distance, float crossWind);

}  // namespace longshot::bot
