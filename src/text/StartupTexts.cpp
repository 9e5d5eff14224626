// Status and error messages of the start-up screens.
#include "text/TextTable.h"
#include "text/Translations.h"

namespace longshot {
namespace {

using text::TextRow;

constexpr TextRow statusLoadingRows[] = {
    // 1: sign-in error screen (ShowLoadingGooglePlayIdError)
    {"Google Play Account Verification Error.", "Ошибка проверки учетной записи Google Play."},
    // 2: waiting for the master server (ShowLoadingAuthMasterServer)
    {"Connecting to server...", "Подключение к серверу..."},
    // 3: platform sign-in in progress (ShowLoadingGooglePlayId)
    {"Connecting to GooglePlay...", "Подключение к GooglePlay..."},
    // 4: master server refused the identity (ShowAuthServerGooglePlayIdError)
    {"Google Play Account Verification Error.", "Ошибка проверки учетной записи Google Play."},
    // 5: account blocked (ShowAuthMasterServerError)
    {"Account is blocked.", "Аккаунт заблокирован."},
    // 6: server maintenance (ShowTechWorkServer)
    {"Work on the server. Please try again later.",
     "Технические работы. Пожалуйста, попробуйте позже."},
    // 7: update-required panel "TextPanelUpdate", followed by " (", the application version and ")"
    {"Please Update Game.", "Пожалуйста, обновите игру."},
};

}  // namespace

std::string Translations::GetTextStatusLoading(std::int32_t type, SystemLanguage language) {
    return text::Lookup(statusLoadingRows, text::kFallbackError, type, language);
}

}  // namespace longshot
