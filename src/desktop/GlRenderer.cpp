/*
 * Draws a DrawList with OpenGL into an off-screen frame, then copies that frame to the window or
 * to memory. Init must succeed first; after that Render draws the 3D view, its colour grade and
 * the widgets into frame_, ShowInWindow puts the frame and the overlay on the window, and
 * ReadFrame hands back what was shown. Textures and meshes are uploaded when first drawn and
 * cached by key, stamped with the frame number of their last use. Widgets are laid out by
 * surface_, which Render and Compose set before drawing them.
 */
#include "desktop/GlRenderer.h"

#include "desktop/ColorGrade.h"
#include "desktop/Shaders.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace longshot::desktop {
namespace {

// Textures and meshes not drawn for this many frames are let go.
constexpr std::uint64_t kKeepFrames = 300;
// Towards the sun: high in the south-east, so slopes facing the default view are lit.
const glm::vec3 kSun = glm::normalize(glm::vec3(0.35f, 0.8f, -0.45f));
// Tracers and sparks stay at least this many pixels wide however far they are.
constexpr float kMinStreakPixels = 2.0f;
// Pictures at least this large on both sides are cut into cells of about this many texels.
constexpr int kCoverMinimum = 128;
constexpr int kCoverCell = 8;

// The widget is its plain rectangle (not a fill cut from it).
bool WholeRectangle(const DrawWidget& w) {
    // The outline is x, y pairs, so 0 and 1 are the first corner, 2 the second corner's x and 5
    // the third's y. The comparison is exact: a fill cut even slightly short does not count.
    const std::vector<float>& o = w.outline;
    // A turned picture is drawn as its fan: the cells and full-screen shortcuts are upright.
    return o.size() == 8 && o[0] == w.x && o[1] == w.y && o[2] == w.x + w.width &&
           o[5] == w.y + w.height && w.turn == std::array<float, 6>{1, 0, 0, 1, 0, 0};
}

glm::vec3 Vec(const DrawVector& v) {
    return {v[0], v[1], v[2]};
}

glm::quat Rotation(const DrawCamera& camera) {
    // The list stores x, y, z, w, while glm's constructor takes w first.
    return glm::quat(camera.rotation[3], camera.rotation[0], camera.rotation[1], camera.rotation[2]);
}

// Whether the mesh's box lies wholly beyond one side of the view (clip space: -w <= x, y, z <= w).
bool OutsideView(const glm::mat4& toClip, const DrawMeshData& mesh) {
    // The bits of i choose the corner: 5 is binary 101, so maximum x, minimum y and maximum z.
    glm::vec4 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = toClip * glm::vec4(i & 1 ? mesh.boundsMax[0] : mesh.boundsMin[0],
                                        i & 2 ? mesh.boundsMax[1] : mesh.boundsMin[1],
                                        i & 4 ? mesh.boundsMax[2] : mesh.boundsMin[2], 1.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // All eight corners must be past the same side. A box off a corner of the view can
            // fail this and be drawn for nothing, but one that shows is not dropped. At side -1
            // the test reads -x > w, that is x < -w.
            bool allOut = true;
            for (const glm::vec4& c : corners) allOut = allOut && side * c[axis] > c.w;
            if (allOut) return true;
        }
    return false;
}

}  // namespace

GlRenderer::GlRenderer(std::string regularFont, std::string boldFont)
    : text_(std::move(regularFont), std::move(boldFont)) {}

// Deletes GL objects by name, so the context that made them must still be current. The tests for 0
// pass over what was not made.
GlRenderer::~GlRenderer() {
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.texture);
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(4, m.buffers);
    }
    FreeTarget(scene_);
    FreeTarget(frame_);
    FreeTarget(shot_);
    if (flatBuffer_) glDeleteBuffers(1, &flatBuffer_);
    if (flatVao_) glDeleteVertexArrays(1, &flatVao_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (noise_) glDeleteTextures(1, &noise_);
}

// Builds the programs, the noise texture and the buffer for flat triangles. Returns an empty
// string, or the first failure with the kind of program it hit.
std::string GlRenderer::Init() {
    // Index 0 is the plain variant and 1 the textured one, the order DrawView relies on when it
    // picks by whether a texture exists.
    for (int textured = 0; textured < 2; ++textured)
        if (std::string e = mesh_[textured].Build(shaders::kMeshVertex, shaders::kMeshFragment,
                                                  textured ? "#define TEXTURED 1\n"
                                                           : "#define TEXTURED 0\n");
            !e.empty())
            return "mesh program: " + e;
    if (std::string e = sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment); !e.empty())
        return "sky program: " + e;
    // The first kFlatModes programs draw without a veil, the second half with one. Mode 1 with a
    // veil thus sits at kFlatModes + 1, which is the index DrawFlat computes.
    for (int i = 0; i < 2 * shaders::kFlatModes; ++i)
        if (std::string e = flat_[i].Build(
                shaders::kFlatVertex, shaders::kFlatFragment,
                shaders::FlatProgramDefines(i % shaders::kFlatModes, i >= shaders::kFlatModes));
            !e.empty())
            return "flat program: " + e;
    if (std::string e = grade_.Build(shaders::kSkyVertex, shaders::kGradeFragment); !e.empty())
        return "grade program: " + e;
    // The sky and the grade draw three vertices without attributes, yet the core profile wants a
    // vertex array bound for a draw.
    glGenVertexArrays(1, &emptyVao_);
    std::vector<std::uint8_t> values(64 * 64);
    // A fixed seed gives the same noise in each run. The 32-bit state is meant to wrap, and the
    // top byte is used because the low bits of such a generator repeat after few steps.
    std::uint32_t state = 12345u;
    for (std::uint8_t& v : values) {
        state = state * 1664525u + 1013904223u;
        v = static_cast<std::uint8_t>(state >> 24);
    }
    glGenTextures(1, &noise_);
    glBindTexture(GL_TEXTURE_2D, noise_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 64, 64, 0, GL_RED, GL_UNSIGNED_BYTE, values.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatBuffer_);
    // The vertex array remembers flatBuffer_ with each pointer set below, so DrawFlat can refill
    // that buffer without describing the layout again. The order is position, then u and v, then
    // the four colour parts.
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, r)));
    glBindVertexArray(0);
    return {};
}

// Replaces the target's objects with new ones of the given size and returns an empty string when
// they are complete. It leaves framebuffer 0 bound, so callers bind the target they want
// afterwards.
std::string GlRenderer::MakeTarget(Target& target, int width, int height, bool withDepth) {
    FreeTarget(target);
    target.width = width;
    target.height = height;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There is a single level, while GL's default minifying filter expects mipmaps; without this
    // line the texture would count as incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  target.depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) return "the frame target is incomplete";
    return {};
}

void GlRenderer::FreeTarget(Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.color) glDeleteTextures(1, &target.color);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    // Back to zeros, so a second call deletes nothing and Render can tell from framebuffer that
    // the target must be made again.
    target = {};
}

// Returns the GL texture for an entry of the list, uploading it when its key is not cached, or 0
// when the index or the pixels are missing; callers then draw in plain colour. Changed pixels
// under a cached key are not uploaded, and mipmapped counts only at the upload.
GLuint GlRenderer::Texture(const DrawList& list, int index, bool mipmapped) {
    if (index < 0 || index >= static_cast<int>(list.textures.size())) return 0;
    const DrawTexture& t = list.textures[static_cast<std::size_t>(index)];
    if (!t.pixels || t.width <= 0 || t.height <= 0) return 0;
    auto [at, added] = textures_.try_emplace(t.key);
    CachedTexture& cached = at->second;
    // Stamped on a hit as well, which keeps EvictUnused from dropping what is still drawn.
    cached.lastUsed = frameNumber_;
    if (!added) return cached.texture;
    cached.owner = t.owner;
    glGenTextures(1, &cached.texture);
    // This binds on whichever unit is active, and a cache hit binds nothing, so callers bind the
    // result themselves.
    glBindTexture(GL_TEXTURE_2D, cached.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels);
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Mesh textures repeat across a surface. Pictures clamp, so that filtering at one edge does
    // not bring in texels from the opposite one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmapped ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmapped ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return cached.texture;
}

// Returns the vertex array for a mesh, building it when its key is new. mesh.mesh must not be null
// here; DrawView checks that before it calls.
const GlRenderer::CachedMesh& GlRenderer::Mesh(const DrawMesh& mesh) {
    auto [at, added] = meshes_.try_emplace(mesh.meshKey);
    CachedMesh& cached = at->second;
    cached.lastUsed = frameNumber_;
    if (!added) return cached;
    const DrawMeshData& data = *mesh.mesh;
    cached.owner = mesh.mesh;
    cached.count = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &cached.vao);
    glBindVertexArray(cached.vao);
    glGenBuffers(4, cached.buffers);
    // Attribute 0 is the position, 1 the normal and 2 the texture coordinate, with 3, 3 and 2
    // floats per vertex.
    const std::vector<float>* attributes[3] = {&data.positions, &data.normals, &data.uvs};
    const GLint sizes[3] = {3, 3, 2};
    for (GLuint i = 0; i < 3; ++i) {
        glBindBuffer(GL_ARRAY_BUFFER, cached.buffers[i]);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(attributes[i]->size() * sizeof(float)),
                     attributes[i]->data(), GL_STATIC_DRAW);
        // An attribute without data stays disabled, and the shader gets a constant value in place
        // of reads from an empty buffer.
        if (attributes[i]->empty()) continue;
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    // The index buffer binding belongs to the vertex array's state, so it has to be made while the
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cached.buffers[3]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return cached;
}

// The shared path of sparks, tracers, glints, texts, widgets and occluders: uploads the triangles
// and draws them with the program of the mode. Callers pass 0 for plain colour, 1 for a texture, 2
// for sparks and 3 for glints. Blending and depth state are theirs to set.
void GlRenderer::DrawFlat(const std::vector<FlatVertex>& vertices, const float* matrix, int mode,
                          GLuint texture, float sharpness) {
    if (vertices.empty()) return;
    GlProgram& flat = flat_[mode + (veil_.a > 0.0f ? shaders::kFlatModes : 0)];
    flat.Use();
    glUniformMatrix4fv(flat.Uniform("uMatrix"), 1, GL_FALSE, matrix);
    // A program that does not use one of these uniforms yields location -1, which GL ignores, so
    // the modes can share the calls.
    glUniform1f(flat.Uniform("uSharpness"), sharpness);
    glUniform4fv(flat.Uniform("uVeil"), 1, glm::value_ptr(veil_));
    glUniform1i(flat.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

// Draws one camera's view into the bound framebuffer: occluders, opaque meshes, sky, see-through
// meshes, sparks, tracers, then glints. Only the first camera paints a sky; later ones draw over
// the picture so far. Blending must be on at entry, and the normal blend mode and depth writes are
// back at the end.
void GlRenderer::DrawView(const DrawList& list, const DrawCamera& camera, bool first) {
    const float aspect = static_cast<float>(width_) / static_cast<float>(std::max(height_, 1));
    const glm::vec3 eye = Vec(camera.position);
    const glm::quat rotation = Rotation(camera);
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(rotation);
    const glm::mat4 view = glm::inverse(cameraToWorld);
    // Left-handed, with depth from -w to w as OutsideView expects. Degenerate settings are held
    // off: a field of view of 0 becomes 1 degree, a near plane at 0 becomes 0.01, and the far
    // plane lies at least 1 beyond the camera's near value.
    const glm::mat4 projection = glm::perspectiveLH_NO(
        glm::radians(std::clamp(camera.fieldOfView, 1.0f, 170.0f)), aspect,
        std::max(camera.nearClip, 0.01f), std::max(camera.farClip, camera.nearClip + 1.0f));
    const glm::mat4 viewProjection = projection * view;

    // Each camera starts with fresh depth, so its meshes are not hidden by those of the camera
    // before.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Equal depth must pass: the sky lies at the far plane, where the cleared depth is the same,
    // and GL_LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Goes before the meshes, since it marks in the depth buffer the pixels that widgets will
    // cover later.
    DrawOccluders(list);

    // Opaque meshes first, then the see-through ones (alpha below 1) without depth writes.
    for (GlProgram& program : mesh_) {
        // Uniform values stay with their program, so both variants get what the meshes share once
        // per view, and the mesh loop sets only what differs.
        program.Use();
        glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform3fv(program.Uniform("uSun"), 1, glm::value_ptr(kSun));
        glUniform3fv(program.Uniform("uCamera"), 1, glm::value_ptr(eye));
        glUniform1i(program.Uniform("uFog"), list.fog.enabled ? 1 : 0);
        glUniform3f(program.Uniform("uFogColor"), list.fog.color.r, list.fog.color.g,
                    list.fog.color.b);
        glUniform1f(program.Uniform("uFogDensity"), list.fog.density);
        glUniform1i(program.Uniform("uTexture"), 0);
        glUniform1i(program.Uniform("uNoise"), 1);
    }
    GlProgram* inUse = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, noise_);
    // Unit 0 stays active through the mesh passes: Texture binds on the active unit, and on unit 1
    // it would replace the noise.
    glActiveTexture(GL_TEXTURE0);
    // The sky fills what the opaque meshes left: drawn after them at the far plane, it costs only
    // the pixels where it shows.
    auto drawSky = [&] {
        if (!first) return;
        // The horizon takes the fog's colour, so distant ground melts into the sky.
        const glm::vec3 zenith{list.sky.color.r, list.sky.color.g, list.sky.color.b};
        // Without fog the horizon is the zenith lightened towards white: 0.2 becomes 0.2 * 0.45 +
        // 0.55 = 0.64. The ground is 0.55 of that, about 0.35.
        const glm::vec3 horizon = list.fog.enabled
                                      ? glm::vec3(list.fog.color.r, list.fog.color.g, list.fog.color.b)
                                      : glm::mix(zenith, glm::vec3(1.0f), 0.55f);
        glDepthMask(GL_FALSE);
        sky_.Use();
        const glm::mat4 inverse = glm::inverse(viewProjection);
        glUniformMatrix4fv(sky_.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(inverse));
        glUniform3fv(sky_.Uniform("uZenith"), 1, glm::value_ptr(zenith));
        glUniform3fv(sky_.Uniform("uHorizon"), 1, glm::value_ptr(horizon));
        const glm::vec3 ground = horizon * 0.55f;
        glUniform3fv(sky_.Uniform("uGround"), 1, glm::value_ptr(ground));
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // The sky program has replaced the mesh program, so the next mesh must bind its own again.
        inUse = nullptr;
    };
    // Opaque meshes nearest first, so the depth test spares the pixels hidden behind them.
    auto distance = [&eye](const DrawMesh& m) {
        // The centre of the box stands for the whole mesh; an entry with no mesh uses its origin.
        glm::vec3 local{0, 0, 0};
        if (m.mesh)
            local = 0.5f * (glm::vec3(m.mesh->boundsMin[0], m.mesh->boundsMin[1], m.mesh->boundsMin[2]) +
                            glm::vec3(m.mesh->boundsMax[0], m.mesh->boundsMax[1], m.mesh->boundsMax[2]));
        glm::mat4 model;
        // Copied as it lies, so world has to hold the matrix column by column, as glm stores it.
        std::memcpy(glm::value_ptr(model), m.world.data(), sizeof(float) * 16);
        return glm::length(glm::vec3(model * glm::vec4(local, 1.0f)) - eye);
    };
    // Each mesh's distance worked out once, not at every comparison of the sort.
    std::vector<std::pair<float, const DrawMesh*>> order;
    order.reserve(list.meshes.size());
    for (const DrawMesh& m : list.meshes) order.emplace_back(distance(m), &m);
    // Stable, so meshes at equal distance keep the list's order and do not swap from frame to
    // frame.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Pass 0 takes the opaque meshes and pass 1 the see-through ones. The sky goes between them,
    // because it must be there before anything blends over it.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) drawSky();
        glDepthMask(pass == 0 ? GL_TRUE : GL_FALSE);
        for (const auto& [away, drawn] : order) {
            const DrawMesh& m = *drawn;
            if (!m.mesh || m.mesh->indices.empty()) continue;
            // The range test comes first because shifting by a negative count, or by 32 and more,
            // is undefined. Layer 5 is seen when bit 5, value 32, is set in the mask.
            if (m.layer < 0 || m.layer > 31 || !(camera.cullingMask & (1u << m.layer))) continue;
            // An alpha of 0.5 makes the left side true, which differs from pass 0 and equals pass
            // 1, so the mesh is drawn in pass 1 alone.
            if ((m.color.a < 1.0f) != (pass == 1)) continue;
            glm::mat4 model;
            std::memcpy(glm::value_ptr(model), m.world.data(), sizeof(float) * 16);
            // Tested before Mesh and Texture, so what is out of view costs no upload. Such a mesh
            // is not stamped as used either and can age out of the caches.
            if (OutsideView(viewProjection * model, *m.mesh)) continue;
            const CachedMesh& cached = Mesh(m);
            // The inverse transpose keeps normals at right angles to the surface when the model is
            // scaled unevenly, which the model matrix itself would not.
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
            const GLuint texture = Texture(list, m.texture, true);
            GlProgram& program = mesh_[texture ? 1 : 0];
            if (inUse != &program) program.Use();
            inUse = &program;
            glUniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
            glUniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
            glUniform4f(program.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
            glBindTexture(GL_TEXTURE_2D, texture);
            glBindVertexArray(cached.vao);
            glDrawElements(GL_TRIANGLES, cached.count, GL_UNSIGNED_INT, nullptr);
        }
    }
    glBindVertexArray(0);
    // The quads below are tested against the depth but do not write it, so where they overlap they
    // do not cut each other off.
    glDepthMask(GL_FALSE);

    // Sparks and tracers: camera-facing quads, depth-tested against the meshes.
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0), up = rotation * glm::vec3(0, 1, 0);
    // The height of one pixel at distance 1. At 60 degrees and 720 rows it is 2 * 0.577 / 720,
    // about 0.0016, so at distance 100 two pixels are about 0.32 units.
    const float pixelAngle = 2.0f * std::tan(glm::radians(camera.fieldOfView) / 2) /
                             static_cast<float>(std::max(height_, 1));
    auto minWidth = [&](const glm::vec3& at) {
        return glm::length(at - eye) * pixelAngle * kMinStreakPixels;
    };
    auto quad = [](std::vector<FlatVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                   glm::vec3 d, const DrawColor& color) {
        // The corners go round the quad from a to d and become the triangles a, b, c and a, c, d.
        const FlatVertex v[4] = {{a.x, a.y, a.z, 0, 0, color.r, color.g, color.b, color.a},
                                 {b.x, b.y, b.z, 1, 0, color.r, color.g, color.b, color.a},
                                 {c.x, c.y, c.z, 1, 1, color.r, color.g, color.b, color.a},
                                 {d.x, d.y, d.z, 0, 1, color.r, color.g, color.b, color.a}};
        out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    };
    std::vector<FlatVertex> sparks;
    for (const DrawParticles& p : list.particles)
        for (const DrawSpark& s : p.sparks) {
            const glm::vec3 at = Vec(s.position);
            // The size is the full edge of the square, so half of it goes to each side of the
            // centre.
            const float half = std::max(s.size, minWidth(at)) * 0.5f;
            quad(sparks, at - right * half - up * half, at + right * half - up * half,
                 at + right * half + up * half, at - right * half + up * half, s.color);
        }
    std::vector<FlatVertex> streaks;
    for (const DrawTracer& t : list.tracers) {
        const glm::vec3 a = Vec(t.from), b = Vec(t.to);
        // A tracer this short has no usable direction; normalising a zero vector would give NaN
        // corners.
        if (glm::length(b - a) < 1e-4f) continue;
        const glm::vec3 along = glm::normalize(b - a);
        // At right angles to both the flight and the line of sight, so the strip turns its flat
        // side to the eye.
        glm::vec3 across = glm::cross(along, glm::normalize((a + b) * 0.5f - eye));
        // Seen end on, the two directions are parallel and their product vanishes; the camera's
        // right then serves as the width.
        if (glm::length(across) < 1e-5f) across = right;
        across = glm::normalize(across);
        // Each end gets its own minimum width, because the two can lie at very different distances
        // from the eye.
        const float wa = std::max(t.width, minWidth(a)) * 0.5f, wb = std::max(t.width, minWidth(b)) * 0.5f;
        DrawColor tail = t.color;
        // The streak fades backwards: full colour at t.to, 15 percent of the alpha at t.from.
        tail.a *= 0.15f;
        const FlatVertex v[4] = {
            {a.x - across.x * wa, a.y - across.y * wa, a.z - across.z * wa, 0, 0, tail.r, tail.g, tail.b, tail.a},
            {b.x - across.x * wb, b.y - across.y * wb, b.z - across.z * wb, 1, 0, t.color.r, t.color.g, t.color.b, t.color.a},
            {b.x + across.x * wb, b.y + across.y * wb, b.z + across.z * wb, 1, 1, t.color.r, t.color.g, t.color.b, t.color.a},
            {a.x + across.x * wa, a.y + across.y * wa, a.z + across.z * wa, 0, 1, tail.r, tail.g, tail.b, tail.a}};
        streaks.insert(streaks.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // light adds up
    DrawFlat(sparks, glm::value_ptr(viewProjection), 2, 0);
    DrawFlat(streaks, glm::value_ptr(viewProjection), 0, 0);

    // Glints: a star in screen space where the flare's point is in view, over everything.
    glDisable(GL_DEPTH_TEST);
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(width_), 0.0f,
                                        static_cast<float>(height_), -1.0f, 1.0f);
    for (const DrawFlare& f : list.flares) {
        const glm::vec4 clip = viewProjection * glm::vec4(Vec(f.position), 1.0f);
        // For a point behind the eye the division would mirror it into the view, and at 0 it would
        // fail.
        if (clip.w <= 0) continue;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // The slack beyond 1 keeps a star whose centre is just off the edge while its rays still
        // reach in.
        if (std::abs(ndc.x) > 1.1f || std::abs(ndc.y) > 1.1f) continue;
        const float x = (ndc.x * 0.5f + 0.5f) * width_, y = (ndc.y * 0.5f + 0.5f) * height_;
        const float scale = std::max(f.scale, 0.0f);
        // Sized for a screen 720 high and scaled with it: scale 2 at height 1080 gives (8 + 10) *
        // 1.5 = 27 pixels to each side.
        const float half = (8.0f + 5.0f * scale) * static_cast<float>(height_) / 720.0f;
        DrawColor color = f.color;
        // Small flares are fainter: scale 0 keeps 0.2 of the alpha, scale 4 keeps 0.7, and from
        // 6.4 on it is whole.
        color.a *= std::min(1.0f, 0.2f + scale / 8.0f);
        // The more negative the edge brightness, the thinner the rays.
        const float sharpness = 1.0f + std::max(0.0f, -f.brightness) / 40.0f;
        std::vector<FlatVertex> star;
        quad(star, {x - half, y - half, 0}, {x + half, y - half, 0}, {x + half, y + half, 0},
             {x - half, y + half, 0}, color);
        DrawFlat(star, glm::value_ptr(pixels), 3, 0, sharpness);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // glClear obeys the depth mask, so leaving it off would keep the next camera from clearing the
    // depth.
    glDepthMask(GL_TRUE);
}

// Places the text's texture inside the widget's box. Positions are worked out in the surface's
// pixels, not in canvas units, so that they can be rounded to whole pixels.
void GlRenderer::DrawText(const DrawWidget& w) {
    const float scale = surface_.scale;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(w.fontSize * scale)));
    // Alignments count in rows of three: 5 is column 2, row 1, so right and middle.
    const int column = static_cast<int>(w.alignment) % 3;
    const int row = static_cast<int>(w.alignment) / 3;
    const int wrap = std::max(0, static_cast<int>(std::floor(w.width * scale)));
    const TextTexture* made = text_.Get(w.text, pixelSize, w.fontSize >= 20, wrap, column);
    if (!made) return;
    const float left = w.x * scale, bottom = w.y * scale;
    const float width = w.width * scale, height = w.height * scale;
    // A text 120 wide in a box of 200 starts at left + 40 when centred and at left + 80 when set
    // to the right.
    float x = column == 0 ? left : column == 1 ? left + (width - made->width) / 2 : left + width - made->width;
    // y grows upwards, so this is the upper edge: a text 20 high in the middle of a box of 40 runs
    // from bottom + 10 to bottom + 30.
    float top = row == 0 ? bottom + height
                         : row == 1 ? bottom + (height + made->height) / 2 : bottom + made->height;
    // Whole pixels keep the glyphs sharp.
    x = std::round(x);
    top = std::round(top);
    const float y0 = top - made->height, x1 = x + made->width;
    const DrawColor& c = w.color;
    // v is 1 at the bottom corners and 0 at the top ones, since the texture's first row is the top
    // of the text.
    const FlatVertex v[4] = {{x, y0, 0, 0, 1, c.r, c.g, c.b, c.a},
                             {x1, y0, 0, 1, 1, c.r, c.g, c.b, c.a},
                             {x1, top, 0, 1, 0, c.r, c.g, c.b, c.a},
                             {x, top, 0, 0, 0, c.r, c.g, c.b, c.a}};
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(surface_.width), 0.0f,
                                        static_cast<float>(surface_.height), -1.0f, 1.0f);
    DrawFlat({v[0], v[1], v[2], v[0], v[2], v[3]}, glm::value_ptr(pixels), 1, made->texture);
}

// Draws the widgets from first on, in order, later ones on top. A widget goes one of three ways:
// as text, as cells of a partly plain picture, or as a fan of its outline. surface_ must be set
// and blending on; blending is on again at the end.
void GlRenderer::DrawWidgets(const DrawList& list, const std::vector<DrawWidget>& widgets,
                             std::size_t first) {
    // One canvas unit is surface_.scale pixels: 1280 pixels at scale 2 span 640 units.
    const glm::mat4 canvas =
        glm::ortho(0.0f, static_cast<float>(surface_.width) / surface_.scale, 0.0f,
                   static_cast<float>(surface_.height) / surface_.scale, -1.0f, 1.0f);
    // A see-through plain colour over the whole screen (a window's dimmed backdrop) above an
    // opaque picture that covers it (the menu's background) is mixed into each widget between
    // them as it is drawn: the same pixels (blending is linear in the colours) for one pass over
    // the screen fewer.
    std::size_t veil = widgets.size();
    glm::vec4 veilColor{0.0f};
    // The lowest widget must cover the screen wholly, for the veil reaches only pixels that some
    // widget draws; bare ones would stay undimmed.
    if (first < widgets.size() && widgets[first].kind == DrawWidget::Kind::Image &&
        widgets[first].color.a >= 1.0f && CoversScreen(widgets[first]) &&
        Opaque(list, widgets[first].texture))
        for (std::size_t i = widgets.size(); i-- > first + 1;) {
            const DrawWidget& w = widgets[i];
            if (w.kind == DrawWidget::Kind::Image && w.color.a < 1.0f && CoversScreen(w) &&
                !Texture(list, w.texture, false)) {
                veil = i;
                veilColor = {w.color.r, w.color.g, w.color.b, w.color.a};
                break;
            }
        }
    // Kept across the widgets: their vertices are built anew each, in the same storage.
    std::vector<FlatVertex> quads, fan;
    for (std::size_t i = first; i < widgets.size(); ++i) {
        const DrawWidget& w = widgets[i];
        if (i == veil) continue;
        // In numbers: grey 0.8 at alpha 0.5 over 0.4 gives 0.6, and a black veil at 0.5 makes that
        // 0.3. Dimmed first they are 0.4 and 0.2, which also mix to 0.3. Widgets above the veil
        // keep their colours.
        veil_ = i < veil ? veilColor : glm::vec4(0.0f);
        if (w.kind == DrawWidget::Kind::Text) {
            DrawText(w);
            continue;
        }
        const std::size_t points = w.outline.size() / 2;
        if (points < 3) continue;
        const GLuint texture = Texture(list, w.texture, false);
        // The filter is a property of the texture, and one picture may appear at several sizes, so
        // it is chosen before each draw.
        if (texture) Filter(list, w);
        // The picture is fixed to the widget's full rectangle, not to its outline: a point halfway
        // across has u 0.5, so a half-filled bar shows half the picture instead of squeezing it.
        auto vertex = [&](std::size_t i) {
            const float px = w.outline[2 * i], py = w.outline[2 * i + 1];
            const float u = w.width != 0 ? (px - w.x) / w.width : 0;
            const float v = w.height != 0 ? 1.0f - (py - w.y) / w.height : 0;
            const auto& m = w.turn;  // the texture maps unturned; the point is drawn turned
            return FlatVertex{m[0] * px + m[2] * py + m[4],
                              m[1] * px + m[3] * py + m[5],
                              0,
                              u,
                              v,
                              w.color.r,
                              w.color.g,
                              w.color.b,
                              w.color.a};
        };
        // With enough plain cells, the clear ones are not drawn at all and, at full alpha, the
        // opaque ones skip blending.
        if (const Cover* cover = texture ? CoverOf(list, w) : nullptr) {
            quads.clear();
            if (w.color.a >= 1.0f) {
                CoverQuads(w, *cover, Cell::Opaque, 0, quads);
                glDisable(GL_BLEND);
                // One colour over all opaque cells needs no texture reads: the widget's tint is
                // multiplied by it and drawn as plain colour.
                if (cover->opaqueOneColour) {
                    for (FlatVertex& v : quads) {
                        v.r *= cover->opaqueColour[0];
                        v.g *= cover->opaqueColour[1];
                        v.b *= cover->opaqueColour[2];
                    }
                    DrawFlat(quads, glm::value_ptr(canvas), 0, 0);
                } else {
                    DrawFlat(quads, glm::value_ptr(canvas), 1, texture);
                }
                glEnable(GL_BLEND);
                quads.clear();
            } else {
                // A see-through widget must blend its opaque cells too, so they join the mixed
                // ones in a single draw.
                CoverQuads(w, *cover, Cell::Opaque, 0, quads);
            }
            CoverQuads(w, *cover, Cell::Mixed, 0, quads);
            DrawFlat(quads, glm::value_ptr(canvas), 1, texture);
            continue;
        }
        fan.clear();
        // The triangles are 0-1-2, 0-2-3 and so on, two for a rectangle. This suits outlines that
        // lie in full view of their first point, as convex ones do.
        for (std::size_t i = 1; i + 1 < points; ++i) fan.insert(fan.end(), {vertex(0), vertex(i), vertex(i + 1)});
        // What covers its pixels wholly is written without blending: the rasteriser then need
        // not read what lies beneath (a menu's background costs a third less on llvmpipe).
        const bool opaque = w.color.a >= 1.0f && (texture ? Opaque(list, w.texture) : true);
        if (opaque) glDisable(GL_BLEND);
        DrawFlat(fan, glm::value_ptr(canvas), texture ? 1 : 0, texture);
        if (opaque) glEnable(GL_BLEND);
    }
    // Occluders, sparks and tracers go through DrawFlat as well and must not be tinted by a veil
    // left over from the widgets.
    veil_ = glm::vec4(0.0f);
}

// Switches a picture between nearest and linear sampling to suit the size it is drawn at. The
// texture index must be valid, which the caller knows from a nonzero result of Texture.
void GlRenderer::Filter(const DrawList& list, const DrawWidget& w) {
    const DrawTexture& t = list.textures[static_cast<std::size_t>(w.texture)];
    auto found = textures_.find(t.key);
    if (found == textures_.end()) return;
    // A picture drawn at its own size is sampled texel for pixel: as sharp as it is, and much
    // cheaper on a software rasteriser than filtering.
    const float across = w.width * surface_.scale, down = w.height * surface_.scale;
    // Half a pixel of tolerance absorbs rounding: 170.7 units at scale 1.5 are 256.05 pixels and
    // still match a picture 256 wide. Both directions must match.
    const bool nearest = std::abs(across - static_cast<float>(t.width)) < 0.5f &&
                         std::abs(down - static_cast<float>(t.height)) < 0.5f;
    if (found->second.nearest == nearest) return;
    found->second.nearest = nearest;
    glBindTexture(GL_TEXTURE_2D, found->second.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
}

// Sorts a picture's cells by alpha into clear, opaque and mixed, and returns them where drawing by
// cells pays. Null sends DrawWidgets to the fan and makes DrawOccluders pass the widget over. The
// texels are read only when a key is first seen. The widget must be an upright full rectangle,
// because CoverQuads lays out the cells from its position and size.
const GlRenderer::Cover* GlRenderer::CoverOf(const DrawList& list, const DrawWidget& w) {
    if (w.texture < 0 || w.texture >= static_cast<int>(list.textures.size()) || !WholeRectangle(w))
        return nullptr;
    const DrawTexture& t = list.textures[static_cast<std::size_t>(w.texture)];
    if (!t.pixels || t.width < kCoverMinimum || t.height < kCoverMinimum) return nullptr;
    auto [at, added] = covers_.try_emplace(t.key);
    Cover& cover = at->second;
    if (added) {
        // Rounded down, with the remainder spread over the cells: 300 texels give 37 columns, the
        // first from 0 to 8 and the last from 291 to 300, before the margin is added.
        cover.columns = t.width / kCoverCell;
        cover.rows = t.height / kCoverCell;
        cover.cells.reserve(static_cast<std::size_t>(cover.columns) * cover.rows);
        std::uint8_t first[3] = {0, 0, 0};
        bool seen = false;
        for (int row = 0; row < cover.rows; ++row)
            for (int column = 0; column < cover.columns; ++column) {
                // One texel beyond the cell on each side: the filter reads that far.
                const int x0 = std::max(column * t.width / cover.columns - 1, 0);
                const int x1 = std::min((column + 1) * t.width / cover.columns + 1, t.width);
                const int y0 = std::max(row * t.height / cover.rows - 1, 0);
                const int y1 = std::min((row + 1) * t.height / cover.rows + 1, t.height);
                bool clear = true, opaque = true;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        const std::uint8_t a = t.pixels[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3];
                        clear = clear && a == 0;
                        opaque = opaque && a == 255;
                    }
                cover.cells.push_back(clear ? Cell::Clear : opaque ? Cell::Opaque : Cell::Mixed);
                if (!opaque) continue;
                // The cell and the texel around it that the filter reads, as above.
                for (int y = y0; y < y1 && cover.opaqueOneColour; ++y)
                    for (int x = x0; x < x1; ++x) {
                        const std::uint8_t* texel =
                            t.pixels + (static_cast<std::size_t>(y) * t.width + x) * 4;
                        // The first texel of the first opaque cell is the reference for the rest.
                        // Only the colour is compared, as alpha is known to be 255 here.
                        if (!seen) {
                            std::memcpy(first, texel, 3);
                            seen = true;
                        }
                        if (std::memcmp(first, texel, 3) != 0) {
                            // The break leaves the inner loop; the flag ends the row loop and
                            // spares later cells the comparison.
                            cover.opaqueOneColour = false;
                            break;
                        }
                    }
            }
        // With no opaque cell this stays black, which does no harm because there are then no
        // opaque quads to colour.
        for (int i = 0; i < 3; ++i) cover.opaqueColour[i] = static_cast<float>(first[i]) / 255.0f;
    }
    // Worth it only where a good part of the picture is clear or opaque.
    const auto plain = static_cast<std::size_t>(
        std::count_if(cover.cells.begin(), cover.cells.end(), [](Cell c) { return c != Cell::Mixed; }));
    // A picture opaque throughout gains nothing from cells: the fan already draws it in one piece
    // without blending when the widget's alpha is full.
    const bool allOpaque = std::all_of(cover.cells.begin(), cover.cells.end(),
                                       [](Cell c) { return c == Cell::Opaque; });
    // At least a quarter has to be plain: 400 of the 1600 cells of a 320 by 320 picture.
    return plain * 4 >= cover.cells.size() && !allOpaque ? &cover : nullptr;
}

// Appends quads for the cells of one kind to out, in canvas units and with the widget's colour.
// The caller picks z: 0 for pictures, 1 for occluders.
void GlRenderer::CoverQuads(const DrawWidget& w, const Cover& cover, Cell kind, float z,
                            std::vector<FlatVertex>& out) const {
    const DrawColor& c = w.color;
    // A run of neighbouring cells of a kind in a row is one quad: the rasteriser pays for each
    // triangle it sets up.
    for (int row = 0; row < cover.rows; ++row)
        for (int column = 0; column < cover.columns; ++column) {
            auto kindAt = [&](int at) {
                return cover.cells[static_cast<std::size_t>(row) * cover.columns + at];
            };
            if (kindAt(column) != kind) continue;
            int end = column + 1;
            while (end < cover.columns && kindAt(end) == kind) ++end;
            // These edges can fall inside a texel: with 300 texels in 37 columns the first ends at
            // 8.1. The extra texel that CoverOf checks around each cell makes up for its rounding.
            const float u0 = static_cast<float>(column) / cover.columns;
            const float u1 = static_cast<float>(end) / cover.columns;
            // The loop's own step then lands on the first cell after the run.
            column = end - 1;
            const float v0 = static_cast<float>(row) / cover.rows;
            const float v1 = static_cast<float>(row + 1) / cover.rows;
            const float x0 = w.x + w.width * u0, x1 = w.x + w.width * u1;
            // Row 0 is the top of the picture while y grows upwards, hence the 1 - v.
            const float top = w.y + w.height * (1 - v0), bottom = w.y + w.height * (1 - v1);
            const FlatVertex a{x0, bottom, z, u0, v1, c.r, c.g, c.b, c.a};
            const FlatVertex b{x1, bottom, z, u1, v1, c.r, c.g, c.b, c.a};
            const FlatVertex d{x1, top, z, u1, v0, c.r, c.g, c.b, c.a};
            const FlatVertex e{x0, top, z, u0, v0, c.r, c.g, c.b, c.a};
            out.insert(out.end(), {a, b, d, a, d, e});
        }
}

// Writes the opaque cells of pictures into the depth buffer, so that meshes and sky are not shaded
// where a widget will cover them. Widgets for which CoverOf gives null, such as plain colours and
// small pictures, are left out; that costs time but changes no pixel.
void GlRenderer::DrawOccluders(const DrawList& list) {
    std::vector<FlatVertex> quads;
    for (const DrawWidget& w : list.widgets) {
        // Anything below full alpha lets the view through and must not hide it.
        if (w.kind != DrawWidget::Kind::Image || w.color.a < 1.0f) continue;
        if (const Cover* cover = CoverOf(list, w)) CoverQuads(w, *cover, Cell::Opaque, 1, quads);
    }
    if (quads.empty()) return;
    // Depth only, at the near end of the range: what the view would draw there fails the test.
    const glm::mat4 canvas = glm::ortho(0.0f, static_cast<float>(width_) / list.canvasScale, 0.0f,
                                        static_cast<float>(height_) / list.canvasScale, -1.0f, 1.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The test lets everything pass but stays enabled, because GL writes no depth while it is
    // disabled.
    glDepthFunc(GL_ALWAYS);
    DrawFlat(quads, glm::value_ptr(canvas), 0, 0);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Tells whether the texels all have alpha 255, found once per key. A missing texture or missing
// pixels count as opaque, since Texture gives 0 for them and the widget is drawn in plain colour.
bool GlRenderer::Opaque(const DrawList& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.textures.size())) return true;
    const DrawTexture& t = list.textures[static_cast<std::size_t>(index)];
    auto [at, added] = opaque_.try_emplace(t.key, true);
    if (added && t.pixels) {
        const std::size_t count = static_cast<std::size_t>(t.width) * t.height;
        for (std::size_t i = 0; i < count && at->second; ++i) at->second = t.pixels[4 * i + 3] == 255;
    }
    return at->second;
}

// Compares in canvas units with half a unit of slack, because a scaled size may not come out
// whole: 1280 pixels at scale 1.5 are 853.33 units, and a widget 853 wide still counts.
bool GlRenderer::CoversScreen(const DrawWidget& widget) const {
    const float w = static_cast<float>(surface_.width) / surface_.scale;
    const float h = static_cast<float>(surface_.height) / surface_.scale;
    return widget.x <= 0.5f && widget.y <= 0.5f && widget.x + widget.width >= w - 0.5f &&
           widget.y + widget.height >= h - 0.5f && WholeRectangle(widget);
}

// Searches from the top for the uppermost picture that hides everything under it.
std::size_t GlRenderer::FirstVisibleWidget(const DrawList& list) {
    for (std::size_t i = list.widgets.size(); i-- > 0;) {
        const DrawWidget& widget = list.widgets[i];
        if (widget.kind != DrawWidget::Kind::Image || widget.color.a < 1.0f) continue;
        if (CoversScreen(widget) && Opaque(list, widget.texture)) return i;
    }
    // No index can have this value, and Render tests for it with first > size(). An empty list
    // gives 1 > 0 and shows the view.
    return list.widgets.size() + 1;  // none: the 3D view shows
}

// Draws the list into frame_ and leaves the window untouched. The grade comes between the view and
// the widgets, so it does not recolour the widgets.
void GlRenderer::Render(const DrawList& list) {
    ++frameNumber_;
    const int width = std::max(list.screenWidth, 1);
    const int height = std::max(list.screenHeight, 1);
    if (width != width_ || height != height_ || !frame_.framebuffer) {
        width_ = width;
        height_ = height;
        // Its size is out of date; it is made again below only when a frame is graded.
        FreeTarget(scene_);
        MakeTarget(frame_, width, height, true);
    }
    glViewport(0, 0, width_, height_);
    // The widget code divides by the scale, so 1 stands in for a scale of 0 or less.
    surface_ = {width_, height_, list.canvasScale > 0 ? list.canvasScale : 1.0f};
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);

    // An opaque picture over the whole screen (a menu's background) hides what lies under it:
    // neither the 3D view nor the widgets before it are drawn.
    const std::size_t first = FirstVisibleWidget(list);
    const bool view = first > list.widgets.size();
    std::string profile;
    for (const auto& camera : list.cameras)
        if (!camera.postProfile.empty()) profile = camera.postProfile;
    // The grade needs the view in a texture of its own; without one it is drawn in place.
    const bool graded = view && !profile.empty();
    if (graded && !scene_.framebuffer) MakeTarget(scene_, width_, height_, true);

    // This has to follow MakeTarget, which leaves framebuffer 0 bound.
    glBindFramebuffer(GL_FRAMEBUFFER, graded ? scene_.framebuffer : frame_.framebuffer);
    // Without the view nothing is cleared, because the opaque picture at first covers the old
    // frame.
    if (view) {
        glClearColor(list.clear.r, list.clear.g, list.clear.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (std::size_t i = 0; i < list.cameras.size(); ++i) DrawView(list, list.cameras[i], i == 0);
    }

    if (graded) {
        // The grade of the last camera with a profile covers the whole 3D view.
        glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
        glDisable(GL_DEPTH_TEST);
        // The graded picture has to replace what frame_ still holds, as frame_ was not cleared for
        // it.
        glDisable(GL_BLEND);
        const ColorGrade grade = GradeOf(profile);
        grade_.Use();
        glUniform1i(grade_.Uniform("uScene"), 0);
        glUniform1f(grade_.Uniform("uExposure"), grade.exposure);
        glUniform1f(grade_.Uniform("uContrast"), grade.contrast);
        glUniform1f(grade_.Uniform("uSaturation"), grade.saturation);
        glUniform3f(grade_.Uniform("uTint"), grade.tint[0], grade.tint[1], grade.tint[2]);
        glUniform1f(grade_.Uniform("uLift"), grade.lift);
        glUniform1f(grade_.Uniform("uVignette"), grade.vignette);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene_.color);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: half alpha over 1 gives 0.5
    // + 0.5 = 1, where the plain mode gives 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawWidgets(list, list.widgets, view ? 0 : first);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    text_.EndFrame();
    EvictUnused();
}

// Copies the last rendered frame to the window and draws the overlay on it. The overlay is kept
// because ReadFrame may have to compose the same picture again. The list's textures are not kept
// with it, so images in the overlay come out as plain colours.
void GlRenderer::ShowInWindow(const DrawList& list, int width, int height) {
    if (!frame_.framebuffer) return;
    windowWidth_ = std::max(width, 1);
    windowHeight_ = std::max(height, 1);
    shownOverlay_.overlay = list.overlay;
    Compose(0, windowWidth_, windowHeight_);
    framePresented_ = true;
}

// Builds the shown picture in the given framebuffer, 0 being the window. ShowInWindow and
// ReadFrame share it, so a capture is put together just like the window.
void GlRenderer::Compose(GLuint framebuffer, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // At the same size a plain copy; scaled, filtered, as a phone's scaler does.
    const bool sameSize = width == width_ && height == height_;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (!shownOverlay_.overlay.empty()) {
        glViewport(0, 0, width, height);
        // At scale 1 the overlay is laid out in pixels of the output, not in canvas units. Render
        // sets surface_ again for its own widgets.
        surface_ = {width, height, 1.0f};
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawWidgets(shownOverlay_, shownOverlay_.overlay, 0);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the frame at the size it was shown, top row first, or false before ShowInWindow has
// shown one.
bool GlRenderer::ReadFrame(int& width, int& height, std::vector<std::uint8_t>& rgba) {
    if (!framePresented_) return false;
    width = windowWidth_;
    height = windowHeight_;
    // Shown as drawn (the same size, nothing over it): the frame target holds the window's pixels.
    GLuint source = frame_.framebuffer;
    // A scaled frame, or one with an overlay, is composed again off screen, since the window's own
    // back buffer has no defined contents after a swap.
    if (width != width_ || height != height_ || !shownOverlay_.overlay.empty()) {
        if (shot_.width != width || shot_.height != height || !shot_.framebuffer)
            MakeTarget(shot_, width, height, false);
        Compose(shot_.framebuffer, width, height);
        source = shot_.framebuffer;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL delivers the bottom row first, so the copy below turns the rows over: with 720 rows, row
    // 0 comes from row 719.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    // The frame is opaque whatever the widgets' blending left in alpha.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

// Frees what has gone undrawn for more than kKeepFrames frames: last used in frame 100, an entry
// survives frame 400 and goes in frame 401. If it is drawn again later, it is uploaded anew.
void GlRenderer::EvictUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frameNumber_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frameNumber_ - it->second.lastUsed > kKeepFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(4, it->second.buffers);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace longshot::desktop
