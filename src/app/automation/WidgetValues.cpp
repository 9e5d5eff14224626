#include "app/automation/WidgetValues.h"

#include "platform/ui/WidgetTree.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <typeinfo>

namespace longshot::automation {
namespace {

std::optional<WidgetValue> OwnValue(const GameObject& object) {
    if (const auto* slider = object.GetComponent<Slider>())
        return WidgetValue{&object, "slider value", slider->value};
    // A plain image always reads 1; only a filled one has a value worth checking, as the dump
    // shows it, so a group on the same object is not hidden behind it.
    if (const auto* image = object.GetComponent<Image>(); image && image->type == ImageType::Filled)
        return WidgetValue{&object, "image fill", image->fillAmount};
    if (const auto* group = object.GetComponent<CanvasGroup>())
        return WidgetValue{&object, "group alpha", group->alpha};
    return std::nullopt;
}

}  // namespace

std::optional<WidgetValue> ValueOf(const GameObject& object) {
    if (auto own = OwnValue(object)) return own;
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        const GameObject& child = transform.GetChild(i)->gameObject();
        if (!child.activeInHierarchy() || child.isBeingDestroyed()) continue;
        if (auto below = ValueOf(child)) return below;
    }
    return std::nullopt;
}

const Text* OwnText(const GameObject& object) {
    // An exact type test: the seen log asks this of every object of every frame, where
    // dynamic_cast would make the walk dear.
    for (const auto& owned : object.components()) {
        const Component& component = *owned;
        if (typeid(component) == typeid(Text) && component.enabled())
            return static_cast<const Text*>(&component);
    }
    return nullptr;
}

const Text* TextOf(const GameObject& object) {
    if (const Text* own = OwnText(object)) return own;
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        const GameObject& child = transform.GetChild(i)->gameObject();
        if (!child.activeInHierarchy() || child.isBeingDestroyed()) continue;
        if (const Text* below = TextOf(child)) return below;
    }
    return nullptr;
}

std::string QuotedText(std::string_view text) {
    return QuotedWidgetText(text);
}

}  // namespace longshot::automation
