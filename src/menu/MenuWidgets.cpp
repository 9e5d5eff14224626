/*
 * Gives the menu's screens null-tolerant access to their widgets. Helpers that take a Ref do
 * nothing when the object or its component is absent, while a lookup by name goes through
 * ShownText, which logs the miss and returns null. Nothing is stored here: the caller owns the
 * index that the arrow stepping changes.
 */
#include "menu/MenuWidgets.h"

#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace longshot::menu_widgets {

Text* ChildText(const Ref<GameObject>& object) {
    return object ? object->GetComponentInChildren<Text>(true) : nullptr;
}

Text* ShownText(const char* name) {
    GameObject* object = GameObject::Find(name);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    if (!text) Debug::LogError("Menu: no shown text widget \"{}\"", name);
    return text;
}

bool SetShownText(const char* name, const std::string& text) {
    Text* widget = ShownText(name);
    if (!widget) return false;
    widget->text = text;
    return true;
}

void SetText(const Ref<Text>& widget, const std::string& text) {
    if (widget) widget->text = text;
}

void SetText(const Ref<Text>& widget, const std::string& text, const Color& color) {
    if (!widget) return;
    widget->text = text;
    widget->color = color;
}

void SetPressable(const Ref<GameObject>& object, bool pressable) {
    if (!object) return;
    if (auto* button = object->GetComponent<Button>()) button->interactable = pressable;
    auto* group = object->GetComponent<CanvasGroup>();
    // A fading group is added only when there is something to dim. An object without one already
    // looks opaque, so enabling it needs no group.
    if (!group && !pressable) group = object->AddComponent<CanvasGroup>();
    if (group) group->alpha = pressable ? 1.0f : 0.5f;
}

void SetArrow(const Ref<GameObject>& arrow, bool dimmed) {
    Image* image = arrow ? arrow->GetComponent<Image>() : nullptr;
    if (image) image->color = dimmed ? kArrowDimmed : kArrowOpaque;
}

void StepBetweenArrows(std::int32_t& index, int count, bool next, const Ref<GameObject>& left,
                       const Ref<GameObject>& right) {
    // With count 5 and index 3, next gives 4, brightens the left arrow and dims the right.
    // Pressing next again reaches 5 and is pulled back to 4, so an arrow pressed at its end does
    // no harm.
    if (next) {
        ++index;
        SetArrow(left, false);
        if (index >= count - 1) {
            index = count - 1;
            SetArrow(right, true);
        }
    } else {
        --index;
        SetArrow(right, false);
        if (index <= 0) {
            index = 0;
            SetArrow(left, true);
        }
    }
}

}  // namespace longshot::menu_widgets
