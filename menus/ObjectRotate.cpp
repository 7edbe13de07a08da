/*
 * Remembers whether the current left-button press began on this object and, while it is held on
 * the vehicle page, turns the object about the up axis by the pointer's horizontal movement.
 */
#include "menus/ObjectRotate.h"

#include "menus/Korvani_MenuManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace {
// Whether the ray through the pointer meets this object or one of its children first.
bool PointerOn(const Object& self) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    Vector3 origin, direction;
    camera->ScreenPointToRay(Input::mousePosition(), origin, direction);
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, 10000.0f, LayerMask::DefaultRaycastLayers, hit) || !hit.collider) return false;
    // The collider may belong to a child, so the walk climbs the parents until it meets this
    // object or passes the root.
    for (const Transform* t = &hit.collider->transform(); t; t = t->parent())
        if (&t->gameObject() == &self) return true;
    return false;
}
}  // namespace

void ObjectRotate::Update() {
    if (Input::GetMouseButtonDown(0)) dragging_ = PointerOn(gameObject());
    if (!Input::GetMouseButton(0)) {
        dragging_ = false;
        return;
    }
    Korvani_MenuManager* menu = Korvani_MenuManager::Instance.get();
    if (!dragging_ || !menu || menu->state != Korvani_MenuManager::State::VehicleSelect) return;
    const float movement = Input::GetAxis("Mouse X");
    if (movement == 0) return;
    menu->IsCarRotatedWithDrag = true;
    // Multiplying from the left turns about world up however the object is tilted; movement 0.5
    // with multiplier 10 gives -5 degrees.
    transform().SetRotation(Quaternion::AngleAxis(-movement * multiplier, Vector3::up()) * transform().rotation());
}
