// Rows in the order of OwnText; the static_assert keeps the two in step.
#include "text/OwnTexts.h"

#include "text/TextTable.h"

#include <cstddef>

namespace longshot {
namespace {

using text::TextRow;

constexpr TextRow ownRows[] = {
    {"Quit Longshot?", "Выйти из Longshot?"},  // QuitQuestion
    {"Yes", "Да"},                             // Yes
    {"No", "Нет"},                             // No
    {"UNAVAILABLE", "НЕДОСТУПНО"},             // StoreItemUnavailable
    {"MENU", "МЕНЮ"},                          // ButtonMenu
    {"SCORE", "СЧЁТ"},                         // ButtonScore
    {"MOVE", "СМЕНА"},                         // ButtonMove: of the firing position
    {"BINO", "БИНОКЛЬ"},                       // ButtonBino
    {"SCOPE", "ПРИЦЕЛ"},                       // ButtonScope
    {"FIRE", "ОГОНЬ"},                         // ButtonFire
    {"MISS", "ПРОМАХ"},                        // Miss
    {"OK", "OK"},                              // Ok
    {"RESPAWN IN", "В БОЙ ЧЕРЕЗ"},             // RespawnIn: over the countdown
    {"BATTLE OVER", "БОЙ ОКОНЧЕН"},            // BattleOver
    // KeyHints
    {"Space FIRE   B BINO/SCOPE   M MOVE   Tab SCORE   Esc close",
     "Пробел ОГОНЬ   B БИНОКЛЬ/ПРИЦЕЛ   M СМЕНА   Tab СЧЁТ   Esc закрыть"},
    // OpenedElsewhere
    {"Your account was opened on another device.", "Ваш аккаунт открыт на другом устройстве."},
    {"SIGN IN AGAIN", "ВОЙТИ СНОВА"},  // SignInAgain
    {"No server to play against:", "Нет сервера для игры:"},  // ServersDidNotStart
    {"Not enough dollars", "Недостаточно долларов"},    // NotEnoughDollars
    {"Not enough crystals", "Недостаточно кристаллов"},  // NotEnoughCrystals
    {"Open in a browser: ", "Откройте в браузере: "},   // OpenInBrowser: the address follows
    {"Connection lost…", "Связь потеряна…"},  // ConnectionLost
};
static_assert(std::size(ownRows) == static_cast<std::size_t>(OwnText::Count),
              "one row for every OwnText, in its order");

}  // namespace

std::string GetOwnText(OwnText text, SystemLanguage language) {
    const auto index = static_cast<std::size_t>(text);
    if (index >= std::size(ownRows)) return std::string(InLanguage(text::kFallbackError, language));
    return std::string(InLanguage(ownRows[index], language));
}

}  // namespace longshot
