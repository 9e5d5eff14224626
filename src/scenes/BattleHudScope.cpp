// The scope view (Optic: reticle, gun, range tables, the name panel, the dials and meters) and
// the binocular view.
#include <memory>
#include <string>
#include <vector>

#include "battle/GUIDialControlGravity.h"
#include "battle/GUIDialControlWind.h"
#include "battle/GUIDistMeter.h"
#include "battle/GUIWindIndicator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/LevelSceneParts.h"

namespace longshot::level_scene {
namespace {

constexpr int kGravityFaces = 21;  // clicks 0..20
constexpr int kWindFaces = 37;     // clicks 0..36
constexpr Color kTableText{0.85f, 1.0f, 0.85f, 1.0f};
constexpr Color kKillerMark{0.90f, 0.15f, 0.10f, 1.0f};

Image* FilledImage(Transform& parent, std::string name, const ui::Spot& spot, const Color& color,
                   FillMethod method, int origin) {
    Image* image = ui::Picture(parent, std::move(name), spot, color);
    image->type = ImageType::Filled;
    image->fillMethod = method;
    image->fillOrigin = origin;
    image->fillAmount = 0.0f;
    return image;
}

// One face a click ("GUI/HUD/dial_gravity_0" ...), the dial turned to it; where the build has
// only the dial's one face, that face for every click, so the dial is drawn though it does not
// turn.
std::vector<std::shared_ptr<const Sprite>> DialFaces(const std::string& name, int count) {
    if (ui::PictureExists(name + "_0") || !ui::PictureExists(name))
        return ui::PictureList(name + "_", count);
    return std::vector<std::shared_ptr<const Sprite>>(static_cast<std::size_t>(count),
                                                      ui::PictureResource(name));
}

// The range tables and the gun's data card on the left of the scope, where nothing is pressed:
// the drop table under the card, the gravity and wind columns under it. Each is sized for the
// longest tables of the bundle (a heading and eight ranges, the long-range guns'), so the two
// never meet whatever gun is carried.
void BuildRangeTables(Transform& optic) {
    ui::Picture(optic, "GridPDA", {ui::kTopLeft, {20, -20}, {300, 220}}, Color{1, 1, 1, 0.8f});
    ui::Label(optic, "GunNamePDA", {ui::kTopLeft, {20, -250}, {300, 30}}, 18,
              TextAnchor::MiddleLeft)
        ->color = kTableText;
    ui::Label(optic, "PDARanges", {ui::kTopLeft, {20, -285}, {300, 180}}, 16, TextAnchor::UpperLeft)
        ->color = kTableText;
    const char* columns[] = {"RangesDist", "RangesGrav", "RangesWind1", "RangesWind2",
                             "RangesWind3"};
    for (int i = 0; i < 5; ++i)
        ui::Label(optic, columns[i], {ui::kTopLeft, {20.0f + 62.0f * i, -475}, {60, 180}}, 15,
                  TextAnchor::UpperLeft)
            ->color = kTableText;
}

void BuildInstruments(BattleBuild& build, Transform& optic) {
    GUIControl& gui = build.gui;
    // The name of the soldier under the cross-hair and the revenge mark beside it.
    GameObject* panel = ui::Node(optic, "PanelName", {ui::kCentre, {0, -120}, {380, 44}});
    gui.TextNameTarget =
        ui::Label(panel->transform(), "TextNameTarget", {ui::kCentre, {0, 0}, {320, 44}}, 24);
    ui::Picture(panel->transform(), "ImageKiller", {ui::kRight, {0, 0}, {40, 40}}, Color::white)
        ->sprite = ui::PictureResource("GUI/HUD/killer_mark", kKillerMark);

    ui::Label(optic, "DistMeter", {ui::kCentre, {0, -170}, {200, 36}}, 22)
        ->gameObject()
        .AddComponent<GUIDistMeter>();
    GameObject* wind = ui::Node(optic, "WindIndicator", {ui::kCentre, {0, 170}, {320, 20}});
    FilledImage(wind->transform(), "WindLeft", {ui::kLeft, {0, 0}, {160, 20}}, ui::palette::kAccent,
                FillMethod::Horizontal, 1);
    FilledImage(wind->transform(), "WindRight", {ui::kRight, {0, 0}, {160, 20}},
                ui::palette::kAccent, FillMethod::Horizontal, 0);
    wind->AddComponent<GUIWindIndicator>();

    // The dials are swiped: right of the aiming zone, below and left of the fire button.
    gui.DialGravity = DialFaces("GUI/HUD/dial_gravity", kGravityFaces);
    gui.DialWind = DialFaces("GUI/HUD/dial_wind", kWindFaces);
    gui.DialGravityImage = ui::Picture(optic, "DialGravityImage",
                                       {ui::kBottomRight, {-220, 30}, {300, 80}}, Color::white);
    gui.DialGravityImage->sprite = gui.DialGravity[0];
    gui.DialGravityImage->gameObject().AddComponent<GUIDialControlGravity>();
    gui.DialWindImage = ui::Picture(optic, "DialWindImage",
                                    {ui::kBottomRight, {-220, 140}, {80, 300}}, Color::white);
    gui.DialWindImage->sprite = gui.DialWind[18];
    gui.DialWindImage->gameObject().AddComponent<GUIDialControlWind>();
    gui.audioClick = ui::SoundResource("AudioDone/ClickDial");
}

}  // namespace

void BuildCanvas(BattleBuild& build) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    build.canvas = &canvas->transform();
}

void BuildScope(BattleBuild& build) {
    GUIControl& gui = build.gui;
    Transform& canvas = *build.canvas;

    // The scope: the weapon fills the reticle, gun picture and name, and the tables when the
    // scene is created, then hides it until the player looks through it.
    GameObject* optic = ui::Fill(canvas, "Optic");
    gui.Optic = optic;
    Transform& at = optic->transform();
    ui::ScreenMask(at, "Grid", Color::black);
    // The gun's picture on the range-table device's screen, above its tables.
    ui::Picture(at, "GunIcon", {ui::kTopLeft, {50, -40}, {240, 84}}, Color::white);
    ui::Label(at, "Gun Name", {ui::kTop, {0, -60}, {400, 36}}, 24);
    BuildRangeTables(at);
    BuildInstruments(build, at);

    // The binoculars: the view through two round fields, black around them (without the
    // picture, the view unframed rather than painted white).
    GameObject* binocular = ui::Fill(canvas, "Binocular");
    ui::ScreenMask(binocular->transform(), "BinocularFields", Color::black)->sprite =
        ui::PictureResource("GUI/HUD/binocular", Color::clear);
    gui.Binocular = binocular;
}

}  // namespace longshot::level_scene
