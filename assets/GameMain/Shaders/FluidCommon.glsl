// Shared by the fluid passes: the fluid buffer holds, per channel, the summed blobs of one fluid kind;
// a surface lies where that sum crosses Threshold.
uniform sampler2D _MainTex;   // the level so far
uniform sampler2D _FluidTex;  // the molecules' blobs: r lava, g water, b poison water, a gas
uniform float _Time;

in vec2 v_Uv;

const float Threshold = 0.5;

float Density(vec2 uv, vec4 channel) { return dot(texture(_FluidTex, uv), channel); }

// How much of the pixel lies inside the surface, smoothed over about a pixel of the screen.
float Inside(float density) {
    float w = max(fwidth(density), 0.015);
    return smoothstep(Threshold - w, Threshold + w, density);
}

// 1 on a band `width` (in density) just inside the surface, 0 deeper in.
float Rim(float density, float width) { return 1.0 - smoothstep(Threshold, Threshold + width, density); }

// 1 on a band just outside the surface, for the cartoon outline.
float Outline(float density, float width) {
    float w = max(fwidth(density), 0.015);
    return smoothstep(Threshold - width - w, Threshold - width + w, density) * (1.0 - Inside(density));
}

// How much the surface faces up here: the density falls away above the pixel.
float FacesUp(vec2 uv, vec4 channel, float density) {
    vec2 texel = 1.0 / vec2(textureSize(_FluidTex, 0));
    float above = Density(uv + vec2(0.0, 3.0 * texel.y), channel);
    return clamp((density - above) * 4.0, 0.0, 1.0);
}

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float Noise(vec2 p) {
    vec2 cell = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(cell), Hash(cell + vec2(1, 0)), u.x), mix(Hash(cell + vec2(0, 1)), Hash(cell + vec2(1, 1)), u.x),
               u.y);
}
