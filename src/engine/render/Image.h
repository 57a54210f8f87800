// Pixels in memory: RGBA bytes, rows from the top. What PNG files load into, what a texture is made
// from and what a screenshot reads back. A plain value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine {

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;  // Width * Height * 4 bytes: r, g, b, a; row 0 is the top

    static Image Blank(int width, int height, Color fill = Color::Clear());
    // None, with the reason logged, when the file cannot be read as a picture.
    static std::optional<Image> LoadPng(const std::string& path);
    // False, with the reason logged, when the file cannot be written.
    bool SavePng(const std::string& path) const;

    // x from the left, y from the top.
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);
    // Multiplies colour by alpha, as every texture stores it.
    void Premultiply();
};

}  // namespace Engine
