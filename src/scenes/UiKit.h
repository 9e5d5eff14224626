#pragma once
// Terse widget making for the scene builders. Every widget is an object with a RectTransform
// placed in its parent's rectangle on the 1280 x 720 reference canvas: `Place` pins the widget's
// corner or centre given by `anchor` (0..1 of the parent, the pivot at the same point) at
// `position` canvas units from that point of the parent. Main thread, inside a scene build.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Text.h"

namespace longshot {

class AudioClip;
class Button;
class GameObject;
class Image;
class Slider;
class Transform;
struct Sprite;

namespace ui {

// Where a widget sits in its parent (RectTransform::Place).
struct Spot {
    Vector2 anchor;
    Vector2 position;
    Vector2 size;
};

// Anchors of the parent's rectangle.
inline constexpr Vector2 kTopLeft{0.0f, 1.0f}, kTop{0.5f, 1.0f}, kTopRight{1.0f, 1.0f},
    kLeft{0.0f, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1.0f, 0.5f}, kBottomLeft{0.0f, 0.0f},
    kBottom{0.5f, 0.0f}, kBottomRight{1.0f, 0.0f};

// The look of the menus, shared so that the screens agree.
namespace palette {
inline constexpr Color kBackground{0.10f, 0.12f, 0.10f, 1.0f};
inline constexpr Color kBlurredBackground{0.10f, 0.12f, 0.10f, 0.85f};
inline constexpr Color kBar{0.05f, 0.06f, 0.05f, 0.90f};
inline constexpr Color kPanel{0.16f, 0.18f, 0.16f, 0.95f};
inline constexpr Color kStatusPanel{0.0f, 0.0f, 0.0f, 0.85f};
inline constexpr Color kButton{0.28f, 0.32f, 0.26f, 1.0f};
inline constexpr Color kAccent{1.0f, 206.0f / 255.0f, 0.0f, 1.0f};  // the equip yellow
inline constexpr Color kDollars{63.0f / 255.0f, 174.0f / 255.0f, 64.0f / 255.0f, 1.0f};
inline constexpr Color kCrystals{73.0f / 255.0f, 188.0f / 255.0f, 1.0f, 1.0f};
inline constexpr Color kMark{0.90f, 0.15f, 0.10f, 1.0f};  // "new" marks on buttons
inline constexpr Color kDimmed{0.5f, 0.5f, 0.5f, 0.5f};   // awards not won, tiers not bought
}  // namespace palette

// A bare widget: an object with a RectTransform.
GameObject* Node(Transform& parent, std::string name, const Spot& spot);
// A widget that fills its parent.
GameObject* Fill(Transform& parent, std::string name);
// A widget filling its parent with a plain image of that colour (screens and panels).
GameObject* Panel(Transform& parent, std::string name, const Color& color);
// A plain image (no sprite: a rectangle of its colour until a picture is assigned).
Image* Picture(Transform& parent, std::string name, const Spot& spot, const Color& color);
// A picture of the reference canvas's shape over the whole screen (a mask over the view: the
// scope's ring, the binoculars' fields): in the middle of its parent (the canvas) as large as it
// fits whole, with bands of `surround` (the colour at the picture's edges) from its edges to the
// parent's where the screen is of another shape, so a 4:3 or 21:9 screen is covered with nothing
// stretched. The bands, named `name` and "Top", "Bottom", "Left", "Right", are the picture's
// siblings.
Image* ScreenMask(Transform& parent, std::string name, const Color& surround);
Text* Label(Transform& parent, std::string name, const Spot& spot, int fontSize,
            TextAnchor alignment = TextAnchor::MiddleCenter, std::string text = {});
// A bar drawn in that colour up to its value.
Slider* Bar(Transform& parent, std::string name, const Spot& spot,
            const Color& color = palette::kAccent);
// A button with a background image; `onClick` runs when it is pressed.
Button* Press(Transform& parent, std::string name, const Spot& spot, std::function<void()> onClick,
              const Color& color = palette::kButton);
// An arrow button (a chevron picture, white; the screens dim it at the end of a list).
Button* ArrowPress(Transform& parent, std::string name, const Spot& spot, bool right,
                   std::function<void()> onClick);
// A button with its caption as a child object named `captionName`, filling the button.
struct Captioned {
    Button* button;
    Text* caption;
};
Captioned CaptionedPress(Transform& parent, std::string name, std::string captionName,
                         const Spot& spot, std::function<void()> onClick, int fontSize = 22,
                         std::string caption = {});

// A button action that calls the operation on the component while it is alive (the scene may
// outlive it by a frame while a load replaces it).
template <class Owner, class... Params, class... Args>
std::function<void()> Call(Owner& owner, void (Owner::*operation)(Params...), Args... args) {
    return [target = Ref<Owner>(&owner), operation, args...] {
        if (Owner* live = target.get()) (live->*operation)(args...);
    };
}

// The built-in picture of that name (without extension) if the resources hold it, otherwise a
// 1 x 1 stand-in of that name, so picture lists keep their lengths and a dump tells which
// picture is shown without the artwork installed. The stand-in is of the colour given, for
// pictures that the game tints white (an overlay that must not flash white without its art).
std::shared_ptr<const Sprite> PictureResource(std::string_view name,
                                              const Color& standInColor = Color::white);
// Whether the built-in resources hold a picture of that name.
bool PictureExists(std::string_view name);
// `count` pictures named prefix0, prefix1, ...
std::vector<std::shared_ptr<const Sprite>> PictureList(std::string_view prefix, int count);
// The built-in sound of that name if present, otherwise a short silent clip of that name.
std::shared_ptr<const AudioClip> SoundResource(std::string_view name);

}  // namespace ui
}  // namespace longshot
