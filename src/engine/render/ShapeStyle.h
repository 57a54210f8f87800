// How a shape is painted: its fill, an outline centred on its edge, and how soft its edge is (a soft
// shadow is a dark shape with a wide softness). A plain value given with every shape.
#pragma once

#include "engine/Math.h"

namespace Engine {

struct ShapeStyle {
    Color Fill = Color::White();  // a clear fill draws the outline alone
    Color Outline = Color::Black();
    float OutlineWidth = 0;  // local units; 0 draws no outline
    float Softness = 0;      // width of the edge's fade in local units; 0 is crisp (antialiased)

    static ShapeStyle Filled(Color fill) { return {fill, Color::Black(), 0, 0}; }
    static ShapeStyle Outlined(Color fill, Color outline, float width) { return {fill, outline, width, 0}; }
    static ShapeStyle Shadow(Color color, float softness) { return {color, Color::Black(), 0, softness}; }
};

}  // namespace Engine
