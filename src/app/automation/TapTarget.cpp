/*
 * Turns a widget name into a button and the point to tap, or into a sentence saying why it cannot
 * be tapped. The checks run from the lookup to what the event system would press at the centre,
 * and the first that fails words the refusal. A refusal leaves the button null, which is what
 * BotHands::Tap tests.
 */
#include "app/automation/TapTarget.h"

#include <fmt/format.h>

#include "app/automation/ObjectLookup.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace longshot::automation {
namespace {

TapTarget Refused(std::string why) {
    TapTarget target;
    target.refusal = std::move(why);
    return target;
}

}  // namespace

TapTarget FindTapTarget(const Engine& engine, const EventSystem& events, std::string_view name) {
    const Located located = Locate(engine, name);
    if (!located.object) return Refused(fmt::format("there is no {}", name));
    if (!located.active) return Refused(fmt::format("{} is hidden", name));
    auto* button = located.object->GetComponent<Button>();
    if (!button) return Refused(fmt::format("{} is not a button", name));
    if (!button->IsPressable()) return Refused(fmt::format("{} is not interactable", name));
    const auto* rect = located.object->GetComponent<RectTransform>();
    if (!rect) return Refused(fmt::format("{} is not a widget", name));
    const Vector2 centre = rect->screenRect().center();
    // Compares pointers, so another button over the centre refuses the tap too. PressTargetAt is
    // asked only afterwards, to name what is in the way.
    if (events.ButtonAt(centre) != button) {
        const GameObject* over = events.PressTargetAt(centre);
        return Refused(over ? fmt::format("{} lies over it at ({}, {})", over->name, centre.x,
                                          centre.y)
                            : fmt::format("nothing at ({}, {}) takes a press", centre.x,
                                          centre.y));
    }
    return {button, centre, {}};
}

}  // namespace longshot::automation
