/*
 * Turns widget names into plain values. A name is looked up afresh on every call and nothing is
 * cached, so the calls can come in any order and show the state of that moment. Most readings stop
 * at the lookup's active flag and give an empty, zero or nullopt result for a hidden widget.
 * KeptText and TextInColour go through Object instead, which passes over that flag, so they answer
 * for hidden widgets as well.
 */
#include "app/bot/battle/HudReadings.h"

#include <charconv>
#include <cmath>

#include "app/automation/ObjectLookup.h"
#include "app/automation/WidgetValues.h"
#include "platform/engine/GameObject.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace longshot::bot {

GameObject* HudReadings::Object(std::string_view name) const {
    return automation::Locate(engine_, name).object;
}

bool HudReadings::Shown(std::string_view name) const {
    return automation::Locate(engine_, name).active;
}

std::string HudReadings::Text(std::string_view name) const {
    const automation::Located located = automation::Locate(engine_, name);
    if (!located.active) return {};
    const longshot::Text* text = automation::TextOf(*located.object);
    return text ? std::string(text->shownText()) : std::string();
}

std::string HudReadings::KeptText(std::string_view name) const {
    const GameObject* object = Object(name);
    const longshot::Text* text = object ? automation::OwnText(*object) : nullptr;
    return text ? std::string(text->shownText()) : std::string();
}

std::optional<float> HudReadings::Value(std::string_view name) const {
    const automation::Located located = automation::Locate(engine_, name);
    if (!located.active) return std::nullopt;
    // Two different cases end as nullopt, hidden and without a value, so a caller cannot tell them
    // apart; a real reading of 0 stays distinct from both.
    const auto value = automation::ValueOf(*located.object);
    if (!value) return std::nullopt;
    return value->value;
}

float HudReadings::ImageAlpha(std::string_view name) const {
    const automation::Located located = automation::Locate(engine_, name);
    if (!located.active) return 0;
    const Image* image = located.object->GetComponent<Image>();
    return image ? image->color.a : 0.0f;
}

std::optional<int> HudReadings::DialFace(std::string_view name) const {
    const automation::Located located = automation::Locate(engine_, name);
    if (!located.active) return std::nullopt;
    const Image* image = located.object->GetComponent<Image>();
    if (!image || !image->sprite) return std::nullopt;
    const std::string& face = image->sprite->name;
    // Searching from the end lets the name hold other underscores: "a_b_12" is read from "12".
    const auto underscore = face.rfind('_');
    if (underscore == std::string::npos) return std::nullopt;
    int number = 0;
    const char* begin = face.data() + underscore + 1;
    const char* end = face.data() + face.size();
    const auto [stop, error] = std::from_chars(begin, end, number);
    // The whole tail has to be a number. "x_12b" stops at the b and "x_" has no digits, so both
    // give nullopt instead of a partial number.
    if (error != std::errc{} || stop != end || begin == end) return std::nullopt;
    return number;
}

bool HudReadings::TextInColour(std::string_view name, float r, float g, float b) const {
    const GameObject* object = Object(name);
    const longshot::Text* text = object ? automation::OwnText(*object) : nullptr;
    if (!text) return false;
    // Each channel must differ by less than this, so 0.96 passes for 1.0 and 0.94 does not. Alpha
    // is left out of the comparison.
    constexpr float kNear = 0.05f;
    return std::fabs(text->color.r - r) < kNear && std::fabs(text->color.g - g) < kNear &&
           std::fabs(text->color.b - b) < kNear;
}

}  // namespace longshot::bot
