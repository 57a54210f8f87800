// The screen-space UI of one World: every root object with a Canvas is laid out over the screen, its
// graphics drawn in canvas sorting order then hierarchy order, cut by the rect masks above them, and hit
// by the pointer in the reverse of that order where they show, through the canvas groups above them. Owned by
// the host beside its World (which it must not outlive); found from a World with Find. Drawn as an overlay of
// the World's RenderSystem. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/render/scene/RenderOverlay.h"
#include "engine/ui/UILayout.h"

namespace Engine {

class Font;
class Graphic;
class PointerRaycasters;
class RenderAssets;
class RenderSystem;
class Renderer;
class SceneObject;
class Transform;
class World;

class UISystem final : public IRenderOverlay {
public:
    // Asked before the level's ray caster, so a form over the level catches the pointer first.
    static constexpr int RaycastPriority = 100;
    // Makes a live copy of a template under `parent`; none when it cannot (the source logs why).
    using TemplateSource = std::function<SceneObject*(std::string_view templateName, Transform& parent)>;

    explicit UISystem(World& world);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The UI system of that World; none when it has none.
    static UISystem* Find(const World& world);

    // The screen in view pixels (the drawable's pixels, so high-DPI screens have more of them) and the part
    // of it no notch or bar covers. Drawing takes the size it is
    // given; hit tests and layouts between draws use the last size drawn or set.
    void SetScreen(Vec2 size, Rect safeArea);
    Vec2 ScreenSize() const { return m_ScreenSize; }
    Rect SafeArea() const { return m_SafeArea; }

    // Draws the canvases as an overlay of `renders` (which must outlive this, or be detached first),
    // with its pictures and its font.
    void AttachTo(RenderSystem& renders);
    void DetachFromRenderSystem();
    // A font of the caller's for texts, in place of the render system's (tests); not owned.
    void SetFont(Font* font) { m_Font = font; }
    void SetTemplateSource(TemplateSource source) { m_Templates = std::move(source); }
    SceneObject* InstantiateTemplate(std::string_view templateName, Transform& parent) const;

    // The object of the topmost graphic the pointer can hit at that screen point, or none.
    Ref<Object> HitTest(Vec2 screenPoint);
    // Adds HitTest to `raycasters` (which must outlive this, or be detached first).
    void AttachRaycaster(PointerRaycasters& raycasters);
    void DetachRaycaster();

    // Draws every canvas over what the world cameras drew, in one screen-space pass.
    void DrawOverlay(Renderer& renderer, Vec2 viewSize) override;

private:
    struct Item {
        Graphic* Target;
        UIFrame Frame;
        float Alpha;
        int Order;
        int Sequence;
        bool Hittable;
        std::optional<Rect> Clip;  // screen pixels left by the masks above; none: no mask
    };
    struct Inherited {
        float Alpha = 1;
        bool BlocksRaycasts = true;
        bool HasRaycaster = false;
        int Order = 0;
        std::optional<Rect> Clip;
    };

    // Lays every canvas out and lists its graphics in drawing order.
    void Collect();
    void Visit(SceneObject& object, const UIFrame& frame, Inherited inherited);

    World& m_World;
    Vec2 m_ScreenSize{1080, 1920};
    Rect m_SafeArea{0, 0, 1080, 1920};
    Font* m_Font = nullptr;
    RenderSystem* m_Renders = nullptr;
    TemplateSource m_Templates;
    std::vector<Item> m_Items;  // kept between passes so steady frames allocate nothing
    PointerRaycasters* m_Raycasters = nullptr;
    int m_RaycasterHandle = 0;
};

}  // namespace Engine
