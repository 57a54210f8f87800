// The level camera's lava pass: its material comes from the shader "Custom/Metaballs_Lava", which turns
// the lava molecules' blobs into glowing lava over the level. A plain component on the camera's object.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace GameMain {

class WaterPostProcessing final : public Engine::Component {
public:
    static constexpr std::string_view ShaderName = "Custom/Metaballs_Lava";

    std::string_view TypeName() const override { return "WaterPostProcessing"; }

    // The pass's material; none while nothing draws or when the shader is missing from the build.
    Engine::Material* Mat() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace GameMain
