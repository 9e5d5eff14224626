// The battle as the window draws it, under SDL's offscreen video driver (a real OpenGL context
// through EGL on Mesa's llvmpipe), in a 1280 x 720 window run as the app runs it: the battle
// entered from the menu, so drawn at the battle's own resolution (1024 x 576) and scaled to the
// window, in the scope and through the binoculars. The window's pixels are compared with the
// stored pictures, and the masks must reach every corner and the reticle cross at the centre.
#include "app/DesktopModule.h"
#include "app/WindowSession.h"
#include "battle/EffectsControl.h"
#include "battle/GUIControl.h"
#include "battle/LevelControl.h"
#include "battle/SoldierControl.h"
#include "desktop/DesktopApi.h"
#include "platform/render/DrawListExtraction.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/EventSystem.h"
#include "menu/content/LevelLayout.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneFixture.h"
#include "support/TempDir.h"
#include "tests/desktop/BattleFrameCheck.h"
#include "tests/desktop/WindowedSceneFixture.h"
#include "tests/desktop/PictureCheck.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace longshot::test {
namespace {

class BattlePicture : public WindowedSceneFixture {
protected:
    // A frame stepped and shown in the window, as the window shows it.
    RgbaImage Draw() {
        engine.Step(kFrame);
        desktop::FramePixels frame;
        EXPECT_TRUE(module_->window().ReadFrame(frame));
        return {frame.width, frame.height, std::move(frame.rgba)};
    }

    GUIControl& Display() { return *GameObject::Find("Main Camera")->GetComponent<GUIControl>(); }
};

TEST_F(BattlePicture, ScopeAndBinocularsEnteredFromTheMenu) {
    LoadMenu();
    engine.LoadScene(LevelSceneName(0));
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    // The battle draws at its own resolution; the window shows it at the window's size.
    EXPECT_EQ(engine.screenWidth(), 1024);
    EXPECT_EQ(engine.screenHeight(), 576);
    Display().HelpHide();
    Display().SetBinocularOff();
    // What the weapon fills from the equipped gun's record when the battle has its network.
    auto show = [](const char* object, const char* sprite) {
        GameObject* found = GameObject::Find(object);
        ASSERT_NE(found, nullptr) << object;
        found->GetComponent<Image>()->sprite = Resources::Load<Sprite>(sprite);
    };
    show("Grid", "GUI/SniperGrid/grid_1");
    show("GunIcon", "GUI/GUNS/gun_1_0");
    show("GridPDA", "GUI/PDAGrid/pda_1");
    // The other firing positions taken, as players joining would show them, each with its own
    // slot in the room (none of them has killed us: no revenge mark beside the name).
    LevelControl& level = *GameObject::Find("Main Camera")->GetComponent<LevelControl>();
    for (int p = 1; p < static_cast<int>(level.soldiers.size()); ++p) {
        level.SetVisibleSoldier(p, true);
        const int camouflages[] = {1, 6, 2, 1, 7, 4, 5, 3};
        auto* soldier = level.soldiers[static_cast<std::size_t>(p)]->GetComponent<SoldierControl>();
        soldier->SetMaterialCamo(camouflages[p % 8]);
        soldier->numberInRoom = p;
    }
    // Aimed at the nearest soldier: the scope shows its camouflage and glint up close.
    Transform& eye = GameObject::Find("Main Camera")->transform();
    GameObject* nearest = nullptr;
    for (int p = 1; p < static_cast<int>(level.soldiers.size()); ++p) {
        GameObject* soldier = level.soldiers[static_cast<std::size_t>(p)].get();
        if (!nearest || Vector3::Distance(soldier->transform().position(), eye.position()) <
                            Vector3::Distance(nearest->transform().position(), eye.position()))
            nearest = soldier;
    }
    ASSERT_NE(nearest, nullptr);
    eye.LookAt(nearest->transform().position() + Vector3::up * 1.2f);
    const RgbaImage scope = Draw();
    EXPECT_EQ(scope.width, 1280);
    EXPECT_EQ(scope.height, 720);
    EXPECT_TRUE(CornersMasked(scope));
    EXPECT_TRUE(ReticleCrossesAtTheCentre(scope));
    EXPECT_TRUE(MatchesPicture(scope, "battle_scope"));

    Display().SetBinocularOn();
    // A bot's shot across the field, struck: its tracer in flight and the blood where it hit.
    GameObject::Find("Main Camera")->GetComponent<EffectsControl>()->CreateBotTracerBloodOrGround(1, 2, 1);
    const RgbaImage binoculars = Draw();
    EXPECT_TRUE(CornersMasked(binoculars));
    EXPECT_TRUE(MatchesPicture(binoculars, "battle_binoculars"));
}

// A press of the mouse lands where the player sees it: on the window's pixel of a button drawn
// at the battle's resolution and scaled to the window, the button takes the click. The presses
// are the window's own input events, as SDL hands them over from the mouse.
TEST_F(BattlePicture, AClickOnTheWindowPressesTheButtonDrawnThere) {
    EventSystem::Of(engine);  // as the app does: touches reach the widgets
    LoadMenu();
    engine.LoadScene(LevelSceneName(0));
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    Display().HelpHide();
    Display().SetBinocularOff();
    engine.Step(kFrame);
    ASSERT_EQ(engine.screenWidth(), 1024);
    GameObject* bino = GameObject::Find("ButtonBinocularOn");
    ASSERT_NE(bino, nullptr);
    // A 1280 x 720 window shows the canvas at one pixel a unit; SDL counts rows from the top.
    const Rect rect = bino->GetComponent<RectTransform>()->canvasRect();
    const int x = static_cast<int>(rect.x + rect.width / 2);
    const int y = 720 - static_cast<int>(rect.y + rect.height / 2);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event press{};
        press.type = type;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        press.button.x = x;
        press.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
        engine.Step(kFrame);
    }
    engine.Step(kFrame);
    EXPECT_TRUE(Display().Binocular->activeSelf()) << "BINO at (" << x << ", " << y << ")";
}

// Player names come from the network as raw bytes: texts that are not UTF-8, empty or huge,
// and pictures of no size, are drawn (or skipped) without harm.
TEST_F(BattlePicture, BytesThatAreNoTextAndEmptyPicturesAreDrawnWithoutHarm) {
    DrawList list;
    list.screenWidth = 1280;
    list.screenHeight = 720;
    auto text = [&](std::string bytes, float size) {
        DrawWidget w;
        w.kind = DrawWidget::Kind::Text;
        w.x = 10, w.y = 10, w.width = 300, w.height = 40;
        w.text = std::move(bytes);
        w.fontSize = size;
        list.widgets.push_back(w);
    };
    text("\xff\xfe\x80\xc3 name", 24);
    text(std::string(4000, 'W'), 24);
    text("tiny", 0.01f);
    text("huge", 2000);
    DrawWidget empty;
    empty.outline = {0, 0, 10, 0, 10, 10};
    empty.texture = 0;
    list.widgets.push_back(empty);
    list.textures.push_back({1, "empty", 0, 0, nullptr, nullptr});
    module_->window().Present(list);
    desktop::FramePixels frame;
    EXPECT_TRUE(module_->window().ReadFrame(frame));
    EXPECT_EQ(frame.width, 1280);
}

}  // namespace
}  // namespace longshot::test
