#pragma once
// The numbers of one shot of the local player's gun, apart from the scene: the misfire and jam
// odds of a worn gun, the range coefficient, the damage roll and what the display shows of it.
// GUIControl's trigger draws the random integers and traces the bullet; everything it then
// decides from those numbers is here, so it can be read and tested as tables.
#include <cstdint>
#include <string_view>

namespace longshot {

class Random;

namespace ShotRules {

// What a pull of the trigger does.
enum Outcome : int { kShot = 0, kMisfire = 1, kJam = 2 };

// The camouflage that never misfires or jams.
inline constexpr int kReliableCamo = 5;

// The outcome for a drawn a in 1..100 with the gun worn to `procWear` (0 new .. 1 worn out).
// Jams take the lowest values of a, misfires the ones just above: from 0.3 wear the jam range
// grows from 4 % to 9 %, from 0.5 wear the misfire range from 0 to 10 % beyond it.
int MissfireJammingOutcome(float procWear, int a);

// The worn fraction of a gun: curWear / maxWear, capped at 1. A gun whose record gives no wear
// limit (0 or less) cannot wear out and reads 0.
float WearFraction(std::int32_t curWear, std::int32_t maxWear);

// The share of the wind that blows across a line of sight of that yaw (degrees), positive when
// the wind's direction lies right of it: sin(windAngle - yaw), in single precision. The shot's
// drift and the scope's wind indicator both read it, so what the player sees is what the bullet
// does.
float CrossWind(int windAngle, float yaw);

// How far the bullet drifts along the sight's right after dropping `drop` (negative) with the
// share `wind` of the wind across the sight: -(wind x drop) / windKoff. A divisor of 0 means the
// gun does not drift (dividing by it would put the point at infinity and every shot out of
// range), and no drift is ever other than finite.
float Drift(float wind, float drop, float windKoff);

// The range coefficient in percent at distance f: 100 up to `start`, 100 x `koff` beyond `end`,
// falling linearly in between. Equal start and end make it a step at that distance.
float RangeKoff(float f, float start, float end, float koff);

// The damage before range scaling: damage - spread + n, n uniform in [0, 2 x trunc(spread)),
// truncated. A spread of zero or less draws nothing and gives trunc(damage).
int DamageRoll(float damage, float damageRndRange, Random& rnd);

// The bytes of the hit report: clamped into 0..255 rather than cut to their low 8 bits, so an
// overflowing damage reads as the most and a negative coefficient as none.
std::uint8_t DamageByte(int damageBeforeRange);
std::uint8_t KoffRangeByte(float koffRange);

// The total damage: K / 100 x B, truncated.
int TotalDamage(float koffRange, int damageBeforeRange);

// Where a soldier collider was struck, by its name.
enum class Area { Head, Body, Other };
Area AreaOfCollider(std::string_view colliderName);

// The number the display shows for total damage T on a target with `targetHp` hit points left:
// a head shot twice the damage, a body shot half of it, each capped by what the target had; any
// other part of a soldier the whole T.
int ShownDamage(Area area, int totalDamage, int targetHp);

// A float truncated toward zero into an int; NaN reads 0 and the ends saturate, so no value from
// a data file can make the conversion undefined.
int TruncateToInt(double value);

}  // namespace ShotRules
}  // namespace longshot
