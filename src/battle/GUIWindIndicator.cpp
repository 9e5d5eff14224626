/*
 * Recomputes both fills from scratch in Update: the client's wind angle and the camera's yaw go
 * through ShotRules::CrossWind, then the sign of the result picks the side and its size sets the
 * fill.
 */
#include "battle/GUIWindIndicator.h"

#include <cmath>

#include "battle/ShotRules.h"
#include "network/NetworkControl.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace longshot {

void GUIWindIndicator::Start() {
    if (Transform* left = transform().Find("WindLeft"))
        windIndicatorLeft = left->gameObject().GetComponent<Image>();
    if (Transform* right = transform().Find("WindRight"))
        windIndicatorRight = right->gameObject().GetComponent<Image>();
}

void GUIWindIndicator::Update() {
    const Camera* camera = Camera::main();
    if (!camera || !windIndicatorLeft || !windIndicatorRight) return;
    // Our decision: with no client there is no wind to show, so both sides stay empty.
    const int windAngle = NetworkControl::client ? NetworkControl::client->windAngle.load() : 0;
    float x = NetworkControl::client
                  ? ShotRules::CrossWind(windAngle, camera->transform().eulerAngles().y)
                  : 0.0f;
    // A NaN would fail the test below and reach the left image as its fill.
    if (!std::isfinite(x)) x = 0;
    if (x > 0) {
        windIndicatorRight->fillAmount = x;
        windIndicatorLeft->fillAmount = 0;
    } else {
        // Here x is zero or negative: -0.3 fills the left image to 0.3, and 0 empties both.
        windIndicatorLeft->fillAmount = -x;
        windIndicatorRight->fillAmount = 0;
    }
}

}  // namespace longshot
