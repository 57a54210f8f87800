// An offscreen picture a camera draws into, to be copied on through a material (full-screen passes).
// Owned by whoever runs the pass; made and freed while the GL context is current.
#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture {
public:
    // None, with the reason logged, when the GPU cannot draw into such a texture.
    static std::unique_ptr<RenderTexture> Create(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return m_Color->Width(); }
    int Height() const { return m_Color->Height(); }
    const Texture& ColorTexture() const { return *m_Color; }
    std::shared_ptr<const Texture> SharedColorTexture() const { return m_Color; }
    unsigned Framebuffer() const { return m_Framebuffer; }

private:
    RenderTexture(unsigned framebuffer, std::shared_ptr<Texture> color)
        : m_Framebuffer(framebuffer), m_Color(std::move(color)) {}

    unsigned m_Framebuffer;
    std::shared_ptr<Texture> m_Color;
};

}  // namespace Engine
