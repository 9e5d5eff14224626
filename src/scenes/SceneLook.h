#pragma once
// The look of a scene (sky, fog, post-processing), set whole by every scene builder. The sky
// and the fog belong to the engine and outlive a scene, so a scene that set only some of them
// would show what the last one left: a bronze battle after a silver one kept the silver sky
// and fog. The post-processing sits on each scene's own camera, off unless a league turns it on.
#include "platform/render/RenderSettings.h"

namespace longshot {

class Engine;
class GameObject;

// The menu: the plain sky, no fog.
RenderSettings MenuLook();
// A battle before its league's look (bronze): the plain sky with its haze. The leagues'
// looks replace the sky and the fog colour (LevelControl).
RenderSettings BattleLook();

// Replaces the engine's render settings with `look`, every field of it.
void ApplySceneLook(Engine& engine, const RenderSettings& look);
// The camera's post-processing stack, present and switched off with no profile.
void AddPostProcessingOff(GameObject& camera);

}  // namespace longshot
