// A water molecule: reports what it touches (WaterElementEventArgs). Owned by its SceneObject.
#pragma once

#include <string_view>

#include "game/fluids/BaseFluidElement.h"

namespace GameMain {

class WaterElement final : public BaseFluidElement {
public:
    std::string_view TypeName() const override { return "WaterElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Water; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

}  // namespace GameMain
