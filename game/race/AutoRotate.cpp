/*
 * Turns the object by speed times frame time on each enabled axis, in the order X, Y, Z, each turn
 * building on the last.
 */
#include "game/race/AutoRotate.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace zandrove {

void AutoRotate::Update() {
    float dt = engine::Time::deltaTime();
    if (rotateX) transform()->Rotate(engine::Vector3(xSpeed * dt, 0.0f, 0.0f));
    if (rotateY) transform()->Rotate(engine::Vector3(0.0f, ySpeed * dt, 0.0f));
    if (rotateZ) transform()->Rotate(engine::Vector3(0.0f, 0.0f, zSpeed * dt));
}

}  // namespace zandrove
