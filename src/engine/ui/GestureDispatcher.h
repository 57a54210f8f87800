// Delivers pointer gestures to the components of the object the ray casters found: each gesture goes to
// the first component on that object or above it that handles its kind (a tap on a button's label reaches
// the button, a drag on a list cell reaches the list). Serves form and level targets alike. Owned by the
// host and set as the Input's listener; it must outlive that Input or be cleared from it first.
#pragma once

#include <functional>

#include "engine/PointerHandlers.h"
#include "engine/input/GestureEvent.h"

namespace Engine {

class GestureDispatcher final : public IGestureListener {
public:
    // Fills PointerEventData::WorldPosition; none leaves it at zero.
    void SetScreenToWorld(std::function<Vec3(Vec2 screenPoint)> screenToWorld) {
        m_ScreenToWorld = std::move(screenToWorld);
    }

    void OnGesture(const GestureEvent& gesture) override;

private:
    std::function<Vec3(Vec2)> m_ScreenToWorld;
};

}  // namespace Engine
