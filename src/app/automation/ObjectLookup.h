#pragma once
// How a script's NAME reaches an object: a plain name is an active object found by name; a path
// "A/B/C" starts at an object named A and follows children by name, trying each object of the
// name at every step until the rest resolves; a shown path wins, else inactive objects are
// followed too, so the object found may be hidden.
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
