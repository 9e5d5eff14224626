// The gun store with its upgrade lines, the camouflage store and the skills screen.
#include "text/TextTable.h"
#include "text/Translations.h"

namespace longshot {
namespace {

using text::TextRow;

constexpr TextRow gunsMenuRows[] = {
    {"CLOSE RANGE GUNS", "ОРУЖИЕ БЛИЖНЕГО БОЯ"},  // 1: gun store range title
    {"MID RANGE GUNS", "ОРУЖИЕ СРЕДНЕГО БОЯ"},    // 2: gun store range title
    {"LONG RANGE GUNS", "ОРУЖИЕ ДАЛЬНЕГО БОЯ"},   // 3: gun store range title
    {"BUY", "КУПИТЬ"},                            // 4: buy button
    {"EQUIP", "ВЫБРАТЬ"},                         // 5: equip button, gun not equipped
    {"EQUIPED", "ВЫБРАНО"},                       // 6: equip button, gun equipped
    {"REPAIR", "РЕМОНТ"},                         // 7: repair button
    {"LVL", "УР."},                     // 8: lock button, followed directly by the unlock level
    {"DAMAGE", "УРОН"},                 // 9: "TextDamage"
    {"DURABILITY", "ПРОЧНОСТЬ"},        // 10: "TextDurability"
    {"FIRE RATE", "СКОРОСТРЕЛЬНОСТЬ"},  // 11: "TextFireRate"
    {"AMMO", "МАГАЗИН"},                // 12: "TextAmmo"
    {"RECOIL", "ОТДАЧА"},               // 13: "TextRecoil"
    {"ACCURACY", "ТОЧНОСТЬ"},           // 14: "TextAccuracy"
    {"STOCK", "ПРИКЛАД"},               // 15: "TextButtstock"
    {"TRIGGER", "СПУСК"},               // 16: "TextTrigger"
    {"MAGAZINE", "МАГАЗИН"},            // 17: "TextMagazine"
    {"SCOPE", "ОПТИКА"},                // 18: "TextScope"
    {"BARREL", "СТВОЛ"},                // 19: "TextBarrel"
    {"UPGRADE", "УЛУЧШИТЬ"},            // 20: upgrade buy button
};

constexpr TextRow upgradeDescriptionRows[] = {
    // 1: upgrade line STOCK
    {"Improved buttstock: better recoil compensation",
     "Тактический приклад: улучшенная компенсация отдачи"},
    // 2: upgrade line TRIGGER
    {"Advanced trigger group: increased rate of fire",
     "Специальная спусковая группа: увеличение скорострельности "},
    // 3: upgrade line MAGAZINE
    {"High capacity magazine: more ammo", "Магазин увеличенного объема: больше боезапас"},
    // 4: upgrade line SCOPE
    {"Сoated optics: Increase accuracy", "Просветленная оптика: повышение точности"},
    {"Polished barrel: more damage", "Полировка ствола: больше урон"},  // 5: upgrade line BARREL
};
// Row 4 begins with the Cyrillic capital Es (U+0421), not the Latin C of the same shape: keep it.
static_assert(upgradeDescriptionRows[3].english.substr(0, 2) == "\xD0\xA1");

// The upgrade lines say "No desriptions" (sic) where the other tables say "Error".
constexpr TextRow upgradeDescriptionFallback{"No desriptions", "Нет описания"};

constexpr TextRow camoMenuRows[] = {
    {"EQUIP", "ВЫБРАТЬ"},          // 1: equip button, camouflage not equipped
    {"EQUIPED", "ВЫБРАН"},         // 2: equip button, camouflage equipped
    {"Unlimited", "Безлимитно"},   // 3: quantity of the default camouflage
    {" Games left", " осталось"},  // 4: appended to the number of games left on a rented camouflage
    {"CAMOUFLAGE STORE", "МАГАЗИН КАМУФЛЯЖА"},  // 5: "TypeTextCamoStore"
    {"RENT", "КУПИТЬ"},                         // 6: rent button
};

constexpr TextRow menuSkillsRows[] = {
    {"SKILL POINTS: ", "ОЧКОВ УМЕНИЙ: "},  // 1: available skill points, followed by the number
    {"SKILLS MENU", "УМЕНИЯ"},             // 2: "SkillsHeader"
    {"UPGRADE", "УЛУЧШИТЬ"},               // 3: skill upgrade button
    {"STEALTH", "СКРЫТНОСТЬ"},             // 4: "TextSTEALTH"
    {"TACTICS", "ТАКТИКА"},                // 5: "TextTACTICS"
    {"MECHANICS", "МЕХАНИКА"},             // 6: "TextMECHANICS"
};

}  // namespace

std::string Translations::GetTextGunsMenu(std::int32_t type, SystemLanguage language) {
    return text::Lookup(gunsMenuRows, text::kFallbackError, type, language);
}

std::string Translations::GetTextUpgradeDescription(std::int32_t typeUpgrade,
                                                    SystemLanguage language) {
    return text::Lookup(upgradeDescriptionRows, upgradeDescriptionFallback, typeUpgrade, language);
}

std::string Translations::GetTextCamoMenu(std::int32_t type, SystemLanguage language) {
    return text::Lookup(camoMenuRows, text::kFallbackError, type, language);
}

std::string Translations::GetTextMenuSkills(std::int32_t type, SystemLanguage language) {
    return text::Lookup(menuSkillsRows, text::kFallbackError, type, language);
}

}  // namespace longshot
