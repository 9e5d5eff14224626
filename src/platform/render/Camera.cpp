#include "platform/render/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector2.h"

#include <cmath>
#include <numbers>

namespace longshot {
namespace {

// Half the width and height of the view one unit ahead of the camera, in the camera's own axes.
Vector2 HalfView(float fieldOfView, float aspect) {
    const float halfHeight = std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    return {halfHeight * aspect, halfHeight};
}

}  // namespace

Camera* Camera::main() {
    for (GameObject* object : GameObject::FindGameObjectsWithTag("MainCamera"))
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

float Camera::aspect() const {
    int height = Screen::height();
    // A screen without height gives a square aspect instead of a division by zero.
    return height > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(height) : 1.0f;
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    const Vector2 half = HalfView(fieldOfView, aspect());
    // The point on the plane one unit ahead, in the camera's own axes.
    Vector3 ahead{(viewportPoint.x * 2.0f - 1.0f) * half.x,
                  (viewportPoint.y * 2.0f - 1.0f) * half.y, 1.0f};
    const Transform& t = transform();
    Quaternion rotation = t.rotation();
    Vector3 origin = t.position() + rotation * (ahead * nearClipPlane);
    return Ray(origin, rotation * ahead);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (position - t.position());
    const Vector2 half = HalfView(fieldOfView, aspect());
    // A point in the camera's own plane (z 0) projects to infinity; callers look at z first.
    return {(local.x / (local.z * half.x) + 1.0f) * 0.5f,
            (local.y / (local.z * half.y) + 1.0f) * 0.5f, local.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    float width = static_cast<float>(Screen::width()),
          height = static_cast<float>(Screen::height());
    // A screen side of zero falls back to the middle, 0.5.
    return ViewportPointToRay({width > 0 ? screenPoint.x / width : 0.5f,
                               height > 0 ? screenPoint.y / height : 0.5f, screenPoint.z});
}

}  // namespace longshot
