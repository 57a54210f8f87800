/*
 * Converts between a curve's flat array of floats and the typed properties of an object. Read and
 * Write branch the same way, first on whether the address needs a renderer and then on the
 * property, so a value captured by one can be given back to the other. Both look the target up
 * anew on each call, because it may be destroyed between two frames.
 */
#include "engine/anim/animator/PropertyTarget.h"

namespace Engine {

namespace {

CurveValue FromVector(Vec3 v, int axis) {
    // A negative axis stands for the whole vector; otherwise the single component goes into slot
    // 0, whichever axis it came from.
    if (axis >= 0) return {axis == 0 ? v.x : axis == 1 ? v.y : v.z};
    return {v.x, v.y, v.z};
}

// Starts from the present vector so that a curve on one axis leaves the others alone: (1, 2, 3)
// with axis 1 and value 9 gives (1, 9, 3).
Vec3 IntoVector(Vec3 v, int axis, const CurveValue& value) {
    if (axis < 0) return {value[0], value[1], value[2]};
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value[0];
    return v;
}

bool ReadRenderer(const PropertyAddress& address, const RendererComponent& renderer, CurveValue& out) {
    switch (address.Property) {
        case AnimatedProperty::Color: {
            Color c = renderer.GetColor();
            out = {c.r, c.g, c.b, c.a};
            return true;
        }
        case AnimatedProperty::Alpha:
            out = {renderer.GetAlpha()};
            return true;
        // Whatever is neither colour nor alpha is taken as a material float, so a new renderer
        // property needs its own case here and in WriteRenderer.
        default:
            out = {renderer.GetMaterialFloat(address.MaterialId)};
            return true;
    }
}

void WriteRenderer(const PropertyAddress& address, RendererComponent& renderer, const CurveValue& value) {
    switch (address.Property) {
        case AnimatedProperty::Color:
            renderer.SetColor({value[0], value[1], value[2], value[3]});
            break;
        case AnimatedProperty::Alpha:
            renderer.SetAlpha(value[0]);
            break;
        default:
            renderer.SetMaterialFloat(address.MaterialId, value[0]);
            break;
    }
}

}  // namespace

bool PropertyTarget::Read(const PropertyAddress& address, CurveValue& out) const {
    SceneObject* object = Object.Get();
    if (!object) return false;
    if (address.NeedsRenderer()) {
        RendererComponent* renderer = Renderer.Get();
        return renderer && ReadRenderer(address, *renderer, out);
    }
    const Transform& t = object->GetTransform();
    switch (address.Property) {
        case AnimatedProperty::LocalPosition:
            out = FromVector(t.LocalPosition(), address.Axis);
            return true;
        case AnimatedProperty::LocalScale:
            out = FromVector(t.LocalScale(), address.Axis);
            return true;
        case AnimatedProperty::LocalRotation: {
            Quat q = t.LocalRotation();
            out = {q.x, q.y, q.z, q.w};
            return true;
        }
        case AnimatedProperty::LocalRotationZ:
            out = {t.LocalRotation().ZAngle()};
            return true;
        // The remaining property is the object's own active flag, stored as 1 or 0.
        default:
            out = {object->ActiveSelf() ? 1.0f : 0.0f};
            return true;
    }
}

void PropertyTarget::Write(const PropertyAddress& address, const CurveValue& value) const {
    SceneObject* object = Object.Get();
    if (!object) return;
    if (address.NeedsRenderer()) {
        if (RendererComponent* renderer = Renderer.Get()) WriteRenderer(address, *renderer, value);
        return;
    }
    Transform& t = object->GetTransform();
    switch (address.Property) {
        case AnimatedProperty::LocalPosition:
            t.SetLocalPosition(IntoVector(t.LocalPosition(), address.Axis, value));
            break;
        case AnimatedProperty::LocalScale:
            t.SetLocalScale(IntoVector(t.LocalScale(), address.Axis, value));
            break;
        case AnimatedProperty::LocalRotation:
            // Mixing unit quaternions by component shortens them: halfway between (0, 0, 0, 1) and
            // (0, 0, 1, 0) is (0, 0, 0.5, 0.5), about 0.71 long. Normalising restores a pure
            // rotation.
            t.SetLocalRotation(Quat{value[0], value[1], value[2], value[3]}.Normalized());
            break;
        case AnimatedProperty::LocalRotationZ:
            // Replaces the whole rotation, so any tilt about x or y is lost.
            t.SetLocalRotation(Quat::FromZ(value[0]));
            break;
        default:
            // Values between the two states switch at the middle: 0.5 still activates the object,
            // 0.49 deactivates it.
            object->SetActive(value[0] >= 0.5f);
            break;
    }
}

}  // namespace Engine
