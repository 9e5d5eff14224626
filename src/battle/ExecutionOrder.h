#pragma once
// The one table of the order in which the game's components start and run their per-frame work
// (lower first; a type not in the table runs at 0). Applied when the scenes are registered,
// before any component of those types exists.
namespace longshot {

class Engine;

void ApplyExecutionOrder(Engine& engine);

}  // namespace longshot
