// The object one animation curve is bound to, with its renderer for the renderer's properties: reads and
// writes the animated property there. A plain value held by a bound clip; a target that has been
// destroyed reads nothing and ignores writes.
#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/anim/animator/AnimatedProperty.h"
#include "engine/render/scene/RendererComponent.h"

namespace Engine {

struct PropertyTarget {
    Ref<SceneObject> Object;
    Ref<RendererComponent> Renderer;  // set only for the renderer's properties

    // The property's present value; false when the target is gone.
    bool Read(const PropertyAddress& address, CurveValue& out) const;
    void Write(const PropertyAddress& address, const CurveValue& value) const;
};

}  // namespace Engine
