/*
 * Assembles a battle scene from a range's firing positions. Registration gives the engine one
 * builder per gun type; when it runs, it reads the layout from disk and passes it to the overload
 * that makes the objects. That overload lays the ground and creates the camera object, whose
 * components the later builders fill in. A BattleBuild carries references to those components from
 * builder to builder, together with the canvas. So the camera must exist before the BattleBuild,
 * and the canvas before the display parts that hang from it.
 */
#include "scenes/LevelScene.h"

#include <string>

#include "battle/CameraControl.h"
#include "battle/GameControl.h"
#include "battle/SoldierControl.h"
#include "battle/TouchControl.h"
#include "battle/WeaponSettings.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/LevelLayout.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Tracer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LevelSceneParts.h"
#include "scenes/LevelTerrain.h"
#include "scenes/SceneLook.h"
#include "scenes/SoldierAvatar.h"

namespace longshot {
namespace level_scene {

GameObject* BlockingPanel(Transform& parent, std::string name, const ui::Spot& spot,
                          const Color& color) {
    Image* panel = ui::Picture(parent, std::move(name), spot, color);
    // The empty handler is deliberate: the button is there to receive the press, not to act on it.
    // Buttons later placed on the panel, such as the one that hides the help, keep their own
    // handlers.
    panel->gameObject().AddComponent<Button>()->onClick = [] {};
    return &panel->gameObject();
}

void BuildAvatars(BattleBuild& build, const LevelLayout& layout) {
    GameObject* soldierTemplate = BuildSoldierTemplate();
    // Added to the template before the loop, because the loop reads this component from each
    // placed soldier without a null check.
    soldierTemplate->AddComponent<SoldierControl>();
    for (std::size_t i = 0; i < layout.positions.size(); ++i) {
        GameObject* soldier = PlaceSoldier(*soldierTemplate, layout.positions[i]);
        soldier->name = "soldiers" + std::to_string(i);
        // The object's name, positionNumber and place in level.soldiers all come from the same
        // index: positions[2] gives "soldiers2" with number 2 at entry 2, if the list starts
        // empty. An empty layout makes no avatars.
        soldier->GetComponent<SoldierControl>()->positionNumber = static_cast<std::int32_t>(i);
        build.level.soldiers.emplace_back(soldier);
    }
}

void BuildLeagueLooks(BattleBuild& build) {
    LevelControl& level = build.level;
    // One material a camouflage, its cloth pattern named by the camouflage number.
    for (int camo = 0; camo < kCamouflages; ++camo) {
        const std::string name = "camo_" + std::to_string(camo);
        // Appended in number order, so the list index is the camouflage number: entry 0 is
        // "camo_0" with the pattern "GUI/CAMO/camo_0".
        level.MatCamo.push_back({name, Color::white, "GUI/CAMO/" + name});
    }
    level.darkPost = "dark";
    level.mistPost = "mist";
    // Dark first, mist second; the order matters to whatever picks a sky by index.
    level.SkyBox = {Material{"SkyDark", Color{0.16f, 0.17f, 0.20f, 1.0f}, ""},
                    Material{"SkyMist", Color{0.62f, 0.54f, 0.47f, 1.0f}, ""}};
}

void BuildEffects(BattleBuild& build) {
    Engine& engine = build.engine;
    // Copied where a shot strikes; each copy starts its burst as it is placed.
    auto impact = [&engine](const char* name, const Color& color) {
        GameObject* effect = engine.CreateTemplate(name);
        effect->AddComponent<ParticleSystem>()->playOnAwake = true;
        effect->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Sphere);
        effect->AddComponent<MeshRenderer>()->material = {name, color, ""};
        effect->transform().SetLocalScale(Vector3::one * 0.3f);
        return effect;
    };
    build.gui.DirtHitEmitter = impact("DirtHitEmitter", Color{0.45f, 0.36f, 0.24f, 1.0f});
    build.gui.BloodHitEmitter = impact("BloodHitEmitter", Color{0.60f, 0.05f, 0.05f, 1.0f});

    // A streak that flies along the copy's forward axis from where it is placed.
    GameObject* tracer = engine.CreateTemplate("Tracer");
    tracer->AddComponent<Tracer>()->color = Color{1.0f, 0.85f, 0.45f, 0.9f};
    build.effects.Tracer = tracer;

    // Floating dust around the player's position; the dispatch moves it to each placement.
    GameObject* dust = GameObject::Create("DustParticles");
    // No field of the build keeps this object, so its name is the only handle set here.
    dust->AddComponent<ParticleSystem>()->playOnAwake = true;
}

}  // namespace level_scene

namespace {

GameObject& BuildMainCamera(const LevelLayout& layout, float cameraHeight) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    // Where the dispatch would place us at the first position, until a snapshot does.
    if (!layout.positions.empty()) {
        const FiringPosition& first = layout.positions.front();
        // A position with y = 2 puts the camera at 2 + cameraHeight. With no positions, the camera
        // keeps the transform it was created with.
        camera->transform().SetPosition({first.x, first.y + cameraHeight, first.z});
        camera->transform().LookAt({0, 10, 0});
    }
    auto* lens = camera->AddComponent<Camera>();
    lens->fieldOfView = 60;  // the binocular view, until the display switches
    lens->farClipPlane = 3000;
    AddPostProcessingOff(*camera);
    camera->AddComponent<AudioSource>();  // the display's own: shots, reloads, dials
    camera->AddComponent<GameControl>();
    // BuildLevelScene dereferences GetComponent for this component and for GUIControl,
    // ScoreControl and EffectsControl, so removing one here breaks the construction of its
    // BattleBuild.
    camera->AddComponent<LevelControl>();
    camera->AddComponent<CameraControl>();
    camera->AddComponent<GUIControl>();
    camera->AddComponent<ScoreControl>();
    camera->AddComponent<TouchControl>();
    camera->AddComponent<EffectsControl>();
    return *camera;
}

}  // namespace

void BuildLevelScene(Engine& engine, const LevelLayout& layout) {
    using namespace level_scene;
    ApplySceneLook(engine, BattleLook());

    // Reuses the ground and collision tree kept from an earlier load when the layout is unchanged.
    BuildTerrain(layout);
    GameObject::Create("TrajectoryTarget");
    GameObject::Create("GameSettings")->AddComponent<WeaponSettings>();

    // LinesOfSight adds the same height when it works out how wide the stands may spread, so the
    // starting view agrees with the clearance they keep.
    GameObject& camera = BuildMainCamera(layout, kPlacedCameraHeight);
    BattleBuild build{engine,
                      camera,
                      *camera.GetComponent<GUIControl>(),
                      *camera.GetComponent<ScoreControl>(),
                      *camera.GetComponent<EffectsControl>(),
                      *camera.GetComponent<LevelControl>()};
    BuildAvatars(build, layout);
    BuildLeagueLooks(build);
    BuildEffects(build);

    // Drawing order, back to front: the scope or binocular view, the controls over it, the
    // start screens, the score table, then the damage arrow and the black-out over all.
    BuildCanvas(build);
    // Needs BuildCanvas to have run: build.canvas is null until then, and the display builders
    // dereference it.
    BuildScope(build);
    BuildControls(build);
    BuildDamageArrow(build);
    BuildStartScreens(build);
    BuildScoreTable(build);
    BuildOverlays(build);
    BuildKeys(build);
}

void BuildLevelScene(Engine& engine, int gunType) {
    const std::string file = LevelLayoutFileName(gunType);
    auto read = ReadLevelLayoutFile(DefaultLevelsDirectory() / file);
    if (!read) {
        Debug::LogError("{}: {}", LevelSceneName(gunType), read.error());
        // Passing a LevelLayout selects the other overload, so this does not recurse. With no
        // positions, the ground still gets its 60-unit margin, a square 120 units wide, but no
        // stands or soldiers.
        BuildLevelScene(engine, LevelLayout{LevelSceneName(gunType), 1.6f, {}});
        return;
    }
    BuildLevelScene(engine, read.value());
}

void RegisterLevelScenes(Engine& engine) {
    // The lambda copies gunType because it runs after the loop has ended. Registering reads no
    // layout file; that happens when the builder is called.
    for (int gunType = 0; gunType < kGunTypes; ++gunType)
        engine.RegisterScene(LevelSceneName(gunType),
                             [gunType](Engine& e) { BuildLevelScene(e, gunType); });
}

}  // namespace longshot
