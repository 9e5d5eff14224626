/*
 * Walks the active objects in drawing order and writes the widgets among them as indented text.
 * WalkActiveObjects gathers the roots and Walk descends from each, calling the visitor on a parent
 * before its children. DumpWidgets is such a visitor: it keeps a stack of open widget ancestors
 * for the indentation and leaves the line itself to DescribeWidget.
 */
#include "platform/ui/WidgetTree.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cstdio>
#include <vector>

namespace longshot {

namespace {
void Walk(GameObject& object, int depth, const std::function<void(GameObject&, int)>& visit) {
    // Returning here skips the whole branch, not just this object.
    if (!object.activeInHierarchy() || object.isBeingDestroyed()) return;
    visit(object, depth);
    // The child count is read again at each step, so children that the visitor appends to this
    // object are walked too, unlike new roots.
    for (int i = 0; i < object.transform().childCount(); ++i)
        Walk(object.transform().GetChild(i)->gameObject(), depth + 1, visit);
}

// Has to cover each component DescribeWidget reports, or an object carrying only that one would be
// left out of the dump.
bool IsWidget(const GameObject& object) {
    return object.GetComponent<RectTransform>() || object.GetComponent<Text>() ||
           object.GetComponent<Image>() || object.GetComponent<Slider>() ||
           object.GetComponent<Button>() || object.GetComponent<CanvasGroup>();
}

std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

}  // namespace

std::string QuotedWidgetText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Line breaks are replaced before EscapeControls runs, so they read as \n and not as a hex
        // code.
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += {'\\', c};
        else
            out += c;
    }
    // Texts carry players' names from the network: no control reaches the terminal raw.
    return Debug::EscapeControls(out) + "\"";
}

void WalkActiveObjects(Engine& engine, const std::function<void(GameObject&, int depth)>& visit) {
    // A visitor may create objects; walk the roots as they stood.
    std::vector<GameObject*> roots;
    for (const auto& object : engine.objects())
        if (!object->transform().parent()) roots.push_back(object.get());
    for (GameObject* root : roots) Walk(*root, 0, visit);
}

std::string DescribeWidget(const GameObject& object) {
    std::string line = Debug::EscapeControls(object.name);
    if (const auto* text = object.GetComponent<Text>())
        line += " text " + QuotedWidgetText(text->shownText());
    if (const auto* slider = object.GetComponent<Slider>())
        line += " slider " + Number(slider->value);
    // A Simple image is drawn whole whatever its fillAmount, so only Filled ones show the figure.
    if (const auto* image = object.GetComponent<Image>(); image && image->type == ImageType::Filled)
        line += " fill " + Number(image->fillAmount);
    if (const auto* group = object.GetComponent<CanvasGroup>())
        line += " alpha " + Number(group->alpha);
    if (const auto* button = object.GetComponent<Button>())
        line += button->IsPressable() ? " button" : " button unpressable";
    return line;
}

std::string DumpWidgets(Engine& engine) {
    std::string dump;
    // Indentation counts widget ancestors only: the depth of the nearest printed ancestor + 1.
    std::vector<std::pair<int, int>> printed;  // (hierarchy depth, indentation) of the open chain
    WalkActiveObjects(engine, [&](GameObject& object, int depth) {
        while (!printed.empty() && printed.back().first >= depth) printed.pop_back();
        if (!IsWidget(object)) return;
        // With widgets at depths 0 and 2 and a plain object between them at depth 1, the inner
        // widget gets indent 1, not 2. A widget that follows at depth 1 first pops the depth 2
        // entry and also gets indent 1.
        const int indent = printed.empty() ? 0 : printed.back().second + 1;
        dump +=
            std::string(static_cast<std::size_t>(indent) * 2, ' ') + DescribeWidget(object) + "\n";
        printed.emplace_back(depth, indent);
    });
    return dump;
}

}  // namespace longshot
