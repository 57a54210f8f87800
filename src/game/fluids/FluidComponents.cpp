/*
 * Ties the fluid component classes to type names and, where a class has authored data, ties field
 * names to pointers to its public members. The field strings repeat the member names.
 */
#include "game/fluids/FluidComponents.h"

#include "engine/TypeRegistry.h"
#include "game/fluids/FluidPosprocessing.h"
#include "game/fluids/LiquidGenerator.h"
#include "game/fluids/MagmaElement.h"
#include "game/fluids/PoisonElement.h"
#include "game/fluids/PoisonGasElement.h"
#include "game/fluids/WaterElement.h"
#include "game/fluids/WaterPostProcessing.h"

namespace GameMain {

void RegisterFluidComponents(Engine::TypeRegistry& types) {
    // The C++ class reaches BaseInteractionElement through BaseFluidElement; the parent named here
    // is the farther one, as BaseFluidElement is not registered in this function. The same holds
    // for MagmaElement and PoisonElement.
    types.Register<WaterElement>("WaterElement").Inherit("BaseInteractionElement");
    types.Register<MagmaElement>("MagmaElement").Inherit("BaseInteractionElement");
    types.Register<PoisonElement>("PoisonElement").Inherit("BaseInteractionElement");
    types.Register<PoisonGasElement>("PoisonGasElement")
        .Inherit("BaseInteractionElement")
        .Field("m_Gravity", &PoisonGasElement::m_Gravity);
    using G = LiquidGenerator;
    types.Register<LiquidGenerator>("LiquidGenerator")
        .Field("m_Width", &G::m_Width)
        .Field("m_Height", &G::m_Height)
        .Field("m_TemplateElement", &G::m_TemplateElement);
    types.Register<FluidPosprocessing>("FluidPosprocessing").Field("m_FluidMat", &FluidPosprocessing::m_FluidMat);
    types.Register<WaterPostProcessing>("WaterPostProcessing");
}

}  // namespace GameMain
