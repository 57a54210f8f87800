// The level camera's pass for water, poison water and gas: the molecules' blobs become surfaces drawn
// over the level through m_FluidMat (a shader named in the level file). "_WaterPoisonFade" is 0 from its
// creation on. A per-level singleton on the camera's object, owned by it.
#pragma once

#include <string>
#include <string_view>

#include "game/play/LevelSingleton.h"

namespace GameMain {

class FluidPosprocessing final : public LevelSingleton<FluidPosprocessing> {
public:
    std::string_view TypeName() const override { return "FluidPosprocessing"; }

    // The property id of "_WaterPoisonFade", looked up once.
    static int WaterPoisonFade();

    // Sets "_WaterPoisonFade" of the pass's material (kept for the material until it can be drawn).
    void SetWaterPoisonFade(float fade);
    float GetWaterPoisonFade() const { return m_WaterPoisonFade; }

    // Authored: the shader of the pass's material.
    std::string m_FluidMat = "Custom/Fluid";

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    float m_WaterPoisonFade = 0;
};

}  // namespace GameMain
