// A picture on the GPU (RGBA, colour premultiplied by alpha), shared by the sprites and materials that
// use it. Made and freed while the GL context is current; shared_ptr owners keep it alive.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace Engine {

enum class TextureFormat { Rgba, Alpha };  // Alpha: one channel, read back as white of that alpha

class Texture {
public:
    // From a PNG file; none, with the reason logged, when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // From pixels (straight alpha; premultiplied here).
    static std::shared_ptr<Texture> FromImage(Image image, bool mipmaps = true);
    // An empty texture to be filled with Update, or drawn into.
    static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format, bool mipmaps);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    unsigned Handle() const { return m_Handle; }
    // True for what the GPU drew (render textures): row 0 is the bottom, so texture v runs upwards.
    bool BottomUp() const { return m_BottomUp; }

    // Replaces a rectangle of texels (x, y from the first row); `pixels` are one or four bytes each,
    // as the format says. Mipmaps are remade on the next PrepareForDrawing.
    void Update(int x, int y, int width, int height, const void* pixels);
    // Every texel to zero, drawn by the GPU rather than uploaded; the GL state it touches is put back.
    void Clear();
    void PrepareForDrawing();

private:
    friend class RenderTexture;
    Texture(unsigned handle, int width, int height, TextureFormat format, bool mipmaps, bool bottomUp);

    unsigned m_Handle;
    int m_Width, m_Height;
    TextureFormat m_Format;
    bool m_Mipmaps;
    bool m_BottomUp;
    bool m_MipmapsStale = false;
};

}  // namespace Engine
