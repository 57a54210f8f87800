/*
 * Makes the mechanisms known to the engine: component types with their authored fields go into the
 * TypeRegistry, behaviour tasks into the BehaviourTaskRegistry. RegisterMechanismComponents is the
 * entry point; it registers part of the types itself, leaves the others to
 * RegisterRopeAndSwitchComponents, and then calls the task registrars. Types, bases and fields are
 * all named by strings, which the compiler does not check against the C++ names, so a rename in a
 * class has to be weighed against the string here.
 */
#include "game/mechanisms/MechanismComponents.h"

#include "engine/TypeRegistry.h"
#include "game/mechanisms/ArrowElement.h"
#include "game/mechanisms/BoltElement.h"
#include "game/mechanisms/BoltParallelElement.h"
#include "game/mechanisms/BoltParallelPin.h"
#include "game/mechanisms/CageElement.h"
#include "game/mechanisms/CoinElement.h"
#include "game/mechanisms/EndElement.h"
#include "game/mechanisms/LaserBeamRenderer.h"
#include "game/mechanisms/LaserElement.h"
#include "game/mechanisms/MechanismTasks.h"
#include "game/mechanisms/MirrorElement.h"
#include "game/mechanisms/RockElement.h"
#include "game/mechanisms/RopeElement.h"
#include "game/mechanisms/RopeHandleElement.h"
#include "game/mechanisms/RopeRenderer.h"
#include "game/mechanisms/RotarySwitchElement.h"
#include "game/mechanisms/SawElement.h"
#include "game/mechanisms/StoneElement.h"
#include "game/mechanisms/SwitcherElement.h"
#include "game/mechanisms/ThornElement.h"
#include "game/mechanisms/TreasureElement.h"

namespace GameMain {

namespace {

// The short aliases only keep the member pointers readable; each is used for the one registration
// that follows it.
void RegisterRopeAndSwitchComponents(Engine::TypeRegistry& types) {
    using R = RopeElement;
    types.Register<RopeElement>("RopeElement")
        .Inherit("BaseInteractionElement")
        .Field("m_RopeActor", &R::m_RopeActor)
        .Field("m_FixedHangTransform", &R::m_FixedHangTransform)
        .Field("m_RopeAttachment", &R::m_RopeAttachment)
        .Field("m_HangElement", &R::m_HangElement);
    types.Register<RopeHandleElement>("RopeHandleElement")
        .Inherit("BaseHandleElement")
        .Field("m_RopeElement", &RopeHandleElement::m_RopeElement);
    using C = RopeRenderer;
    types.Register<RopeRenderer>("RopeRenderer")
        .Inherit("Renderer")
        .Field("m_Rope", &C::m_Rope)
        .Field("m_Width", &C::m_Width)
        .Field("m_OutlineWidth", &C::m_OutlineWidth)
        .Field("m_StrandSpacing", &C::m_StrandSpacing)
        .Field("m_FillColor", &C::m_FillColor)
        .Field("m_StrandColor", &C::m_StrandColor)
        .Field("m_OutlineColor", &C::m_OutlineColor);
    using W = RotarySwitchElement;
    types.Register<RotarySwitchElement>("RotarySwitchElement")
        .Inherit("BaseHandleElement")
        .Field("m_UnturnedLook", &W::m_UnturnedLook)
        .Field("m_TurnedLook", &W::m_TurnedLook);
    using S = SwitcherElement;
    // Registered without a base, unlike the other types in this function, so its three fields are
    // all that is declared for it here.
    types.Register<SwitcherElement>("SwitcherElement")
        .Field("m_Open", &S::m_Open)
        .Field("m_Close", &S::m_Close)
        .Field("m_CloseDelayTime", &S::m_CloseDelayTime);
    using L = LaserElement;
    // Only authored members are listed. m_IsOpen is both the authored starting state and the live
    // state that Toggle flips, while m_LightCount and the cached segments are rebuilt at run time
    // and stay out.
    types.Register<LaserElement>("LaserElement")
        .Inherit("BaseInteractionElement")
        .Field("m_Switcher", &L::m_Switcher)
        .Field("m_LightTemplate", &L::m_LightTemplate)
        .Field("m_LightStart", &L::m_LightStart)
        .Field("m_IsOpen", &L::m_IsOpen)
        .Field("m_Spark", &L::m_Spark);
    types.Register<MirrorElement>("MirrorElement").Inherit("BaseInteractionElement");
    using B = LaserBeamRenderer;
    // The base goes by its registered name: the C++ class derives from Engine::RendererComponent,
    // yet the string is "Renderer". m_Length is tied to LaserElement::GenerateLight, which scales
    // x by about 0.1 per unit of leg and so suits the default of 10. With a length of 5, a leg of
    // 5 units would be drawn only 2.55 long.
    types.Register<LaserBeamRenderer>("LaserBeamRenderer")
        .Inherit("Renderer")
        .Field("m_Length", &B::m_Length)
        .Field("m_HaloWidth", &B::m_HaloWidth)
        .Field("m_BandWidth", &B::m_BandWidth)
        .Field("m_CoreWidth", &B::m_CoreWidth)
        .Field("m_HaloColor", &B::m_HaloColor)
        .Field("m_BandColor", &B::m_BandColor)
        .Field("m_CoreColor", &B::m_CoreColor);
}

}  // namespace

// Takes both registries because the tasks have fields that refer to the components, as the bolt
// conditions do to BoltElement and BoltParallelElement.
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
    // Has neither base nor fields to declare: the pin finds its BoltParallelElement by searching
    // its parents, so the link comes from the hierarchy and not from an authored reference.
    types.Register<BoltParallelPin>("BoltParallelPin");
    // No fields: the flight's duration and interval are compile-time constants of CoinElement, so
    // a level cannot set them.
    types.Register<CoinElement>("CoinElement").Inherit("BaseInteractionElement");
    types.Register<TreasureElement>("TreasureElement").Inherit("AnimatorElement");
    types.Register<StoneElement>("StoneElement").Inherit("BaseInteractionElement");
    // The base of the thorn, saw and arrow registrations that follow, and itself built on
    // AnimatorElement; a field added here would concern all three.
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
    RegisterRopeAndSwitchComponents(types);
    // From here on only the task registry is filled. This call adds the four bolt conditions,
    // whose state and element fields are bound in the same way, by string and member pointer.
    RegisterBoltTasks(tasks);
    RegisterSwitchTasks(tasks);
    RegisterTimeTasks(tasks);
    RegisterMoveTasks(tasks);
}

}  // namespace GameMain
