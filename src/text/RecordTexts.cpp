// Texts that the content bundle carries in both languages: skills and camouflages.
#include <string>

#include "menu/content/JsonCamo.h"
#include "menu/content/JsonSkills.h"
#include "text/TextTable.h"
#include "text/Translations.h"

namespace longshot {
namespace {

bool IsRussian(SystemLanguage language) {
    return language == SystemLanguage::Russian;
}

// The skills screen asks only for skills it shows, but the list comes from the downloaded bundle:
// a bundle with fewer skills than the screen expects gets the catalogue's usual "Error" rather
// than a read past the end of the list.
const SkillParameters* FindSkill(const JsonSkills& jsonSkills, std::int32_t numberSkill) {
    if (numberSkill < 0 ||
        static_cast<std::size_t>(numberSkill) >= jsonSkills.SkillParameters.size())
        return nullptr;
    return &jsonSkills.SkillParameters[static_cast<std::size_t>(numberSkill)];
}

std::string MissingSkill(SystemLanguage language) {
    return std::string(text::InLanguage(text::kFallbackError, language));
}

}  // namespace

std::string Translations::GetTextNameSkill(const JsonSkills& jsonSkills, std::int32_t numberSkill,
                                           SystemLanguage language) {
    const SkillParameters* skill = FindSkill(jsonSkills, numberSkill);
    if (!skill) return MissingSkill(language);
    return IsRussian(language) ? skill->nameRU : skill->name;
}

std::string Translations::GetTextUpgradeSkill(const JsonSkills& jsonSkills,
                                              std::int32_t numberSkill, SystemLanguage language) {
    const SkillParameters* skill = FindSkill(jsonSkills, numberSkill);
    if (!skill) return MissingSkill(language);
    return IsRussian(language) ? skill->descriptionRU : skill->description;
}

std::string Translations::GetTextPriceSkill(const JsonSkills& jsonSkills, std::int32_t numberSkill,
                                            SystemLanguage language) {
    const SkillParameters* skill = FindSkill(jsonSkills, numberSkill);
    if (!skill) return MissingSkill(language);
    return (IsRussian(language) ? "Цена: " : "Price: ") + std::to_string(skill->priceInfo);
}

std::string Translations::GetTextCamoName(const JsonCamo& jsonCamo, SystemLanguage language) {
    return IsRussian(language) ? jsonCamo.nameRU : jsonCamo.name;
}

std::string Translations::GetTextCamoDescription(const JsonCamo& jsonCamo,
                                                 SystemLanguage language) {
    return IsRussian(language) ? jsonCamo.descriptionRU : jsonCamo.descriptionEN;
}

}  // namespace longshot
