#version 300 es
precision highp float;

in vec2 v_Local;
in vec4 v_Color;
in vec4 v_Shape;  // half width, half height (the blob's radius), ...

out vec4 o_Color;

void main() {
    float q = length(v_Local) / v_Shape.x;
    // A smooth bump that reaches zero at the blob's radius with a flat slope, so sums have no creases.
    float w = max(1.0 - q * q, 0.0);
    w = w * w;
    float gas = 1.0 - max(v_Color.r, max(v_Color.g, v_Color.b));
    o_Color = vec4(v_Color.rgb, gas) * (v_Color.a * w);
}
