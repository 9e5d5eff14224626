// The back key (Escape): the top-most shown screen of the list takes it, once per press.
#include "platform/engine/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/ui/BackKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace longshot::test {
namespace {

TEST(BackKey, TheLastShownScreenTakesEachPressAndNothingShownDoesNothing) {
    Engine engine;
    std::vector<std::string> closed;
    GameObject* store = GameObject::Create("GunStore");
    GameObject* window = GameObject::Create("DailyReward");
    auto* back = GameObject::Create("Canvas")->AddComponent<BackKey>();
    back->entries = {{store, [&] { closed.push_back("store"); }},
                     {window, [&] {
                          closed.push_back("window");
                          window->SetActive(false);
                      }}};
    auto press = [&] {
        KeyInput::Of(engine).Push(Key::Escape);
        engine.Step(0.1f);
    };
    press();
    press();  // the window is gone: the store is on top now
    engine.Step(0.1f);  // no press, no action
    store->SetActive(false);
    press();
    EXPECT_EQ(closed, (std::vector<std::string>{"window", "store"}));
}

}  // namespace
}  // namespace longshot::test
