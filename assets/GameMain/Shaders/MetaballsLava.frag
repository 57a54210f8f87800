#version 300 es
precision highp float;
#include "FluidCommon.glsl"

uniform vec4 _LavaDeep;
uniform vec4 _LavaHot;
uniform vec4 _LavaRim;
uniform vec4 _LavaOutline;

out vec4 o_Color;

void main() {
    vec3 color = texture(_MainTex, v_Uv).rgb;
    const vec4 lava = vec4(1, 0, 0, 0);
    float density = Density(v_Uv, lava);
    if (density > 0.2) {
        // A warm glow just outside the lava, then the outline, then the lava itself.
        float glow = smoothstep(0.2, Threshold, density) * (1.0 - Inside(density));
        color = mix(color, _LavaHot.rgb, glow * 0.35);
        color = mix(color, _LavaOutline.rgb, Outline(density, 0.07));
        vec2 flow = v_Uv * vec2(9.0, 16.0) * 1.3 + vec2(_Time * 0.2, -_Time * 0.12);
        float heat = Noise(flow) * 0.6 + Noise(flow * 2.3 + 7.0) * 0.4;
        vec3 body = mix(_LavaDeep.rgb, _LavaHot.rgb, smoothstep(0.3, 0.8, heat));
        body = mix(body, _LavaRim.rgb, Rim(density, 0.16) * 0.85);
        body = mix(body, vec3(1.0, 0.98, 0.85), Rim(density, 0.06) * FacesUp(v_Uv, lava, density) * 0.7);
        color = mix(color, body, Inside(density));
    }
    o_Color = vec4(color, 1.0);
}
