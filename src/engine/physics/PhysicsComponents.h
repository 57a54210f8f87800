// Registers the physics component types with their authored fields for scene and template files.
#pragma once

namespace Engine {

class TypeRegistry;

// "RigidBody", "BoxCollider", "CircleCollider", "CapsuleCollider", "PolygonCollider", "EdgeCollider",
// "HingeJoint", "Rope", "RopeAttachment", "RopeCollisionShape", "PhysicsPointerRaycaster".
void RegisterPhysicsComponents(TypeRegistry& registry);

}  // namespace Engine
