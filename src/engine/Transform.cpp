/*
 * Keeps the local pose as the stored truth and works out the world pose only when it is read. A
 * local setter marks the transform and its subtree dirty; the next world query climbs to the
 * nearest clean ancestor and fills the cached values on the way back down. World setters convert
 * into the parent's space and go through the local setters, so both share one invalidation.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace Engine {

const std::shared_ptr<char>& Transform::AliveToken() const {
    return m_Owner.AliveToken();
}

void Transform::SetLocalPosition(Vec3 p) {
    m_LocalPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    m_LocalRotation = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    m_LocalScale = s;
    MarkDirty();
}

// Stops at a node that is already dirty, since its subtree was marked along with it. UpdateWorld
// keeps this true by cleaning the parents before a child, so no clean transform is left under a
// dirty parent.
void Transform::MarkDirty() {
    if (m_WorldDirty) return;  // a dirty parent implies dirty children
    m_WorldDirty = true;
    for (Transform* child : m_Children) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!m_WorldDirty) return;
    if (m_Parent) {
        m_Parent->UpdateWorld();
        m_WorldRotation = m_Parent->m_WorldRotation * m_LocalRotation;
        m_WorldScale = Vec3::Scale(m_Parent->m_WorldScale, m_LocalScale);
        m_WorldPosition = m_Parent->m_WorldPosition +
                          m_Parent->m_WorldRotation * Vec3::Scale(m_Parent->m_WorldScale, m_LocalPosition);
    } else {
        m_WorldRotation = m_LocalRotation;
        m_WorldScale = m_LocalScale;
        m_WorldPosition = m_LocalPosition;
    }
    m_WorldDirty = false;
}

Vec3 Transform::Position() const {
    UpdateWorld();
    return m_WorldPosition;
}

Quat Transform::Rotation() const {
    UpdateWorld();
    return m_WorldRotation;
}

Vec3 Transform::LossyScale() const {
    UpdateWorld();
    return m_WorldScale;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(m_Parent ? m_Parent->Rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    UpdateWorld();
    return m_WorldPosition + m_WorldRotation * Vec3::Scale(m_WorldScale, local);
}

// Undoes TransformPoint in reverse order: offset, rotation, then scale. An axis scaled to about
// zero yields 0 instead of a division by zero. Unrotated at x 10 with scale 2, world x 16 gives
// (16 - 10) / 2 = 3.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    UpdateWorld();
    Vec3 v = m_WorldRotation.Inverse() * (world - m_WorldPosition);
    auto safe = [](float s) { return std::fabs(s) > 1e-9f ? 1.0f / s : 0.0f; };
    return {v.x * safe(m_WorldScale.x), v.y * safe(m_WorldScale.y), v.z * safe(m_WorldScale.z)};
}

Mat4 Transform::LocalToWorld() const {
    UpdateWorld();
    return Mat4::TRS(m_WorldPosition, m_WorldRotation, m_WorldScale);
}

void Transform::DetachFromParent() {
    if (!m_Parent) return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    m_Parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    m_Owner.Reparent(parent ? &parent->Owner() : nullptr, worldPositionStays);
}

int Transform::SiblingIndex() const {
    if (!m_Parent) return 0;
    auto& siblings = m_Parent->m_Children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// An empty path returns this transform. Each step takes the first child with the name and does not
// come back to try a later namesake: with two children "a", the path "a/b" searches only the
// first.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : at->m_Children) {
            if (child->m_Owner.Name() == name) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace Engine
