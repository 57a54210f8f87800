// The colour of a batched fragment before any material effect: shapes by their signed distance,
// polygons by their vertex colour, sprites and glyphs by their texture. Output is premultiplied.
in vec2 v_World;
in vec2 v_Local;
in vec4 v_Color;
in vec4 v_Shape;   // half width, half height, corner radius, outline width
in float v_Softness;
flat in uvec2 v_Mode;  // kind (0 shape, 1 plain, 2 textured), texture slot

uniform sampler2D _Textures[4];

float RoundedBoxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// Slots are picked by branches, as GLSL ES 3.0 indexes samplers by constants only; gradients are taken
// outside the branches so mipmaps stay right.
vec4 SampleSlot(uint slot, vec2 uv) {
    vec2 dx = dFdx(uv);
    vec2 dy = dFdy(uv);
    if (slot == 0u) return textureGrad(_Textures[0], uv, dx, dy);
    if (slot == 1u) return textureGrad(_Textures[1], uv, dx, dy);
    if (slot == 2u) return textureGrad(_Textures[2], uv, dx, dy);
    return textureGrad(_Textures[3], uv, dx, dy);
}

vec4 SpriteColor() {
    float d = RoundedBoxDistance(v_Local, v_Shape.xy, v_Shape.z);
    if (v_Shape.w > 0.0) d = abs(d) - v_Shape.w * 0.5;
    float fade = max(fwidth(d), v_Softness);
    float coverage = 1.0 - smoothstep(-0.5 * fade, 0.5 * fade, d);
    vec4 texel = SampleSlot(v_Mode.y, v_Local);
    vec4 color = vec4(v_Color.rgb * v_Color.a, v_Color.a);
    if (v_Mode.x == 0u) return color * coverage;
    if (v_Mode.x == 1u) return color;
    return texel * color;
}
