/*
 * Keeps the lists of enabled renderers and cameras of one world and draws them each frame. A frame
 * closes gaps in the renderer list, sorts the cameras, collects the drawn poses, then draws each
 * camera and finally the screen overlays. A camera with passes draws into a texture, which its
 * materials then copy on to the view. Components are listed by raw pointer and hold a pointer
 * back, so both sides must be cleared together. Attach comes before any drawing; Detach lets go of
 * everything that needs the graphics context.
 */
#include "engine/render/scene/RenderSystem.h"

#include <algorithm>
#include <utility>

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RendererComponent.h"

namespace Engine {
namespace {

// Which render system serves which world; a handful at most, so a plain list.
std::vector<std::pair<const World*, RenderSystem*>>& Systems() {
    // Built on first use, so it exists whenever a render system is made, whatever the order of
    // static initialisation.
    static std::vector<std::pair<const World*, RenderSystem*>> systems;
    return systems;
}

// Comparator for lower_bound; std::less gives a total order even for pointers to unrelated
// objects, which plain < does not promise.
bool ByObject(const auto& shift, const Transform* object) {
    return std::less<>()(shift.Object, object);
}

}  // namespace

RenderSystem::RenderSystem(World& world)
    : m_World(world), m_Layout(ViewLayout::Fit(DefaultViewSize, DefaultViewSize, 0)) {
    Systems().emplace_back(&world, this);
    world.AddSubsystem(*this);
    // Components enabled before this system existed found none in OnEnable, so they are gathered
    // here.
    ListExisting();
}

RenderSystem::~RenderSystem() {
    // Components may outlive the system. Clearing their back pointers keeps a later disable or
    // destruction from calling into it.
    for (RendererComponent* r : m_Renderers)
        if (r) r->m_System = nullptr, r->m_ListIndex = -1;
    for (Camera* c : m_Cameras) c->m_System = nullptr;
    Detach();
    m_World.RemoveSubsystem(*this);
    std::erase_if(Systems(), [this](const auto& entry) { return entry.second == this; });
}

RenderSystem* RenderSystem::Find(const World& world) {
    for (const auto& [w, system] : Systems())
        if (w == &world) return system;
    return nullptr;
}

void RenderSystem::ListExisting() {
    std::vector<RendererComponent*> renderers;
    std::vector<Camera*> cameras;
    for (const auto& root : m_World.Roots()) {
        root->GetComponentsInChildren(renderers);
        root->GetComponentsInChildren(cameras);
    }
    // The m_System test keeps a component that is already listed from being added twice.
    for (RendererComponent* r : renderers)
        if (r->IsActiveAndEnabled() && !r->m_System) AddRenderer(*r);
    for (Camera* c : cameras)
        if (c->IsActiveAndEnabled() && !c->m_System) AddCamera(*c);
}

void RenderSystem::Attach(Renderer& renderer, const ShaderLibrary& shaders) {
    m_Renderer = &renderer;
    m_Assets.SetShaders(&shaders);
}

void RenderSystem::Detach() {
    // The assets are about to be freed, so each renderer must prepare again after the next Attach.
    for (RendererComponent* r : m_Renderers)
        if (r) r->m_Prepared = false;
    for (auto& target : m_PassTargets) target.reset();
    m_LayerBufferTarget.reset();
    m_Assets.SetShaders(nullptr);
    m_Renderer = nullptr;
}

void RenderSystem::SetLayout(const ViewLayout& layout) {
    m_Layout = layout;
}

void RenderSystem::AddOverlay(IRenderOverlay& overlay, int order) {
    // Removing first means adding an overlay again moves it to its new order instead of drawing it
    // twice.
    RemoveOverlay(overlay);
    // Inserts before the first higher order, so equals keep the order they were added: 5 added to
    // 0, 5, 10 lands after the existing 5.
    auto at = std::find_if(m_Overlays.begin(), m_Overlays.end(),
                           [order](const Overlay& o) { return o.Order > order; });
    m_Overlays.insert(at, Overlay{&overlay, order});
}

void RenderSystem::RemoveOverlay(IRenderOverlay& overlay) {
    std::erase_if(m_Overlays, [&overlay](const Overlay& o) { return o.Target == &overlay; });
}

void RenderSystem::AddWorldOverlay(IWorldOverlay& overlay) {
    RemoveWorldOverlay(overlay);
    m_WorldOverlays.push_back(&overlay);
}

void RenderSystem::RemoveWorldOverlay(IWorldOverlay& overlay) {
    std::erase(m_WorldOverlays, &overlay);
}

void RenderSystem::AddRenderer(RendererComponent& renderer) {
    renderer.m_System = this;
    renderer.m_Prepared = false;  // what it loaded may be from assets since let go
    renderer.m_ListIndex = static_cast<int>(m_Renderers.size());
    m_Renderers.push_back(&renderer);
    ++m_RendererCount;
}

// Leaves a hole, so a removal while drawing does not move the others; holes close before the next frame.
void RenderSystem::RemoveRenderer(RendererComponent& renderer) {
    // The stored index finds the slot without a search. The renderer must be listed, as an index
    // of -1 would reach outside the vector.
    m_Renderers[static_cast<size_t>(renderer.m_ListIndex)] = nullptr;
    renderer.m_System = nullptr;
    renderer.m_ListIndex = -1;
    m_RendererHoles = true;
    --m_RendererCount;
}

void RenderSystem::CompactRenderers() {
    if (!m_RendererHoles) return;
    std::erase(m_Renderers, nullptr);
    // Closing holes shifts entries, so indices are renewed: in A, hole, C the index of C goes from
    // 2 to 1.
    for (size_t i = 0; i < m_Renderers.size(); ++i) m_Renderers[i]->m_ListIndex = static_cast<int>(i);
    m_RendererHoles = false;
}

void RenderSystem::AddCamera(Camera& camera) {
    camera.m_System = this;
    m_Cameras.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    std::erase(m_Cameras, &camera);
    camera.m_System = nullptr;
}

// Insertion sort: a few cameras, nearly always in order already, and it keeps equal depths as they were.
void RenderSystem::SortCameras() {
    // Each camera moves left past strictly greater depths only: depths 1, 0, 0 become 0, 0, 1 with
    // the two zeros in their old order.
    for (size_t i = 1; i < m_Cameras.size(); ++i)
        for (size_t j = i; j > 0 && m_Cameras[j]->Depth() < m_Cameras[j - 1]->Depth(); --j)
            std::swap(m_Cameras[j], m_Cameras[j - 1]);
}

void RenderSystem::OnRender(float alpha) {
    // Holes close even when nothing draws: a headless run shows and hides objects too.
    if (m_Renderer)
        DrawFrame(alpha);
    else
        CompactRenderers();
}

void RenderSystem::DrawFrame(float alpha) {
    if (!m_Renderer) return;
    // Must not run inside the drawing loops, which count on indices staying put.
    CompactRenderers();
    SortCameras();
    CollectPoseShifts(alpha);
    m_Renderer->BeginFrame(m_Layout.DrawableSize, m_Layout.View, m_World.GetTime().RealTime);
    for (size_t i = 0; i < m_Cameras.size(); ++i) DrawCamera(*m_Cameras[i]);
    for (size_t i = 0; i < m_Overlays.size(); ++i) m_Overlays[i].Target->DrawOverlay(*m_Renderer, ViewSize());
    m_Renderer->EndFrame();
}

// Each drawn pose becomes the move from the simulated pose to it: shift = T(drawn) R(drawn / simulated)
// T(-simulated), applied to the object's matrix and those of everything below it.
void RenderSystem::CollectPoseShifts(float alpha) {
    m_Poses.clear();
    m_Shifts.clear();
    if (!m_PoseSource) return;
    m_PoseSource->CollectDrawnPoses(alpha, m_Poses);
    for (const DrawnPose& pose : m_Poses) {
        Vec3 simulated = pose.Object->Position();
        // The rotation that leads from the simulated to the drawn one, applied in world space.
        Quat turn = pose.Rotation * pose.Object->Rotation().Inverse();
        // The right-hand matrix acts first, so the turn is about the object's own position.
        // Without a turn, a body simulated at x = 2 and drawn at 2.5 moves a child at x = 3 to
        // 3.5.
        Mat4 shift = Mat4::TRS(pose.Position, turn, Vec3::One()) * Mat4::TRS(-simulated, {}, Vec3::One());
        m_Shifts.push_back({pose.Object, shift});
    }
    // DrawnMatrix searches by binary search, which needs this same pointer order.
    std::sort(m_Shifts.begin(), m_Shifts.end(),
              [](const PoseShift& a, const PoseShift& b) { return std::less<>()(a.Object, b.Object); });
}

Mat4 RenderSystem::DrawnMatrix(const Transform& transform) const {
    Mat4 world = transform.LocalToWorld();
    if (m_Shifts.empty()) return world;
    // Walks from the object up to the root and stops at the nearest shift. Shifts are not
    // combined, because each one already leads to a full world pose.
    for (const Transform* t = &transform; t; t = t->Parent()) {
        auto found = std::lower_bound(m_Shifts.begin(), m_Shifts.end(), t, ByObject<PoseShift>);
        if (found != m_Shifts.end() && found->Object == t) return found->Shift * world;
    }
    return world;
}

void RenderSystem::DrawCamera(Camera& camera) {
    OrthoCamera view = camera.View();
    RenderTexture* target = nullptr;
    std::uint32_t mask = camera.CullingMask();
    // If no pass material is available or a target cannot be made, the camera draws straight into
    // the view.
    if (CollectPasses(camera) && EnsurePassTargets()) {
        target = m_PassTargets[0].get();
        // The layers leave the main picture only once the side texture holds them; if that fails
        // they are drawn normally.
        if (DrawLayerBuffer(camera, view)) mask &= ~camera.GetLayerBuffer().Mask;
        // The passes lay the picture over the view, so what the camera does not clear stays see-through.
        if (!view.ClearBackground) view.ClearBackground = true, view.Background = Color::Clear();
    } else {
        mask &= ~camera.GetLayerBuffer().Mask;
    }
    m_Renderer->BeginCamera(view, target);
    DrawRenderers(mask);
    // Only a camera that draws straight into the view shows world overlays, so they never go
    // through a pass.
    if (!target)
        for (IWorldOverlay* overlay : m_WorldOverlays) overlay->DrawWorld(m_Renderer->Draw(), camera);
    m_Renderer->EndCamera();
    if (target) RunPasses(camera);
}

// Takes the view by value, so the clear settings changed here do not reach the main picture.
bool RenderSystem::DrawLayerBuffer(const Camera& camera, OrthoCamera view) {
    const Camera::LayerBuffer& buffer = camera.GetLayerBuffer();
    if (buffer.Mask == 0) return false;
    const float scale = std::clamp(buffer.Scale, 0.05f, 1.0f);
    // The cast truncates and max keeps at least one pixel: a 540 x 960 view at scale 0.25 gives
    // 135 x 240.
    const auto width = std::max(1, static_cast<int>(m_Layout.View.width * scale));
    const auto height = std::max(1, static_cast<int>(m_Layout.View.height * scale));
    if (!EnsureTarget(m_LayerBufferTarget, width, height)) return false;
    view.ClearBackground = true;
    view.Background = Color::Clear();
    m_Renderer->BeginCamera(view, m_LayerBufferTarget.get());
    // Both masks apply, so a layer the camera does not see stays out of the side texture too.
    DrawRenderers(camera.CullingMask() & buffer.Mask);
    m_Renderer->EndCamera();
    return true;
}

void RenderSystem::DrawRenderers(std::uint32_t mask) {
    Painter& painter = m_Renderer->Draw();
    // By index: a renderer switched on while drawing joins at the end, one switched off leaves a hole.
    for (size_t i = 0; i < m_Renderers.size(); ++i) {
        RendererComponent* r = m_Renderers[i];
        if (!r || !r->ShouldDraw() || !((mask >> (r->Owner().Layer() & 31)) & 1u)) continue;
        if (!r->m_Prepared) {
            // Set before the call, so a Prepare that clears the flag again is not overruled.
            r->m_Prepared = true;
            r->Prepare(m_Assets);
        }
        r->Draw(painter, DrawnMatrix(r->GetTransform()));
    }
}

bool RenderSystem::EnsureTarget(std::unique_ptr<RenderTexture>& target, int width, int height) {
    // The texture is reused until the size changes. After a failed creation the target is null,
    // which RunPasses checks for the layer buffer.
    if (target && target->Width() == width && target->Height() == height) return true;
    target = RenderTexture::Create(width, height);
    return target != nullptr;
}

bool RenderSystem::EnsurePassTargets() {
    auto width = static_cast<int>(m_Layout.View.width), height = static_cast<int>(m_Layout.View.height);
    if (width <= 0 || height <= 0) return false;
    bool made = true;
    // EnsureTarget stands left of && so that it runs for both targets even after one failed.
    for (auto& target : m_PassTargets) made = EnsureTarget(target, width, height) && made;
    return made;
}

bool RenderSystem::CollectPasses(const Camera& camera) {
    // Holds raw pointers for this camera's drawing only; the asset cache and the camera own the
    // materials.
    m_Passes.clear();
    for (const std::string& shader : camera.PassShaders())
        if (Material* material = m_Assets.SharedMaterial(shader).get()) m_Passes.push_back(material);
    for (const auto& material : camera.Passes()) m_Passes.push_back(material.get());
    return !m_Passes.empty();
}

// Ping-pong between the two targets; the last pass writes the view.
void RenderSystem::RunPasses(const Camera& camera) {
    const Camera::LayerBuffer& buffer = camera.GetLayerBuffer();
    size_t source = 0;
    for (size_t i = 0; i < m_Passes.size(); ++i) {
        if (buffer.Mask != 0 && m_LayerBufferTarget)
            m_Passes[i]->SetTexture(buffer.TextureProperty, m_LayerBufferTarget->SharedColorTexture());
        // With three passes the copies go from target 0 to 1, from 1 to 0, then from 0 to the
        // view. A single pass goes from 0 straight to the view. Source and destination always
        // differ, so no pass reads the texture it writes.
        RenderTexture* destination = i + 1 == m_Passes.size() ? nullptr : m_PassTargets[1 - source].get();
        m_Renderer->Blit(m_PassTargets[source]->ColorTexture(), destination, *m_Passes[i]);
        source = 1 - source;
    }
}

}  // namespace Engine
