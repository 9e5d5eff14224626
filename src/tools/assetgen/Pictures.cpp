#include "tools/assetgen/Pictures.h"

#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace longshot::assetgen {
namespace {

constexpr float kPi = 3.14159265f;

// A rifle seen from its left side, facing right: stock, body, magazine, barrel and scope. Gun
// types differ in length and bulk (.22 close range, 7.62 mid, .50 long); numbers within a type
// in finish and fittings.
Canvas Gun(int type, int number) {
    Canvas c(256, 96);
    const std::array<Rgba, 7> finishes = {Hex(0x2b2d2f), Hex(0x5a3b22), Hex(0x3d4a2c), Hex(0x8a7650),
                                          Hex(0x1f2a36), Hex(0x4b4b4b), Hex(0x6b2f2a)};
    const Rgba body = finishes[static_cast<std::size_t>(number)];
    const Rgba metal = Hex(0x1c1d1f), light = Hex(0x9aa3a8);
    const float barrelEnd = 200.0f + 18.0f * type + 3.0f * number;
    const float bulk = 1.0f + 0.18f * type;
    const float mid = 52;
    // Stock
    c.Polygon({{8, mid - 10 * bulk}, {70, mid - 8 * bulk}, {78, mid + 6 * bulk}, {40, mid + 10 * bulk},
               {10, mid + 22 * bulk}, {6, mid + 20 * bulk}},
              body);
    // Receiver and fore-end
    c.RoundedRect(66, mid - 9 * bulk, 150 + 8.0f * type, mid + 7 * bulk, 4, body);
    c.Rect(66, mid - 9 * bulk, 150 + 8.0f * type, mid - 6 * bulk, Mix(body, Hex(0xffffff), 0.25f));
    // Grip, trigger guard, magazine
    c.Polygon({{78, mid + 5}, {92, mid + 5}, {86, mid + 26}, {74, mid + 24}}, Mix(body, metal, 0.4f));
    c.Ring(100, mid + 11, 7, 2.5f, metal);
    c.Rect(108, mid + 6, 122 + 2.0f * type, mid + 22 + 4.0f * type, metal);
    // Barrel with its muzzle brake on the big guns
    c.Rect(140, mid - 5 * bulk, barrelEnd, mid - 1 * bulk, metal);
    c.Line({140, mid - 4.5f * bulk}, {barrelEnd, mid - 4.5f * bulk}, 1, light);
    if (type >= 1) c.Rect(barrelEnd - 10, mid - 7 * bulk, barrelEnd + 2, mid + 1 * bulk, metal);
    // Scope on its mounts
    const float scopeY = mid - 20 * bulk;
    c.Rect(92, scopeY + 6, 96, mid - 8 * bulk, metal);
    c.Rect(128, scopeY + 6, 132, mid - 8 * bulk, metal);
    c.RoundedRect(80, scopeY - 4, 148 + 4.0f * number, scopeY + 7, 5, metal);
    c.Rect(84, scopeY - 3, 144 + 4.0f * number, scopeY - 1, Mix(metal, light, 0.5f));
    c.Disc(150 + 4.0f * number, scopeY + 1.5f, 6, Hex(0x2a7fbf, 0.9f));
    if (number % 2 == 1) c.Line({150, mid + 2}, {175, mid + 30}, 2, metal);  // a bipod leg
    return c;
}

// The reticle over the scope view, for a 16:9 screen that it fills: clear glass inside the
// circle, black outside it.
Canvas Reticle(int kind) {
    const int width = 960, height = 540;
    const float cx = width / 2.0f, cy = height / 2.0f, radius = height * 0.48f;
    Canvas c(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            c.Blend(x, y, Hex(0x000000), std::clamp(d - radius + 0.5f, 0.0f, 1.0f));
            // A dark rim inside the glass.
            if (d < radius) c.Blend(x, y, Hex(0x000000), 0.55f * std::pow(d / radius, 9.0f));
        }
    const Rgba ink = Hex(0x050505, 0.95f);
    // Thick posts from the rim, a thin cross in the middle.
    const float gap = kind == 1 ? 45 : 75, post = 3.0f;
    c.Rect(cx - post, cy + gap, cx + post, cy + radius, ink);
    c.Rect(cx - radius, cy - post, cx - gap, cy + post, ink);
    c.Rect(cx + gap, cy - post, cx + radius, cy + post, ink);
    c.Line({cx, cy - radius}, {cx, cy + gap}, 1.2f, ink);
    c.Line({cx - gap, cy}, {cx + gap, cy}, 1.2f, ink);
    if (kind >= 2)  // mil dots
        for (int i = 1; i <= 4; ++i) {
            const float step = gap / 4.5f * i;
            c.Disc(cx + step, cy, 2.2f, ink);
            c.Disc(cx - step, cy, 2.2f, ink);
            c.Disc(cx, cy + step, 2.2f, ink);
            c.Disc(cx, cy - step, 2.2f, ink);
        }
    if (kind == 3) {  // drop marks below the centre and a lit dot
        for (int i = 1; i <= 6; ++i)
            c.Line({cx - 10.0f + i, cy + 11.0f * i}, {cx + 10.0f - i, cy + 11.0f * i}, 1.2f, ink);
        c.Disc(cx, cy, 2.5f, Hex(0xff2a1a));
    }
    return c;
}

// The screen of the range-table device: a dark LCD in a rugged case.
Canvas Pda(int kind) {
    Canvas c(256, 320);
    c.RoundedRect(0, 0, 256, 320, 22, Hex(0x2a2e26));
    c.RoundedRect(6, 6, 250, 314, 18, Hex(0x3a4034));
    const std::array<std::uint32_t, 3> screens = {0x14261a, 0x1a2630, 0x2a2314};
    c.RoundedRect(18, 30, 238, 296, 6, Hex(screens[static_cast<std::size_t>(kind - 1)]));
    for (int i = 0; i < 9; ++i) c.Line({24, 58.0f + 30 * i}, {232, 58.0f + 30 * i}, 1, Hex(0x5fd38a, 0.18f));
    c.Line({92, 36}, {92, 290}, 1, Hex(0x5fd38a, 0.18f));
    for (int i = 0; i < 3; ++i) c.Disc(108.0f + 20 * i, 16, 4, Hex(i == kind - 1 ? 0x5fd38a : 0x55604a));
    return c;
}

// Camouflage cloth: layers of tiling noise cut into patches of the pattern's colours.
Canvas Camo(int number) {
    const std::array<std::array<std::uint32_t, 4>, 8> palettes = {{
        {0x556b2f, 0x6b8e23, 0x3b4a22, 0x8f9a6a},  // standard
        {0x2f3d1f, 0x5b6b2b, 0x6e4e2e, 0x161a12},  // woodland
        {0xc2a66b, 0xa88a52, 0xd9c79a, 0x7e6a43},  // desert
        {0xe8ecef, 0xbfc8cf, 0x8d99a3, 0xf9fbfc},  // snow
        {0x6b6e70, 0x8e9194, 0x3e4143, 0xb3b6b8},  // urban
        {0x1c2433, 0x2d3a52, 0x121820, 0x44556f},  // night
        {0x4a5d23, 0x6b7d2e, 0x2e3b16, 0x8a8f4a},  // ghillie
        {0x7a2e1e, 0x3b2a1a, 0xc2633a, 0x1e1a16},  // tiger
    }};
    const auto& p = palettes[static_cast<std::size_t>(number)];
    const int size = 256;
    Canvas c(size, size, Hex(p[0]));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            const float stretch = number == 7 ? 3.0f : 1.0f;
            const float a = Noise(u, v * stretch, 4, 3, 11 + number);
            const float b = Noise(u + 0.37f, v, 6, 3, 29 + number);
            const float d = Noise(u, v, 8, 2, 47 + number);
            Rgba colour = Hex(p[0]);
            if (a > 0.58f) colour = Hex(p[1]);
            if (b > 0.62f) colour = Hex(p[2]);
            if (d > 0.70f) colour = Hex(p[3]);
            // A little grain so large patches read as cloth.
            const float grain = (Noise(u, v, 64, 1, 5) - 0.5f) * 0.08f;
            colour.r += grain, colour.g += grain, colour.b += grain;
            c.at(x, y) = colour;
        }
    return c;
}

// Hills against the sky, nearer ones darker, for the league pictures and the menu background.
void Landscape(Canvas& c, Rgba skyTop, Rgba skyBottom, Rgba hills, int seed, float horizon) {
    c.VerticalGradient(0, static_cast<float>(c.height()), skyTop, skyBottom);
    for (int layer = 0; layer < 3; ++layer) {
        const Rgba shade = Mix(skyBottom, hills, 0.45f + 0.27f * layer);
        const float base = horizon + layer * c.height() * 0.12f;
        for (int x = 0; x < c.width(); ++x) {
            const float u = static_cast<float>(x) / c.width();
            const float top = base - Noise(u, 0.3f * layer, 3 + layer, 3, seed + layer) * c.height() * 0.28f;
            for (int y = std::max(0, static_cast<int>(top)); y < c.height(); ++y)
                c.Blend(x, y, shade, std::clamp(y + 1.0f - top, 0.0f, 1.0f));
        }
    }
}

// League L (bronze, silver, master) at range R (close, mid, long): the league's light (day,
// night, mist as the battle shows it), hills further off for longer ranges, the league's colour
// as a frame and R + 1 chevrons.
Canvas League(int league, int range) {
    Canvas c(320, 224);
    const std::array<std::array<std::uint32_t, 3>, 3> looks = {{
        {0x4f8fd0, 0xcfe3f0, 0x4f6b32},  // daylight
        {0x0b1020, 0x2a3350, 0x10141c},  // night
        {0x8c8176, 0xc9bfae, 0x5a5048},  // mist
    }};
    const auto& look = looks[static_cast<std::size_t>(league)];
    Landscape(c, Hex(look[0]), Hex(look[1]), Hex(look[2]), 100 + 3 * league + range,
              120.0f + 28.0f * (2 - range));
    if (league == 1)
        for (int i = 0; i < 40; ++i)
            c.Disc(static_cast<float>((i * 73) % 320), static_cast<float>((i * 37) % 90), 0.9f, Hex(0xffffff, 0.8f));
    const std::array<std::uint32_t, 3> metals = {0xcd7f32, 0xc0c8d0, 0xffcf3a};
    const Rgba metal = Hex(metals[static_cast<std::size_t>(league)]);
    c.Rect(0, 0, 320, 8, metal);
    c.Rect(0, 216, 320, 224, metal);
    c.Rect(0, 0, 8, 224, metal);
    c.Rect(312, 0, 320, 224, metal);
    for (int i = 0; i <= range; ++i) {
        const float y = 22.0f + 14 * i;
        c.Polygon({{20, y}, {36, y + 8}, {52, y}, {52, y + 6}, {36, y + 14}, {20, y + 6}}, metal);
    }
    // The target the range is about: a small figure, smaller the further it stands.
    const float s = 1.0f - 0.3f * range, fx = 240, fy = 150.0f + 10 * range;
    c.Disc(fx, fy - 22 * s, 5 * s, Hex(0x202020));
    c.Rect(fx - 5 * s, fy - 16 * s, fx + 5 * s, fy + 6 * s, Hex(0x202020));
    return c;
}

// A dial drum seen through its window, turned to click `click` of `clicks`: ticks that scroll
// with the click, a fixed red index in the middle, the value under it. Horizontal for the
// gravity dial (300 x 80), vertical for the wind dial (80 x 300).
Canvas Dial(bool horizontal, int click, int clicks) {
    const int w = horizontal ? 300 : 80, h = horizontal ? 80 : 300;
    Canvas c(w, h);
    c.RoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 10, Hex(0x0c0e0c, 0.9f));
    c.RoundedRect(4, 4, w - 4.0f, h - 4.0f, 8, Hex(0x263026, 0.95f));
    const float length = static_cast<float>(horizontal ? w : h), spacing = 14;
    const float centre = length / 2;
    // The drum's shading: darker towards its ends, as a cylinder.
    for (int i = 4; i < static_cast<int>(length) - 4; ++i) {
        const float t = std::abs(i - centre) / centre;
        for (int j = 4; j < (horizontal ? h : w) - 4; ++j)
            c.Blend(horizontal ? i : j, horizontal ? j : i, Hex(0x000000), 0.55f * t * t);
    }
    for (int tick = -clicks; tick <= 2 * clicks; ++tick) {
        const float at = centre + (tick - click) * spacing;
        if (at < 10 || at > length - 10) continue;
        const bool major = tick % 5 == 0;
        const float from = major ? 14 : 24, to = (horizontal ? h : w) - (major ? 14.0f : 24.0f);
        const Rgba ink = Hex(0xdfe6d8, tick < 0 || tick >= clicks ? 0.25f : 0.9f);
        if (horizontal)
            c.Line({at, from}, {at, to}, major ? 2.5f : 1.5f, ink);
        else
            c.Line({from, at}, {to, at}, major ? 2.5f : 1.5f, ink);
    }
    if (horizontal) {
        c.Polygon({{centre - 8, 0}, {centre + 8, 0}, {centre, 14}}, Hex(0xff3a20));
        c.Polygon({{centre - 8, 80}, {centre + 8, 80}, {centre, 66}}, Hex(0xff3a20));
    } else {
        c.Polygon({{0, centre - 8}, {0, centre + 8}, {14, centre}}, Hex(0xff3a20));
        c.Polygon({{80, centre - 8}, {80, centre + 8}, {66, centre}}, Hex(0xff3a20));
    }
    return c;
}

// The binoculars' view: two overlapping round fields, black around them.
Canvas Binocular() {
    const int w = 640, h = 360;
    Canvas c(w, h);
    const float r = h * 0.48f, cy = h / 2.0f, left = w / 2.0f - r * 0.62f, right = w / 2.0f + r * 0.62f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = std::min(std::hypot(x + 0.5f - left, y + 0.5f - cy), std::hypot(x + 0.5f - right, y + 0.5f - cy));
            c.Blend(x, y, Hex(0x000000), std::clamp(d - r + 0.5f, 0.0f, 1.0f));
            // The lenses darken only near their rims, so most of each field is clear glass.
            if (d < r) c.Blend(x, y, Hex(0x000000), 0.5f * std::pow(d / r, 24.0f));
        }
    c.Line({w / 2.0f - 30, cy}, {w / 2.0f + 30, cy}, 1, Hex(0x000000, 0.6f));
    for (int i = -3; i <= 3; ++i) c.Line({w / 2.0f + 10 * i, cy - 4}, {w / 2.0f + 10 * i, cy + 4}, 1, Hex(0x000000, 0.6f));
    return c;
}

// Blood on the lens when the player is hit: red, thick at the edges, clear in the middle.
Canvas BloodScreen() {
    const int w = 640, h = 360;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
            const float edge = std::hypot((u - 0.5f) * 2, (v - 0.5f) * 2) / 1.414f;
            const float splash = Noise(u, v, 6, 4, 77);
            const float a = std::clamp((edge * 1.4f + splash * 0.6f - 0.85f) * 3.0f, 0.0f, 0.85f);
            c.Blend(x, y, Mix(Hex(0x8a0000), Hex(0x3a0000), splash), a);
        }
    return c;
}

// The damage-direction arrow, pointing up (the game turns it towards the shooter).
Canvas HitIndicator() {
    Canvas c(128, 128);
    c.Polygon({{64, 4}, {100, 52}, {76, 52}, {76, 92}, {52, 92}, {52, 52}, {28, 52}}, Hex(0xe02010, 0.9f));
    c.Polygon({{64, 14}, {88, 46}, {64, 46}}, Hex(0xff8060, 0.6f));
    return c;
}

// A ring that a radial fill draws round as a cooldown runs (the fill sweeps the picture's
// angles, so only the band shows): white, for the widget's colour to tint.
Canvas Ring() {
    Canvas c(128, 128);
    c.Ring(64, 64, 54, 9, Hex(0xffffff));
    c.Ring(64, 64, 59, 1.5f, Hex(0x000000, 0.45f));
    c.Ring(64, 64, 49, 1.5f, Hex(0x000000, 0.45f));
    return c;
}

// The revenge mark beside the name of the player who last killed us: a red target badge.
Canvas KillerMark() {
    Canvas c(64, 64);
    const Rgba red = Hex(0xe0261a), dark = Hex(0x3a0906, 0.85f);
    c.Disc(32, 32, 30, dark);
    c.Ring(32, 32, 22, 4, red);
    c.Disc(32, 32, 5, red);
    for (float sign : {-1.0f, 1.0f}) {
        c.Line({32 + sign * 10, 32}, {32 + sign * 29, 32}, 4, red);
        c.Line({32, 32 + sign * 10}, {32, 32 + sign * 29}, 4, red);
    }
    return c;
}

// A plain bevelled plate that the widgets tint: lighter top edge, darker bottom.
Canvas Plate(int width, int height, float radius) {
    Canvas c(width, height);
    c.RoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), radius, Hex(0xb8b8b8));
    c.RoundedRect(1.5f, 1.5f, width - 1.5f, height - 1.5f, radius - 1, Hex(0xf2f2f2));
    for (int y = 2; y < height - 2; ++y) {
        const float t = static_cast<float>(y) / height;
        for (int x = 2; x < width - 2; ++x) c.Blend(x, y, Hex(0x000000), 0.18f * t * t);
    }
    c.Rect(radius, 2, width - radius, 3.5f, Hex(0xffffff, 0.8f));
    return c;
}

// A thick chevron pointing right or left, white over a soft shadow: the screens tint it opaque
// where the arrow leads somewhere and nearly clear at the end of the list.
Canvas Arrow(bool right) {
    Canvas c(60, 110);
    const std::vector<Point> chevron = {{12, 12}, {28, 12}, {52, 55}, {28, 98}, {12, 98}, {36, 55}};
    auto placed = [&](float shift) {
        std::vector<Point> points;
        for (const Point& p : chevron)
            points.push_back({right ? p.x + shift : 60 - p.x + shift, p.y + shift});
        return points;
    };
    c.Polygon(placed(2.5f), Hex(0x000000, 0.45f));
    c.Polygon(placed(0.0f), Hex(0xffffff));
    return c;
}

// A day of the reward cycle: a panel with a coin (or a crystal on the fourth day).
Canvas DayPanel(int day) {
    Canvas c(210, 240);
    c.RoundedRect(0, 0, 210, 240, 14, Hex(0x283024));
    c.RoundedRect(4, 4, 206, 236, 11, Hex(day == 4 ? 0x2c3c52 : 0x3a4a2c));
    // Under the amount the scene writes in the middle (and, on day 4, beside the crystals).
    if (day == 4) {
        c.Polygon({{140, 176}, {156, 192}, {140, 214}, {124, 192}}, Hex(0x49bcff));
        c.Polygon({{140, 176}, {156, 192}, {140, 194}}, Hex(0x8fd8ff));
    } else {
        c.Disc(105, 205, 12.0f + 3 * day, Hex(0xd9a520));
        c.Ring(105, 205, 8.0f + 3 * day, 2.5f, Hex(0xf5d060));
    }
    return c;
}

}  // namespace

std::string WritePictures(const std::filesystem::path& root) {
    const std::filesystem::path gui = root / "GUI";
    std::string error;
    auto save = [&](const Canvas& canvas, const std::string& name) {
        if (error.empty()) error = canvas.Save(gui / (name + ".png"));
    };
    for (int type = 1; type <= 3; ++type) {
        for (int number = 0; number < 7; ++number)
            save(Gun(type - 1, number), "GUNS/gun_" + std::to_string(type) + "_" + std::to_string(number));
        save(Reticle(type), "SniperGrid/grid_" + std::to_string(type));
        save(Pda(type), "PDAGrid/pda_" + std::to_string(type));
    }
    for (int number = 0; number < 8; ++number) save(Camo(number), "CAMO/camo_" + std::to_string(number));
    for (int league = 0; league < 3; ++league)
        for (int range = 0; range < 3; ++range)
            save(League(league, range), "LEAGUES/league_" + std::to_string(3 * league + range));
    // The battle display's own pictures, one dial face a click.
    for (int click = 0; click <= 20; ++click) save(Dial(true, click, 21), "HUD/dial_gravity_" + std::to_string(click));
    for (int click = 0; click <= 36; ++click) save(Dial(false, click, 37), "HUD/dial_wind_" + std::to_string(click));
    save(Binocular(), "HUD/binocular");
    save(BloodScreen(), "HUD/blood_screen");
    save(HitIndicator(), "HUD/hit_indicator");
    save(Ring(), "HUD/ring");
    save(KillerMark(), "HUD/killer_mark");
    for (int day = 1; day <= 4; ++day) save(DayPanel(day), "MENU/day_" + std::to_string(day));
    save(Plate(128, 64, 8), "MENU/button");
    save(Plate(64, 16, 4), "MENU/bar");
    save(Arrow(false), "MENU/arrow_left");
    save(Arrow(true), "MENU/arrow_right");
    // At the canvas's own size: a window of 1280 x 720 draws it texel for pixel.
    Canvas background(1280, 720);
    Landscape(background, Hex(0x1a2a38), Hex(0x6a7a6a), Hex(0x0e140e), 7, 420);
    background.Rect(0, 0, 1280, 720, Hex(0x000000, 0.35f));
    save(background, "MENU/background");
    return error;
}

}  // namespace longshot::assetgen
