#include "battle/GUIDistMeter.h"

#include <cmath>
#include <limits>

#include "network/NetworkControl.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

// The modes played on "Level_02", whose scene is built at a tenth of the distances it stands for.
bool TenfoldScale(int numberReqGameMode) {
    return numberReqGameMode == 2 || numberReqGameMode == 5 || numberReqGameMode == 8;
}

}  // namespace

std::string GUIDistMeter::Reading(float distance, int numberReqGameMode) {
    // A distance beyond what an int holds cannot come from a real hit (rays end at
    // Physics::MaxRayLength); show it as nothing rather than as a wrapped number.
    if (!std::isfinite(distance) || std::fabs(distance) >= 1e8f) return "---";
    int d = static_cast<int>(distance);  // truncated towards zero
    if (TenfoldScale(numberReqGameMode)) d *= 10;
    return std::to_string(d) + "m";
}

void GUIDistMeter::Start() {
    distCounter = GetComponent<Text>();
    if (GameObject* network = GameObject::Find("Network"))
        NetworkControl = network->GetComponent<longshot::NetworkControl>();
}

void GUIDistMeter::Update() {
    const Camera* camera = Camera::main();
    if (!distCounter || !camera) return;
    std::optional<RaycastHit> hit =
        Physics::Raycast(camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0)));
    // Our decision: without "Network" the scene distance is shown as it is.
    const int mode = NetworkControl ? NetworkControl->numberReqGameMode : 0;
    distCounter->text = hit ? Reading(hit->distance, mode) : "---";
}

}  // namespace longshot
