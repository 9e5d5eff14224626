// Escape in the game's scenes: in the menu it closes the window on top; in a battle it opens the
// score table, as the score button does.
#include "platform/input/KeyInput.h"
#include "scenes/SceneFixture.h"
#include "menu/content/LevelLayout.h"

namespace longshot::test {
namespace {

class EscapeKey : public SceneFixture {
protected:
    void Escape() {
        KeyInput::Of(engine).Push(Key::Escape);
        engine.Step(kFrame);
    }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
};

TEST_F(EscapeKey, InTheMenuClosesTheInformationWindow) {
    LoadMenu();
    Menu().ShowInformation();
    engine.Step(kFrame);
    ASSERT_TRUE(Shown("Information"));
    Escape();
    EXPECT_FALSE(Shown("Information"));
}

TEST_F(EscapeKey, InABattleOpensTheScoreTable) {
    engine.LoadScene(LevelSceneName(0));
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    ASSERT_FALSE(Shown("tableCanvas"));
    Escape();
    EXPECT_TRUE(Shown("tableCanvas"));
}

}  // namespace
}  // namespace longshot::test
