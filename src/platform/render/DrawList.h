#pragma once
// What one frame draws, as plain data: built by the extraction (DrawListExtraction.h) from the
// engine's scene each frame and handed to the desktop window module, which turns it into GL
// calls. The module links no Longshot library, so this header (with ui/TextAnchor.h, shared with
// the Text widget) holds only standard types and nothing here points into the engine's objects:
// pixels and meshes are shared, read-only data kept alive by the list itself.
//
// Conventions: world space is left-handed, y up, z forward (as the engine's); matrices are
// column-major 4 x 4 (glm's layout); colours are linear 0..1 RGBA; the canvas is in reference
// units (1280 x 720 laid out for the screen's shape, see RectTransform.h), y up from the
// bottom-left, and canvasScale pixels make one unit.
#include "platform/ui/TextAnchor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace longshot {

struct DrawColor {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const DrawColor&, const DrawColor&) = default;
};

using DrawMatrix = std::array<float, 16>;
using DrawVector = std::array<float, 3>;

// RGBA pixels, 8 bits a channel, rows from the top. `key` names the picture for the module's
// texture cache: the same key always carries the same pixels for as long as `owner` lives.
struct DrawTexture {
    std::uint64_t key = 0;
    std::string name;
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr;
    std::shared_ptr<const void> owner;  // keeps `pixels` alive
};

// Triangles in the mesh's own space: xyz positions and normals, uv coordinates (v up), three
// indices a triangle, counter-clockwise seen from outside (left-handed world).
struct DrawMeshData {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    std::vector<std::uint32_t> indices;
    // The box around the positions, for culling what lies outside a camera's view.
    DrawVector boundsMin{};
    DrawVector boundsMax{};
};

// Index into DrawList::textures; kNoTexture for a plain colour.
inline constexpr int kNoTexture = -1;

struct DrawMesh {
    std::string name;  // the object's, for dumps
    std::shared_ptr<const DrawMeshData> mesh;
    std::uint64_t meshKey = 0;  // the module's buffer cache key for `mesh`
    DrawMatrix world{};
    DrawColor color;
    int texture = kNoTexture;
    int layer = 0;  // the object's layer; cameras draw the layers of their culling mask
};

struct DrawCamera {
    std::string name;
    DrawVector position{};
    std::array<float, 4> rotation{0, 0, 0, 1};  // quaternion x, y, z, w
    float fieldOfView = 60;                     // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;  // lower draws first
    std::uint32_t cullingMask = ~0u;
    std::string postProfile;  // the enabled post-processing profile; empty: none
};

struct DrawSky {
    DrawColor color{0.45f, 0.62f, 0.85f, 1};  // the zenith; the horizon fades towards the fog
    int texture = kNoTexture;
};

struct DrawFog {
    bool enabled = false;
    DrawColor color{0.5f, 0.5f, 0.5f, 1};
    float density = 0.01f;  // exponential squared, per world unit
};

// A glint seen where its object lies in view.
struct DrawFlare {
    std::string name;
    DrawVector position{};
    float brightness = 1;  // negative values dim it
    float scale = 1;
    DrawColor color;
};

// One spark of a burst where it is this frame: the module draws a camera-facing square of
// `size` there (never thinner than it draws a streak, so a far spark still shows).
struct DrawSpark {
    DrawVector position{};
    float size = 0.08f;  // world units
    DrawColor color;     // faded over the burst's life
};

// A burst of an emitter, `age` seconds into its `duration`: its sparks already thrown.
struct DrawParticles {
    std::string name;
    DrawVector position{};
    float age = 0;
    float duration = 0.5f;
    std::vector<DrawSpark> sparks;
};

// A streak of a flying bullet, from tail to head.
struct DrawTracer {
    std::string name;
    DrawVector from{};
    DrawVector to{};
    float width = 0.04f;  // world units
    DrawColor color{1, 0.9f, 0.6f, 1};
};

// One widget part in drawing order: an image (a polygon over its rectangle, textured or plain) or
// a text. Group alpha is already multiplied into the colour.
struct DrawWidget {
    enum class Kind : std::uint8_t { Image, Text };
    Kind kind = Kind::Image;
    std::string name;         // the object's, for dumps
    float x = 0, y = 0;       // the rectangle's bottom-left corner, canvas units
    float width = 0, height = 0;
    DrawColor color;
    // Image: the drawn part as a convex fan (x, y pairs in canvas units); the texture maps onto
    // the whole rectangle.
    std::vector<float> outline;
    // The roll of the widget and of its ancestors, each about its own pivot, as an affine map of
    // canvas points: (x, y) is drawn at (a x + c y + e, b x + d y + f), a..f in this order. The
    // rectangle and the outline stay unturned, so the texture maps as it would unturned.
    // Images only; texts are drawn upright.
    std::array<float, 6> turn{1, 0, 0, 1, 0, 0};
    int texture = kNoTexture;
    // Text
    std::string text;  // UTF-8, \n breaks lines
    float fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct DrawList {
    // The rendering resolution: the frame is drawn at this size, then scaled to fill the window.
    int screenWidth = 1280;  // pixels
    int screenHeight = 720;
    float canvasScale = 1;  // pixels of the frame per canvas unit
    DrawColor clear{0, 0, 0, 1};

    std::vector<DrawCamera> cameras;  // by depth
    std::vector<DrawMesh> meshes;
    DrawSky sky;
    DrawFog fog;
    std::vector<DrawFlare> flares;
    std::vector<DrawParticles> particles;
    std::vector<DrawTracer> tracers;
    std::vector<DrawWidget> widgets;  // back to front
    // Over everything, drawn after the frame is scaled to the window, in the window's own
    // pixels (positions, sizes and font sizes), sharp at any rendering resolution: the
    // frame-rate counter.
    std::vector<DrawWidget> overlay;
    std::vector<DrawTexture> textures;
};

}  // namespace longshot
