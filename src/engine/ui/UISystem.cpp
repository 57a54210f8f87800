/*
 * Draws and hit-tests one world's UI from a single flat list of graphics. Collect walks the active
 * root canvases through Visit, which hands alpha, sorting order, raycast flags and clip down the
 * tree, then sorts the list. DrawOverlay paints the list from its start and HitTest searches it
 * from its end, so what is painted last is hit first. Both rebuild the list before using it,
 * because its items hold raw pointers into the scene. A static registry, kept up by the
 * constructor and destructor, lets Find get from a World to its system.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/PointerRaycasters.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"

namespace Engine {

namespace {
std::vector<UISystem*>& Systems() {
    static std::vector<UISystem*> systems;
    return systems;
}
}  // namespace

UISystem::UISystem(World& world) : m_World(world) {
    Systems().push_back(this);
}

// The ray casters hold a lambda that captures this, and the render system holds a reference to it,
// so both must let go before the object dies.
UISystem::~UISystem() {
    DetachRaycaster();
    DetachFromRenderSystem();
    std::erase(Systems(), this);
}

UISystem* UISystem::Find(const World& world) {
    for (UISystem* system : Systems())
        if (&system->m_World == &world) return system;
    return nullptr;
}

void UISystem::SetScreen(Vec2 size, Rect safeArea) {
    m_ScreenSize = size;
    m_SafeArea = safeArea;
}

SceneObject* UISystem::InstantiateTemplate(std::string_view templateName, Transform& parent) const {
    if (!m_Templates) {
        Log::Error("Can not make '{0}': the UI has no template source.", templateName);
        return nullptr;
    }
    return m_Templates(templateName, parent);
}

void UISystem::AttachRaycaster(PointerRaycasters& raycasters) {
    // Detaching first keeps at most one registration, since there is room for only one handle.
    DetachRaycaster();
    m_Raycasters = &raycasters;
    m_RaycasterHandle = raycasters.Add(RaycastPriority, [this](Vec2 point) { return HitTest(point); });
}

void UISystem::AttachTo(RenderSystem& renders) {
    DetachFromRenderSystem();
    m_Renders = &renders;
    renders.AddOverlay(*this, 0);
}

void UISystem::DetachFromRenderSystem() {
    if (m_Renders) m_Renders->RemoveOverlay(*this);
    m_Renders = nullptr;
}

void UISystem::DetachRaycaster() {
    if (m_Raycasters) m_Raycasters->Remove(m_RaycasterHandle);
    m_Raycasters = nullptr;
}

void UISystem::Collect() {
    m_Items.clear();
    for (const auto& root : m_World.Roots()) {
        if (!root->ActiveInHierarchy() || root->IsDestroying()) continue;
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        Visit(*root, UILayout::Root(*root, m_ScreenSize), Inherited{});
    }
    // std::sort may reorder equal elements, so Sequence, the position in the walk, settles ties:
    // items with (Order, Sequence) of (1, 0), (0, 1) and (0, 2) end as sequence 1, 2, 0.
    std::sort(m_Items.begin(), m_Items.end(), [](const Item& a, const Item& b) {
        return a.Order != b.Order ? a.Order < b.Order : a.Sequence < b.Sequence;
    });
}

void UISystem::Visit(SceneObject& object, const UIFrame& frame, Inherited inherited) {
    const bool root = object.Parent() == nullptr;
    // This pass ends before any graphic is listed, so a group or mask counts wherever it stands
    // among the components. Inherited is a copy, so changes reach this object and its descendants
    // but not its siblings. Nested groups multiply: 0.5 under 0.5 gives 0.25.
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        Component* c = component.get();
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c)) {
            inherited.Alpha *= group->Alpha();
            inherited.BlocksRaycasts = inherited.BlocksRaycasts && group->BlocksRaycasts();
        } else if (const auto* canvas = dynamic_cast<const Canvas*>(c)) {
            // A nested canvas keeps the order from above unless it overrides sorting; a root
            // canvas sets it regardless.
            if (root || canvas->OverrideSorting()) inherited.Order = canvas->SortingOrder();
        } else if (dynamic_cast<const GraphicRaycaster*>(c)) {
            inherited.HasRaycaster = true;
        } else if (dynamic_cast<const RectMask*>(c)) {
            inherited.Clip = RectMask::Clip(frame, inherited.Clip);
        }
    }
    // Nothing below a mask that shows nothing is drawn or hit.
    if (inherited.Clip && (inherited.Clip->width <= 0 || inherited.Clip->height <= 0)) return;
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        bool hittable = inherited.BlocksRaycasts && inherited.HasRaycaster && graphic->RaycastTarget();
        m_Items.push_back({graphic, frame, inherited.Alpha, inherited.Order, static_cast<int>(m_Items.size()),
                           hittable, inherited.Clip});
    }
    for (Transform* child : object.GetTransform().Children()) {
        SceneObject& o = child->Owner();
        // ActiveSelf is enough here, as the objects above were checked on the way down.
        if (o.ActiveSelf() && !o.IsDestroying()) Visit(o, UILayout::Child(frame, o), inherited);
    }
}

Ref<Object> UISystem::HitTest(Vec2 screenPoint) {
    Collect();
    for (auto item = m_Items.rbegin(); item != m_Items.rend(); ++item) {
        if (!item->Hittable || (item->Clip && !RectMask::Shows(*item->Clip, screenPoint))) continue;
        std::optional<Vec2> local = UILayout::ScreenToLocal(item->Frame.ToScreen, screenPoint);
        if (local && item->Target->Hits(*local, item->Frame.Local))
            return Ref<Object>(&item->Target->Owner());
    }
    return {};
}

void UISystem::DrawOverlay(Renderer& renderer, Vec2 viewSize) {
    if (viewSize.x <= 0 || viewSize.y <= 0) return;
    // Must be stored before Collect, which lays the roots out over m_ScreenSize.
    m_ScreenSize = viewSize;
    Collect();
    if (m_Items.empty()) return;
    OrthoCamera camera;
    // Centre and half height make one unit one pixel: a 1080 by 1920 view gets centre (540, 960)
    // and size 960.
    camera.Position = {viewSize.x / 2, viewSize.y / 2, 0};
    camera.OrthographicSize = viewSize.y / 2;
    camera.ClearBackground = false;
    renderer.BeginCamera(camera);
    RenderAssets* assets = m_Renders ? &m_Renders->Assets() : nullptr;
    Font* font = m_Font ? m_Font : assets ? assets->DefaultFont() : nullptr;
    UIDrawContext context{renderer.Draw(), font, assets};
    // The UI camera maps screen pixels one to one onto the view, so clips go to the painter as they are.
    for (const Item& item : m_Items) {
        // Set even when the item has no clip, so the mask of the item before does not carry over.
        context.Draw.SetClip(item.Clip);
        item.Target->Draw(context, item.Frame, item.Alpha, {item.Order, 0});
    }
    renderer.EndCamera();
}

}  // namespace Engine
