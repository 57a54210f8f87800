/*
 * Gives the fluid passes one way to join a camera, leave it and find their material. It keeps no
 * state, so Stop must get the same shader name as Start, and both look for the camera on the
 * pass's own object.
 */
#include "game/fluids/FluidPass.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderSystem.h"

namespace GameMain {

void FluidPass::Start(Engine::Component& pass, std::string_view shaderName) {
    auto* camera = pass.Owner().GetComponent<Engine::Camera>();
    if (!camera) return;
    camera->SetLayerBuffer({pass.GetWorld().Layers().GetMask({Layer}), BufferScale,
                            Engine::ShaderProperty::Id(BufferTexture)});
    camera->AddPassShader(shaderName);
}

void FluidPass::Stop(Engine::Component& pass, std::string_view shaderName) {
    // Only the shader is removed; the layer buffer stays set, since another fluid pass may share
    // the camera.
    if (auto* camera = pass.Owner().GetComponent<Engine::Camera>()) camera->RemovePassShader(shaderName);
}

Engine::Material* FluidPass::MaterialOf(const Engine::Component& pass, std::string_view shaderName) {
    Engine::RenderSystem* system = Engine::RenderSystem::Find(pass.GetWorld());
    if (!system || !system->Assets().CanLoad()) return nullptr;
    return system->Assets().SharedMaterial(shaderName).get();
}

}  // namespace GameMain
