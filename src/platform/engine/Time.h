#pragma once
// The current engine's clock, in seconds. Game time advances by the delta each Engine::Step is
// given; realtimeSinceStartup is the wall clock (steady) since the engine was made.
#include <cstdint>

namespace longshot::Time {

float deltaTime();
// The frame time smoothed over the last frames, for displays that should not flicker.
float smoothDeltaTime();
// Game time at the start of this frame: the sum of every frame's delta, this one's included.
float time();
double timeAsDouble();
float realtimeSinceStartup();
// The number of the frame being run: 1 in the first Step, 0 before it.
std::int64_t frameCount();

}  // namespace longshot::Time
