#pragma once
// One gun of the bundle ("1_0.json" .. "3_6.json") and its upgrade table.
#include <cstdint>
#include <string>
#include <tuple>

#include "menu/content/JsonReader.h"

namespace longshot {

// One upgrade line at one level. Apart from the first two fields, a non-zero value replaces the
// gun's value of the same name while the line stands at this level; 0 leaves it unchanged.
struct UpdateType {
    bool flNone = false;             // read in LEVEL1 only: the line is not offered for this gun
    std::int32_t priceUpdate = 0;    // dollars for levels 1 and 2, crystals for level 3
    std::int32_t maxDistance = 0;    // an integer here, a float in JsonWeapon
    float timePauseFire = 0;
    std::int32_t bulletNumber = 0;
    float maxOffsetInTop = 0;
    float bulletParametr = 0;
    float timeReload = 0;
    float sensitivity = 0;
    float smoothTouchSpeed = 0;
    float timeFireOffset = 0;
    float parametrMoveFire = 0;
    float koffOffsetTop = 0;
    float timeBottom = 0;
    float offsetAirX = 0;
    float offsetAirY = 0;
    float offsetAirMaxX = 0;
    float offsetAirMaxY = 0;
    float speedAir = 0;
    float speedAirKoff = 0;
    float speedAirAttenuation = 0;
    float startKoffDamageDistance = 0;
    float endKoffDamageDistance = 0;
    float koffDamageDistance = 0;
    float damage = 0;
    float damageRndRange = 0;
    float dialAngleTick = 0;
    float windKoff = 0;
};

// One level of the five lines; the lines are numbered 0 STOCK .. 4 BARREL in this same order.
struct UpdateLevel {
    UpdateType STOCK;
    UpdateType TRIGGER;
    UpdateType MAGAZINE;
    UpdateType SCOPE;
    UpdateType BARREL;
};

// Levels are absolute: level 2 of a line replaces the gun's values, it does not add to level 1.
struct UpdateWeapon {
    UpdateLevel LEVEL1;
    UpdateLevel LEVEL2;
    UpdateLevel LEVEL3;
};

// Distances are scene units, times seconds, angles degrees.
struct JsonWeapon {
    std::string nameWeapon;
    std::int32_t price = 0;           // dollars; also the base of the repair price
    float maxDistance = 0;            // where the bullet drop reaches its maximum
    float maxOffsetInTop = 0;         // the drop at and beyond maxDistance
    float bulletParametr = 0;         // exponent of the drop curve
    std::string pathSprite;           // icon under "GUI/GUNS/"
    std::string pathGrid;             // reticle under "GUI/SniperGrid/"
    std::string audioFire;            // shot sound under "AudioDone/"
    std::string tablePDA;             // range tables: lines separated by backslash + "n"
    std::string pathPDA;              // PDA reticle under "GUI/PDAGrid/"
    float timePauseFire = 0;          // least time between shots; the store's fire rate is 1 / this
    float timeReload = 0;
    std::int32_t bulletNumber = 0;    // magazine capacity
    float sensitivity = 0;
    float smoothTouchSpeed = 0;
    float timeFireOffset = 0;         // duration of the recoil kick
    float parametrMoveFire = 0;       // height of the recoil kick
    float koffOffsetTop = 0;          // exponent of the recoil curve
    float timeBottom = 0;             // from here on the kick returns
    float offsetAirX = 0;             // scope sway amplitudes at rest and after a shot
    float offsetAirY = 0;
    float offsetAirMaxX = 0;
    float offsetAirMaxY = 0;
    float speedAir = 0;               // sway speed; the store's accuracy is 1 / this
    float speedAirKoff = 0;
    float speedAirAttenuation = 0;
    float startKoffDamageDistance = 0;
    float endKoffDamageDistance = 0;
    float koffDamageDistance = 0;     // damage factor beyond endKoffDamageDistance
    float damage = 0;
    float damageRndRange = 0;
    float dialAngleTick = 0;          // aim correction per dial click
    float windKoff = 0;               // divisor of the wind drift
    std::int32_t maximumWear = 0;
    std::int32_t unlockLevel = 0;     // player level from which the gun can be bought
    std::string tableDist;
    std::string tableGrav;
    std::string tableWind1;
    std::string tableWind2;
    std::string tableWind3;
    UpdateWeapon UPDATE;
};

template <>
struct JsonFields<UpdateType> {
    using R = UpdateType;
    static constexpr auto list = std::tuple{
        JsonField{"flNone", &R::flNone},
        JsonField{"priceUpdate", &R::priceUpdate},
        JsonField{"maxDistance", &R::maxDistance},
        JsonField{"timePauseFire", &R::timePauseFire},
        JsonField{"bulletNumber", &R::bulletNumber},
        JsonField{"maxOffsetInTop", &R::maxOffsetInTop},
        JsonField{"bulletParametr", &R::bulletParametr},
        JsonField{"timeReload", &R::timeReload},
        JsonField{"sensitivity", &R::sensitivity},
        JsonField{"smoothTouchSpeed", &R::smoothTouchSpeed},
        JsonField{"timeFireOffset", &R::timeFireOffset},
        JsonField{"parametrMoveFire", &R::parametrMoveFire},
        JsonField{"koffOffsetTop", &R::koffOffsetTop},
        JsonField{"timeBottom", &R::timeBottom},
        JsonField{"offsetAirX", &R::offsetAirX},
        JsonField{"offsetAirY", &R::offsetAirY},
        JsonField{"offsetAirMaxX", &R::offsetAirMaxX},
        JsonField{"offsetAirMaxY", &R::offsetAirMaxY},
        JsonField{"speedAir", &R::speedAir},
        JsonField{"speedAirKoff", &R::speedAirKoff},
        JsonField{"speedAirAttenuation", &R::speedAirAttenuation},
        JsonField{"startKoffDamageDistance", &R::startKoffDamageDistance},
        JsonField{"endKoffDamageDistance", &R::endKoffDamageDistance},
        JsonField{"koffDamageDistance", &R::koffDamageDistance},
        JsonField{"damage", &R::damage},
        JsonField{"damageRndRange", &R::damageRndRange},
        JsonField{"dialAngleTick", &R::dialAngleTick},
        JsonField{"windKoff", &R::windKoff},
    };
};

template <>
struct JsonFields<UpdateLevel> {
    using R = UpdateLevel;
    static constexpr auto list = std::tuple{
        JsonField{"STOCK", &R::STOCK},       JsonField{"TRIGGER", &R::TRIGGER},
        JsonField{"MAGAZINE", &R::MAGAZINE}, JsonField{"SCOPE", &R::SCOPE},
        JsonField{"BARREL", &R::BARREL},
    };
};

template <>
struct JsonFields<UpdateWeapon> {
    using R = UpdateWeapon;
    static constexpr auto list = std::tuple{
        JsonField{"LEVEL1", &R::LEVEL1},
        JsonField{"LEVEL2", &R::LEVEL2},
        JsonField{"LEVEL3", &R::LEVEL3},
    };
};

template <>
struct JsonFields<JsonWeapon> {
    using R = JsonWeapon;
    static constexpr auto list = std::tuple{
        JsonField{"nameWeapon", &R::nameWeapon},
        JsonField{"price", &R::price},
        JsonField{"maxDistance", &R::maxDistance},
        JsonField{"maxOffsetInTop", &R::maxOffsetInTop},
        JsonField{"bulletParametr", &R::bulletParametr},
        JsonField{"pathSprite", &R::pathSprite},
        JsonField{"pathGrid", &R::pathGrid},
        JsonField{"audioFire", &R::audioFire},
        JsonField{"tablePDA", &R::tablePDA},
        JsonField{"pathPDA", &R::pathPDA},
        JsonField{"timePauseFire", &R::timePauseFire},
        JsonField{"timeReload", &R::timeReload},
        JsonField{"bulletNumber", &R::bulletNumber},
        JsonField{"sensitivity", &R::sensitivity},
        JsonField{"smoothTouchSpeed", &R::smoothTouchSpeed},
        JsonField{"timeFireOffset", &R::timeFireOffset},
        JsonField{"parametrMoveFire", &R::parametrMoveFire},
        JsonField{"koffOffsetTop", &R::koffOffsetTop},
        JsonField{"timeBottom", &R::timeBottom},
        JsonField{"offsetAirX", &R::offsetAirX},
        JsonField{"offsetAirY", &R::offsetAirY},
        JsonField{"offsetAirMaxX", &R::offsetAirMaxX},
        JsonField{"offsetAirMaxY", &R::offsetAirMaxY},
        JsonField{"speedAir", &R::speedAir},
        JsonField{"speedAirKoff", &R::speedAirKoff},
        JsonField{"speedAirAttenuation", &R::speedAirAttenuation},
        JsonField{"startKoffDamageDistance", &R::startKoffDamageDistance},
        JsonField{"endKoffDamageDistance", &R::endKoffDamageDistance},
        JsonField{"koffDamageDistance", &R::koffDamageDistance},
        JsonField{"damage", &R::damage},
        JsonField{"damageRndRange", &R::damageRndRange},
        JsonField{"dialAngleTick", &R::dialAngleTick},
        JsonField{"windKoff", &R::windKoff},
        JsonField{"maximumWear", &R::maximumWear},
        JsonField{"unlockLevel", &R::unlockLevel},
        JsonField{"tableDist", &R::tableDist},
        JsonField{"tableGrav", &R::tableGrav},
        JsonField{"tableWind1", &R::tableWind1},
        JsonField{"tableWind2", &R::tableWind2},
        JsonField{"tableWind3", &R::tableWind3},
        JsonField{"UPDATE", &R::UPDATE},
    };
};

}  // namespace longshot
