#pragma once
// What the battle's screen shows, read as a player reads it: whether a widget is shown, the text
// it draws, how full a bar or ring is, how opaque an overlay is, which face a dial shows. Every
// widget is found by its automation name (automation::Locate), never through a component of the
// game. Main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace longshot {
class Engine;
class GameObject;
}  // namespace longshot

namespace longshot::bot {

class HudReadings {
public:
    explicit HudReadings(const Engine& engine) : engine_(engine) {}

    // Shown on the screen: active in the hierarchy.
    bool Shown(std::string_view name) const;
    // The text the widget draws while shown; empty when it is hidden or has none.
    std::string Text(std::string_view name) const;
    // The text of a hidden widget too, as a table cell keeps it between showings.
    std::string KeptText(std::string_view name) const;
    // A filled image's fill, a slider's value or a group's alpha (automation::ValueOf); nullopt
    // when the widget is hidden or has none.
    std::optional<float> Value(std::string_view name) const;
    // The opacity an image is drawn with (the blood overlay's flash); 0 when hidden.
    float ImageAlpha(std::string_view name) const;
    // The number on a dial's face (its picture "..._N"); nullopt when the face has no number.
    std::optional<int> DialFace(std::string_view name) const;
    // Whether a text widget is drawn in about that colour (the local player's gold row).
    bool TextInColour(std::string_view name, float r, float g, float b) const;

private:
    GameObject* Object(std::string_view name) const;
    const Engine& engine_;
};

}  // namespace longshot::bot
