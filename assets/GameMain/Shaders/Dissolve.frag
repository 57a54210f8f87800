#version 300 es
precision highp float;
#include "SpriteCommon.glsl"

uniform float _Clip;        // 0 shows everything, 1 nothing
uniform vec4 _EdgeColor;    // the glow along the edge that eats in
uniform float _NoiseScale;  // noise cells per world unit

out vec4 o_Color;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float ValueNoise(vec2 p) {
    vec2 cell = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(cell), Hash(cell + vec2(1, 0)), u.x), mix(Hash(cell + vec2(0, 1)), Hash(cell + vec2(1, 1)), u.x),
               u.y);
}

void main() {
    vec4 color = SpriteColor();
    float left = ValueNoise(v_World * _NoiseScale) * 0.999 - _Clip;
    if (left < 0.0) discard;
    float glow = (1.0 - smoothstep(0.0, 0.08, left)) * step(0.001, _Clip);
    o_Color = mix(color, _EdgeColor * color.a, glow);
}
