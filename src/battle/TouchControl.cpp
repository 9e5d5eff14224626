#include "battle/TouchControl.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleSettings.h"
#include "battle/BattleSeed.h"
#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/SoldierControl.h"
#include "battle/WeaponSettings.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace longshot {
namespace {

constexpr float kScopeFieldOfView = 12.0f;  // the zoom pulse never goes narrower than the scope
constexpr float kZoomPulseSeconds = 0.6f;
constexpr float kZoomPulseTurn = 0.3f;  // the pulse widens until here, then narrows back
constexpr float kZoomPulseScale = -0.05f;
constexpr float kProbeRange = 400.0f;
constexpr int kSoldierLayerMask = 1 << 9;
constexpr float kProbePeriod = 0.1f;

Quaternion Yaw(float degrees) {
    return Quaternion::Euler(0, degrees, 0);
}
Quaternion Pitch(float degrees) {
    return Quaternion::Euler(degrees, 0, 0);
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

Vector3 Flat(const Vector2& position) {
    return Vector3(position.x, position.y, 0);
}

// The window reports the mouse as finger 0 (its left button) and kRightButtonFinger.
bool IsMouse(int fingerId) {
    return fingerId == 0 || fingerId == kRightButtonFinger;
}

}  // namespace

void TouchControl::Start() {
    ApplyBattleSeed(rnd, gameObject());
    mouseSensitivity = gameObject().engine().Service<BattleSettings>().mouseSensitivity;
    if (GameObject* camera = GameObject::Find("Main Camera")) {
        GameControl = camera->GetComponent<longshot::GameControl>();
        GUIControl = camera->GetComponent<longshot::GUIControl>();
    }
    if (GameObject* settings = GameObject::Find("GameSettings"))
        WeaponSettings = settings->GetComponent<longshot::WeaponSettings>();
    baseOriginalRotation = LevelRotation();
    Input::SetMultiTouchEnabled(true);
    if (WeaponSettings) {
        curAirOscillationX = WeaponSettings->offsetAirX;
        curAirOscillationY = WeaponSettings->offsetAirY;
    }
    DrawKoffY();
    ShowTargetNickNameload();
}

void TouchControl::DrawKoffY() {
    koffY = 1.0f + static_cast<float>(rnd.Range(0, 1000)) / 1000.0f;
}

Quaternion TouchControl::LevelRotation() const {
    const Vector3 euler = transform().eulerAngles();
    return Quaternion::Euler(euler.x, euler.y, 0);
}

const Touch* TouchControl::TrackedTouch() const {
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == numberTouch) return &touch;
    return nullptr;
}

void TouchControl::Rebase(const Quaternion& rotation) {
    baseOriginalRotation = rotation;
    mathOffsetX = mathOffsetY = rotationX = rotationY = 0;
    if (flTouchActive)
        if (const Touch* touch = TrackedTouch()) touchMoveStart = Flat(touch->position);
}

void TouchControl::Update() {
    if (!GameControl || !WeaponSettings || GameControl->inGameStatus == 0) return;
    // Once the server has ended the battle the view stays behind the final table: no drag, no
    // sway, no kick, so no new angles go out either.
    if (GameControl->statusGameServer != 0) return;
    // The camera as it stood, kept in case some weapon figure would turn it into NaN: a broken
    // record must not leave the player with a view that can never be turned again.
    const Quaternion before = transform().rotation();
    // Looked up once a frame and handed to the steps that read or pulse the field of view.
    Camera* camera = GetComponent<Camera>();
    const float fovBefore = camera ? camera->fieldOfView : 0;

    Sway(Time::deltaTime());
    Drag(camera);
    ApplyAim();
    ApplyDials();
    Kick();
    ZoomPulse(camera);
    RemoveRoll();
    StartGesture();

    if (!Finite(transform().rotation())) transform().SetRotation(before);
    if (!Finite(baseOriginalRotation)) baseOriginalRotation = LevelRotation();
    if (camera && !std::isfinite(camera->fieldOfView)) camera->fieldOfView = fovBefore;
}

void TouchControl::Sway(float dt) {
    const longshot::WeaponSettings& w = *WeaponSettings;
    curSpeedAir = w.speedAir;
    if (curAirOscillationX > w.offsetAirX) {
        // The horizontal amplitude falls at a rate scaled so that both axes come back to rest
        // together. A weapon with no resting sway on one axis has no such rate: the raised
        // amplitude then drops straight back.
        const float decayX = dt * w.speedAirAttenuation / (w.offsetAirY / w.offsetAirX);
        if (std::isfinite(decayX))
            curAirOscillationX -= decayX;
        else
            curAirOscillationX = w.offsetAirX;
        curAirOscillationY -= dt * w.speedAirAttenuation;
        // A shot speeds the sway up in proportion to how far the amplitude is raised; with no
        // room between resting and raised amplitude there is nothing to scale by.
        const float span = w.offsetAirMaxY - w.offsetAirY;
        if (span != 0)
            curSpeedAir *=
                (curAirOscillationY - w.offsetAirY) / span * (w.speedAirKoff - 1.0f) + 1.0f;
    }
    if (!std::isfinite(curSpeedAir)) curSpeedAir = w.speedAir;

    // An axis whose amplitude is zero does not sway at all (its offset would only jitter about
    // zero), and takes no part in the common step factor.
    const bool swayX = curAirOscillationX != 0 && std::isfinite(curAirOscillationX);
    const bool swayY = curAirOscillationY != 0 && std::isfinite(curAirOscillationY);
    const float nearLimitX = swayX ? 1.0f - std::fabs(mathOffsetX) / curAirOscillationX : 1.0f;
    const float nearZeroY = swayY ? std::fabs(mathOffsetY) / curAirOscillationY : 1.0f;
    const float k = std::max(0.4f, std::min(nearLimitX, std::min(nearZeroY, 1.0f)));

    if (swayX) {
        const float s = dt * curSpeedAir * k;
        if (flXup) {
            mathOffsetX += s;
            if (mathOffsetX > curAirOscillationX) flXup = false;
        } else {
            mathOffsetX -= s;
            if (mathOffsetX < -curAirOscillationX) flXup = true;
        }
    } else {
        mathOffsetX = 0;
    }
    if (swayY) {
        const float s = k * dt * curSpeedAir * koffY;
        if (flYup) {
            mathOffsetY += s;
            if (mathOffsetY > curAirOscillationY) {
                flYup = false;
                DrawKoffY();
            }
        } else {
            mathOffsetY -= s;
            if (mathOffsetY < -curAirOscillationY) {
                flYup = true;
                DrawKoffY();
            }
        }
    } else {
        mathOffsetY = 0;
    }
}

void TouchControl::Drag(const Camera* camera) {
    if (!flTouchActive || GameControl->inGameStatus != 1 || GameControl->statusGameServer != 0)
        return;
    const Touch* touch = TrackedTouch();
    if (!touch) return;
    switch (touch->phase) {
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            flTouchActive = false;
            return;
        case TouchPhase::Began:
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            break;
    }
    touchMoveCurrent = Flat(touch->position);
    if (std::fabs(touchMoveCurrent.x - prevTouchMoveCurrent.x) < kTouchJumpPixels) {
        const double fov = camera ? camera->fieldOfView : 60.0;
        // One pixel turns the view by sensitivity x fov / 90 degrees: the narrower the view,
        // the finer the aim. The mouse's drags are scaled by the player's own factor.
        double perPixel = static_cast<double>(WeaponSettings->sensitivity) / (90.0 / fov);
        if (IsMouse(numberTouch)) perPixel *= static_cast<double>(mouseSensitivity);
        const float x = static_cast<float>((touchMoveCurrent.x - touchMoveStart.x) * perPixel);
        const float y = static_cast<float>((touchMoveCurrent.y - touchMoveStart.y) * perPixel);
        if (std::isfinite(x) && std::isfinite(y)) {
            rotationX = x;
            rotationY = y;
        }
    } else {
        flTouchActive = false;
    }
    prevTouchMoveCurrent = touchMoveCurrent;
}

void TouchControl::ApplyAim() {
    const Quaternion target = baseOriginalRotation * Yaw(rotationX) * Pitch(-rotationY) *
                              Yaw(mathOffsetX) * Pitch(mathOffsetY);
    const float t =
        std::clamp(WeaponSettings->smoothTouchSpeed * Time::smoothDeltaTime() * 60.0f, 0.0f, 1.0f);
    if (!Finite(target) || !std::isfinite(t)) return;
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), target, t));
}

void TouchControl::ApplyDials() {
    const float tick = WeaponSettings->dialAngleTick;
    if (flDialGravity != 0) {
        const Vector3 e = transform().eulerAngles();
        transform().SetRotation(
            Quaternion::Euler(flDialGravity == 1 ? e.x + tick : e.x - tick, e.y, e.z));
        Rebase(transform().rotation());
        flDialGravity = 0;
    }
    if (flDialWind != 0) {
        const Vector3 e = transform().eulerAngles();
        transform().SetRotation(
            Quaternion::Euler(e.x, flDialWind == 1 ? e.y + tick : e.y - tick, e.z));
        Rebase(transform().rotation());
        flDialWind = 0;
    }
}

void TouchControl::Kick() {
    const longshot::WeaponSettings& w = *WeaponSettings;
    timeTopOffsetFire += Time::smoothDeltaTime();
    // A weapon without a kick duration has no kick (its curve would divide by zero).
    if (!(w.timeFireOffset > 0) || timeTopOffsetFire >= w.timeFireOffset) return;
    const float o = w.GetOffsetPerTime(timeTopOffsetFire);
    if (!std::isfinite(o)) return;
    const float d = o - prevOffset;
    // Up while the kick rises, back down once its bottom time has passed.
    const float a = w.timeBottom > timeTopOffsetFire ? -d : d;
    transform().Rotate(Vector3(a, 0, 0), Space::Self);
    // The kick stays in the base, so the next drag does not undo it.
    baseOriginalRotation = baseOriginalRotation * Pitch(a);
    prevOffset = o;
}

void TouchControl::ZoomPulse(Camera* camera) {
    timeTopOffsetFireOptic += Time::deltaTime();
    if (timeTopOffsetFireOptic >= kZoomPulseSeconds) return;
    if (!camera || !(WeaponSettings->timeFireOffset > 0)) return;
    const float v =
        timeTopOffsetFireOptic > kZoomPulseTurn
            ? WeaponSettings->GetOffsetPerTime(timeTopOffsetFireOptic)
            : -WeaponSettings->GetOffsetPerTime(kZoomPulseSeconds - timeTopOffsetFireOptic);
    const float fov = camera->fieldOfView + v * kZoomPulseScale;
    if (std::isfinite(fov)) camera->fieldOfView = std::max(fov, kScopeFieldOfView);
}

void TouchControl::RemoveRoll() {
    transform().SetRotation(LevelRotation());
}

void TouchControl::StartGesture() {
    const float zone = static_cast<float>(Screen::width()) * kAimingZone;
    for (const Touch& touch : Input::touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        if (touch.fingerId != kRightButtonFinger && !(touch.position.x < zone)) continue;
        touchMoveStart = touchMoveCurrent = prevTouchMoveCurrent = Flat(touch.position);
        numberTouch = touch.fingerId;
        baseOriginalRotation = LevelRotation();
        flTouchActive = true;
    }
}

void TouchControl::FireTouch() {
    if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = kScopeFieldOfView;
    timeTopOffsetFire = timeTopOffsetFireOptic = prevOffset = 0;
    if (WeaponSettings) {
        curAirOscillationX = WeaponSettings->offsetAirMaxX;
        curAirOscillationY = WeaponSettings->offsetAirMaxY;
    }
}

void TouchControl::SetDialGravity(bool plus) {
    flDialGravity = plus ? 1 : 2;
}

void TouchControl::SetDialWind(bool plus) {
    flDialWind = plus ? 1 : 2;
}

void TouchControl::SetBaseOriginalRotationCamera() {
    Rebase(LevelRotation());
}

void TouchControl::SetBaseOriginalRotationCameraTouhActive() {
    if (!flTouchActive) return;
    baseOriginalRotation = LevelRotation();
    if (const Touch* touch = TrackedTouch()) touchMoveStart = Flat(touch->position);
}

void TouchControl::ShowTargetNickNameload() {
    StartCoroutine(ShowTargetNickName());
}

Routine TouchControl::ShowTargetNickName() {
    for (;;) {
        if (const Camera* camera = GetComponent<Camera>(); camera && GUIControl) {
            const Vector3 centre(static_cast<float>(Screen::width() / 2),
                                 static_cast<float>(Screen::height() / 2), 0);
            std::optional<RaycastHit> hit =
                Physics::Raycast(camera->ScreenPointToRay(centre), kProbeRange, kSoldierLayerMask);
            // A collider tagged "Soldier" with no avatar above it names nobody.
            const SoldierControl* soldier =
                hit && hit->gameObject().CompareTag("Soldier")
                    ? hit->gameObject().GetComponentInParent<SoldierControl>()
                    : nullptr;
            if (soldier)
                GUIControl->ShowNicknameAndRevenge(true, soldier->numberInRoom);
            else
                GUIControl->ShowNicknameAndRevenge(false, 0);
        }
        co_await WaitForSeconds{kProbePeriod};
    }
}

}  // namespace longshot
