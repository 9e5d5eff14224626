#pragma once
// Texts of our own: what the desktop game and our extensions show beyond the original
// catalogue (the quit question, the battle's buttons and captions, the desktop's key hints).
// Same language rule as the catalogue: a device in Russian reads Russian, every other language
// English. Each text is named, not numbered, so adding one never shifts another.
#include <string>

#include "platform/engine/Application.h"

namespace longshot {

enum class OwnText : int {
    // The menu: Escape on the main menu with nothing open.
    QuitQuestion,
    Yes,
    No,
    // The stores: a gun or camouflage whose record the bundle lacks.
    StoreItemUnavailable,
    // The battle's buttons and captions.
    ButtonMenu,
    ButtonScore,
    ButtonMove,
    ButtonBino,
    ButtonScope,
    ButtonFire,
    Miss,
    Ok,
    RespawnIn,
    BattleOver,
    // The help screen's line of desktop keys.
    KeyHints,
    // The master's word that the account was signed in from elsewhere, and its button.
    OpenedElsewhere,
    SignInAgain,
    // The client's own servers did not start; the reason (in English, from the system) follows.
    ServersDidNotStart,
    // The stores: a purchase the shown balances do not cover.
    NotEnoughDollars,
    NotEnoughCrystals,
    // The information screen: a link the system could not open, before its address.
    OpenInBrowser,
    // The battle: no snapshot from the game server for a while.
    ConnectionLost,
    Count,  // keep last
};

std::string GetOwnText(OwnText text, SystemLanguage language = Application::systemLanguage());

}  // namespace longshot
