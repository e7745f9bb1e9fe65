#include "game/controls/touch/Wheel.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/VirtualInput.h"

using Engine::Vector2;
using Engine::Vector3;

void Wheel::OnEnable() {
    axisName = horizontalAxisName;
    Engine::VirtualInput::CreateAxis(axisName, true);
    axisCreated = true;
    _isSteering = false;
    pointerId = -1;
}

void Wheel::OnDisable() {
    if (axisCreated) Engine::VirtualInput::RemoveAxis(axisName);
    axisCreated = false;
    _isSteering = false;
    pointerId = -1;
    if (started)
        if (Engine::RectTransform* image = WheelImage.Get()) image->SetPosition(_wheelStartPos);
}

void Wheel::Start() {
    Engine::RectTransform* image = WheelImage.Get();
    if (!image) return;
    _startPos = _wheelStartPos = _tempWheelPos = image->Position();
    Vector3 corners[4];
    image->GetWorldCorners(corners);
    _wheelRadius = 0.5f * glm::length(corners[1] - corners[0]);
    started = true;
}

void Wheel::OnInitializePotentialDrag(Engine::PointerEventData& data) {
    data.UseDragThreshold = false;
}

void Wheel::OnPointerDown(Engine::PointerEventData& data) {
    if (pointerId >= 0 && data.PointerId != pointerId) return;
    pointerId = data.PointerId;
    const Vector3 p{data.Position.x, data.Position.y, _startPos.z};
    const Vector3 fromCentre = p - _startPos;
    const float length = glm::length(fromCentre);
    // The rim under the finger; a finger on the very centre holds the wheel where it is.
    _tempWheelPos = length > 1e-4f ? p - fromCentre / length * _wheelRadius : _startPos;
    if (Engine::RectTransform* image = WheelImage.Get()) image->SetPosition(_tempWheelPos);
    Steer(data.Position);
}

void Wheel::OnDrag(Engine::PointerEventData& data) {
    if (data.PointerId == pointerId) Steer(data.Position);
}

void Wheel::Steer(const Vector2& p) {
    const Vector2 d = p - Vector2(_tempWheelPos);
    // No direction from the centre itself: nothing to turn by.
    if (glm::dot(d, d) < 1e-8f) return;
    // The half-plane angle jumps by 180 degrees where the finger crosses the vertical through the
    // centre; such a jump is dropped below.
    const float a =
        d.x != 0.0f ? std::atan(d.y / d.x) * Engine::Mathf::Rad2Deg : (d.y > 0.0f ? 90.0f : -90.0f);
    if (!_isSteering) {
        _isSteering = true;
        _angleOld = _angleNew = a;
    } else {
        _angleOld = _angleNew;
        _angleNew = a;
    }
    float step = _angleNew - _angleOld;
    if (std::fabs(step) > 90.0f) step = 0.0f;
    _currWheelAngle =
        Engine::Mathf::Clamp(_currWheelAngle + step, -MaxMinRotationAngle, MaxMinRotationAngle);
    ShowAngle();
}

void Wheel::OnPointerUp(Engine::PointerEventData& data) {
    if (data.PointerId != pointerId) return;
    pointerId = -1;
    _isSteering = false;
    if (Engine::RectTransform* image = WheelImage.Get()) image->SetPosition(_wheelStartPos);
}

void Wheel::FixedUpdate() {
    if (!_isSteering && _currWheelAngle != 0.0f) {
        _currWheelAngle = Engine::Mathf::Lerp(_currWheelAngle, 0.0f,
                                              Engine::Time::FixedDeltaTime() * WheelMoveSmoothness);
        // The glide never reaches 0 by itself, and an axis that is not exactly 0 hides the keys'
        // steering: far below anything a reader tells apart, the wheel is straight.
        if (std::fabs(_currWheelAngle) < 1e-3f) _currWheelAngle = 0.0f;
    }
    ShowAngle();
}

void Wheel::ShowAngle() {
    if (axisCreated && MaxMinRotationAngle > 0.0f)
        // The wheel turns counter-clockwise positive, while the cars steer right on a positive
        // axis: a wheel turned right must steer right.
        Engine::VirtualInput::SetAxis(axisName, -_currWheelAngle / MaxMinRotationAngle);
    if (Engine::RectTransform* image = WheelImage.Get())
        image->SetLocalRotation(Engine::Quat::AngleAxis(_currWheelAngle, {0.0f, 0.0f, 1.0f}));
}
