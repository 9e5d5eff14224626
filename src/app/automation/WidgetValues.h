#pragma once
// What expect-value and the text checks read from a widget, and how texts are quoted back in
// messages.
#include <optional>
#include <string>
#include <string_view>

namespace longshot {
class GameObject;
class Text;
}  // namespace longshot

namespace longshot::automation {

struct WidgetValue {
    const GameObject* owner = nullptr;  // the object that carries it: the named one or a child
    const char* kind = "";              // "slider value", "image fill" or "group alpha"
    float value = 0;  // as the widget keeps it, so messages show 0.8 rather than 0.800000011920929
};

// A slider's value, else a filled image's fill amount, else a group's alpha: on the object itself,
// else on the first active object below it (each object before its children) that has one.
std::optional<WidgetValue> ValueOf(const GameObject& object);

// The first enabled Text on the object itself, as the widget is drawn; null for none.
const Text* OwnText(const GameObject& object);
// The text expect-text, wait-until-text and expect-seen read: the object's own (OwnText), else
// that of the first active object below it (each object before its children) that has one.
const Text* TextOf(const GameObject& object);

// The text in double quotes with line breaks as \n, as a script writes it.
std::string QuotedText(std::string_view text);

}  // namespace longshot::automation
