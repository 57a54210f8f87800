// What one animation curve drives on its object: a transform property (or one axis of it), the renderer's
// colour, alpha or a material float, or the object's active flag. A plain value read from clip files.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {

enum class AnimatedProperty : std::uint8_t {
    LocalPosition,   // 3 channels, or 1 with an axis
    LocalRotation,   // a quaternion, 4 channels, blended spherically
    LocalRotationZ,  // degrees about z; replaces the whole local rotation
    LocalScale,      // 3 channels, or 1 with an axis
    Color,           // renderer tint r, g, b, a
    Alpha,           // renderer alpha
    MaterialFloat,   // a named float of the renderer's own material
    Active,          // the object's active flag: 0 or 1, never blended
};

// Up to four floats: one key's value or one property's present value.
using CurveValue = std::array<float, 4>;

struct PropertyAddress {
    AnimatedProperty Property = AnimatedProperty::LocalPosition;
    int Axis = -1;        // 0..2 picks one axis of a position or scale; -1 takes all three
    int MaterialId = -1;  // the ShaderProperty id of a material float

    int Channels() const;
    bool NeedsRenderer() const {
        return Property == AnimatedProperty::Color || Property == AnimatedProperty::Alpha ||
               Property == AnimatedProperty::MaterialFloat;
    }
};

// Reads a property name as clip files write it: "LocalPosition", "LocalPosition.x", "LocalRotation",
// "LocalRotation.z", "LocalScale", "LocalScale.y", "Color", "Alpha", "Material._Clip", "Active".
// False for a name it does not know.
bool ParsePropertyAddress(std::string_view name, PropertyAddress& out);

// The value between two keys at t (0..1): a straight line per channel, quaternions spherically, angles
// about z as written (so keys 0 and 360 make a full turn), the active flag held at `a`.
CurveValue MixKeys(const PropertyAddress& address, const CurveValue& a, const CurveValue& b, float t);
// The value a cross-fade shows at weight w (0..1) from the pose it started with: as MixKeys, but angles
// about z go the short way round and the active flag takes the new value at once.
CurveValue BlendPose(const PropertyAddress& address, const CurveValue& from, const CurveValue& to, float w);

}  // namespace Engine
