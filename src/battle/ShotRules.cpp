/*
 * Computes a shot's numbers from the arguments alone and keeps no state; a call changes nothing
 * but the generator handed to DamageRoll. RangeKoff's percentage and DamageRoll's damage combine
 * in TotalDamage, whose result ShownDamage adjusts by the Area struck. Floats become ints through
 * TruncateToInt, so NaN or huge figures still end as defined values.
 */
#include "battle/ShotRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/math/Random.h"

namespace longshot::ShotRules {

int MissfireJammingOutcome(float procWear, int a) {
    const float x = static_cast<float>(a) / 100.0f;
    // The wear is compared with the thresholds in double precision, the odds worked out in
    // single: a gun at exactly 0.3 wear (0.3f lies just above 0.3) jams for a = 1..4.
    const double w = procWear;
    // Tested before the misfire because both ranges start at a = 1. At wear 1 the bounds are 0.10
    // and about 0.199, so 1..9 jam, 10..19 misfire and 20 upward fires.
    if (w > 0.3 && x < (procWear - 0.3f) / 0.7f / 20.0f + 0.05f) return kJam;
    if (w > 0.5 && x < (procWear - 0.5f) * 2.0f / 6.7f + 0.05f) return kMisfire;
    return kShot;
}

float WearFraction(std::int32_t curWear, std::int32_t maxWear) {
    if (maxWear <= 0) return 0.0f;
    return static_cast<float>(std::min(curWear, maxWear)) / static_cast<float>(maxWear);
}

float CrossWind(int windAngle, float yaw) {
    return std::sin((static_cast<float>(windAngle) - yaw) * 3.1415927f / 180.0f);
}

float Drift(float wind, float drop, float windKoff) {
    if (windKoff == 0) return 0.0f;
    const float drift = -(wind * drop) / windKoff;
    return std::isfinite(drift) ? drift : 0.0f;
}

float RangeKoff(float f, float start, float end, float koff) {
    if (f < start) return 100.0f;
    if (f > end) return 100.0f * koff;
    // Here start <= f <= end; with start == end the fall has no length and the near side holds.
    if (!(end > start)) return 100.0f;
    // With start 100, end 200 and koff 0.5, a distance of 150 gives 100 x (1 - 0.5 x 0.5) = 75.
    return 100.0f * (1.0f - (f - start) / (end - start) * (1.0f - koff));
}

int TruncateToInt(double value) {
    // NaN fails both comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int DamageRoll(float damage, float damageRndRange, Random& rnd) {
    const float spread = damageRndRange > 0.0f ? damageRndRange : 0.0f;
    // Doubled in double precision, since a saturated spread would overflow an int. Damage 50 with
    // spread 5 draws n from 0..9 and gives 45..54.
    const int bound = TruncateToInt(2.0 * TruncateToInt(spread));
    const int n = rnd.Range(0, std::max(bound, 0));
    return TruncateToInt(damage - spread + static_cast<float>(n));
}

std::uint8_t DamageByte(int damageBeforeRange) {
    return static_cast<std::uint8_t>(std::clamp(damageBeforeRange, 0, 255));
}

std::uint8_t KoffRangeByte(float koffRange) {
    return static_cast<std::uint8_t>(std::clamp(TruncateToInt(koffRange), 0, 255));
}

int TotalDamage(float koffRange, int damageBeforeRange) {
    return TruncateToInt(koffRange / 100.0f * static_cast<float>(damageBeforeRange));
}

Area AreaOfCollider(std::string_view colliderName) {
    if (colliderName == "Head") return Area::Head;
    if (colliderName == "Body") return Area::Body;
    return Area::Other;
}

int ShownDamage(Area area, int totalDamage, int targetHp) {
    switch (area) {
        // Capped before doubling: 80 damage on 30 hit points shows 60, while a body shot shows
        // min(40, 30) = 30.
        case Area::Head: return 2 * std::min(totalDamage, targetHp);
        case Area::Body: return std::min(totalDamage / 2, targetHp);
        case Area::Other: break;
    }
    return totalDamage;
}

}  // namespace longshot::ShotRules
