// One picture an image may be switched to (a card's locked or unlocked background, a level slot's plate):
// a PNG, or a flat shape in a colour with an outline. A plain value authored in form and cell files as
// {"Sprite": "...", "Color": "#RRGGBB", "OutlineColor": "#RRGGBB", "OutlineWidth": 8}, every member optional.
#pragma once

#include <string>

#include "engine/FieldCodec.h"
#include "engine/Math.h"

namespace Engine {
class UIImage;
}

namespace GameMain {

struct ImageLook {
    std::string Sprite;                            // a PNG asset path; empty draws the flat shape
    Engine::Color Color = Engine::Color::White();  // the shape's fill, or the picture's tint
    Engine::Color OutlineColor = Engine::Color::Black();
    float OutlineWidth = 0;  // canvas units; 0 draws no outline

    // Switches the image to this picture; its size, corners and shadow stay as authored.
    void ApplyTo(Engine::UIImage& image) const;

    bool operator==(const ImageLook&) const = default;
};

}  // namespace GameMain

template <>
struct Engine::FieldCodec<GameMain::ImageLook> {
    static void Read(const Json& j, GameMain::ImageLook& out, const FieldContext& ctx);
};
