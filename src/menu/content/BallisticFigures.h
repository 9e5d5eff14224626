#pragma once
// The figures of a gun that its upgrade lines may replace and that the battle carries: declared
// once here, as (name, type in the gun's record, type in an upgrade entry), and expanded into
// the records, their JSON field lists, the battle's copy and its upgrade replacement. Adding a
// figure is one line below.
//
// Distances are scene units, times seconds, angles degrees.
#include <cstdint>

// X(name, weapon type, upgrade type, what it is)
#define LONGSHOT_BALLISTIC_FIGURES(X)                                                              \
    X(maxDistance, float, std::int32_t, "where the bullet drop reaches its maximum")               \
    X(maxOffsetInTop, float, float, "the drop at and beyond maxDistance")                          \
    X(bulletParametr, float, float, "exponent of the drop curve")                                  \
    X(timePauseFire, float, float, "least time between shots; the store's fire rate is 1 / this")  \
    X(timeReload, float, float, "reload time")                                                     \
    X(bulletNumber, std::int32_t, std::int32_t, "magazine capacity")                               \
    X(sensitivity, float, float, "touch aiming")                                                   \
    X(smoothTouchSpeed, float, float, "touch aiming smoothing")                                    \
    X(timeFireOffset, float, float, "duration of the recoil kick")                                 \
    X(parametrMoveFire, float, float, "height of the recoil kick")                                 \
    X(koffOffsetTop, float, float, "exponent of the recoil curve")                                 \
    X(timeBottom, float, float, "from here on the kick returns")                                   \
    X(offsetAirX, float, float, "scope sway amplitude at rest")                                    \
    X(offsetAirY, float, float, "scope sway amplitude at rest")                                    \
    X(offsetAirMaxX, float, float, "scope sway amplitude after a shot")                            \
    X(offsetAirMaxY, float, float, "scope sway amplitude after a shot")                            \
    X(speedAir, float, float, "sway speed; the store's accuracy is 1 / this")                      \
    X(speedAirKoff, float, float, "scope sway")                                                    \
    X(speedAirAttenuation, float, float, "scope sway")                                             \
    X(startKoffDamageDistance, float, float, "where the damage fall-off begins")                   \
    X(endKoffDamageDistance, float, float, "where the damage fall-off ends")                       \
    X(koffDamageDistance, float, float, "damage factor beyond endKoffDamageDistance")              \
    X(damage, float, float, "base damage")                                                         \
    X(damageRndRange, float, float, "random spread of the damage")                                 \
    X(dialAngleTick, float, float, "aim correction per click of a scope dial")                     \
    X(windKoff, float, float, "divisor of the wind drift")

namespace longshot {

// The figures as a gun's record and the battle's weapon hold them.
struct BallisticFigures {
#define LONGSHOT_FIGURE_MEMBER(name, weaponType, upgradeType, what) weaponType name = 0;
    LONGSHOT_BALLISTIC_FIGURES(LONGSHOT_FIGURE_MEMBER)
#undef LONGSHOT_FIGURE_MEMBER
};

// The figures as an upgrade entry holds them: a non-zero value replaces the gun's figure of the
// same name, 0 leaves it unchanged (maxDistance is an integer here).
struct BallisticUpgrade {
#define LONGSHOT_FIGURE_MEMBER(name, weaponType, upgradeType, what) upgradeType name = 0;
    LONGSHOT_BALLISTIC_FIGURES(LONGSHOT_FIGURE_MEMBER)
#undef LONGSHOT_FIGURE_MEMBER
};

// Every non-zero figure of `upgrade` replaces the same figure of `figures`.
inline void ReplaceFigures(BallisticFigures& figures, const BallisticUpgrade& upgrade) {
#define LONGSHOT_FIGURE_REPLACE(name, weaponType, upgradeType, what) \
    if (upgrade.name != 0) figures.name = static_cast<weaponType>(upgrade.name);
    LONGSHOT_BALLISTIC_FIGURES(LONGSHOT_FIGURE_REPLACE)
#undef LONGSHOT_FIGURE_REPLACE
}

}  // namespace longshot

// The JSON fields of the figures, for a record type R that holds them; used inside the braces of
// a JsonFields list, after its own fields.
#define LONGSHOT_FIGURE_JSON_FIELD(name, weaponType, upgradeType, what) JsonField{#name, &R::name},
#define LONGSHOT_BALLISTIC_JSON_FIELDS LONGSHOT_BALLISTIC_FIGURES(LONGSHOT_FIGURE_JSON_FIELD)
