// A mirror: a laser beam that meets its "Mirror"-tagged shape turns about MirrorNormal; its contact
// volume reports what touches it by the contact rule. Owned by its SceneObject, which must be the object
// of the tagged shape's body (or the shape's own object when it has none).
#pragma once

#include <string_view>

#include "game/play/BaseInteractionElement.h"

namespace GameMain {

class MirrorElement final : public BaseInteractionElement {
public:
    static constexpr std::string_view Tag = "Mirror";

    std::string_view TypeName() const override { return "MirrorElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Mirror; }

    // The mirror's left axis in the world, the normal a beam is reflected about.
    Engine::Vec3 MirrorNormal() const { return GetTransform().Rotation() * Engine::Vec3{-1, 0, 0}; }
    // D reflected about the unit normal N: D - 2 (D . N) N.
    static Engine::Vec3 Reflect(Engine::Vec3 direction, Engine::Vec3 normal);

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace GameMain
