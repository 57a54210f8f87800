#include "game/mechanisms/MechanismComponents.h"

#include "engine/TypeRegistry.h"
#include "game/mechanisms/ArrowElement.h"
#include "game/mechanisms/BoltElement.h"
#include "game/mechanisms/BoltParallelElement.h"
#include "game/mechanisms/BoltParallelPin.h"
#include "game/mechanisms/CageElement.h"
#include "game/mechanisms/CoinElement.h"
#include "game/mechanisms/EndElement.h"
#include "game/mechanisms/MechanismTasks.h"
#include "game/mechanisms/RockElement.h"
#include "game/mechanisms/SawElement.h"
#include "game/mechanisms/StoneElement.h"
#include "game/mechanisms/ThornElement.h"
#include "game/mechanisms/TreasureElement.h"

namespace GameMain {

void RegisterMechanismComponents(Engine::TypeRegistry& types, Engine::BehaviourTaskRegistry& tasks) {
    using B = BoltElement;
    types.Register<BoltElement>("BoltElement")
        .Inherit("BaseHandleElement")
        .Field("m_SpriteRenderer", &B::m_SpriteRenderer)
        .Field("m_ParticleSystem", &B::m_ParticleSystem)
        .Field("m_CustomMoveSpeed", &B::m_CustomMoveSpeed);
    using P = BoltParallelElement;
    types.Register<BoltParallelElement>("BoltParallelElement")
        .Inherit("BaseHandleElement")
        .Field("m_Parallel", &P::m_Parallel)
        .Field("m_Bolt", &P::m_Bolt)
        .Field("m_ParticleSystem", &P::m_ParticleSystem)
        .Field("m_State", &P::m_State)
        .Field("m_CustomMoveSpeed", &P::m_CustomMoveSpeed);
    types.Register<BoltParallelPin>("BoltParallelPin");
    types.Register<CoinElement>("CoinElement").Inherit("BaseInteractionElement");
    types.Register<TreasureElement>("TreasureElement").Inherit("AnimatorElement");
    types.Register<StoneElement>("StoneElement").Inherit("BaseInteractionElement");
    types.Register<WeaponElement>("WeaponElement").Inherit("AnimatorElement");
    types.Register<ThornElement>("ThornElement").Inherit("WeaponElement");
    types.Register<SawElement>("SawElement")
        .Inherit("WeaponElement")
        .Field("m_Blade", &SawElement::m_Blade)
        .Field("m_SpinSpeed", &SawElement::m_SpinSpeed);
    types.Register<ArrowElement>("ArrowElement")
        .Inherit("WeaponElement")
        .Field("m_ArrowHead", &ArrowElement::m_ArrowHead)
        .Field("m_RayCast", &ArrowElement::m_RayCast);
    types.Register<RockElement>("RockElement").Inherit("BaseInteractionElement");
    types.Register<EndElement>("EndElement").Inherit("BaseInteractionElement");
    types.Register<CageElement>("CageElement").Inherit("BaseInteractionElement");
    RegisterBoltTasks(tasks);
    RegisterTimeTasks(tasks);
    RegisterMoveTasks(tasks);
}

}  // namespace GameMain
