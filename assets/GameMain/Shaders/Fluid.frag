#version 300 es
precision highp float;
#include "FluidCommon.glsl"

uniform float _WaterPoisonFade;
uniform vec4 _WaterColor;   // rgb, and how much of the level shows through (1 - a)
uniform vec4 _WaterEdge;
uniform vec4 _PoisonColor;
uniform vec4 _PoisonEdge;
uniform vec4 _GasColor;

out vec4 o_Color;

// A liquid of one channel laid over `under`: a dark outline, a body that lets the level show through, a
// lighter band along the edge and a bright line where the surface faces up.
vec3 Liquid(vec3 under, vec4 channel, vec4 body, vec4 edge) {
    float density = Density(v_Uv, channel);
    if (density < 0.2) return under;
    float inside = Inside(density);
    vec3 outline = body.rgb * 0.45;
    vec3 color = mix(under, outline, Outline(density, 0.08) * 0.9);
    vec3 liquid = mix(under, body.rgb, body.a);
    liquid = mix(liquid, edge.rgb, Rim(density, 0.18) * 0.55);
    liquid = mix(liquid, vec3(1.0), Rim(density, 0.07) * FacesUp(v_Uv, channel, density) * 0.8);
    return mix(color, liquid, inside);
}

void main() {
    vec3 color = texture(_MainTex, v_Uv).rgb;
    vec4 water = mix(_WaterColor, _PoisonColor, _WaterPoisonFade);
    vec4 waterEdge = mix(_WaterEdge, _PoisonEdge, _WaterPoisonFade);
    color = Liquid(color, vec4(0, 1, 0, 0), water, waterEdge);
    color = Liquid(color, vec4(0, 0, 1, 0), _PoisonColor, _PoisonEdge);

    // Gas: no hard surface, a cloud whose thickness follows the density, broken into puffs that drift.
    float gas = texture(_FluidTex, v_Uv).a;
    if (gas > 0.03) {
        vec2 drift = v_Uv * vec2(9.0, 16.0) + vec2(_Time * 0.18, _Time * 0.3);
        float large = Noise(drift * 1.4);
        float small = Noise(drift * 3.1 + vec2(5.0, 2.0));
        float puff = 0.45 + 0.75 * large + 0.3 * small;
        float thick = smoothstep(0.12, 0.95, gas * puff);
        vec3 tint = mix(_GasColor.rgb * 0.75, min(_GasColor.rgb * 1.3, vec3(1.0)), small);
        color = mix(color, tint, thick * _GasColor.a);
    }
    o_Color = vec4(color, 1.0);
}
