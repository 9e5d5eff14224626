#include "scenes/SceneLook.h"

#include "platform/engine/GameObject.h"
#include "platform/render/PostProcessing.h"

namespace longshot {

RenderSettings MenuLook() {
    RenderSettings look;
    look.fog = false;
    return look;
}

// The plain look is also what the level gives the bronze league, so a bronze battle looks the
// same before and after its level starts.
RenderSettings BattleLook() {
    RenderSettings look;
    look.fog = true;
    return look;
}

void ApplySceneLook(Engine& engine, const RenderSettings& look) {
    RenderSettings::Of(engine) = look;
}

void AddPostProcessingOff(GameObject& camera) {
    auto* post = camera.AddComponent<PostProcessing>();
    post->profile.clear();
    post->SetEnabled(false);
}

}  // namespace longshot
