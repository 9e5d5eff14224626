#pragma once
// The active objects in drawing order (see EventSystem.h), for hit tests, the renderer and the
// automation driver's dump.
#include <functional>
#include <string>
#include <string_view>

namespace longshot {

class Engine;
class GameObject;

// Visits every object active in the hierarchy, each before its children; depth 0 for roots.
void WalkActiveObjects(Engine& engine, const std::function<void(GameObject&, int depth)>& visit);

// One line per active object that carries a widget (RectTransform, Text, Image, Slider, Button,
// CanvasGroup), indented two spaces per widget ancestor:
//   name [text "…"] [slider 0.50] [fill 0.25] [alpha 0.50] [button] / [button unpressable]
// Texts show what is drawn (up to the first NUL) with line breaks as \n.
std::string DumpWidgets(Engine& engine);
// The same for one object, without indentation or line end.
std::string DescribeWidget(const GameObject& object);
// A text as the dumps show it: in double quotes, with \n for a line break, the quote and the
// backslash escaped, and every other control written as the log writes it (\xNN). Object names
// in the dumps are escaped the same way.
std::string QuotedWidgetText(std::string_view text);

}  // namespace longshot
