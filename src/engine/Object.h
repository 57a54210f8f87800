// Base of everything in the scene graph that may be destroyed while others still point at it.
// Holds the liveness token that Ref<T> watches; the token expires when the object is freed.
#pragma once

#include <memory>

namespace Engine {

class Object {
public:
    Object() : m_Alive(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Shared with every Ref to this object; expires when the object is freed.
    const std::shared_ptr<char>& AliveToken() const { return m_Alive; }
    // True from the moment Destroy() is asked until the object is freed at the end of the frame.
    bool IsDestroying() const { return m_Destroying; }

protected:
    void MarkDestroying() { m_Destroying = true; }

private:
    std::shared_ptr<char> m_Alive;
    bool m_Destroying = false;
};

}  // namespace Engine
