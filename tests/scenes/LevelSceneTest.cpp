// The battle scenes "Level_00" .. "Level_02" as the game loads them: what the components look up
// exists, one avatar stands at each firing position on the ground, and the look of one scene
// never leaks into the next.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/EffectsControl.h"
#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/ScoreControl.h"
#include "battle/SoldierControl.h"
#include "battle/TouchControl.h"
#include "battle/WeaponSettings.h"
#include "menu/content/LevelLayout.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"
#include "platform/resources/TestAssets.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneFixture.h"
#include "scenes/SoldierAvatar.h"
#include "scenes/UiKit.h"
#include "support/TempDir.h"

namespace longshot::test {
namespace {

LevelLayout Layout(int range) {
    auto read = ReadLevelLayoutFile(DefaultLevelsDirectory() / LevelLayoutFileName(range));
    EXPECT_TRUE(read) << read.error();
    return read.value();
}

class LevelSceneTest : public SceneFixture {
protected:
    // A battle scene started on its own (no "Network"), after its first frame.
    void LoadLevel(int range, int frames = 1) {
        engine.LoadScene(LevelSceneName(range));
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
        ASSERT_EQ(engine.activeSceneName(), LevelSceneName(range));
    }
    GameObject& Camera() { return *GameObject::Find("Main Camera"); }
    LevelControl& Level() { return *Camera().GetComponent<LevelControl>(); }
};

// Objects the components and the dispatch find by name or by path, each with what they read
// from it.
TEST_F(LevelSceneTest, EverythingTheGameLooksUpIsThere) {
    const char* named[] = {
        "Main Camera",
        "GameSettings",
        "TrajectoryTarget",
        "DustParticles",
        "Terrain",
        // the scope overlay the weapon fills
        "Optic",
        "GunIcon",
        "Gun Name",
        "Grid",
        "GunNamePDA",
        "GridPDA",
        "PDARanges",
        "RangesDist",
        "RangesGrav",
        "RangesWind1",
        "RangesWind2",
        "RangesWind3",
        // the display
        "PanelName",
        "ImageKiller",
        "ShowScoreTable",
        "ButtonDislocation",
        "ButtonDislocationImageCircleWhite",
        "TextHelp",
        "TextHeaderMissfire",
        "TextHintMissfire",
        "TextHeaderJamming",
        "TextHintJamming",
        "HeaderText",
        "TextBodyArmorDesc",
        "TextHelmArmorDesc",
        "BalanceArmorText",
        "CheckMarkBody",
        "CheckMarkHelmet",
        "Missfire",
        "Jamming",
        "SliderMissfireRepairProgress",
        "SliderJammingRepairProgress",
        "ArmorMenu",
        "TimeTextAdditionalArmor",
        "Help",
        "BlackOut",
        "Binocular",
        "ButtonFire",
        "ButtonBinocularOn",
        "ButtonBinocularOff",
        "TextBulletNumber",
        "Timetext",
        "RingProgressBar",
        "ProcWearSlider",
        "DialGravityImage",
        "DialWindImage",
        "BloodScreen",
        "ScoreText",
        "HeadShotText",
        "MissScoreText",
        "MISSText",
        "ButtonHelpHide",
        "ButtonGoToMainMenu",
        "ButtonArmorBody",
        "ButtonArmorHelmet",
        // the score table
        "tableCanvas",
        "BESTSCORE",
        "TextRespawnPrice",
        "TextTotalDiamonds",
        "DiamondsCount",
        "GoToMenu",
        "SkipButton",
        "ZeroTime",
        "WaitText",
        "WaitTime",
        // shot effects and instruments
        "HitIndicator",
        "WindLeft",
        "WindRight",
        "DistMeter",
    };
    for (int range = 0; range < 3; ++range) {
        SCOPED_TRACE(LevelSceneName(range));
        LoadLevel(range);
        for (const char* name : named) EXPECT_NE(AnyNamed(name), nullptr) << name;

        // Found while active at start-up: the components hold them now.
        GUIControl& gui = *Camera().GetComponent<GUIControl>();
        EXPECT_TRUE(gui.TrajectoryTarget && gui.PanelName && gui.ImageKiller &&
                    gui.ButtonShowScoreTable && gui.ButtonDislocation &&
                    gui.ButtonDislocationImageCircleWhite && gui.CheckMarkBody &&
                    gui.CheckMarkHelmet && gui.Missfire && gui.Jamming && gui.MissfireSlider &&
                    gui.JammingSlider && gui.Help && gui.textTime && gui.textBulletNumber &&
                    gui.ImageBloodScreen && gui.audioSource && gui.TextNameTarget);
        EXPECT_TRUE(gui.DirtHitEmitter && gui.BloodHitEmitter && gui.DialGravityImage &&
                    gui.DialWindImage && gui.ProcWearSlider && gui.RingProgressBar);
        EXPECT_EQ(gui.DialGravity.size(), 21u);
        EXPECT_EQ(gui.DialWind.size(), 37u);
        ScoreControl& table = *Camera().GetComponent<ScoreControl>();
        EXPECT_TRUE(table.HomeButton && table.SkipButton && table.textRespawnCrystalPrice &&
                    table.TextCrystal && table.GoDiamondsCount && table.GOZeroTime &&
                    table.tableCanvas && table.WaitText && table.WaitTime && table.headerName);
        for (int row = 0; row < ScoreControl::kRows; ++row)
            EXPECT_TRUE(table.namePlayer[row] && table.score[row] && table.kills[row] &&
                        table.deaths[row] && table.killIcon[row])
                << "row " << row;
        EffectsControl& effects = *Camera().GetComponent<EffectsControl>();
        EXPECT_TRUE(effects.Tracer && effects.IndicatorAfterDamage &&
                    effects.CanvasIndicatorAfterDamage);
        EXPECT_TRUE(Camera().GetComponent<TouchControl>()->GUIControl);
        EXPECT_EQ(Camera().tag, "MainCamera");
        EXPECT_NE(Camera().GetComponent<PostProcessing>(), nullptr);
        EXPECT_NE(GameObject::Find("GameSettings")->GetComponent<WeaponSettings>(), nullptr);

        // The look of every league is set in the scene.
        LevelControl& level = Level();
        EXPECT_EQ(level.MatCamo.size(), static_cast<std::size_t>(kCamouflages));
        EXPECT_FALSE(level.darkPost.empty() || level.mistPost.empty());
        EXPECT_FALSE(level.SkyBox[0].name.empty() || level.SkyBox[1].name.empty());
    }
}

// Find returns the first object of a name: outside the avatars, whose parts go by path, no
// two objects may share one.
TEST_F(LevelSceneTest, NoTwoObjectsOutsideTheAvatarsShareAName) {
    LoadLevel(2);
    std::set<const Transform*> avatars;
    for (const Ref<GameObject>& soldier : Level().soldiers) avatars.insert(&soldier->transform());
    std::set<std::string> seen;
    for (GameObject* object : SceneObjects()) {
        if (avatars.count(&object->transform().root())) continue;
        EXPECT_TRUE(seen.insert(object->name).second) << object->name;
    }
}

TEST_F(LevelSceneTest, OneAvatarAtEachFiringPositionWithItsOwnParts) {
    for (int range = 0; range < 3; ++range) {
        SCOPED_TRACE(LevelSceneName(range));
        const LevelLayout layout = Layout(range);
        LoadLevel(range);
        LevelControl& level = Level();
        ASSERT_EQ(level.soldiers.size(), layout.positions.size());
        ASSERT_EQ(level.SoldierControl.size(), layout.positions.size());
        std::set<const Transform*> heads;
        for (std::size_t i = 0; i < level.soldiers.size(); ++i) {
            GameObject& soldier = *level.soldiers[i];
            const SoldierControl& avatar = *level.SoldierControl[i];
            EXPECT_EQ(avatar.positionNumber, static_cast<int>(i));
            EXPECT_FALSE(soldier.activeSelf()) << "the level hides the avatars at start-up";
            const Vector3 at = soldier.transform().position();
            EXPECT_NEAR(at.x, layout.positions[i].x, 1e-4f);
            EXPECT_NEAR(at.y, layout.positions[i].y, 1e-4f);
            EXPECT_NEAR(at.z, layout.positions[i].z, 1e-4f);

            // The avatar found its parts in its own copy, not in the template or a neighbour.
            Transform& root = soldier.transform();
            EXPECT_EQ(avatar.head.get(), root.Find(SoldierControl::kHeadPath));
            EXPECT_EQ(avatar.body.get(), root.Find(SoldierControl::kBodyPath));
            EXPECT_EQ(avatar.legs.get(), root.Find(SoldierControl::kLegsPath));
            ASSERT_TRUE(avatar.BlueStarFlare && avatar.MuzleFlash && avatar.mesh &&
                        avatar.animamor && avatar.audioSource);
            EXPECT_EQ(&avatar.BlueStarFlare->transform(), root.Find(SoldierControl::kFlarePath));
            EXPECT_EQ(&avatar.MuzleFlash->transform().root(), &root);
            EXPECT_EQ(&avatar.mesh->gameObject(), &root.Find("Soldier_mesh")->gameObject());
            EXPECT_TRUE(avatar.animamor->GetBool("flBinocular"));
            for (const Ref<Transform>& bone : avatar.mesh->bones) {
                ASSERT_TRUE(bone);
                EXPECT_EQ(&bone->root(), &root) << "the body follows its own bones";
            }
            ASSERT_NE(avatar.mesh->sharedMesh, nullptr);
            EXPECT_FALSE(avatar.mesh->sharedMesh->Problem());
            heads.insert(avatar.head.get());

            for (const char* part : {"Head", "Body"}) {
                const GameObject* collider = nullptr;
                for (const auto& object : engine.objects())
                    if (object->name == part && &object->transform().root() == &root)
                        collider = object.get();
                ASSERT_NE(collider, nullptr) << part;
                EXPECT_EQ(collider->tag, "Soldier") << part;
                EXPECT_EQ(collider->layer, 9) << part;
            }
        }
        EXPECT_EQ(heads.size(), level.soldiers.size());
    }
}

// Where the skinned body's corners are drawn: each on its own bone.
std::vector<Vector3> DrawnBody(const SkinnedMeshRenderer& body) {
    std::vector<Vector3> corners;
    const Mesh& mesh = *body.sharedMesh;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Transform& bone = *body.bones.at(static_cast<std::size_t>(mesh.boneIndices[i]));
        corners.push_back(bone.TransformPoint(mesh.positions[i]));
    }
    return corners;
}

// The bones rest where the avatar's own posing puts them for a level aim along its facing, so
// the body stands upright, rifle forward, before and after the first snapshot poses it.
TEST_F(LevelSceneTest, AvatarsStandUprightFacingTheFieldAndStaySoWhenPosedLevel) {
    const LevelLayout layout = Layout(0);
    LoadLevel(0);
    for (int position : {0, 3}) {
        SCOPED_TRACE(position);
        SoldierControl& avatar = *Level().SoldierControl[static_cast<std::size_t>(position)];
        const FiringPosition& p = layout.positions[static_cast<std::size_t>(position)];
        const Vector3 feet{p.x, p.y, p.z};
        const Vector3 facing = Quaternion::Euler(0, p.yaw, 0) * Vector3::forward;
        auto expectUpright = [&](const char* pose) {
            float low = 1e9f, high = -1e9f, ahead = -1e9f;
            for (const Vector3& corner : DrawnBody(*avatar.mesh)) {
                low = std::min(low, corner.y - feet.y);
                high = std::max(high, corner.y - feet.y);
                ahead = std::max(ahead, Vector3::Dot(corner - feet, facing));
            }
            EXPECT_NEAR(low, 0.0f, 0.05f) << pose;
            EXPECT_NEAR(high, 1.80f, 0.05f) << pose;
            EXPECT_NEAR(ahead, 0.95f, 0.05f) << pose << ": the rifle points along the facing";
        };
        expectUpright("rest");
        avatar.SetHead(static_cast<int>(p.yaw * 100), 0);
        expectUpright("binoculars, level");
        avatar.SetBinocular(0);
        avatar.SetHead(static_cast<int>(p.yaw * 100), 0);
        expectUpright("scope, level");
        // The head collider and the glint follow the head bone.
        EXPECT_NEAR(avatar.BlueStarFlare->transform().position().y - feet.y, 1.62f, 0.05f);
    }
}

// The ground a player sees is the ground a bullet hits, and every position stands on it.
TEST_F(LevelSceneTest, EveryFiringPositionStandsOnTheDrawnGround) {
    for (int range = 0; range < 3; ++range) {
        SCOPED_TRACE(LevelSceneName(range));
        const LevelLayout layout = Layout(range);
        LoadLevel(range);
        GameObject* terrain = GameObject::Find("Terrain");
        ASSERT_NE(terrain, nullptr);
        auto drawn = terrain->GetComponent<MeshFilter>()->sharedMesh;
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn, terrain->GetComponent<MeshCollider>()->sharedMesh());
        for (std::size_t i = 0; i < layout.positions.size(); ++i) {
            const FiringPosition& p = layout.positions[i];
            auto hit = Physics::Raycast(Ray({p.x, p.y + 50, p.z}, Vector3::down));
            ASSERT_TRUE(hit) << "position " << i;
            EXPECT_EQ(hit->gameObject().name, "Terrain") << "position " << i;
            EXPECT_NEAR(hit->point.y, p.y, 0.02f) << "position " << i;
        }
        // And shots across the field meet ground at the rim, wherever they go.
        for (float yaw = 0; yaw < 360; yaw += 45) {
            Vector3 level = Quaternion::Euler(0, yaw, 0) * Vector3::forward;
            EXPECT_TRUE(Physics::Raycast(Ray({0, 5, 0}, level + Vector3::down * 0.02f)))
                << "yaw " << yaw;
        }
    }
}

// Every match switch loads the level again: the next load shares the ground the first one built
// (its mesh and collision tree) and shots still meet it where it is drawn; a layout changed under
// the same name gets a ground of its own.
TEST_F(LevelSceneTest, ALevelLoadedAgainSharesItsGroundAndShotsStillHitIt) {
    const LevelLayout layout = Layout(1);
    auto groundHitAt = [](const FiringPosition& p) -> float {
        auto hit = Physics::Raycast(Ray({p.x, p.y + 50, p.z}, Vector3::down));
        if (!hit || hit->gameObject().name != "Terrain") return -1000;
        return hit->point.y;
    };
    LoadLevel(1);
    const auto shape = GameObject::Find("Terrain")->GetComponent<MeshCollider>()->sharedShape();
    ASSERT_NE(shape, nullptr);
    const Vector3 origin = GameObject::Find("Terrain")->transform().position();

    for (int load = 0; load < 2; ++load) {
        LoadLevel(1);
        GameObject* terrain = GameObject::Find("Terrain");
        const MeshCollider& collider = *terrain->GetComponent<MeshCollider>();
        EXPECT_EQ(collider.sharedShape(), shape);
        EXPECT_EQ(terrain->GetComponent<MeshFilter>()->sharedMesh, collider.sharedMesh());
        EXPECT_LT(Vector3::Distance(terrain->transform().position(), origin), 1e-6f);
        for (std::size_t i = 0; i < layout.positions.size(); ++i)
            EXPECT_NEAR(groundHitAt(layout.positions[i]), layout.positions[i].y, 0.02f)
                << "load " << load << ", position " << i;
    }

    LevelLayout raised = layout;
    raised.positions[0].y += 3;
    engine.RegisterScene(LevelSceneName(1), [raised](Engine& e) { BuildLevelScene(e, raised); });
    LoadLevel(1);
    EXPECT_NE(GameObject::Find("Terrain")->GetComponent<MeshCollider>()->sharedShape(), shape);
    EXPECT_NEAR(groundHitAt(raised.positions[0]), raised.positions[0].y, 0.02f);
}

// A duel needs a clear line: from where the dispatch puts a player's camera at one position, the
// head of the soldier at every other position is in sight over the ground.
TEST_F(LevelSceneTest, FromEveryPositionEveryOtherSoldiersHeadIsInSight) {
    for (int range = 0; range < 3; ++range) {
        SCOPED_TRACE(LevelSceneName(range));
        const LevelLayout layout = Layout(range);
        LoadLevel(range);  // the avatars are hidden now: only the ground can be in the way
        for (std::size_t a = 0; a < layout.positions.size(); ++a) {
            for (std::size_t b = 0; b < layout.positions.size(); ++b) {
                if (a == b) continue;
                const FiringPosition& from = layout.positions[a];
                const FiringPosition& to = layout.positions[b];
                auto hit =
                    Physics::Linecast({from.x, from.y + 2.4f, from.z}, {to.x, to.y + 1.66f, to.z});
                EXPECT_FALSE(hit) << "from position " << a << " to " << b << ": "
                                  << hit->gameObject().name << " at " << hit->point.x << ", "
                                  << hit->point.y << ", " << hit->point.z;
            }
        }
    }
}

// A layout that cannot be read still gives a scene the battle can run in: no avatars, the
// ground, the camera and the display.
TEST_F(LevelSceneTest, ALevelWithoutPositionsStillRuns) {
    engine.RegisterScene("Level_00", [](Engine& e) {
        BuildLevelScene(e, LevelLayout{"Level_00", 1.6f, {}});
    });
    LoadLevel(0, 10);
    EXPECT_TRUE(Level().soldiers.empty());
    EXPECT_NE(GameObject::Find("Terrain"), nullptr);
    EXPECT_NE(Camera::main(), nullptr);
    EXPECT_NE(GameObject::Find("Help"), nullptr);
}

// The sky and fog outlive a scene: every scene sets them whole, so a bronze battle after a
// silver one, or the menu after either, shows its own look.
TEST_F(LevelSceneTest, EverySceneSetsTheWholeLookSoNoneLeaksIntoTheNext) {
    LoadMenu();
    NetworkControl* network = GameObject::Find("Network")->GetComponent<NetworkControl>();
    ASSERT_NE(network, nullptr);
    const RenderSettings plain;

    network->numberReqGameMode = 3;  // silver, close range
    LoadLevel(0);
    EXPECT_EQ(RenderSettings::current().skybox, Level().SkyBox[0]);
    EXPECT_TRUE(RenderSettings::current().fog);
    EXPECT_TRUE(Camera().GetComponent<PostProcessing>()->enabled());

    network->numberReqGameMode = 0;  // bronze, close range
    LoadLevel(0);
    EXPECT_EQ(RenderSettings::current().skybox, plain.skybox);
    EXPECT_EQ(RenderSettings::current().fogColor, plain.fogColor);
    EXPECT_TRUE(RenderSettings::current().fog);
    EXPECT_FALSE(Camera().GetComponent<PostProcessing>()->enabled());

    network->numberReqGameMode = 8;  // master, long range; then back to the menu
    LoadLevel(2);
    EXPECT_EQ(RenderSettings::current().skybox, Level().SkyBox[1]);
    LoadMenu();
    EXPECT_EQ(RenderSettings::current().skybox, plain.skybox);
    EXPECT_EQ(RenderSettings::current().fogColor, plain.fogColor);
    EXPECT_FALSE(RenderSettings::current().fog);
    EXPECT_FALSE(GameObject::Find("Main Camera")->GetComponent<PostProcessing>()->enabled());
}

// Touches that begin on the left 40 % of the screen aim the view, read raw by TouchControl:
// every widget that takes a press or a drag must lie right of that, on any screen shape, and
// each shown button must be reachable at its centre.
TEST_F(LevelSceneTest, EveryPressableWidgetLiesRightOfTheAimingZone) {
    const std::pair<int, int> screens[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        engine.SetResolution(width, height, false);
        LoadLevel(1);
        // Everything up at once: the scope with its dials, the column, both start screens and
        // the score table with all its buttons.
        for (const char* name : {"Optic", "ButtonFire", "ButtonBinocularOn", "ButtonBinocularOff",
                                 "Help", "ArmorMenu", "tableCanvas", "GoToMenu", "SkipButton"})
            AnyNamed(name)->SetActive(true);
        const float zone = 0.4f * static_cast<float>(width);
        int checked = 0;
        for (const auto& object : engine.objects()) {
            if (!object->activeInHierarchy() || object->isBeingDestroyed()) continue;
            bool takesPointer = object->GetComponent<Button>() != nullptr ||
                                object->GetComponent<DragHandler>() != nullptr;
            if (!takesPointer) continue;
            const Rect rect = object->GetComponent<RectTransform>()->screenRect();
            EXPECT_GE(rect.x, zone) << object->name;
            EXPECT_LE(rect.x + rect.width, static_cast<float>(width)) << object->name;
            ++checked;
        }
        EXPECT_GT(checked, 15);
    }
}

// The clock is read over every panel of the battle: the help, the armour offer and the score
// table leave it clear.
TEST_F(LevelSceneTest, ThePanelsLeaveTheClockClear) {
    LoadLevel(0);
    const Rect clock = AnyNamed("Timetext")->GetComponent<RectTransform>()->canvasRect();
    for (const char* panel : {"Help", "ArmorMenu", "tableCanvas"}) {
        const Rect r = AnyNamed(panel)->GetComponent<RectTransform>()->canvasRect();
        const bool apart = r.x >= clock.x + clock.width || clock.x >= r.x + r.width ||
                           r.y >= clock.y + clock.height || clock.y >= r.y + r.height;
        EXPECT_TRUE(apart) << panel;
    }
}

// The scope's and the binoculars' masks keep the shape of their pictures on any screen and,
// with the bands beside them, cover the whole canvas: no unmasked view along an edge of a 4:3
// or a 21:9 screen, no ring stretched into an ellipse.
TEST_F(LevelSceneTest, TheViewsMasksKeepTheirShapeAndCoverEveryScreen) {
    const std::pair<int, int> screens[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {1366, 768}};
    for (const auto& [width, height] : screens) {
        engine.SetResolution(width, height, false);
        LoadLevel(0);
        const float scale = CanvasScale(width, height);
        const Rect canvas{0, 0, width / scale, height / scale};
        for (const char* mask : {"Grid", "BinocularFields"}) {
            SCOPED_TRACE(::testing::Message() << mask << " on " << width << " x " << height);
            const Rect picture = AnyNamed(mask)->GetComponent<RectTransform>()->canvasRect();
            EXPECT_NEAR(picture.width / picture.height, 16.0f / 9.0f, 1e-3f);
            EXPECT_NEAR(picture.x + picture.width / 2, canvas.width / 2, 0.01f);
            EXPECT_NEAR(picture.y + picture.height / 2, canvas.height / 2, 0.01f);
            EXPECT_TRUE(picture.width >= canvas.width - 0.01f ||
                        picture.height >= canvas.height - 0.01f)
                << "as large as fits";
            std::vector<Rect> covered = {picture};
            for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
                GameObject* band = AnyNamed(std::string(mask) + side);
                ASSERT_NE(band, nullptr) << side;
                EXPECT_EQ(band->GetComponent<Image>()->color, Color::black) << side;
                covered.push_back(band->GetComponent<RectTransform>()->canvasRect());
            }
            for (float fx = 0.005f; fx < 1; fx += 0.01f)
                for (float fy = 0.005f; fy < 1; fy += 0.01f) {
                    const Vector2 point{canvas.width * fx, canvas.height * fy};
                    EXPECT_TRUE(std::any_of(covered.begin(), covered.end(),
                                            [&](const Rect& r) { return r.Contains(point); }))
                        << "(" << point.x << ", " << point.y << ") is not masked";
                }
        }
    }
}

TEST_F(LevelSceneTest, TheButtonsDoWhatTheySay) {
    EventSystem::Of(engine);
    struct Case {
        const char* button;
        std::function<void()> before;  // what the press needs shown or set
        std::function<void()> check;
    };
    auto gui = [this]() -> GUIControl& { return *Camera().GetComponent<GUIControl>(); };
    auto table = [this]() -> ScoreControl& { return *Camera().GetComponent<ScoreControl>(); };
    auto shown = [](const char* name) { return GameObject::Find(name) != nullptr; };
    const Case cases[] = {
        {"ButtonHelpHide", [] {}, [&] { EXPECT_FALSE(shown("Help")); }},
        {"ButtonBinocularOff",
         [&] {
             gui().ShowButtonScoreTableRelocationOpticSelect();
             gui().HelpHide();
         },
         [&] {
             EXPECT_TRUE(shown("Optic"));
             EXPECT_FALSE(shown("Binocular"));
             EXPECT_EQ(Camera::main()->fieldOfView, 12);
         }},
        {"ButtonBinocularOn",
         [&] {
             gui().HelpHide();
             gui().SetBinocularOff();
         },
         [&] {
             EXPECT_TRUE(shown("Binocular"));
             EXPECT_EQ(Camera::main()->fieldOfView, 60);
         }},
        {"ShowScoreTable", [&] { gui().HelpHide(); }, [&] { EXPECT_TRUE(shown("tableCanvas")); }},
        {"ButtonDislocation", [&] { gui().HelpHide(); }, [&] { EXPECT_TRUE(gui().flDislocation); }},
        {"ButtonFire",
         [&] {
             gui().HelpHide();
             gui().SetBinocularOff();
             gui().timeLastFire = 100;
         },
         [&] { EXPECT_LT(gui().timeLastFire, 0.1f); }},
        {"ButtonArmorBody",
         [&] {
             gui().Help->SetActive(false);
             AnyNamed("ArmorMenu")->SetActive(true);
             gui().balance = 500;
         },
         [&] { EXPECT_TRUE(gui().flArmorBody); }},
        {"ButtonArmorHelmet",
         [&] {
             gui().Help->SetActive(false);
             AnyNamed("ArmorMenu")->SetActive(true);
             gui().balance = 500;
         },
         [&] { EXPECT_TRUE(gui().flArmorHelm); }},
        {"SkipButton",
         [&] {
             gui().HelpHide();
             table().crystalInt = 5;
             table().ShowTableScore(false);
             table().timeToRespawn = 100;  // no client here to give the wait
         },
         [&] { EXPECT_EQ(gui().countRespawnCrystal, 1); }},
        {"GoToMenu",
         [&] {
             gui().HelpHide();
             table().ShowTableScore(true);
         },
         [&] { EXPECT_EQ(engine.activeSceneName(), "Menu"); }},
        {"ButtonGoToMainMenu", [&] { gui().HelpHide(); },
         [&] { EXPECT_EQ(engine.activeSceneName(), "Menu"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        LoadLevel(0);
        c.before();
        engine.Step(kFrame);
        GameObject* button = GameObject::Find(c.button);
        ASSERT_NE(button, nullptr);
        const Vector2 centre = button->GetComponent<RectTransform>()->screenRect().center();
        ASSERT_EQ(EventSystem::Of(engine).PressTargetAt(centre), button);
        EventSystem::Of(engine).PointerDown(centre);
        engine.Step(kFrame);
        EventSystem::Of(engine).PointerUp(centre);
        engine.Step(kFrame);
        engine.Step(kFrame);  // a scene load takes effect in the frame after the press
        c.check();
    }
}

// The battle's own captions (the buttons, the miss banner, the waits and the end) in the device's
// language, English for every language but Russian.
TEST_F(LevelSceneTest, TheBattlesCaptionsAreInTheDevicesLanguage) {
    struct Caption {
        const char* object;
        const char* english;
        const char* russian;
    };
    const Caption captions[] = {
        {"TextButtonGoToMainMenu", "MENU", "МЕНЮ"},
        {"TextShowScoreTable", "SCORE", "СЧЁТ"},
        {"TextButtonDislocation", "MOVE", "СМЕНА"},
        {"TextButtonBinocularOn", "BINO", "БИНОКЛЬ"},
        {"TextButtonBinocularOff", "SCOPE", "ПРИЦЕЛ"},
        {"TextButtonFire", "FIRE", "ОГОНЬ"},
        {"MISSText", "MISS", "ПРОМАХ"},
        {"TextButtonHelpHide", "OK", "OK"},
        {"WaitText", "RESPAWN IN", "В БОЙ ЧЕРЕЗ"},
        {"ZeroTime", "BATTLE OVER", "БОЙ ОКОНЧЕН"},
    };
    for (const SystemLanguage language :
         {SystemLanguage::English, SystemLanguage::Russian, SystemLanguage::German}) {
        SCOPED_TRACE(static_cast<int>(language));
        engine.SetSystemLanguage(language);
        LoadLevel(0);
        for (const Caption& c : captions) {
            GameObject* object = AnyNamed(c.object);
            ASSERT_NE(object, nullptr) << c.object;
            ASSERT_NE(object->GetComponent<Text>(), nullptr) << c.object;
            EXPECT_EQ(object->GetComponent<Text>()->text,
                      language == SystemLanguage::Russian ? c.russian : c.english)
                << c.object;
        }
    }
}

// A dial has one face a click when the build draws them, or else its one face for every click.
TEST_F(LevelSceneTest, DialsTakeAFaceAClickOrTheirOneFace) {
    TempDir resources;
    for (int click = 0; click <= 20; ++click)
        WritePng(resources / ("GUI/HUD/dial_gravity_" + std::to_string(click) + ".png"), 0xffffffff);
    WritePng(resources / "GUI/HUD/dial_wind.png", 0xffffffff);
    Resources::SetRoot(resources.path());
    LoadLevel(0);
    Resources::SetRoot({});
    const GUIControl& gui = *Camera().GetComponent<GUIControl>();
    ASSERT_EQ(gui.DialGravity.size(), 21u);
    ASSERT_EQ(gui.DialWind.size(), 37u);
    EXPECT_EQ(gui.DialGravity[5]->name, "GUI/HUD/dial_gravity_5");
    EXPECT_EQ(gui.DialWind[5]->name, "GUI/HUD/dial_wind");
    EXPECT_EQ(gui.DialWind[36]->name, "GUI/HUD/dial_wind");
}

// The scene names its pictures, and the asset generator writes them: a name that one changes and
// the other does not leaves a stand-in on the player's screen (a white dial, no binoculars).
TEST_F(LevelSceneTest, EveryPictureTheBattleShowsIsOneTheBuildMakes) {
    LoadLevel(0);
    std::set<std::string> named;
    for (const auto& object : engine.objects()) {
        for (const Image* image : object->GetComponents<Image>())
            if (image->sprite && !image->sprite->name.empty()) named.insert(image->sprite->name);
    }
    const GUIControl& gui = *Camera().GetComponent<GUIControl>();
    for (const auto* faces : {&gui.DialGravity, &gui.DialWind})
        for (const auto& face : *faces) named.insert(face->name);
    for (const Material& camo : Level().MatCamo) named.insert(camo.texture);
    ASSERT_FALSE(named.empty());
    for (const std::string& name : named) EXPECT_TRUE(ui::PictureExists(name)) << name;
}

// Records, when it starts, what GameControl had set by then.
class StartProbe : public Component {
public:
    int curTypeGameSeen = -1;

protected:
    void Start() override {
        if (GameObject* camera = GameObject::Find("Main Camera"))
            curTypeGameSeen = camera->GetComponent<GameControl>()->curTypeGame;
    }
};

TEST_F(LevelSceneTest, GameControlStartsFirstOnALevelScene) {
    LoadMenu();
    GameObject::Find("Network")->GetComponent<NetworkControl>()->numberReqGameMode = 5;
    // A component made before the whole level, at the default order: only the table can put
    // GameControl's start before it.
    engine.RegisterScene("Level_02", [](Engine& e) {
        GameObject::Create("Probe")->AddComponent<StartProbe>();
        BuildLevelScene(e, 2);
    });
    LoadLevel(2);
    EXPECT_EQ(GameObject::Find("Probe")->GetComponent<StartProbe>()->curTypeGameSeen, 2);
    // The display read the gun type at its start: the long range's help text.
    EXPECT_EQ(GameObject::Find("TextHelp")->GetComponent<Text>()->text, "Gravity and Wind!");
    EXPECT_LT(engine.ExecutionOrderOf(typeid(GameControl)),
              engine.ExecutionOrderOf(typeid(LevelControl)));
    EXPECT_LT(engine.ExecutionOrderOf(typeid(GameControl)),
              engine.ExecutionOrderOf(typeid(GUIControl)));
}

}  // namespace
}  // namespace longshot::test
