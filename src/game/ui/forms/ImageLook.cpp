/*
 * Applies an authored picture to an image and reads such a picture from JSON, member by member.
 */
#include "game/ui/forms/ImageLook.h"

#include "engine/ui/UIImage.h"

namespace GameMain {

// Sets sprite, colour and outline together, so nothing of the previous look survives a switch.
void ImageLook::ApplyTo(Engine::UIImage& image) const {
    image.SetSprite(Sprite);
    image.SetColor(Color);
    image.SetOutline(OutlineColor, OutlineWidth);
}

}  // namespace GameMain

void Engine::FieldCodec<GameMain::ImageLook>::Read(const Json& j, GameMain::ImageLook& out,
                                                   const FieldContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a picture {\"Sprite\", \"Color\", ...}, got " + j.dump());
    // Starts from the defaults, so a member the file omits gets its default rather than what the
    // target held before.
    out = {};
    for (const auto& [key, value] : j.items()) {
        const FieldContext at = ctx.Child(key);
        if (key == "Sprite")
            FieldCodec<std::string>::Read(value, out.Sprite, at);
        else if (key == "Color")
            FieldCodec<Color>::Read(value, out.Color, at);
        else if (key == "OutlineColor")
            FieldCodec<Color>::Read(value, out.OutlineColor, at);
        else if (key == "OutlineWidth")
            FieldCodec<float>::Read(value, out.OutlineWidth, at);
        else
            at.Fail("a picture has no member '" + key + "'");
    }
}
