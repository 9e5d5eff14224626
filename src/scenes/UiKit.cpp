/*
 * Builds the basic pieces of the user interface and loads the pictures and sounds they use. Nearly
 * all of the visible pieces start from Node, which places an object at a spot, or Fill, which
 * stretches one over its parent; the other builders add components and return the one the caller
 * will want to change. New objects are attached to the parent passed in, so the order of calls
 * sets the order of siblings. The resource functions check for a file before loading it and fall
 * back to a plain sprite or a short silence, so callers get a usable object and need no null
 * check.
 */
#include "scenes/UiKit.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace longshot::ui {
namespace {

constexpr int kStandInSampleRate = 22050;
// 22050 / 10 gives 2205 samples, which is the clip's whole length because it has one channel.
constexpr int kStandInSamples = kStandInSampleRate / 10;  // a tenth of a second of silence

// Asked before loading so that a build without the artwork does not log a warning for every
// picture of every scene load.
bool ResourceExists(std::string_view name, std::string_view extension) {
    // Without this test an empty root would leave a relative path, and the search would run in the
    // working directory.
    const std::filesystem::path root = Resources::root();
    if (root.empty()) return false;
    std::error_code error;
    // The extension is appended as text, so a name that contains a dot keeps all of it. The
    // overload with an error code returns false on a failed query where the other would throw.
    return std::filesystem::is_regular_file(root / (std::string(name) + std::string(extension)),
                                            error);
}

// Clamping comes first because converting an out-of-range float to a byte is undefined. The added
// half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// The object gets its RectTransform here, so callers add just the visible or clickable component.
GameObject* Node(Transform& parent, std::string name, const Spot& spot) {
    GameObject* object = GameObject::Create(std::move(name), &parent);
    object->AddComponent<RectTransform>()->Place(spot.anchor, spot.position, spot.size);
    return object;
}

GameObject* Fill(Transform& parent, std::string name) {
    GameObject* object = GameObject::Create(std::move(name), &parent);
    object->AddComponent<RectTransform>()->Stretch();
    return object;
}

GameObject* Panel(Transform& parent, std::string name, const Color& color) {
    GameObject* object = Fill(parent, std::move(name));
    object->AddComponent<Image>()->color = color;
    return object;
}

Image* Picture(Transform& parent, std::string name, const Spot& spot, const Color& color) {
    Image* image = Node(parent, std::move(name), spot)->AddComponent<Image>();
    image->color = color;
    return image;
}

// Surrounds a picture of reference size with four bands that take up whatever the canvas has
// beyond it. Returns the centre picture, not the bands.
Image* ScreenMask(Transform& parent, std::string name, const Color& surround) {
    // The canvas is never narrower or lower than the reference, so the picture always fits.
    const Vector2 half{kReferenceCanvasWidth / 2, kReferenceCanvasHeight / 2};
    // Each band is anchored to half the canvas, and the negative sizeDelta takes half the
    // reference off that. On a canvas 200 units wider than the reference, Left and Right are 100
    // wide each; at equal width they shrink to 0.
    const struct {
        const char* side;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    } bands[] = {
        {"Top", {0, 0.5f}, {1, 1}, {0.5f, 1}, {0, -half.y}},
        {"Bottom", {0, 0}, {1, 0.5f}, {0.5f, 0}, {0, -half.y}},
        {"Left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {-half.x, 0}},
        {"Right", {0.5f, 0}, {1, 1}, {1, 0.5f}, {-half.x, 0}},
    };
    for (const auto& band : bands) {
        GameObject* object = GameObject::Create(name + band.side, &parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = band.anchorMin;
        rect->anchorMax = band.anchorMax;
        // The pivot lies on the canvas's outer edge, so the size is taken off the inner side and
        // the band stays against the border.
        rect->pivot = band.pivot;
        rect->anchoredPosition = Vector2::zero;
        rect->sizeDelta = band.sizeDelta;
        object->AddComponent<Image>()->color = surround;
    }
    // The name is moved only here, after the loop has used it for the band names; moving it
    // earlier would leave the bands with their suffix alone.
    return Picture(parent, std::move(name), {kCentre, Vector2::zero, half * 2.0f}, Color::white);
}

Text* Label(Transform& parent, std::string name, const Spot& spot, int fontSize,
            TextAnchor alignment, std::string text) {
    Text* label = Node(parent, std::move(name), spot)->AddComponent<Text>();
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->text = std::move(text);
    return label;
}

// Image and Slider share one object, so the returned slider also leads to the picture that gives
// the bar its colour.
Slider* Bar(Transform& parent, std::string name, const Spot& spot, const Color& color) {
    GameObject* object = Node(parent, std::move(name), spot);
    Image* image = object->AddComponent<Image>();
    image->color = color;
    image->sprite = PictureResource("GUI/MENU/bar");
    return object->AddComponent<Slider>();
}

Button* Press(Transform& parent, std::string name, const Spot& spot, std::function<void()> onClick,
              const Color& color) {
    GameObject* object = Node(parent, std::move(name), spot);
    Image* image = object->AddComponent<Image>();
    image->color = color;
    // A bevelled plate that the colour tints, so buttons read as buttons.
    image->sprite = PictureResource("GUI/MENU/button");
    Button* button = object->AddComponent<Button>();
    button->onClick = std::move(onClick);
    return button;
}

Button* ArrowPress(Transform& parent, std::string name, const Spot& spot, bool right,
                   std::function<void()> onClick) {
    // White leaves the arrow picture's own colours unchanged. Press also sets the plate, which is
    // replaced below.
    Button* button = Press(parent, std::move(name), spot, std::move(onClick), Color::white);
    // The chevron alone, with no plate: the arrow's colour is the whole of its look, so an
    // opaque arrow and a dimmed one differ as the screens mean them to.
    button->gameObject().GetComponent<Image>()->sprite =
        PictureResource(right ? "GUI/MENU/arrow_right" : "GUI/MENU/arrow_left");
    return button;
}

Captioned CaptionedPress(Transform& parent, std::string name, std::string captionName,
                         const Spot& spot, std::function<void()> onClick, int fontSize,
                         std::string caption) {
    Button* button = Press(parent, std::move(name), spot, std::move(onClick));
    // The caption is a child stretched over the button, so it stays centred at any button size and
    // moves or hides with it.
    GameObject* label = Fill(button->transform(), std::move(captionName));
    Text* text = label->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->text = std::move(caption);
    return {button, text};
}

// Does not return null: a picture that is absent or fails to load becomes a single pixel of the
// given colour, which keeps the requested name.
std::shared_ptr<const Sprite> PictureResource(std::string_view name, const Color& standInColor) {
    // Two tests, because a file can exist and still fail to load; both failures go on to the pixel
    // below.
    if (ResourceExists(name, ".png"))
        if (std::shared_ptr<const Sprite> loaded = Resources::Load<Sprite>(name)) return loaded;
    auto standIn = std::make_shared<Sprite>();
    standIn->name = std::string(name);
    standIn->width = 1;
    standIn->height = 1;
    // Four bytes in the order red, green, blue, alpha, matching the width and height of 1.
    standIn->pixels = {Channel(standInColor.r), Channel(standInColor.g), Channel(standInColor.b),
                       Channel(standInColor.a)};
    return standIn;
}

// Tells callers what PictureResource hides by its fallback. It checks that the file is there, not
// that it can be read as a picture.
bool PictureExists(std::string_view name) {
    return ResourceExists(name, ".png");
}

// Names run from 0 without padding: a count of 3 asks for the prefix followed by 0, 1 and 2. The
// count must not be negative, as reserve would take it for a huge size and throw.
std::vector<std::shared_ptr<const Sprite>> PictureList(std::string_view prefix, int count) {
    std::vector<std::shared_ptr<const Sprite>> pictures;
    pictures.reserve(count);
    for (int i = 0; i < count; ++i)
        pictures.push_back(PictureResource(std::string(prefix) + std::to_string(i)));
    return pictures;
}

// Works like PictureResource, with a silent clip under the requested name as the fallback, so a
// caller can play the result either way.
std::shared_ptr<const AudioClip> SoundResource(std::string_view name) {
    if (ResourceExists(name, ".wav"))
        if (std::shared_ptr<const AudioClip> loaded = Resources::Load<AudioClip>(name))
            return loaded;
    return std::make_shared<AudioClip>(std::string(name), kStandInSampleRate, 1,
                                       std::vector<float>(kStandInSamples, 0.0f));
}

}  // namespace longshot::ui
