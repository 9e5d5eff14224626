#include "app/ServersErrorScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "scenes/UiKit.h"
#include "text/OwnTexts.h"

#include <utility>

namespace longshot {

void ShowServersError(Engine& engine, std::string reason) {
    engine.AddHook(FramePoint::FrameEnd, [&engine, reason = std::move(reason)] {
        // The menu builds its canvas anew each time it loads, so the screen is built again too.
        if (engine.activeSceneName() != "Menu" || GameObject::Find("ServersError")) return;
        GameObject* canvas = GameObject::Find("Canvas");
        if (!canvas) return;
        GameObject* screen =
            ui::Panel(canvas->transform(), "ServersError", ui::palette::kBackground);
        // Opaque, and taking every press: nothing beneath it leads anywhere without a server.
        screen->AddComponent<Button>()->onClick = [] {};
        ui::Label(screen->transform(), "TextServersError", {ui::kCentre, {0, 0}, {1100, 400}}, 28,
                  TextAnchor::MiddleCenter,
                  GetOwnText(OwnText::ServersDidNotStart) + " " + reason);
    });
}

}  // namespace longshot
