/*
 * Turns the main camera a little in each Update, then rolls the arrow by the difference between
 * the camera's yaw and the bearing of targetGO. Start finds the arrow and shows it; without an
 * arrow or a target the camera still turns.
 */
#include "battle/HitIndicator.h"

#include "battle/DamageArrow.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"

namespace longshot {

void HitIndicator::Start() {
    IndicatorAfterDamage = GameObject::Find("HitIndicator");
    if (!IndicatorAfterDamage) return;
    CanvasIndicatorAfterDamage = IndicatorAfterDamage->GetComponent<CanvasGroup>();
    IndicatorAfterDamage->SetActive(true);
}

void HitIndicator::Update() {
    Camera* camera = Camera::main();
    if (!camera) return;
    Transform& view = camera->transform();
    // The preview turns right for the first ten seconds of the run, then back left for ever.
    const float turn = Time::time() <= 10.0f ? 20.0f : -20.0f;
    const Vector3 euler = view.eulerAngles();
    view.SetEulerAngles(Vector3(euler.x, euler.y + Time::deltaTime() * turn, euler.z));
    if (!IndicatorAfterDamage || !targetGO) return;
    angle = DamageArrow::UnsignedBearing(view.position(), targetGO->transform().position());
    // The yaw is read again after the turn above, so the arrow matches the view as it now stands:
    // yaw 90 and bearing 60 give a roll of 30, equal values give 0.
    DamageArrow::SetRoll(IndicatorAfterDamage->transform(), view.eulerAngles().y - angle);
}

void HitIndicator::UpdateIndicatorDamage(std::uint8_t firePosition, std::uint8_t targetPosition) {
    this->firePosition = firePosition;
    this->targetPosition = targetPosition;
    flIndicatorAfterDamage = true;
    if (IndicatorAfterDamage) IndicatorAfterDamage->SetActive(true);
}

}  // namespace longshot
