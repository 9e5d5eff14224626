/*
 * Decides purchases from numbers read off the screen, where a missing number always means not
 * buying.
 */
#include "app/bot/battle/BattleChoices.h"

#include <cctype>
#include <charconv>

namespace longshot::bot {

RespawnChoice ChooseRespawn(bool spend, std::optional<int> crystals, std::optional<int> price) {
    // A price of zero or less counts as unread.
    if (!spend || !crystals || !price || *price <= 0) return RespawnChoice::Wait;
    return *crystals >= *price ? RespawnChoice::Buy : RespawnChoice::Wait;
}

ArmourChoice ChooseArmour(bool spend, std::optional<int> dollars, bool bodyBought,
                          bool helmetBought) {
    if (!spend || !dollars) return ArmourChoice::None;
    // The display lowers the dollars it shows by what was bought, so the text is what is left.
    if (!bodyBought && *dollars >= kBodyArmourPrice) return ArmourChoice::Body;
    // Reached with too few dollars for the body armour too: 70 shown buys the helmet, while 160
    // buys the body and then, with 60 left, the helmet.
    if (!helmetBought && *dollars >= kHelmetPrice) return ArmourChoice::Helmet;
    return ArmourChoice::None;
}

std::optional<int> NumberIn(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == text.size()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // A digit is certain here, so the only possible error is a number too large for int.
    if (error != std::errc{}) return std::nullopt;
    return value;
}

}  // namespace longshot::bot
