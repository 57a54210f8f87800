// Position, rotation and scale of one scene object, local to its parent and in the world.
// Part of its SceneObject and lives exactly as long; parenting is done here.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_Owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return m_Owner; }
    const std::shared_ptr<char>& AliveToken() const;

    Vec3 LocalPosition() const { return m_LocalPosition; }
    Quat LocalRotation() const { return m_LocalRotation; }
    Vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    Vec3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetPositionAndRotation(Vec3 p, Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
    Mat4 LocalToWorld() const;

    Transform* Parent() const { return m_Parent; }
    // Moves this object under a new parent (none = a root of its world), keeping its world pose if asked.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform& GetChild(int index) const { return *m_Children[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& Children() const { return m_Children; }
    int SiblingIndex() const;
    // Finds a descendant by a "/"-separated path of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    SceneObject& m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;  // owned through their SceneObjects by this object's SceneObject
    Vec3 m_LocalPosition;
    Quat m_LocalRotation;
    Vec3 m_LocalScale = Vec3::One();

    mutable bool m_WorldDirty = true;
    mutable Vec3 m_WorldPosition;
    mutable Quat m_WorldRotation;
    mutable Vec3 m_WorldScale = Vec3::One();
};

}  // namespace Engine
