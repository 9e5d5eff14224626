/*
 * Turns the engine's current scene into one frame's DrawList and prints such a list as text.
 * ExtractDrawList runs a fresh Builder, which reads the RenderWorld and RenderSettings for
 * cameras, sky, fog, meshes and effects, then walks the active objects for widgets. Textures join
 * the list when something first refers to them, and later users share the index. Mesh geometry is
 * the one thing kept between frames: GeometryOf splits an asset once and hands the same shared
 * parts to each later frame. DumpDrawList works from the finished list alone and needs no engine.
 */
#include "platform/render/DrawListExtraction.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Tracer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTree.h"

#include <fmt/format.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

namespace longshot {
namespace {

// A slider's groove behind its fill: the same picture as the fill in a neutral grey, whatever
// the fill's colour, so an empty bar still reads as a bar and bars of different colours agree.
constexpr Color kTrack{0.42f, 0.45f, 0.42f, 0.45f};

// `alpha` scales the alpha channel and leaves r, g and b as they are; widgets pass their group's
// alpha here.
DrawColor ToDraw(const Color& c, float alpha = 1.0f) {
    return {c.r, c.g, c.b, c.a * alpha};
}

DrawVector ToDraw(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// Both sides are 16 floats in column-major order, so a plain copy keeps the layout and the
// translation ends up in elements 12 to 14.
DrawMatrix ToDraw(const glm::mat4& m) {
    DrawMatrix out;
    std::memcpy(out.data(), glm::value_ptr(m), sizeof out);
    return out;
}

// A mesh asset as the window draws it: one part for a rigid mesh, one part a bone for a skinned
// one (every corner follows one bone, so a triangle belongs to the bone of its first corner).
struct GeometryPart {
    // -1 marks a part that follows the renderer's own transform instead of a bone.
    int bone = -1;
    // Shared with each DrawList that draws the part, so a list stays valid after the cache has
    // dropped its entry.
    std::shared_ptr<const DrawMeshData> data;
};

// Large meshes (the ground) are cut into tiles by the x-z place of each triangle, so a camera
// draws only the tiles in its view; the triangles themselves stay those of the asset.
constexpr std::size_t kTileTriangles = 8192;

// Sorts the triangles into parts by bone or by tile and gives each part its own compact vertex
// arrays. A mesh that reports a problem yields no parts and so draws nothing; the code below
// indexes the mesh's arrays without range checks of its own.
std::vector<GeometryPart> Split(const Mesh& mesh) {
    if (mesh.Problem()) return {};
    const bool skinned = !mesh.boneIndices.empty();
    int tiles = 1;
    Vector3 low = mesh.positions.empty() ? Vector3::zero : mesh.positions[0], high = low;
    for (const Vector3& p : mesh.positions) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    // The grid is tiles x tiles, doubled until the average load fits. 100000 triangles: 100000 is
    // over 8192, so 2 x 2; 25000 is still over, so 4 x 4; 6250 fits. It is an average, so a
    // crowded tile may hold more. Skinned meshes keep one tile because they are cut by bone.
    if (!skinned)
        while (static_cast<std::size_t>(mesh.triangleCount()) / (tiles * tiles) > kTileTriangles) tiles *= 2;
    // `t` is the place of the triangle's first corner in `triangles`, not the triangle's number.
    // The centroid picks the tile, so a triangle across a border goes whole into one tile, and
    // that tile's bounds reach over the border. With 4 tiles a side over 0..100 on both axes, a
    // centroid at x 30, z 80 gives ix 1, iz 3 and tile 3 * 4 + 1 = 13.
    auto tileOf = [&](std::size_t t) {
        if (tiles == 1) return 0;
        Vector3 c = Vector3::zero;
        for (std::size_t k = 0; k < 3; ++k) c = c + mesh.positions[static_cast<std::size_t>(mesh.triangles[t + k])];
        c = c * (1.0f / 3);
        // The lower limit prevents a division by zero for a mesh with no extent along x or z.
        const float sx = std::max(high.x - low.x, 1e-6f), sz = std::max(high.z - low.z, 1e-6f);
        // A centroid on the far edge would come out as `tiles`, one past the last column; the
        // clamp puts it in the last one.
        const int ix = std::clamp(static_cast<int>((c.x - low.x) / sx * tiles), 0, tiles - 1);
        const int iz = std::clamp(static_cast<int>((c.z - low.z) / sz * tiles), 0, tiles - 1);
        return iz * tiles + ix;
    };
    // Parts keyed by (bone, tile); one of the two is always 0 or -1.
    std::map<std::pair<int, int>, DrawMeshData> parts;
    // For each part, the mesh's corner index mapped to the part's own. A corner used by two parts
    // is copied into both, since each part is drawn from its own arrays.
    std::map<std::pair<int, int>, std::unordered_map<int, std::uint32_t>> remap;
    // One or two indices left over at the end form no triangle and are skipped.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int bone = skinned ? mesh.boneIndices[static_cast<std::size_t>(mesh.triangles[t])] : -1;
        const std::pair<int, int> key{bone, tileOf(t)};
        DrawMeshData& part = parts[key];
        auto& indices = remap[key];
        for (std::size_t k = 0; k < 3; ++k) {
            const int corner = mesh.triangles[t + k];
            // The next free index is the number of corners stored so far: 12 floats are 4 corners,
            // so the new one is number 4. If the corner is already there, try_emplace keeps its
            // old index and `added` is false.
            auto [at, added] = indices.try_emplace(corner, static_cast<std::uint32_t>(part.positions.size() / 3));
            if (added) {
                const auto c = static_cast<std::size_t>(corner);
                const Vector3& p = mesh.positions[c];
                // The box starts at the part's first corner; starting from the zeroed defaults
                // would stretch it to the origin.
                if (part.positions.empty()) part.boundsMin = part.boundsMax = {p.x, p.y, p.z};
                part.boundsMin = {std::min(part.boundsMin[0], p.x), std::min(part.boundsMin[1], p.y),
                                  std::min(part.boundsMin[2], p.z)};
                part.boundsMax = {std::max(part.boundsMax[0], p.x), std::max(part.boundsMax[1], p.y),
                                  std::max(part.boundsMax[2], p.z)};
                part.positions.insert(part.positions.end(), {p.x, p.y, p.z});
                // Missing normals and uvs get a default for each corner, so the three arrays stay
                // in step and one index serves them all.
                const Vector3 n = mesh.normals.empty() ? Vector3::up : mesh.normals[c];
                part.normals.insert(part.normals.end(), {n.x, n.y, n.z});
                const Vector2 uv = mesh.uvs.empty() ? Vector2::zero : mesh.uvs[c];
                part.uvs.insert(part.uvs.end(), {uv.x, uv.y});
            }
            part.indices.push_back(at->second);
        }
    }
    // The map is ordered, so parts come out by bone and then by tile, the same way for the same
    // mesh.
    std::vector<GeometryPart> out;
    for (auto& [key, data] : parts)
        out.push_back({key.first, std::make_shared<const DrawMeshData>(std::move(data))});
    return out;
}

// Made once a mesh asset (assets never change once shared) and kept while the asset lives.
const std::vector<GeometryPart>& GeometryOf(const std::shared_ptr<const Mesh>& mesh) {
    // Holds the asset weakly, so the cache does not keep a mesh alive that nothing else uses.
    struct Entry {
        std::weak_ptr<const Mesh> asset;
        std::vector<GeometryPart> parts;
    };
    static std::unordered_map<const Mesh*, Entry> cache;
    auto found = cache.find(mesh.get());
    // The key is an address, which a new mesh may take over once the old one is freed. Comparing
    // the locked pointer tells the two apart; on a mismatch the entry is refilled below.
    if (found != cache.end() && found->second.asset.lock() == mesh) return found->second.parts;
    // Swept only when a mesh is about to be added or refilled. Entries of living meshes stay, so
    // 256 is the size that starts a sweep, not an upper limit.
    if (cache.size() > 256)
        std::erase_if(cache, [](const auto& entry) { return entry.second.asset.expired(); });
    // Adding entries to an unordered_map does not move existing ones, and the sweep erases expired
    // meshes only, so the returned reference holds while the caller keeps the mesh alive.
    Entry& entry = cache[mesh.get()];
    entry.asset = mesh;
    entry.parts = Split(*mesh);
    return entry.parts;
}

// The sparks of a burst `age` seconds after its play: each thrown from the emitter along its up
// axis within a cone, at its own pace, falling under gravity, fading out over the burst's life.
// The spread comes from the emitter's play count, so the same play always looks the same.
std::vector<DrawSpark> Sparks(const ParticleSystem& emitter, float age) {
    constexpr int kMostSparks = 512;
    // A zero duration counts as burnt out instead of dividing by zero. At age 0.2 of 0.5, life is
    // 0.4 and the colour keeps 0.6 of its alpha.
    const float life = emitter.duration > 0 ? age / emitter.duration : 1.0f;
    DrawColor color = ToDraw(emitter.startColor);
    color.a *= std::clamp(1.0f - life, 0.0f, 1.0f);
    // The emitter's place and direction are read now, not at the time of play, so a burst in
    // flight moves and turns with its emitter.
    const Vector3 position = emitter.transform().position(), up = emitter.transform().up();
    const glm::vec3 origin(position.x, position.y, position.z);
    glm::vec3 axis(up.x, up.y, up.z);
    // Normalizing a vector of no length would give NaN and spoil each spark's position.
    if (glm::length(axis) < 1e-4f) axis = {0, 1, 0};
    axis = glm::normalize(axis);
    // The cross product of nearly parallel vectors is close to zero, so an axis near the vertical
    // is crossed with x instead of y. `side` and `other` then span the plane across the axis.
    const glm::vec3 side = glm::normalize(std::abs(axis.y) < 0.9f
                                              ? glm::cross(axis, glm::vec3(0, 1, 0))
                                              : glm::cross(axis, glm::vec3(1, 0, 0)));
    const glm::vec3 other = glm::cross(axis, side);
    // The state is local and seeded afresh on each call, so a spark draws the same numbers in
    // every frame of one play and flies on smoothly. Unsigned overflow wraps by definition, and
    // the generator relies on it.
    std::uint32_t state = static_cast<std::uint32_t>(emitter.playCount()) * 2654435761u + 12345u;
    auto random = [&state] {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2 to the 24th: at least 0, below 1, and exact in a float.
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    std::vector<DrawSpark> sparks;
    const int count = std::clamp(emitter.burstCount, 0, kMostSparks);
    sparks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Three numbers a spark, drawn in this order; adding or reordering a draw changes how each
        // burst looks. A spread of up to 0.6 across a unit axis makes a cone of about 31 degrees
        // to each side, and the pace runs from 0.4 to 1.4.
        const float spin = random() * 6.2831853f, spread = random() * 0.6f, pace = 0.4f + random();
        const glm::vec3 dir =
            glm::normalize(axis + (side * std::cos(spin) + other * std::sin(spin)) * spread);
        // Worked out from the age alone, with no state carried between frames. The fall is along
        // world down whatever the emitter's tilt: 0.625 units after half a second.
        const glm::vec3 at = origin + dir * (emitter.startSpeed * pace * age) +
                             glm::vec3(0, -2.5f * age * age, 0);
        sparks.push_back({{at.x, at.y, at.z}, emitter.startSize, color});
    }
    return sparks;
}

// Gathers one frame and serves for a single Build: the list is moved out at the end while
// textureIndex_ still holds indices into it, so a second frame needs a new Builder.
class Builder {
public:
    explicit Builder(Engine& engine) : engine_(engine) {}

    DrawList Build() {
        list_.screenWidth = engine_.screenWidth();
        list_.screenHeight = engine_.screenHeight();
        list_.canvasScale = CanvasScale(list_.screenWidth, list_.screenHeight);
        const RenderWorld& world = RenderWorld::Of(engine_);
        Cameras(world);
        Scenery();
        Meshes(world);
        Effects(world);
        // Widgets are appended in the order of the walk, and that order is their drawing order,
        // back to front.
        WalkActiveObjects(engine_, [this](GameObject& object, int) { Widget(object); });
        return std::move(list_);
    }

private:
    // Gives the sprite's index in the list, adding it on first use. Its address serves as the key:
    // the entry's `owner` keeps the sprite alive, so no other sprite can take that address while
    // the list exists. A null sprite or one without pixels becomes kNoTexture, and its user is
    // drawn in plain colour.
    int Texture(const std::shared_ptr<const Sprite>& sprite) {
        if (!sprite) return kNoTexture;
        const auto key = reinterpret_cast<std::uintptr_t>(sprite.get());
        if (auto found = textureIndex_.find(key); found != textureIndex_.end()) return found->second;
        const std::vector<std::uint8_t>& pixels = sprite->Pixels();
        if (pixels.empty()) return kNoTexture;
        const int index = static_cast<int>(list_.textures.size());
        textureIndex_.emplace(key, index);
        list_.textures.push_back(
            {key, sprite->name, sprite->width, sprite->height, pixels.data(), sprite});
        return index;
    }

    // An empty name means no texture and skips the lookup; a null result ends as kNoTexture in the
    // overload above.
    int Texture(const std::string& resource) {
        if (resource.empty()) return kNoTexture;
        return Texture(Resources::Load<Sprite>(resource));
    }

    void Cameras(const RenderWorld& world) {
        for (const Camera* camera : world.cameras()) {
            DrawCamera drawn;
            drawn.name = camera->gameObject().name;
            const Transform& t = camera->transform();
            drawn.position = ToDraw(t.position());
            const Quaternion q = t.rotation();
            drawn.rotation = {q.x, q.y, q.z, q.w};
            drawn.fieldOfView = camera->fieldOfView;
            drawn.nearClip = camera->nearClipPlane;
            drawn.farClip = camera->farClipPlane;
            drawn.depth = camera->depth;
            drawn.cullingMask = camera->cullingMask;
            if (const auto* post = camera->GetComponent<PostProcessing>();
                post && post->isActiveAndEnabled())
                drawn.postProfile = post->profile;
            list_.cameras.push_back(std::move(drawn));
        }
        // Stable, so cameras of equal depth keep the order in which the world lists them.
        std::stable_sort(list_.cameras.begin(), list_.cameras.end(),
                         [](const DrawCamera& a, const DrawCamera& b) { return a.depth < b.depth; });
    }

    void Scenery() {
        const RenderSettings& settings = RenderSettings::Of(engine_);
        list_.sky.color = ToDraw(settings.skybox.color);
        list_.sky.texture = Texture(settings.skybox.texture);
        list_.fog.enabled = settings.fog;
        list_.fog.color = ToDraw(settings.fogColor);
        list_.fog.density = settings.fogDensity;
    }

    // Adds one part of a renderer's mesh to the list. Inside Builder this name hides the type
    // Mesh, which would have to be written longshot::Mesh here.
    void Mesh(const Component& renderer, const GeometryPart& part, const glm::mat4& world,
              const Material& material) {
        DrawMesh drawn;
        drawn.name = renderer.gameObject().name;
        // GeometryOf returns the same part each frame, so the key stays the same and the window
        // module can reuse its buffers.
        drawn.meshKey = reinterpret_cast<std::uintptr_t>(part.data.get());
        drawn.mesh = part.data;
        drawn.world = ToDraw(world);
        drawn.color = ToDraw(material.color);
        drawn.texture = Texture(material.texture);
        drawn.layer = renderer.gameObject().layer;
        list_.meshes.push_back(std::move(drawn));
    }

    void Meshes(const RenderWorld& world) {
        for (const MeshRenderer* renderer : world.meshRenderers()) {
            const auto* filter = renderer->GetComponent<MeshFilter>();
            if (!filter || !filter->sharedMesh) continue;
            const glm::mat4 placement = renderer->transform().localToWorldMatrix();
            for (const GeometryPart& part : GeometryOf(filter->sharedMesh))
                Mesh(*renderer, part, placement, renderer->material);
        }
        // Rigid skinning: each part follows its bone, a missing bone leaves the part out.
        for (const SkinnedMeshRenderer* renderer : world.skinnedMeshRenderers()) {
            if (!renderer->sharedMesh) continue;
            const glm::mat4 own = renderer->transform().localToWorldMatrix();
            for (const GeometryPart& part : GeometryOf(renderer->sharedMesh)) {
                // A mesh without bone indices was split as a rigid one, and the renderer's own
                // transform places it.
                if (part.bone < 0) {
                    Mesh(*renderer, part, own, renderer->material);
                    continue;
                }
                if (part.bone >= static_cast<int>(renderer->bones.size())) continue;
                const Transform* bone = renderer->bones[static_cast<std::size_t>(part.bone)].get();
                // The bone's matrix is used alone, with no bind pose, so the positions of such a
                // part have to be in the bone's own space.
                if (bone) Mesh(*renderer, part, bone->localToWorldMatrix(), renderer->material);
            }
        }
    }

    void Effects(const RenderWorld& world) {
        const float now = static_cast<float>(engine_.time());
        for (const LensFlare* flare : world.flares())
            list_.flares.push_back({flare->gameObject().name, ToDraw(flare->transform().position()),
                                    flare->brightness, flare->globalScale, ToDraw(flare->color)});
        for (const ParticleSystem* emitter : world.particleSystems()) {
            const float age = now - emitter->lastPlayTime();
            // An emitter that has not played has no meaningful last play time, so the count is
            // tested as well as the age.
            if (emitter->playCount() == 0 || age < 0 || age > emitter->duration) continue;
            DrawParticles burst;
            burst.name = emitter->gameObject().name;
            burst.position = ToDraw(emitter->transform().position());
            burst.age = age;
            burst.duration = emitter->duration;
            burst.sparks = Sparks(*emitter, age);
            list_.particles.push_back(std::move(burst));
        }
        for (const Tracer* tracer : world.tracers()) {
            const Transform& t = tracer->transform();
            // The transform stays at the start of the flight and the streak is worked out from the
            // time. At speed 100 and length 3, the head is 2 units out after 0.02 s with the tail
            // still at the start; after 0.1 s the head is at 10 and the tail at 7.
            const float flown = std::max(0.0f, now - tracer->startTime()) * tracer->speed;
            const Vector3 start = t.position(), forward = t.forward();
            list_.tracers.push_back({tracer->gameObject().name,
                                     ToDraw(start + forward * std::max(0.0f, flown - tracer->length)),
                                     ToDraw(start + forward * flown), tracer->width,
                                     ToDraw(tracer->color)});
        }
    }

    // Turns one object into up to three entries: a bar's track and fill or else an image, then a
    // text. Each component counts only while active and enabled, and an object without a
    // RectTransform draws nothing itself.
    void Widget(GameObject& object) {
        const auto* rect = object.GetComponent<RectTransform>();
        if (!rect) return;
        const Image* image = object.GetComponent<Image>();
        const Slider* slider = object.GetComponent<Slider>();
        const Text* text = object.GetComponent<Text>();
        if (image && !image->isActiveAndEnabled()) image = nullptr;
        if (slider && !slider->isActiveAndEnabled()) slider = nullptr;
        if (text && !text->isActiveAndEnabled()) text = nullptr;
        if (!image && !slider && !text) return;

        const float alpha = CanvasGroup::EffectiveAlpha(object);
        if (alpha <= 0) return;
        const Rect r = rect->canvasRect();
        DrawWidget base;
        base.name = object.name;
        base.x = r.x, base.y = r.y, base.width = r.width, base.height = r.height;

        if (slider) {
            // A bar: the slider's own image is its fill, drawn up to the value over a groove
            // (our look; the scenes give bars no separate fill object).
            const Color tint = image ? image->color : Color::white;
            const int picture = image ? Texture(image->sprite) : kNoTexture;
            if (slider->showsTrack) {
                DrawWidget track = base;
                track.color = ToDraw(kTrack, alpha);
                // Corners run bottom-left, bottom-right, top-right, top-left; DumpWidget relies on
                // this order to recognise a whole rectangle.
                track.outline = {r.x, r.y, r.x + r.width, r.y, r.x + r.width, r.y + r.height, r.x,
                                 r.y + r.height};
                track.texture = picture;
                Push(std::move(track));
            }
            if (slider->value > 0) {
                DrawWidget fill = base;
                fill.color = ToDraw(tint, alpha);
                // The value is the fraction of the width to fill: a bar at x 100, 200 wide, with
                // value 0.25 ends at 150. The rectangle itself stays full size, so the picture is
                // cut off there and not squeezed.
                const float x1 = r.x + r.width * slider->value;
                fill.outline = {r.x, r.y, x1, r.y, x1, r.y + r.height, r.x, r.y + r.height};
                fill.texture = picture;
                Push(std::move(fill));
            }
        } else if (image) {
            DrawWidget drawn = base;
            // Bars and texts keep the identity turn from `base`.
            drawn.turn = Turn(object);
            drawn.color = ToDraw(image->color, alpha);
            for (const Vector2& p : image->FilledOutline(r)) drawn.outline.insert(drawn.outline.end(), {p.x, p.y});
            drawn.texture = Texture(image->sprite);
            // An image filled to nothing has no outline and adds no entry.
            if (!drawn.outline.empty()) Push(std::move(drawn));
        }
        // Pushed after the image or bar of the same object, so the text lies on top.
        if (text && !text->shownText().empty()) {
            DrawWidget drawn = base;
            drawn.kind = DrawWidget::Kind::Text;
            drawn.color = ToDraw(text->color, alpha);
            drawn.text = std::string(text->shownText());
            drawn.fontSize = static_cast<float>(text->fontSize);
            drawn.alignment = text->alignment;
            Push(std::move(drawn));
        }
    }

    // Each roll on the way up (the widget's own first), about that widget's pivot on the canvas.
    static std::array<float, 6> Turn(GameObject& object) {
        std::array<float, 6> m{1, 0, 0, 1, 0, 0};
        for (Transform* t = &object.transform(); t; t = t->parent()) {
            const float roll = t->localEulerAngles().z;
            const auto* rect = t->gameObject().GetComponent<RectTransform>();
            // A parent without a RectTransform has no pivot on the canvas and adds no turn, but
            // the walk goes on above it.
            if (roll == 0 || !rect) continue;
            const Rect r = rect->canvasRect();
            const float px = r.x + rect->pivot.x * r.width, py = r.y + rect->pivot.y * r.height;
            const float radians = roll * 3.14159265f / 180.0f;
            const float cs = std::cos(radians), sn = std::sin(radians);
            // Counter-clockwise about (px, py), after what was turned so far.
            const std::array<float, 6> r6{
                cs, sn, -sn, cs, px - cs * px + sn * py, py - sn * px - cs * py};
            // The new roll is applied after the ones below it, so a parent's turn also carries the
            // child's already turned picture round. The right side is built in full from the old
            // `m` before the assignment.
            m = {r6[0] * m[0] + r6[2] * m[1],         r6[1] * m[0] + r6[3] * m[1],
                 r6[0] * m[2] + r6[2] * m[3],         r6[1] * m[2] + r6[3] * m[3],
                 r6[0] * m[4] + r6[2] * m[5] + r6[4], r6[1] * m[4] + r6[3] * m[5] + r6[5]};
        }
        return m;
    }

    // The one way into the widget list. Group alpha is already in the colour, so this drops what
    // is invisible by its own alpha or by its group's.
    void Push(DrawWidget widget) {
        if (widget.color.a <= 0) return;
        list_.widgets.push_back(std::move(widget));
    }

    Engine& engine_;
    DrawList list_;
    // Sprite address to index in list_.textures, so a picture used many times is listed once.
    std::unordered_map<std::uintptr_t, int> textureIndex_;
};

std::string Num(float v) {
    return fmt::format("{:.2f}", v);
}
std::string Vec(const DrawVector& v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v[0], v[1], v[2]);
}
std::string Col(const DrawColor& c) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", c.r, c.g, c.b, c.a);
}
// Brings its own leading space, so callers can append it directly; kNoTexture and any index
// outside the list give an empty string.
std::string Tex(const DrawList& list, int texture) {
    if (texture < 0 || texture >= static_cast<int>(list.textures.size())) return "";
    return fmt::format(" texture \"{}\"", list.textures[static_cast<std::size_t>(texture)].name);
}
// Indexed by the numeric value of a TextAnchor, so the order here must match the enum's.
constexpr const char* kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};

void DumpWidget(std::string& out, const DrawList& list, const DrawWidget& w) {
    const std::string rect =
        fmt::format("rect ({:.2f}, {:.2f}, {:.2f}, {:.2f})", w.x, w.y, w.width, w.height);
    if (w.kind == DrawWidget::Kind::Text) {
        out += fmt::format("text \"{}\" {} color {} size {} {} {}\n", w.name, rect, Col(w.color),
                           Num(w.fontSize), kAnchorNames[static_cast<int>(w.alignment)],
                           QuotedWidgetText(w.text));
        return;
    }
    out += fmt::format("image \"{}\" {} color {}{}", w.name, rect, Col(w.color), Tex(list, w.texture));
    // The first two elements are the cosine and sine of the summed rolls, so atan2 gives the total
    // angle, between -180 and 180 degrees.
    if (w.turn != std::array<float, 6>{1, 0, 0, 1, 0, 0})
        out +=
            fmt::format(" turned {:.1f}", std::atan2(w.turn[1], w.turn[0]) * 180.0f / 3.14159265f);
    // A fan that is not the whole rectangle (a fill or a bar's value) shows its points.
    const bool whole = w.outline.size() == 8 && w.outline[0] == w.x && w.outline[1] == w.y &&
                       w.outline[2] == w.x + w.width && w.outline[5] == w.y + w.height;
    // The exact float comparison works because outline and rectangle come from the same sums; a
    // bar at value 1 therefore counts as whole and prints no fan.
    if (!whole) {
        out += " fan";
        for (std::size_t i = 0; i + 1 < w.outline.size(); i += 2)
            out += fmt::format(" ({:.2f}, {:.2f})", w.outline[i], w.outline[i + 1]);
    }
    out += "\n";
}

}  // namespace

DrawList ExtractDrawList(Engine& engine) {
    return Builder(engine).Build();
}

// One line an entry, in a fixed order. Texture and mesh keys are left out: they are addresses, and
// would make dumps of the same scene differ between runs.
std::string DumpDrawList(const DrawList& list) {
    std::string out = fmt::format("screen {}x{} scale {}\n", list.screenWidth, list.screenHeight,
                                  Num(list.canvasScale));
    for (const DrawCamera& c : list.cameras) {
        out += fmt::format("camera \"{}\" depth {} fov {} mask {:08x} at {}", c.name, Num(c.depth),
                           Num(c.fieldOfView), c.cullingMask, Vec(c.position));
        if (!c.postProfile.empty()) out += fmt::format(" post \"{}\"", c.postProfile);
        out += "\n";
    }
    out += fmt::format("sky {}{}\n", Col(list.sky.color), Tex(list, list.sky.texture));
    if (list.fog.enabled)
        out += fmt::format("fog on {} density {:.4f}\n", Col(list.fog.color), list.fog.density);
    // One line a part, so a tiled or skinned mesh shows up several times under the same name.
    // Elements 12 to 14 are the translation, which for a skinned part is its bone's place.
    for (const DrawMesh& m : list.meshes) {
        const DrawVector at{m.world[12], m.world[13], m.world[14]};
        out += fmt::format("mesh \"{}\" layer {} at {} color {}{}\n", m.name, m.layer, Vec(at),
                           Col(m.color), Tex(list, m.texture));
    }
    for (const DrawFlare& f : list.flares)
        out += fmt::format("flare \"{}\" at {} brightness {} scale {}\n", f.name, Vec(f.position),
                           Num(f.brightness), Num(f.scale));
    for (const DrawParticles& p : list.particles)
        out += fmt::format("particles \"{}\" at {} age {} of {}\n", p.name, Vec(p.position),
                           Num(p.age), Num(p.duration));
    for (const DrawTracer& t : list.tracers)
        out += fmt::format("tracer \"{}\" from {} to {}\n", t.name, Vec(t.from), Vec(t.to));
    for (const DrawWidget& w : list.widgets) DumpWidget(out, list, w);
    // Overlay entries look just like widgets in the dump but are measured in window pixels.
    // Extraction itself leaves the overlay empty.
    for (const DrawWidget& w : list.overlay) DumpWidget(out, list, w);
    return out;
}

}  // namespace longshot
