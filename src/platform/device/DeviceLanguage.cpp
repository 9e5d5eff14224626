/*
 * Chooses the language from the setting or the first usable environment variable by passing it to
 * LanguageFromLocale, which looks at no more than three characters.
 */
#include "platform/device/DeviceLanguage.h"

#include <cctype>

namespace longshot {

SystemLanguage LanguageFromLocale(std::string_view locale) {
    const bool ru = locale.size() >= 2 && std::tolower((unsigned char)locale[0]) == 'r' &&
                    std::tolower((unsigned char)locale[1]) == 'u';
    // The language code must end after "ru": "rue_UA" (Rusyn) or "rup_MK" (Aromanian) are not
    // Russian.
    const bool russian =
        ru && (locale.size() == 2 || std::string_view("_.@-").find(locale[2]) != std::string_view::npos);
    return russian ? SystemLanguage::Russian : SystemLanguage::English;
}

SystemLanguage DeviceLanguage(std::string_view languageSetting, const Environment& environment) {
    if (!languageSetting.empty()) return LanguageFromLocale(languageSetting);
    // The first non-empty variable decides even when it names another language: LC_ALL=C with
    // LANG=ru_RU gives English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto value = environment(variable); value && !value->empty())
            return LanguageFromLocale(*value);
    return SystemLanguage::English;
}

}  // namespace longshot
