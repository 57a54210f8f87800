/*
 * Creates, fills and clears GPU textures, and puts off remaking mipmaps until they are needed.
 * FromImage uploads finished pixels with their mipmaps at once, while Create only reserves storage
 * for later writes. Update and Clear mark the mipmaps stale, and PrepareForDrawing rebuilds them,
 * so it must run between a write and the next draw that samples the texture. Creating, updating
 * and preparing leave the texture bound to the active unit.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace Engine {
namespace {

unsigned MakeTexture(int width, int height, TextureFormat format, bool mipmaps, const void* pixels) {
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel picture 3 texels
    // wide would be read as 4 bytes a row and come out skewed.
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
    // With null pixels there is nothing to reduce yet; Create marks the mipmaps stale instead.
    if (mipmaps && pixels) glGenerateMipmap(GL_TEXTURE_2D);
    return handle;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    std::optional<Image> image = Image::LoadPng(path);
    return image ? FromImage(std::move(*image)) : nullptr;
}

std::shared_ptr<Texture> Texture::FromImage(Image image, bool mipmaps) {
    // Done before the upload so that filtering and mipmaps average premultiplied colours, and
    // clear texels do not bleed their colour into the edges.
    image.Premultiply();
    unsigned handle =
        MakeTexture(image.Width, image.Height, TextureFormat::Rgba, mipmaps, image.Pixels.data());
    return std::shared_ptr<Texture>(
        new Texture(handle, image.Width, image.Height, TextureFormat::Rgba, mipmaps, false));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format, bool mipmaps) {
    unsigned handle = MakeTexture(width, height, format, mipmaps, nullptr);
    auto texture = std::shared_ptr<Texture>(new Texture(handle, width, height, format, mipmaps, false));
    // The mipmap filter needs every level to exist, and only level 0 does so far.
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
    // Only marked here, so many small updates cost one rebuild; a texture without mipmaps never
    // becomes stale.
    m_MipmapsStale = m_Mipmaps;
}

void Texture::Clear() {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // The scissor test limits glClear as well, so it is switched off for the clear and put back
    // only if it was on.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLfloat color[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, color);
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Handle, 0);
    const bool drawable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (drawable) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(color[0], color[1], color[2], color[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &target);
    if (drawable) {
        m_MipmapsStale = m_Mipmaps;
        return;
    }
    // Fallback when the texture cannot be a framebuffer's colour target: zeros are uploaded
    // instead, 256 x 256 x 4 = 262144 bytes for an Rgba texture of that size.
    const std::vector<std::uint8_t> zeros(
        static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * (m_Format == TextureFormat::Alpha ? 1 : 4));
    Update(0, 0, m_Width, m_Height, zeros.data());
}

void Texture::PrepareForDrawing() {
    if (!m_MipmapsStale) return;
    glBindTexture(GL_TEXTURE_2D, m_Handle);
    glGenerateMipmap(GL_TEXTURE_2D);
    m_MipmapsStale = false;
}

}  // namespace Engine
