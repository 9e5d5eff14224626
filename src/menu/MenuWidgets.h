#pragma once
// What the menu's screens do to their widgets again and again: show and hide screen objects,
// find the text widget of a scene object, and the colours of prices, captions and arrows.
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"

namespace longshot {

class Image;
class Text;

namespace menu_widgets {

inline constexpr Color kPriceDollars{63.0f / 255.0f, 174.0f / 255.0f, 64.0f / 255.0f, 1.0f};
inline constexpr Color kPriceCrystals{73.0f / 255.0f, 188.0f / 255.0f, 1.0f, 1.0f};
inline constexpr Color kCanEquip{1.0f, 206.0f / 255.0f, 0.0f, 1.0f};
inline constexpr Color kEquipped{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color kArrowOpaque{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kArrowDimmed{1.0f, 1.0f, 1.0f, 30.0f / 255.0f};

inline void Show(const Ref<GameObject>& object) {
    if (object) object->SetActive(true);
}
inline void Hide(const Ref<GameObject>& object) {
    if (object) object->SetActive(false);
}
inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
inline bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

// The first text widget among the object's children (itself included), shown or not.
Text* ChildText(const Ref<GameObject>& object);
// The text widget of the shown scene object `name`; a missing one is logged as an error.
Text* ShownText(const char* name);
// Sets the text of the shown scene object `name`; false (logged) when there is none.
bool SetShownText(const char* name, const std::string& text);
void SetText(const Ref<Text>& widget, const std::string& text);
void SetText(const Ref<Text>& widget, const std::string& text, const Color& color);
// Whether the button on `object` can be pressed; one that cannot is dimmed through the object's
// fading group (added when it has none), as the store dims an upgrade line a gun does not offer.
void SetPressable(const Ref<GameObject>& object, bool pressable);
// The colour of the image on an arrow object.
void SetArrow(const Ref<GameObject>& arrow, bool dimmed);
// Steps `index` to the next or the previous of `count` entries, kept within them: the arrow
// stepped away from looks opaque, the one at an end reached dimmed (the arrows stay pressable).
void StepBetweenArrows(std::int32_t& index, int count, bool next, const Ref<GameObject>& left,
                       const Ref<GameObject>& right);

}  // namespace menu_widgets
}  // namespace longshot
