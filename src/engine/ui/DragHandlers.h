// The start and end of a drag, for widgets that keep state across one (a scroll list's inertia), and the
// mouse wheel. The GestureDispatcher delivers them beside the pointer interfaces of engine/PointerHandlers.h.
#pragma once

#include "engine/PointerHandlers.h"

namespace Engine {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// Delta: the notches the wheel turned, y up (away from the user).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace Engine
