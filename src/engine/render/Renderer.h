// Draws frames with OpenGL ES 3.0: camera passes whose submissions are sorted and batched into few draw
// calls, full-screen passes through materials, and read-back of the finished view for screenshots.
// Owned by the host; made after the Window, whose GL context must stay current while the renderer lives.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

class ShaderLibrary;

struct RenderStats {
    int DrawCalls = 0;
    int Items = 0;  // shapes, sprites and glyphs submitted
    int Vertices = 0;
    int Passes = 0;  // camera passes and full-screen passes
};

class Renderer {
public:
    // Needs the "Sprite" and "Blit" shaders of `shaders`; none, with the reason logged, without them.
    static std::unique_ptr<Renderer> Create(const ShaderLibrary& shaders);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame on a screen `drawableSize` pixels big showing `view` (the letterboxed part, origin
    // lower-left); the bars are cleared black. `time` feeds the shaders' "_Time".
    void BeginFrame(Vec2 drawableSize, Rect view, double time);
    // Starts drawing what `camera` sees into `target`, or into the view when target is none.
    void BeginCamera(const OrthoCamera& camera, RenderTexture* target = nullptr);
    // Where a camera pass's shapes, sprites and text go; only between BeginCamera and EndCamera.
    Painter& Draw() { return m_Painter; }
    // Sorts, batches and draws the pass, each batch scissored to its clip (Painter::SetClip) within the
    // target. Textures, fonts and materials drawn must live until here.
    void EndCamera();
    // Copies `source` over all of `destination` (the view when none) through a full-screen material,
    // which gets the source as "_MainTex". Not inside a camera pass.
    void Blit(const Texture& source, RenderTexture* destination, const Material& material);
    void EndFrame();
    // Logs a GL error raised by the drawing so far, if any, and clears it. EndFrame does it too; a layer
    // that then draws with GL of its own asks first, so that what it raises is not taken for the game's.
    void ReportGlErrors();

    // Counts of the last finished frame.
    const RenderStats& FrameStats() const { return m_LastStats; }
    const Material& DefaultMaterial() const { return *m_DefaultMaterial; }
    // A plain copy for Blit.
    const Material& CopyMaterial() const { return *m_CopyMaterial; }
    Rect View() const { return m_View; }
    // The view as drawn so far this frame, opaque; call after drawing and before the window presents.
    Image CaptureView() const;
    // CaptureView written as a PNG file (--screenshot); false, with the reason logged, when it cannot be.
    bool SaveScreenshot(const std::string& path) const { return CaptureView().SavePng(path); }

private:
    Renderer(std::shared_ptr<Material> sprite, std::shared_ptr<Material> copy);
    void BindTarget(RenderTexture* target);
    // Scissors to `clip` (target pixels) inside the bound target, or to all of the target.
    void Scissor(const std::optional<Rect>& clip);
    void UseMaterial(const Material& material);
    void Submit(const DrawBatch& batch);

    std::shared_ptr<Material> m_DefaultMaterial;
    std::shared_ptr<Material> m_CopyMaterial;
    std::shared_ptr<Texture> m_White;
    DrawList m_List;
    Painter m_Painter;
    unsigned m_VertexArray = 0, m_VertexBuffer = 0, m_IndexBuffer = 0, m_EmptyVertexArray = 0;
    Rect m_View;
    Rect m_TargetArea;                  // what the bound target shows, in its framebuffer's pixels
    std::array<int, 4> m_ScissorBox{};  // what glScissor was last given: x, y, width, height
    Mat4 m_ViewProjection;
    float m_Time = 0;
    bool m_InCamera = false;
    RenderStats m_Stats, m_LastStats;
};

}  // namespace Engine
