#version 300 es
precision highp float;
#include "SpriteCommon.glsl"

out vec4 o_Color;

void main() { o_Color = SpriteColor(); }
