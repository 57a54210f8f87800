/*
 * Describes the particle effect to the type registry: the names of its simulation spaces, how its
 * keys and bursts are read from JSON objects, and which settings are authored. The codecs stand
 * before the registration, because the field types registered there depend on them.
 */
#include "engine/anim/particles/ParticleComponents.h"

#include "engine/TypeRegistry.h"
#include "engine/anim/particles/ParticleEffect.h"

namespace Engine {

template <>
struct EnumNames<ParticleSpace> {
    static constexpr std::pair<std::string_view, ParticleSpace> Values[] = {{"Local", ParticleSpace::Local},
                                                                            {"World", ParticleSpace::World}};
};

namespace {

// A named member of an authored object, e.g. "Time" of {"Time": 0.5, "Value": 1}.
template <class M>
void ReadMember(const Json& j, const char* name, M& out, const FieldContext& ctx) {
    // Checked first, so a bare number is reported as the wrong kind of value.
    if (!j.is_object()) ctx.Fail("expected an object, got " + j.dump());
    auto it = j.find(name);
    if (it == j.end()) ctx.Fail(std::string("missing \"") + name + "\"");
    FieldCodec<M>::Read(*it, out, ctx.Child(name));
}

}  // namespace

// One codec serves size and colour keys alike, because Value is read by the codec of its own type.
// Both members are required, and the order of the keys is not checked; the effect sorts them when
// it is created.
template <class V>
struct FieldCodec<ParticleKey<V>> {
    static void Read(const Json& j, ParticleKey<V>& out, const FieldContext& ctx) {
        ReadMember(j, "Time", out.Time, ctx);
        ReadMember(j, "Value", out.Value, ctx);
    }
};

// Neither member has a default. The values are not range checked here; a Count of zero or less
// makes Emit's loop spawn nothing.
template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const Json& j, ParticleBurst& out, const FieldContext& ctx) {
        ReadMember(j, "Time", out.Time, ctx);
        ReadMember(j, "Count", out.Count, ctx);
    }
};

void RegisterParticleComponents(TypeRegistry& types) {
    using S = ParticleEffectSettings;
    // The member pointers name the settings struct, which ParticleEffect inherits. The strings are
    // the keys written in scene files, so renaming a member in C++ must leave its string unchanged
    // or existing scenes lose the field.
    types.Register<ParticleEffect>("ParticleEffect")
        .Field("m_Duration", &S::m_Duration)
        .Field("m_Looping", &S::m_Looping)
        .Field("m_PlayOnEnable", &S::m_PlayOnEnable)
        .Field("m_MaxParticles", &S::m_MaxParticles)
        .Field("m_EmissionRate", &S::m_EmissionRate)
        .Field("m_Bursts", &S::m_Bursts)
        .Field("m_SimulationSpace", &S::m_SimulationSpace)
        .Field("m_LifetimeMin", &S::m_LifetimeMin)
        .Field("m_LifetimeMax", &S::m_LifetimeMax)
        .Field("m_StartSpeedMin", &S::m_StartSpeedMin)
        .Field("m_StartSpeedMax", &S::m_StartSpeedMax)
        .Field("m_StartSizeMin", &S::m_StartSizeMin)
        .Field("m_StartSizeMax", &S::m_StartSizeMax)
        .Field("m_StartRotationMin", &S::m_StartRotationMin)
        .Field("m_StartRotationMax", &S::m_StartRotationMax)
        .Field("m_AngularSpeedMin", &S::m_AngularSpeedMin)
        .Field("m_AngularSpeedMax", &S::m_AngularSpeedMax)
        .Field("m_StartColor", &S::m_StartColor)
        .Field("m_Direction", &S::m_Direction)
        .Field("m_SpreadAngle", &S::m_SpreadAngle)
        .Field("m_ShapeRadius", &S::m_ShapeRadius)
        .Field("m_Gravity", &S::m_Gravity)
        .Field("m_SizeOverLife", &S::m_SizeOverLife)
        .Field("m_ColorOverLife", &S::m_ColorOverLife);
}

}  // namespace Engine
