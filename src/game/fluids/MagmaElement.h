// A lava molecule: reports what it touches (MagmaElementEventArgs). Owned by its SceneObject.
#pragma once

#include <string_view>

#include "game/fluids/BaseFluidElement.h"

namespace GameMain {

class MagmaElement final : public BaseFluidElement {
public:
    std::string_view TypeName() const override { return "MagmaElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Magma; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

}  // namespace GameMain
