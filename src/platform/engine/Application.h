#pragma once
// The running application as game code sees it. The app fills in the version, the language and
// the link opener at start-up (from the device seam); tests set what they need.
#include <functional>
#include <string>
#include <string_view>

namespace longshot {

enum class SystemLanguage {
    Unknown,
    English,
    Russian,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Chinese,
    Japanese,
    Other
};

namespace Application {

const std::string& version();
void SetVersion(std::string version);

SystemLanguage systemLanguage();
void SetSystemLanguage(SystemLanguage language);

// Hands the link to the platform's opener; without one the link is only logged. False when the
// platform could not take it (refused, or nothing here opens it): the caller shows the address.
bool OpenURL(std::string_view url);
void SetURLOpener(std::function<bool(std::string_view url)> opener);

// Asks the application to end: at the end of the current frame every component's
// OnApplicationQuit runs, then the quit callbacks in the order added, and the frame loop stops.
void Quit();
void AddQuitCallback(std::function<void()> callback);
bool isQuitting();

}  // namespace Application
}  // namespace longshot
