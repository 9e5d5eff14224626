// Battle results with the level-up, and the battle screen.
#include "text/TextTable.h"
#include "text/Translations.h"

namespace longshot {
namespace {

using text::TextRow;

constexpr TextRow battleResultsRows[] = {
    {"Battle Results", "Итоги боя"},  // 1: "TextBattleResults"
    {"XP", "Опыт"},                   // 2: "Text XP Header"
    {"Kills", "Убийств"},             // 3: "Text Kills Header"
    {"Shots", "Выстрелов"},           // 4: "Text Shots Header"
    {"Head - Shots", "В голову"},     // 5: "Text HS Header"
    {"Accuracy", "Точность"},         // 6: "Text Acc Header"
    {"Level ", "Уровень "},  // 7: current and next level labels, followed by the level number
    {"FIRST BLOOD", "ПЕРВАЯ КРОВЬ"},      // 8: "Text FirstBlood"
    {"bonus +25% XP", "+25% опыта"},      // 9: "TextBonusFB"
    {"LEADER", "ЛИДЕР"},                  // 10: "Text Leader"
    {"bonus +25% XP", "+25% опыта"},      // 11: "TextBonusLeader"
    {"MAGNAT", "МАГНАТ"},                 // 12: "Text Magnat"
    {"bonus +25% $", "+25% $"},           // 13: "TextMagnet"
    {"LEVEL UP!", "НОВЫЙ УРОВЕНЬ!"},      // 14: "TextHeaderLevelUP"
    {"SkillPoints: ", "Новые умения: "},  // 15: "Text SP"
};

// Rows 1 to 3 are the battle hint of curTypeGame 0 to 2; rows 18, 20 and 22 no screen asks for.
constexpr TextRow inLevelRows[] = {
    // 1: "TextHelp" when curTypeGame is 0
    {"AIM AT THE FLARE!", "Блики от оптики подскажут где противник!"},
    // 2: "TextHelp" when curTypeGame is 1
    {"Bullet drop over distance!", "Снижение пули от расстояния!"},
    {"Gravity and Wind!", "Учитывай гравитацию и ветер!"},  // 3: "TextHelp" when curTypeGame is 2
    {"BEST SCORE", "ДОСТИЖЕНИЯ"},                           // 4: "BESTSCORE"
    {"Name", "Ник"},                                        // 5: score table header, name column
    {"Score", "Очков"},                                     // 6: score table header, score column
    {"Kills", "Убийств"},                                   // 7: score table header, kills column
    {"Deaths", "Смертей"},                                  // 8: score table header, deaths column
    {"Menu", "Меню"},                                       // 9: button "GoToMenu"
    {"Respawn", "Появиться"},                               // 10: button "SkipButton"
    {"MISSFIRE", "ОСЕЧКА"},                                 // 11: "TextHeaderMissfire"
    {"REPAIR YOUR GUN!", "НЕ ЗАБЫВАЙ ЧИНИТЬ ОРУЖИЕ!"},      // 12: "TextHintMissfire"
    {"JAMMING", "КЛИН"},                                    // 13: "TextHeaderJamming"
    {"REPAIR YOUR GUN!", "НЕ ЗАБЫВАЙ ЧИНИТЬ ОРУЖИЕ!"},      // 14: "TextHintJamming"
    {"Wait", "Ожидание"},                                   // 15: score table waiting text
    {"HEADSHOT", "В ГОЛОВУ!"},                              // 16: head-shot banner
    {"ADDITIONAL ARMOR", "ДОПОЛНИТЕЛЬНАЯ ЗАЩИТА"},          // 17: "HeaderText" of the armour panel
    {"Ready in", "До старта"},                              // 18
    {"+10HP All Round", "+10HP на весь раунд"},             // 19: "TextBodyArmorDesc"
    {"BODY ARMOR", "БРОНЕЖИЛЕТ"},                           // 20
    {"+5HP All Round", "+5HP на весь раунд"},               // 21: "TextHelmArmorDesc"
    {"HELMET", "ШЛЕМ"},                                     // 22
};

}  // namespace

std::string Translations::GetTextBattleResults(std::int32_t type, SystemLanguage language) {
    return text::Lookup(battleResultsRows, text::kFallbackError, type, language);
}

std::string Translations::GetTextInLevel(std::int32_t type, SystemLanguage language) {
    return text::Lookup(inLevelRows, text::kFallbackError, type, language);
}

}  // namespace longshot
