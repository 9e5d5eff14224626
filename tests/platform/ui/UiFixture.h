#pragma once
// An engine with a 1280 x 720 screen (one pixel per canvas unit) and its event system, and
// helpers that build widgets and drive a pointer frame by frame.
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace longshot::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() : events(EventSystem::Of(engine)) { engine.SetResolution(1280, 720, false); }

    // A widget whose bottom-left corner is at (x, y) of its parent, w x h canvas units.
    GameObject* Widget(const std::string& name, GameObject* parent, float x, float y, float w,
                       float h) {
        GameObject* object = GameObject::Create(name);
        if (parent) object->transform().SetParent(&parent->transform());
        object->AddComponent<RectTransform>()->Place({0, 0}, {x, y}, {w, h});
        return object;
    }
    // A button that notes its name in `clicks` when clicked.
    Button* ClickCounter(const std::string& name, GameObject* parent, float x, float y, float w,
                         float h) {
        auto* button = Widget(name, parent, x, y, w, h)->AddComponent<Button>();
        button->onClick = [this, name] { clicks.push_back(name); };
        return button;
    }

    void Frame() { engine.Step(1.0f / 60); }
    // Press and release at the pixel, one frame each.
    void Click(Vector2 pixel) {
        events.PointerDown(pixel);
        Frame();
        events.PointerUp(pixel);
        Frame();
    }

    Engine engine;
    EventSystem& events;
    std::vector<std::string> clicks;
};

}  // namespace longshot::test
