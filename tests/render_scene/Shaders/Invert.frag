#version 300 es
precision mediump float;

in vec2 v_Uv;
uniform sampler2D _MainTex;
out vec4 o_Color;

// A pass whose effect is plain to see in a pixel: every colour turned to its opposite.
void main() {
    vec4 c = texture(_MainTex, v_Uv);
    o_Color = vec4(1.0 - c.rgb, 1.0);
}
