// A capsule m_Height long (end to end) and 2 x m_Radius wide, standing up or lying along x: a box with
// a circle at each end. Owned by its SceneObject.
#pragma once

#include "engine/FieldCodec.h"
#include "engine/physics/Collider.h"

namespace Engine {

enum class CapsuleDirection { Vertical, Horizontal };

template <>
struct EnumNames<CapsuleDirection> {
    static constexpr std::pair<std::string_view, CapsuleDirection> Values[] = {
        {"Vertical", CapsuleDirection::Vertical}, {"Horizontal", CapsuleDirection::Horizontal}};
};

class CapsuleCollider final : public Collider {
public:
    std::string_view TypeName() const override { return "CapsuleCollider"; }
    float Radius() const { return m_Radius; }
    float Height() const { return m_Height; }
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    friend void RegisterPhysicsComponents(TypeRegistry&);
    float m_Radius = 0.5f;
    float m_Height = 2;
    CapsuleDirection m_Direction = CapsuleDirection::Vertical;
};

}  // namespace Engine
