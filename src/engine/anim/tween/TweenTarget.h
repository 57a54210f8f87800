// The object a tween belongs to: its identity (for killing the tweens of an object) and a watch on its
// lifetime, so a tween of a destroyed object (or one being destroyed this frame) dies quietly. Copied
// into the tween; owns nothing.
#pragma once

#include <memory>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace Engine {

class TweenTarget {
public:
    TweenTarget() = default;
    // A scene object or a component (any Object), or a transform.
    TweenTarget(const Object& object)
        : m_Identity(&object), m_Object(&object), m_Alive(object.AliveToken()) {}
    TweenTarget(const Transform& transform)
        : m_Identity(&transform), m_Object(&transform.Owner()), m_Alive(transform.AliveToken()) {}

    bool IsNone() const { return m_Identity == nullptr; }
    // False once the object is asked to be destroyed; none is always alive.
    bool IsAlive() const { return !m_Identity || (!m_Alive.expired() && !m_Object->IsDestroying()); }
    bool Is(const TweenTarget& other) const { return m_Identity && m_Identity == other.m_Identity; }

private:
    const void* m_Identity = nullptr;
    const Object* m_Object = nullptr;  // read only while m_Alive holds
    std::weak_ptr<char> m_Alive;
};

}  // namespace Engine
