#version 300 es
precision highp float;
#include "SpriteCommon.glsl"

uniform sampler2D _RandomArrayTexture2D;  // the rows' lengths, four to a texel (r, g, b, a), 0 to 1
uniform float _RandomArrayLength;         // the number of rows
uniform float _EffectTime;                // 0 covered ... 2 clear
uniform vec4 _EdgeColor;                  // the stripe along each line's round end

out vec4 o_Color;

float RowLength(int row) {
    vec4 texel = texelFetch(_RandomArrayTexture2D, ivec2(row / 4, 0), 0);
    int channel = row - (row / 4) * 4;
    return channel == 0 ? texel.r : channel == 1 ? texel.g : channel == 2 ? texel.b : texel.a;
}

void main() {
    vec4 cover = SpriteColor();
    float rows = max(_RandomArrayLength, 1.0);
    vec2 size = 2.0 * v_Shape.xy;
    vec2 p = v_Local + v_Shape.xy;  // from the lower-left corner, in local units
    float rowHeight = size.y / rows;
    int row = int(min(floor(p.y / rowHeight), rows - 1.0));
    float radius = rowHeight * 0.5;
    // Odd rows come in from the right.
    float along = (row - (row / 2) * 2) == 0 ? p.x : size.x - p.x;
    // How far the row has closed: 1 covered. A longer row leads; the slowest still arrives at 0 and 2.
    float closed = clamp((1.0 - _EffectTime * 0.5) * (1.0 + RowLength(row)), 0.0, 1.0);
    float tip = mix(-radius, size.x + radius, closed);
    vec2 fromTip = vec2(max(along - (tip - radius), 0.0), p.y - (float(row) + 0.5) * rowHeight);
    float d = length(fromTip) - radius;  // below 0 inside the line
    float aa = max(fwidth(d), 1e-4);
    // Only the round end is shaded by distance: rows meet edge to edge without a seam.
    bool body = along <= tip - radius;
    float inside = body ? 1.0 : 1.0 - smoothstep(-aa, aa, d);
    float edge = body ? 0.0 : smoothstep(-radius * 0.25 - aa, -radius * 0.25 + aa, d);
    vec4 edgeColor = vec4(_EdgeColor.rgb * _EdgeColor.a, _EdgeColor.a) * cover.a;
    o_Color = mix(cover, edgeColor, edge) * inside;
}
