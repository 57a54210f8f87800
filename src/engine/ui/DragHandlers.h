// The start and end of a drag, for widgets that keep state across one (a scroll list's inertia). The
// GestureDispatcher delivers them beside the pointer interfaces of engine/PointerHandlers.h.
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

}  // namespace Engine
