#pragma once
// Where a person's tap would press a button: its centre, when the button is shown, interactable
// and on top there (a widget or a dialog drawn over it takes the tap instead). The automation's
// click and the bot's hands both press only such a button.
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

namespace longshot {
class Button;
class Engine;
class EventSystem;
}  // namespace longshot

namespace longshot::automation {

struct TapTarget {
    Button* button = nullptr;  // null: nothing to tap, and `refusal` says why
    Vector2 centre;            // engine screen pixels
    std::string refusal;       // in the words of a failed click: "ButtonFight is hidden"
};

TapTarget FindTapTarget(const Engine& engine, const EventSystem& events, std::string_view name);

}  // namespace longshot::automation
