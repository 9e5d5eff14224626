// The text catalogue: every table's range and fallback, sample rows in both languages, the
// language choice and the bundle's own texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "menu/content/JsonCamo.h"
#include "menu/content/JsonSkills.h"
#include "platform/engine/Engine.h"
#include "text/Translations.h"

namespace longshot {
namespace {

using Lookup = std::string (*)(std::int32_t, SystemLanguage);

constexpr SystemLanguage kRu = SystemLanguage::Russian;
constexpr SystemLanguage kEn = SystemLanguage::English;

// One table of the catalogue. Rows count from 1 to lastRow, and any other number must give the
// table's fallback in the language asked for. `name` serves only the failure trace.
struct TableCase {
    const char* name;
    Lookup lookup;
    std::int32_t lastRow;
    const char* fallbackEnglish;
    const char* fallbackRussian;
};

// lastRow has to follow the catalogue: lastRow + 1 is expected to give the fallback, so a row
// added there fails the test until the number here is raised. UpgradeDescription is the one table
// with fallback texts of its own.
const TableCase kTables[] = {
    {"StatusLoading", Translations::GetTextStatusLoading, 7, "Error", "Ошибка перевода"},
    {"MainMenu", Translations::GetTextMainMenu, 8, "Error", "Ошибка перевода"},
    {"LevelSelect", Translations::GetTextLevelSelect, 7, "Error", "Ошибка перевода"},
    {"GunsMenu", Translations::GetTextGunsMenu, 20, "Error", "Ошибка перевода"},
    {"UpgradeDescription", Translations::GetTextUpgradeDescription, 5, "No desriptions",
     "Нет описания"},
    {"CamoMenu", Translations::GetTextCamoMenu, 6, "Error", "Ошибка перевода"},
    {"MenuSkills", Translations::GetTextMenuSkills, 6, "Error", "Ошибка перевода"},
    {"DailyReward", Translations::GetTextDailyReward, 1, "Error", "Ошибка перевода"},
    {"BattleResults", Translations::GetTextBattleResults, 15, "Error", "Ошибка перевода"},
    {"InLevel", Translations::GetTextInLevel, 22, "Error", "Ошибка перевода"},
};

// Sweeps whole tables without knowing their texts, so it finds a row that is empty, missing or
// untranslated, but not one with the wrong words. Exact wording is left to the samples in kRows.
TEST(Translations, EveryRowInsideTheTableIsItsOwnTextAndEveryNumberOutsideGivesTheFallback) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    for (const TableCase& table : kTables) {
        SCOPED_TRACE(table.name);
        for (std::int32_t row = 1; row <= table.lastRow; ++row) {
            SCOPED_TRACE(row);
            const std::string english = table.lookup(row, kEn);
            const std::string russian = table.lookup(row, kRu);
            EXPECT_FALSE(english.empty());
            EXPECT_FALSE(russian.empty());
            EXPECT_NE(english, table.fallbackEnglish);
            EXPECT_NE(russian, table.fallbackRussian);
            // A row that reads the same in both languages counts as untranslated, so a text meant
            // to be identical in both would fail here.
            EXPECT_NE(english, russian);
        }
        // For StatusLoading, with 7 rows, these are 0, -1, 8, 107 and the two ends of the type.
        // The ends catch index arithmetic that overflows, such as row - 1 on the smallest value.
        for (std::int32_t outside : {0, -1, table.lastRow + 1, table.lastRow + 100, kMin, kMax}) {
            SCOPED_TRACE(outside);
            EXPECT_EQ(table.lookup(outside, kEn), table.fallbackEnglish);
            EXPECT_EQ(table.lookup(outside, kRu), table.fallbackRussian);
        }
    }
}

// One exact row in both languages; `name` and `row` together label a failure, as in "GunsMenu 12".
struct RowCase {
    const char* name;
    Lookup lookup;
    std::int32_t row;
    const char* english;
    const char* russian;
};

// Texts are compared byte for byte, so trailing spaces and line breaks count: "LVL " ends in a
// space. Rows may share a text, as StatusLoading 1 and 4 do. Equal English does not mean equal
// Russian: "EQUIPED" is "ВЫБРАНО" in GunsMenu but "ВЫБРАН" in CamoMenu, while GunsMenu 12 and 17
// differ in English only.
const RowCase kRows[] = {
    {"StatusLoading", Translations::GetTextStatusLoading, 1,
     "Google Play Account Verification Error.", "Ошибка проверки учетной записи Google Play."},
    {"StatusLoading", Translations::GetTextStatusLoading, 4,
     "Google Play Account Verification Error.", "Ошибка проверки учетной записи Google Play."},
    {"StatusLoading", Translations::GetTextStatusLoading, 7, "Please Update Game.",
     "Пожалуйста, обновите игру."},
    {"MainMenu", Translations::GetTextMainMenu, 1, "LVL ", "УР. "},
    {"MainMenu", Translations::GetTextMainMenu, 8, "PRIVACY POLICY", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ"},
    {"LevelSelect", Translations::GetTextLevelSelect, 4, "Unlock on\nlvl # ",
     "Доступен с\nуровня # "},
    {"LevelSelect", Translations::GetTextLevelSelect, 7, "long range", "дальний бой"},
    {"GunsMenu", Translations::GetTextGunsMenu, 6, "EQUIPED", "ВЫБРАНО"},
    {"GunsMenu", Translations::GetTextGunsMenu, 12, "AMMO", "МАГАЗИН"},
    {"GunsMenu", Translations::GetTextGunsMenu, 17, "MAGAZINE", "МАГАЗИН"},
    {"GunsMenu", Translations::GetTextGunsMenu, 20, "UPGRADE", "УЛУЧШИТЬ"},
    {"UpgradeDescription", Translations::GetTextUpgradeDescription, 2,
     "Advanced trigger group: increased rate of fire",
     "Специальная спусковая группа: увеличение скорострельности "},
    {"UpgradeDescription", Translations::GetTextUpgradeDescription, 5,
     "Polished barrel: more damage", "Полировка ствола: больше урон"},
    {"CamoMenu", Translations::GetTextCamoMenu, 2, "EQUIPED", "ВЫБРАН"},
    {"CamoMenu", Translations::GetTextCamoMenu, 4, " Games left", " осталось"},
    {"CamoMenu", Translations::GetTextCamoMenu, 6, "RENT", "КУПИТЬ"},
    {"MenuSkills", Translations::GetTextMenuSkills, 1, "SKILL POINTS: ", "ОЧКОВ УМЕНИЙ: "},
    {"MenuSkills", Translations::GetTextMenuSkills, 6, "MECHANICS", "МЕХАНИКА"},
    {"DailyReward", Translations::GetTextDailyReward, 1, "Daily Reward",
     "Ежедневная награда за вход"},
    {"BattleResults", Translations::GetTextBattleResults, 5, "Head - Shots", "В голову"},
    {"BattleResults", Translations::GetTextBattleResults, 9, "bonus +25% XP", "+25% опыта"},
    {"BattleResults", Translations::GetTextBattleResults, 11, "bonus +25% XP", "+25% опыта"},
    {"BattleResults", Translations::GetTextBattleResults, 15, "SkillPoints: ", "Новые умения: "},
    {"InLevel", Translations::GetTextInLevel, 1, "AIM AT THE FLARE!",
     "Блики от оптики подскажут где противник!"},
    {"InLevel", Translations::GetTextInLevel, 11, "MISSFIRE", "ОСЕЧКА"},
    {"InLevel", Translations::GetTextInLevel, 14, "REPAIR YOUR GUN!", "НЕ ЗАБЫВАЙ ЧИНИТЬ ОРУЖИЕ!"},
    {"InLevel", Translations::GetTextInLevel, 22, "HELMET", "ШЛЕМ"},
};

TEST(Translations, SampleRowsReadExactlyInBothLanguages) {
    for (const RowCase& row : kRows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.row));
        EXPECT_EQ(row.lookup(row.row, kEn), row.english);
        EXPECT_EQ(row.lookup(row.row, kRu), row.russian);
    }
}

// The first letter looks like a Latin C, which is the single byte 0x43, so a retyped text would
// look right and still fail. The escapes keep the difference visible: 0x421 splits into the bits
// 10000 and 100001, giving 0xC0 + 0x10 = 0xD0 and 0x80 + 0x21 = 0xA1.
TEST(Translations, ScopeUpgradeDescriptionBeginsWithTheCyrillicEs) {
    // U+0421 in UTF-8, then the rest in Latin letters.
    EXPECT_EQ(Translations::GetTextUpgradeDescription(4, kEn),
              "\xD0\xA1"
              "oated optics: Increase accuracy");
    EXPECT_EQ(Translations::GetTextUpgradeDescription(4, kRu),
              "Просветленная оптика: повышение точности");
}

// Each record holds the English and Russian name, the English and Russian description, then the
// price. The order must match the fields of the record, since the values are given by position.
// Valid indexes are 0 and 1.
JsonSkills TwoSkills() {
    JsonSkills skills;
    skills.SkillParameters.push_back({"Quiet step", "Тихий шаг", "Less noise", "Меньше шума", 3});
    skills.SkillParameters.push_back({"Cover", "Укрытие", "Harder to hit", "Труднее попасть", 12});
    return skills;
}

// Fills only the four texts the lookups are tested on; the other fields keep their defaults.
JsonCamo WinterCamo() {
    JsonCamo camo;
    camo.name = "Winter";
    camo.nameRU = "Зима";
    camo.descriptionEN = "White and grey";
    camo.descriptionRU = "Белый и серый";
    return camo;
}

TEST(Translations, EveryLanguageButRussianReadsEnglish) {
    const JsonSkills skills = TwoSkills();
    const JsonCamo camo = WinterCamo();
    // Unknown and Other are included, so a device whose language is not recognised also gets
    // English.
    for (SystemLanguage language :
         {SystemLanguage::Unknown, SystemLanguage::English, SystemLanguage::German,
          SystemLanguage::French, SystemLanguage::Spanish, SystemLanguage::Italian,
          SystemLanguage::Portuguese, SystemLanguage::Chinese, SystemLanguage::Japanese,
          SystemLanguage::Other}) {
        SCOPED_TRACE(static_cast<int>(language));
        EXPECT_EQ(Translations::GetTextMainMenu(3, language), "MENU");
        // Row 9 is just past MainMenu's 8 rows and row 6 just past UpgradeDescription's 5, so the
        // fallbacks are shown to follow the same language rule as the rows.
        EXPECT_EQ(Translations::GetTextMainMenu(9, language), "Error");
        EXPECT_EQ(Translations::GetTextUpgradeDescription(6, language), "No desriptions");
        EXPECT_EQ(Translations::GetTextNameSkill(skills, 0, language), "Quiet step");
        EXPECT_EQ(Translations::GetTextPriceSkill(skills, 0, language), "Price: 3");
        EXPECT_EQ(Translations::GetTextCamoName(camo, language), "Winter");
    }
}

// The same row is read twice with the language changed in between. A language remembered from the
// first call would give "МЕНЮ" again instead of "MENU".
TEST(Translations, WithoutALanguageTheEnginesDeviceLanguageIsReadOnEveryCall) {
    Engine engine;
    Application::SetSystemLanguage(SystemLanguage::Russian);
    EXPECT_EQ(Translations::GetTextMainMenu(3), "МЕНЮ");
    Application::SetSystemLanguage(SystemLanguage::German);
    EXPECT_EQ(Translations::GetTextMainMenu(3), "MENU");
}

// Index 1 must be the second record, "Cover"; a lookup counting from one, as the tables above do,
// would return "Quiet step". The price is a number in the record, and only the label before it is
// translated.
TEST(Translations, SkillTextsComeFromTheBundlesRecordCountingFromZero) {
    const JsonSkills skills = TwoSkills();
    EXPECT_EQ(Translations::GetTextNameSkill(skills, 1, kEn), "Cover");
    EXPECT_EQ(Translations::GetTextNameSkill(skills, 1, kRu), "Укрытие");
    EXPECT_EQ(Translations::GetTextUpgradeSkill(skills, 1, kEn), "Harder to hit");
    EXPECT_EQ(Translations::GetTextUpgradeSkill(skills, 1, kRu), "Труднее попасть");
    EXPECT_EQ(Translations::GetTextPriceSkill(skills, 1, kEn), "Price: 12");
    EXPECT_EQ(Translations::GetTextPriceSkill(skills, 1, kRu), "Цена: 12");
}

TEST(Translations, ASkillMissingFromTheBundleGivesTheErrorText) {
    const JsonSkills skills = TwoSkills();
    // With two skills, -1 is just below the range, 2 is the first index past it and 14 lies well
    // beyond.
    for (std::int32_t missing : {-1, 2, 14}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(Translations::GetTextNameSkill(skills, missing, kEn), "Error");
        // A missing skill description gives the general error text, not the "Нет описания" of the
        // UpgradeDescription table.
        EXPECT_EQ(Translations::GetTextUpgradeSkill(skills, missing, kRu), "Ошибка перевода");
        EXPECT_EQ(Translations::GetTextPriceSkill(skills, missing, kEn), "Error");
    }
}

// The record describes a single camouflage, so these lookups take no index. The English name is
// covered by the language test above.
TEST(Translations, CamouflageTextsComeFromTheBundlesRecord) {
    const JsonCamo camo = WinterCamo();
    EXPECT_EQ(Translations::GetTextCamoName(camo, kRu), "Зима");
    EXPECT_EQ(Translations::GetTextCamoDescription(camo, kEn), "White and grey");
    EXPECT_EQ(Translations::GetTextCamoDescription(camo, kRu), "Белый и серый");
}

}  // namespace
}  // namespace longshot
