/*
 * Holds the built-in settings as one constant table, handed out as a span by Settings(). A row
 * ties a name and help text to a field of Config through a member pointer, so the table stores no
 * values and serves whichever Config the reader passes in. ReadConfigFile finds a row by name,
 * checks the value against its limits and choices, and writes through the pointer.
 */
#include "platform/config/Settings.h"

namespace longshot {
namespace {

// The master's sign-in request carries the id in at most 235 bytes.
constexpr long long kMaxAuthIdBytes = 235;
// Together with the row's minimum of 1, this keeps frame-cap-menu between 1 and 1000; 0 is
// refused.
constexpr long long kMaxFrameCap = 1000;

// Rows are filled by position: name, help, field, minimum, maximum, choices. A row with choices
// must therefore spell out the limits before them, as ads-outcome does with 0 and INT_MAX. A row
// without limits gets 0 to INT_MAX, which for a number rules out negative values. Names should
// stay unique, since the file reader takes the last match.
const Setting kSettings[] = {
    {"master-host",
     "Host name or IPv4 address of the master server, without a port (the ports are fixed: "
     "master 4999, game 5000); empty plays against servers started in-process",
     &Config::masterHost},
    {"content-host",
     "Content server as HOST or HOST:PORT; default: the master host on port 80, or the one "
     "started in-process when no master host is given",
     &Config::contentHost},
    {"local-address",
     "Loopback address (127.x.x.x) the in-process servers bind when no master host is given",
     &Config::localAddress},
    {"application-id", "Application identifier of the store link", &Config::applicationId},
    {"privacy-policy-url", "Address of the privacy-policy document", &Config::privacyPolicyUrl},
    {"advertising-game-id", "Game identifier of the rewarded-video service",
     &Config::advertisingGameId},
    {"fallback-auth-id", "Authentication id sent when the player continues past a failed sign-in",
     &Config::fallbackAuthId, 0, kMaxAuthIdBytes},
    {"fallback-user-name", "User name sent with the fallback authentication id",
     &Config::fallbackUserName},
    {"signin-code",
     "Auth code of the desktop sign-in (default: one made for this installation). A value given "
     "on the command line is visible to other local users; set signin-code in the configuration "
     "file (longshot.toml, --config FILE) to keep "
     "it private",
     &Config::signinCode, 0, kMaxAuthIdBytes},
    {"signin-name", "Display name of the desktop sign-in (default: the system's user name)",
     &Config::signinName},
    {"signin-fail", "Make the desktop sign-in fail", &Config::signinFail},
    {"ads-outcome",
     "Force how every rewarded video ends: finished, skipped, failed or unavailable (default: "
     "finished after 3 s unless the player skips it)",
     &Config::adsOutcome, 0, INT_MAX, kAdsOutcomes},
    {"data-dir", "Directory of settings, logs and caches (default $XDG_DATA_HOME/longshot)",
     &Config::dataDir},
    {"lang", "Device language override, such as en or ru (default from LANG, LC_ALL, LC_MESSAGES)",
     &Config::language},
    {"window-width", "Window width in pixels", &Config::windowWidth, 1, kMaxWindowSide},
    {"window-height", "Window height in pixels", &Config::windowHeight, 1, kMaxWindowSide},
    {"full-screen", "Open the window in full screen (F11 toggles it)", &Config::fullScreen},
    {"frame-cap-menu", "Frames a second at most in the menus", &Config::frameCapMenu, 1,
     kMaxFrameCap},
    {"no-vsync", "Do not wait for the display's refresh", &Config::noVsync},
};

}  // namespace

// The array is static, so the span and pointers to its rows stay valid for the whole run.
std::span<const Setting> Settings() {
    return kSettings;
}

}  // namespace longshot
