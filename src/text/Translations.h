#pragma once
// Every user-visible text of the menus and the battle, in English and Russian.
// Tables count their rows from 1; any other number gives the table's fallback text ("Error",
// or "No desriptions" for the upgrade lines), never a failure. Only a device in Russian reads
// Russian; every other language reads English. The language is taken on every call: the screens
// leave it to the default (the device's language as the engine knows it), tests pass their own.
#include <cstdint>
#include <string>

#include "platform/engine/Application.h"

namespace longshot {

struct JsonSkills;
struct JsonCamo;

class Translations {
public:
    Translations() = delete;

    // Start-up status and error screens, rows 1..7 (status text N).
    static std::string GetTextStatusLoading(
        std::int32_t type, SystemLanguage language = Application::systemLanguage());
    // Main-menu captions, rows 1..8.
    static std::string GetTextMainMenu(std::int32_t type,
                                       SystemLanguage language = Application::systemLanguage());
    // League and range selection, rows 1..7.
    static std::string GetTextLevelSelect(std::int32_t type,
                                          SystemLanguage language = Application::systemLanguage());
    // Gun store captions, rows 1..20.
    static std::string GetTextGunsMenu(std::int32_t type,
                                       SystemLanguage language = Application::systemLanguage());
    // Upgrade lines STOCK, TRIGGER, MAGAZINE, SCOPE, BARREL as rows 1..5.
    static std::string GetTextUpgradeDescription(
        std::int32_t typeUpgrade, SystemLanguage language = Application::systemLanguage());
    // Camouflage store captions, rows 1..6.
    static std::string GetTextCamoMenu(std::int32_t type,
                                       SystemLanguage language = Application::systemLanguage());
    // Skills screen captions, rows 1..6.
    static std::string GetTextMenuSkills(std::int32_t type,
                                         SystemLanguage language = Application::systemLanguage());
    // The daily reward title: row 1 only.
    static std::string GetTextDailyReward(std::int32_t type,
                                          SystemLanguage language = Application::systemLanguage());
    // Battle results and level-up, rows 1..15.
    static std::string GetTextBattleResults(
        std::int32_t type, SystemLanguage language = Application::systemLanguage());
    // Battle hints, headers and captions, rows 1..22.
    static std::string GetTextInLevel(std::int32_t type,
                                      SystemLanguage language = Application::systemLanguage());

    // The bundle's own texts. numberSkill counts from 0 in jsonSkills.SkillParameters.
    static std::string GetTextNameSkill(const JsonSkills& jsonSkills, std::int32_t numberSkill,
                                        SystemLanguage language = Application::systemLanguage());
    static std::string GetTextUpgradeSkill(const JsonSkills& jsonSkills, std::int32_t numberSkill,
                                           SystemLanguage language = Application::systemLanguage());
    // "Price: " and priceInfo in decimal.
    static std::string GetTextPriceSkill(const JsonSkills& jsonSkills, std::int32_t numberSkill,
                                         SystemLanguage language = Application::systemLanguage());
    static std::string GetTextCamoName(const JsonCamo& jsonCamo,
                                       SystemLanguage language = Application::systemLanguage());
    static std::string GetTextCamoDescription(
        const JsonCamo& jsonCamo, SystemLanguage language = Application::systemLanguage());
};

}  // namespace longshot
