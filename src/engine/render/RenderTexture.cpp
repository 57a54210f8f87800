/*
 * Makes a texture and a framebuffer that draws into it, and hands them over as one object once GL
 * accepts the pair; the destructor frees the framebuffer, while the Texture object lives until its
 * last shared owner lets go.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include "engine/Log.h"

namespace Engine {

std::unique_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with just level 0 allocated, the texture
    // would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    auto color =
        std::shared_ptr<Texture>(new Texture(handle, width, height, TextureFormat::Rgba, false, true));

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Framebuffer 0 is left bound on success and on failure, not the one bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTexture: cannot draw into a {0}x{1} texture (status {2:#x})", width, height,
                   status);
        glDeleteFramebuffers(1, &framebuffer);
        return nullptr;
    }
    return std::unique_ptr<RenderTexture>(new RenderTexture(framebuffer, std::move(color)));
}

RenderTexture::~RenderTexture() {
    glDeleteFramebuffers(1, &m_Framebuffer);
}

}  // namespace Engine
