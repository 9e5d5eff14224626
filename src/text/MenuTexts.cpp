// Main menu, league and range selection, and the daily reward title.
#include "text/TextTable.h"
#include "text/Translations.h"

namespace longshot {
namespace {

using text::TextRow;

constexpr TextRow mainMenuRows[] = {
    {"LVL ", "УР. "},                          // 1: player level, followed by the level number
    {"STAMINA", "ЭНЕРГИЯ"},                    // 2: "stamina"
    {"MENU", "МЕНЮ"},                          // 3: "TextMainMenu"
    {"SKILL", "УМЕНИЯ"},                       // 4: "TextButtonSkill"
    {"FIGHT", "БОЙ"},                          // 5: "TextButtonFight"
    {"GUNS & UPGRADE", "ОРУЖИЕ И УЛУЧШЕНИЯ"},  // 6: "TextGunsUpgrade"
    {"CAMO", "КАМУФЛЯЖ"},                      // 7: "TextButtonCamo"
    // 8: "TextPrivacyPolicy" on the information screen
    {"PRIVACY POLICY", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ"},
};

constexpr TextRow levelSelectRows[] = {
    {"BRONZE LEAGUE", "БРОНЗОВАЯ ЛИГА"},   // 1: league name
    {"SILVER LEAGUE", "СЕРЕБРЯНАЯ ЛИГА"},  // 2: league name
    {"MASTER LEAGUE", "МАСТЕР ЛИГА"},      // 3: league name
    // 4: lock panel of a range, followed by the unlock level
    {"Unlock on\nlvl # ", "Доступен с\nуровня # "},
    {"close range", "ближний бой"},      // 5: "TextCloseRange"
    {"mid range", "средняя дистанция"},  // 6: "TextMidRange"
    {"long range", "дальний бой"},       // 7: "TextLongRange"
};

constexpr TextRow dailyRewardRows[] = {
    {"Daily Reward", "Ежедневная награда за вход"},  // 1: "TextDailyReward"
};

}  // namespace

std::string Translations::GetTextMainMenu(std::int32_t type, SystemLanguage language) {
    return text::Lookup(mainMenuRows, text::kFallbackError, type, language);
}

std::string Translations::GetTextLevelSelect(std::int32_t type, SystemLanguage language) {
    return text::Lookup(levelSelectRows, text::kFallbackError, type, language);
}

std::string Translations::GetTextDailyReward(std::int32_t type, SystemLanguage language) {
    return text::Lookup(dailyRewardRows, text::kFallbackError, type, language);
}

}  // namespace longshot
