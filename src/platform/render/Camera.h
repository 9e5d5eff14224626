#pragma once
// A camera: vertical field of view and clip planes; the renderer draws through it and game code
// casts rays through its screen. Left-handed, y up, looking along its transform's +z. Its
// aspect ratio is the screen's (Screen::width / Screen::height).
#include "platform/engine/Component.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace longshot {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;                // cameras draw in order of depth, lowest first
    std::uint32_t cullingMask = ~0u;  // bit n set: objects on layer n are drawn

    // The first active, enabled camera on an object tagged "MainCamera"; null when none.
    static Camera* main();

    float aspect() const;
    // A ray from the near plane through the viewport point ((0, 0) bottom-left, (1, 1) top-right;
    // z is ignored). Its origin lies on the near plane, so hit distances count from there.
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    // The same for a point in pixels from the bottom-left of the screen.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    // Where a world point appears: x and y in the viewport ((0, 0) bottom-left, (1, 1) top-right,
    // outside that range when off screen), z its depth along the camera's forward axis from the
    // camera's position (negative behind the camera, where x and y are mirrored; x and y are
    // infinite in the camera's own plane). The inverse of ViewportPointToRay for points in front.
    Vector3 WorldToViewportPoint(const Vector3& position) const;

protected:
    void OnEnable() override;  // joins the RenderWorld
    void OnDisable() override;
};

}  // namespace longshot
