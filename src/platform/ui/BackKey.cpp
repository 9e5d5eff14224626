#include "platform/ui/BackKey.h"

#include "platform/engine/GameObject.h"
#include "platform/input/KeyInput.h"

namespace longshot {

bool BackKey::Back() {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const GameObject* shown = entry->shown.get();
        if (!shown || !shown->activeInHierarchy() || !entry->action) continue;
        // The action may change the list: run a copy.
        auto action = entry->action;
        action();
        return true;
    }
    return false;
}

void BackKey::Update() {
    if (Input::GetKeyDown(Key::Escape)) Back();
}

}  // namespace longshot
