#pragma once
// How a script's NAME reaches an object: a plain name is an active object found by name; a path
// "A/B/C" starts at the active object A and follows Transform::Find, which walks inactive
// children too, so the object found may be hidden.
#include <string_view>

namespace longshot {
class Engine;
class GameObject;
}  // namespace longshot

namespace longshot::automation {

struct Located {
    GameObject* object = nullptr;  // null: nothing of that name or path exists
    bool active = false;           // active in the hierarchy, so shown and reachable by input
};

// Looks for inactive objects too, so that a failure can say "is hidden" rather than "is missing".
Located Locate(const Engine& engine, std::string_view name);

}  // namespace longshot::automation
