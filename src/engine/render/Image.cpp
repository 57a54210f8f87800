/*
 * Moves pictures between PNG files and a tightly packed RGBA byte array, using SDL surfaces as the
 * go-between. Loading converts whatever format the file had into that one layout, so the pixel
 * methods can address bytes directly. Coordinates are not checked against the size.
 */
#include "engine/render/Image.h"

#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/render/Vertex.h"

namespace Engine {

Image Image::Blank(int width, int height, Color fill) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width * height) * 4)};
    std::uint32_t rgba = PackRgba(fill);
    for (size_t i = 0; i < image.Pixels.size(); i += 4) std::memcpy(&image.Pixels[i], &rgba, 4);
    return image;
}

std::optional<Image> Image::LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Image: cannot load '{0}': {1}", path, IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 names the byte order r, g, b, a in memory on every platform, matching Pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Image: cannot convert '{0}': {1}", path, SDL_GetError());
        return std::nullopt;
    }
    Image image = Blank(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface may pad its rows, while Pixels has no gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.Pixels[static_cast<size_t>(y * rgba->w) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::SavePng(const std::string& path) const {
    // The surface only borrows Pixels, so freeing it leaves them alone and they must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(Pixels.data()), Width,
                                                              Height, 32, Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface || IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("Image: cannot write '{0}': {1}", path, SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_FreeSurface(surface);
    return true;
}

Color Image::At(int x, int y) const {
    // In an image 10 wide, x = 2, y = 1 is pixel 12 and starts at byte 48.
    const std::uint8_t* p = &Pixels[static_cast<size_t>(y * Width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, Color c) {
    std::uint32_t rgba = PackRgba(c);
    std::memcpy(&Pixels[static_cast<size_t>(y * Width + x) * 4], &rgba, 4);
}

void Image::Premultiply() {
    // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and alpha 255
    // changes nothing. Alpha itself is kept, so a second call would darken the colour again.
    for (size_t i = 0; i < Pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            Pixels[i + c] = static_cast<std::uint8_t>((Pixels[i + c] * Pixels[i + 3] + 127) / 255);
}

}  // namespace Engine
