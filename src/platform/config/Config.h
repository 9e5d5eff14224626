#pragma once
// The settings of one run of the client: the deployment values, where this installation
// keeps its data, and the window. Filled by CommandLine (CommandLine.h) from defaults, then
// the TOML file, then the command line; each setting has one name in both, listed in
// Settings.cpp.
#include <filesystem>
#include <string>

namespace longshot {

// The largest window side a setting may ask for, and a recorded screen may claim: no display
// is larger, and a drawable past it is more than a GL target holds.
inline constexpr int kMaxWindowSide = 16384;

struct Config {
    // The deployment.
    std::string masterHost;   // empty: play against the reference servers started in-process
    std::string contentHost;  // HOST[:PORT]; empty: the master host on port 80, or the embedded
                              // content server when the master host is empty too
    // The loopback address the in-process servers bind when the master host is empty.
    std::string localAddress = "127.0.0.1";
    std::string applicationId =
        "com.longshot.game";  // the store link is "market://details?id=" + this
    std::string privacyPolicyUrl = "https://longshot.example/Privacy.pdf";
    std::string advertisingGameId =
        "longshot-rewarded-video";  // our placeholder, not a real account
    // Sent when the player continues past a failed sign-in. Not a secret: a public guest
    // identity shared by everyone who skips the sign-in.
    std::string fallbackAuthId = "longshot-guest";
    std::string fallbackUserName = "Guest";

    // The desktop's stand-ins for the platform services.
    std::string signinCode;   // replaces the installation's auth code; a secret, never logged
    std::string signinName;   // the display name; empty: the system's user name
    bool signinFail = false;  // every sign-in fails
    std::string adsOutcome;  // forces how every rewarded video ends (kAdsOutcomes); empty: as played

    // This installation.
    std::filesystem::path dataDir;  // never empty once parsed: $XDG_DATA_HOME/longshot by default
    std::string language;    // device language override ("en", "ru"); empty: from the environment
    int windowWidth = 1280;  // pixels
    int windowHeight = 720;
    bool fullScreen = false;
    int frameCapMenu = 30;  // frames a second at most in the menus (the app has the battle's)
    bool noVsync = false;  // true: frames do not wait for the display's refresh

    std::filesystem::path configFile;  // the TOML file that was read; empty when none was
};

}  // namespace longshot
