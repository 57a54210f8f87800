#version 300 es
// Every batched shape, sprite and glyph: positions arrive in world units.
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Local;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec4 a_Shape;
layout(location = 4) in float a_Softness;
layout(location = 5) in uvec2 a_Mode;

uniform mat4 _ViewProjection;

out vec2 v_World;
out vec2 v_Local;
out vec4 v_Color;
out vec4 v_Shape;
out float v_Softness;
flat out uvec2 v_Mode;

void main() {
    v_World = a_Position;
    v_Local = a_Local;
    v_Color = a_Color;
    v_Shape = a_Shape;
    v_Softness = a_Softness;
    v_Mode = a_Mode;
    gl_Position = _ViewProjection * vec4(a_Position, 0.0, 1.0);
}
