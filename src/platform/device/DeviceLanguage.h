#pragma once
// The device's language: the settings' override, else the locale of the environment in POSIX
// precedence (LC_ALL, then LC_MESSAGES, then LANG; the first that is set and not empty). The
// game knows English and Russian: a locale whose language code is "ru" is Russian, any other English.
#include "platform/config/Environment.h"
#include "platform/engine/Application.h"

#include <string_view>

namespace longshot {

SystemLanguage LanguageFromLocale(std::string_view locale);
SystemLanguage DeviceLanguage(std::string_view languageSetting, const Environment& environment);

}  // namespace longshot
