/*
 * Turns property names from clip files into a PropertyAddress and does the arithmetic on values at
 * that address. ParsePropertyAddress tries the fixed names first, then material floats, then
 * vectors with an optional axis. MixKeys takes the rule and the number of channels from the
 * address; BlendPose handles the active flag and z angles itself and leaves the rest to MixKeys.
 */
#include "engine/anim/animator/AnimatedProperty.h"

#include "engine/Math.h"
#include "engine/render/ShaderProperty.h"

namespace Engine {

namespace {

constexpr std::string_view MaterialPrefix = "Material.";

// "x", "y", "z" after a vector property's name; -1 for anything else.
int ParseAxis(std::string_view suffix) {
    if (suffix.size() != 1) return -1;
    if (suffix[0] < 'x' || suffix[0] > 'z') return -1;
    return suffix[0] - 'x';
}

// Writes out only on success, so the caller can try one base name after another. "LocalPosition.y"
// leaves ".y" and gives axis 1; "LocalPositions" fails at the dot check.
bool ParseVector(std::string_view name, std::string_view base, AnimatedProperty property,
                 PropertyAddress& out) {
    if (!name.starts_with(base)) return false;
    std::string_view rest = name.substr(base.size());
    if (rest.empty()) {
        out = {property, -1, -1};
        return true;
    }
    if (rest[0] != '.') return false;
    int axis = ParseAxis(rest.substr(1));
    if (axis < 0) return false;
    out = {property, axis, -1};
    return true;
}

}  // namespace

int PropertyAddress::Channels() const {
    switch (Property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale:
            return Axis < 0 ? 3 : 1;
        case AnimatedProperty::LocalRotation:
        case AnimatedProperty::Color:
            return 4;
        default:
            return 1;
    }
}

bool ParsePropertyAddress(std::string_view name, PropertyAddress& out) {
    if (name == "LocalRotation") {
        out = {AnimatedProperty::LocalRotation};
        return true;
    }
    if (name == "LocalRotation.z") {
        out = {AnimatedProperty::LocalRotationZ};
        return true;
    }
    if (name == "Color" || name == "Alpha" || name == "Active") {
        out = {name == "Color"   ? AnimatedProperty::Color
               : name == "Alpha" ? AnimatedProperty::Alpha
                                 : AnimatedProperty::Active};
        return true;
    }
    // The size check refuses a bare "Material.", which would otherwise look up an id for an empty
    // name.
    if (name.starts_with(MaterialPrefix) && name.size() > MaterialPrefix.size()) {
        out = {AnimatedProperty::MaterialFloat, -1, ShaderProperty::Id(name.substr(MaterialPrefix.size()))};
        return true;
    }
    return ParseVector(name, "LocalPosition", AnimatedProperty::LocalPosition, out) ||
           ParseVector(name, "LocalScale", AnimatedProperty::LocalScale, out);
}

CurveValue MixKeys(const PropertyAddress& address, const CurveValue& a, const CurveValue& b, float t) {
    if (address.Property == AnimatedProperty::Active) return a;
    if (address.Property == AnimatedProperty::LocalRotation) {
        Quat q = Quat::Slerp({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, t);
        return {q.x, q.y, q.z, q.w};
    }
    // Channels past the address's count stay zero. A single-axis value sits in channel 0 whichever
    // axis it drives.
    CurveValue out{};
    for (int i = 0; i < address.Channels(); ++i) out[i] = Lerp(a[i], b[i], t);
    return out;
}

CurveValue BlendPose(const PropertyAddress& address, const CurveValue& from, const CurveValue& to, float w) {
    switch (address.Property) {
        case AnimatedProperty::Active:
            return to;
        case AnimatedProperty::LocalRotationZ:
            // From 350 to 10 at w 0.5 this adds half of 20 and gives 360, where MixKeys would
            // swing back through 180.
            return {from[0] + DeltaAngle(from[0], to[0]) * w};
        default:
            return MixKeys(address, from, to, w);
    }
}

}  // namespace Engine
