#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

unsigned MakeTexture(int width, int height, TextureFormat format, bool mipmaps, const void* pixels) {
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == TextureFormat::Alpha) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // Premultiplied white: every channel reads the coverage.
        GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
        for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps && pixels) glGenerateMipmap(GL_TEXTURE_2D);
    return handle;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    std::optional<Image> image = Image::LoadPng(path);
    return image ? FromImage(std::move(*image)) : nullptr;
}

std::shared_ptr<Texture> Texture::FromImage(Image image, bool mipmaps) {
    image.Premultiply();
    unsigned handle =
        MakeTexture(image.Width, image.Height, TextureFormat::Rgba, mipmaps, image.Pixels.data());
    return std::shared_ptr<Texture>(
        new Texture(handle, image.Width, image.Height, TextureFormat::Rgba, mipmaps, false));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format, bool mipmaps) {
    unsigned handle = MakeTexture(width, height, format, mipmaps, nullptr);
    auto texture = std::shared_ptr<Texture>(new Texture(handle, width, height, format, mipmaps, false));
    texture->m_MipmapsStale = mipmaps;
    return texture;
}

Texture::Texture(unsigned handle, int width, int height, TextureFormat format, bool mipmaps, bool bottomUp)
    : m_Handle(handle),
      m_Width(width),
      m_Height(height),
      m_Format(format),
      m_Mipmaps(mipmaps),
      m_BottomUp(bottomUp) {}

Texture::~Texture() {
    glDeleteTextures(1, &m_Handle);
}

void Texture::Update(int x, int y, int width, int height, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, m_Handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool alpha = m_Format == TextureFormat::Alpha;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels);
    m_MipmapsStale = m_Mipmaps;
}

void Texture::PrepareForDrawing() {
    if (!m_MipmapsStale) return;
    glBindTexture(GL_TEXTURE_2D, m_Handle);
    glGenerateMipmap(GL_TEXTURE_2D);
    m_MipmapsStale = false;
}

}  // namespace Engine
