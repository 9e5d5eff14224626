#pragma once
// An object named by its place in the hierarchy ("Canvas/Hud/ButtonFire"), so a recording can
// name the button a script pressed and a replay find it again in the same scene.
#include <string>
#include <string_view>

namespace longshot {
class Engine;
class GameObject;
}  // namespace longshot

namespace longshot::recording {

std::string ObjectPath(const GameObject& object);
// The first object active in the hierarchy at that path; null when none.
GameObject* FindByPath(Engine& engine, std::string_view path);

}  // namespace longshot::recording
