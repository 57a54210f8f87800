/*
 * Connects the two pass components to their camera through FluidPass: enabling adds the shader,
 * disabling removes it. FluidPosprocessing also holds a fade value, with its member as the lasting
 * copy and the material as a target that may be absent.
 */
#include "engine/render/ShaderProperty.h"
#include "game/fluids/FluidPass.h"
#include "game/fluids/FluidPosprocessing.h"
#include "game/fluids/WaterPostProcessing.h"

namespace GameMain {

int FluidPosprocessing::WaterPoisonFade() {
    static const int id = Engine::ShaderProperty::Id("_WaterPoisonFade");
    return id;
}

void FluidPosprocessing::OnCreate() {
    LevelSingleton::OnCreate();
    SetWaterPoisonFade(0);
}

void FluidPosprocessing::SetWaterPoisonFade(float fade) {
    // Stored before the material is looked up, so a value set while there is none is kept for
    // OnLateUpdate to write.
    m_WaterPoisonFade = fade;
    if (Engine::Material* material = FluidPass::MaterialOf(*this, m_FluidMat))
        material->SetFloat(WaterPoisonFade(), fade);
}

void FluidPosprocessing::OnEnable() {
    FluidPass::Start(*this, m_FluidMat);
}

// The material may only come once drawing starts, after the level was made.
void FluidPosprocessing::OnLateUpdate() {
    if (Engine::Material* material = FluidPass::MaterialOf(*this, m_FluidMat))
        material->SetFloat(WaterPoisonFade(), m_WaterPoisonFade);
}

void FluidPosprocessing::OnDisable() {
    FluidPass::Stop(*this, m_FluidMat);
}

Engine::Material* WaterPostProcessing::Mat() const {
    // Looked up again on each call, so an earlier null does not stick once a material can be had.
    return FluidPass::MaterialOf(*this, ShaderName);
}

void WaterPostProcessing::OnEnable() {
    FluidPass::Start(*this, ShaderName);
}

void WaterPostProcessing::OnDisable() {
    FluidPass::Stop(*this, ShaderName);
}

}  // namespace GameMain
