// The extraction of the draw list: what a scene holds becomes what would be drawn, in order, and
// what is hidden, disabled or gone is not drawn. The dump is the test's view of the list.
#include "platform/engine/Engine.h"
#include "platform/mesh/Primitives.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawListExtraction.h"
#include "platform/render/FrameRateCounter.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Tracer.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace longshot::test {
namespace {

// GameObject::Create is given no engine, so objects land in the current one, which the tests
// expect to be this fixture's member. Each test gets a fresh engine and so an empty scene.
class DrawListTest : public ::testing::Test {
protected:
    // At this size the dump reports a scale of 1.00, so the widget positions and sizes below
    // appear unchanged in the expected rectangles.
    DrawListTest() { engine.SetResolution(1280, 720, false); }

    // The position counts from the parent's corner: "Label" at (0, 0) inside "Faded" at (600, 100)
    // is drawn at (600, 100). A null parent makes a root object.
    GameObject* Widget(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        object->AddComponent<RectTransform>()->Place({0, 0}, at, size);
        return object;
    }
    std::string Dump() { return DumpDrawList(ExtractDrawList(engine)); }

    Engine engine;
};

// Builds one scene holding each kind of drawable next to variants that must be left out, then
// compares the whole dump. Since the full text is compared, an extra line, a missing line or a
// changed order fails the test.
TEST_F(DrawListTest, ASceneBecomesCamerasSceneryMeshesEffectsThenWidgetsInDrawingOrder) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->transform().SetPosition({0, 2, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 12;
    camera->depth = 1;
    eye->AddComponent<PostProcessing>()->profile = "dark";
    GameObject* overlay = GameObject::Create("Overlay Camera");
    // Bit 5 alone is 32, which the dump prints as the hexadecimal mask 00000020.
    overlay->AddComponent<Camera>()->cullingMask = 1u << 5;  // drawn first: lower depth
    overlay->GetComponent<Camera>()->depth = -1;
    // The component exists but is disabled, so this camera's line must carry no "post" entry,
    // unlike the main camera's.
    overlay->AddComponent<PostProcessing>()->SetEnabled(false);  // a stack switched off

    RenderSettings& look = RenderSettings::Of(engine);
    look.skybox = {"night", Color(0.1f, 0.1f, 0.2f, 1), ""};
    look.fog = true;
    // 24 / 255 is about 0.094, which the dump rounds to 0.09.
    look.fogColor = Color(24 / 255.0f, 24 / 255.0f, 24 / 255.0f, 1);

    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -1, 0});
    ground->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Plane);
    ground->AddComponent<MeshRenderer>()->material = {"grass", Color(0.3f, 0.5f, 0.2f, 1), ""};
    // Three ways for a mesh to stay out of the list follow: an inactive object, a disabled
    // renderer, and a renderer without a MeshFilter. None of their names may show up in the dump.
    GameObject* hidden = GameObject::Create("Hidden Prop");
    hidden->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
    hidden->AddComponent<MeshRenderer>();
    hidden->SetActive(false);
    GameObject* off = GameObject::Create("Disabled Prop");
    off->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
    off->AddComponent<MeshRenderer>()->SetEnabled(false);
    GameObject::Create("No Geometry")->AddComponent<MeshRenderer>();

    GameObject* glint = GameObject::Create("BlueStarFlare");
    glint->transform().SetPosition({3, 1.5f, 40});
    auto* flare = glint->AddComponent<LensFlare>();
    // A negative brightness has to reach the list as it is, neither clamped nor treated as hidden.
    flare->brightness = -100;
    flare->globalScale = 12.5f;
    GameObject* muzzle = GameObject::Create("MuzleFlash");
    auto* flash = muzzle->AddComponent<ParticleSystem>();
    GameObject::Create("Idle Emitter")->AddComponent<ParticleSystem>();  // never played
    GameObject* streak = GameObject::Create("Tracer");
    streak->transform().SetPosition({0, 1.5f, 0});
    auto* tracer = streak->AddComponent<Tracer>();
    // After steps of 0.5 and 0.1 seconds the head has travelled 100 * 0.6 = 60 along z, and the
    // tail lies 10 behind it at 50.
    tracer->speed = 100;
    tracer->length = 10;

    GameObject* canvas = Widget("Canvas", nullptr, {0, 0}, {1280, 720});
    Widget("Panel", canvas, {100, 100}, {400, 200})->AddComponent<Image>()->color =
        Color(0, 0, 0, 0.5f);
    GameObject* faded = Widget("Faded", canvas, {600, 100}, {200, 100});
    // The group's alpha multiplies into its children, so the label's white text is listed with
    // alpha 0.50.
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Text* label = Widget("Label", faded, {0, 0}, {200, 50})->AddComponent<Text>();
    // The explicit length of 12 keeps the null character and the letters behind it in the string.
    // The text drawn must stop at the null, and the dump writes the line break as \n.
    label->text = std::string("KILLS\n3\0junk", 12);
    label->fontSize = 24;
    label->alignment = TextAnchor::MiddleCenter;
    Image* ring = Widget("Ring", canvas, {0, 0}, {100, 100})->AddComponent<Image>();
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Horizontal;
    // A quarter of the 100 wide rectangle is filled from the left, so the fan's right edge lies at
    // x = 25 while the listed rectangle keeps its full size.
    ring->fillAmount = 0.25f;
    GameObject* bar = Widget("Bar", canvas, {0, 600}, {200, 20});
    bar->AddComponent<Image>()->color = Color(1, 0, 0, 1);
    // A slider turns its object's image into two entries: the groove over the full rectangle, then
    // the fill in the image's colour. Half of 200 puts the fill's right edge at x = 100.
    bar->AddComponent<Slider>()->value = 0.5f;
    // Stacked over the bar: only its fill, so the groove does not veil the bar beneath.
    GameObject* stacked = Widget("Stacked", canvas, {0, 600}, {200, 20});
    stacked->AddComponent<Image>()->color = Color(0, 0, 1, 1);
    Slider* over = stacked->AddComponent<Slider>();
    // The fill ends at 0.25 * 200 = 50, and with the track off it is this widget's single entry.
    over->value = 0.25f;
    over->showsTrack = false;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "GUI/test";
    sprite->width = sprite->height = 1;
    // One pixel needs four bytes, in RGBA order.
    sprite->pixels = {255, 255, 255, 255};
    Widget("Icon", canvas, {10, 10}, {32, 32})->AddComponent<Image>()->sprite = sprite;
    // This widget and the next two must add nothing to the list: a fully transparent image, a text
    // without characters, and an image on an inactive object.
    Widget("Clear", canvas, {0, 0}, {10, 10})->AddComponent<Image>()->color = Color::clear;
    Widget("Empty Text", canvas, {0, 0}, {10, 10})->AddComponent<Text>();
    Widget("Gone", canvas, {0, 0}, {10, 10})->AddComponent<Image>()->gameObject().SetActive(false);

    engine.Step(0.5f);
    // Play falls between the two steps, so the effect's age is counted from 0.5 and reads 0.10 at
    // the time of the dump.
    flash->Play();  // at game time 0.5, the tracer started at 0
    engine.Step(0.1f);

    EXPECT_EQ(Dump(),
              "screen 1280x720 scale 1.00\n"
              "camera \"Overlay Camera\" depth -1.00 fov 60.00 mask 00000020 at (0.00, 0.00, 0.00)\n"
              "camera \"Main Camera\" depth 1.00 fov 12.00 mask ffffffff at (0.00, 2.00, -10.00) "
              "post \"dark\"\n"
              "sky (0.10, 0.10, 0.20, 1.00)\n"
              "fog on (0.09, 0.09, 0.09, 1.00) density 0.0040\n"
              "mesh \"Ground\" layer 0 at (0.00, -1.00, 0.00) color (0.30, 0.50, 0.20, 1.00)\n"
              "flare \"BlueStarFlare\" at (3.00, 1.50, 40.00) brightness -100.00 scale 12.50\n"
              "particles \"MuzleFlash\" at (0.00, 0.00, 0.00) age 0.10 of 0.50\n"
              "tracer \"Tracer\" from (0.00, 1.50, 50.00) to (0.00, 1.50, 60.00)\n"
              "image \"Panel\" rect (100.00, 100.00, 400.00, 200.00) color (0.00, 0.00, 0.00, 0.50)\n"
              "text \"Label\" rect (600.00, 100.00, 200.00, 50.00) color (1.00, 1.00, 1.00, 0.50) "
              "size 24.00 MiddleCenter \"KILLS\\n3\"\n"
              "image \"Ring\" rect (0.00, 0.00, 100.00, 100.00) color (1.00, 1.00, 1.00, 1.00) fan "
              "(0.00, 0.00) (25.00, 0.00) (25.00, 100.00) (0.00, 100.00)\n"
              "image \"Bar\" rect (0.00, 600.00, 200.00, 20.00) color (0.42, 0.45, 0.42, 0.45)\n"
              "image \"Bar\" rect (0.00, 600.00, 200.00, 20.00) color (1.00, 0.00, 0.00, 1.00) fan "
              "(0.00, 600.00) (100.00, 600.00) (100.00, 620.00) (0.00, 620.00)\n"
              "image \"Stacked\" rect (0.00, 600.00, 200.00, 20.00) color (0.00, 0.00, 1.00, 1.00) "
              "fan (0.00, 600.00) (50.00, 600.00) (50.00, 620.00) (0.00, 620.00)\n"
              "image \"Icon\" rect (10.00, 10.00, 32.00, 32.00) color (1.00, 1.00, 1.00, 1.00) "
              "texture \"GUI/test\"\n");
}

// A widget rolled about the screen's normal is drawn turned about its pivot, and what lies inside
// it turns with it (the damage arrow points this way); its rectangle, and so the texture's
// mapping and the pointer's hits, stay as laid out.
TEST_F(DrawListTest, ARolledWidgetIsDrawnTurnedAboutItsPivotWithWhatItHolds) {
    GameObject* canvas = Widget("Canvas", nullptr, {0, 0}, {1280, 720});
    GameObject* arrow = Widget("Arrow", canvas, {100, 100}, {200, 200});
    arrow->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    arrow->GetComponent<RectTransform>()->anchoredPosition = {200, 200};
    Widget("Tip", arrow, {90, 180}, {20, 20})->AddComponent<Image>();
    const auto centreOfTip = [&](float roll) {
        arrow->transform().SetLocalEulerAngles({0, 0, roll});
        const DrawList list = ExtractDrawList(engine);
        for (const DrawWidget& w : list.widgets) {
            if (w.name != "Tip") continue;
            const float x = w.x + w.width / 2, y = w.y + w.height / 2;
            const auto& m = w.turn;
            EXPECT_FLOAT_EQ(w.x, 190);  // laid out unturned
            return Vector2(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]);
        }
        ADD_FAILURE() << "no Tip drawn";
        return Vector2();
    };
    struct Case {
        float roll;
        Vector2 centre;
    };
    // The tip stands 90 above the arrow's pivot (200, 200); a positive roll is counter-clockwise.
    for (const Case c : {Case{0, {200, 290}}, Case{90, {110, 200}}, Case{-90, {290, 200}},
                         Case{180, {200, 110}}}) {
        SCOPED_TRACE(c.roll);
        const Vector2 at = centreOfTip(c.roll);
        EXPECT_NEAR(at.x, c.centre.x, 1e-3);
        EXPECT_NEAR(at.y, c.centre.y, 1e-3);
    }
    arrow->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_NE(Dump().find("image \"Tip\" rect (190.00, 280.00, 20.00, 20.00) color (1.00, 1.00, "
                          "1.00, 1.00) turned 90.0"),
              std::string::npos)
        << Dump();
}

TEST_F(DrawListTest, RenderComponentsTakePartOnlyWhileActiveAndEnabled) {
    GameObject* object = GameObject::Create("Prop");
    object->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
    auto* renderer = object->AddComponent<MeshRenderer>();
    object->AddComponent<Camera>();
    // This reference is live: the checks below read it again after each change with no frame
    // between, so joining and leaving must take effect at once.
    const RenderWorld& world = RenderWorld::Of(engine);
    EXPECT_EQ(world.meshRenderers().size(), 1u);
    EXPECT_EQ(world.cameras().size(), 1u);

    renderer->SetEnabled(false);
    EXPECT_TRUE(world.meshRenderers().empty());
    renderer->SetEnabled(true);
    // Deactivating the object takes out both of its components, whereas disabling the renderer
    // above concerned the renderer alone.
    object->SetActive(false);
    EXPECT_TRUE(world.meshRenderers().empty());
    EXPECT_TRUE(world.cameras().empty());
    object->SetActive(true);
    EXPECT_EQ(world.meshRenderers().size(), 1u);

    // A copy joins on its own; destroying the original leaves only the copy.
    GameObject* copy = Instantiate(object);
    EXPECT_EQ(world.meshRenderers().size(), 2u);
    Destroy(object);
    // Destroy is followed by a frame before the check, so the test does not depend on removal
    // being immediate.
    engine.Step(0.1f);
    ASSERT_EQ(world.meshRenderers().size(), 1u);
    EXPECT_EQ(&world.meshRenderers()[0]->gameObject(), copy);
}

TEST_F(DrawListTest, SkinnedPartsFollowTheirBonesAndABurstEndsAfterItsDuration) {
    // Two cubes on bones 0 and 1, each given in its bone's space.
    auto body = std::make_shared<Mesh>();
    // The last argument is the bone index. Both cubes keep an identity matrix, so each drawn
    // position comes from its bone alone.
    AppendMesh(*body, *PrimitiveMesh(PrimitiveType::Cube), glm::mat4(1.0f), 0);
    AppendMesh(*body, *PrimitiveMesh(PrimitiveType::Cube), glm::mat4(1.0f), 1);
    GameObject* avatar = GameObject::Create("Soldier_mesh");
    GameObject* hips = GameObject::Create("Hips", &avatar->transform());
    hips->transform().SetPosition({0, 1, 0});
    GameObject* head = GameObject::Create("Head", &hips->transform());
    // SetPosition works in world space: the head is expected at height 1.7 below, not at 2.7 as an
    // offset from the hips would give.
    head->transform().SetPosition({0, 1.7f, 0});
    auto* skin = avatar->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = body;
    skin->bones = {&hips->transform(), &head->transform()};
    skin->material = {"camo", Color::white, ""};
    auto* burst = GameObject::Create("Dust")->AddComponent<ParticleSystem>();
    burst->duration = 0.3f;
    burst->Play();

    engine.Step(0.2f);
    DrawList list = ExtractDrawList(engine);
    ASSERT_EQ(list.meshes.size(), 2u);
    // Element 13 of a column-major 4 by 4 matrix is the y translation, so each part must stand at
    // the height of its bone.
    EXPECT_FLOAT_EQ(list.meshes[0].world[13], 1.0f);
    EXPECT_FLOAT_EQ(list.meshes[1].world[13], 1.7f);
    // A cube has 6 faces of 2 triangles, which makes 36 indices. Finding 36 here and not 72 shows
    // that each part carries just its own cube.
    EXPECT_EQ(list.meshes[0].mesh->indices.size(), 36u);
    EXPECT_EQ(list.particles.size(), 1u);

    // A bone that is gone leaves its part out; the burst is over.
    Destroy(head);
    // The burst is now 0.4 seconds old, past its duration of 0.3. At the first extraction it was
    // 0.2 and still listed.
    engine.Step(0.2f);
    list = ExtractDrawList(engine);
    EXPECT_EQ(list.meshes.size(), 1u);
    EXPECT_TRUE(list.particles.empty());
}

// A burst's sparks are thrown in the list itself, so the window only draws them: a play always
// throws the same sparks (the picture of a frame never flickers between runs), the next play
// another spread, all fading together over the burst's life.
TEST_F(DrawListTest, ABurstCarriesItsSparksWhereTheyFlyThisFrame) {
    GameObject* muzzle = GameObject::Create("MuzleFlash");
    muzzle->transform().SetPosition({1, 2, 3});
    auto* emitter = muzzle->AddComponent<ParticleSystem>();
    emitter->burstCount = 3;
    emitter->startColor = Color(1, 0.8f, 0.4f, 0.8f);
    emitter->Play();
    engine.Step(0.25f);

    const DrawList list = ExtractDrawList(engine);
    ASSERT_EQ(list.particles.size(), 1u);
    const std::vector<DrawSpark>& sparks = list.particles[0].sparks;
    // Where the first play's sparks are a quarter second in (half their life): up the emitter's
    // axis at their own pace, bent by the cone, a little fallen.
    const DrawVector pinned[] = {{0.8864f, 2.6261f, 2.5818f},
                                 {0.9949f, 2.8386f, 2.9837f},
                                 {0.4267f, 2.9966f, 3.1495f}};
    ASSERT_EQ(sparks.size(), std::size(pinned));
    for (std::size_t i = 0; i < sparks.size(); ++i) {
        SCOPED_TRACE(i);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(sparks[i].position[k], pinned[i][k], 1e-4) << k;
        EXPECT_FLOAT_EQ(sparks[i].size, 0.08f);
        EXPECT_EQ(sparks[i].color, (DrawColor{1, 0.8f, 0.4f, 0.4f}));
    }
    EXPECT_EQ(ExtractDrawList(engine).particles[0].sparks[0].position, sparks[0].position);

    emitter->Play();
    engine.Step(0.25f);
    EXPECT_NE(ExtractDrawList(engine).particles[0].sparks[0].position, sparks[0].position);
}

}  // namespace
}  // namespace longshot::test

namespace longshot::test {
namespace {

// The overlay's figures follow the real time between frames, smoothed so they can be read: a
// steady 60 a second reads 60, and one long frame moves them only a tenth of the way.
TEST(FrameRateCounter, SmoothsTheTimeBetweenFrames) {
    FrameRateCounter counter;
    EXPECT_EQ(counter.framesPerSecond(), 0.0f);  // nothing to say before two frames
    double now = 0;
    // The first tick has no earlier time to measure from, so 120 ticks give 119 intervals.
    for (int i = 0; i < 120; ++i) counter.Tick(now += 1.0 / 60);
    EXPECT_NEAR(counter.framesPerSecond(), 60.0f, 0.01f);
    EXPECT_NEAR(counter.milliseconds(), 16.67f, 0.01f);
    counter.Tick(now += 0.1);  // a stall of 100 ms
    // The stall moves the figure by a tenth of the gap: 16.67 + 83.33 * 0.1 is about 25 ms.
    EXPECT_NEAR(counter.milliseconds(), 16.67f + (100.0f - 16.67f) * 0.1f, 0.01f);
}

}  // namespace
}  // namespace longshot::test
