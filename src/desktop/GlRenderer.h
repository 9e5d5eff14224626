#pragma once
// Turns a DrawList into OpenGL 3.3 core calls. Each frame: every camera by depth draws the sky
// (the first one), the lit meshes on its layers, particles, tracers and glints into the scene
// target; the colour grade of the camera's profile copies it to the frame target; the widgets are
// drawn on top in canvas order. Both targets have the list's size, the rendering resolution. The
// frame target is then scaled to fill the window's drawable (as a phone scales a smaller
// framebuffer to its screen) and the overlay is drawn over it at the window's own pixels. The
// frame target keeps the last frame for screenshots. Needs a current GL context.
#include "desktop/GlProgram.h"
#include "desktop/Shaders.h"
#include "desktop/TextCache.h"
#include "platform/render/DrawList.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace longshot::desktop {

class GlRenderer {
public:
    GlRenderer(std::string regularFont, std::string boldFont);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Empty on success, else what failed (shaders, framebuffers).
    std::string Init();
    // Draws into the frame target, at the list's size.
    void Render(const DrawList& list);
    // Shows the frame in the window's framebuffer, of that size (the drawable's, read every
    // frame): scaled to fill it, then the list's overlay.
    void ShowInWindow(const DrawList& list, int width, int height);
    // The window's pixels as last shown: the frame composed again the same way off-screen (the
    // window's own buffer is undefined once swapped).
    bool ReadFrame(int& width, int& height, std::vector<std::uint8_t>& rgba);
    const std::string& textError() const { return text_.lastError(); }

private:
    struct Target {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct CachedTexture {
        GLuint texture = 0;
        bool nearest = false;  // sampled without filtering (a widget's picture at its own size)
        std::shared_ptr<const void> owner;
        std::uint64_t lastUsed = 0;
    };
    struct CachedMesh {
        GLuint vao = 0, buffers[4] = {0, 0, 0, 0};
        GLsizei count = 0;
        std::shared_ptr<const void> owner;
        std::uint64_t lastUsed = 0;
    };
    struct FlatVertex {
        float x, y, z, u, v, r, g, b, a;
    };

    // What widgets are drawn on: its size in pixels and pixels per widget unit (the frame at
    // the canvas scale, or the window at its own pixels for the overlay).
    struct Surface {
        int width = 1, height = 1;
        float scale = 1;
    };

    std::string MakeTarget(Target& target, int width, int height, bool withDepth);
    // The frame scaled to the framebuffer of that size, the last overlay over it.
    void Compose(GLuint framebuffer, int width, int height);
    void FreeTarget(Target& target);
    // Mipmapped for meshes (seen at every distance), plain for widgets (drawn near their size).
    GLuint Texture(const DrawList& list, int index, bool mipmapped);
    const CachedMesh& Mesh(const DrawMesh& mesh);
    void DrawView(const DrawList& list, const longshot::DrawCamera& camera, bool first);
    void DrawFlat(const std::vector<FlatVertex>& vertices, const float* matrix, int mode,
                  GLuint texture, float sharpness = 1.0f);
    void DrawWidgets(const DrawList& list, const std::vector<DrawWidget>& widgets, std::size_t first);
    // Whether the texture has no see-through pixel (looked at once a picture).
    bool Opaque(const DrawList& list, int index);
    // A large picture cut into a grid of cells by what they hide: a cell wholly clear is not
    // drawn, one wholly opaque is drawn without blending and hides the 3D view beneath it (the
    // binoculars' black surround), the rest are blended as any widget.
    enum class Cell : std::uint8_t { Clear, Opaque, Mixed };
    struct Cover {
        int columns = 0, rows = 0;
        std::vector<Cell> cells;  // row by row from the picture's top
        // All the opaque cells hold one colour (the masks' black): drawn as that plain colour,
        // the same pixels without a texture lookup.
        bool opaqueOneColour = true;
        float opaqueColour[3] = {0, 0, 0};
    };
    const Cover* CoverOf(const DrawList& list, const DrawWidget& widget);
    // The cells of that kind as quads on the canvas, at depth `z` of the canvas's range.
    void CoverQuads(const DrawWidget& widget, const Cover& cover, Cell kind, float z,
                    std::vector<FlatVertex>& out) const;
    // Writes the nearest depth where an opaque cell of a widget over the 3D view will lie.
    void DrawOccluders(const DrawList& list);
    bool CoversScreen(const DrawWidget& widget) const;
    // Sets the filter of the widget's (cached) picture for the size it is drawn at.
    void Filter(const DrawList& list, const DrawWidget& widget);
    // The last widget that covers the whole screen with opaque pixels, or past the end for none.
    std::size_t FirstVisibleWidget(const DrawList& list);
    void DrawText(const DrawWidget& widget);
    void EvictUnused();

    TextCache text_;
    GlProgram sky_, grade_;
    GlProgram mesh_[2];  // plain, textured
    // The flat program of each mode, without the veil and then with it.
    GlProgram flat_[2 * shaders::kFlatModes];
    GLuint emptyVao_ = 0;  // full-screen passes draw without attributes
    GLuint noise_ = 0;     // 64 x 64 random values for the surfaces' patches
    GLuint flatVao_ = 0, flatBuffer_ = 0;
    Target scene_, frame_;
    Target shot_;  // the window's pixels composed again for ReadFrame
    Surface surface_;
    DrawList shownOverlay_;  // the overlay last shown (only its widgets), for ReadFrame
    int windowWidth_ = 0, windowHeight_ = 0;  // the drawable's, as last shown
    bool framePresented_ = false;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::unordered_map<std::uint64_t, CachedMesh> meshes_;
    std::unordered_map<std::uint64_t, bool> opaque_;
    std::unordered_map<std::uint64_t, Cover> covers_;
    std::uint64_t frameNumber_ = 0;
    glm::vec4 veil_{0.0f};  // a colour mixed over what the flat program draws (rgb, amount)
    int width_ = 0, height_ = 0;
};

}  // namespace longshot::desktop
