// What the two fluid passes share: the molecules' layer drawn as soft blobs into the level camera's side
// texture (half the view's size, one colour channel per fluid kind), handed to each pass as "_FluidTex",
// and each pass's shader added to the camera's passes while the pass component is enabled.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace GameMain {

class FluidPass {
public:
    static constexpr std::string_view Layer = "Fluid";
    static constexpr float BufferScale = 0.5f;
    static constexpr std::string_view BufferTexture = "_FluidTex";

    // Sets up the camera on pass's object (if there is one) and adds the shader to its passes.
    static void Start(Engine::Component& pass, std::string_view shaderName);
    static void Stop(Engine::Component& pass, std::string_view shaderName);
    // The shared material of the shader, or none while nothing draws (headless) or the shader is missing.
    static Engine::Material* MaterialOf(const Engine::Component& pass, std::string_view shaderName);
};

}  // namespace GameMain
