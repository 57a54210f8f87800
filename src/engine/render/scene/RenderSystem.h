// Draws a World every frame: each enabled Camera (by depth) with every visible renderer it sees, sorted
// by sorting order then depth and batched by the Renderer, moving bodies at their drawn poses; then the
// cameras' full-screen passes, then the screen-space overlays (UI, debugger). Without a renderer attached
// (headless) it draws nothing but still lists cameras and renderers and maps the view for input.
// Made by the World's owner after the World and destroyed before it; it registers itself as a Subsystem.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Subsystem.h"
#include "engine/World.h"
#include "engine/platform/ViewLayout.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/DrawnPoseSource.h"
#include "engine/render/scene/RenderAssets.h"
#include "engine/render/scene/RenderOverlay.h"
#include "engine/render/scene/WorldOverlay.h"

namespace Engine {

class Camera;
class RendererComponent;
class ShaderLibrary;

class RenderSystem final : public Subsystem {
public:
    // The authored view, in pixels, until a window says otherwise.
    static constexpr Vec2 DefaultViewSize{540, 960};

    // Lists the cameras and renderers already active in `world`.
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of a World, or none.
    static RenderSystem* Find(const World& world);

    // Starts drawing through `renderer` with `shaders` (both owned by the host, alive until Detach);
    // loading of pictures and materials begins. Detach frees every picture and material loaded here.
    void Attach(Renderer& renderer, const ShaderLibrary& shaders);
    void Detach();
    bool IsAttached() const { return m_Renderer != nullptr; }
    // The window's drawable and letterboxed view; pointer positions are in this view's pixels.
    void SetLayout(const ViewLayout& layout);
    Vec2 ViewSize() const { return m_Layout.ViewSize(); }
    RenderAssets& Assets() { return m_Assets; }

    // The source is owned by the caller; none stops interpolated drawing.
    void SetDrawnPoseSource(IDrawnPoseSource* source) { m_PoseSource = source; }
    IDrawnPoseSource* DrawnPoseSource() const { return m_PoseSource; }
    // Overlays draw by ascending order after the world cameras; the owner removes them before they go.
    void AddOverlay(IRenderOverlay& overlay, int order);
    void RemoveOverlay(IRenderOverlay& overlay);
    // World overlays draw in every camera without passes, over its renderers; the owner removes them.
    void AddWorldOverlay(IWorldOverlay& overlay);
    void RemoveWorldOverlay(IWorldOverlay& overlay);

    // Draws a whole frame now (what OnRender does when attached): for screenshots of the last frame.
    void DrawFrame(float alpha);
    void OnRender(float alpha) override;

    const std::vector<Camera*>& Cameras() const { return m_Cameras; }
    // Renderers listed (active and enabled); holes left by removals this frame are not counted.
    int RendererCount() const { return m_RendererCount; }

private:
    friend class RendererComponent;
    friend class Camera;

    struct Overlay {
        IRenderOverlay* Target;
        int Order;
    };
    // A drawn pose turned into the matrix that moves the object (and its subtree) from where it is
    // simulated to where it is drawn.
    struct PoseShift {
        const Transform* Object;
        Mat4 Shift;
    };

    void AddRenderer(RendererComponent& renderer);
    void RemoveRenderer(RendererComponent& renderer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void ListExisting();

    void CompactRenderers();
    void SortCameras();
    void CollectPoseShifts(float alpha);
    Mat4 DrawnMatrix(const Transform& transform) const;
    void DrawCamera(Camera& camera);
    // The renderers on the layers of `mask` (a camera's culling mask, or part of it).
    void DrawRenderers(std::uint32_t mask);
    // The camera's layer buffer drawn into its side texture; false when it has none.
    bool DrawLayerBuffer(const Camera& camera, OrthoCamera view);
    bool EnsureTarget(std::unique_ptr<RenderTexture>& target, int width, int height);
    // The camera's passes into m_Passes; false when it has none that can draw.
    bool CollectPasses(const Camera& camera);
    bool EnsurePassTargets();
    void RunPasses(const Camera& camera);

    World& m_World;
    Renderer* m_Renderer = nullptr;
    ViewLayout m_Layout;
    RenderAssets m_Assets;
    std::vector<RendererComponent*> m_Renderers;  // in the order enabled; none marks a hole
    int m_RendererCount = 0;
    bool m_RendererHoles = false;
    std::vector<Camera*> m_Cameras;
    std::vector<Overlay> m_Overlays;
    std::vector<IWorldOverlay*> m_WorldOverlays;
    IDrawnPoseSource* m_PoseSource = nullptr;
    std::vector<DrawnPose> m_Poses;
    std::vector<PoseShift> m_Shifts;        // sorted by object
    std::vector<Material*> m_Passes;  // of the camera being drawn
    std::array<std::unique_ptr<RenderTexture>, 2> m_PassTargets;
    std::unique_ptr<RenderTexture> m_LayerBufferTarget;  // shared by the cameras that have one
};

}  // namespace Engine
