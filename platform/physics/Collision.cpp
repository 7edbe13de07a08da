/*
 * Finds the object and transform of the other side; collider must be set, while rigidbody may be
 * null.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

Object& Collision::gameObject() const { return collider->gameObject(); }

Transform& Collision::transform() const { return rigidbody ? rigidbody->transform() : collider->transform(); }
