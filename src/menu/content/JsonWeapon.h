#pragma once
// One gun of the bundle ("1_0.json" .. "3_6.json") and its upgrade table.
#include <cstdint>
#include <string>
#include <tuple>

#include "menu/content/BallisticFigures.h"
#include "menu/content/JsonReader.h"

namespace longshot {

// One upgrade line at one level. Its figures (BallisticUpgrade) replace the gun's while the line
// stands at this level; the two fields here never do.
struct UpdateType : BallisticUpgrade {
    bool flNone = false;             // read in LEVEL1 only: the line is not offered for this gun
    std::int32_t priceUpdate = 0;    // dollars for levels 1 and 2, crystals for level 3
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

// The gun's figures are its BallisticFigures; the fields here are what the battle does not
// carry or shows as text and pictures.
struct JsonWeapon : BallisticFigures {
    std::string nameWeapon;
    std::int32_t price = 0;           // dollars; also the base of the repair price
    std::string pathSprite;           // icon under "GUI/GUNS/"
    std::string pathGrid;             // reticle under "GUI/SniperGrid/"
    std::string audioFire;            // shot sound under "AudioDone/"
    std::string tablePDA;             // range tables: lines separated by backslash + "n"
    std::string pathPDA;              // PDA reticle under "GUI/PDAGrid/"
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
        LONGSHOT_BALLISTIC_JSON_FIELDS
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
        JsonField{"pathSprite", &R::pathSprite},
        JsonField{"pathGrid", &R::pathGrid},
        JsonField{"audioFire", &R::audioFire},
        JsonField{"tablePDA", &R::tablePDA},
        JsonField{"pathPDA", &R::pathPDA},
        JsonField{"maximumWear", &R::maximumWear},
        JsonField{"unlockLevel", &R::unlockLevel},
        JsonField{"tableDist", &R::tableDist},
        JsonField{"tableGrav", &R::tableGrav},
        JsonField{"tableWind1", &R::tableWind1},
        JsonField{"tableWind2", &R::tableWind2},
        JsonField{"tableWind3", &R::tableWind3},
        JsonField{"UPDATE", &R::UPDATE},
        LONGSHOT_BALLISTIC_JSON_FIELDS
    };
};

}  // namespace longshot
