// The level camera's pointer ray caster: finds the shape under a screen point with a physics point query
// and delivers the pointer gestures aimed at it (tap, drag, enter, exit, down, up) to the handlers of
// engine/PointerHandlers.h on the hit shape's object or its nearest ancestor that has one. Switched off,
// it finds nothing and delivers nothing. Owned by its SceneObject; the host hands it to the input's ray
// casters and gesture listener and takes it back before it is destroyed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/input/GestureEvent.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class TypeRegistry;

class PhysicsPointerRaycaster final : public Component, public IGestureListener {
public:
    // Screen pixels (origin lower-left) to world units in the play plane; the level camera supplies it.
    using ScreenToWorld = std::function<Vec2(Vec2 screenPoint)>;

    std::string_view TypeName() const override { return "PhysicsPointerRaycaster"; }

    void SetScreenToWorld(ScreenToWorld screenToWorld) { m_ScreenToWorld = std::move(screenToWorld); }
    // Only shapes on these layers are found (all layers when m_EventLayers is empty).
    std::uint32_t EventMask() const { return m_EventMask; }
    void SetEventMask(std::uint32_t mask) { m_EventMask = mask; }

    // The object of the shape nearest the camera under the point, or none.
    Ref<Object> HitTest(Vec2 screenPoint) const;
    // Delivers one gesture whose target is an object this caster found.
    void OnGesture(const GestureEvent& gesture) override;

protected:
    void OnCreate() override;

private:
    friend void RegisterPhysicsComponents(TypeRegistry&);

    std::vector<std::string> m_EventLayers;
    std::uint32_t m_EventMask = AllLayers;
    ScreenToWorld m_ScreenToWorld;
};

}  // namespace Engine
