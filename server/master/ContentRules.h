#pragma once
// What the master's rules read from the content bundle: the same zip the content server serves,
// read with the client's own records, so prices and unlock levels are the ones players see.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "menu/content/JsonCamo.h"
#include "menu/content/JsonWeapon.h"
#include "menu/content/LevelsBonusKofJSON.h"
#include "menu/content/USDCrystalJSON.h"
#include "menu/content/XPForLevels.h"

namespace longshot::server {

struct ContentRules {
    std::array<std::array<JsonWeapon, 7>, 3> weapons;  // [gun type][gun number]
    std::array<JsonCamo, 8> camos;
    LevelsBonusKofJSON leagues;  // row = game type
    USDCrystalJSON exchange;     // row = offer number
    XPForLevels levels;
};

struct LoadedRules {
    ContentRules rules;
    std::uint16_t bundleVersion = 0;  // made from the bundle's files the way the packer makes it
    std::string error;  // empty on success; else names the bundle and the file at fault
};

// Reads every record from the packed bundle at `bundle`.
LoadedRules LoadContentRules(const std::filesystem::path& bundle);

}  // namespace longshot::server
